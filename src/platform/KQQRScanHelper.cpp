/*
 * Passes the screens' calls on to the shared QrReader and keeps no state itself. A screen starts a
 * scan, polls for the code, cleans it, has it resolved and polls for that answer in turn. A link
 * from outside takes a separate way, through `reportReadLink`.
 */
#include "platform/KQQRScanHelper.h"

#include "engine/Events.h"
#include "engine/Shared.h"
#include "platform/QrReader.h"

using platform::QrReader;

KQQRScanHelper* KQQRScanHelper::getInstance() {
    return &engine::shared<KQQRScanHelper>();
}

void KQQRScanHelper::startScan(const engine::Rect& above) {
    // The fraction is cut off: 412.7 becomes 412.
    QrReader::get().startScan(static_cast<int>(above.origin.y));
}

void KQQRScanHelper::stopScan() {
    QrReader::get().stopScan();
}

platform::CameraState KQQRScanHelper::getCameraState() const {
    return QrReader::get().cameraState();
}

std::string KQQRScanHelper::getQRLink() const {
    return QrReader::get().scannedLink();
}

void KQQRScanHelper::cleanQRLink() {
    QrReader::get().cleanScannedLink();
}

void KQQRScanHelper::parseDeepLink(const std::string& link) {
    QrReader::get().resolve(link);
}

std::string KQQRScanHelper::getDeepLink() const {
    return QrReader::get().resolvedLink();
}

void KQQRScanHelper::cleanDeepLink() {
    QrReader::get().cleanResolvedLink();
}

std::string KQQRScanHelper::getReadedDeepLink() const {
    return QrReader::get().readLink();
}

void KQQRScanHelper::cleanReadedDeepLink() {
    QrReader::get().setReadLink("");
}

void KQQRScanHelper::reportReadLink(std::string link) {
    // Asked before the move, which may leave `link` empty.
    const bool isRead = !link.empty();
    QrReader::get().setReadLink(std::move(link));
    // Sent after the link is stored, so that a listener can fetch it at once; clearing with an
    // empty link raises nothing.
    if (isRead) engine::events::emit(readLinkEvent);
}

// Asking also clears the press, so a second ask gives false until the next one.
bool KQQRScanHelper::isScanCloseClicked() {
    return QrReader::get().takeCloseClick();
}

bool KQQRScanHelper::isScanLinkClicked() {
    return QrReader::get().takeLinkClick();
}
