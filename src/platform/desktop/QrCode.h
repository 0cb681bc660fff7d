#pragma once

#include <string>
#include <vector>

#include "platform/Camera.h"

namespace platform::desktop {

/// The text of the QR code in the picture, or an empty text when it shows none. Any thread may call it.
std::string readQrCode(const Frame& frame);

/// How much of a code may be lost and its text still read: about 7, 15, 25 and 30 per cent.
enum class Correction { L, M, Q, H };
/// What the worksheets are printed with. At the size that they are printed, a link's code at M has as many modules
/// as at L and reads from more photos of a page, and through as much blur; at Q it has more, smaller modules, which
/// a blurred photo loses sooner.
constexpr Correction printedCorrection = Correction::M;

/// The modules of a QR code for the text, a row from the top at a time, true for dark; no quiet zone.
std::vector<std::vector<bool>> makeQrCode(const std::string& text, Correction correction = printedCorrection);

}  // namespace platform::desktop
