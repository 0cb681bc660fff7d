#pragma once

#include <vector>

#include "analytics/KQAutoTestManager.h"
#include "devtools/ContentServer.h"
#include "devtools/TestScreen.h"
#include "engine/Stage.h"

/// The developer screen that walks the curriculum by itself: unit by unit below the first three grades, it fetches
/// each activity and lets the lesson player play it three times on its own, and goes on 2 s after each return.
class KQTestingAuto final : public TestScreen {
public:
    /// The wait between the lesson player's return and the next activity.
    static constexpr float kPause = 2.0f;

    /// Null when the layout cannot be loaded.
    static engine::Scene* createScene() { return sceneOf<KQTestingAuto>(); }
    static KQTestingAuto* createView() { return makeLoaded<KQTestingAuto>(); }

    KQTestingAuto();

    void onEnter() override;

    bool isRunning() const { return _running; }
    /// Stops the walk after the activity that plays, as the stop button does, without its tap.
    void stopTesting() { _running = false; }
    /// Does nothing: the walk plays its activities one by one, and a lesson as a whole is played by no run of it.
    void playLesson() {}

private:
    void onBack();
    void onCurriculum();
    void onLesson();
    void onStop();
    void goNextTestBlock();

    void getUnits();
    void onRequestCategoriesCompleted(std::vector<tw::network::api::Category> categories);
    void requestActivitiesIds();
    void onRequestActivitiesCompleted(std::vector<tw::network::api::Activity> activities);
    void playActivity();
    void downloadActivity(const tw::network::api::Activity& activity);

    bool _running = false;
    AutotestMode _mode = AutotestMode::TEST_LESSON;
    std::vector<tw::network::api::Game> _games;
    std::vector<tw::network::api::Category> _categories;
    std::vector<tw::network::api::Category> _units;
    std::vector<tw::network::api::Activity> _activities;
    int _unitIndex = 0;
    int _activityIndex = 0;
    engine::Timer _nextBlock{*this};
};
