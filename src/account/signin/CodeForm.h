#pragma once

#include <optional>

#include "account/manage/ResendCountdown.h"
#include "account/signin/APPopupBase.h"

/// A form for a one-time code: four boxes that mirror the unseen "textfield", and "btn_resend" with its countdown.
class CodeForm : public APPopupBase {
protected:
    /// To be called once the layout is loaded.
    /// The cursor shows for `cursorShown` seconds and hides as long.
    void setUpCode(std::string_view submitButton, account::Input input, ResendCountdown::Titles titles,
                   float cursorShown = 0.3f);
    const std::string& code() const;
    void clearCode();
    /// With the titles' own start, or with or without the number until the first tick.
    void startCountdown(std::optional<bool> numberAtStart = std::nullopt);
    bool canSubmit() const override;
    void onEdited() override;

private:
    engine::TextField* _code = nullptr;
    ResendCountdown _countdown;
    ResendCountdown::Titles _titles;
    float _cursorShown = 0.3f;
};
