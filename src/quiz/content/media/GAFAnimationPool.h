#pragma once

#include <string>
#include <string_view>

class GAFAnimation;

namespace engine {
class AnimationAsset;
class AnimationObject;
}  // namespace engine

/// Makes the animations of quizzes and screens from the engine's cache of assets. A name without a "." stands for a
/// folder of the current theme: "tracing/arrow" is "GAFs/island/tracing/arrow/arrow.gaf". A missing file gives null.
/// Like any node, an animation needs a parent or a Ref to outlive the frame.
class GAFAnimationPool {
public:
    static GAFAnimationPool* getInstance();
    static std::string pathOf(std::string_view name);

    GAFAnimation* getGAFO(std::string_view name);
    GAFAnimation* getGAFOFullpath(std::string_view path);
    /// A bare object, running or stopped.
    engine::AnimationObject* getGAFO(std::string_view name, bool looped, bool run);
    engine::AnimationAsset* getGAFAsset(std::string_view name);
    engine::AnimationAsset* getGAFAssetFullpath(std::string_view path);

    /// Frees the assets that no animation shows.
    void releaseUnusedAssets();
    /// Forgets every asset: the next request reads its file again. An animation that is shown keeps its own.
    void releaseAllAssets();
};
