#pragma once

#include "quiz/kit/TapCounter.h"

/// The child counts the group at the top, and taps the group that has so many more, so many fewer, or as many.
class Dova_OneMoreOneLessWithCount final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onStartQuestion() override;
    void onComplete() override;
    void onGuideStarted() override;

private:
    void showChoices();
    void onTouchGroup(Math_Group* group);

    kit::TapCounter _counter{*this};
    Math_Group* _countedGroup = nullptr;
    Math_Group* _rightGroup = nullptr;
};
