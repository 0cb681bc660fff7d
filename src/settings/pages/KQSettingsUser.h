#pragma once

#include "account/manage/AccountActions.h"
#include "settings/pages/SettingsPages.h"

/// The parent's details and children, with the ways to edit them and to sign out or, for a guest, to register.
class KQSettingsUser final : public SettingsPage {
public:
    KQSettingsUser();

    void onCleanup() override { _visit.report(); }

private:
    void loadUser();
    void onEditUserInfo();
    void onProfiles();

    account::Visit _visit;
};
