#include "platform/KQQRScanHelper.h"

#include "engine/Shared.h"

void platform::QRReaderHelper::parseDeepLink(const std::string& /*link*/) {
    KQQRScanHelper::getInstance()->reportResolvedLink(KQQRScanHelper::failedLink);
}

KQQRScanHelper* KQQRScanHelper::getInstance() {
    return &engine::shared<KQQRScanHelper>();
}

void KQQRScanHelper::startScan(const engine::Rect& area) {
    _reader->startScan(static_cast<int>(area.origin.y));
}

void KQQRScanHelper::parseDeepLink(const std::string& link) {
    cleanDeepLink();
    _reader->parseDeepLink(link);
}

bool KQQRScanHelper::isScanCloseClicked() {
    return std::exchange(_closeClicked, false);
}

bool KQQRScanHelper::isScanLinkClicked() {
    return std::exchange(_linkClicked, false);
}
