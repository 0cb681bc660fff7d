#pragma once

#include <string>

#include "data/Records.h"

namespace kq {

/// The parent's account on this device. It holds nothing itself: all is in the main database and the settings.
class User {
public:
    /// The setting that a successful sign-in turns on.
    static constexpr const char* loggedInKey = "key_logged_in";
    /// While this setting is on the parent counts as signed out, so that the sign-in screens open.
    static constexpr const char* upgradingAccountKey = "key_login_skip_upgrade_account";

    static User* getInstance();

    bool isLogin() const;
    std::string getAccessToken() const;
    /// Its id is 0 when nobody is signed in.
    db::User getUser() const;

    /// Replaces the stored user by one with only this id and token.
    void saveIndentity(const std::string& userId, const std::string& accessToken);
    void updateUser(const db::User& user);
    void updateUser(const std::string& userId, const std::string& name, const std::string& email,
                    const std::string& phone, const std::string& address, const std::string& configItem,
                    const std::string& userName);
    /// The same, with the settings that travel with the account as the stored backup.
    void updateUser(const std::string& userId, const std::string& name, const std::string& email,
                    const std::string& phone, const std::string& address, const std::string& userName);
    /// Signs out: forgets the user, the list of children and the notifications.
    void removeUser();

    /// The settings that travel with the account and every child, as JSON; empty on failure.
    static std::string getBackupString(bool compressed);
    /// Applies those settings and no others, then adds the children. A text that is no backup changes nothing.
    static void restoreFromBackup(const std::string& text, bool compressed);
};

}  // namespace kq
