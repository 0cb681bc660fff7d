/*
 * Wraps a request so that the server's demands for a code are met before the caller hears the
 * outcome. sendAsOwner handles proof of the account itself, and sendDetails builds on it to
 * confirm new contacts. Both start over from the top after a right code, so a request may pass
 * through several popups before `done` runs. `host` is held by reference throughout and must
 * outlive the exchange.
 */
#include "account/manage/NewContacts.h"

#include "account/manage/APOTPPopup.h"

using namespace engine;

namespace account {

void sendAsOwner(Node& host, DetailsSender send, Callback onAsking, ap::api::CodeCompletion done) {
    // The completion needs its own copy: moving `send` into the capture would empty the very
    // function being called.
    auto resend = send;
    send([&host, send = std::move(resend), onAsking = std::move(onAsking), done = std::move(done)](
             int code, bool ok, const std::string& message) {
        if (code != ap::api::ConfirmAccount) return done(code, ok, message);
        const auto onProven = [&host, send, onAsking, done] { sendAsOwner(host, send, onAsking, done); };
        // When no popup can be put up, the server's own reply goes to `done`, so the caller is not
        // left waiting.
        if (!APOTPPopup::askToProveAccount(host, message, onProven, [done] { done(0, false, ""); })) {
            return done(code, ok, message);
        }
        if (onAsking) onAsking();
    });
}

void sendDetails(Node& host, const kq::db::User& wanted, DetailsSender send, Callback onAsking,
                 services::MessageCompletion done) {
    auto resend = send;
    sendAsOwner(host, send, onAsking,
                [&host, wanted, send = std::move(resend), onAsking, done = std::move(done)](
                    int code, bool ok, const std::string& message) {
                    if (ok || code != ap::api::CodeSent) return done(ok, message);
                    // The server offers one at a time, the address first.
                    const kq::db::User stored = kq::User::getInstance()->getUser();
                    // Say both contacts are new. The first round picks the address; once that is
                    // stored it equals the wanted one, so the next round picks the number.
                    const bool isEmail = !wanted.email.empty() && wanted.email != stored.email;
                    const Contact contact{.isPhone = !isEmail, .text = isEmail ? wanted.email : wanted.phone};
                    const auto onVerified = [&host, wanted, send, onAsking, done, contact] {
                        kq::db::User user = kq::User::getInstance()->getUser();
                        (contact.isPhone ? user.phone : user.email) = contact.text;
                        // Must precede the resend, because the next round compares against this
                        // stored user.
                        kq::User::getInstance()->updateUser(user);
                        sendDetails(host, wanted, send, onAsking, done);
                    };
                    if (!APOTPPopup::askForNewContact(host, contact, onVerified, [done] { done(false, ""); })) {
                        return done(false, message);
                    }
                    if (onAsking) onAsking();
                });
}

}  // namespace account
