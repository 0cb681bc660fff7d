/*
 * Answers a touch with sound, motion and tint. Sounds are picked among numbered takes, motions run
 * as actions on the block, and tints are taken back by a timer that the caller supplies.
 * Animations come from a pool and are added to the block's parent, so they do not move or scale
 * with the block.
 */
#include "quiz/framework/Feedback.h"

#include <fmt/format.h>

#include "core/media/GAFAnimation.h"
#include "engine/Engine.h"
#include "quiz/content/media/AudioHelper.h"
#include "quiz/content/media/GAFAnimationPool.h"

using namespace engine;

namespace math::feedback {
namespace {

constexpr int takesPerSound = 3;

void playSound(std::string_view name, int take) {
    AudioHelper::getInstance()->playEffect(fmt::format("common/{}_{}.mp3", name, take));
}

void tintDuring(Node* block, Node* tinted, Timer& untint, Color tint, Action motion) {
    tinted->setColor(tint);
    block->run(std::move(motion));
    // A timer, because the block's actions stop when it leaves.
    untint.after(0.6f, tinted->guarded([tinted] { tinted->setColor(colors::white); }));
}

}  // namespace

void playRightSound(int number) {
    playSound("correct", number >= 1 && number <= takesPerSound ? number : randomInt(1, takesPerSound));
}

void playTouchSound() {
    playSound("touch", randomInt(1, 2));
}

void playDropSound() {
    playSound("drop", randomInt(1, takesPerSound));
}

void playMoveBackSound() {
    playSound("moveback", randomInt(1, takesPerSound));
}

void showWrong(Node* block, Node* tinted, Timer& untint, Color tint) {
    playSound("wrong", randomInt(1, takesPerSound));
    // Two shakes of 0.3 seconds last as long as the tint, and each ends where it began.
    tintDuring(block, tinted, untint, tint, repeat(sequence(moveBy(0.15f, {8, 0}), moveBy(0.15f, {-8, 0})), 2));
}

void showRight(Node* block, Timer& untint, Node* tinted, float swellSeconds) {
    playRightSound();
    Action swell = sequence(easeBackIn(scaleTo(swellSeconds, 1.2f)), easeBackOut(scaleTo(0.25f, 1)));
    // Leaves the timer alone, so the caller can use it: Math_Answer restores its plate by it.
    if (!tinted) return block->run(std::move(swell));
    tintDuring(block, tinted, untint, rightTint, std::move(swell));
}

void playEffect(const std::string& animation, const Node* block, Vec2 worldPoint, int z, float scale) {
    Node* parent = block->getParent();
    // A block without a parent has nowhere to show an effect, so none is fetched.
    GAFAnimation* effect = parent ? GAFAnimationPool::getInstance()->getGAFO(animation) : nullptr;
    if (!effect) return;
    effect->setAnchorPoint(anchor::center);
    effect->setScale(scale);
    effect->setPosition(parent->toLocal(worldPoint));
    parent->addChild(effect, z);
    effect->play(false, [effect](auto&&...) { effect->stopAnimation(true); });
}

void playBurst(const Node* block, Vec2 worldPoint, int z) {
    // The shorter side decides: a block of 300 by 150 gets scale 1.
    playEffect(fmt::format("effect_{}", randomInt(1, 4)), block, worldPoint, z,
               std::min(block->getWidth(), block->getHeight()) / 150);
}

void playTick(Node* block, Timer& tick) {
    playTick(block, tick, block->getWorldPosition());
}

void playTick(Node* block, Timer& tick, Vec2 worldPoint, float scale) {
    // The point is fixed at the call, so a block that moves within the 0.2 seconds does not take
    // the tick along.
    tick.after(0.2f, [block, worldPoint, scale] { playEffect("tick", block, worldPoint, 20, scale); });
}

Action pop(float scale, float factor) {
    // At scale 0.5 and factor 1.2 it grows to 0.6, then settles at 0.5.
    return sequence(easeSineOut(scaleTo(0.2f, scale * factor)), easeBackOut(scaleTo(0.25f, scale)));
}

}  // namespace math::feedback
