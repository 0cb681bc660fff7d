#pragma once

#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/Graph.h"

/// Pictures of a few kinds, and a table with a row for each kind whose counts are covered by slots. The child counts
/// each kind and drags its number card into the slot of its row; once all are filled, the table shows its counts.
class QD_OrganizeDataTableQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    struct Options {
        kit::Range kinds;
        kit::Range counts;
        engine::Size slotSize;
        bool vertical;
        /// The counts differ, and each card is used once; otherwise a card can be used again and again.
        bool unique;

        static Options read(const Json& options);
    };

    void showCounts();

    kit::Graph _table{*this};
    kit::CardsAndSlots _cards{*this};
    kit::Blocks _pictures{*this, _objects};
};
