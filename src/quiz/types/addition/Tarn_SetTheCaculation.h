#pragma once

#include <optional>
#include <string>

#include "quiz/kit/Additions.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/ColumnSum.h"

/// An addition or a subtraction written in columns. The child drags digit cards from a tray, which never runs out,
/// into the result's slots, in any order or from the ones leftwards.
class Tarn_SetTheCaculation final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    struct Options {
        bool carry;
        /// Digits go in only from the ones leftwards.
        bool inOrder;
        bool subtraction;
        int operandCount;
        kit::Lengths lengths;
        kit::Range sums;
        /// The id of the picture written after every number.
        std::optional<std::string> unit;
        bool questionStays;

        /// Read once, with its defaults, and checked.
        static Options read(const Json& game);
    };

    /// Whether the question stays on the screen while the child works.
    bool _questionStays = false;
    kit::ColumnSum _sum{*this};
    kit::CardsAndSlots _cards{*this};
};
