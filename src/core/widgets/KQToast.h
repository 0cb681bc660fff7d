#pragma once

#include <string>

#include "engine/widgets/Layout.h"

/// A short message that fades in over the running scene, stays for a while and removes itself.
class KQToast final : public engine::Layout {
public:
    /// It appears on the next step. The message is a finished text, not a key. Any thread may call this.
    static void show(std::string message, float seconds);
    /// Null when the layout cannot be loaded.
    static KQToast* createView(std::string message, float seconds);

private:
    void setMessage(std::string message);
};
