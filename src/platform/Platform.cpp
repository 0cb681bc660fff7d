/*
 * Holds the default behaviour of the device services and the short ways to the installed ones. The
 * accessors look in the shared Services at each call, so a replaced implementation is used from
 * then on.
 */
#include "platform/Platform.h"

#include <algorithm>
#include <array>

#include "engine/Log.h"
#include "engine/Shared.h"
#include "engine/Tasks.h"
#include "platform/Unicode.h"

namespace platform {

bool Launcher::isAllowed(std::string_view url) {
    constexpr std::array schemes{"http://", "https://", "mailto:", "tel:"};
    const std::string lowered = unicode::toLower(url);
    return std::ranges::any_of(schemes, [&](std::string_view scheme) { return lowered.starts_with(scheme); }) &&
           !unicode::hasControlCharacter(url);
}

bool Launcher::openUrl(std::string_view url) {
    if (!isAllowed(url)) {
        engine::logWarning("a link was not opened: it is no web page, mail address or phone number");
        return false;
    }
    // Kept before the launch, so it names the link even when nothing could be started.
    _lastUrl = url;
    return launch(_lastUrl);
}

void SocialSignIn::signIn(Provider, std::string_view, engine::Owner& owner, Completion done) {
    // Posted, so `done` never runs inside the caller's own call.
    engine::post(owner, [done = std::move(done)] { done(std::nullopt); });
}

void LinkInbox::fetch() {
    engine::post(_timers, [this] {
        // The link is taken out before the listener runs, so one received meanwhile is not lost.
        // Without a listener it stays pending.
        if (_listener && !_pending.empty()) _listener(std::exchange(_pending, {}));
    });
}

Services& services() {
    return engine::shared<Services>();
}

Device& device() {
    return *services().device;
}

Launcher& launcher() {
    return *services().launcher;
}

SocialSignIn& socialSignIn() {
    return *services().socialSignIn;
}

LinkInbox& links() {
    return services().links;
}

}  // namespace platform
