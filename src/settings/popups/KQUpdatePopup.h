#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/Popup.h"

/// Tells the parent of a newer version of the app. A required update cannot be dismissed.
class KQUpdatePopup final : public Popup {
public:
    struct Information {
        std::string title;
        std::string message;
        std::string url;
        /// A caption, or a JSON object with one for each language.
        std::string label_button;
    };
    /// Major, minor and patch.
    using Version = std::array<int, 3>;

    /// Stores a notice, which is JSON text. It is judged by the next show.
    static void updateInformation(std::string_view json);
    /// Opens the stored notice over the running scene when it is due. True when one is open afterwards.
    static bool show();
    /// A part that is missing, or is no number, is 0.
    static Version stringToSemanticVersion(std::string_view text);

    KQUpdatePopup(const Information& info, bool required);

private:
    void onOK();

    std::string _updateUrl;
    bool _isRequired;
};
