// The prompts that ask a parent for contact details, and thank them. Each keeps its layout's own texts until the
// server has sent some.
#pragma once

#include "account/signin/APPopupBase.h"

/// Reminds the parent that the account has no e-mail address.
class RemindingUpdateInfoPopup final : public APPopupBase {
public:
    explicit RemindingUpdateInfoPopup(engine::Callback onOK = {});

private:
    void onCancel() override;
};

/// The form for the name, the e-mail address and, if the parent likes, the phone number.
class GettingUserInfoPopup final : public APPopupBase {
public:
    explicit GettingUserInfoPopup(bool maySkip);

private:
    void onCancel() override;
    bool canSubmit() const override;
    void onSubmit() override;

    engine::TextField* _name = nullptr;
    engine::TextField* _email = nullptr;
    engine::TextField* _phone = nullptr;
};

/// Thanks the parent with the link to an e-book.
class RewardPopup final : public APPopupBase {
public:
    RewardPopup();

private:
    void onCancel() override;

    std::string _downloadLink;
};
