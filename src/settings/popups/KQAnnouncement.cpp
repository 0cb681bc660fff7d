#include "settings/popups/KQAnnouncement.h"

#include "core/TWDefault.h"
#include "core/kqhelper/Language.h"
#include "data/Connector.h"
#include "engine/widgets/Text.h"
#include "platform/Platform.h"
#include "services/Notices.h"
#include "settings/Common.h"
#include "settings/popups/Notice.h"

using namespace engine;

namespace {

constexpr const char* popupName = "kq.popup.announcement";
constexpr const char* dismissedIdKey = "key.annoucement.id.showed";
constexpr int noId = -1;

std::string wording(const std::string& stored) {
    return settings::inDisplayLanguage(stored).value_or(stored);
}

}  // namespace

void KQAnnouncement::updateAnnouncement(int notificationId) {
    TWDefault::getInstance()->setIntegerForKey(services::notices::announcementKey, notificationId);
}

bool KQAnnouncement::show() {
    return settings::showOnce(popupName, []() -> Node* {
        const TWDefault* stored = TWDefault::getInstance();
        const int id = stored->getIntegerForKey(services::notices::announcementKey, noId);
        if (id == noId || id == stored->getIntegerForKey(dismissedIdKey, noId)) return nullptr;

        const auto notifications = kq::db::Connector::getInstance()->getNotifications();
        const auto announced = std::ranges::find(notifications, id, &kq::db::Notification::notification_id);
        return announced == notifications.end() ? nullptr : makeLoaded<KQAnnouncement>(*announced);
    });
}

KQAnnouncement::KQAnnouncement(const kq::db::Notification& notification)
    : _id(notification.notification_id), _url(notification.url) {
    if (!load("csb/announcement.csb", "announcement",
              {{"onOK", [this] { dismiss(true); }}, {"onClose", [this] { dismiss(false); }}})) {
        return;
    }
    const settings::Message message(wording(notification.message));
    auto* caption = need<Text>("lb.announcement.ok");
    if (_url.empty()) {
        need("button_close")->removeFromParent();
        if (message.caption) caption->setText(*message.caption);
    } else {
        caption->setName("lb.announcement.open");
        kqhelper::language::setDisplayTextByKey(caption, "announcement.open");
    }
    settings::fillNotice(*this, "announcement", wording(notification.title), message.body);
    settings::fitButtonToCaption(*need<Text>(_url.empty() ? "lb.announcement.ok" : "lb.announcement.open"), 25);
}

void KQAnnouncement::dismiss(bool opensLink) {
    answer([&] {
        // The one shown, not the one stored last: an id announced meanwhile stays due.
        TWDefault::getInstance()->setIntegerForKey(dismissedIdKey, _id);
        if (opensLink && !_url.empty()) platform::launcher().openUrl(_url);
    });
}
