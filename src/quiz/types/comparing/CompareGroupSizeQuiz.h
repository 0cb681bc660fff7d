#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/GroupNames.h"
#include "quiz/kit/GroupSizes.h"
#include "quiz/kit/TapCounter.h"

/// Groups of things in rows, frames or on plates: the child taps the group that has more or fewer, presses its
/// name, or says yes or no. Where the answer is a button, the things can be tapped to count them.
class CompareGroupSizeQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onComplete() override;
    void onGuideStarted() override;
    void onAutoTesting() override;

private:
    enum class Answer { touch, names, yesNo };

    math::Images drawPictures(kit::SizeRule rule, int kinds, int groups, const std::string& same, bool sameKinds);
    void createGroups(const Json& options, const kit::Numbers& sizes, const math::Images& pictures, int kinds,
                      bool sameKinds, bool ownPictures);
    void onTouchGroup(Math_Group* group);

    Answer _answer = Answer::touch;
    kit::GroupName _nameType = kit::GroupName::none;
    math::Images _names;
    Math_Group* _right = nullptr;
    /// For self-play, which tries a wrong group first.
    bool _untouched = true;
    kit::AnswerRow _row{*this};
    kit::TapCounter _counter{*this};
};
