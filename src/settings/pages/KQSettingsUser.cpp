/*
 * Fills the page from the stored user and fills it again whenever the editor reports a save. What
 * the parent does here is gathered in `_visit`, which is handed to the account actions and
 * reported when the page is cleaned up.
 */
#include "settings/pages/KQSettingsUser.h"

#include "core/kqhelper/Language.h"
#include "data/User.h"
#include "engine/Events.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextField.h"
#include "settings/pages/KQUserEdit.h"
#include "settings/profiles/KQSettingsProfile.h"

using namespace engine;

KQSettingsUser::KQSettingsUser() {
    if (!load("csb/settings/user.csb", {{"onEditUserInfo", [this] { onEditUserInfo(); }},
                                        {"onProfiles", [this] { onProfiles(); }},
                                        {"onSignOut", [this] { account::signOutOrUpgrade(_visit); }}})) {
        return;
    }
    loadUser();
    account::showAvatars(*need<ListView>("lv_avatar"));
    // The editor is a popup of its own, added to the scene and not to this page, so the event is
    // how the page learns of the change.
    events::on(*this, KQUserEdit::savedEvent, Callback([this] {
        _visit.editUserInfo = true;
        loadUser();
    }));
}

void KQSettingsUser::loadUser() {
    const kq::db::User user = kq::User::getInstance()->getUser();
    for (const auto& [name, text] : {std::pair{"txt_name", user.name},
                                     {"txt_address", user.address},
                                     {"txt_email", user.email},
                                     {"txt_phone", user.phone}}) {
        auto* field = need<TextField>(name);
        field->setText(text);
        // The fields only show the details here; editing is left to KQUserEdit.
        field->setTouchEnabled(false);
    }
    if (account::isGuest())
        kqhelper::language::setDisplayTextByKey(need<Text>("lb.user.btn.sign.out"), "login.register");
}

void KQSettingsUser::onEditUserInfo() {
    if (account::isGuest()) return account::inviteToRegister();
    if (Node* editor = KQUserEdit::createView()) kqhelper::ui::addToRunningScene(editor);
}

void KQSettingsUser::onProfiles() {
    // The manager becomes the page's neighbour in the settings' content, so choosing another
    // option removes both.
    if (Node* manager = account::openProfiles(*this, _visit, true)) getParent()->addChild(manager);
}
