#pragma once

#include "quiz/framework/Math_Quiz.h"
#include "quiz/kit/Draws.h"
#include "quiz/kit/Options.h"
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

/// The base of the quiz types: Math_Quiz with the usual reactions, and with what most types do to set themselves up.
/// docs/quiz-types.md shows how to write one.
class Quiz : public Math_Quiz {
public:
    using Objects = std::vector<Math_Object*>;

    /// Lifts the block on touches.
    void onStartQuestion() override;
    /// Celebrates a right answer and goes on; counts a wrong one.
    void onExplanation(bool correct) override;

    /// The task is done: accepts the answer, and after the delay calls onExplanation.
    void solve(float delay = 0.5f);
    /// The child has begun: cuts the spoken question short, and lets the hints come that waited for its end.
    void interruptQuestion();
    /// Plays the files, unless the question is being spoken. It cuts off what it said before.
    void say(std::vector<std::string> files);
    /// For onAutoTesting: makes a move after `firstDelay`, and then at that pace whenever a child could.
    void playItself(float firstDelay, float pace, engine::Callback move);

    // Numbers that do not come again until the range is used up, from the activity's two pools

    int drawNumber(Range range);
    Numbers drawNumbers(Range range, int count);
    int drawSecondNumber(Range range);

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
    /// Ten-frames enough for the capacity: one under another up to 20, and in two columns above that.
    static Math_Group* createTenFrames(int id, const Objects& objects, int capacity, engine::Size objectSize);

    // The screen

    void addAll(const Nodes& nodes, int z = 2);
    /// Adds a picture or a label that is no block to the content layer and to `_extraWidgets`.
    void addScenery(engine::Node* node, engine::Vec2 position, int z = 1);
    /// A level line as scenery, which fades in.
    void addDivider(engine::Vec2 center, float length);
    void fadeOutScenery(float delay = 0, float seconds = 0.25f);

    // For the kit's parts

    std::vector<Math_Answer*>& answers() { return _answers; }
    std::vector<Math_Slot*>& slots() { return _slots; }
    Objects& dragers() { return _dragers; }
    const Objects& colorPens() const { return _colorPens; }
    Math_Answer*& doneButton() { return _doneButton; }
    int fontIndex() const { return _fontIndex; }

    void onCleanup() override;

private:
    engine::Ref<libs::SequenceAudio> _voice;
};

}  // namespace kit
