#pragma once

#include "engine/Stage.h"

/// What several of the shell's screens do alike.
namespace shell {

/// A new scene with the view, so named, in front of the lagoon.
engine::Scene* sceneOnLagoon(engine::Node* view, std::string name);

/// Fades over to the scene, which takes the running one's place.
void changeScene(engine::Scene* scene, float seconds);

/// Writes the number of unread notifications on the badge "notification_unread", which is hidden when there are none.
void showUnreadBadge(engine::Node& view);

}  // namespace shell
