#pragma once

#include <string>

#include "account/Delegates.h"
#include "core/Popup.h"
#include "settings/Receiver.h"

/// "Who is playing?": shows the children side by side, and makes the chosen one current.
class KQProfileSwitch final : public Popup {
public:
    /// An empty key keeps the usual title. Null when the layout cannot be loaded.
    static KQProfileSwitch* createView(const std::string& titleKey, bool showCloseButton);

    KQProfileSwitch(const std::string& titleKey, bool showCloseButton);

    /// Without a receiver, a choice leads to a new main screen.
    void setDelegate(kq::delegate::ProfileSelection* delegate) { _delegate = delegate; }

    void onEnter() override;

private:
    void loadProfiles();
    void onSelect(int profileId);
    void onLoaded(int profileId);

    settings::Receiver<kq::delegate::ProfileSelection> _delegate;
};
