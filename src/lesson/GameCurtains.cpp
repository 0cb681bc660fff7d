/*
 * Covers a view with self-removing animations and a pair of trees while the screen behind is
 * exchanged. The trees' movements and the timers that play the cheer and call back run side by
 * side without waiting for each other. They agree only because both are worked out from
 * closedAfter and the length of the cheer, so a change to one timing has to be carried over to the
 * other.
 */
#include "lesson/GameCurtains.h"

#include "core/media/GAFAnimation.h"
#include "engine/Engine.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/media/AudioHelper.h"
#include "quiz/content/media/GAFAnimationPool.h"

using namespace engine;
using math::AudioHelper;

namespace lesson {
namespace {

constexpr int animationZ = topZ - 2;
constexpr int treeZ = topZ - 1;
constexpr float slideSeconds = 0.5f;
/// From the start of a closing until the trees have met and rested.
constexpr float closedAfter = 0.75f;
/// How far each tree steps aside for the cheer.
constexpr float parting = 512;

/// Plays an animation once over the middle of the view, and returns its length.
float playOnce(Node& view, std::string_view file) {
    GAFAnimation* animation = GAFAnimationPool::getInstance()->getGAFOFullpath(file);
    if (!animation) return closedAfter;
    animation->setAnchorPoint(anchor::center);
    animation->setPosition(visibleSize().center());
    view.addChild(animation, animationZ);
    animation->play(false, [animation] { animation->stopAnimation(true); });
    return animation->getDuration();
}

/// The side is -1 for the left tree and 1 for the right one.
void runTree(Node& view, float side, bool finished, float cheerSeconds) {
    const Size screen = visibleSize();
    auto* tree = make<ImageView>("ui/tree.png");
    tree->setFlippedX(side < 0);
    tree->setTouchEnabled(true);
    // The leaves at its inner edge reach over the middle, so that the two leave no gap.
    constexpr float overlap = 110;
    const Vec2 closed = screen.center() + Vec2{side * (tree->getWidth() / 2 - overlap), 0};
    // From the closed place the inner edge lies 110 past the middle; half a screen plus that
    // overlap brings it exactly to the screen's edge.
    const Vec2 away = closed + Vec2{side * (screen.width / 2 + overlap), 0};
    const auto slideTo = [](Vec2 place) { return moveTo(slideSeconds, place); };
    const Action close = sequence(slideTo(closed), delayFor(closedAfter - slideSeconds));
    // With a cheer of 4 s the trees are closed until 0.75, apart at 1.25, wait 2.75 until 4, are
    // closed again until 4.75 and rest until 5. That is cheerSeconds + 1, when playGameClosing
    // calls back and the trees slide away.
    const Action standAside = sequence(slideTo(closed + Vec2{side * parting, 0}),
                                       delayFor(cheerSeconds - closedAfter - slideSeconds), close, delayFor(0.25f));
    tree->setPosition(away);
    view.addChild(tree, treeZ);
    tree->run(sequence(close, finished ? standAside : Action(), slideTo(away), removeSelf()));
}

void rustle() {
    AudioHelper::getInstance()->playEffect("sounds/fun/close_grass.mp3");
}

}  // namespace

void playGameOpening(Node& view, Callback covered) {
    // Halfway through the animation is taken as the moment when all is covered.
    view.after(playOnce(view, "GAFs/games/game_start/game_start.gaf") / 2, std::move(covered));
    AudioHelper::getInstance()->playEffect("sounds/fun/water_rise.mp3");
    AudioHelper::getInstance()->play("sounds/did_ezeri/play_game.mp3");
}

void playGameClosing(Node& view, bool finished, Callback covered) {
    constexpr std::string_view cheerFile = "GAFs/games/game_ended/game_ended.gaf";
    // Asked for here only to learn its length. If there is none, even a finished game gets the
    // plain closing.
    const GAFAnimation* cheer = finished ? GAFAnimationPool::getInstance()->getGAFOFullpath(cheerFile) : nullptr;
    const float cheerSeconds = cheer ? cheer->getDuration() : 0;
    for (const float side : {-1.f, 1.f}) runTree(view, side, cheer != nullptr, cheerSeconds);
    if (!cheer) return view.after(closedAfter, std::move(covered));

    rustle();
    // The cheer starts as the trees begin to part, and lies under them because animationZ is below
    // treeZ. It ends at cheerSeconds + 0.75, behind trees that have met again.
    view.after(closedAfter, [&view, cheerFile] {
        playOnce(view, cheerFile);
        AudioHelper::getInstance()->playEffect("sounds/fun/win.mp3");
    });
    view.after(cheerSeconds, rustle);
    view.after(cheerSeconds + 1, std::move(covered));
}

void playGameAnimation(Node& view, bool coming) {
    GAFAnimation* animation = GAFAnimationPool::getInstance()->getGAFOFullpath(
        coming ? "GAFs/games/game_start/game_start.gaf" : "GAFs/games/game_ended/game_ended.gaf");
    if (!animation) return;
    if (coming) animation->setAnchorPoint({0.15f, 0.2f});
    animation->setPosition(visibleSize().center());
    view.addChild(animation, treeZ);
    animation->play(false, [animation] { animation->stopAnimation(true); });
}

}  // namespace lesson
