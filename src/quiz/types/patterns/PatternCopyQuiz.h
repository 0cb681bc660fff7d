#pragma once

#include <optional>

#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/PatternPieces.h"
#include "quiz/kit/Patterns.h"

/// A row of pieces follows a pattern, with an empty place under each. The child copies the pattern by dragging pieces
/// from an endless supply into the places, each of which takes only the piece above it.
class PatternCopyQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    struct Options {
        kit::PatternShape shape;
        kit::PatternPieces::Options pieces;
        engine::Size size;

        static Options read(const Json& options);
    };

    std::optional<kit::PatternPieces> _pieces;
    kit::Pattern _pattern;

    kit::CardsAndSlots _cards{*this};
    kit::Blocks _blocks{*this, _objects};
};
