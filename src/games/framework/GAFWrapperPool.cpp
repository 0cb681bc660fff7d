/*
 * Turns a name into a path and a path into an asset, and wraps the asset as a widget only when
 * there is one.
 */
#include "games/framework/GAFWrapperPool.h"

#include "core/media/GAFWrapper.h"
#include "quiz/content/media/GAFAnimationPool.h"

GAFWrapper* GAFWrapperPool::getGAFO(std::string_view name) {
    return getGAFOFullpath(GAFAnimationPool::pathOf(name));
}

GAFWrapper* GAFWrapperPool::getGAFOFullpath(std::string_view path) {
    engine::AnimationAsset* asset = engine::AnimationAsset::create(path);
    return asset ? GAFWrapper::createGAF(asset) : nullptr;
}
