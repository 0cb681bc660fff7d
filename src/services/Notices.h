#pragma once

#include <functional>

#include "core/Json.h"
#include "data/Records.h"

/// What both servers may have to tell the parent. It is stored here, and the popups read it.
namespace services::notices {

/// The named event that is raised when fresh notices are stored.
inline constexpr const char* refreshedEvent = "event.refresh.api.called";
/// The setting that holds the update notice as JSON text; empty when there is none.
inline constexpr const char* updateKey = "key.update.information";
/// The setting that holds the id of the notification to announce.
inline constexpr const char* announcementKey = "key.announcement.id";

/// Anything but an object clears the stored notice.
void storeUpdate(const Json& update);

/// Replaces the stored notifications by those of an array, and announces the newest that asks for a popup.
/// Anything but an array changes nothing.
void storeNotifications(const Json& list, const std::function<kq::db::Notification(const Json&)>& read);

}  // namespace services::notices
