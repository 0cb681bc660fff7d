#pragma once

#include <string>

#include "core/Popup.h"

/// A message with one or two buttons. To restyle one, find "message", "ok", "cancel" or "button_close" in it.
class KQAlert final : public Popup {
public:
    enum class Type {
        DeleteProfile = 1,
        SwitchRetina = 2,
        /// Its message holds "$(profile_name)", for the caller to replace.
        AskPermission = 10,
        ExitApplication = 12,
        SkipGame = 13,
        ViralGift = 16,
        ConfirmSignOut = 17,
    };

    /// Each is a dictionary key or a finished text. A button with no caption is left out.
    struct AlertInfo {
        std::string title;
        std::string message;
        std::string ok;
        std::string cancel;
    };

    /// Shows the alert in the running scene, with its close button. A z of 0 means above everything.
    /// Throws std::out_of_range for a number that is no Type. Never null.
    static KQAlert* show(Type type, engine::Callback onOk = {}, engine::Callback onCancel = {}, int z = 0);
    /// The same without the close button.
    static KQAlert* show(const AlertInfo& info, engine::Callback onOk = {}, engine::Callback onCancel = {}, int z = 0);

    explicit KQAlert(const AlertInfo& info, engine::Callback onOk = {}, engine::Callback onCancel = {});

private:
    void fill(const AlertInfo& info);
    /// Gives the button that holds the caption.
    Node* setCaption(std::string_view labelName, std::string_view caption);
};
