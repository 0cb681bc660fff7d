#include "app/Wiring.h"

#include "analytics/DynamicLinksListener.h"
#include "analytics/EventLogger.h"
#include "analytics/Plugins.h"
#include "core/Hooks.h"
#include "core/Palette.h"
#include "data/Profile.h"
#include "data/RealtimeDatabase.h"
#include "engine/Engine.h"
#include "engine/draw/ColorLayer.h"
#include "engine/draw/Label.h"
#include "platform/AppInfo.h"
#include "platform/Config.h"
#include "platform/Platform.h"
#include "quiz/content/media/AudioHelper.h"
#include "services/account/UserRequests.h"
#include "services/content/Requests.h"

using namespace engine;

namespace app {
namespace {

void connectCore() {
    core::hooks().playEffect = [](const std::string& path) { math::AudioHelper::getInstance()->playEffect(path); };
    core::hooks().pushEvent = [](const std::string& name, const core::Hooks::Properties& properties) {
        kq::pushEvent(name, {properties.begin(), properties.end()});
    };
    platform::links().setListener(kq::analytics::DynamicLinksListener::OnDynamicLinkReceived);
}

void connectData() {
    kq::RealtimeDatabase::getInstance()->connect(platform::config().hosts.cloud + "/tree/");
    kq::Profile::getInstance()->onProgressSaved = [](const kq::db::User& user) {
        if (user.user_id > 0)
            ap::api::UpdateUserInfo::call(services::background(), user, [](bool, const std::string&) {});
    };
}

void connectAnalytics() {
    auto* firebase = kq::analytics::Firebase::getInstance();
    firebase->listener.registerToken = [](const std::string& token, services::Completion done) {
        kq::api::RegisterToken::call(services::background(), token, std::move(done));
    };
    firebase->initCloudMessaging();
}

Scene* makeTitleScene() {
    auto* scene = make<Scene>();
    scene->add<ColorLayer>(palette::sky);
    auto* title = scene->add<Label>(platform::appName, "", 96.f);
    title->setTextColor(palette::ink);
    title->setPosition(visibleSize().center());
    return scene;
}

}  // namespace

void connectLayers() {
    connectCore();
    connectData();
    connectAnalytics();
}

Scene* makeLanguageScene() {
    return makeTitleScene();
}

Scene* makeStartUpScene() {
    return makeTitleScene();
}

}  // namespace app
