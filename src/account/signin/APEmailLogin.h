#pragma once

#include "account/signin/APPopupBase.h"

/// Asks for an e-mail address, and leads to what the server wants next of it: a code, a password, a registration or
/// Google's sign-in. It works within the login view, which hears its events.
class APEmailLogin final : public APPopupBase {
public:
    APEmailLogin();

    void onEnter() override;

private:
    void fitAddress();
    void onSubmit() override;
    void onGoogle();
    void onCancel() override;

    engine::TextField* _address = nullptr;
};
