#pragma once

#include "quiz/content/geometry/KQTrace.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/Quiz.h"

/// A picture built from its pieces, like a simple jigsaw: the left half shows the outline of the picture, with a
/// hidden place for every piece, and the right half the pieces, at the picture's scale. A piece dropped on a place of
/// its own, or of its group, stays; the finished picture then takes the pieces' place, moves to the middle and says
/// its name.
class MoveObjectMakePictureQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onExplanation(bool correct) override;
    void onComplete() override;

private:
    /// Whether the piece fits the place: its own number, or one that the same group of places holds.
    bool fits(int place, int piece) const;

    math::KQTrace _targets;
    Math_Object* _picture = nullptr;
    Math_Object* _outline = nullptr;
    engine::Vec2 _picturePlace;
    bool _outlineInFront = false;
    bool _finished = false;
    /// The number of the place of each slot, in the order of the slots.
    std::vector<int> _placeNumbers;
    kit::CardsAndSlots _pieces{*this};
};
