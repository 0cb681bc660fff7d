// A word of the space station: a pipe in the station line, and the socket that it leaves when it floats off.
#pragma once

#include <functional>
#include <limits>

#include "engine/widgets/Layout.h"
#include "games/words/spacestation/StationSentences.h"

namespace engine {
class ImageView;
class Label;
}  // namespace engine

/// A pipe that carries a word, written or as its picture. It sits fixed in the station until the game sends it
/// floating; then the child may drag it about until the game fits it into a slot for good. A touch speaks its word.
class SpacePipe final : public engine::Layout {
public:
    static constexpr engine::Size size{146, 90};

    SpacePipe();

    /// Shows the word; a picture that is no file shows its text instead. What `hideText` hid stays hidden.
    void setWord(const station::Word& word);
    const station::Word& getWord() const { return _word; }
    void hideText();
    /// The word fades in.
    void revealText();

    /// How far either side of its middle a pipe tilted by 20 degrees reaches, and how far above and below it.
    static constexpr float tiltedHalfWidth = 84;
    static constexpr float tiltedHalfHeight = 67;
    /// Where along its parent the right edge of a floating pipe may go, dropped or sent: a floating pipe's middle
    /// keeps `tiltedHalfWidth` in from the parent's left and from there. Unbounded until set.
    void setFloatRoom(float rightmost) { _rightmost = rightmost; }

    /// Called with the pipe each time that the child lets go of it.
    void setReleaseCallback(std::function<void(SpacePipe&)> callback) { _onRelease = std::move(callback); }

    /// Slides into a slot and is fixed there for good, and calls `landed` as it lands. A second call changes nothing.
    void attach(engine::Vec2 point, engine::Callback landed = {});
    /// Breaks off and floats to the point, tilted; it can be picked up once it gets there.
    void detach(engine::Vec2 point);
    /// The same, to a point 220 to 280 above or below the station line, near where it is, drawn again while it would
    /// lie on another floating pipe, so that no word that the child must read is covered.
    void detach();

    bool isAttached() const { return _attached; }
    /// Floating and at rest: a touch would pick it up.
    bool isDraggable() const { return !_attached && !_floating && !_held; }

private:
    void onTouched(engine::TouchPhase phase);
    /// Whether a pipe resting at the point would lie on another pipe that floats, or is on its way to float, there.
    bool liesOnAnother(engine::Vec2 point) const;
    /// The place along the parent nearest to x where a floating pipe stands whole in its room.
    float alongRoom(float x) const;
    /// The nearest place to the point where a floating pipe stands whole in its room, clear of the corner buttons.
    engine::Vec2 floatPlace(engine::Vec2 point) const;

    bool _attached = true;
    bool _floating = false;
    bool _held = false;
    bool _showsPicture = false;
    engine::ImageView* _pipe = nullptr;
    engine::Label* _label = nullptr;
    engine::ImageView* _picture = nullptr;
    engine::Vec2 _lastTouch;
    /// Where it floats, or is on its way to.
    engine::Vec2 _restsAt;
    float _rightmost = std::numeric_limits<float>::infinity();
    station::Word _word;
    std::function<void(SpacePipe&)> _onRelease;
};

/// The socket that a floating pipe leaves behind, which remembers the word that belongs there.
class SpacePipeSlot final : public engine::Node {
public:
    explicit SpacePipeSlot(station::Word word);

    const station::Word& getWord() const { return _word; }

private:
    station::Word _word;
};
