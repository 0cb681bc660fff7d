#pragma once

// The one place where the layers are joined. main() opens the app's own server and reads what the first scene shows
// while the window opens; Application starts that server, connects the layers and makes the first scene.

#include <filesystem>
#include <memory>

#include "engine/Ahead.h"
#include "engine/Geometry.h"
#include "platform/Config.h"
#include "server/Server.h"

namespace engine {
class Scene;
class Value;
}  // namespace engine

namespace app {

/// The app's own server, with its stores in the data folder, if the configuration leaves any host to it; else null.
/// It needs no engine, so the program opens it on a thread of its own while the window opens. Throws
/// engine::StartError.
std::unique_ptr<server::Server> openLocalServer(const platform::Config& config,
                                                const std::filesystem::path& dataFolder);
/// Gives the hosts left to the app's own server its address; opens the server first where it was not given.
void startLocalServer(std::unique_ptr<server::Server> local);
/// Sets the hooks through which lower layers reach higher ones.
void connectLayers();

/// The first scene until a language has been chosen.
engine::Scene* makeLanguageScene();
/// The first scene from then on.
engine::Scene* makeStartUpScene();
/// What the first scene of a launch with these settings shows, that is worth reading while the window opens: the
/// lagoon's animations and pictures, the fonts, and the larger pictures of the scene on it. Any thread may call it
/// once the engine's folders are set.
engine::ScreenFiles firstSceneFiles(const engine::Value& settings, engine::Size window, bool fullscreen);

}  // namespace app
