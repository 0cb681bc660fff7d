#include "account/signin/Auth.h"

#include <map>
#include <memory>

#include "account/signin/AccountKeys.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Language.h"
#include "core/widgets/KQToast.h"
#include "engine/Events.h"
#include "engine/Shared.h"
#include "engine/Tasks.h"
#include "platform/Platform.h"
#include "services/account/Base.h"

using namespace engine;
using ap::api::Login;
using Provider = platform::SocialSignIn::Provider;

namespace ap {
namespace {

/// The pauses let the window come back to the front before the app goes on.
constexpr float shortPause = 1;
constexpr float longPause = 2;

struct State {
    Owner timers;
    /// One pending emission of each event: a later one replaces it.
    std::map<std::string, std::unique_ptr<Timer>> emissions;
    Login::LoginDataInfo linkResult;
};

void emitLater(float seconds, std::string event, Value data = {}) {
    State& state = shared<State>();
    std::unique_ptr<Timer>& emission = state.emissions[event];
    if (!emission) emission = std::make_unique<Timer>(state.timers);
    emission->after(seconds, [event, data] { events::emit(event, data); });
}

void fail(const std::string& message) {
    events::emit(account::signInCancelledEvent);
    Auth::showErrorAlert(message);
}

void askPlatform(Provider provider, const std::string& number, const char* tokenEvent, float pause) {
    // A server's reply may send the parent to a way of signing in that this computer does not offer. They are told
    // so, rather than seeing the screen come back without a word.
    if (!platform::socialSignIn().isAvailable(provider)) {
        return post(shared<State>().timers,
                    [] { fail(kqhelper::language::getDisplayTextForKey("login.provider.unavailable")); });
    }
    platform::socialSignIn().signIn(provider, number, shared<State>().timers, [=](auto credential) {
        if (!credential) return emitLater(shortPause, account::signInCancelledEvent);
        if (provider != Provider::Facebook) events::emit(account::providerReturnedEvent);
        emitLater(pause, tokenEvent, ValueVector{credential->token, credential->contact});
    });
}

void signInWithProvider(const Login::Credentials& credentials) {
    const bool isFacebook = credentials.type == Login::LoginType::FACEBOOK;
    const bool isLinking = !credentials.newAccessToken.empty();
    const auto onReply = [=](int code, bool ok, const std::string& message, const std::string&,
                             const Login::LoginDataInfo& result) {
        // With this code the server asks for a second sign-in through the provider's own identity service, which
        // only a phone has. That sign-in would end as a plain one, never as a link, so here it ends as its failure.
        if (!ok && isFacebook && code == api::UseFirebase) return fail("");
        if (!ok) {
            fail(message);
            if (!isLinking) return;
            events::emit("event_remove_waitting_view");
            return events::emit(account::linkFailedEvent);
        }
        if (isFacebook) TWDefault::getInstance()->setBoolForKey(account::unverifiedKey, false);
        if (!isLinking) return events::emit(account::signedInEvent, isFacebook ? "facebook" : "google");

        shared<State>().linkResult = result;
        const bool needsPhone = isFacebook && result.oldUser.phone.empty() && result.oldUser.email.empty();
        events::emit(needsPhone ? account::linkNeedsPhoneEvent : account::linkSignedInEvent);
    };
    Login::callV3(services::background(), credentials, onReply);
}

}  // namespace

void Auth::authenticateWithFacebook() {
    askPlatform(Provider::Facebook, "", account::facebookTokenEvent, longPause);
}

void Auth::authenticateWithGoogle() {
    askPlatform(Provider::Google, "", account::googleTokenEvent, shortPause);
}

void Auth::authenticateWithPhoneNumber(const std::string& number) {
    askPlatform(Provider::Phone, number, account::phoneTokenEvent, longPause);
}

void Auth::authenticateWithDevice() {
    Login::call(services::background(), {}, [](int, bool ok, const std::string& message) {
        if (!ok) return fail(message);
        TWDefault::getInstance()->setBoolForKey(account::unverifiedKey, true);
        events::emit(account::signedInEvent);
    });
}

void Auth::authenticateWithAKToken(const std::string& token, const std::string& phone) {
    const Login::Credentials credentials{
        .type = Login::LoginType::PHONE, .name = phone, .phone = phone, .accessToken = token};
    Login::call(services::background(), credentials, [](int, bool ok, const std::string& message) {
        ok ? events::emit(account::signedInEvent) : fail(message);
    });
}

void Auth::authenticateWithGoogleToken(const std::string& token, const std::string& email,
                                       const std::string& linkToken) {
    signInWithProvider(
        {.type = Login::LoginType::EMAIL, .email = email, .accessToken = token, .newAccessToken = linkToken});
}

void Auth::authenticateWithFacebookToken(const std::string& token, const std::string& email,
                                         const std::string& linkToken) {
    signInWithProvider(
        {.type = Login::LoginType::FACEBOOK, .email = email, .accessToken = token, .newAccessToken = linkToken});
}

const Login::LoginDataInfo& Auth::lastLinkResult() {
    return shared<State>().linkResult;
}

void Auth::showErrorAlert(const std::string& message) {
    KQToast::show(message.empty() ? kqhelper::language::getDisplayTextForKey("common.error") : message, 4);
}

}  // namespace ap
