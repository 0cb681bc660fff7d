#include "quiz/types/comparing/chooseobjects/LineUp.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/widgets/ImageView.h"
#include "quiz/kit/Staging.h"
#include "quiz/kit/Things.h"

using namespace engine;

namespace chooseobjects {
namespace {

/// How near to the line a thing must be dropped to snap onto it.
constexpr float snapDistance = 20;
/// Points above the foot of the screen: the line that standing things slide down to.
constexpr float floorLine = 75;

}  // namespace

LineUp::LineUp(kit::Quiz& quiz, const kit::Quiz::Objects& things)
    : _quiz(quiz), _things(things), _moves(quiz, _noGroups) {
    _moves.rules = {.onDrop = [this](Math_Object* thing, Math_Group*, Math_Group*, Vec2) { dropped(thing); },
                    .nextMove = [this] { return next(); }};
}

void LineUp::take(Math_Object* thing, bool lying) {
    _taken = true;
    _lying = lying;
    thing->setMoveDirection(lying ? math::common::MoveDirection::horizontal : math::common::MoveDirection::vertical);
    _moves.take(thing);
}

void LineUp::layOut(Rect area) const {
    _lying ? kit::layOutInColumn(kit::Nodes(_things), area) : kit::layOutInLine(kit::Nodes(_things), area);
}

void LineUp::showLine(Rect area) {
    _line = make<ImageView>(kit::Quiz::getUIPath("common/line/line_1.png"));
    if (_lying) {
        const float widest = kit::largestSize(_things).width;
        _at = std::floor(area.center().x - widest / 2);
        _line->setFixedSize({_line->getWidth(), area.size.height});
        _quiz.addScenery(_line, {_at, area.center().y});
        // Each starts further from the line than a drop that snaps onto it.
        for (Math_Object* thing : _things)
            thing->setPosition({_at + thing->getWidth() / 2 + 10.0f * randomInt(3, 10), thing->getPosition().y});
    } else {
        // Under the things, from the first to the last and half a thing beyond each.
        const float first = _things.front()->getPosition().x;
        const float last = _things.back()->getPosition().x;
        _at = floorLine;
        _line->setFixedSize({_line->getWidth(), std::abs(last - first) + kit::largestSize(_things).width});
        _line->setRotation(90);
        _quiz.addScenery(_line, {(first + last) / 2, _at});
        // Each starts further above the line than a drop that snaps onto it.
        for (Math_Object* thing : _things)
            thing->setPosition({thing->getPosition().x, _at + thing->getHeight() / 2 + randomInt(30, 50)});
    }
    kit::fadeInAfter(_line, 1.0f, 0.4f);
}

void LineUp::end() {
    if (!_line) return;
    for (Math_Object* thing : _things) thing->setTouch(math::common::TouchPermission::tap);
    kit::fadeOutAfter(std::exchange(_line, nullptr), 0, 0.5f);
}

Vec2 LineUp::placeOnLine(const Math_Object* thing) const {
    const Vec2 at = thing->getPosition();
    if (_lying) return {_at + thing->getWidth() / 2, at.y};
    return {at.x, _at + thing->getHeight() / 2};
}

kit::GroupMoves::Move LineUp::next() const {
    if (!isOn() || _quiz.getState() != kit::Quiz::State::playing) return {};
    const auto left = std::ranges::find_if(
        _things, [](const Math_Object* o) { return o->getTouch() == math::common::TouchPermission::drag; });
    if (left == _things.end()) return {};
    return {.object = *left, .at = (*left)->getParent()->toWorld(placeOnLine(*left)), .swipes = true};
}

void LineUp::dropped(Math_Object* thing) {
    // Dropped, it stays where it is, off the line or on it, but whole in the window and below the question bar.
    thing->leaveParent();
    _quiz.addChildNode(thing, 2);
    thing->setPosition(kit::wholeBelowQuestion({thing->getWidth(), thing->getHeight()}, thing->getPosition()));
    const Vec2 target = placeOnLine(thing);
    const Vec2 at = thing->getPosition();
    const float off = _lying ? std::abs(at.x - target.x) : std::abs(at.y - target.y);
    if (_quiz.getState() != kit::Quiz::State::playing || off >= snapDistance) return;
    thing->run(moveTo(0.15f, target));
    thing->setTouch(math::common::TouchPermission::none);
    if (++_lined == std::ssize(_things)) _quiz.solve(0.15f);
}

}  // namespace chooseobjects
