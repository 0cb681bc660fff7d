#pragma once

#include "engine/widgets/Layout.h"

/// The busy indicator: it spins over the running scene and takes every touch. There is at most one.
class KQIndicator final : public engine::Layout {
public:
    /// It appears on the next step. Any thread may call this.
    static bool show();
    /// Removes it at once, from whichever scene it is in, and also undoes a show that is still on its way.
    static void hide();
    /// Null when the layout cannot be loaded.
    static KQIndicator* createView();
};
