// The two screens that make an e-mail address the account's, by a code that is sent to it.
#pragma once

#include "account/manage/APAccountBaseV3.h"
#include "account/manage/ResendCountdown.h"

/// What both share: sending the code, the wait before another, and checking it.
class EmailCodeScreen : public APAccountBaseV3 {
protected:
    using APAccountBaseV3::APAccountBaseV3;

    /// The layout has the field "confirmcode_textfield", and the button "btn_sendcode", which calls onSendCode().
    bool loadWithCode(std::string_view file);
    virtual void onSendCode() = 0;
    /// A failure is shown, and may be tried again at once.
    void sendCode(const std::string& address, engine::Callback onSent = {});
    /// Checks the typed code, stores the address and finishes the flow.
    void verify(const std::string& address, engine::Callback done);
    bool isCountingDown() const { return _countdown.isRunning(); }

private:
    engine::TextField* _code = nullptr;
    ResendCountdown _countdown;
    /// A code serves once, so when only the pending password failed, only that is tried again.
    std::string _verifiedAddress;
};

/// Confirms the address that the parent gave for the e-book. It has the code sent as it opens.
class APAccountConfirmOTP final : public EmailCodeScreen {
public:
    APAccountConfirmOTP(std::string address, std::string pendingPassword);

private:
    void onSendCode() override;
    void onSubmit() override;
    void onCancel() override;

    std::string _address;
};

/// Adds or changes the account's address.
class APAccountUpdateEmail final : public EmailCodeScreen {
public:
    explicit APAccountUpdateEmail(std::string pendingPassword);

private:
    void onSendCode() override;
    bool canSubmit() const override;
    void onEdited() override;
    void onSubmit() override;
    void onCancel() override;
    void report(bool changed) const;

    engine::TextField* _email = nullptr;
    std::string _currentEmail;
    /// Where the last code went; empty before the first.
    std::string _newEmail;
    bool _codeRequested = false;
};
