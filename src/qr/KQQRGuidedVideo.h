#pragma once

#include <memory>

#include "data/Records.h"
#include "engine/Object.h"
#include "engine/widgets/Layout.h"
#include "lesson/LessonPreparer.h"

class IntroQuizBase;
class QuizBackground;

/// The film that explains one lesson of a worksheet page, over the whole page: it has the film's archive
/// downloaded and unpacked, then plays it as the lesson intro over the quiz background, and calls the page back at
/// its end. Where the film cannot be had it says so, and its close button leads back to the page.
class KQQRGuidedVideo final : public engine::Layout, kq::utils::LessonPrepareObserver {
public:
    /// Starts preparing at once. Null without its layout.
    static KQQRGuidedVideo* createView(int activityId);
    ~KQQRGuidedVideo() override;

    /// Called once: at the film's end, or when the child leaves a film that could not be had.
    void setCallback(engine::Callback callback) { _callback = std::move(callback); }
    void onPause();
    void onResume();

    void onEnter() override;
    /// The screen may sleep again, however the film was left.
    void onExit() override;

    const kq::db::Activity& getActivity() const { return _activity; }
    IntroQuizBase* getQuiz() const { return _quiz.get(); }
    bool isPaused() const { return _paused; }

private:
    void didLoadFromCSB(int activityId);
    void startIntro();
    void onTutorialCompleted();
    void showFailure();
    void finish();

    kq::utils::LessonPrepareObserver& observer() { return *this; }
    void onGotActivitiesOfLessons(const kq::db::Lesson&) override;
    void onLessonDownloadProgress(const kq::db::Lesson&, float) override {}
    void onLessonPrepared(const kq::db::Lesson&) override;
    void onLessonPrepareFailed(const kq::db::Lesson&, const std::string&) override;
    void onLessonExtracted(const kq::db::Lesson&) override;
    void onLessonExtractFailed(const kq::db::Lesson&) override;

    engine::WeakRef<IntroQuizBase> _quiz;
    bool _paused = false;
    bool _extracted = false;
    bool _failed = false;
    bool _finished = false;
    kq::db::Activity _activity;
    std::unique_ptr<kq::utils::LessonPreparer> _preparer;
    QuizBackground* _background = nullptr;
    engine::Callback _callback;
};
