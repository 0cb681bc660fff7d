#pragma once

#include "core/Popup.h"
#include "data/Records.h"

/// Shows one notification as an announcement, until the parent has dismissed it once.
class KQAnnouncement final : public Popup {
public:
    static void updateAnnouncement(int notificationId);
    /// Opens the announcement over the running scene when it is due. True when one is open afterwards.
    static bool show();

    explicit KQAnnouncement(const kq::db::Notification& notification);

private:
    void dismiss(bool opensLink);

    int _id;
    std::string _url;
};
