/*
 * Builds the popup that asks about a link from outside and turns both of its buttons into one
 * answer. updateData() keeps the link and shows its title; the buttons then end in finish(), with
 * the link to open it or an empty text to decline.
 */
#include "qr/KQQRReceivedPopup.h"

#include "engine/widgets/Text.h"
#include "qr/WorksheetLinks.h"

using namespace engine;

KQQRReceivedPopup* KQQRReceivedPopup::createView(const std::string& link) {
    KQQRReceivedPopup* popup = makeLoaded<KQQRReceivedPopup>();
    if (!popup) return nullptr;
    popup->setName("qr_received_popup");
    popup->updateData(link);
    return popup;
}

KQQRReceivedPopup::KQQRReceivedPopup() {
    load("csb/qr_code/qr_received_popup.csb", "bg",
         {{"onOpen", [this] { onOpen(); }}, {"onClose", [this] { onClose(); }}});
}

void KQQRReceivedPopup::updateData(const std::string& link) {
    _link = link;
    _title = qr::popupTitleOf(link);
    if (auto* label = find<Text>("title")) label->setText(_title);
}

// Silent, and the answer is heard before the popup slides out.
void KQQRReceivedPopup::onOpen() {
    finish(_link);
}

void KQQRReceivedPopup::onClose() {
    finish("");
}

void KQQRReceivedPopup::finish(const std::string& link) {
    // A second tap while the popup closes must not answer again.
    if (isClosing()) return;
    if (_callback) _callback(link);
    doDisappear();
}
