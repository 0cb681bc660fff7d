#pragma once

namespace core {

/// Makes the package usable: sets the search paths and the picture scale for the chosen quality, the default fonts and
/// the translator of layouts, and loads the shared sprite sheets. Start-up calls it, and so does a test that needs
/// the assets but not the whole app. Call it again after kqhelper::device::setRetina; the paths do not pile up.
void setUpResources();

}  // namespace core
