#pragma once

#include "core/Popup.h"

/// The list of the messages that the servers have sent to the parent.
class KQNotifications final : public Popup {
public:
    /// The named event that is raised when a message has been read.
    static constexpr const char* unreadChangedEvent = "event.change.notification.unread";

    /// Null when the layout cannot be loaded.
    static KQNotifications* createView();
    /// Opens it over the running scene, unless it is there already. Always true.
    static bool show();
    static int countUnread();

    KQNotifications();

    /// It runs as the popup starts to close.
    void setCloseCallback(engine::Callback callback) { _closeCallback = std::move(callback); }
    const engine::Callback& getCloseCallback() const { return _closeCallback; }

    void doAppear() override;
    void doDisappear() override;

private:
    engine::Callback _closeCallback;
};
