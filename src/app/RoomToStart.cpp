#include "app/RoomToStart.h"

#include <functional>

#include "app/DataFolderLock.h"
#include "core/Resources.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/Ui.h"
#include "core/kqhelper/Zip.h"
#include "core/popups/KQConnectionPopup.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Tasks.h"
#include "engine/Value.h"

namespace app {

using namespace engine;

namespace {

/// A look at the disk costs a system call, and a parent takes longer than this to make room.
constexpr float secondsBetweenLooks = 2;

/// What keeps the start waiting, for as long as it lasts.
struct Hindrance {
    std::function<bool()> lasts;
    /// The popup that says so, with "Try again"; null when it cannot be loaded.
    std::function<KQConnectionPopup*(Callback onRetry)> say;
    /// Brings what the open popup says up to date, where it changes.
    std::function<void(KQConnectionPopup&)> sayAgain;
};

/// Looks again every few seconds while the popup lives.
void lookAgain(KQConnectionPopup& popup, const Hindrance& hindrance, const Callback& start) {
    popup.after(secondsBetweenLooks, [&popup, hindrance, start] {
        if (hindrance.lasts()) {
            if (hindrance.sayAgain) hindrance.sayAgain(popup);
            return lookAgain(popup, hindrance, start);
        }
        // The start replaces the scene that holds the popup, so it comes once the popup's own call is over.
        post(start);
    });
}

/// "Try again" closes the popup, and a new one opens while the hindrance lasts.
void sayWhatHinders(Node& scene, const Hindrance& hindrance, const Callback& start) {
    KQConnectionPopup* popup =
        hindrance.lasts() ? hindrance.say([&scene, hindrance, start] { sayWhatHinders(scene, hindrance, start); })
                          : nullptr;
    // Without its popup, the start says what fails.
    if (!popup) return post(start);
    scene.addChild(popup, kqhelper::ui::overlayZ);
    lookAgain(*popup, hindrance, start);
}

/// Only what the popup shows: the rest of the start writes.
void waitOnAScreenOfItsOwn(const Hindrance& hindrance, const Callback& start) {
    core::setUpResources();
    Scene* scene = make<Scene>();
    stage::replaceAll(scene);
    sayWhatHinders(*scene, hindrance, start);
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
    kqhelper::language::init();
    const auto missing = [dataFolder] { return static_cast<std::int64_t>(roomMissingToStart(dataFolder)); };
    const Hindrance fullDisk{
        [missing] { return missing() > 0; },
        [missing](Callback onRetry) { return KQConnectionPopup::createNoRoomToStart(missing(), std::move(onRetry)); },
        [missing](KQConnectionPopup& popup) { popup.sayNoRoomToStart(missing()); }};
    auto launch = std::make_shared<LaunchOptions>(std::move(options));
    waitOnAScreenOfItsOwn(fullDisk, [launch] { Application::launch(std::move(*launch)); });
}

void waitUntilWritable(const std::string& dataFolder, Callback onWritable) {
    logWarning("the data folder {} cannot be written: waiting until it can", dataFolder);
    kqhelper::language::init();
    // The folder's settings, read as they were stored: the engine's own lie elsewhere.
    const auto stored = Value::fromJson(files::readIfPresent(dataFolder + "/settings.json").value_or(""));
    if (const auto language = stored ? kqhelper::language::getDisplayLangIdIn(*stored) : std::nullopt)
        kqhelper::language::overrideDisplayLangId(language);
    const Hindrance readOnly{[dataFolder] { return !canWriteDataFolder(dataFolder); },
                             [dataFolder](Callback onRetry) {
                                 return KQConnectionPopup::createCannotWriteToStart(dataFolder, std::move(onRetry));
                             },
                             {}};
    waitOnAScreenOfItsOwn(readOnly, [onWritable = std::move(onWritable)] {
        kqhelper::language::overrideDisplayLangId(std::nullopt);
        onWritable();
    });
}

}  // namespace app
