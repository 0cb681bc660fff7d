#include "settings/popups/NotificationRows.h"

#include "core/RkDate.h"
#include "core/kqhelper/Ui.h"
#include "data/Connector.h"
#include "engine/Events.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/Text.h"
#include "platform/Platform.h"
#include "settings/Common.h"
#include "settings/Support.h"
#include "settings/popups/KQNotifications.h"
#include "settings/popups/Notice.h"

using namespace engine;

namespace {

constexpr float rowMargins = 50;
constexpr Color readColor = kqhelper::ui::colorFromHex(0xDDDDDD);

}  // namespace

KQNotificationItem::KQNotificationItem(kq::db::Notification notification, float width)
    : _notification(std::move(notification)) {
    const auto onOpen = [this] {
        markRead();
        platform::launcher().openUrl(_notification.url);
    };
    if (!loadLayout(*this, "csb/settings/notification_item.csb",
                    {{"onClick", [this] { markRead(); }}, {"onOpen", onOpen}})) {
        return;
    }
    fill(width);
    updateUIRead();
}

void KQNotificationItem::fill(float width) {
    const settings::Message message(settings::inDisplayLanguage(_notification.message).value_or(_notification.message));
    need<Text>("title")->setText(settings::inDisplayLanguage(_notification.title).value_or(""));
    need<Text>("date")->setText(RkDate(std::int64_t{_notification.date}).toPrettyString());
    need<Text>("message")->setText(message.body);
    for (const char* name : {"title", "message"}) kqhelper::ui::setTextWidth(need<Text>(name), width - rowMargins);

    auto* open = need<Text>("notification.item.open");
    if (message.caption) open->setText(*message.caption);
    settings::fitButtonToCaption(*open, 50);
    if (_notification.url.empty()) need("bottom")->removeFromParent();

    auto* parts = need<Layout>("parts");
    float height = rowMargins - parts->getGap();
    for (const Node* part : parts->getChildren()) height += part->getHeight() + parts->getGap();
    doLayout(*this, {width, height});
}

void KQNotificationItem::updateUIRead() {
    if (!_notification.read) return;
    need("bg")->setColor(readColor);
    removeChildByName("unread");
}

void KQNotificationItem::markRead() {
    kqhelper::ui::playTap();
    _notification.read = true;
    kq::db::Connector::getInstance()->setNotificationRead(_notification.notification_id);
    updateUIRead();
    events::emit(KQNotifications::unreadChangedEvent);
}

// Its three lines are texts of the display language, as the rest of the screen is.
KQSettingsNotificationGroupFB::KQSettingsNotificationGroupFB(float width) {
    if (loadLayout(*this, "csb/settings/notification_group_promo.csb",
                   {{"onJoinFB", [] { kqhelper::support::joinCommunityGroup(); }}})) {
        doLayout(*this, {width, getHeight()});
    }
}

void settings::addNotificationRows(ListView* list) {
    list->addItem(make<KQSettingsNotificationGroupFB>(list->getWidth()));
    for (const auto& notification : kq::db::Connector::getInstance()->getNotifications()) {
        list->addItem(make<KQNotificationItem>(notification, list->getWidth()));
    }
}
