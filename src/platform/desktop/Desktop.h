#pragma once

#include <string>
#include <string_view>

namespace platform::desktop {

/// The device's identifier and its secret, made once for a data folder and kept in it.
struct DeviceKeys {
    std::string id;
    std::string secret;
};

/// Reads the keys from the data folder, or makes them and stores them there durably. Touches nothing else, so a
/// launch can do it on a thread of its own while its window opens.
DeviceKeys readOrMakeDeviceKeys(const std::string& dataFolder);
/// Makes the device's facts those of this machine, with these keys.
void installDevice(DeviceKeys keys);
/// The same with the keys of the data folder in use.
void installDevice();
/// Opens links through the desktop's own handler.
void installLauncher();
/// Reads worksheet codes through the machine's camera.
void installCamera();

/// The user's folder for downloads, as the file of XDG user folders names it ("XDG_DOWNLOAD_DIR", absolute or under
/// "$HOME/"), given its text; else the home's "Downloads". Empty without a home.
std::string downloadsFolderIn(std::string_view userFolders, const std::string& home);

/// The app's folder under $XDG_DATA_HOME, or under ~/.local/share; empty when neither is known.
std::string defaultDataFolder();

}  // namespace platform::desktop
