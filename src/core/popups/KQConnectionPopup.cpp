/*
 * Shows one popup for several troubles: no connection, refused data, a full disk or a folder that
 * cannot be written. show() posts its work, reuses a popup that is already open and picks the
 * text; the create functions prepare one for the caller to add. The callbacks are members that
 * have to be set before the popup enters the scene, where onEnter() uses them to choose the
 * buttons.
 */
#include "core/popups/KQConnectionPopup.h"

#include "core/kqhelper/Language.h"
#include "engine/Shortage.h"
#include "engine/Tasks.h"
#include "engine/widgets/Text.h"

using namespace engine;

namespace {

// Given to the popup when it is shown; the next show() finds an open one by it.
constexpr const char* popupName = "popup_connection_error";
constexpr Size loneButtonSize{600, 80};
constexpr std::int64_t bytesInMegabyte = 1'000'000;

}  // namespace

void KQConnectionPopup::show(Callback onRetry, Callback onCancel, int z, bool isRefused) {
    post([onRetry = std::move(onRetry), onCancel = std::move(onCancel), z, isRefused] {
        auto* open = stage::running() ? stage::running()->getChildByName<KQConnectionPopup>(popupName) : nullptr;
        KQConnectionPopup* popup = open ? open : createView();
        if (!popup) return;
        // Asked for once there is a popup to tell it, so a layout that fails to load does not use
        // up the shortage. Want of room goes before a refusal when both hold.
        if (const auto shortage = files::takeShortage()) {
            popup->sayNoRoom(shortage->neededBytes);
        } else if (isRefused) {
            popup->sayRefused();
        }
        popup->setName(popupName);
        popup->_retryCallback = onRetry;
        popup->_cancelCallback = onCancel;
        // Added last, because entering the scene reads the callbacks set above.
        if (!open) kqhelper::ui::addToRunningScene(popup, z);
    });
}

KQConnectionPopup* KQConnectionPopup::createView() {
    return makeLoaded<KQConnectionPopup>();
}

KQConnectionPopup::KQConnectionPopup() {
    // The buttons read the members when pressed, so new callbacks given to an open popup take
    // effect.
    load("csb/connection.csb", "connection",
         {{"onTry", [this] { answer(_retryCallback); }}, {"onCancel", [this] { answer(_cancelCallback); }}});
}

void KQConnectionPopup::onEnter() {
    Node* retry = need("button_retry");
    Node* cancel = need("button_cancel");
    // With neither callback, cancel is the button that stays.
    if (!_retryCallback) {
        showOnly(cancel, retry);
    } else if (!_cancelCallback) {
        showOnly(retry, cancel);
    }
    Popup::onEnter();
}

KQConnectionPopup* KQConnectionPopup::createNoRoomToStart(std::int64_t neededBytes, Callback onRetry) {
    KQConnectionPopup* popup = createView();
    if (!popup) return nullptr;
    popup->sayNoRoomToStart(neededBytes);
    // No cancel callback is set, so the retry button stands alone.
    popup->_retryCallback = std::move(onRetry);
    return popup;
}

KQConnectionPopup* KQConnectionPopup::createCannotWriteToStart(const std::string& folder, Callback onRetry) {
    KQConnectionPopup* popup = createView();
    if (!popup) return nullptr;
    kqhelper::language::setDisplayTextByKey(popup->need<Text>("lb.connection.error.title"), "storage.readonly.title");
    popup->need<Text>("lb.connection.instruction")
        ->setText(kqhelper::language::formatDisplayText("storage.readonly.instruction", {folder}));
    popup->_retryCallback = std::move(onRetry);
    return popup;
}

void KQConnectionPopup::sayNoRoomToStart(std::int64_t neededBytes) {
    sayNoRoom(neededBytes, "storage.start.title", "storage.start.instruction");
}

void KQConnectionPopup::sayNoRoom(std::int64_t neededBytes, const char* titleKey, const char* instructionKey) {
    // Rounds up, so that the room asked for is enough: 1,000,000 bytes give 1 and 1,000,001 give
    // 2. The floor of 1 keeps a need of 0 from asking for 0 megabytes.
    const std::int64_t megabytes = std::max<std::int64_t>(1, (neededBytes + bytesInMegabyte - 1) / bytesInMegabyte);
    kqhelper::language::setDisplayTextByKey(need<Text>("lb.connection.error.title"), titleKey);
    need<Text>("lb.connection.instruction")
        ->setText(kqhelper::language::formatDisplayText(instructionKey, {megabytes}));
}

void KQConnectionPopup::sayRefused() {
    kqhelper::language::setDisplayTextByKey(need<Text>("lb.connection.error.title"), "lessons.refused.title");
    kqhelper::language::setDisplayTextByKey(need<Text>("lb.connection.instruction"), "lessons.refused.instruction");
}

void KQConnectionPopup::showOnly(Node* button, Node* hidden) {
    hidden->setVisible(false);
    // A button without a parent has no width to be centred in and keeps its place; in a parent of
    // 800 it goes to 400.
    if (button->getParent()) button->setX(button->getParent()->getWidth() / 2);
    doLayout(*button, loneButtonSize);
}
