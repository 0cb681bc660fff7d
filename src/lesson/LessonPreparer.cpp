/*
 * Takes a lesson from its id to unpacked folders in three steps, each of which ends in a report to
 * the observer. The activities come from the stored curriculum, or from the content service when
 * none are stored. From them archives() works out which files are needed, and isReady, getSize and
 * startDownload all rely on that one answer. The download reports come back one archive at a time
 * and are added up in two counters. Unpacking runs on a worker with copies of what it needs. Since
 * the observer may destroy the preparer in any report, a report is the last thing that a method
 * does.
 */
#include "lesson/LessonPreparer.h"

#include <algorithm>
#include <set>

#include "core/kqhelper/String.h"
#include "core/kqhelper/Zip.h"
#include "core/popups/KQAlert.h"
#include "data/Connector.h"
#include "data/Curriculum.h"
#include "data/DataPaths.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Tasks.h"
#include "games/factory/GameFactory.h"
#include "services/content/LessonDetails.h"

using namespace engine;

namespace kq::utils {

LessonPreparer::LessonPreparer(db::Lesson lesson, LessonPrepareObserver& observer)
    : _observer(observer), _lesson(std::move(lesson)) {}

LessonPreparer::LessonPreparer(std::vector<db::Activity> activities, bool useExistingFiles,
                               LessonPrepareObserver& observer)
    : _observer(observer), _activities(std::move(activities)), _useExistingFiles(useExistingFiles) {}

void LessonPreparer::loadActivities() {
    // With an id of zero or less the activities stay as they are. Otherwise the stored ones
    // replace the whole list, even when there are none.
    if (_lesson.lesson_id > 0) _activities = Curriculum::getActivitiesOfLesson(_lesson.lesson_id);
}

std::vector<db::Activity> LessonPreparer::activitiesWithIntros() const {
    std::vector<db::Activity> all = _activities;
    // The loop runs over the member and not over the copy, which grows inside it and may move its
    // elements. An intro with the id 0 means that the activity has none. Two activities may bring
    // the same intro; the map and the sets of the callers drop the repeat.
    for (const db::Activity& activity : _activities) {
        if (db::Activity intro = Curriculum::getIntroOfActivity(activity); intro.activity_id != 0) {
            all.push_back(std::move(intro));
        }
    }
    return all;
}

std::map<std::string, std::string> LessonPreparer::archives() const {
    // Each archive once, however many activities need it: the download queue reports each one once.
    std::map<std::string, std::string> urls;
    for (const db::Activity& activity : activitiesWithIntros()) {
        // An activity's archive is listed even when it is on disk, unlike a game's.
        urls.emplace(paths::activityArchive(activity.url), activity.url);
        if (!commongames::isGame(activity)) continue;
        const db::Game game = Curriculum::getInstance()->getGameOfActivity(activity);
        const std::string path = paths::gameArchive(game.game_id);
        // A game's archive is listed only while it is missing, so its mere presence in the map
        // makes isReady false.
        if (!files::exists(path)) urls.emplace(path, game.resource);
    }
    return urls;
}

bool LessonPreparer::isReady() {
    loadActivities();
    // The test for no activities is needed, because all_of is true for an empty map and an unknown
    // lesson would count as ready.
    return !_activities.empty() &&
           std::ranges::all_of(archives(), [](const auto& archive) { return files::exists(archive.first); });
}

float LessonPreparer::getSize() const {
    float size = 0;
    for (const auto& [path, url] : archives()) size += db::Connector::getInstance()->getFileSize(url);
    return size;
}

void LessonPreparer::prepare() {
    loadActivities();
    if (!_activities.empty()) return _observer.onGotActivitiesOfLessons(_lesson);
    // The callback uses this, so the call is tied to _owner, which goes when the preparer does.
    api::LessonDetails::call(_owner, _lesson.lesson_id, [this](bool ok) {
        if (!ok) return _observer.onLessonPrepareFailed(_lesson, "Connection Error");
        // The reply carries only success or failure, so the activities are read from the
        // curriculum once more. They can still be none, which is a failure of its own.
        loadActivities();
        if (_activities.empty()) return _observer.onLessonPrepareFailed(_lesson, std::string(emptyLesson));
        _observer.onGotActivitiesOfLessons(_lesson);
    });
}

void LessonPreparer::startDownload() {
    Downloader* queue = Downloader::getInstance();
    queue->removeObserver(this);
    const auto wanted = archives();
    // Both counters are set before anything is queued, so that a report finds them right. Each
    // activity lists an archive, so with at least one activity the count that onDownloadProgress
    // divides by is not zero.
    _queuedCount = static_cast<int>(wanted.size());
    _downloadedCount = 0;
    const db::Connector& database = *db::Connector::getInstance();
    for (const auto& [path, url] : wanted) {
        // The list gives kilobytes and the queue takes bytes, so 250 becomes 250,000. The sum is
        // done in 64 bits.
        const std::int64_t listed = std::int64_t{1000} * database.getFileKilobytes(url);
        queue->enqueue({kqhelper::string::filenameFromUrl(path), path, url, this, listed, mostBytesOfAnUnlistedArchive},
                       _useExistingFiles);
    }
}

void LessonPreparer::onDownloadProgress(const DownloadUnit&, float percent) {
    // Every archive has an equal share, whatever its size. With one of four done and the second at
    // 50, the lesson stands at (50 + 100) / 4 = 37.5.
    _observer.onLessonDownloadProgress(_lesson, (percent + 100 * _downloadedCount) / _queuedCount);
}

void LessonPreparer::onDownloadSuccess(const DownloadUnit& unit) {
    // A file whose size cannot be read is treated like an empty one.
    if (files::sizeOf(unit.storagePath).value_or(0) == 0) {
        logWarning("the lesson's archive \"{}\" is empty", unit.url);
        // Left in place, it would count as downloaded for ever.
        files::remove(unit.storagePath);
        return onDownloadFailed(unit, std::string(emptyLesson));
    }
    // The archive is counted before the comparison, so the last one falls through to the final
    // report. After the second of three, progress is reported as (0 + 200) / 3, about 66.7.
    if (++_downloadedCount < _queuedCount) return onDownloadProgress(unit, 0);
    // This comes before the report, after which the preparer may be gone.
    fetchNextLessonAhead();
    _observer.onLessonPrepared(_lesson);
}

void LessonPreparer::onDownloadFailed(const DownloadUnit&, const std::string& error) {
    // The lesson cannot be played without the archive, so the rest would be fetched for nothing.
    Downloader::getInstance()->withdraw(this);
    _observer.onLessonPrepareFailed(_lesson, error);
}

void LessonPreparer::fetchNextLessonAhead() const {
    const int next = Curriculum::getInstance()->getNextLesson(_lesson).lesson_id;
    // An id of -1 means that no lesson follows. A lesson whose activities are already stored is
    // not asked for again.
    if (next == -1 || !Curriculum::getActivitiesOfLesson(next).empty()) return;
    // The background owner and a callback that captures nothing let the request go on without the
    // preparer. Its failure is ignored, since prepare asks again when the lesson is opened.
    api::LessonDetails::call(services::background(), next, [](bool) {});
}

void LessonPreparer::extract() {
    // The sets drop repeats, such as an intro shared by two activities. Two activities that share
    // an archive still give two jobs, because each is unpacked into a folder of its own.
    std::set<std::pair<std::string, std::string>> jobs;
    struct GameJob {
        int id;
        std::string archive, folder;
        auto operator<=>(const GameJob&) const = default;
    };
    // The defaulted comparison in GameJob is what lets this set keep one job for a game, however
    // many activities play it.
    std::set<GameJob> games;
    for (const db::Activity& activity : activitiesWithIntros()) {
        jobs.emplace(paths::activityArchive(activity.url), paths::extractedActivity(activity.activity_id));
        if (!commongames::isGame(activity)) continue;
        const int id = activity.game_id;
        games.insert({id, paths::gameArchive(id), commongames::gameFolder(id)});
    }
    // Everything is captured by value, so the worker never touches the preparer, which may be
    // destroyed in the meantime.
    const auto unpackAll = [jobs, games, cap = _unpackCap] {
        // The activities and the games are measured as one list, before the first file is written,
        // so a lesson that does not fit leaves no half of itself behind.
        kqhelper::utils::UnzipList all(jobs.begin(), jobs.end());
        for (const GameJob& game : games) all.emplace_back(game.archive, game.folder);
        using kqhelper::utils::Fit;
        if (const Fit fit = kqhelper::utils::fitTogether(all, paths::extracted(), cap); fit != Fit::Fits) {
            // Room may yet be made; a lesson over the cap is fetched afresh the next time.
            if (fit == Fit::OverCap) {
                for (const auto& [archive, folder] : all) files::remove(archive);
            }
            return false;
        }
        bool unpacked = true;
        for (const auto& [archive, folder] : jobs) {
            // The loop goes on after a failure, so that every bad archive is found and deleted in
            // one pass.
            if (kqhelper::utils::unzipReplacing(archive, folder)) continue;
            // Left in place, it would count as downloaded for ever.
            if (!archive.empty()) files::remove(archive);
            unpacked = false;
        }
        // A game that cannot be unpacked is passed over when its turn comes, and the rest of the lesson is played.
        for (const GameJob& game : games) commongames::unpackGame(game.id, game.archive, game.folder);
        return unpacked;
    };
    // The result is handled under _owner, as it uses this. False covers both a lesson that did not
    // fit and an activity that could not be unpacked, and the same alert is shown for either.
    runOnWorker(_owner, unpackAll, [this](bool unpacked) {
        if (unpacked) return _observer.onLessonExtracted(_lesson);
        KQAlert::show({.title = "Zumbo Math", .message = "lesson.unpack.error", .ok = "common.ok"});
        _observer.onLessonExtractFailed(_lesson);
    });
}

}  // namespace kq::utils
