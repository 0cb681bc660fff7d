#include "games/sentence/chickens/TWChicken.h"

#include <algorithm>

#include "core/media/GAFWrapper.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "engine/widgets/LayoutLoader.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr float slowest = 100;
constexpr float dropSpeed = 700;
constexpr float fontSize = 44;
constexpr float smallestFont = 24;
constexpr int heldZ = 1000;
/// A running chicken keeps itself and its word so far inside the window.
constexpr float edgeMargin = 8;

}  // namespace

Label* TWChicken::getWordLabel() const {
    return _wordPlace->getChildByName<Label>("word");
}

TWChicken::TWChicken(DataAdapter word, Node& words, std::function<void(TWChicken&, Vec2)> dropped)
    : _word(std::move(word)), _dropped(std::move(dropped)) {
    loadLayout(*this, "csb/game/chickens_to_coop/chicken.csb");
    setAnchorPoint(anchor::center);
    // The place of its word has the chicken's own frame, and so the word stands in the layout's text box.
    _wordPlace = words.add<Node>();
    _wordPlace->setAnchorPoint(getAnchorPoint());
    _wordPlace->setContentSize(getContentSize());
    _wordPlace->setScale(getScaleX(), getScaleY());
    _wordPlace->setPosition(getPosition());
    const Node* text = need("text");
    Label* label = addLabel(*_wordPlace, "", fontSize, text->getBoundingBox().center(), 2);
    setTextToFit(*label, _word.text, fontSize, text->getContentSize(), smallestFont);
    label->setName("word");
    _wordPlace->setVisible(false);
    _animation = GAFWrapper::createGAF("gaf/chicken/chicken.gaf", need("image"));
    after(randomFloat() * 0.4f, [this] { _animation->playSequence("run", true); });
    setTouchEnabled(true);
    onTouch([this](Widget*, TouchPhase phase) {
        onTouchChicken(phase, phase == TouchPhase::Moved ? getTouchMovePosition() : getTouchEndPosition());
    });
}

void TWChicken::onTouchChicken(TouchPhase phase, Vec2 world) {
    if (phase == TouchPhase::Began) return pickUp();
    if (!_held) return;
    if (phase == TouchPhase::Moved) return moveTo(world);
    letGo();
}

void TWChicken::pickUp() {
    _held = true;
    _running = false;
    playEffect("sounds/chickens_to_coop/chicken_drag.mp3");
    _touchStart = getPosition();
    stopAllActions();
    setZ(heldZ);
    // Its word goes over the others' words while it is carried across them.
    _wordPlace->setZ(heldZ);
    _wordPlace->setVisible(true);
    _animation->playSequence("drag", false,
                             [this](auto*, const std::string&) { _animation->playSequence("dragidle", true); });
    playEffect(_word.audio);
}

void TWChicken::moveTo(Vec2 world) {
    setPosition(getParent()->toLocal(world));
}

void TWChicken::letGo() {
    _held = false;
    _wordPlace->setZ(0);
    if (_dropped) _dropped(*this, getWorldPosition());
}

void TWChicken::setPosition(Vec2 position) {
    Layout::setPosition(position);
    if (!_wordPlace) return;
    _wordPlace->setPosition(position);
    // Coming in from beyond the yard's edge, it shows its word once the whole word is on the screen, never cut.
    if (!_wordPlace->isVisible() && getParent()) {
        const Rect word = getWordBox();
        _wordPlace->setVisible(word.minX() >= 0 && word.maxX() <= visibleSize().width);
    }
}

void TWChicken::onCleanup() {
    Layout::onCleanup();
    if (_wordPlace) _wordPlace->removeFromParent();
}

Rect TWChicken::getBodyBox() const {
    return find("image")->getWorldBox();
}

Rect TWChicken::getWordBox() const {
    return getWordLabel()->getWorldBox();
}

std::pair<float, float> TWChicken::runningRoom() const {
    // The window's x of its middle where it, or its word, would touch either edge.
    const float middle = getWorldPosition().x;
    const Rect body = getWorldBox();
    const Rect word = getWordBox();
    const float left = middle - std::min(body.minX(), word.minX());
    const float right = std::max(body.maxX(), word.maxX()) - middle;
    return {left + edgeMargin, visibleSize().width - right - edgeMargin};
}

bool TWChicken::isRunningOnScreen() const {
    if (!_running || _held) return false;
    const auto [least, most] = runningRoom();
    const float x = getWorldPosition().x;
    return x >= least - 1 && x <= most + 1;
}

void TWChicken::run() {
    const auto [least, most] = runningRoom();
    const float x = getWorldPosition().x;
    // Coming in from beyond an edge it runs in; otherwise across to the farther side.
    runTo(x < least || (x <= most && x < visibleSize().width / 2));
}

void TWChicken::turnAround() {
    runTo(!_headsRight);
}

void TWChicken::runTo(bool toRight) {
    stopAllActions();
    _running = true;
    _headsRight = toRight;
    _animation->playSequence("run", true);
    const float speed = slowest * (1 + randomFloat());
    const auto [least, most] = runningRoom();
    const Vec2 target{getParent()->toLocal({toRight ? most : least, getWorldPosition().y}).x, getY()};
    // It is drawn facing left.
    _animation->setFlippedX(toRight);
    Layout::run(sequence(engine::moveTo(getPosition().distanceTo(target) / speed, target), call([this] { run(); })));
}

void TWChicken::drop(Callback landed) {
    _running = false;
    const Vec2 lane{getX(), _touchStart.y};
    Layout::run(sequence(engine::moveTo(getPosition().distanceTo(lane) / dropSpeed, lane),
                         call([this, landed = std::move(landed)] {
                             landed();
                             run();
                         })));
}
