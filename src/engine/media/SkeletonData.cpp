/*
 * Reads a skeleton from a text atlas and a JSON file into a SkeletonData that is shared as const.
 * The atlas comes first, because attachments look up their regions in it. Then the rig gives bones
 * and slots their indices, which skins and animations find by name through indexOf. Broken rules
 * are raised by format::require, and load gives null when either file cannot be used.
 */
#include "engine/media/SkeletonData.h"

#include <sstream>

#include "engine/media/FileFormat.h"

namespace engine {
namespace {

using format::number;
using format::require;

/// A picture on a page of the atlas, in the units of the page's size.
struct Region {
    std::string page;
    Vec2 pageSize;
    Vec2 corner;
    Vec2 size;
};
using Regions = std::map<std::string, Region>;

// Brackets turn the text into a JSON list, so " 512,256" is read as [ 512,256].
Vec2 readAtlasPair(const std::string& text) {
    const std::optional<Value> pair = Value::fromJson("[" + text + "]");
    require(pair.has_value(), "a line does not hold two numbers");
    return format::pair(*pair);
}

// A blank line ends a page, and the next line names a new one. After that a line without a colon
// names a region, and "size:" belongs to the region if there is one, else to the page. So "a.png",
// "size: 512,256", "head", "size: 60,50" gives a page of 512 by 256 with a region of 60 by 50.
// Other lines with a colon are skipped.
Regions readAtlas(const std::string& text) {
    Regions regions;
    Region page;
    Region* region = nullptr;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // On a blank line nothing is found and all of it is erased; the next line then erases from
        // 0, which is harmless.
        line.erase(0, line.find_first_not_of(" \t\r"));
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (line.empty()) {
            page = {};
            region = nullptr;
        } else if (line.starts_with("size:")) {
            (region ? region->size : page.pageSize) = readAtlasPair(line.substr(5));
        } else if (line.starts_with("xy:") && region) {
            region->corner = readAtlasPair(line.substr(3));
        } else if (line.find(':') != std::string::npos) {
            continue;
        } else if (page.page.empty()) {
            page.page = line;
        } else {
            // The region copies the page's name and size as they are now, so the size must come
            // before the first region. readAttachment divides by it.
            require(page.pageSize.x > 0 && page.pageSize.y > 0, "a page has no size");
            // Points into a std::map, whose entries stay in place as others are added.
            region = &(regions[line] = page);
        }
    }
    require(!regions.empty(), "it has no regions");
    return regions;
}

// Gives the first match when a name occurs twice.
template <class Named>
std::size_t indexOf(const std::vector<Named>& all, const std::string& name) {
    const auto found = std::ranges::find(all, name, &Named::name);
    require(found != all.end(), "it uses a bone or a slot that it does not list");
    return found - all.begin();
}

Vec2 readXY(const Value& json, float fallback) {
    return {number(json["x"], fallback), number(json["y"], fallback)};
}

BonePose readPose(const Value& json) {
    return {readXY(json, 0), number(json["rotation"], 0), {number(json["scaleX"], 1), number(json["scaleY"], 1)}};
}

Color readColor(const Value& json) {
    const std::string digits = json["color"].asString();
    // No colour means white, and the leading # may be left out.
    return digits.empty() ? colors::white : format::color(digits.starts_with('#') ? digits : "#" + digits);
}

template <class Read>
auto readKeys(const Value& keys, float& duration, Read read) {
    Keyframes<decltype(read(keys))> track;
    for (const Value& key : keys.asVector()) {
        const float time = number(key["time"], 0);
        // The first key may not lie before 0. Later ones may share a time but not go back.
        require(time >= (track ? track.keys.back().time : 0), "a timeline's keys are out of order");
        track.keys.push_back({time, read(key), readKeyEasing(key["curve"])});
        // All tracks of an animation widen the same duration: a last rotation key at 1.2 and an
        // event at 1.5 make it 1.5.
        duration = std::max(duration, time);
    }
    return track;
}

SkeletonAnimation readAnimation(const Value& json, const SkeletonData& data, const Value& events) {
    SkeletonAnimation animation;
    float& duration = animation.duration;
    for (const auto& [name, tracks] : json["bones"].asMap()) {
        animation.bones[indexOf(data.bones, name)] = {
            readKeys(tracks["rotate"], duration, [](const Value& key) { return number(key["angle"], 0); }),
            readKeys(tracks["translate"], duration, [](const Value& key) { return readXY(key, 0); }),
            readKeys(tracks["scale"], duration, [](const Value& key) { return readXY(key, 1); })};
    }
    for (const auto& [name, tracks] : json["slots"].asMap()) {
        animation.slots[indexOf(data.slots, name)] = {
            readKeys(tracks["attachment"], duration, [](const Value& key) { return key["name"].asString(); }),
            readKeys(tracks["color"], duration, readColor)};
    }
    animation.events = readKeys(json["events"], duration, [&](const Value& key) {
        const std::string name = key["name"].asString();
        // A key's own member goes before the one in the file's shared definition of the event.
        const auto member = [&](const char* which) -> const Value& {
            return key.has(which) ? key[which] : events[name][which];
        };
        return SkeletonEvent{name, member("int").asInt(), member("float").asFloat(), member("string").asString()};
    });
    return animation;
}

void readRig(const Value& json, SkeletonData& data) {
    for (const Value& bone : json["bones"].asVector()) {
        // Searches only the bones read so far, so a parent must be listed before its children.
        // placeBones relies on that order.
        const int parent = bone.has("parent") ? static_cast<int>(indexOf(data.bones, bone["parent"].asString())) : -1;
        data.bones.push_back({bone["name"].asString(), parent});
        // Grows in step with data.bones, so that one index serves both; the slots below do the
        // same.
        data.atRest.bones.push_back(readPose(bone));
    }
    require(!data.bones.empty(), "it has no bones");
    for (const Value& slot : json["slots"].asVector()) {
        data.slots.push_back({slot["name"].asString(), indexOf(data.bones, slot["bone"].asString())});
        data.atRest.slots.push_back({slot["attachment"].asString(), readColor(slot)});
    }
}

SkeletonData::Attachment readAttachment(const std::string& name, const Value& json, const Regions& regions,
                                        std::string_view atlasFile) {
    // A "path" names the region when it differs from the attachment's own name.
    const auto found = regions.find(json.has("path") ? json["path"].asString() : name);
    require(found != regions.end(), "an attachment is not in the atlas");
    // The part is stored as shares of the page: a corner at 128, 64 on a page of 512 by 256
    // becomes 0.25, 0.25. Without a width or height the picture keeps the region's size.
    const auto& [page, whole, corner, size] = found->second;
    return {textures::get(format::beside(atlasFile, page)),
            {corner.x / whole.x, corner.y / whole.y, size.x / whole.x, size.y / whole.y},
            {number(json["width"], size.x), number(json["height"], size.y)},
            readPose(json)};
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonData::load(std::string_view dataFile, std::string_view atlasFile) {
    Regions regions;
    if (!format::readFile("atlas", atlasFile, [&](const std::string& text) { regions = readAtlas(text); }))
        return nullptr;
    auto data = std::make_shared<SkeletonData>();
    data->file = dataFile;
    const bool usable = format::readJson("skeleton", dataFile, [&](const Value& json) {
        // Must come first, as skins and animations refer to the bones and slots by index.
        readRig(json, *data);
        for (const auto& [slot, attachments] : json["skins"]["default"].asMap()) {
            for (const auto& [name, attachment] : attachments.asMap()) {
                data->slots[indexOf(data->slots, slot)].attachments[name] =
                    readAttachment(name, attachment, regions, atlasFile);
            }
        }
        for (const auto& [name, animation] : json["animations"].asMap()) {
            data->animations[name] = readAnimation(animation, *data, json["events"]);
        }
    });
    return usable ? data : nullptr;
}

std::vector<Transform> SkeletonData::placeBones(const SkeletonPose& pose) const {
    std::vector<Transform> placed;
    for (const Bone& bone : bones) {
        // The count placed so far is the index of this bone. One pass is enough, since the
        // parent's transform is already there: a child at 5, 0 under an unrotated, unscaled root
        // at 10, 0 lands at 15, 0.
        const Transform toParent = pose.bones[placed.size()].toParent();
        placed.push_back(bone.parent < 0 ? toParent : placed[bone.parent] * toParent);
    }
    return placed;
}

}  // namespace engine
