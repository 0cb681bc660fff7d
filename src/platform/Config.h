#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

/// Where the servers are: each a scheme, a host and perhaps a port, with no '/' at the end.
/// An empty one stands for the app's own server, whose address start-up fills in.
struct Hosts {
    /// Serves "/service/v1/".
    std::string web;
    /// Serves "/api/vN/mobile/".
    std::string api;
    /// Serves the other account requests.
    std::string account;
    /// Serves archives and other downloads.
    std::string files;
    /// Serves the cloud tree.
    std::string cloud;
    /// Answers which worksheet link a short link stands for. Where it is not named, it is the web host.
    std::string links;
    /// Serves the developer test screens' lists under "/api/v1/mobile/". Where it is not named, it is the root
    /// "/developer" of the server that serves the rest; no local server is started for it alone.
    std::string developer;
};

/// How a parent reaches support. The defaults lie in a reserved domain and in unassigned number ranges.
struct Contacts {
    std::string homeEmail = "hotro@zumbo.example";
    std::string internationalEmail = "support@zumbo.example";
    std::string globalEmail = "hello@zumbo.example";
    std::string homePhone = "0000000084";
    std::string thaiPhone = "0000000066";
    std::string chatPage = "https://zumbo.example/chat";
    std::string communityPage = "https://zumbo.example/community";
};

/// The pages that the app opens or recognises.
struct Links {
    /// The root of the product's site, to which worksheet links point. It ends with '/'.
    std::string webSite = "http://zumbo.example/";
    /// What short links begin with. It does not end with '/'.
    std::string dynamicLinkPrefix = "https://link.zumbo.example";
    /// The maker's site, which holds "/download.html" and "/forgot-account.html". It does not end with '/'.
    std::string makerSite = "https://zumbo.example";
    std::string privacyPolicy = "https://zumbo.example/privacy";
    std::string terms = "https://zumbo.example/terms";
    std::string store = "https://zumbo.example/store/math";
    std::string wordsStore = "https://zumbo.example/store/words";
    std::string talesStore = "https://zumbo.example/store/tales";
    std::string lettersStore = "https://zumbo.example/store/letters";
};

/// Says in one line what is wrong with a configuration file.
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What `--config` sets; docs/configuration.md describes the file. The defaults work with no network.
struct Config {
    Hosts hosts;
    /// Where these name no host, they have the one of `hosts`.
    Hosts testHosts;
    Hosts developmentHosts;
    Contacts contacts;
    Links links;
    /// Set by useLocalServer.
    bool hasLocalServer = false;
    /// The address of the app's own server, which is good only while the app runs; empty without one.
    std::string localServer;

    /// Both throw ConfigError.
    static Config fromText(std::string_view json);
    static Config fromFile(const std::string& path);

    /// Whether any host is left to the app's own server.
    bool needsLocalServer() const;
    /// Gives every empty host this address, such as "http://127.0.0.1:40123".
    void useLocalServer(std::string_view address);
};

/// The running app's configuration. Start-up and tests write it; everything else reads it.
Config& config();

}  // namespace platform
