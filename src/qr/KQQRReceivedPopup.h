#pragma once

#include <functional>
#include <string>

#include "core/Popup.h"

/// Offers to open a worksheet link that came from outside, under the heading of the page that it names, or the title
/// that it carries. It answers with
/// the link to open it, or with an empty text when the child declines, however the popup is closed.
class KQQRReceivedPopup final : public Popup {
public:
    using Callback = std::function<void(const std::string& link)>;

    /// Named "qr_received_popup". Null without its layout.
    static KQQRReceivedPopup* createView(const std::string& link);
    KQQRReceivedPopup();

    void updateData(const std::string& link);
    void setCallback(Callback callback) { _callback = std::move(callback); }
    const std::string& getTitle() const { return _title; }

private:
    void onOpen();
    void onClose();
    void finish(const std::string& link);

    Callback _callback;
    std::string _link;
    std::string _title;
};
