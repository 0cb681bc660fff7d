/*
 * Forwards the account's reads and writes to the database connector, and derives the signed-in
 * state from two settings and the token. No result is cached here, so each call asks the connector
 * or the settings again.
 */
#include "data/User.h"

#include "core/TWDefault.h"
#include "data/Connector.h"
#include "engine/Shared.h"

namespace kq {

User* User::getInstance() {
    return &engine::shared<User>();
}

// All three conditions must hold: the sign-in flag is on, a token is stored and no account upgrade
// is under way. A flag left on without a token counts as signed out.
bool User::isLogin() const {
    const TWDefault* settings = TWDefault::getInstance();
    return settings->getBoolForKey(loggedInKey, false) && !getAccessToken().empty() &&
           !settings->getBoolForKey(upgradingAccountKey, false);
}

std::string User::getAccessToken() const {
    return db::Connector::getInstance()->getAccessToken();
}

db::User User::getUser() const {
    return db::Connector::getInstance()->getUser();
}

void User::saveIndentity(const std::string& userId, const std::string& accessToken) {
    db::Connector::getInstance()->saveIndentity(userId, accessToken);
}

void User::updateUser(const db::User& user) {
    db::Connector::getInstance()->updateUser(user);
}

void User::updateUser(const std::string& userId, const std::string& name, const std::string& email,
                      const std::string& phone, const std::string& address, const std::string& configItem,
                      const std::string& userName) {
    db::Connector::getInstance()->updateUser(userId, name, email, phone, address, configItem, userName);
}

void User::updateUser(const std::string& userId, const std::string& name, const std::string& email,
                      const std::string& phone, const std::string& address, const std::string& userName) {
    // The backup is built before the connector is called, so it describes the settings as they
    // were before this update.
    updateUser(userId, name, email, phone, address, getBackupString(false), userName);
}

void User::removeUser() {
    db::Connector::getInstance()->removeUser();
}

}  // namespace kq
