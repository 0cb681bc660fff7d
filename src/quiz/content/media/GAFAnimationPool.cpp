/*
 * Turns names into paths, and paths into assets or animations. Requests by name go through pathOf,
 * so they follow the theme that is current at the time of the call. The pool has no state of its
 * own; the cache that the release methods empty belongs to AnimationAsset.
 */
#include "quiz/content/media/GAFAnimationPool.h"

#include <fmt/format.h>

#include "core/media/GAFAnimation.h"
#include "engine/Shared.h"
#include "quiz/content/model/Theme.h"

using namespace engine;

GAFAnimationPool* GAFAnimationPool::getInstance() {
    return &shared<GAFAnimationPool>();
}

std::string GAFAnimationPool::pathOf(std::string_view name) {
    if (name.find('.') != std::string_view::npos) return std::string(name);
    // For "tracing/arrow" this is "arrow". Without a separator npos + 1 wraps to 0, and the whole
    // name is kept.
    const std::string_view lastPart = name.substr(name.find_last_of("/\\") + 1);
    return fmt::format("{}{}/{}.gaf", math::Theme::getInstance()->getGAFsPath(), name, lastPart);
}

GAFAnimation* GAFAnimationPool::getGAFO(std::string_view name) {
    return GAFAnimation::create(getGAFAsset(name));
}

GAFAnimation* GAFAnimationPool::getGAFOFullpath(std::string_view path) {
    return GAFAnimation::create(getGAFAssetFullpath(path));
}

AnimationObject* GAFAnimationPool::getGAFO(std::string_view name, bool looped, bool run) {
    AnimationObject* object = AnimationObject::create(pathOf(name));
    // `looped` counts only together with `run`; a stopped object is returned with its looping as
    // created.
    if (object && run) {
        object->setLooped(looped);
        object->start();
    }
    return object;
}

AnimationAsset* GAFAnimationPool::getGAFAsset(std::string_view name) {
    return getGAFAssetFullpath(pathOf(name));
}

AnimationAsset* GAFAnimationPool::getGAFAssetFullpath(std::string_view path) {
    return AnimationAsset::create(path);
}

void GAFAnimationPool::releaseUnusedAssets() {
    AnimationAsset::purgeCache();
}

void GAFAnimationPool::releaseAllAssets() {
    // The cache only holds the assets; each animation holds its own, so that dropping them all frees just the unused.
    AnimationAsset::purgeCache();
}
