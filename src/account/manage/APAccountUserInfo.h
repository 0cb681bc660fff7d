#pragma once

#include <optional>
#include <utility>

#include "account/manage/APAccountBaseV3.h"
#include "account/manage/AccountActions.h"

/// The account manager: the parent's name, address, number and password, the children, and signing out.
/// A guest is invited to register instead.
class APAccountUserInfo final : public APPopupBase {
public:
    /// For the caller to add to its screen. Null when the layout cannot be loaded.
    static APAccountUserInfo* createView();

    APAccountUserInfo();
    void onCleanup() override;

private:
    void loadUserInfo();
    void showContact(std::string_view label, std::string_view button, const std::string& value,
                     std::string_view invitationKey);
    bool canSubmit() const override;
    /// Saves the name.
    void onSubmit() override;
    void change(APAccountBaseV3::APAccountFlow flow);
    void onProfiles();
    void onSignOut();

    engine::TextField* _name = nullptr;
    account::Visit _visit;
    /// Where the password button stands in the layout, beside a user name.
    std::optional<std::pair<engine::Vec2, engine::Vec2>> _passwordHome;
};
