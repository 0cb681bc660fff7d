#pragma once

#include <functional>

#include "account/signin/CodeForm.h"

/// Takes the four digits of a recovery code that has just been sent, and checks them with the server.
class APOTPPopup final : public CodeForm {
public:
    /// Gets the token that allows a change of password, which may be empty. It is for this to close the popup.
    using Completion = std::function<void(const std::string& token)>;

    /// Has a recovery code sent. `done` hears whether it was, and the message of a failure.
    static void sendCode(const engine::Owner& owner, const account::Contact& contact,
                         std::function<void(bool, const std::string&)> done);

    APOTPPopup(account::Contact contact, Completion onVerified);

private:
    void onSubmit() override;
    void onResend();

    account::Contact _contact;
    Completion _onVerified;
};
