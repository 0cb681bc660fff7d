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
    _title = qr::receivedTitleOf(link);
    if (auto* label = find<Text>("title")) label->setText(_title);
}

void KQQRReceivedPopup::onOpen() {
    answer([this] {
        if (_callback) _callback(_link);
    });
}

void KQQRReceivedPopup::onClose() {
    answer([this] {
        if (_callback) _callback("");
    });
}
