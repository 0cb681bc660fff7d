#pragma once

#include <string_view>

class GAFWrapper;

/// Makes a game's animation widgets from the assets that GAFAnimationPool names and the engine keeps. Unlike
/// GAFWrapper::createGAF, it gives null for a missing file.
namespace GAFWrapperPool {

/// A name without a "." stands for a folder of the current theme.
GAFWrapper* getGAFO(std::string_view name);
GAFWrapper* getGAFOFullpath(std::string_view path);

}  // namespace GAFWrapperPool
