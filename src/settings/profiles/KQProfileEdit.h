#pragma once

#include "account/Delegates.h"
#include "core/Popup.h"

/// The list of children, from which a parent adds one or opens one's editor.
class KQProfileEdit final : public Popup, public kq::delegate::ProfileCreation {
public:
    /// Null when the layout cannot be loaded.
    static KQProfileEdit* createView();

    KQProfileEdit();

    void onProfileCreated(int /*profileId*/) override {}

private:
    void loadProfiles();
    void onAddProfile();
    void onEdit(int profileId);
};
