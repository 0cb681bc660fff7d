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

std::vector<std::vector<bool>> makeQrCode(const std::string& text) {
    // Asked for no size, the writer makes one pixel a module.
    const ZXing::BitMatrix matrix =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setMargin(0).encode(text, 0, 0);
    std::vector<std::vector<bool>> rows(std::size_t(matrix.height()), std::vector<bool>(std::size_t(matrix.width())));
    for (int y = 0; y < matrix.height(); ++y) {
        for (int x = 0; x < matrix.width(); ++x) rows[std::size_t(y)][std::size_t(x)] = matrix.get(x, y);
    }
    return rows;
}

}  // namespace platform::desktop
