#pragma once

#include "core/Popup.h"

/// Says that the servers could not be reached, and offers to try again.
class KQConnectionPopup final : public Popup {
public:
    /// Opens the popup in the running scene on the next step, from any thread. An empty callback hides its button.
    /// While one is open, this only gives its buttons the new callbacks. A z of 0 means above everything.
    static void show(engine::Callback onRetry, engine::Callback onCancel = {}, int z = 0);
    /// Null when the layout cannot be loaded.
    static KQConnectionPopup* createView();

    KQConnectionPopup();
    void onEnter() override;

private:
    void showOnly(Node* button, Node* hidden);

    engine::Callback _retryCallback;
    engine::Callback _cancelCallback;
};
