#include "app/Wiring.h"

#include "analytics/DynamicLinksListener.h"
#include "analytics/EventLogger.h"
#include "core/Hooks.h"
#include "core/Palette.h"
#include "engine/Engine.h"
#include "engine/draw/ColorLayer.h"
#include "engine/draw/Label.h"
#include "platform/AppInfo.h"
#include "platform/Config.h"
#include "platform/Platform.h"
#include "quiz/content/media/AudioHelper.h"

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
}

Scene* makeLanguageScene() {
    return makeTitleScene();
}

Scene* makeStartUpScene() {
    return makeTitleScene();
}

}  // namespace app
