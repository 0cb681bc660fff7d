#pragma once

#include "engine/widgets/Layout.h"

namespace kq {

/// A row of dots, of which one marks the current page. At first that is the first.
class PageDot final : public engine::Layout {
public:
    PageDot(int count, float spacing, float dotSize, engine::Color inactive, engine::Color active);

    /// An index outside the row changes nothing.
    void enableDot(int index);

private:
    engine::Color _inactive;
    engine::Color _active;
};

}  // namespace kq
