/*
 * Shows a card for each child and makes the chosen one current. The card's tag carries the child's
 * id from loading to the tap. A choice switches the profile and then the curriculum, asks the
 * account for newer progress without waiting for it, and lets onLoaded() finish on a later turn.
 * There the receiver is told and the popup closes, or, without a receiver, the way leads to a new
 * main screen.
 */
#include "settings/profiles/KQProfileSwitch.h"

#include "account/Exits.h"
#include "analytics/EventLogger.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/Ui.h"
#include "data/Connector.h"
#include "data/Curriculum.h"
#include "data/Profile.h"
#include "data/RealtimeDatabase.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/Text.h"
#include "lesson/KQTransitionScene.h"
#include "settings/Common.h"
#include "settings/profiles/Pickers.h"

using namespace engine;

namespace {

// The child who is playing cannot be chosen again; the caption says so with another text and a
// grey colour.
void markAsPlaying(Button* button) {
    button->setEnabled(false);
    auto* caption = button->need<Text>("lb.profile.switch.select");
    kqhelper::language::setDisplayTextByKey(caption, "profile.switch.selected");
    caption->setTextColor(kqhelper::ui::colorFromHex(0x666666));
    caption->setOutline(colors::white, 1);
}

}  // namespace

KQProfileSwitch* KQProfileSwitch::createView(const std::string& titleKey, bool showCloseButton) {
    return makeLoaded<KQProfileSwitch>(titleKey, showCloseButton);
}

KQProfileSwitch::KQProfileSwitch(const std::string& titleKey, bool showCloseButton) {
    if (!load("csb/profile/switch.csb", "switch_profile",
              {{"onClose", [this] { answer(); }},
               {"onSelect", [this](Widget* sender) { onSelect(sender->getParent()->getTag()); }}})) {
        return;
    }
    if (!titleKey.empty()) kqhelper::language::setDisplayTextByKey(need<Text>("lb.profile.switch.title"), titleKey);
    // "Button_1" is the name that the layout gives to the close button.
    need("Button_1")->setVisible(showCloseButton);
    loadProfiles();
}

void KQProfileSwitch::onEnter() {
    kq::logEvent("view_switch_profile");
    Popup::onEnter();
}

void KQProfileSwitch::loadProfiles() {
    const kq::Profile* children = kq::Profile::getInstance();
    auto* list = need<ListView>("listview");
    auto* model = need<Widget>("model");
    for (const kq::db::Profile& child : children->getProfiles()) {
        Widget* card = model->clone();
        settings::fillProfileCard(*card, child);
        if (child.profile_id == children->getCurrentProfileId()) {
            markAsPlaying(card->need<Button>("button_select"));
            // The picture is closed to taps as well as the button, or it would remain a second way
            // to choose the current child.
            card->need<Widget>("avatar")->setTouchEnabled(false);
        }
        list->addItem(card);
    }
    // The model may go only now, after the last card has been cloned from it.
    model->removeFromParent();
    settings::shrinkToItems(list);
}

void KQProfileSwitch::onSelect(int profileId) {
    if (isClosing()) return;
    kqhelper::ui::playTap();
    // An invisible layer over the whole popup takes all further taps, so that no second child can
    // be chosen while the first choice is carried out. Nothing here removes it: as a child of the
    // popup it goes when the popup goes.
    auto* blocker = make<Layout>(visibleSize());
    blocker->setTouchEnabled(true);
    addChild(blocker, kqhelper::ui::overlayZ);

    kq::Profile::getInstance()->switchProfile(profileId);
    // initProfile() is given no id, so the switch has to come first for it to find the new child
    // as the current one.
    kq::Curriculum::getInstance()->initProfile();
    // What is stored is shown at once; the child's progress in the account, which may be newer, comes in behind,
    // as at the start, so that a server that is slow or silent holds nobody.
    kq::RealtimeDatabase::getInstance()->loadProfileData(*this, profileId, {});
    // Put off to a later turn, so that the events below are sent before the receiver acts or the
    // scene is replaced. The id is copied into the function because onSelect() has returned by
    // then.
    after(0, [=, this] { onLoaded(profileId); });

    const std::string name = kq::db::Connector::getInstance()->getProfileById(profileId).name;
    kq::pushEvent("change_profile", {{"view_screen", true}, {"profile_name", name}, {"profile_id", profileId}});
    kq::pushEvent("choose_profile", {{"profile_name", name}});
    kq::EventLogger::getInstance()->setUserProperties("pid", std::to_string(profileId));
    kq::logEvent("switch_profile", {{"pid", profileId}});
}

void KQProfileSwitch::onLoaded(int profileId) {
    // The receiver is looked up at this point and not at the tap, so what counts is whether it is
    // there now.
    auto* receiver = _delegate.get();
    if (!receiver) {
        if (account::exits().mainScreen)
            stage::replace(account::exits().mainScreen(), KQTransitionScene::create(0.75f));
        return;
    }
    // The receiver hears of the choice while the popup is still in place, and the closing starts
    // afterwards.
    receiver->onProfileSelected(profileId);
    doDisappear();
}
