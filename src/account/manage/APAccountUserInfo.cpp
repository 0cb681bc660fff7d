/*
 * Shows the stored user and starts each change to it. loadUserInfo redraws the rows from the
 * stored user on opening, after a user change and after a try at saving the name. The name is
 * saved from here, while the address, number and password go through change to a flow of their
 * own. _visit gathers what the parent did and is reported at cleanup.
 */
#include "account/manage/APAccountUserInfo.h"

#include "account/signin/AccountKeys.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Language.h"
#include "data/User.h"
#include "engine/Events.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/TextField.h"
#include "services/account/UserRequests.h"

using namespace engine;
using kqhelper::language::getDisplayTextForKey;

namespace {

kq::db::User storedUser() {
    return kq::User::getInstance()->getUser();
}

/// What precedes a relay's domain is random, and means nothing to the parent.
std::string shownAddress(const std::string& address) {
    const std::string relay = "@privaterelay.appleid.com";
    // Only the display is shortened. An empty address stays empty, so showContact still sees that
    // there is none.
    return address.ends_with(relay) ? "...." + relay : address;
}

}  // namespace

APAccountUserInfo* APAccountUserInfo::createView() {
    return makeLoaded<APAccountUserInfo>();
}

APAccountUserInfo::APAccountUserInfo() {
    using enum APAccountBaseV3::APAccountFlow;
    const LayoutBindings bindings{{"onUpdateNameClicked", submitter()},
                                  {"onUpdateEmailClicked", [this] { change(FLOW_UPDATE_EMAIL); }},
                                  {"onAddPhoneClicked", [this] { change(FLOW_UPDATE_PHONE); }},
                                  {"onUpdatePasswordClicked", [this] { change(FLOW_UPDATE_PASSWORD); }},
                                  {"onProfiles", [this] { onProfiles(); }},
                                  {"onSignOut", [this] { onSignOut(); }}};
    if (!load("csb/account/new_v3/APAccountUserInfo.csb", bindings)) return;
    _name = addField("name_textfield", account::Input::Text);
    setSubmitButton("btn_update_name");
    need("btn_signout")->setVisible(!account::isGuest());
    need("panel_guest")->setVisible(account::isGuest());
    // Needs _name, which addField has just set.
    loadUserInfo();
    account::showAvatars(*need<ListView>("lv_avatar"));

    // Registered after the first fill, so opening the view does not by itself count as an edit.
    events::on(*this, account::userChangedEvent, [this] {
        _visit.editUserInfo = true;
        loadUserInfo();
    });
}

void APAccountUserInfo::onCleanup() {
    _visit.report();
}

void APAccountUserInfo::loadUserInfo() {
    const kq::db::User user = storedUser();
    // A name typed but not saved is lost here, as the stored one replaces it at each reload.
    _name->setText(user.name);
    onEdited();
    showContact("email_value", "btn_update_email", shownAddress(user.email), "key.accountv3.accountmanager.add.email");
    showContact("phone_value", "btn_add_phone", user.phone, "key.accountv3.accountmanager.add.phone");

    // The password row needs an address or a number on the account.
    need("panel_password")->setVisible(!user.email.empty() || !user.phone.empty());
    setLabel("user_name",
             user.user_name.empty() ? "" : getDisplayTextForKey("key.v4.username") + ": " + user.user_name);
    // Without a user name the password button takes that row's place, just after the row's caption.
    Node* userName = need("user_name");
    auto* password = need<Button>("btn_update_password");
    // Taken on the first call only, before the button is moved. Taken again after a move, it would
    // hold the moved place, and the button could not go back once a user name arrives.
    if (!_passwordHome) _passwordHome = std::pair{password->getPosition(), password->getAnchorPoint()};
    userName->setVisible(!user.user_name.empty());
    if (user.user_name.empty()) {
        // Anchored at the middle of its left edge, the button starts where the row starts,
        // whatever its width. The position depends on the anchor, so the other branch restores
        // both.
        password->setAnchorPoint({0, 0.5f});
        password->setPosition({userName->getBoundingBox().minX(), userName->getBoundingBox().center().y});
    } else {
        password->setAnchorPoint(_passwordHome->second);
        password->setPosition(_passwordHome->first);
    }
    // Where nothing is stored the default is true, and the button offers to add a password.
    const bool needsPassword = TWDefault::getInstance()->getBoolForKey(account::needsPasswordKey, true);
    password->setTitle(getDisplayTextForKey(needsPassword ? "key.accountv3.button.title.addpassword"
                                                          : "key.accountv3.button.title.updatepassword"));
}

// An empty value is replaced by an invitation, dimmed to 190 of 255, and the button says add
// instead of update.
void APAccountUserInfo::showContact(std::string_view label, std::string_view button, const std::string& value,
                                    std::string_view invitationKey) {
    setLabel(label, value.empty() ? getDisplayTextForKey(invitationKey) : value);
    need(label)->setOpacity(value.empty() ? 190 : 255);
    need<Button>(button)->setTitle(
        getDisplayTextForKey(value.empty() ? "key.accountv3.button.title.add" : "key.accountv3.button.title.update"));
}

// Compared with the user as stored now, so a name that has just been saved no longer counts as a
// change.
bool APAccountUserInfo::canSubmit() const {
    return !_name->getText().empty() && _name->getText() != storedUser().name;
}

void APAccountUserInfo::onSubmit() {
    // Written back to the field first, so that the text checked, shown and sent is the same.
    _name->setText(kqhelper::string::normalizeSpaces(_name->getText()));
    onEdited();
    if (account::isGuest()) return account::inviteToRegister();
    if (!canSubmit()) return showFailedPopup("key.accountv3.screen.account.popup.noname");

    showWaittingView();
    // The name comes first and the number second; the phone screen leaves the name empty in the
    // same way.
    ap::api::UpdateUserInfo::call(*this, _name->getText(), "", [this](bool ok, const std::string& message) {
        removeWaittingView();
        // Runs after a failure too, which puts the stored name back in the field.
        loadUserInfo();
        if (!ok) showFailedPopup(message);
    });
}

void APAccountUserInfo::change(APAccountBaseV3::APAccountFlow flow) {
    playClickedSoundEffect();
    account::isGuest() ? account::inviteToRegister() : APAccountBaseV3::startFlow(flow, true);
}

void APAccountUserInfo::onProfiles() {
    playClickedSoundEffect();
    // Null means that there is nothing to add over this view.
    if (Node* manager = account::openProfiles(*this, _visit)) addChild(manager, childPopupZ);
}

void APAccountUserInfo::onSignOut() {
    playClickedSoundEffect();
    account::signOutOrUpgrade(_visit);
}
