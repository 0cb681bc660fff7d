/*
 * Turns a JSON configuration into a Config and refuses what it does not know. `fromFile` passes
 * the file's text to `fromText`, which walks one table per section; each row ties a JSON name to a
 * member and to the form its value must have. Any mistake ends in a ConfigError that names the
 * setting. Hosts that are still empty afterwards are filled by `useLocalServer`, once a server's
 * address is known.
 */
#include "platform/Config.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

#include "engine/Shared.h"
#include "engine/Value.h"
#include "platform/Platform.h"

using namespace engine;

namespace platform {
namespace {

/// What a value must look like.
enum class Form { Host, Root, Prefix, Link, Text };

// The member pointer lets one `read` serve every section, so a new setting needs a member and a
// row but no parsing code.
template <class Section>
struct Setting {
    std::string_view name;
    std::string Section::*member;
    Form form;
};

// `fillEmpty` and `needsLocalServer` walk this table too, so a host without a row would never be
// filled.
constexpr Setting<Hosts> hostSettings[] = {
    {"web", &Hosts::web, Form::Host},         {"api", &Hosts::api, Form::Host},
    {"account", &Hosts::account, Form::Host}, {"files", &Hosts::files, Form::Host},
    {"cloud", &Hosts::cloud, Form::Host},     {"developer", &Hosts::developer, Form::Host},
    {"links", &Hosts::links, Form::Host},
};

/// What the app's own server, or one named by "server", serves the developer lists under.
constexpr std::string_view developerRoot = "/developer";

constexpr Setting<Contacts> contactSettings[] = {
    {"home_email", &Contacts::homeEmail, Form::Text},
    {"international_email", &Contacts::internationalEmail, Form::Text},
    {"global_email", &Contacts::globalEmail, Form::Text},
    {"home_phone", &Contacts::homePhone, Form::Text},
    {"thai_phone", &Contacts::thaiPhone, Form::Text},
    {"chat_page", &Contacts::chatPage, Form::Link},
    {"community_page", &Contacts::communityPage, Form::Link},
};

constexpr Setting<Links> linkSettings[] = {
    {"web_site", &Links::webSite, Form::Root},
    {"dynamic_link_prefix", &Links::dynamicLinkPrefix, Form::Prefix},
    {"maker_site", &Links::makerSite, Form::Prefix},
    {"privacy_policy", &Links::privacyPolicy, Form::Link},
    {"terms", &Links::terms, Form::Link},
    {"store", &Links::store, Form::Link},
    {"words_store", &Links::wordsStore, Form::Link},
    {"tales_store", &Links::talesStore, Form::Link},
    {"letters_store", &Links::lettersStore, Form::Link},
};

void require(bool condition, std::string_view name, std::string_view complaint) {
    if (!condition) throw ConfigError(fmt::format("\"{}\" {}", name, complaint));
}

bool isLoopback(std::string_view url) {
    return std::ranges::any_of(
        std::array{"http://127.0.0.1", "http://localhost", "http://[::1]"}, [url](std::string_view host) {
            if (!url.starts_with(host)) return false;
            const auto port = url.substr(host.size(), url.find('/', host.size()) - host.size());
            return port.empty() || (port.starts_with(':') && port.find_first_not_of("0123456789", 1) == port.npos);
        });
}

// Gives the value in the shape that its member promises, or throws. Only a `Text` may be empty: an
// empty link fails `isAllowed`, so a file cannot blank a host.
std::string checked(const Value& value, std::string_view name, Form form) {
    require(value.isString(), name, "must be a text");
    std::string text = value.asString();
    if (form == Form::Text) return text;
    // Drops every slash at the end; for a text of slashes alone the search gives npos, and npos +
    // 1 is 0, so all of it goes.
    if (form != Form::Link) text.erase(text.find_last_not_of('/') + 1);
    require(Launcher::isAllowed(text), name, "must be a link, such as https://example.org");
    if (form == Form::Host) {
        require(text.starts_with("https://") || isLoopback(text), name, "must use https, unless it is on this machine");
    }
    return form == Form::Root ? text + '/' : text;
}

template <class Section, std::size_t count>
void read(const Value& file, std::string_view sectionName, const Setting<Section> (&settings)[count],
          Section& section) {
    // A section that is left out keeps the defaults, or what was copied into it before.
    if (!file.has(sectionName)) return;
    require(file[sectionName].isMap(), sectionName, "must be an object");
    for (const auto& [key, value] : file[sectionName].asMap()) {
        const std::string name = fmt::format("{}.{}", sectionName, key);
        const auto* setting = std::ranges::find(settings, key, &Setting<Section>::name);
        // A misspelt name stops the start instead of being silently ignored.
        require(setting != std::end(settings), name, "is not a setting");
        section.*setting->member = checked(value, name, setting->form);
    }
}

void fillEmpty(Hosts& hosts, std::string_view address) {
    for (const auto& setting : hostSettings) {
        std::string& host = hosts.*setting.member;
        if (!host.empty()) continue;
        host = address;
        if (setting.member == &Hosts::developer) host.append(developerRoot);
    }
}

}  // namespace

Config Config::fromText(std::string_view json) {
    const Value file = Value::fromJson(json).value_or(Value());
    if (!file.isMap()) throw ConfigError("it is not a JSON object");
    for (const auto& [name, value] : file.asMap()) {
        constexpr std::array sections{"server", "hosts", "test_hosts", "development_hosts", "contacts", "links"};
        require(std::ranges::count(sections, name) > 0, name, "is not a setting");
    }

    Config config;
    read(file, "hosts", hostSettings, config.hosts);
    // Comes after "hosts", so that a named host wins over the server, and before the copy below,
    // so that the other two sets inherit the result.
    if (file.has("server")) fillEmpty(config.hosts, checked(file["server"], "server", Form::Host));
    // Copied before their own sections are read, so those need to name only what differs: with
    // `web` A in "hosts" and only `api` B in "test_hosts", the test set has `web` A and `api` B.
    config.testHosts = config.developmentHosts = config.hosts;
    read(file, "test_hosts", hostSettings, config.testHosts);
    read(file, "development_hosts", hostSettings, config.developmentHosts);
    // Short links are answered where the web service is, unless a host of their own is named.
    for (Hosts* hosts : {&config.hosts, &config.testHosts, &config.developmentHosts}) {
        // Done last, as each set may have a web host of its own. If that is empty too, both wait
        // for `useLocalServer`.
        if (hosts->links.empty()) hosts->links = hosts->web;
    }
    read(file, "contacts", contactSettings, config.contacts);
    read(file, "links", linkSettings, config.links);
    return config;
}

Config Config::fromFile(const std::string& path) {
    try {
        std::ostringstream text;
        const std::ifstream file(path);
        if (!file) throw ConfigError("it cannot be read");
        text << file.rdbuf();
        return fromText(text.str());
    } catch (const ConfigError& error) {
        // Adds the path, which `fromText` does not know, to whatever complaint was raised inside.
        throw ConfigError(fmt::format("cannot use the configuration file {}: {}", path, error.what()));
    }
}

// Looking at `hosts` is enough after `fromText`: the other sets began as its copies, and no
// section can empty a host again.
bool Config::needsLocalServer() const {
    return std::ranges::any_of(hostSettings, [this](const auto& setting) {
        return setting.member != &Hosts::developer && setting.member != &Hosts::links &&
               (hosts.*setting.member).empty();
    });
}

// Hosts filled by an earlier call are no longer empty, so they keep the earlier address.
void Config::useLocalServer(std::string_view address) {
    for (Hosts* each : {&hosts, &testHosts, &developmentHosts}) fillEmpty(*each, address);
    hasLocalServer = true;
    localServer = address;
}

Config& config() {
    return shared<Config>();
}

}  // namespace platform
