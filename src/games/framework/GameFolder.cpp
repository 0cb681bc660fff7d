/*
 * Adds a folder, and its "hdr" or "hd" neighbour path chosen by the screen, as search paths for
 * the object's lifetime.
 */
#include "games/framework/GameFolder.h"

#include "core/kqhelper/Device.h"

namespace commongames {

GameFolder::GameFolder(const std::string& folder)
    : _root(folder), _pictures(folder + (kqhelper::device::isRetina() ? "hdr" : "hd")) {}

}  // namespace commongames
