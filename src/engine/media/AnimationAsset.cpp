/*
 * Turns an animation's JSON into a tree of parts and shares the result between callers. create()
 * looks for a live asset under the file's cache key, and otherwise reads the header, the sequences
 * and the part tree within one readJson() call, so that damage found at any depth ends in null.
 * PartReader loads the pictures before it reads parts, because parts name the pictures they show.
 * The cache finds assets by weak references and holds strong ones only to those used last.
 */
#include "engine/media/AnimationAsset.h"

#include <deque>

#include "engine/Shared.h"
#include "engine/media/AnimationPart.h"
#include "engine/media/FileFormat.h"

namespace engine {
namespace {

using format::require;

constexpr int fastestFps = 240;
constexpr int mostFrames = 1'000'000;

/// Finds every asset that is in use, and keeps the latest few alive: an asset holds its pictures in memory.
struct AssetCache {
    static constexpr std::size_t kept = 24;

    AnimationAsset* use(AnimationAsset* asset) {
        std::erase(latest, asset);
        latest.emplace_front(asset);
        // The back is the asset used longest ago. It lives on if something else still refers to
        // it, and its weak entry then still finds it.
        if (latest.size() > kept) latest.pop_back();
        return asset;
    }

    std::map<std::string, WeakRef<AnimationAsset>> assets;
    std::deque<Ref<AnimationAsset>> latest;
};

int wholeNumber(const Value& value, int least, int most, std::string_view reason) {
    const float number = format::number(value);
    require(number >= static_cast<float>(least) && number <= static_cast<float>(most), reason);
    return static_cast<int>(number);
}

Size readSize(const Value& value) {
    const Vec2 size = format::pair(value);
    return {size.x, size.y};
}

/// Reads the pictures of a file, and then parts that show them.
class PartReader {
public:
    PartReader(const Value& json, std::string_view file) : _stage(readSize(json["size"])) {
        for (const auto& [name, picture] : json["pictures"].asMap()) {
            _pictures[name] = std::make_shared<AnimationPicture>(readPicture(picture, json, file));
        }
    }

    // Calls itself through readChildren(), so a part comes back with its whole subtree.
    AnimationPart read(const Value& json) const {
        AnimationPart part{.tracks = Tracks::read(json["tracks"])};
        const auto atRest = find(json["picture"].asString());
        // Without a pivot of its own, a part turns about the centre of its picture at rest, or of
        // the stage when it has none.
        part.pivot = json.has("pivot") ? format::pair(json["pivot"]) : atRest ? atRest->box.center() : _stage.center();
        // Names are resolved here, so drawing looks nothing up and an unknown name fails the load.
        // An empty name becomes a null key, which shows no picture from that time on.
        for (const auto& key : part.tracks.picture.keys) part.pictures.keys.push_back({key.time, find(key.value)});
        // The picture at rest is shown only when the track has no keys; otherwise it serves just
        // to place the pivot.
        if (!part.pictures) part.pictures.keys.push_back({0, atRest});
        readChildren(json["children"], part);
        return part;
    }

    // A negative z puts a child behind its parent's own picture, and zero or more in front. Within
    // each side the order of the file is kept; z does not sort further.
    void readChildren(const Value& children, AnimationPart& parent) const {
        for (const Value& child : children.asVector()) {
            (child["z"].asInt() < 0 ? parent.behind : parent.inFront).push_back(read(child));
        }
    }

private:
    static AnimationPicture readPicture(const Value& json, const Value& whole, std::string_view file) {
        // A picture's own file goes before the atlas that the whole animation names.
        const std::string source = (json.has("file") ? json["file"] : whole["atlas"]).asString();
        require(!source.empty(), "a picture has neither a file nor an atlas");
        AnimationPicture picture{textures::get(format::beside(file, source))};
        Size size = picture.texture ? picture.texture->getSize() : Size{};
        if (json.has("rect")) {
            // The rectangle is measured against the size the file states, not the loaded
            // texture's: x 128 in an atlas 512 wide gives 0.25, whatever the texture's resolution.
            const Size atlas = readSize(whole["atlasSize"]);
            require(!atlas.isEmpty(), "the atlas has no size");
            const auto [x, y, width, height] = format::four(json["rect"]);
            picture.part = {x / atlas.width, y / atlas.height, width / atlas.width, height / atlas.height};
            size = {width, height};
        }
        // The size on the stage is the stated one, else the rectangle's, else the texture's.
        picture.box = {json.has("origin") ? format::pair(json["origin"]) : Vec2{},
                       json.has("size") ? readSize(json["size"]) : size};
        return picture;
    }

    std::shared_ptr<const AnimationPicture> find(const std::string& name) const {
        if (name.empty()) return nullptr;
        require(_pictures.contains(name), "a part shows a picture that is not listed");
        return _pictures.at(name);
    }

    Size _stage;
    std::map<std::string, std::shared_ptr<const AnimationPicture>> _pictures;
};

AnimationSequences readSequences(const Value& json, int frameCount) {
    AnimationSequences sequences;
    for (const auto& [name, range] : json.asMap()) {
        constexpr std::string_view reason = "a sequence lies outside the frames";
        // The end is exclusive and may equal the start: of 30 frames, [10, 30] covers 10 to 29,
        // and [10, 10] passes too. list() has checked that there are two entries before the second
        // is read below.
        const int start = wholeNumber(format::list(range, 2)[0], 0, frameCount - 1, reason);
        sequences[name] = {start, wholeNumber(range.asVector()[1], start, frameCount, reason)};
    }
    return sequences;
}

}  // namespace

AnimationAsset::AnimationAsset() : _root(std::make_unique<AnimationPart>()) {}

// Must stand here, where AnimationPart is complete: the header only declares it, and unique_ptr
// needs the whole type to delete it.
AnimationAsset::~AnimationAsset() = default;

AnimationAsset* AnimationAsset::create(std::string_view file) {
    AssetCache& cache = shared<AssetCache>();
    const std::string key = format::cacheKey(file);
    // Entries whose asset has died go first, so that whatever find() gives below is alive.
    std::erase_if(cache.assets, [](const auto& entry) { return !entry.second; });
    if (const auto found = cache.assets.find(key); found != cache.assets.end()) return cache.use(found->second);

    auto* asset = make<AnimationAsset>();
    const bool usable = format::readJson("animation", file, [&](const Value& json) {
        require(json["animation"].asInt() == 1, "it is not an animation of version 1");
        asset->_file = file;
        asset->_stageSize = readSize(json["size"]);
        asset->_fps = wholeNumber(json["fps"], 1, fastestFps, "its frame rate is out of range");
        asset->_frameCount = wholeNumber(json["frames"], 1, mostFrames, "its frame count is out of range");
        // Needs the frame count from the line above, which bounds the ranges.
        asset->_sequences = readSequences(json["sequences"], asset->_frameCount);
        PartReader(json, file).readChildren(json["parts"], *asset->_root);
    });
    if (!usable) return nullptr;
    // Stored only after a full read, so a half-filled asset is never found here.
    cache.assets[key] = asset;
    return cache.use(asset);
}

// The weak entries go too, so the next create() reads the file again even while an older asset is
// still shown.
void AnimationAsset::purgeCache() {
    shared<AssetCache>() = {};
}

}  // namespace engine
