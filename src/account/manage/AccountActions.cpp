/*
 * Carries out the actions that end a session or lead out of it, and builds what account pages
 * share. Signing out and deleting wait for a reply behind the busy indicator; a deletion that
 * succeeds goes on into signOut. Both signOut and upgradeGuest store their flags first and then
 * call restartApp, so start-up finds them set. A Visit that belongs to the caller gathers what the
 * parent did, until report() sends it as one event.
 */
#include "account/manage/AccountActions.h"

#include "account/Exits.h"
#include "account/signin/AccountKeys.h"
#include "account/signin/Auth.h"
#include "analytics/EventLogger.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Language.h"
#include "core/popups/KQAlert.h"
#include "core/widgets/KQIndicator.h"
#include "core/widgets/KQToast.h"
#include "data/Profile.h"
#include "data/RealtimeDatabase.h"
#include "data/User.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/ListView.h"
#include "lesson/KQTransitionScene.h"
#include "services/account/Session.h"
#include "services/account/UserRequests.h"

using namespace engine;

namespace account {
namespace {

constexpr Size frameSize{80, 80};
constexpr Size avatarSize{68, 68};

// A failure leaves the session's flags and the scenes as they are and shows the message, so the
// parent can try again.
void signOut() {
    KQIndicator::show();
    ap::Auth::signOut([](bool ok, const std::string& message) {
        KQIndicator::hide();
        kq::logEvent(ok ? "event_signout_done" : "event_signout_fail");
        if (!ok) return ap::Auth::showErrorAlert(message);
        TWDefault::getInstance()->setBoolForKey(hideGateKey, true);
        restartApp();
    });
}

ImageView* addPicture(Node& parent, const std::string& picture, Size size) {
    auto* image = parent.add<ImageView>();
    image->setPicture(picture);
    image->setFixedSize(size);
    return image;
}

}  // namespace

bool isGuest() {
    return TWDefault::getInstance()->getBoolForKey(ap::api::session::guestKey);
}

void confirmSignOut() {
    kq::logEvent("click_signout");
    KQAlert::show(KQAlert::Type::ConfirmSignOut, signOut);
}

// Nothing is sent to the server here: the listener on the guest's data goes, four flags are set,
// and the app starts over.
void upgradeGuest() {
    kq::RealtimeDatabase::getInstance()->removeListener(kq::User::getInstance()->getUser().user_id);
    for (const char* key :
         {hideGateKey, kq::User::upgradingAccountKey, kq::User::loggedInKey, "key_default_create_profile"}) {
        TWDefault::getInstance()->setBoolForKey(key, true);
    }
    restartApp();
}

void inviteToRegister() {
    KQAlert::show({"", "login.to.access", "login.register", ""}, upgradeGuest)->need("button_close")->setVisible(true);
}

void deleteAccount() {
    KQIndicator::show();
    // The indicator is hidden before signOut runs, because signOut puts up its own for the second
    // request.
    ap::api::DeleteAccount::call(services::background(), [](bool ok, const std::string& message) {
        KQIndicator::hide();
        if (ok) return signOut();
        KQToast::show(message.empty() ? kqhelper::language::getDisplayTextForKey("common.error") : message, 2);
    });
}

void restartApp() {
    // Does nothing when no intro exit has been set.
    if (exits().intro) stage::replaceAll(exits().intro(), KQTransitionScene::create(0.5f));
}

void showAvatars(ListView& list) {
    list.removeAllItems();
    list.setScrollBarEnabled(false);
    for (const kq::db::Profile& child : kq::Profile::getInstance()->getProfiles()) {
        ImageView* frame = addPicture(list, "ui_alpha/avatar_border.png", frameSize);
        // A 68 by 68 picture in the middle of an 80 by 80 frame leaves a rim of 6 on each side.
        addPicture(*frame, child.avatar, avatarSize)->setPosition(frameSize.center());
    }
}

// Clearing the flags after sending keeps a second call from reporting the same actions again.
void Visit::report() {
    if (!editProfile && !editUserInfo && !detailProfile && !logOut && !upgradeAccount) return;
    kq::pushEvent("click_manage_profile", {{"view_screen", true},
                                           {"edit_profile", editProfile},
                                           {"edit_user_info", editUserInfo},
                                           {"detail_profile", detailProfile},
                                           {"log_out", logOut},
                                           {"upgrade_account", upgradeAccount}});
    *this = {};
}

// The flag is set before the action, so it counts the choice: a parent who then declines the
// sign-out alert still has logOut noted.
void signOutOrUpgrade(Visit& visit) {
    if (isGuest()) {
        visit.upgradeAccount = true;
        upgradeGuest();
    } else {
        visit.logOut = true;
        confirmSignOut();
    }
}

Node* openProfiles(Node& page, Visit& visit, bool inPage) {
    visit.detailProfile = true;
    if (!exits().profiles) return nullptr;
    // The callbacks hold `page` and `visit` by reference, so both must live for as long as the
    // manager can call them.
    Node* manager = exits().profiles(
        page, [&visit] { visit.editProfile = true; }, [&page] { showAvatars(*page.need<ListView>("lv_avatar")); },
        [&page, inPage] {
            if (inPage) page.setVisible(true);
        },
        inPage);
    // The page is hidden only once there is a manager, since the manager's callback is what shows
    // it again.
    if (manager && inPage) page.setVisible(false);
    return manager;
}

}  // namespace account
