#pragma once

#include <optional>

#include "account/manage/APAccountBaseV3.h"

/// Has a one-time code sent to an account's number or address. The right code leads to a new password, or deletes the
/// account. A parent who is signed in can choose only among the account's own contacts.
class APResetPasswordScreen final : public APAccountBaseV3 {
public:
    enum TYPE_OTP { OTP_RESET_PASSWORD = 0, OTP_DELETE_ACCOUNT = 1 };

    /// Slides the screen in over the running scene. The flow goes on once the password is reset.
    static void show(TYPE_OTP purpose, APAccountFlow flow = FLOW_NONE);

    /// Without a method, the account's number when it has one, or else a number.
    APResetPasswordScreen(TYPE_OTP purpose, APAccountFlow flow, std::optional<bool> byPhone = {});

private:
    void offerOwnContacts();
    void choose(bool byPhone);
    /// Another method gets a fresh screen of its own, which keeps nothing that was typed.
    void switchTo(bool byPhone);
    account::Contact contact() const;
    bool canSubmit() const override;
    void onSubmit() override;
    void onVerified(const account::Contact& contact, const std::string& token);

    TYPE_OTP _purpose;
    APAccountFlow _flow;
    bool _byPhone = true;
    std::string _phoneCode;
    engine::TextField* _phone = nullptr;
    engine::TextField* _email = nullptr;
};
