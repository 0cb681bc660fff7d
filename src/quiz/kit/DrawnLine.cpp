/*
 * Keeps the moving line and the finished ones on two separate nodes, so that the one under the
 * finger can be wiped and redrawn at each move while the others stay untouched. Keeping a line
 * also wipes the moving one, whose place it takes.
 */
#include "quiz/kit/DrawnLine.h"

#include <cmath>

using namespace engine;

namespace kit {

DrawnLine::DrawnLine(Look look) : _look(look), _kept(make<DrawNode>()), _following(make<DrawNode>()) {}

void DrawnLine::follow(Vec2 from, Vec2 finger) {
    _following->clear();
    _following->drawSegment(from, finger, _look.radius, _look.color);
}

void DrawnLine::bend(Vec2 from, Vec2 control, Vec2 to, float width) {
    _following->clear();
    _following->drawQuadCurve(from, control, to, width, _look.color);
}

void DrawnLine::keep(Vec2 from, Vec2 to) {
    _following->clear();
    if (!_look.dashes) return _kept->drawSegment(from, to, _look.radius, _look.color);
    // Dashes of even length from the start; the last one ends where the line ends.
    const float length = from.distanceTo(to);
    // At least one dash, even for a line of no length. With dashes of 50, a line of 120 gets
    // three: 0 to 50, 50 to 100 and 100 to 120.
    const int count = std::max(1, static_cast<int>(std::ceil(length / _look.dash)));
    for (int i = 0; i < count; ++i) {
        const Vec2 start = from.lerp(to, length > 0 ? std::min(1.f, i * _look.dash / length) : 0.f);
        // Taking `to` itself for the last dash also keeps a line of no length from dividing by
        // zero here.
        const Vec2 end = i + 1 == count ? to : from.lerp(to, (i + 1) * _look.dash / length);
        _kept->drawSegment(start, end, _look.radius, i % 2 == 0 ? _look.color : *_look.dashes);
    }
    _kept->drawDot(from, _look.radius, _look.color);
    _kept->drawDot(to, _look.radius, _look.color);
}

void DrawnLine::clear() {
    _kept->clear();
    _following->clear();
}

}  // namespace kit
