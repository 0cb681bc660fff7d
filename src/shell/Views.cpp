/*
 * Gives the shell's screens their shared lagoon backdrop, their change of scene and their badge of
 * unread notifications.
 */
#include "shell/Views.h"

#include "core/kqhelper/Ui.h"
#include "engine/widgets/Text.h"
#include "lesson/KQTransitionScene.h"
#include "quiz/framework/QuizBackground.h"
#include "settings/popups/KQNotifications.h"

using namespace engine;

namespace shell {

Scene* sceneOnLagoon(Node* view, std::string name) {
    view->setName(std::move(name));
    Scene* scene = kqhelper::ui::sceneWith(view);
    QuizBackground* lagoon = QuizBackground::create();
    scene->addChild(lagoon, -1);
    lagoon->onShow();
    return scene;
}

void changeScene(Scene* scene, float seconds) {
    stage::replace(scene, KQTransitionScene::create(seconds));
}

void showUnreadBadge(Node& view) {
    const int unread = KQNotifications::countUnread();
    // A view without the badge is left as it is. The count's parent is what gets hidden, so the
    // whole badge goes and not just its number.
    if (auto* count = view.find<Text>("notification_unread")) {
        count->setText(std::to_string(unread));
        count->getParent()->setVisible(unread > 0);
    }
}

}  // namespace shell
