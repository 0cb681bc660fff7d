// What the main screen's buttons, its side menu and the links into the app do.
#include <algorithm>

#include "account/manage/APAccountUserInfo.h"
#include "account/manage/APEnterEmailPopup.h"
#include "analytics/DynamicLinksListener.h"
#include "analytics/EventLogger.h"
#include "core/DebugSwitches.h"
#include "core/kqhelper/InputChecks.h"
#include "core/kqhelper/String.h"
#include "core/kqhelper/Ui.h"
#include "core/popups/KQCalculator.h"
#include "data/Curriculum.h"
#include "data/LeadingInt.h"
#include "settings/pages/KQSettings.h"
#include "settings/popups/KQDebug.h"
#include "settings/popups/KQNotifications.h"
#include "settings/profiles/KQProfileEdit.h"
#include "settings/profiles/KQProfileSwitch.h"
#include "settings/profiles/KQSettingsProfile.h"
#include "shell/KQMain.h"
#include "shell/KQMainMenu.h"
#include "shell/RLAppDrawer.h"
#include "shell/Views.h"

using namespace engine;
using kq::analytics::DynamicLinksListener;

namespace {

/// Where the menu's button waits while the menu is open.
constexpr Vec2 aside{200, 0};

}  // namespace

// An empty name leaves the view's own name untouched, as for the menu, the gate and the debug
// page.
void KQMain::open(Node* view, std::string name, int z) {
    if (!view) return;
    if (!name.empty()) view->setName(std::move(name));
    addChild(view, z);
}

void KQMain::onMenu() {
    kqhelper::ui::playTap();
    // With the gate switched off the menu opens at once and the e-mail popup is left out.
    // openForGrownUps has the same switch, but going through it would still run the offer.
    if (DebugSwitches::isDisableParentalGate()) return showMenu();
    openForGrownUps([this] {
        showMenu();
        APEnterEmailPopup::offer(this);
    });
}

void KQMain::openForGrownUps(Callback show) {
    if (DebugSwitches::isDisableParentalGate()) return show();
    open(KQCalculator::createView(std::move(show)));
}

void KQMain::showMenu() {
    kq::logEvent("event_click_parent");
    auto* button = need<Widget>("button_settings");
    // Touch goes off before the fade starts, so a second tap on the vanishing button cannot open a
    // second menu.
    button->setTouchEnabled(false);
    // A hideMenu sequence may still be running when the settings or notifications close quickly.
    // Left alone, its last step would turn touch on again under the open menu.
    button->stopAllActions();
    // The target is reckoned from the parent's centre and not from where the button is now, so
    // interrupted moves do not add up: in a parent 100 wide the button goes to x = 50 + 200 = 250.
    button->run(spawn(moveTo(0.5f, button->getParent()->getContentSize().center() + aside), fadeOut(0.5f)));
    // Its caption would lie under the menu's captions.
    need("lb.main.parents")->run(fadeOut(0.25f));
    // Layer 1 puts the menu over the views opened on layer 0; the account page takes layer 2 to
    // lie over both.
    open(KQMainMenu::createView(this), {}, 1);
}

void KQMain::hideMenu() {
    auto* button = need<Widget>("button_settings");
    const Vec2 home = button->getParent()->getContentSize().center();
    button->stopAllActions();
    // Touch comes back only at the end, after 0.25 + 0.5 = 0.75 seconds. The menu removes itself
    // after 0.5 seconds, so it is gone by then.
    button->run(sequence(delayFor(0.25f), spawn(easeExpoOut(moveTo(0.5f, home)), fadeIn(0.5f)),
                         call([button] { button->setTouchEnabled(true); })));
    need("lb.main.parents")->run(sequence(delayFor(0.5f), fadeIn(0.5f)));
}

std::span<const KQMain::Page> KQMain::pages() {
    // The table is static, so the span handed out stays valid. A row without a task is out of
    // reach of links, and a row without a choice is out of reach of the menu. Giving a row a
    // choice also puts its link behind the gate; "newprofile" has none and asks for the gate by
    // its last field.
    static constexpr Page table[] = {
        {"account", Action::UserInfo, &KQMain::showUserInfo},
        {"chooseprofile", {}, &KQMain::onSwitch},
        {"choosegrade", {}, &KQMain::onGrade},
        {"settings", Action::Settings, &KQMain::showSettings},
        {"showQR", {}, &KQMain::onQRCode},
        {"moreapps", Action::MoreApps, &KQMain::showMoreApps},
        {"newprofile", {}, &KQMain::showAddProfile, true},
        {{}, Action::Profiles, &KQMain::showProfile},
        {{}, Action::Notifications, &KQMain::showNotifications},
        {{}, Action::Debug, &KQMain::showDebug},
    };
    return table;
}

void KQMain::didSelectAction(Action action) {
    hideMenu();
    // The menu is open, so its gate is passed.
    const auto page = std::ranges::find(pages(), std::optional(action), &Page::choice);
    // An empty choice never equals a given one, so rows that only links open cannot match. Hide
    // has no row at all, and then closing the menu is all that happens.
    if (page != pages().end()) (this->*page->show)();
}

void KQMain::onGrade() {
    kqhelper::ui::playTap();
    kq::logEvent("main_click_grade");
    KQGradeSelectionPopup* chooser = KQGradeSelectionPopup::createView();
    // The check is for this call alone, since open() passes over a null view by itself.
    if (chooser) chooser->setDelegate(this);
    open(chooser, "choosegrade");
}

void KQMain::onSwitch() {
    kqhelper::ui::playTap();
    open(KQProfileSwitch::createView("", true), "KQProfileSwitch");
}

void KQMain::showProfile() {
    kq::logEvent("menu_click_profile");
    open(KQProfileEdit::createView(), "chooseprofile");
}

void KQMain::showAddProfile() {
    open(KQSettingsProfile::createView(true), "option.setting.profile");
}

void KQMain::showMoreApps() {
    kq::logEvent("menu_click_more_app");
    open(RLAppDrawer::createDrawer(), "RLAppDrawer");
}

void KQMain::showSettings() {
    kq::logEvent("menu_click_settings");
    KQSettings* settings = KQSettings::createView();
    // The menu went away when the settings were chosen, or was never there if a link led here;
    // closing them shows it either way. It is shown directly and not through onMenu, as the gate
    // has been met on the way in.
    if (settings) settings->setCloseCallback(guarded([this] { showMenu(); }));
    open(settings, "settings");
}

void KQMain::showDebug() {
    open(KQDebug::createView());
}

void KQMain::showNotifications() {
    KQNotifications* list = KQNotifications::createView();
    if (!list) return;
    list->setCloseCallback(guarded([this] {
        showMenu();
        // The new menu refreshes its own badge as it enters, so this call is for the main screen's
        // badge.
        shell::showUnreadBadge(*this);
    }));
    open(list);
}

void KQMain::showUserInfo() {
    open(APAccountUserInfo::createView(), "user_info", 2);
}

bool KQMain::examinePendingLink() {
    if (_hasBeenLeft) return false;
    auto link = kqhelper::string::url_parse(DynamicLinksListener::getInstance()->QR_DEEP_LINK);
    if (link["part"] != "app") return false;
    auto query = kqhelper::string::url_query_parse(link["query"]);
    // The callback keeps its own strings, because the parsed query is gone when it runs. The link
    // itself stays pending until followLink recognises something in it, and the result is true
    // even for a task that nobody knows.
    after(0.5f, [this, task = query["task"], skillId = query["openskill_id"]] { followLink(task, skillId); });
    return true;
}

// The three parts are independent: a link with both a task and a skill opens the page and then
// goes on to the skill. Each part clears the pending link before it acts, so that the same link is
// not followed twice.
void KQMain::followLink(const std::string& task, const std::string& skillId) {
    DynamicLinksListener* links = DynamicLinksListener::getInstance();
    for (const Page& page : pages()) {
        if (page.task.empty() || task != page.task) continue;
        links->QR_DEEP_LINK.clear();
        // "settings" has a menu choice and so asks the gate, while "choosegrade" opens at once.
        if (!page.isForGrownUps()) {
            (this->*page.show)();
        } else {
            openForGrownUps([this, show = page.show] { (this->*show)(); });
        }
    }

    if (!skillId.empty() && kqhelper::string::isValidNumber(skillId)) {
        links->QR_DEEP_LINK.clear();
        kq::Curriculum* curriculum = kq::Curriculum::getInstance();
        const kq::db::Skill skill = curriculum->getSkillById(kq::leadingInt(skillId).value_or(0));
        // An id of 0 stands for a skill that was not found, and then the grade stays as it is. For
        // a skill of another grade, the change must come before openSkill, which can then wait for
        // the new islands.
        if (skill.skill_id != 0 && skill.grade_id != curriculum->getCurrentGradeId()) {
            curriculum->setCurrentGradeId(skill.grade_id);
            onGradeChanged();
        }
        openSkill(skill.skill_id);
    }

    if (task == "enablenotification") {
        links->QR_DEEP_LINK.clear();
        if (links->openNotificationSettings) links->openNotificationSettings();
    }
}
