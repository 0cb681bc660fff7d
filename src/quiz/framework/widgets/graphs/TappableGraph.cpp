/*
 * Keeps a row of targets for each item and makes the row show the item's count. A tap stores the
 * new count and then calls updateItem(), which switches the targets on or off through
 * switchTarget(), at once or one after another. A derived graph must call clearTargets() before it
 * adds targets, since addTarget() writes to a row that has to exist.
 */
#include "quiz/framework/widgets/graphs/TappableGraph.h"

#include <fmt/format.h>

#include "engine/Random.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/media/AudioHelper.h"

using namespace engine;

namespace math {
namespace {

constexpr int popSounds = 6;

// Full opacity is the sign of a target that is on, so the opacity of a hint must stay below 255. A
// switch that still waits does not count.
bool isOn(const Math_Object* target) {
    return target->getImage()->getOpacity() == 255;
}

}  // namespace

void TappableGraph::setTappable(int index, bool tappable) {
    if (!hasTargets(index)) return;
    for (Math_Object* target : _targets[index]) {
        target->setTouch(tappable ? common::TouchPermission::tap : common::TouchPermission::none);
        target->setLocked(!tappable);
    }
}

void TappableGraph::enableTouchAll() {
    for (int index = 0; hasTargets(index); ++index) enableTouchItem(index);
}

void TappableGraph::disableTouchAll() {
    for (int index = 0; hasTargets(index); ++index) disableTouchItem(index);
}

GraphBase::Objects TappableGraph::getIconListAtItemIndex(int index) const {
    // Without rows there is no last one to fall back on.
    if (_targets.empty()) return {};
    return hasTargets(index) ? _targets[index] : _targets.back();
}

void TappableGraph::addTarget(int index, Math_Object* target, Vec2 position) {
    _targets[index].push_back(target);
    // Counted after the target is added, so the third target of a row sets the count to 3.
    const int count = std::ssize(_targets[index]);
    target->setComparisonValue("number", count);
    target->setTouchCallback(guarded([this, index, count](Math_Object*) { onTouchObject(index, count); }));
    place(target, position);
}

void TappableGraph::onTouchObject(int index, int count) {
    AudioHelper::getInstance()->playEffect(fmt::format("tracing/pop{}.mp3", randomInt(1, popSounds)));
    changeValueForItem(index, count);
    updateItem(index);
}

void TappableGraph::switchTarget(Math_Object* target, bool on, float delay) {
    // The opacity is fixed when the switch is ordered, not when it takes effect.
    const auto apply = [target, on, opacity = on ? 255 : _hintOpacity] {
        target->setImageColor(on ? colors::white : colors::black);
        target->getImage()->setOpacity(opacity);
    };
    engine::Timer& waiting = _switches.try_emplace(target, *target).first->second;
    // Without this an earlier delayed switch could still fire and undo the newer one.
    waiting.cancel();
    if (delay > 0) {
        waiting.after(delay, apply);
    } else {
        apply();
    }
}

void TappableGraph::updateItem(int index) {
    if (!hasTargets(index)) return;
    const Objects& row = _targets[index];
    if (_animationMode == AnimationMode::FromNothing) {
        for (Math_Object* target : row) switchTarget(target, false);
    }
    const int value = getValueOfItem(index);
    // Counted after the reset above, which makes it 0 when starting from nothing, and before the
    // loop changes any target.
    const int shown = std::ranges::count_if(row, isOn);
    const float pace = _animationMode == AnimationMode::AtOnce ? 0 : unitSeconds;
    for (int k = 0; k < std::ssize(row); ++k) {
        const bool on = k < value;
        // From 2 to 5, the third, fourth and fifth target come on after 0, 0.1 and 0.2 seconds.
        // From 5 to 2, the fifth goes first, after 0.1, and the third last, after 0.3. The others
        // get no positive delay and are set at once.
        switchTarget(row[k], on, pace * (on ? k - shown : shown - k));
    }
}

}  // namespace math
