#include "settings/popups/KQNotifications.h"

#include "core/kqhelper/Device.h"
#include "data/Connector.h"
#include "engine/widgets/ListView.h"
#include "settings/Common.h"
#include "settings/popups/NotificationRows.h"

using namespace engine;

KQNotifications* KQNotifications::createView() {
    return makeLoaded<KQNotifications>();
}

bool KQNotifications::show() {
    settings::showOnce("kq.popup.notifications", [] { return createView(); });
    return true;
}

int KQNotifications::countUnread() {
    return static_cast<int>(
        std::ranges::count(kq::db::Connector::getInstance()->getNotifications(), false, &kq::db::Notification::read));
}

KQNotifications::KQNotifications() {
    if (!load("csb/notifications.csb", "notifications", {{"onClose", [this] { answer(_closeCallback); }}})) return;
    auto* list = need<ListView>("listview");
    // The news is for the home market.
    const bool hasNews = !kqhelper::device::isGlobal();
    if (hasNews) settings::addNotificationRows(list);
    list->setVisible(hasNews);
    need("no_news")->setVisible(!hasNews);
    settings::scrollIfNeeded(*this, list);
}

void KQNotifications::doAppear() {
    settings::dropIn(this, "notifications", 0.25f, 0.5f);
}

void KQNotifications::doDisappear() {
    if (!startClosing()) return;
    setName({});
    settings::riseOut(this, "notifications");
}
