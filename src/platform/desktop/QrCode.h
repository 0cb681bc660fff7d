#pragma once

#include <string>
#include <vector>

#include "platform/Camera.h"

namespace platform::desktop {

/// The text of the QR code in the picture, or an empty text when it shows none. Any thread may call it.
std::string readQrCode(const Frame& frame);

/// The modules of a QR code for the text, a row from the top at a time, true for dark; no quiet zone.
std::vector<std::vector<bool>> makeQrCode(const std::string& text);

}  // namespace platform::desktop
