#pragma once

#include <optional>

#include "quiz/kit/Quiz.h"

namespace kit {

/// How the buttons of an AnswerRow look and sound.
struct AnswerStyle {
    math::common::AnswerType type = math::common::AnswerType::gaf;
    engine::Size size{200, 100};
    /// The sea animal that carries each caption; none leaves the type's plate.
    std::optional<math::common::AnswerGAF> animal = math::common::AnswerGAF::small;
    std::string captionKey = "name_1";
    /// What the right button says; nothing when empty.
    std::string voiceKey = "name_1";
    bool lowerCase = false;
    /// After lowerCase, a capital first letter again.
    bool capitalFirst = false;
    bool shuffled = true;
};

/// Buttons of which one is right. A tap gets its feedback, and then goes to the quiz's onExplanation: a wrong one at
/// once, the right one when the button has spoken. They are among the quiz's `_answers` too.
class AnswerRow final : public Part {
public:
    explicit AnswerRow(Quiz& quiz) : Part(quiz) {}

    /// A button for each item. Building again, for a further question, forgets the buttons before: hide them first.
    void build(const math::Images& items, const AnswerStyle& style = {}, int rightIndex = 0);
    /// YES and then NO, never shuffled, on the animal asked for.
    void buildYesNo(bool yesIsRight, math::common::AnswerGAF animal = math::common::AnswerGAF::small);
    /// The first number is the right one. Digits ride on small animals, and words on larger ones.
    void buildNumbers(const Numbers& numbers, Numerals numerals = Numerals::digits);
    const std::vector<Math_Answer*>& buttons() const { return _buttons; }

    /// Lays the buttons out on the content layer, and lets them enter, all at once or so many seconds apart.
    void show(engine::Rect area = band(0, 0.3f), float delay = 0, ObjectShowType type = ObjectShowType::fade,
              float gap = 0);
    /// Lays the buttons out on the content layer, and lets them rise one after another from the delay on, a tenth of a
    /// second apart: a plate from below, and an animal, which always surfaces where it stands, once its turn comes.
    void showRising(engine::Rect area, float delay);
    /// Each button in an area of its own, in their order, such as on either side of something that stands between;
    /// all at once or so many seconds apart.
    void showApart(const std::vector<engine::Rect>& areas, float delay = 0, ObjectShowType type = ObjectShowType::fade);
    /// The same, rising in turn as showRising lets them.
    void showApartRising(const std::vector<engine::Rect>& areas, float delay);
    /// The same in balanced rows, for more buttons than stand readably in one.
    void showInRows(engine::Rect area, float delay = 0, ObjectShowType type = ObjectShowType::fade);
    /// The numbers of a further question: the buttons before leave, as `exit` says or as given, and the new ones enter
    /// in the area a second later, once the animals have gone.
    void showNextNumbers(const Numbers& numbers, engine::Rect area, std::optional<Motion> leaving = std::nullopt);
    /// The items of a further question on the buttons that stand, one for one, as `build` would give them: each button
    /// takes its new caption in place and is right or wrong anew. False, changing nothing, unless there are as many.
    bool showNextInPlace(const math::Images& items, const AnswerStyle& style = {}, int rightIndex = 0);
    /// Slides the bottom bar in with the buttons on it, in one row, or in balanced rows for more buttons than stand
    /// readably in one. The ratio is its share of the screen's height.
    void showInBar(float ratio, float delay = 0.5f, bool inRows = false);
    /// The buttons of a further question on the bottom bar that is up, which enter after the delay.
    void showOnBar(float ratio, float delay, bool inRows = false);
    /// The same on the right, in a column. The ratio is the bar's share of the screen's width.
    void showInRightBar(float ratio, float delay = 0.5f);
    /// How the buttons leave at the end. Those of the bar leave downwards, with the delay and gap given here.
    Motion exit{.type = ObjectShowType::fade, .gap = 0};
    void hide() override;

    Math_Answer* right() const;
    /// Done when it has no buttons.
    bool isDone() const override { return _buttons.empty(); }
    /// The hand taps the right button.
    void hint() const override;
    /// For self-play: presses a button that it has not pressed before.
    void playMove() override;

    /// Called as the right button is tapped, before it speaks.
    std::function<void(Math_Answer*)> onRight;

private:
    void judge(Math_Answer* answer);
    void layOutInRow(engine::Rect area);
    void layOutApart(const std::vector<engine::Rect>& areas);
    void riseInTurn(float delay);
    /// The buttons leave as the motion says, an animal diving at its button's turn.
    void leaveAs(const Motion& motion);

    std::vector<Math_Answer*> _buttons;
    std::string _voiceKey;
    std::vector<Math_Answer*> _untried;
};

}  // namespace kit
