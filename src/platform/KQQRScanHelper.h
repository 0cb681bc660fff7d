#pragma once

#include <memory>
#include <string>

#include "engine/Geometry.h"

namespace platform {

/// The device's camera view, decoder and short-link resolver. It answers through KQQRScanHelper's `report`
/// operations. This one serves a device that has none of them: it scans nothing, and every resolution fails.
class QRReaderHelper {
public:
    virtual ~QRReaderHelper() = default;

    /// `bottom` is the height, in points, that the camera view leaves free.
    virtual void startScan(int /*bottom*/) {}
    virtual void stopScan() {}
    virtual void parseDeepLink(const std::string& link);
};

}  // namespace platform

/// What the QR reader has found, for the screens that poll it. An empty link means that there is none.
/// For the UI thread only.
class KQQRScanHelper {
public:
    /// What getDeepLink gives after a resolution has failed.
    static constexpr const char* failedLink = "error";

    static KQQRScanHelper* getInstance();
    void setReader(std::unique_ptr<platform::QRReaderHelper> reader) { _reader = std::move(reader); }

    void startScan(const engine::Rect& area);
    void stopScan() { _reader->stopScan(); }

    /// The last code that the camera decoded.
    std::string getQRLink() const { return _scannedLink; }
    void cleanQRLink() { _scannedLink.clear(); }

    /// Starts resolving a short link, and forgets the last outcome.
    void parseDeepLink(const std::string& link);
    std::string getDeepLink() const { return _resolvedLink; }
    void cleanDeepLink() { _resolvedLink.clear(); }

    /// A link that reached the app from outside. It stays until it is cleaned.
    std::string getReadedDeepLink() const { return _readLink; }
    void cleanReadedDeepLink() { _readLink.clear(); }

    /// The camera view's two buttons. Each press is told once.
    bool isScanCloseClicked();
    bool isScanLinkClicked();

    void reportScannedLink(std::string link) { _scannedLink = std::move(link); }
    void reportResolvedLink(std::string link) { _resolvedLink = std::move(link); }
    void reportReadLink(std::string link) { _readLink = std::move(link); }
    void reportCloseClicked() { _closeClicked = true; }
    void reportLinkClicked() { _linkClicked = true; }

private:
    std::unique_ptr<platform::QRReaderHelper> _reader = std::make_unique<platform::QRReaderHelper>();
    std::string _scannedLink;
    std::string _resolvedLink;
    std::string _readLink;
    bool _closeClicked = false;
    bool _linkClicked = false;
};
