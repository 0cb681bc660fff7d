#pragma once

#include <string>

#include "games/framework/Props.h"

/// An egg in its nest, with an answer on its shell.
class HatchingEggs_Item final : public engine::Layout {
public:
    /// It takes no tap, and hides its answer, until it is revealed.
    HatchingEggs_Item(const std::string& answer, engine::Callback onTap);

    void reveal();
    /// Jumps for joy, or cracks a little and shakes.
    void showAnswer(bool right);

private:
    GAFWrapper* _egg;
    engine::Label* _label;
};
