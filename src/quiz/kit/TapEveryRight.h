// Pictures of which the child taps every right one.
#pragma once

#include "quiz/kit/Quiz.h"

namespace kit {

/// One of the quiz's lists of objects, of which some are right. A tap is judged while the question is in play: a wrong
/// one shakes and is counted, a right one is marked, locked and found. The question is solved when as many are found
/// as it wants, or when no right one is left. The list stays the quiz's, and may be reordered: the part reads it when
/// it acts.
class TapEveryRight final : public Part {
public:
    struct Rules {
        /// Whether a picture that is not yet found is a right one, in the question in play.
        std::function<bool(const Math_Object*)> isRight;
        /// How many found in the question in play answer it; without it, every right one is to be found.
        std::function<int()> wanted;
        /// Whether taps are judged now; without it, while the question is in play.
        std::function<bool()> open;
        /// Whether a right tap cuts the spoken question short.
        bool cutsQuestionShort = true;
        /// From the last right tap to the quiz's onExplanation.
        float solveDelay = 0.5f;
        /// Whether a right one is selected, with a pulse and a glitter, beyond what onRight does.
        bool selects = true;
    };

    TapEveryRight(Quiz& quiz, const Quiz::Objects& choices) : Part(quiz), _choices(choices) {}

    Rules rules;
    /// How a right one is marked beyond being selected and locked, such as a word that is said.
    std::function<void(Math_Object*)> onRight;

    /// Makes the picture go to the part when it is tapped.
    void take(Math_Object* object);
    /// The pictures found since the last call, which are then forgotten (not unlocked).
    Quiz::Objects takeFound() { return std::exchange(_found, {}); }
    /// How many of the pictures are right in the question in play, before any is found: a set-up checks that there
    /// is something to find, and something to tell it from.
    int rightCount() const;

    /// Done when taps are not judged, no right one is left, or as many are found as the question wants.
    bool isDone() const override;
    /// The hand taps a right one that is left.
    void hint() const override;
    /// For self-play: taps a right one that is left.
    void playMove() override;
    /// The pictures leave with the quiz's blocks.
    void hide() override {}

private:
    bool isOpen() const;
    Math_Object* next() const;
    void judge(Math_Object* object);

    const Quiz::Objects& _choices;
    Quiz::Objects _found;
};

}  // namespace kit
