#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/Comparing.h"
#include "quiz/kit/PairStatement.h"

/// Two pictures and a statement about them: the child says whether it is true, names the one that is less or more,
/// or drags that one into the box.
class CompareTwoObjectsQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    enum class Play { yesNo, yesNoClause, names, dragDrop };

    /// Read once, with its defaults, and checked. One of the comparisons is drawn here.
    struct Options {
        Play play = Play::yesNo;
        kit::Relation relation = kit::Relation::equal;
        math::comparision::Key key = math::comparision::Key::size;
        /// The key whose value the two pictures share; "id" is one picture drawn twice.
        std::string same;
        /// Written between the pictures.
        std::string clause;
        engine::Size size;
        kit::Fit fit = kit::Fit::none;
        std::string fitSide;

        static Options read(const Json& options);
    };

    void createPair(const kit::Pair& pair);
    void layOutPair(float clauseWidth);
    float showClause();
    void showBox();

    Options _options;
    kit::AnswerRow _row{*this};
    kit::CardsAndSlots _box{*this};
    kit::Blocks _pair{*this, _objects};
};
