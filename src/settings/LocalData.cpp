/*
 * Takes the stored course back to nothing in steps that build on each other, from emptying the
 * lesson folders to deleting the database as well. Ending the app is a separate call, which the
 * reset does not make.
 */
#include "settings/LocalData.h"

#include "core/TWDefault.h"
#include "core/UtilitySqlite.h"
#include "core/kqhelper/Ui.h"
#include "data/Connector.h"
#include "data/DataPaths.h"
#include "engine/Files.h"
#include "engine/widgets/Layout.h"
#include "services/content/AppInfo.h"

using namespace engine;

void settings::clearDownloads() {
    for (const std::string& folder : {kq::paths::archives(), kq::paths::extracted()}) {
        // Removing takes the folder itself away too, so it is made again for what is written there
        // later.
        files::remove(folder);
        files::createFolders(folder);
    }
}

void settings::resetLocalData() {
    // The server sends only what is newer than these, so they go first.
    for (const char* key : {kq::api::AppInfo::lessonVersionKey, kq::api::AppInfo::gameVersionKey}) {
        TWDefault::getInstance()->setIntegerForKey(key, 0);
    }
    kq::db::Connector::getInstance()->deleteDatabase();
    UtilitySqlite::shareInstance()->deleteData("twdefault");
    clearDownloads();
}

void settings::quitSoon() {
    auto* blocker = make<Layout>(visibleSize());
    blocker->setTouchEnabled(true);
    blocker->after(0.5f, stage::quit);
    kqhelper::ui::addToRunningScene(blocker);
}
