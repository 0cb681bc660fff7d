#pragma once

#include <optional>

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/PatternPieces.h"
#include "quiz/kit/Patterns.h"

/// A row of pieces follows a pattern that repeats or grows, and one or more of its places are open, at the end (what
/// comes next) or anywhere (what is missing). One open place is answered with a button of each piece, unless the
/// activity asks for dragging; several are filled by dragging pieces from an endless supply.
class PatternComeNextQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    struct Options {
        bool buttons;
        kit::PatternShape shape;
        kit::PatternPieces::Options pieces;
        engine::Size size;

        static Options read(const Json& options);
    };

    void buildButtons();
    void buildCards();
    /// Shows the piece in the open place once it has been chosen.
    void reveal();

    std::optional<kit::PatternPieces> _pieces;
    kit::Pattern _pattern;
    engine::Size _size;
    /// The row in place order: a block for each place, or a slot for an open one.
    math::func::Nodes _row;
    /// The place of each slot, by its id.
    std::vector<int> _slotPlaces;
    /// The open place, when it is answered with buttons.
    Math_Object* _open = nullptr;

    kit::AnswerRow _answers{*this};
    kit::CardsAndSlots _cards{*this};
    kit::Blocks _blocks{*this, _objects};
};
