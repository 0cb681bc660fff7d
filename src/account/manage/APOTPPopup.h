#pragma once

#include <functional>

#include "account/signin/CodeForm.h"

/// Takes the four digits of a code that has just been sent, and checks them with the server: a recovery code, or the
/// code that makes a new number or address the account's.
class APOTPPopup final : public CodeForm {
public:
    enum class Purpose { Recovery, NewContact };

    /// Gets the token that allows a change of password, which may be empty. It is for this to close the popup.
    using Completion = std::function<void(const std::string& token)>;

    /// Has a recovery code sent. `done` hears whether it was, and the message of a failure.
    static void sendCode(const engine::Owner& owner, const account::Contact& contact,
                         std::function<void(bool, const std::string&)> done);

    /// Puts the popup for the code just sent to a contact new to the account over `host`. Once the code is right the
    /// popup closes and `onVerified` runs; `onCancelled` runs if the parent closes it. False when it cannot be shown.
    static bool askForNewContact(engine::Node& host, const account::Contact& contact, engine::Callback onVerified,
                                 engine::Callback onCancelled = {});

    /// Has a code sent to the account's own number, or its address when it has none, and puts the popup for it over
    /// `host`, with `why` under it: the proof of the account that the server asks for before it takes a new contact.
    /// Once the code is right the popup closes and `onProven` runs; `onCancelled` runs if the parent closes it. False
    /// when the account has no contact or the popup cannot be shown.
    static bool askToProveAccount(engine::Node& host, const std::string& why, engine::Callback onProven,
                                  engine::Callback onCancelled);

    /// `onCancelled`, when given, is called when the parent closes the popup.
    APOTPPopup(account::Contact contact, Completion onVerified, Purpose purpose = Purpose::Recovery,
               engine::Callback onCancelled = {});

private:
    void onSubmit() override;
    void onCancel() override;
    void onResend();

    static constexpr std::string_view warningIcon = "icon_warning";
    static constexpr std::string_view warningLine = "warning_label";

    account::Contact _contact;
    Completion _onVerified;
    Purpose _purpose;
    engine::Callback _onCancelled;
};
