/*
 * Keeps the user's identity in the database and decides when the login view may open. The first
 * begin reads the id and the token without checking them, so isIn must have accepted the reply
 * before. askToSignIn and holdBackSignIn work on one shared SignInPrompt.
 */
#include "services/account/Session.h"

#include "core/TWDefault.h"
#include "data/Connector.h"
#include "data/RealtimeDatabase.h"
#include "data/User.h"
#include "engine/Node.h"
#include "engine/Shared.h"
#include "services/Hooks.h"

using namespace engine;

namespace ap::api::session {
namespace {

struct SignInPrompt {
    Lifetime view;
    Lifetime heldBackBy;
};

}  // namespace

bool isIn(const Json& data) {
    return data.getInt(0, "user_id") > 0 && !data.getRawString("", "access_token").empty();
}

void begin(const Json& data, kq::db::User details) {
    details.user_id = data.getInt(0, "user_id");
    begin(std::move(details), data.getRawString("", "access_token"));
}

void begin(kq::db::User user, const std::string& accessToken) {
    kq::db::Connector& database = *kq::db::Connector::getInstance();
    user.config_item = "{}";
    // The former user has to go first: removed later, the new identity would go with it.
    database.removeUser();
    database.saveIndentity(std::to_string(user.user_id), accessToken);
    database.updateUser(user);
    TWDefault::getInstance()->setBoolForKey(kq::User::upgradingAccountKey, false);
}

bool end(const std::string& refusedToken) {
    kq::db::Connector& database = *kq::db::Connector::getInstance();
    // A refusal can arrive late: if token A is refused after begin has stored B, the two differ
    // and the new sign-in stays.
    if (refusedToken != database.getAccessToken()) return false;
    TWDefault::getInstance()->setBoolForKey("key_hide_calculator", true);
    // The listener is found by the stored user's id, so it goes before removeUser wipes that.
    kq::RealtimeDatabase::getInstance()->removeListener(database.getUser().user_id);
    database.removeUser();
    return true;
}

void askToSignIn() {
    SignInPrompt& prompt = shared<SignInPrompt>();
    if (!prompt.view.expired() || !prompt.heldBackBy.expired() || !services::hooks().openSignIn) return;
    if (const Node* view = services::hooks().openSignIn()) prompt.view = view->lifetime();
}

void holdBackSignIn(const Owner& owner) {
    shared<SignInPrompt>().heldBackBy = owner.lifetime();
}

}  // namespace ap::api::session
