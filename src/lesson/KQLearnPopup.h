#pragma once

#include "core/Popup.h"
#include "lesson/LessonPreparer.h"

/// The popup of one lesson: shows its coins, downloads it when needed, and pushes the lesson player.
/// Like the lessons, it speaks English whatever the display language.
///
///     kqhelper::ui::addToRunningScene(KQLearnPopup::createView(lesson, true));
class KQLearnPopup final : public Popup, kq::utils::LessonPrepareObserver {
public:
    /// The lesson's two learned counts must be filled in. Null when the layout cannot be loaded.
    static KQLearnPopup* createView(const kq::db::Lesson& lesson, bool recordProgress);
    KQLearnPopup(const kq::db::Lesson& lesson, bool recordProgress);

    void onEnter() override;

private:
    enum class Phase { NeedsDownload, Downloading, Ready, Starting };

    void setUp();
    void setupCoinBar();
    void setPhase(Phase phase);
    /// It fades out when tapped, and in again when the grown-up declines the download.
    void showDownloadButton(bool shown);
    void setPercentage(float percent, const std::string& caption);

    void onClose();
    void onDownload();
    void askToDownload();
    void onLearn();
    void onRelearn();
    void beginStarting(const char* event);
    /// Waits for both the unpacking and the spoken name.
    void startLearning();

    void onGotActivitiesOfLessons(const kq::db::Lesson&) override;
    void onLessonDownloadProgress(const kq::db::Lesson&, float percent) override;
    void onLessonPrepared(const kq::db::Lesson&) override;
    void onLessonPrepareFailed(const kq::db::Lesson&, const std::string& message) override;
    void onLessonExtracted(const kq::db::Lesson&) override;
    void onLessonExtractFailed(const kq::db::Lesson&) override;

    kq::db::Lesson _lesson;
    bool _recordProgress;
    kq::utils::LessonPreparer _preparer;
    Phase _phase = Phase::NeedsDownload;
    double _downloadStartTime = 0;
    bool _relearn = false;
    bool _extracted = false;
    bool _nameAudioDone = false;
};
