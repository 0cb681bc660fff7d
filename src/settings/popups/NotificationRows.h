#pragma once

#include "data/Records.h"
#include "engine/widgets/Layout.h"

namespace engine {
class ListView;
}

/// One notification as a row of a list. A tap marks it as read.
class KQNotificationItem final : public engine::Layout {
public:
    KQNotificationItem(kq::db::Notification notification, float width);

private:
    void fill(float width);
    void updateUIRead();
    void markRead();

    kq::db::Notification _notification;
};

/// The row that invites the parent into the community group.
class KQSettingsNotificationGroupFB final : public engine::Layout {
public:
    explicit KQSettingsNotificationGroupFB(float width);
};

namespace settings {

/// Fills a list with the invitation and then the stored notifications, newest first.
void addNotificationRows(engine::ListView* list);

}  // namespace settings
