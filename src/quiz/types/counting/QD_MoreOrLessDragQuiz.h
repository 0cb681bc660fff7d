#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"

/// Two groups of one picture, of which the lower has more, fewer or as many. The child gives its number.
class QD_MoreOrLessDragQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    enum class Display { digits, picture, words };

    std::pair<int, int> drawCounts(const Json& game, kit::Range range, int most);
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
