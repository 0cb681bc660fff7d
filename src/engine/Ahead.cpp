#include "engine/Ahead.h"

#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "engine/Files.h"
#include "engine/Value.h"
#include "engine/draw/Bitmap.h"
#include "engine/draw/Font.h"
#include "engine/draw/Texture.h"
#include "engine/media/FileFormat.h"

namespace engine {
namespace {

struct Picture {
    std::string path;
    TextureRef texture;
};

/// The pictures that an animation's JSON names, beside its file.
std::vector<std::string> picturesOf(const Value& json, const std::string& file) {
    std::vector<std::string> paths;
    const auto add = [&](const Value& name) {
        if (!name.isString() || name.asString().empty()) return;
        if (auto path = files::inFolder(file.substr(0, file.rfind('/') + 1), name.asString())) {
            paths.push_back(std::move(*path));
        }
    };
    add(json["atlas"]);
    if (!json["pictures"].isMap()) return paths;
    for (const auto& [name, picture] : json["pictures"].asMap()) add(picture["file"]);
    return paths;
}

}  // namespace

/// The reader takes one file at a time, until there are none left or the UI thread has come for what it made.
struct FilesAhead::Work {
    enum class Kind { Animation, Font, Picture };
    struct Job {
        Kind kind;
        std::string path;
    };

    std::mutex mutex;
    std::condition_variable idle;
    std::optional<float> pictureScale;
    std::vector<Job> jobs;
    std::set<std::string> picturePaths;
    std::size_t next = 0;
    bool isBusy = true;
    bool isClosed = false;
    std::vector<std::pair<std::string, Value>> animations;
    std::vector<fonts::Opened> fonts;
    std::vector<Picture> pictures;
    std::thread reader;

    explicit Work(std::function<ScreenFiles()> choose)
        : reader([this, choose = std::move(choose)] { read(choose()); }) {}

    void read(ScreenFiles chosen) {
        std::unique_lock lock(mutex);
        pictureScale = chosen.pictureScale;
        for (std::string& path : chosen.animations) jobs.push_back({Kind::Animation, std::move(path)});
        for (std::string& path : chosen.fonts) jobs.push_back({Kind::Font, std::move(path)});
        for (std::string& path : chosen.pictures) addPicture(std::move(path));
        while (!isClosed && next < jobs.size()) {
            const Job job = jobs[next++];
            lock.unlock();
            switch (job.kind) {
                case Kind::Animation: {
                    std::optional<Value> json = Value::fromJson(files::readIfPresent(job.path).value_or(""));
                    lock.lock();
                    if (!json) break;
                    for (std::string& path : picturesOf(*json, job.path)) addPicture(std::move(path));
                    animations.emplace_back(job.path, std::move(*json));
                    break;
                }
                case Kind::Font: {
                    fonts::Opened opened = fonts::open(job.path);
                    lock.lock();
                    fonts.push_back(std::move(opened));
                    break;
                }
                case Kind::Picture: {
                    TextureRef texture = textures::openFile(job.path, *pictureScale);
                    if (texture) texture->getBitmap();
                    lock.lock();
                    if (texture) pictures.push_back({job.path, std::move(texture)});
                    break;
                }
            }
        }
        isBusy = false;
        idle.notify_all();
    }

    /// The lock is held.
    void addPicture(std::string path) {
        if (pictureScale && picturePaths.insert(path).second) jobs.push_back({Kind::Picture, std::move(path)});
    }

    /// What was made by now, and the file in hand: the rest is left for the screen to read.
    void close() {
        {
            const std::scoped_lock lock(mutex);
            isClosed = true;
        }
        finish();
    }

    void finish() {
        std::unique_lock lock(mutex);
        idle.wait(lock, [this] { return !isBusy; });
    }
};

FilesAhead::FilesAhead(std::function<ScreenFiles()> choose) : _work(std::make_unique<Work>(std::move(choose))) {}

FilesAhead::FilesAhead() = default;

FilesAhead::~FilesAhead() {
    if (!_work || !_work->reader.joinable()) return;
    _work->close();
    _work->reader.join();
}

void FilesAhead::handOver() {
    if (!_work || !_work->reader.joinable()) return;
    _work->close();
    _work->reader.join();
    for (auto& [path, json] : _work->animations) format::adoptJson(path, std::move(json));
    _work->animations.clear();
    for (fonts::Opened& opened : _work->fonts) fonts::adopt(std::move(opened));
    _work->fonts.clear();
    for (const auto& [path, texture] : _work->pictures) textures::adopt(path, texture, *_work->pictureScale);
}

void FilesAhead::finish() {
    if (_work) _work->finish();
}

void FilesAhead::letGo() {
    if (!_work || _work->reader.joinable()) return;
    format::dropAdoptedJson();
    // What no node holds beside the cache and this keeps its pixels no longer; the renderer has let go of those that
    // it painted.
    for (const auto& [path, texture] : _work->pictures) {
        if (texture.use_count() <= 2) texture->releaseBitmap();
    }
    _work.reset();
}

}  // namespace engine
