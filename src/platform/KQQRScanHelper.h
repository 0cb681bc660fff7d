#pragma once

#include <string>

/// Keeps a link from outside that is not one of the app's own pages, such as a worksheet's, for the screens that
/// poll for it. An empty link means that there is none. For the UI thread only.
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
