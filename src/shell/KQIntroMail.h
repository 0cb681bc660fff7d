#pragma once

#include "core/Popup.h"

/// Asks the parent for an e-mail address and a phone number, for which the server may have a gift.
class KQIntroMail final : public Popup {
public:
    /// Null when the layout cannot be loaded.
    static KQIntroMail* createView() { return makeLoaded<KQIntroMail>(); }

    KQIntroMail();

    void onEnter() override;

private:
    void onSend();
    void onSkip();
};
