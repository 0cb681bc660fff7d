#pragma once

#include "quiz/kit/Quiz.h"

namespace kit {

/// Where the blocks of one band of the table stand: a band holds the hundreds in rows of three, then the tens and the
/// ones, each in a row of ten cells. Places are in the table's own space, whose origin is its bottom left corner.
struct TableBand {
    /// Rows of hundreds: 1 for none, else one for every three.
    static int rowsFor(int number);
};

/// Two whole numbers as base-ten blocks, one above the other, on a panel with a title strip and a foot: the hundreds
/// as squares, the tens as rods and the ones as cubes, each kind in its own column. Only the last three digits of a
/// number are drawn. It can write the two numbers and their sign down its left side, and make its foot tall enough
/// for answer slots. It takes no touches.
class HundredTable final : public Part {
public:
    explicit HundredTable(Quiz& quiz) : Part(quiz) {}

    static constexpr float width = 1000;
    static constexpr float band = 100;
    /// Between the two bands, and above and below them.
    static constexpr float gap = 30;
    static constexpr float edge = 5;
    static constexpr float titleHeight = 56;
    static constexpr float footHeight = 61;
    static constexpr float footWithSlots = 120;
    /// How far left of the table the sentence stands.
    static constexpr float sentenceOffset = 75;

    /// Makes the table for the two numbers, which are 0 or more.
    void build(int first, int second);
    /// The two numbers with the sign between them, in a column left of the table.
    void showSentence(const std::string& sign);
    /// A foot tall enough for answer slots, or the plain one.
    void setShowSlots(bool withSlots);

    /// The table, to be placed and scaled; null before build.
    engine::Node* node() const { return _table.get(); }
    /// Under the hundreds, the tens and the ones, in the foot: in the table's space.
    std::vector<engine::Vec2> slotPlaces() const;
    /// The height of the middle panel, in which the blocks stand.
    float middleHeight() const;
    /// The box of everything shown, the sentence with it, in the table's space.
    engine::Rect extent() const;
    /// The blocks and the sentence, in the order of their making.
    const Quiz::Objects& objects() const { return _objects; }

    /// Fades the table in after the delay, and lets its blocks enter.
    void show(float delay = 0);
    /// Takes its blocks away at once, and the table after the delay.
    void hideAfter(float delay);
    void hide() override { hideAfter(0.5f); }

private:
    Quiz::Objects addBlocks(int count, const std::string& picture, engine::Size size);
    void place(const Quiz::Objects& group, int columns, int rows, engine::Vec2 origin, engine::Size cell,
               bool downward);
    void stack();

    /// Held from its making in the set-up until the quiz has put it on the screen.
    engine::Ref<engine::Node> _table;
    engine::Node* _title = nullptr;
    engine::Node* _middle = nullptr;
    engine::Node* _foot = nullptr;
    Quiz::Objects _objects;
    int _first = 0;
    int _second = 0;
};

}  // namespace kit
