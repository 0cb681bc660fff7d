/*
 * Keeps the update notice as a setting, and the notifications as records plus the id of the one to
 * announce.
 */
#include "services/Notices.h"

#include "core/TWDefault.h"
#include "data/Connector.h"

namespace services::notices {

void storeUpdate(const Json& update) {
    TWDefault::getInstance()->setStringForKey(updateKey, update.isObject() ? update.toText() : "");
}

void storeNotifications(const Json& list, const std::function<kq::db::Notification(const Json&)>& read) {
    if (!list.isArray()) return;

    std::vector<kq::db::Notification> notifications;
    int newestDate = -1;
    int announcedId = -1;
    for (const Json& element : list.getArray()) {
        if (!element.isObject()) continue;
        const kq::db::Notification& notification = notifications.emplace_back(read(element));
        // Only a later date replaces the choice, so dates 5, 9, 9 announce the second.
        if (element.getInt(0, "popup") != 0 && notification.date > newestDate) {
            newestDate = notification.date;
            announcedId = notification.notification_id;
        }
    }
    // When no element asks for a popup, the id stored earlier stays.
    if (announcedId != -1) TWDefault::getInstance()->setIntegerForKey(announcementKey, announcedId);
    kq::db::Connector::getInstance()->addNotifications(notifications);
}

}  // namespace services::notices
