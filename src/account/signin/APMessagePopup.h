#pragma once

#include "account/signin/APPopupBase.h"

/// A message with one button and a close button.
class APMessagePopup final : public APPopupBase {
public:
    /// Good news pops in; an error is there at once.
    enum MESSAGE_TYPE { NORMAL = 0, ERROR = 1 };

    /// The texts are finished ones, not keys. All but the message may be empty.
    struct Content {
        std::string message;
        engine::Callback onFinish;
        engine::Callback onCancel;
        std::string buttonTitle;
        /// Markup that is shown in place of the message.
        std::string richMessage;
    };

    APMessagePopup(MESSAGE_TYPE type, const Content& content);

private:
    void setButtonTitle(const std::string& title);
    void answer(const engine::Callback& callback);
};
