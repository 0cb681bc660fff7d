/*
 * Plays both sides of the hunt with one node type: a fish that carries a word along its lane, and
 * a shark that crosses the screen to bite it. A fish needs `setLane` before `swim`, which reads
 * both points of the lane; back at the start, it asks its listener for a new word. Movement is
 * built from chained engine actions, and `_busy` stays set while a swim, a return or a dash is
 * under way.
 */
#include "games/catching/shark/TWGameShark2_Fish.h"

#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/widgets/LayoutLoader.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Sounds.h"
#include "games/framework/WhileAlive.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr int colourCount = 4;
/// Towards the head, where the belly is, and clear of the eye with the widest word.
constexpr float labelShift = 8;
constexpr float dashSpeed = 3000;
/// A numeral as large as the belly allows; a longer word shrinks to fit the fish, which it may cover beyond the belly,
/// but to no less than the app's smallest caption.
constexpr float labelSize = 52;
constexpr float labelFloor = 24;
constexpr Size labelBox{136, 60};

std::string fishAnimation(int colour) {
    constexpr std::string_view names[] = {"Blue_fish", "green_fish", "orange_fish", "pink_fish"};
    return AssetFolder{"shark2"}.animationInFolder(names[colour]);
}

}  // namespace

// A shark returns early, with touch off and no label, so `setWord` is for fish only and
// `setMirrored` has to check `_label`.
TWGameShark2_Fish::TWGameShark2_Fish(Role role, Listener listener) : _role(role), _listener(std::move(listener)) {
    loadLayout(*this, "csb/game/shark2/GameShark2_Fish.csb");
    setAnchorPoint(anchor::center);
    auto* touch = need<Layout>("layout_touch");
    const Vec2 middle = getContentSize().center();
    if (_role == Role::Shark) {
        touch->setTouchEnabled(false);
        _animation = addAnimation(*this, "gaf/shark2/shark/shark.gaf", middle + Vec2{0, 30});
        _animation->playSequence("open");
        return;
    }
    touch->onClick([this] {
        // Further taps in the same swim are dropped; `swim` clears the flag.
        if (std::exchange(_tapped, true)) return;
        if (_listener.tapped) _listener.tapped(*this);
    });
    _colour = randomInt(0, colourCount - 1);
    _animation = addAnimation(*this, fishAnimation(_colour), middle);
    _animation->play(true);
    _label = addLabel(*this, "", labelSize, middle + Vec2{labelShift, 0}, 1'000'000);
}

// Fits with the same sizes and box as `setWord`, so the two agree on a word's size.
float TWGameShark2_Fish::fittedSize(const std::string& word) {
    // Lettered as on a fish, on a holder that is never shown.
    const Ref<Node> holder = make<Node>();
    Label* label = addLabel(*holder, "", labelSize, {});
    setTextToFit(*label, word, labelSize, labelBox, labelFloor);
    return label->getFontSize();
}

void TWGameShark2_Fish::setWord(std::string word) {
    _word = std::move(word);
    setTextToFit(*_label, _word, labelSize, labelBox, labelFloor);
}

// Flips the animation alone, so that the word stays readable; the label only changes sides to stay
// towards the head.
void TWGameShark2_Fish::setMirrored(bool mirrored) {
    _mirrored = mirrored;
    _animation->setScaleX(mirrored ? -1 : 1);
    if (_label) _label->setX(getContentSize().center().x + (mirrored ? -labelShift : labelShift));
}

// Stopping the old actions also drops their closing call. The position is set before `setMirrored`
// because the side of the start point decides the facing: in a window 1000 wide, a start at 1200
// gives a fish that faces left.
void TWGameShark2_Fish::swim() {
    _tapped = false;
    setMayReachPastEdge(false);
    _busy = true;
    const float speed = randomFloat(100, 200);
    stopAllActions();
    setVisible(true);
    setPosition(_lane[0]);
    setMirrored(getX() >= visibleSize().width / 2);
    // A leg of 600 at speed 150 takes 4 seconds, and the way back takes as long.
    const float seconds = _lane[0].distanceTo(_lane[1]) / speed;
    run(sequence(easeIn(moveTo(seconds, _lane[1]), 1), delayFor(0.1f), easeOut(moveTo(seconds, _lane[0]), 1),
                 call([this] {
                     // The word changes at the start point, off the screen, and before the fish
                     // counts as free.
                     if (_listener.wantsWord) _listener.wantsWord(*this);
                     _busy = false;
                     timer = 0;
                 })));
}

void TWGameShark2_Fish::comeIn() {
    _tapped = true;
    const Size window = visibleSize();
    setPosition({-200, 0.5f * window.height});
    setMirrored(false);
    run(easeIn(moveTo(2.25f, window.center()), 2));
}

void TWGameShark2_Fish::goOut() {
    const Size window = visibleSize();
    run(sequence(delayFor(0.2f), easeOut(moveTo(2.25f, {window.width + 600, 0.5f * window.height}), 2), removeSelf()));
}

// The step of 1 to 3 can't come round to the old colour: colour 3 with a step of 2 gives 5 % 4 =
// 1.
void TWGameShark2_Fish::takeOtherColour() {
    // One of the three other colours, by chance.
    _colour = (_colour + randomInt(1, colourCount - 1)) % colourCount;
    _animation->removeFromParent();
    _animation = addAnimation(*this, fishAnimation(_colour), getContentSize().center());
    _animation->play(true);
    setMirrored(_mirrored);
}

// Cuts a swim short, and with it the request for a new word and the reset of `timer`.
void TWGameShark2_Fish::returnToStart() {
    stopAllActions();
    _busy = true;
    run(sequence(delayFor(0.2f), easeOut(moveTo(0.75f, _lane[0]), 2), call([this] { _busy = false; })));
}

void TWGameShark2_Fish::dashAt(TWGameShark2_Fish& fish) {
    const Size window = visibleSize();
    const Vec2 goal = fish.getPosition();
    _busy = true;
    const bool fromLeft = goal.x > window.width / 2;
    setX(fromLeft ? -600 : window.width + 600);
    setMirrored(!fromLeft);
    const Vec2 exit{fromLeft ? window.width + 600 : -600, 0.5f * window.height};
    // Moves the drawing, not the node: 100 back when shark and fish face the same way, 50 when
    // they meet head on.
    const float bodyShift = fromLeft ? (fish.isFacingRight() ? -100 : -50) : (fish.isFacingRight() ? 50 : 100);
    _animation->setX(getContentSize().center().x + bodyShift);
    _animation->playSequence("open");
    run(sequence(easeIn(moveTo(getPosition().distanceTo(goal) / dashSpeed, goal), 1.5f),
                 call(whileAlive(fish, [this, exit](TWGameShark2_Fish& fish) {
                     playEffect("sounds/shark2/shark_eat.mp3");
                     if (_listener.bitten) _listener.bitten(fish);
                     // The steps from here on hold no reference to the fish, so they don't depend
                     // on what the listener did with it.
                     _animation->playSequence("bite", false, [this, exit] {
                         _animation->playSequence("swim", true);
                         run(sequence(easeOut(moveTo(getPosition().distanceTo(exit) / dashSpeed, exit), 1.5f),
                                      call([this] { _busy = false; })));
                     });
                 }))));
}
