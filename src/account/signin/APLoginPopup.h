#pragma once

#include "account/signin/APPopupBase.h"

struct ReponseData;

/// Asks for the password of a known account, and is the way into its recovery.
class APLoginPopup final : public APPopupBase {
public:
    explicit APLoginPopup(account::Contact contact);

private:
    bool canSubmit() const override;
    void onSubmit() override;
    void onForgetPasswordClicked();
    void recover(const ReponseData& ways);

    account::Contact _contact;
    engine::TextField* _password = nullptr;
};
