#pragma once

#include "quiz/content/geometry/KQTrace.h"
#include "quiz/kit/CardsAndSlots.h"

/// The child names the parts of a shape: each word, "side" and "corner" for a flat shape or "face", "edge" and
/// "vertex" for a solid, is dragged into the empty place beside the part of the picture that it names.
class Tarn_IdentifySideAndCornerQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onComplete() override;

private:
    /// The parts that a slot may name; a flat shape has the first two, a side and a corner.
    enum class Part { sideOrFace, cornerOrEdge, vertex };

    struct Options {
        bool flat;
        /// One slot for each, in this order.
        std::vector<Part> slots;

        static Options read(const Json& game);
    };

    /// Beside the point of the picture's trace, on the side away from the shape's middle; slots of one part stand
    /// one above another.
    engine::Vec2 slotLocation(Part part, int below) const;
    /// Where the mark of the part's point stands, with the shape's middle there.
    engine::Vec2 markAt(Part part, engine::Vec2 center) const;
    /// Which way further places for one part stack from the first: up (1) or down (-1).
    float stackDirection(Part part) const;
    /// Where the shape stands, and how large, so that it and its places keep between the question and the words.
    void fitBelowQuestion();

    Math_Object* _shape = nullptr;
    engine::Size _shapeSize;
    engine::Vec2 _center;
    std::vector<math::KQPoint> _points;
    std::vector<Part> _slotParts;
    /// A word that is lifted leaves a copy, so that two places for one part can both be filled.
    kit::CardsAndSlots _labels{*this};
};
