/*
 * Turns finger strokes over a picture's overlapping parts into the one part each stroke meant. The
 * touch listener drives begin, follow and end, which share _path and _stroking; on a lift,
 * partUnder samples the path through partAt, and the winner goes to onStroke. listen must run
 * before any stroke, because it makes the crayon node that begin and follow draw on.
 */
#include "quiz/kit/PaintedParts.h"

#include <map>

#include "engine/Engine.h"
#include "engine/widgets/ImageView.h"

using namespace engine;

namespace kit {

namespace {

/// Points between the samples of a path, so that a fast finger counts as much as a slow one.
constexpr float sampleStep = 5;
constexpr float crayonRadius = 12;
constexpr std::uint8_t crayonOpacity = 170;

}  // namespace

Vec2 placeOnPicture(const math::KQTrace& trace, int order, const Math_Object& picture) {
    const Node* image = picture.getImage();
    const Size size = image->getContentSize();
    const math::KQPoint point = trace.getPoint(order);
    // Trace points are in thousandths of the image: 500, 250 on a 200 by 80 image is the local
    // point 100, 20.
    return image->toWorld({size.width * point.horizontal_axis / 1000, size.height * point.vertical_axis / 1000});
}

Vec2 insideOnPicture(const math::KQTrace& trace, int order, const Math_Object& picture) {
    // Order 3 looks for point 103 first and falls back to point 3.
    const bool hasInside = std::ranges::count(trace.points, order + insideOffset, &math::KQPoint::order) > 0;
    return placeOnPicture(trace, hasInside ? order + insideOffset : order, picture);
}

void PaintedParts::take(const std::vector<Math_Object*>& parts) {
    _parts.insert(_parts.end(), parts.begin(), parts.end());
    for (Math_Object* part : parts) part->setTouchDetectedType(math::common::DetectedType::pixel);
}

void PaintedParts::listen(int crayonZ) {
    _crayon = make<DrawNode>();
    _quiz.addChildNode(_crayon, crayonZ);
    _listener = _quiz.addTouchListener({
        .began =
            [this](const Touch& touch) {
                // Checked only here, so a stroke already begun goes on if the quiz's state
                // changes.
                if (!_quiz.isControlEnabled() || _quiz.getState() != Math_Quiz::State::playing) return false;
                begin(touch.location);
                return true;
            },
        .moved = [this](const Touch& touch) { follow(touch.location); },
        .ended =
            [this](const Touch& touch) {
                follow(touch.location);
                end(true);
            },
        .cancelled = [this](const Touch&) { end(false); },
        .swallows = false,
    });
}

void PaintedParts::stop() {
    // The id becomes 0, so a second stop removes nothing.
    if (_listener != 0) _quiz.removeListener(std::exchange(_listener, 0));
    end(false);
}

Math_Object* PaintedParts::partAt(Vec2 point) const {
    for (auto part = _parts.rbegin(); part != _parts.rend(); ++part) {
        if ((*part)->getParent() && (*part)->isTouchedAt(point)) return *part;
    }
    return nullptr;
}

Math_Object* PaintedParts::partUnder(const std::vector<Vec2>& path) const {
    std::map<Math_Object*, int> samples;
    std::vector<Math_Object*> met;
    const auto count = [&](Vec2 point) {
        Math_Object* part = partAt(point);
        if (!part) return;
        // The map is ordered by pointer, so met keeps the order in which the path reached the
        // parts.
        if (samples[part]++ == 0) met.push_back(part);
    };
    if (!path.empty()) count(path.front());
    for (std::size_t i = 1; i < path.size(); ++i) {
        const float length = path[i - 1].distanceTo(path[i]);
        // A segment 23 long gives 4 steps, one shorter than 5 still gives one; its start was
        // already counted.
        const int steps = std::max(1, static_cast<int>(length / sampleStep));
        for (int step = 1; step <= steps; ++step) count(path[i - 1].lerp(path[i], static_cast<float>(step) / steps));
    }
    // The first part met wins a tie, as the finger began there.
    Math_Object* most = nullptr;
    for (Math_Object* part : met) {
        if (!most || samples[part] > samples[most]) most = part;
    }
    return most;
}

void PaintedParts::begin(Vec2 point) {
    _stroking = true;
    _path = {point};
    _crayon->clear();
}

void PaintedParts::follow(Vec2 point) {
    if (!_stroking || point == _path.back()) return;
    // Without a pen colour no line is drawn, but the path still grows and is judged.
    if (!_pad.color().empty()) {
        Color color = Quiz::getColor4B(_pad.color());
        color.a = crayonOpacity;
        _crayon->drawSegment(_crayon->toLocal(_path.back()), _crayon->toLocal(point), crayonRadius, color);
    }
    _path.push_back(point);
}

void PaintedParts::end(bool judged) {
    if (!std::exchange(_stroking, false)) return;
    if (_crayon) _crayon->clear();
    Math_Object* part = judged ? partUnder(_path) : nullptr;
    _path.clear();
    // The stroke is already cleared here, so a handler that calls stop finds nothing left to end.
    if (part && onStroke) onStroke(part);
}

}  // namespace kit
