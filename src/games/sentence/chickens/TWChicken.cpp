#include "games/sentence/chickens/TWChicken.h"

#include "games/framework/Sounds.h"

#include "core/media/GAFWrapper.h"
#include "engine/Random.h"
#include "engine/draw/Label.h"
#include "engine/widgets/LayoutLoader.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Props.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr float slowest = 100;
constexpr float dropSpeed = 700;
constexpr float fontSize = 44;
constexpr float smallestFont = 24;
constexpr int heldZ = 1000;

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
    playEffect("sounds/chickens_to_coop/chicken_drag.mp3");
    _touchStart = getPosition();
    stopAllActions();
    setZ(heldZ);
    // Its word goes over the others' words while it is carried across them.
    _wordPlace->setZ(heldZ);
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
    if (_wordPlace) _wordPlace->setPosition(position);
}

void TWChicken::onCleanup() {
    Layout::onCleanup();
    if (_wordPlace) _wordPlace->removeFromParent();
}

void TWChicken::run() {
    _animation->playSequence("run", true);
    const float speed = slowest * (1 + randomFloat());
    // It turns while the whole of it, and of its word, is still on the screen.
    const float width = getParent()->getContentSize().width;
    const float margin = getContentSize().width * getScale() / 2;
    const bool toRight = getX() < width / 2;
    const Vec2 target{toRight ? width - margin : margin, getY()};
    // It is drawn facing left.
    _animation->setFlippedX(toRight);
    Layout::run(sequence(engine::moveTo(getPosition().distanceTo(target) / speed, target), call([this] { run(); })));
}

void TWChicken::drop(Callback landed) {
    const Vec2 lane{getX(), _touchStart.y};
    Layout::run(sequence(engine::moveTo(getPosition().distanceTo(lane) / dropSpeed, lane),
                         call([this, landed = std::move(landed)] {
                             landed();
                             run();
                         })));
}
