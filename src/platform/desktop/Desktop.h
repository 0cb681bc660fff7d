#pragma once

#include <string>

namespace platform::desktop {

/// Makes the device's facts those of this machine. Its identifier is made once, and kept in the data folder.
void installDevice();
/// Opens links through the desktop's own handler.
void installLauncher();
/// Reads worksheet codes through the machine's camera.
void installCamera();

/// The app's folder under $XDG_DATA_HOME, or under ~/.local/share; empty when neither is known.
std::string defaultDataFolder();

}  // namespace platform::desktop
