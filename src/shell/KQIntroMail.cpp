/*
 * Checks the phone number and the e-mail address typed into the popup, then closes it with an
 * answer that sends them. Two background requests follow in turn: the registration, and once that
 * succeeds, the check for a gift. A granted gift shows an alert whose callback starts the intro
 * scene anew.
 */
#include "shell/KQIntroMail.h"

#include "analytics/EventLogger.h"
#include "core/kqhelper/InputChecks.h"
#include "core/kqhelper/Language.h"
#include "core/popups/KQAlert.h"
#include "core/widgets/KQToast.h"
#include "engine/widgets/TextField.h"
#include "services/content/Requests.h"
#include "shell/KQIntro.h"
#include "shell/Views.h"

using namespace engine;

namespace {

void refuse(std::string_view messageKey) {
    kqhelper::ui::playTap();
    KQToast::show(kqhelper::language::getDisplayTextForKey(messageKey), 4);
}

void offerGift(bool granted, const std::string& /*message*/) {
    if (granted) KQAlert::show(KQAlert::Type::ViralGift, [] { shell::changeScene(KQIntro::createScene(), 0.5f); });
}

/// The popup has gone by the time that the server answers.
void sendContact(const std::string& email, const std::string& phone) {
    // Neither request is tied to the popup, and the phone number is copied into the callback
    // because the second request needs it after this function has returned.
    kq::api::MailRegister::call(services::background(), email, phone, [phone](bool ok, const std::string&) {
        if (ok) kq::api::KQAPIVerifyViral::call(services::background(), phone, offerGift);
    });
}

}  // namespace

KQIntroMail::KQIntroMail() {
    if (!load("csb/intro/intro_mail.csb", "mail", {{"onSend", [this] { onSend(); }}, {"onSkip", [this] { onSkip(); }}}))
        return;
    for (const char* name : {"textfield_mail", "textfield_phone"}) {
        need<TextField>(name)->onEvent([this](TextFieldEvent event) {
            // Both moves are relative, so their distances must match, or the form would drift with
            // every edit.
            if (event == TextFieldEvent::Attach) need("mail")->run(moveBy(0.25f, {0, 100}));
            if (event == TextFieldEvent::Detach) need("mail")->run(moveBy(0.25f, {0, -100}));
        });
    }
}

void KQIntroMail::onEnter() {
    kq::logEvent("view_intro_mail");
    Popup::onEnter();
}

void KQIntroMail::onSend() {
    kq::logEvent("intro_mail_send_info");
    const std::string email = need<TextField>("textfield_mail")->getText();
    const std::string phone = need<TextField>("textfield_phone")->getText();
    // The phone number is checked first: if both entries are bad, only its message appears. A
    // refusal leaves the popup open.
    if (!kqhelper::string::isValidPhoneNumber(phone)) return refuse("intro.phone.validate");
    if (!kqhelper::string::isValidEmail(email)) return refuse("intro.mail.validate");
    answer([=] { sendContact(email, phone); });
}

void KQIntroMail::onSkip() {
    kq::logEvent("intro_mail_skip");
    answer();
}
