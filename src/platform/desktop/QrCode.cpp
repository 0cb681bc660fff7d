#define ZX_USE_UTF8 1
#include "platform/desktop/QrCode.h"

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/DecodeHints.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>

namespace platform::desktop {

std::string readQrCode(const Frame& frame) {
    if (frame.isEmpty()) return {};
    const ZXing::ImageView image(frame.grey.data(), frame.width, frame.height, ZXing::ImageFormat::Lum);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    const ZXing::Result result = ZXing::ReadBarcode(image, hints);
    return result.isValid() ? result.text() : std::string();
}

std::vector<std::vector<bool>> makeQrCode(const std::string& text, Correction correction) {
    // The writer takes the levels as 0 to 8, two to a level from L: 1, 3, 5 and 7 are L, M, Q and H.
    const int level = 2 * int(correction) + 1;
    // Asked for no size, the writer makes one pixel a module.
    const ZXing::BitMatrix matrix =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setMargin(0).setEccLevel(level).encode(text, 0, 0);
    std::vector<std::vector<bool>> rows(std::size_t(matrix.height()), std::vector<bool>(std::size_t(matrix.width())));
    for (int y = 0; y < matrix.height(); ++y) {
        for (int x = 0; x < matrix.width(); ++x) rows[std::size_t(y)][std::size_t(x)] = matrix.get(x, y);
    }
    return rows;
}

}  // namespace platform::desktop
