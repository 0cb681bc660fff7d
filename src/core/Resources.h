#pragma once

#include <string>
#include <vector>

namespace core {

/// Makes the package usable: sets the search paths and the picture scale for the chosen quality, the default fonts and
/// the translator of layouts, and loads the shared sprite sheets. Start-up calls it, and so does a test that needs
/// the assets but not the whole app. Call it again after kqhelper::device::setRetina; the paths do not pile up.
void setUpResources();
/// The search paths that it sets for the quality and the data folder.
std::vector<std::string> searchPathsFor(bool retina, const std::string& dataFolder);

}  // namespace core
