#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw/Texture.h"
#include "engine/media/Keyframes.h"
#include "engine/media/Skeleton.h"

namespace engine {

/// A place within a parent. The rotation is in degrees, anticlockwise.
struct BonePose {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};

    Transform toParent() const {
        return Transform::translation(position) * Transform::rotation(-rotation) * Transform::scaling(scale.x, scale.y);
    }
};

struct SlotPose {
    std::string attachment;
    Color color;
};

struct SkeletonPose {
    std::vector<BonePose> bones;
    std::vector<SlotPose> slots;
};

struct SkeletonAnimation {
    /// These add to the bone's pose at rest, and the scale multiplies it.
    struct BoneTracks {
        Keyframes<float> rotation;
        Keyframes<Vec2> translation;
        Keyframes<Vec2> scale;
    };
    struct SlotTracks {
        Keyframes<std::string> attachment;
        Keyframes<Color> color;
    };

    /// By index.
    std::map<std::size_t, BoneTracks> bones;
    std::map<std::size_t, SlotTracks> slots;
    Keyframes<SkeletonEvent> events;
    float duration = 0;
};

/// The contents of a skeleton's two files (docs/formats.md).
struct SkeletonData {
    /// A picture, centred on its pose within the slot's bone.
    struct Attachment {
        TextureRef texture;
        Rect part;
        Size size;
        BonePose pose;
    };
    struct Bone {
        std::string name;
        /// Comes before its children; -1 for none.
        int parent = -1;
    };
    struct Slot {
        std::string name;
        std::size_t bone = 0;
        std::map<std::string, Attachment> attachments;
    };

    /// Null when a file is missing or damaged, which is recorded.
    static std::shared_ptr<const SkeletonData> load(std::string_view dataFile, std::string_view atlasFile);

    /// Each bone's transform to the skeleton's space.
    std::vector<Transform> placeBones(const SkeletonPose& pose) const;

    std::string file;
    std::vector<Bone> bones;
    /// In drawing order.
    std::vector<Slot> slots;
    SkeletonPose atRest;
    std::map<std::string, SkeletonAnimation, std::less<>> animations;
};

}  // namespace engine
