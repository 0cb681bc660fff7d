#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/Http.h"

namespace kq::utils {

class DownloadObserver;

/// One file to fetch.
struct DownloadUnit {
    /// Units with one id are one download.
    std::string id;
    /// The full path of the file. One with a ".." in it fails.
    std::string storagePath;
    /// One that starts with '/' lies on the files host.
    std::string url;
    /// May be null.
    DownloadObserver* observer = nullptr;
    /// What the list that offers the file says that it weighs; 0 when it says nothing. A reply that comes to much
    /// more is refused as soon as it does, whether or not it states its length.
    std::int64_t listedBytes = 0;
    /// The most that the file may weigh when no list gives its size; 0 for the cap of any download.
    std::int64_t unlistedBytes = 0;
};

/// Hears of its downloads, on the UI thread and never inside `enqueue`. It may be destroyed at any time.
class DownloadObserver {
public:
    virtual ~DownloadObserver() = default;
    virtual void onDownloadSuccess(const DownloadUnit& unit) = 0;
    /// The text holds the HTTP status in brackets, such as "(404)", when the server answered.
    virtual void onDownloadFailed(const DownloadUnit& unit, const std::string& error) = 0;
    /// From 0 to 100; 0 while the length is unknown.
    virtual void onDownloadProgress(const DownloadUnit&, float /*percent*/) {}

private:
    friend class Downloader;

    /// Stands for the observer's present interest: removeObserver replaces it.
    std::shared_ptr<const void> _interest = std::make_shared<char>();
};

/// Whether a download's error says that the server answered, but with what cannot be taken: a refusal, or a file
/// over the size allowed. Anything else is a server that could not be reached.
bool isRefusal(const std::string& error);

/// The app's download queue: one file at a time, in the order asked, with three tries for each, but one for a file
/// that comes too slowly for a child to wait for or is larger than allowed, by its list or for any file. A file takes
/// its name only when it is whole.
class Downloader {
public:
    static Downloader* getInstance();

    /// With `skipExisting` a file that is there counts as downloaded; without, it is deleted and fetched again.
    /// A unit whose id is already queued starts nothing new, and its observer hears of that download.
    void enqueue(const DownloadUnit& unit, bool skipExisting = true);
    /// Drops the download without a report.
    void cancel(const std::string& id);
    /// Nothing that the observer has asked for so far is reported to it. The downloads go on.
    void removeObserver(DownloadObserver* observer);
    /// As removeObserver, and the downloads that no one else waits for are dropped.
    void withdraw(DownloadObserver* observer);

private:
    struct Watcher {
        DownloadUnit unit;
        engine::Lifetime interest;
    };
    struct Job {
        DownloadUnit unit;
        bool skipExisting = true;
        std::vector<Watcher> watchers;
        int failures = 0;
    };

    /// Starts the first job, unless one is under way.
    void startNext();
    /// Drops the jobs of these ids without a report.
    void drop(const std::vector<std::string>& ids);
    void onTransferEnded(const engine::http::Response& response);
    /// An empty error stands for success.
    void report(const std::vector<Watcher>& watchers, const std::string& error);

    engine::Owner _owner;
    /// The first is the one under way.
    std::deque<Job> _jobs;
    /// The first job's, while it is under way; else 0.
    engine::http::TransferId _transfer = 0;
};

}  // namespace kq::utils
