#include "engine/Ahead.h"

#include <atomic>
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

/// The reader takes one file at a time, until there are none left or the UI thread has come for what it made. Only the
/// reader touches the jobs and what it made until it is joined, so that nothing but the flag to stop is shared.
struct FilesAhead::Work {
    enum class Kind { Animation, Font, Picture };
    struct Job {
        Kind kind;
        std::string path;
    };

    std::atomic<bool> isClosed = false;
    bool isHandedOver = false;
    std::optional<float> pictureScale;
    std::vector<Job> jobs;
    std::set<std::string> picturePaths;
    std::vector<std::pair<std::string, Value>> animations;
    std::vector<fonts::Opened> fonts;
    std::vector<Picture> pictures;
    std::thread reader;

    explicit Work(std::function<ScreenFiles()> choose)
        : reader([this, choose = std::move(choose)] { read(choose()); }) {}

    void read(ScreenFiles chosen) {
        pictureScale = chosen.pictureScale;
        for (std::string& path : chosen.animations) jobs.push_back({Kind::Animation, std::move(path)});
        for (std::string& path : chosen.fonts) jobs.push_back({Kind::Font, std::move(path)});
        for (std::string& path : chosen.pictures) addPicture(std::move(path));
        // By index, as an animation adds the pictures that it names.
        for (std::size_t next = 0; !isClosed && next < jobs.size(); ++next) {
            const Job job = jobs[next];
            switch (job.kind) {
                case Kind::Animation: {
                    std::optional<Value> json = Value::fromJson(files::readIfPresent(job.path).value_or(""));
                    if (!json) break;
                    for (std::string& path : picturesOf(*json, job.path)) addPicture(std::move(path));
                    animations.emplace_back(job.path, std::move(*json));
                    break;
                }
                case Kind::Font: fonts.push_back(fonts::open(job.path)); break;
                case Kind::Picture: {
                    TextureRef texture = textures::openFile(job.path, *pictureScale);
                    if (!texture) break;
                    texture->getBitmap();
                    pictures.push_back({job.path, std::move(texture)});
                    break;
                }
            }
        }
    }

    void addPicture(std::string path) {
        if (pictureScale && picturePaths.insert(path).second) jobs.push_back({Kind::Picture, std::move(path)});
    }

    /// What was made by now, and the file in hand: the rest is left for the screen to read.
    void close() {
        isClosed = true;
        finish();
    }

    void finish() {
        if (reader.joinable()) reader.join();
    }
};

FilesAhead::FilesAhead(std::function<ScreenFiles()> choose) : _work(std::make_unique<Work>(std::move(choose))) {}

FilesAhead::FilesAhead() = default;

FilesAhead::~FilesAhead() {
    if (_work) _work->close();
}

void FilesAhead::handOver() {
    if (!_work || std::exchange(_work->isHandedOver, true)) return;
    _work->close();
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
    if (!_work || !_work->isHandedOver) return;
    format::dropAdoptedJson();
    // What no node holds beside the cache and this keeps its pixels no longer; the renderer has let go of those that
    // it painted.
    for (const auto& [path, texture] : _work->pictures) {
        if (texture.use_count() <= 2) texture->releaseBitmap();
    }
    _work.reset();
}

}  // namespace engine
