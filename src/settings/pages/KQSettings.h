#pragma once

#include <string_view>
#include <vector>

#include "core/Popup.h"

namespace engine {
class CheckBox;
}

/// The parent's settings: a list of options, and beside it the page of the chosen one.
class KQSettings final : public Popup {
public:
    /// Null when the layout cannot be loaded.
    static KQSettings* createView();

    KQSettings();

    /// It runs as the popup starts to close.
    void setCloseCallback(engine::Callback callback) { _closeCallback = std::move(callback); }
    const engine::Callback& getCloseCallback() const { return _closeCallback; }

    /// Chooses an option by its name, such as "option.storage". Sound ("option.av") and language have no place in the
    /// list: they are parts of the general option, which is lit for them.
    void onOption(std::string_view name);

    void onEnter() override;
    void doAppear() override;
    /// The panel drops out by the screen's height.
    void doDisappear() override;

private:
    void updateUnreadNotifications();
    void showPage(std::string_view name);
    void onClose();

    std::vector<engine::Ref<engine::CheckBox>> _options;
    engine::Callback _closeCallback;
};
