#pragma once

#include <string>

#include "games/framework/DraggablePiece.h"
#include "games/framework/Props.h"

namespace frogsentence {

/// The folder of the game's own pictures, animations and sounds.
inline constexpr commongames::AssetFolder assets{"frogsentence"};

}  // namespace frogsentence

namespace engine {
class ImageView;
}

/// A leaf that carries one answer of the frog's sentence: a word written on it, or a picture in its middle. It keeps
/// the grip by which it was taken, so it moves as far as the finger does, whatever the scale of its parent.
class TextLeaf final : public commongames::DraggablePiece {
public:
    /// With `isPicture`, the text is the path of the picture that the leaf shows.
    TextLeaf(std::string text, bool isPicture);

    const std::string& getText() const { return _text; }
    /// Whether the touch that ended last was cancelled rather than let go.
    bool wasCancelled() const { return _cancelled; }
    /// Lights up and pulses, as when the frog lands on it.
    void flash();

protected:
    void onTouchPhase(engine::TouchPhase phase, engine::Vec2 world) override;

private:
    std::string _text;
    engine::ImageView* _leaf = nullptr;
    bool _cancelled = false;
};
