#pragma once

#include <string_view>

#include "core/Popup.h"

/// Shows a link as plain text and, for one of the product's site, each of its parameters on a line.
class KQQRInfo final : public Popup {
public:
    /// For the caller to add to its scene. Null when the layout cannot be loaded.
    static KQQRInfo* createView(std::string_view link);

    explicit KQQRInfo(std::string_view link);
};
