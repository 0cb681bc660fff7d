#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/GroupSizes.h"

/// Two or more kinds of things, in rows that line up or all mixed: the child tells which kind has more or fewer, or
/// answers yes or no about the first two.
class CompareNumberOfObjectsQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    /// Read once, with its defaults, and checked.
    struct Options {
        kit::SizeRule rule = kit::SizeRule::more;
        bool yesNo = false;
        int kinds = 2;
        bool inRows = true;
        engine::Size size;
        kit::Range counts;
        /// What the kinds' pictures share.
        std::string same;

        static Options read(const Json& options);
    };

    /// The count of each kind, in kind order.
    kit::Numbers drawCounts();
    void layOutRows();

    Options _options;
    /// The objects of each kind, in kind order.
    std::vector<Objects> _kinds;
    kit::AnswerRow _row{*this};
    kit::Blocks _pictures{*this, _objects};
};
