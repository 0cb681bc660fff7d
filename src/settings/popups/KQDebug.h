#pragma once

#include "core/DebugSwitches.h"
#include "core/Popup.h"

/// The hidden developer panel. Apply wipes the device's data, records the switches and ends the app; Test opens the
/// developer tools over it.
class KQDebug final : public Popup, public DebugSwitches {
public:
    /// Null when the layout cannot be loaded.
    static KQDebug* createView();

    KQDebug();

private:
    void onApply();
    /// Gives the device a new random identifier of ten digits, as if it had never been registered.
    void onFakeId();
    void onTest();
};
