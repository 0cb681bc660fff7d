/*
 * Lets the parent edit three fields of the stored user and sends the result to the server.
 * `onSave` checks the input on the device first, then sends it, and only a success updates the
 * account's copy, raises `savedEvent` and closes the popup. After a failure the popup stays open
 * with what was typed.
 */
#include "settings/pages/KQUserEdit.h"

#include "account/manage/NewContacts.h"
#include "analytics/EventLogger.h"
#include "core/kqhelper/InputChecks.h"
#include "core/kqhelper/String.h"
#include "core/widgets/KQIndicator.h"
#include "data/RealtimeDatabase.h"
#include "data/User.h"
#include "engine/Events.h"
#include "engine/widgets/TextField.h"
#include "services/account/UserRequests.h"
#include "settings/Common.h"

using namespace engine;

namespace {

// Gives the key of the first fault only, or an empty view when there is none. With an empty name
// and a bad e-mail address, the parent hears about the name first.
std::string_view findFault(const kq::db::User& user) {
    if (user.name.empty()) return "user.name.validate.empty";
    if (!kqhelper::string::isValidPhoneNumber(user.phone)) return "intro.phone.validate";
    if (!kqhelper::string::isValidEmail(user.email)) return "intro.mail.validate";
    return {};
}

}  // namespace

KQUserEdit* KQUserEdit::createView() {
    return makeLoaded<KQUserEdit>();
}

KQUserEdit::KQUserEdit() {
    if (!load("csb/settings/user_edit.csb", "user_info",
              {{"onClose", [this] { answer(); }}, {"onSave", [this] { onSave(); }}})) {
        return;
    }
    const kq::db::User user = kq::User::getInstance()->getUser();
    need<TextField>("text.user.name")->setText(user.name);
    need<TextField>("text.user.mail")->setText(user.email);
    need<TextField>("text.user.phone")->setText(user.phone);
}

void KQUserEdit::onEnter() {
    kq::logEvent("view_edit_user_info");
    Popup::onEnter();
}

void KQUserEdit::doAppear() {
    settings::dropIn(this, "user_info", 0.25f, 0.5f);
}

void KQUserEdit::doDisappear() {
    if (!startClosing()) return;
    setName({});
    settings::riseOut(this, "user_info");
}

std::string KQUserEdit::typed(std::string_view fieldName) {
    return kqhelper::string::normalizeSpaces(need<TextField>(fieldName)->getText());
}

void KQUserEdit::onSave() {
    if (isClosing()) return;
    kq::logEvent("saved_user_info");
    kqhelper::ui::playTap();
    // The edit starts from the stored user and replaces three fields, so the others, such as the
    // address, go out unchanged.
    kq::db::User user = kq::User::getInstance()->getUser();
    user.name = typed("text.user.name");
    user.email = typed("text.user.mail");
    user.phone = typed("text.user.phone");
    // The check comes before the indicator is shown, so a fault leaves nothing to hide.
    if (const auto fault = findFault(user); !fault.empty()) return settings::toast(fault, 3);

    KQIndicator::show();
    const auto send = [this, user](ap::api::CodeCompletion sent) {
        ap::api::UpdateUserInfo::send(*this, user, std::move(sent));
    };
    // `user` is captured by value, so what is stored after a success is what was checked here,
    // even if the fields have been changed since.
    account::sendDetails(*this, user, send, KQIndicator::hide, [this, user](bool ok, const std::string& message) {
        KQIndicator::hide();
        kq::logEvent(ok ? "saved_user_info_done" : "saved_user_info_fail");
        // A failure without a message shows no toast here; the indicator just goes away.
        if (!ok && !message.empty()) settings::toastFailure(message);
        if (!ok) return;
        // The update comes before the event, because KQSettingsUser reads the user again when it
        // hears it.
        kq::RealtimeDatabase::getInstance()->updateUser(user);
        events::emit(savedEvent);
        doDisappear();
    });
}
