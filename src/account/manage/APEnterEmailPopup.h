#pragma once

#include <string>

#include "account/signin/APPopupBase.h"

/// Offers the parents' e-book in return for an e-mail address, and then leads on to making that the account's.
/// APAccountBaseV3::checkShowingEnterEmailPopup decides when.
class APEnterEmailPopup final : public APPopupBase {
public:
    /// The setting that counts how often the parent has declined.
    static constexpr const char* dismissalsKey = "def_skip_counter_for_enter_info_thread";

    APEnterEmailPopup();

private:
    /// A long address is drawn smaller, so that all of it stays in the field.
    void onEdited() override;
    void onSubmit() override;
    void onCancel() override;
    void onSent();
    static constexpr std::string_view warningIcon = "img_notice";
    static constexpr std::string_view warningLine = "label_notice";

    engine::TextField* _email = nullptr;
};
