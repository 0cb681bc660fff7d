#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/Object.h"

namespace engine {
class Node;
}

namespace kq::analytics {

/// Takes the links that arrive from outside. One whose path is "app" names a page or a skill: it is remembered
/// for the main screen, which opens it. Any other is left in a setting, and with the QR reader, for the worksheet
/// screens.
class DynamicLinksListener {
public:
    /// The setting that holds the last link that was not for a page of the app.
    static constexpr const char* receivedLinkKey = "key.qrcode.scan.received";

    static DynamicLinksListener* getInstance();

    static void OnDynamicLinkReceived(const std::string& link);
    /// Acts on an in-app link, split by url_parse.
    static void handleDynamicLinks(std::map<std::string, std::string> parts);

    /// Whether the page that the task names is in the scene.
    static bool isSameScene(const std::string& task, engine::Node* scene);
    static bool sceneHaveView(engine::Node* scene, const std::string& name);
    /// Whether the running scene is the main screen's, which is named "main_scene".
    static bool isMainScene();

    /// The in-app link last remembered. The main screen acts on it when it comes up.
    std::string QR_DEEP_LINK;

    /// Closes the scan view, which it is given.
    std::function<void(engine::Node&)> closeScanView;
    /// Replaces the running scene by a new main screen, with the app's transition of that many seconds.
    std::function<void(float seconds)> showMainScreen;
    /// Opens the system's notification settings, where the device has any.
    engine::Callback openNotificationSettings;

private:
    void openPage(const std::string& task, const std::string& link);
    void openSkill(const std::string& skillId, const std::string& link);
    /// Remembers the link, and has the main screen built afresh when it has been up already.
    void accept(const std::string& link);

    engine::Owner _owner;
    engine::Timer _rebuild{_owner};
};

}  // namespace kq::analytics
