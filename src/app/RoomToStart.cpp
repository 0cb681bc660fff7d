#include "app/RoomToStart.h"

#include "core/Resources.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/Ui.h"
#include "core/kqhelper/Zip.h"
#include "core/popups/KQConnectionPopup.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Tasks.h"

namespace app {

using namespace engine;

namespace {

/// A look at the disk costs a system call, and a parent takes longer than this to make room.
constexpr float secondsBetweenLooks = 2;

/// Looks again every few seconds while the popup lives, and says how much room is still to be made.
void lookForRoom(KQConnectionPopup& popup, const std::string& dataFolder, const Callback& start) {
    popup.after(secondsBetweenLooks, [&popup, dataFolder, start] {
        if (const std::uint64_t missing = roomMissingToStart(dataFolder); missing > 0) {
            popup.sayNoRoomToStart(static_cast<std::int64_t>(missing));
            return lookForRoom(popup, dataFolder, start);
        }
        // The start replaces the scene that holds the popup, so it comes once the popup's own call is over.
        post(start);
    });
}

/// "Try again" closes the popup, and a new one opens while there is still no room.
void sayNoRoom(Node& scene, const std::string& dataFolder, const Callback& start) {
    const std::uint64_t missing = roomMissingToStart(dataFolder);
    KQConnectionPopup* popup = missing == 0 ? nullptr
                                            : KQConnectionPopup::createNoRoomToStart(
                                                  static_cast<std::int64_t>(missing),
                                                  [&scene, dataFolder, start] { sayNoRoom(scene, dataFolder, start); });
    // Without its popup, the start says what fails.
    if (!popup) return post(start);
    scene.addChild(popup, kqhelper::ui::overlayZ);
    lookForRoom(*popup, dataFolder, start);
}

}  // namespace

std::uint64_t roomMissingToStart(const std::string& dataFolder) {
    const auto room = kqhelper::utils::freeBytesAt(dataFolder);
    return room && *room < roomToStart ? roomToStart - *room : 0;
}

void launchWhenThereIsRoom(LaunchOptions options) {
    const std::string dataFolder = files::writableFolder();
    if (roomMissingToStart(dataFolder) == 0) return Application::launch(std::move(options));

    // Logged as every warning is: the log may lie on the full disk too, where a write fails.
    logWarning("the disk of {} is too full to open the app's data: it needs {} bytes more", dataFolder,
               roomMissingToStart(dataFolder));
    // Only what the popup shows: the rest of the start writes.
    kqhelper::language::init();
    core::setUpResources();
    Scene* scene = make<Scene>();
    stage::replaceAll(scene);
    auto launch = std::make_shared<LaunchOptions>(std::move(options));
    sayNoRoom(*scene, dataFolder, [launch] { Application::launch(std::move(*launch)); });
}

}  // namespace app
