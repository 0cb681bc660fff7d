#pragma once

#include <string>
#include <string_view>

#include "engine/Geometry.h"
#include "platform/Camera.h"

/// The screens' way to the worksheet reader (platform::QrReader): each call is one request to it, and results are
/// polled, never called back, but for the event that tells of a link from outside. An empty text always means that
/// nothing is there. For the UI thread only.
class KQQRScanHelper {
public:
    static KQQRScanHelper* getInstance();

    /// Shows the camera below the rectangle's vertical origin, which is all of it that is passed on.
    void startScan(const engine::Rect& above);
    void stopScan();
    /// Why the camera does not run, once it has tried; `Running` while it does.
    platform::CameraState getCameraState() const;

    /// The last code read; it stays until it is cleaned.
    std::string getQRLink() const;
    void cleanQRLink();

    /// What the short link stands for comes later through getDeepLink, exactly "error" when it could not be found.
    void parseDeepLink(const std::string& link);
    std::string getDeepLink() const;
    void cleanDeepLink();

    /// A link from outside that is not one of the app's own pages, such as a worksheet's. It stays until it is cleaned.
    std::string getReadedDeepLink() const;
    void cleanReadedDeepLink();
    /// Raises `readLinkEvent`, so that a screen that would take the link need not look for it at every step.
    void reportReadLink(std::string link);
    static constexpr std::string_view readLinkEvent = "qr.read.link";

    /// Whether the camera view's own buttons were pressed since the last ask.
    bool isScanCloseClicked();
    bool isScanLinkClicked();
};
