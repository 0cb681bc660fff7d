#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/GroupLook.h"

/// Two groups of one picture, of which the lower has more, fewer or as many. The child gives its number.
class QD_MoreOrLessDragQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    enum class Display { digits, picture, words };

    /// Read once, with its defaults, and checked.
    struct Options {
        /// The second group's number is dragged beside it, rather than picked from buttons.
        bool dragging;
        Display display;
        kit::Range numbers;
        kit::GroupLook look;
        /// Between the two groups.
        kit::Range differences;
        /// Whether the second group has more, fewer or as many; `any` and `moreOrLess` are drawn.
        enum class Kind { any, moreOrLess, more, less, equal } kind;

        static Options read(const Json& options);
        int drawDirection() const;
    };

    std::pair<int, int> drawCounts(const Options& options, kit::Range range, int most);
    Math_Object* createCard(int number, TouchPermission touch) const;
    void createChoices(const kit::Numbers& choices);

    bool _dragging = true;
    Display _display = Display::digits;
    /// What stands beside each group: a number, a question mark or a slot.
    Nodes _labels;
    kit::CardsAndSlots _cards{*this};
    kit::AnswerRow _row{*this};
    kit::Blocks _groupBlocks{*this, _groups, {.type = ShowType::left, .gap = kit::stagger}};
    kit::Blocks _labelBlocks{*this, _labels, {.type = ShowType::right, .gap = kit::stagger}};
};
