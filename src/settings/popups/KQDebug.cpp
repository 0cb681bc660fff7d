#include "settings/popups/KQDebug.h"

#include <fmt/format.h>

#include "core/PlatformConfig.h"
#include "core/TWDefault.h"
#include "core/UtilitySqlite.h"
#include "core/kqhelper/Device.h"
#include "devtools/KQTesting.h"
#include "engine/Random.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/Text.h"
#include "settings/Common.h"
#include "settings/LocalData.h"

using namespace engine;

KQDebug* KQDebug::createView() {
    return makeLoaded<KQDebug>();
}

KQDebug::KQDebug() {
    const auto onSwitch = [](Widget* row) {
        kqhelper::ui::playTap();
        settings::showSwitch(row, !settings::isSwitchOn(row));
    };
    if (!load("csb/debug.csb", "debug",
              {{"onClose", [this] { answer(); }},
               {"onSwitch", onSwitch},
               {"onApply", [this] { onApply(); }},
               {"onFakeId", [this] { onFakeId(); }},
               {"onTest", [this] { onTest(); }}})) {
        return;
    }
    auto* list = need<ListView>("listview");
    auto* model = need<Widget>("model");
    for (const auto& [key, description] : debugSwitches()) {
        Widget* row = model->clone();
        row->setName(key);
        row->need<Text>("description")->setText(description);
        settings::showSwitch(row, TWDefault::getInstance()->getBoolForKey(key));
        list->addItem(row);
    }
    model->removeFromParent();
    settings::scrollIfNeeded(*this, list);
}

void KQDebug::onTest() {
    kqhelper::ui::playTap();
    if (engine::Scene* hub = KQTesting::createScene()) engine::stage::push(hub);
}

void KQDebug::onFakeId() {
    kqhelper::ui::playTap();
    UtilitySqlite::shareInstance()->deleteData("twdefault");
    kq::PlatformConfig::getInstance()->setDeviceID(fmt::format("{}{:09}", randomInt(1, 9), randomInt(0, 999'999'999)));
}

void KQDebug::onApply() {
    kqhelper::ui::playTap();
    settings::resetLocalData();
    kqhelper::device::clearUserDefaults();
    for (Node* row : need<ListView>("listview")->getItems()) {
        TWDefault::getInstance()->setBoolForKey(row->getName(), settings::isSwitchOn(row));
    }
    settings::quitSoon();
}
