#pragma once

// The one place where the layers are joined. Application calls these, in this order.

namespace engine {
class Scene;
}

namespace app {

/// Starts the app's own server if the configuration leaves any host to it, and gives those hosts its address.
void startLocalServer();
/// Sets the hooks through which lower layers reach higher ones.
void connectLayers();

/// The first scene until a language has been chosen.
engine::Scene* makeLanguageScene();
/// The first scene from then on.
engine::Scene* makeStartUpScene();

}  // namespace app
