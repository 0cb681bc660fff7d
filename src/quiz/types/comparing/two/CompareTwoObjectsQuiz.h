#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/Comparing.h"
#include "quiz/types/comparing/two/PairStatement.h"

/// Two pictures and a statement about them: the child says whether it is true, names the one that is less or more,
/// or drags that one into the box.
class CompareTwoObjectsQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onComplete() override;
    void onGuideStarted() override;
    void onAutoTesting() override;

private:
    enum class Play { yesNo, yesNoClause, names, dragDrop };

    void createPair(const comparing::Pair& pair, const std::string& fitSide);
    void layOutPair(float clauseWidth);
    void showClause();
    void showBox();

    Play _play = Play::yesNo;
    kit::Fit _fit = kit::Fit::none;
    engine::Size _size;
    std::string _clause;
    engine::Label* _clauseLabel = nullptr;
    /// The picture that the names and the box ask for.
    Math_Object* _asked = nullptr;
    kit::AnswerRow _row{*this};
    kit::CardsAndSlots _box{*this};
};
