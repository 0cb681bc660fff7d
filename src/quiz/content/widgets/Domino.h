#pragma once

#include "engine/widgets/Layout.h"

/// A domino tile, twice as tall as it is wide.
class Domino final : public engine::Layout {
public:
    Domino();

    /// The first value is the lower half's, or the left one's when the tile lies. Any but 0 to 5 shows six pips.
    void setDomino(int first, int second, int width, bool vertical);

private:
    void drawDots(int value, int offset, engine::Vec2 center);
};
