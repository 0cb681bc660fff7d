#pragma once

#include <string>

#include "account/signin/APPopupBase.h"

/// Offers the parents' e-book in return for an e-mail address, and then leads on to making that the account's.
class APEnterEmailPopup final : public APPopupBase {
public:
    /// The setting that counts how often the parent has declined.
    static constexpr const char* dismissalsKey = "def_skip_counter_for_enter_info_thread";

    /// Asks for an e-mail address over the node, or over the running scene, when the account has none, unless the
    /// parent is a guest or abroad, was asked in the last three days, or has declined three times. Tells whether it
    /// did.
    static bool offer(engine::Node* parent = nullptr);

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
