#pragma once

#include "games/framework/DataAdapter.h"
#include "games/framework/DraggablePiece.h"

class GAFWrapper;

namespace WizardCauldron {

/// The colours of the stones, numbered as their pictures are.
constexpr int firstColour = 4;
constexpr int lastColour = 8;
engine::Color stoneColour(int number);

/// A coloured letter stone that breathes where it rests. The child drags it; it glows while held, and eases back to
/// its resting place unless the game keeps it.
class TextNode final : public commongames::DraggablePiece {
public:
    /// A colour number outside the stones' is drawn at random.
    TextNode(commongames::DataAdapter record, int colour = 0);

    const commongames::DataAdapter& getRecord() const { return _record; }
    engine::Color getColor() const { return stoneColour(_colour); }
    /// Places the stone at its resting place.
    void setBasePosition(engine::Vec2 position);
    engine::Vec2 getBasePosition() const { return _base; }
    /// Shows or hides the glow.
    void setEffectEnabled(bool enabled);
    bool isEffectEnabled() const;
    /// Stands still, for the flight into the cauldron.
    void stopBreathing();

    void onEnter() override;

private:
    commongames::DataAdapter _record;
    int _colour;
    engine::Vec2 _base;
    GAFWrapper* _glow = nullptr;
    bool _breathing = false;
};

}  // namespace WizardCauldron
