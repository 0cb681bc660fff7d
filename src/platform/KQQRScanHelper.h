#pragma once

#include <string>

/// Holds a link that reached the app from outside, for the screens that poll it. An empty link means that there is
/// none. For the UI thread only.
class KQQRScanHelper {
public:
    static KQQRScanHelper* getInstance();

    /// The link stays until it is cleaned.
    std::string getReadedDeepLink() const { return _readLink; }
    void cleanReadedDeepLink() { _readLink.clear(); }

    void reportReadLink(std::string link) { _readLink = std::move(link); }

private:
    std::string _readLink;
};
