#include "core/popups/KQConnectionPopup.h"

#include "engine/Tasks.h"

using namespace engine;

namespace {

constexpr const char* popupName = "popup_connection_error";
constexpr Size loneButtonSize{600, 80};

}  // namespace

void KQConnectionPopup::show(Callback onRetry, Callback onCancel, int z) {
    post([onRetry = std::move(onRetry), onCancel = std::move(onCancel), z] {
        auto* open = stage::running() ? stage::running()->getChildByName<KQConnectionPopup>(popupName) : nullptr;
        KQConnectionPopup* popup = open ? open : createView();
        if (!popup) return;
        popup->setName(popupName);
        popup->_retryCallback = onRetry;
        popup->_cancelCallback = onCancel;
        if (!open) kqhelper::ui::addToRunningScene(popup, z);
    });
}

KQConnectionPopup* KQConnectionPopup::createView() {
    return makeLoaded<KQConnectionPopup>();
}

KQConnectionPopup::KQConnectionPopup() {
    load("csb/connection.csb", "connection",
         {{"onTry", [this] { answer(_retryCallback); }}, {"onCancel", [this] { answer(_cancelCallback); }}});
}

void KQConnectionPopup::onEnter() {
    Node* retry = need("button_retry");
    Node* cancel = need("button_cancel");
    if (!_retryCallback) {
        showOnly(cancel, retry);
    } else if (!_cancelCallback) {
        showOnly(retry, cancel);
    }
    Popup::onEnter();
}

void KQConnectionPopup::showOnly(Node* button, Node* hidden) {
    hidden->setVisible(false);
    if (button->getParent()) button->setX(button->getParent()->getWidth() / 2);
    doLayout(*button, loneButtonSize);
}
