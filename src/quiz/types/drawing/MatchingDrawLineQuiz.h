#pragma once

#include <optional>

#include "quiz/kit/DrawnLine.h"
#include "quiz/kit/Quiz.h"
#include "quiz/kit/Stroke.h"

/// Two columns of cards, and the child joins each card to its partner in the other column with a line, by drawing
/// it from one to the other or by tapping one and then the other: a picture and the same picture, a picture and its
/// name, a number and its name, two names of one thing, or an addition and its sum.
class MatchingDrawLineQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onComplete() override;
    void onGuideStarted() override;

private:
    enum class Pairs { iconIcon, iconName, iconNumber, nameNumber, numberWords, nameName };
    /// How the additions of sums are made.
    enum class Sums { doubles, random, plusZero };

    struct Options {
        bool carry;
        kit::Range pairs;
        std::vector<Pairs> kinds;
        engine::Size size;
        /// The text whose voice a card says as it is touched, if any.
        std::optional<std::string> speakKey;
        /// The key by which the pictures of a pair agree; none where "make_sum" pairs additions with their sums.
        std::optional<std::string> compareKey;
        kit::Range numbers;
        std::string sameKey;
        Sums sums;
        std::string secondKey;

        static Options read(const Json& game, const Json& icon);
    };

    struct Pair {
        Math_Object* first;
        Math_Object* second;
    };

    void makePairs(const Options& options, Pairs kind, int count);
    Math_Object* pictureCard(const ImageRef& item);
    Math_Object* textCard(const ImageRef& item, std::string_view key, bool lowerCase, bool asNumber);

    /// The free card under the point, with the strip beside each that faces the other column.
    Math_Object* cardAt(engine::Vec2 point) const;
    /// Whether a line from one card to the other joins partners: a card and its own partner, or one that looks the
    /// same as it.
    bool matches(const Math_Object* from, const Math_Object* to) const;
    const Pair& pairOf(const Math_Object* card) const;
    /// Where lines meet the card: just beyond its edge that faces the other column.
    engine::Vec2 attachPoint(const Math_Object* card) const;
    static std::string lookOf(const Math_Object* card);
    bool isJoined(const Math_Object* card) const { return std::ranges::count(_joinedCards, card) > 0; }

    bool onFingerDown(engine::Vec2 point);
    void onFingerMove(const engine::Touch& touch);
    void onFingerUp(engine::Vec2 point);
    void refuse();
    void join(Math_Object* from, Math_Object* to, bool sounds = true);
    /// The line that the finger let go of springs from where it ended to the partner, and then joins the pair.
    void pullRope(Math_Object* from, Math_Object* to, engine::Vec2 released);
    void select(Math_Object* card);

    engine::Size _size;
    std::optional<std::string> _speakKey;
    std::vector<Pair> _pairs;
    /// The cards that show words, whose lettering follows their size.
    Objects _words;
    Images _named;
    std::optional<kit::DrawnLine> _line;
    engine::Ref<engine::DrawNode> _dots;
    kit::Stroke _stroke;
    /// The card that the line starts from, highlighted after a tap.
    Math_Object* _selected = nullptr;
    /// The card under the finger when it came down.
    Math_Object* _touched = nullptr;
    /// The touch in play selected the card when it came down, so its end decides nothing.
    bool _justSelected = false;
    int _joined = 0;
    Objects _joinedCards;
};
