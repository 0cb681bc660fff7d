// Cards of which some say something true: the child taps each true one.
#pragma once

#include "quiz/kit/Quiz.h"

namespace kit {

/// Cards with a line of text each, some of them true. A true card that is tapped is marked and locked; a false one
/// is shown wrong and counted, and may be tapped again. Tapping the last true card solves the quiz.
class TrueCards final : public Part {
public:
    explicit TrueCards(Quiz& quiz) : Part(quiz) {}

    /// The plate of a card, and that of a true card once it is tapped; without it, the card keeps its plate.
    std::string plate = "common/answer_long.png";
    std::string tappedPlate = "common/answer_long_selected.png";
    /// Whether the cards stand side by side, in as many balanced rows as they need, and not one under another.
    bool inRows = false;

    /// A card that shows the item's "name_1" on its plate.
    Math_Object* add(math::ImageRef item, bool isTrue, engine::Size size);
    const Quiz::Objects& cards() const { return _cards; }
    bool isTrue(const Math_Object* card) const;

    /// Mixes them, and stands them in the middle of the area.
    void show(engine::Rect area);
    void hide() override;

    /// Done when no true card is left to tap.
    bool isDone() const override { return !next(); }
    /// The hand taps a true card that is left.
    void hint() const override;
    void playMove() override;

private:
    Math_Object* next() const;
    void tap(Math_Object* card);

    Quiz::Objects _cards;
    Quiz::Objects _true;
};

}  // namespace kit
