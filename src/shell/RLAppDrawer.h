#pragma once

#include <string>

#include "engine/widgets/Layout.h"

/// Presents the maker's other apps, and opens their store pages.
class RLAppDrawer final : public engine::Layout {
public:
    static RLAppDrawer* createDrawer() { return engine::make<RLAppDrawer>(); }

    RLAppDrawer();

private:
    /// The item's name begins with the code of its app.
    void select(const engine::Node& item);
    void onPlay();
};
