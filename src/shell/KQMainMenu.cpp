/*
 * Loads a column of buttons from its layout, slides them in one by one, and passes the button
 * pressed to the delegate as a choice. The constructor settles which buttons show and where they
 * rest, and the first entry then animates them from those places, so the order of these steps
 * matters. The list of buttons sets both the order in which gaps are closed and the order of the
 * animations. A choice starts the way out first and then tells the delegate, while the menu still
 * exists. The worksheet button does not go through a choice, so it leaves the menu open.
 */
#include "shell/KQMainMenu.h"

#include "core/kqhelper/Device.h"
#include "core/kqhelper/Ui.h"
#include "qr/Workbook.h"
#include "shell/Views.h"

using namespace engine;

namespace {

using Choice = kq::delegate::MainMenu::Action;

constexpr Vec2 offScreen{150, 0};

/// The menu is for grown-ups, past the grown-ups' sum.
void openWorkbook() {
    qr::getWorkbook("/upload/app/ebook/workbook.zip", qr::Reader::grownUp);
}

}  // namespace

KQMainMenu::KQMainMenu(kq::delegate::MainMenu* delegate) : _delegate(delegate) {
    const auto chooses = [this](Choice choice) { return [this, choice] { choose(choice); }; };
    kqhelper::ui::loadScreen(*this, "csb/mainmenu.csb",
                             {{"onClose", chooses(Choice::Hide)},
                              {"onProfile", chooses(Choice::Profiles)},
                              {"onMore", chooses(Choice::MoreApps)},
                              {"onSettings", chooses(Choice::Settings)},
                              {"onNotifications", chooses(Choice::Notifications)},
                              {"onUserInfo", chooses(Choice::UserInfo)},
                              {"onDebug", chooses(Choice::Debug)},
                              {"onWorksheet", openWorkbook}});
    setTouchEnabled(true);
    kqhelper::ui::addGradientOverlay(this);
    for (const char* name :
         {"button_close", "button_settings", "button_worksheet", "button_notification", "button_user", "button_more"}) {
        // A button that the layout lacks is left out of the list, and so out of the gaps and
        // animations.
        if (auto* button = find<Widget>(name)) _buttons.push_back(button);
    }
    // This must be settled before closeGaps, which looks at visibility.
    need("button_worksheet")->setVisible(kqhelper::device::isGlobal());
    closeGaps();
}

void KQMainMenu::closeGaps() {
    std::vector<Vec2> places;
    for (const Widget* button : _buttons) places.push_back(button->getPosition());
    auto place = places.begin();
    for (Widget* button : _buttons) {
        // Only a visible button uses up a place, so the iterator cannot run past the end. With the
        // third of six hidden, the fourth takes the third place, and the sixth place stays empty.
        if (button->isVisible()) button->setPosition(*place++);
    }
}

void KQMainMenu::onEnter() {
    // Only the first entry slides the buttons in; the badge is refreshed on every entry.
    if (!std::exchange(_hasAppeared, true)) doAppear();
    shell::showUnreadBadge(*this);
}

void KQMainMenu::doAppear() {
    kqhelper::ui::doAppearGradient(this);
    float delay = 0;
    for (Widget* button : _buttons) {
        button->setPosition(button->getPosition() + offScreen);
        button->setOpacity(0);
        // The move back is relative, so it ends where closeGaps put the button: from x = 40 it is
        // set to 190 and slides to 40 again.
        button->run(sequence(delayFor(delay), spawn(easeBackOut(moveBy(0.5f, -offScreen)), fadeIn(0.25f))));
        for (Node* caption : button->getChildren()) {
            if (!caption->getName().starts_with("lb")) continue;
            caption->setOpacity(0);
            caption->run(sequence(delayFor(delay + 0.2f), fadeIn(0.25f)));
        }
        delay += 0.1f;
    }
}

void KQMainMenu::doDisappear() {
    kqhelper::ui::playTap();
    kqhelper::ui::doDisappearGradient(this);
    float delay = 0;
    for (Widget* button : _buttons) {
        button->setTouchEnabled(false);
        button->run(sequence(delayFor(delay), spawn(easeExpoIn(moveBy(0.25f, offScreen)), fadeOut(0.25f))));
        delay += 0.05f;
    }
    // With six buttons the last starts after 0.25 seconds and is out at 0.5, just as the menu
    // goes. A seventh would be cut short.
    after(0.5f, [this] { removeFromParent(); });
}

void KQMainMenu::choose(Choice action) {
    doDisappear();
    if (_delegate) _delegate->didSelectAction(action);
}
