#pragma once

#include <optional>

#include "quiz/content/Options.h"
#include "quiz/framework/Math_Quiz.h"
#include "quiz/framework/QuestionStore.h"
#include "quiz/kit/Draws.h"
#include "quiz/kit/Part.h"
#include "quiz/kit/Staging.h"

namespace kit {

/// How a number is written: "7" or "seven".
enum class Numerals { digits, words };

/// For the options that are true for digits.
inline Numerals digitsIf(bool digits) {
    return digits ? Numerals::digits : Numerals::words;
}
std::string spell(int number, Numerals numerals);
math::Images numberItems(const Numbers& numbers);
/// Each item's text for the key, to fill a question's part that has another key.
std::vector<math::resource::Text> textsOf(const math::Images& items, std::string_view key);

/// The texts of each open part of the question: the texts given for its key, or else the items' texts for the key.
void fillOpenParts(math::question::QuestionStore& question, const math::Images& items,
                   const std::vector<std::pair<std::string_view, std::vector<math::resource::Text>>>& own);

/// For Flow::movesOnQuietly: the questions before the nth. With 0, none.
std::function<bool(int question)> questionsBefore(int n);

/// The base of the quiz types: Math_Quiz with the usual course, the parts that enlist with it, and what most types do
/// to set themselves up. docs/quiz-types.md shows how to write one.
class Quiz : public Math_Quiz {
public:
    using Objects = std::vector<Math_Object*>;

    /// How the quiz goes on and ends, as its defaults below read it. A type sets what its rule needs, in initQuiz.
    struct Flow {
        /// Whether a right answer to this question leads straight on to the next one, without the ending display.
        std::function<bool(int question)> movesOnQuietly = questionsBefore(0);
        /// From a right answer to the ending display, or to the next question.
        float pause = 0.5f;
        /// From onComplete to the end of the quiz.
        float endDelay = 0.5f;
        /// How the scenery fades at the end, once the parts are hidden: after a delay, over so many seconds.
        struct Fade {
            float delay = 0;
            float seconds = 0.25f;
        };
        Fade sceneryFade;

        /// Self-play move by move, from the parts' hints.
        struct Pace {
            float first;
            float between;
        };
        /// Without it, self-play is the base's: the quiz completes after its question.
        std::optional<Pace> selfPlay;
        /// Whether the hint hand comes to the child, when it is idle or has erred. A type whose rules give no hint sets
        /// it false: its parts still know the next move, for the automatic player.
        bool showsHint = true;
    };
    Flow flow;

    /// Lifts the block on touches.
    void onStartQuestion() override;
    /// A right answer goes on as `flow` says; a wrong one is counted.
    void onExplanation(bool correct) override;
    /// After a right answer: the next question at once, or the ending display and then the next question.
    void goOn();
    /// Takes every part away, fades the scenery out, and ends the quiz.
    void onComplete() override;
    /// Hints from the first part that is not done, where `flow.showsHint`.
    void onGuideStarted() override;
    /// For a type's own onGuideStarted: true when the child is to see no hint, and then the hint has ended.
    bool withholdsHint();
    /// With `flow.selfPlay`, plays the first part that is not done, move by move.
    void onAutoTesting() override;

    /// The first part, in the order in which they enlisted, that is not done; null when all are.
    Part* nextPart() const;
    /// For Part, which enlists as it is made and leaves as it goes.
    void enlist(Part& part) { _parts.push_back(&part); }
    void dismiss(Part& part) { std::erase(_parts, &part); }

    /// The task is done: accepts the answer, and after the delay calls onExplanation.
    void solve(float delay = 0.5f);
    /// The explanation of a right answer comes after the delay, in place of one that was coming.
    void explainAfter(float delay, engine::Callback explain) { _explaining.after(delay, std::move(explain)); }
    /// The child has begun: cuts the spoken question short, and lets the hints come that waited for its end.
    void interruptQuestion();
    /// Plays the files, unless the question is being spoken. It cuts off what it said before.
    void say(std::vector<std::string> files);
    /// For onAutoTesting: makes a move after `firstDelay`, and then at that pace whenever a child could.
    void playItself(float firstDelay, float pace, engine::Callback move);
    /// A short effect, such as a pop, that cuts off the one before it.
    static void playEffect(const std::string& file);

    // Numbers that do not come again until the range is used up, from the activity's two pools

    int drawNumber(Range range);
    Numbers drawNumbers(Range range, int count);
    int drawSecondNumber(Range range);
    Numbers drawSecondNumbers(Range range, int count);

    // The question

    /// Builds the question bar, and fills its open parts from the items.
    void askAbout(const Images& items = {});
    /// The same, with a number for "number" (in digits) and "number_text" (in words). For 1, "name_n" is singular.
    void askAbout(int number, const Images& items = {});

    /// For a quiz that its first answer uses up: fails the set-up when there is a second question.
    void requireOneQuestion() const;

    // Blocks

    /// So many objects that show one picture, with ids from 0.
    static Objects createPictures(int count, const ImageRef& picture, engine::Size size,
                                  TouchPermission touch = TouchPermission::none);
    /// A number as text, on the plate if there is one. Digits are in the quiz's bitmap font; words shrink to fit.
    Math_Object* createNumberCard(int number, engine::Size size, Numerals numerals = Numerals::digits,
                                  TouchPermission touch = TouchPermission::drag, ImageRef plate = objectBG()) const;
    /// The same, to look at only and without a plate.
    Math_Object* createNumberLabel(int number, engine::Size size, Numerals numerals = Numerals::digits) const {
        return createNumberCard(number, size, numerals, TouchPermission::none, nullptr);
    }
    /// A tap on the object, which must take taps, says its name, unless the question is being spoken.
    void saysItsName(Math_Object* object);
    /// Ten-frames enough for the capacity: one under another up to 20, and in two columns above that.
    static Math_Group* createTenFrames(int id, const Objects& objects, int capacity, engine::Size objectSize);

    // The screen

    void addAll(const Nodes& nodes, int z = 2);
    /// Adds a picture or a label that is no block to the content layer and to `_extraWidgets`.
    void addScenery(engine::Node* node, engine::Vec2 position, int z = 1);
    /// Scenery that does not fade at the end: it stays as it stands, and goes with the quiz.
    void keepToTheEnd(engine::Node* scenery) { _lasting.push_back(scenery); }
    /// Scenery that fades at the end in its own time, in place of `flow.sceneryFade`, such as one card of a row after
    /// another.
    void fadeAtTheEnd(engine::Node* scenery, Flow::Fade fade) { _ownFades.emplace_back(scenery, fade); }
    /// A level line as scenery, which fades in.
    engine::Node* addDivider(engine::Vec2 center, float length);
    void fadeOutScenery(float delay = 0, float seconds = 0.25f);

    // For the kit's parts, which add their own blocks to these lists and remove only those

    std::vector<Math_Answer*>& answers() { return _answers; }
    std::vector<Math_Slot*>& slots() { return _slots; }
    Objects& dragers() { return _dragers; }
    const Objects& colorPens() const { return _colorPens; }
    Math_Answer*& doneButton() { return _doneButton; }
    int fontIndex() const { return _fontIndex; }

    void onCleanup() override;

private:
    engine::Ref<libs::SequenceAudio> _voice;
    std::vector<Part*> _parts;
    std::vector<engine::Node*> _lasting;
    std::vector<std::pair<engine::Node*, Flow::Fade>> _ownFades;
    engine::Timer _explaining{*this};
    engine::Timer _selfPlay{*this};
};

/// Adds a part's own blocks to one of the quiz's lists.
template <class Block>
void addOwn(std::vector<Block*>& list, const std::vector<Block*>& own) {
    list.insert(list.end(), own.begin(), own.end());
}
/// Removes a part's own blocks from one of the quiz's lists, and leaves the rest.
template <class Block>
void removeOwn(std::vector<Block*>& list, const std::vector<Block*>& own) {
    std::erase_if(list, [&](const Block* block) { return std::ranges::count(own, block) > 0; });
}

}  // namespace kit
