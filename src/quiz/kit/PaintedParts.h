#pragma once

#include <functional>
#include <vector>

#include "engine/draw/DrawNode.h"
#include "quiz/content/geometry/KQTrace.h"
#include "quiz/kit/ColorPad.h"

namespace kit {

/// Where the trace's point of that order lies on the picture that the object shows, as it is drawn, in the world.
/// An order that no point has gives the picture's lower left corner.
engine::Vec2 placeOnPicture(const math::KQTrace& trace, int order, const Math_Object& picture);
/// A part cut out of a picture is placed by the middle of its box, and its point deep inside, where its label and the
/// finger go, has its number plus this.
constexpr int insideOffset = 100;
/// Where the part of that number is surely touched: its point deep inside, or its point when it has no other.
engine::Vec2 insideOnPicture(const math::KQTrace& trace, int order, const Math_Object& picture);

/// The parts of a picture, drawn over one another in one box, which the child paints with a finger in the colour of
/// the pad's pen. The quiz hears the touches itself, so that a stroke is judged on the path that the finger took: it
/// paints the one part under most of that path. A finger that slips a little over the line still paints the part
/// that it meant, what lies outside every part does not count, and a stroke that meets no part paints nothing. While
/// the finger moves, a crayon line in the pen's colour follows it. A tap is a stroke of one point.
class PaintedParts final : public Part {
public:
    PaintedParts(Quiz& quiz, const ColorPad& pad) : Part(quiz), _pad(pad) {}

    /// The type's rule for a stroke that ended on a part: it judges the pad's colour there, and paints or refuses.
    std::function<void(Math_Object* part)> onStroke;

    /// Takes the parts, from the lowest up. Only what a part draws takes the finger.
    void take(const std::vector<Math_Object*>& parts);
    /// Begins to hear touches, once the parts stand on the screen; `crayonZ` is the crayon line's place among them.
    void listen(int crayonZ);
    /// Hears no more touches.
    void stop();

    /// The highest part whose drawing lies under the point of the world, or null.
    Math_Object* partAt(engine::Vec2 point) const;
    /// The part under most of the path; null when the path meets none.
    Math_Object* partUnder(const std::vector<engine::Vec2>& path) const;

    /// The type takes its parts away.
    void hide() override { stop(); }

private:
    void begin(engine::Vec2 point);
    void follow(engine::Vec2 point);
    void end(bool judged);

    const ColorPad& _pad;
    std::vector<Math_Object*> _parts;
    std::vector<engine::Vec2> _path;
    engine::Ref<engine::DrawNode> _crayon;
    engine::ListenerId _listener = 0;
    bool _stroking = false;
};

}  // namespace kit
