#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/kqhelper/Zip.h"
#include "data/Records.h"
#include "services/content/Downloader.h"

namespace kq::utils {

/// What an archive of a lesson may weigh when no list gives its size, as none gives a game's: the course's largest is
/// 1.8 MB, and its largest game's 1.6 MB, while the cap of any download would let a hostile list fill 256 MiB.
constexpr std::int64_t mostBytesOfAnUnlistedArchive = 16 << 20;
/// What a lesson's archives may say that they unpack to, together: the course's largest lesson comes to 5.4 MB.
constexpr std::uint64_t mostBytesOfALesson = 64 << 20;

/// The message of a failed preparation whose lesson holds nothing to play.
constexpr std::string_view emptyLesson = "This lesson doesn't have any activities";

/// Hears how a preparation goes. It may destroy the preparer in any report.
class LessonPrepareObserver {
public:
    virtual ~LessonPrepareObserver() = default;
    /// The activities and the download size are known.
    virtual void onGotActivitiesOfLessons(const db::Lesson& lesson) = 0;
    /// Of all the lesson's archives together, from 0 to 100.
    virtual void onLessonDownloadProgress(const db::Lesson& lesson, float percent) = 0;
    /// Every archive is on disk.
    virtual void onLessonPrepared(const db::Lesson& lesson) = 0;
    virtual void onLessonPrepareFailed(const db::Lesson& lesson, const std::string& message) = 0;
    virtual void onLessonExtracted(const db::Lesson& lesson) = 0;
    /// The archives that could not be unpacked have been deleted, and the child has been told.
    virtual void onLessonExtractFailed(const db::Lesson& lesson) = 0;
};

/// Gets a lesson, or a list of activities, ready to play: prepare, startDownload and extract, each after the report
/// of the one before. When isReady, extract is enough. Destroying it ends its reports, but not its downloads.
class LessonPreparer final : DownloadObserver {
public:
    LessonPreparer(db::Lesson lesson, LessonPrepareObserver& observer);
    /// Without `useExistingFiles` the activities' archives are fetched afresh.
    LessonPreparer(std::vector<db::Activity> activities, bool useExistingFiles, LessonPrepareObserver& observer);

    /// Whether the activities are known, and all their archives are on disk.
    bool isReady();
    /// Finds the activities, asking the content service when none are stored.
    void prepare();
    void startDownload();
    /// Unpacks the activities, their intros and their games' archives on a worker. Nothing is unpacked unless what
    /// they say that they hold, together, is within the cap and finds room on the disk.
    void extract();
    /// For tests.
    void setUnpackCap(std::uint64_t bytes) { _unpackCap = bytes; }

    /// Megabytes.
    float getSize() const;
    const std::vector<db::Activity>& getActivities() const { return _activities; }

private:
    void loadActivities();
    std::vector<db::Activity> activitiesWithIntros() const;
    /// The address of each archive, by its path. Game archives that are on disk are left out.
    std::map<std::string, std::string> archives() const;
    void fetchNextLessonAhead() const;

    void onDownloadSuccess(const DownloadUnit& unit) override;
    void onDownloadFailed(const DownloadUnit& unit, const std::string& error) override;
    void onDownloadProgress(const DownloadUnit& unit, float percent) override;

    engine::Owner _owner;
    LessonPrepareObserver& _observer;
    db::Lesson _lesson;
    std::vector<db::Activity> _activities;
    bool _useExistingFiles = true;
    int _queuedCount = 0;
    int _downloadedCount = 0;
    /// What the whole lesson may unpack to.
    std::uint64_t _unpackCap = mostBytesOfALesson;
};

}  // namespace kq::utils
