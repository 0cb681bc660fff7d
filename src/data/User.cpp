#include "data/User.h"

#include "core/TWDefault.h"
#include "data/Connector.h"
#include "engine/Shared.h"

namespace kq {

User* User::getInstance() {
    return &engine::shared<User>();
}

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

}  // namespace kq
