// The half of ap::Auth that ends an account's presence on the device.
#include <map>

#include "account/Exits.h"
#include "account/signin/AccountKeys.h"
#include "account/signin/Auth.h"
#include "core/TWDefault.h"
#include "core/UtilitySqlite.h"
#include "core/kqhelper/Device.h"
#include "core/kqhelper/Language.h"
#include "data/Connector.h"
#include "data/DataPaths.h"
#include "data/Profile.h"
#include "data/RealtimeDatabase.h"
#include "data/User.h"
#include "engine/Files.h"
#include "services/account/Session.h"
#include "services/account/UserRequests.h"

using namespace engine;

namespace ap {
namespace {

constexpr std::array keptNumbers{kq::Profile::currentIdKey, "key.common.res.version.curernt"};
constexpr std::array keptSwitches{
    "key.ingame.onboard.speaker", "key.ingame.onboard.menu",   account::unverifiedKey,       api::session::guestKey,
    "is_language_selection_show", "key.debug.environment.dev", "key.debug.environment.test", "key.debug.global.device",
    "key.debug.parental.gate",    "key.debug.default.profile", "key.debug.beta.lessons",     "key.debug.act.details",
};

// The order is fixed: everything worth keeping is read first, then both stores are wiped, then the
// values are written back. A value read after the wipe would be lost.
void resetSettings() {
    TWDefault& settings = *TWDefault::getInstance();
    std::map<std::string, int> numbers;
    for (const char* key : keptNumbers) numbers[key] = settings.getIntegerForKey(key);
    // These four are set to fixed values whatever they were before; the loop below adds the
    // switches that carry over.
    std::map<std::string, bool> switches{{kq::User::loggedInKey, false},
                                         {"key_default_user_onboarded", true},
                                         {"key_default_create_profile", false},
                                         {"key.user.display.language.set", true}};
    for (const char* key : keptSwitches) switches[key] = settings.getBoolForKey(key);
    const int language = kqhelper::language::getChosenDisplayLangId();

    kqhelper::device::clearUserDefaults();
    UtilitySqlite::shareInstance()->deleteData("twdefault");

    for (const auto& [key, value] : numbers) settings.setIntegerForKey(key, value);
    for (const auto& [key, value] : switches) settings.setBoolForKey(key, value);
    settings.setStringForKey("use_url", "");
    kqhelper::language::setDisplayLangId(language);
}

}  // namespace

// The listener goes first, since it is found by the user's id and resetUserData removes the user.
// Local data is wiped only if the server confirms the logout; done runs either way, after the wipe
// when there is one.
void Auth::signOut(services::MessageCompletion done) {
    kq::RealtimeDatabase::getInstance()->removeListener(kq::User::getInstance()->getUser().user_id);
    api::Logout::call(services::background(), [done = std::move(done)](bool ok, const std::string& message) {
        if (ok) {
            resetUserData();
            resetData();
        }
        if (done) done(ok, message);
    });
}

void Auth::resetData() {
    // The hook is optional, and runs while the settings and files still exist.
    if (account::exits().signedOut) account::exits().signedOut();
    resetSettings();
    // The database is closed before the loop below deletes the profiles folder.
    kq::Profile::getInstance()->closeDatabase();
    // Each folder is deleted with its contents and created again empty, so later code finds it in
    // place. The "user_config/" path is joined without a separator, so writableFolder must end in
    // one.
    for (const std::string& folder : {kq::paths::profiles(), files::writableFolder() + "user_config/",
                                      kq::paths::extracted(), kq::paths::archives()}) {
        files::remove(folder);
        files::createFolders(folder);
    }
    UtilitySqlite::createFileIfMissing();
}

void Auth::resetUserData() {
    kq::db::Connector::getInstance()->removeUser();
}

}  // namespace ap
