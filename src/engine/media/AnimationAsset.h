#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Geometry.h"
#include "engine/Object.h"

namespace engine {

struct AnimationPart;

/// A named range of frames: `start` to `end - 1`.
struct AnimationSequence {
    int start = 0;
    int end = 0;
};
using AnimationSequences = std::map<std::string, AnimationSequence, std::less<>>;

/// The contents of a `.gaf` file (docs/formats.md), shared by all the objects that show it.
class AnimationAsset final : public Object {
public:
    /// From the cache, or from the file. Null when that is missing or damaged.
    static AnimationAsset* create(std::string_view file);
    /// Empties the cache. Assets that are in use live on.
    static void purgeCache();

    AnimationAsset();
    ~AnimationAsset() override;

    /// The name that it was first loaded by.
    const std::string& getFile() const { return _file; }
    Size getStageSize() const { return _stageSize; }
    int getFps() const { return _fps; }
    int getTotalFrameCount() const { return _frameCount; }
    const AnimationSequences& getSequences() const { return _sequences; }
    /// The part that holds all others.
    const AnimationPart& getRootPart() const { return *_root; }

private:
    std::string _file;
    Size _stageSize;
    int _fps = 30;
    int _frameCount = 1;
    AnimationSequences _sequences;
    std::unique_ptr<AnimationPart> _root;
};

}  // namespace engine
