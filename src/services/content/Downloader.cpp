#include "services/content/Downloader.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Shared.h"
#include "engine/Tasks.h"
#include "services/Exchange.h"

using namespace engine;

namespace kq::utils {
namespace {

constexpr std::string_view refused = "The download was refused";

/// Each time a file is asked for, it gets these tries afresh (docs/lessons.md).
constexpr int tries = 3;
/// A child waits so long for a download to show that it is coming, and one that gains less than this in that span
/// would not finish while the child waits.
constexpr int patienceSeconds = 10;
constexpr std::int64_t leastBytesPerSecond = 4 << 10;

/// The most that a file may come to. A list's size is rounded, and may have been measured in another way, so a quarter
/// more than it says is taken, and 64 KiB more for a small file.
std::int64_t mostBytesOf(const DownloadUnit& unit) {
    const std::int64_t cap = http::Request{}.maxBytes;
    if (unit.listedBytes <= 0) return unit.unlistedBytes > 0 ? std::min(cap, unit.unlistedBytes) : cap;
    return std::min(cap, unit.listedBytes + std::max<std::int64_t>(unit.listedBytes / 4, 64 << 10));
}

/// The path's last part comes from an address, and must name a file in the folder before it.
bool staysInItsFolder(const std::filesystem::path& path) {
    return path.has_filename() && path.filename() != "." && std::find(path.begin(), path.end(), "..") == path.end();
}

}  // namespace

Downloader* Downloader::getInstance() {
    return &shared<Downloader>();
}

void Downloader::enqueue(const DownloadUnit& unit, bool skipExisting) {
    std::vector<Watcher> watchers;
    if (unit.observer) watchers.push_back({unit, unit.observer->_interest});

    if (!staysInItsFolder(unit.storagePath)) return report(watchers, "The download has no usable file name");
    if (skipExisting && files::exists(unit.storagePath)) return report(watchers, "");

    const auto queued = std::ranges::find_if(_jobs, [&](const Job& job) { return job.unit.id == unit.id; });
    if (queued != _jobs.end()) {
        std::erase_if(queued->watchers, [&](const Watcher& old) { return old.unit.observer == unit.observer; });
        std::ranges::move(watchers, std::back_inserter(queued->watchers));
        return;
    }
    if (files::exists(unit.storagePath)) files::remove(unit.storagePath);
    _jobs.push_back({unit, skipExisting, std::move(watchers)});
    if (_jobs.size() == 1) startNext();
}

void Downloader::cancel(const std::string& id) {
    drop({id});
}

void Downloader::drop(const std::vector<std::string>& ids) {
    const bool isUnderWay = _transfer != 0 && std::ranges::find(ids, _jobs.front().unit.id) != ids.end();
    std::erase_if(_jobs, [&](const Job& job) { return std::ranges::find(ids, job.unit.id) != ids.end(); });
    if (!isUnderWay) return;
    http::cancel(std::exchange(_transfer, 0));
    startNext();
}

void Downloader::removeObserver(DownloadObserver* observer) {
    if (observer) observer->_interest = std::make_shared<char>();
}

void Downloader::withdraw(DownloadObserver* observer) {
    std::vector<std::string> unwanted;
    for (Job& job : _jobs) {
        const bool wasWanted = !job.watchers.empty();
        std::erase_if(job.watchers, [&](const Watcher& watcher) { return watcher.unit.observer == observer; });
        if (wasWanted && job.watchers.empty()) unwanted.push_back(job.unit.id);
    }
    drop(unwanted);
    removeObserver(observer);
}

void Downloader::startNext() {
    if (_transfer != 0) return;
    while (!_jobs.empty() && _jobs.front().skipExisting && files::exists(_jobs.front().unit.storagePath)) {
        report(_jobs.front().watchers, "");
        _jobs.pop_front();
    }
    if (_jobs.empty()) return;

    const auto progress = [this](std::int64_t received, std::int64_t expected) {
        const float percent = expected > 0 ? 100 * static_cast<float>(received) / static_cast<float>(expected) : 0;
        // A copy, as an observer may change the queue.
        for (const Watcher& watcher : std::vector(_jobs.front().watchers)) {
            if (!watcher.interest.expired()) watcher.unit.observer->onDownloadProgress(watcher.unit, percent);
        }
    };
    const DownloadUnit& unit = _jobs.front().unit;
    const std::string url = services::resolveUrl(unit.url);
    if (url.empty()) {
        report(_jobs.front().watchers, "The download's address is not allowed");
        _jobs.pop_front();
        return startNext();
    }
    files::createFolders(std::filesystem::path(unit.storagePath).parent_path());
    _transfer = http::download(_owner,
                               {.url = url,
                                .timeoutSeconds = patienceSeconds,
                                .leastBytesPerSecond = leastBytesPerSecond,
                                .firstByteSeconds = patienceSeconds,
                                .replySeconds = services::downloadSeconds,
                                .maxBytes = mostBytesOf(unit)},
                               unit.storagePath, progress,
                               [this](const http::Response& response) { onTransferEnded(response); });
}

void Downloader::onTransferEnded(const http::Response& response) {
    _transfer = 0;
    Job& job = _jobs.front();
    if (response.isSuccess()) {
        report(job.watchers, "");
        _jobs.pop_front();
    } else {
        const bool isRefused = response.status != 0 || response.isTooLong;
        const std::string error = response.status != 0 ? fmt::format("{} ({})", refused, response.status)
                                  : isRefused          ? fmt::format("{}: {}", refused, response.error)
                                                       : "The download failed: " + response.error;
        // Another try would only keep the child waiting as long again, or fetch what is too large again.
        const bool isHopeless = response.isOverdue || response.isTooLong;
        const bool isLast = isHopeless || job.failures + 1 == tries;
        logWarning("{} of \"{}\", try {} of {}: {}", isLast ? "Gave up the download" : "Failed the download",
                   job.unit.url, job.failures + 1, isHopeless ? job.failures + 1 : tries, error);
        if (++job.failures == tries || isHopeless) {
            report(job.watchers, error);
            _jobs.pop_front();
        }
    }
    // After the reports, so that an observer that gives up what it asked for is not sent another request first.
    post(_owner, [this] { startNext(); });
}

bool isRefusal(const std::string& error) {
    return error.starts_with(refused);
}

void Downloader::report(const std::vector<Watcher>& watchers, const std::string& error) {
    for (const Watcher& watcher : watchers) {
        post(watcher.interest, [unit = watcher.unit, error] {
            error.empty() ? unit.observer->onDownloadSuccess(unit) : unit.observer->onDownloadFailed(unit, error);
        });
    }
}

}  // namespace kq::utils
