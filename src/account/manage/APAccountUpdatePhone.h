/*
 * The screen holds the old number beside the typed one, to refuse a change that changes nothing.
 */
#pragma once

#include "account/manage/APAccountBaseV3.h"

/// Adds or changes the account's phone number.
class APAccountUpdatePhone final : public APAccountBaseV3 {
public:
    explicit APAccountUpdatePhone(std::string pendingPassword);

private:
    void onSubmit() override;
    void onCancel() override;
    void report(bool changed) const;

    engine::TextField* _phone = nullptr;
    std::string _phoneCode;
    // Read once on opening, and empty when the account had no number.
    std::string _currentPhone;
};
