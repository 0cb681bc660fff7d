// MakeEnoughQuiz's colouring: the child colours one white thing for each owner.
#include "engine/Engine.h"
#include "quiz/content/model/ActivityData.h"
#include "quiz/types/comparing/enough/MakeEnoughQuiz.h"

using namespace engine;

void MakeEnoughQuiz::createColoring() {
    const Images all = _data->getImages(0, _options.same, kqdata::White::With);
    // The last is the white one to colour, the owners have the role 0, and the first other is the colour it takes.
    _white = all.back();
    // Both searches stop before the white picture, so all.end() - 1 is what they return when
    // nothing is found, and the check below compares with that.
    const auto owner = std::ranges::find_if(all.begin(), all.end() - 1,
                                            [](const ImageRef& p) { return p->getComparisonValue("role") == 0; });
    const auto colored = std::ranges::find_if(all.begin(), all.end() - 1,
                                              [](const ImageRef& p) { return p->getComparisonValue("role") != 0; });
    math::requireSetup(owner != all.end() - 1 && colored != all.end() - 1,
                       "its pictures lack an owner or a coloured thing beside the white one");
    _colored = *colored;
    _objects = createPictures(_owners, *owner, _size);
    _things = createPictures(_owners + _extra, _white, _size, TouchPermission::tap);
    for (Math_Object* thing : _things) {
        thing->setComparisonValue("color", std::string("white"));
        thing->setTouchCallback([this](Math_Object* t) { onColor(t); });
    }
}

void MakeEnoughQuiz::showColoring() {
    const Size screen = visibleSize();
    const float h = _size.height;
    kit::layOutInLine(kit::Nodes(_things), {{0, screen.height * 0.5f - h}, {screen.width, 2 * h}});
    // The things go 0.8 of a height below the middle and the owners 1.6 above them, which leaves
    // the two rows evenly about the middle: 96 points each way for a height of 120.
    moveBy(_things, {0, -0.8f * h});
    const float step = _things.size() > 1 ? _things[1]->getPosition().x - _things[0]->getPosition().x : 0;
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        const Vec2 below = _things[i]->getPosition();
        // Without pairs the shorter row of owners is centred over the things: one extra thing at a
        // step of 140 shifts each owner by 70. With pairs, owner i stands right above thing i.
        _objects[i]->setPosition({below.x + (_options.pairs ? 0 : step * _extra / 2), below.y + 1.6f * h});
    }
    _pictures.showWhereTheyAre({.gap = 0.1f});
    _row.showWhereTheyAre({.delay = 0.3f, .gap = 0.1f});
    if (isUseDone()) showDoneButton(screen.at(0.5f, 0.15f));
}

void MakeEnoughQuiz::onColor(Math_Object* thing) {
    // A locked thing is coloured already, so it cannot enter _painted twice and be counted for two
    // owners.
    if (getState() != State::playing || thing->isLocked()) return;
    thing->onTouchObject(true);
    thing->setImage(_colored);
    thing->setComparisonValue("color", math::colorOf(_colored));
    thing->setLocked(true);
    _painted.push_back(thing);
    // The question goes on being said until the last one that is wanted is coloured.
    if (!isUseDone() && std::ssize(_painted) == _owners) {
        interruptQuestion();
        solve();
    }
}

void MakeEnoughQuiz::uncolor() {
    // _painted is emptied before the loop, so the next attempt counts from zero. Unlocking matters
    // as much as the picture, since onColor and nextToColor take a locked thing for a coloured
    // one.
    for (Math_Object* thing : std::exchange(_painted, {})) {
        thing->setImage(_white);
        thing->setComparisonValue("color", std::string("white"));
        thing->setLocked(false);
    }
}

// True with too many as well: at 4 coloured for 3 owners the button is still the next step, and
// onDone then has everything uncoloured. Without the button it stays false, as onColor solves the
// quiz itself.
bool MakeEnoughQuiz::coloredEnough() const {
    return isUseDone() && std::ssize(_painted) >= _owners;
}

Math_Object* MakeEnoughQuiz::nextToColor() const {
    const auto white = std::ranges::find_if(_things, [](const Math_Object* t) { return !t->isLocked(); });
    return white == _things.end() ? nullptr : *white;
}

void MakeEnoughQuiz::onGuideStarted() {
    if (_options.mode != Mode::color) return Quiz::onGuideStarted();
    // coloredEnough implies that the done button is in use, so _doneButton is not read in a quiz
    // without one.
    if (coloredEnough()) return guide()->guideByTouch(_doneButton->getWorldPosition());
    const Math_Object* white = nextToColor();
    white ? guide()->guideByTouch(white->getGuidePoint()) : guide()->guideNone();
}

void MakeEnoughQuiz::onAutoTesting() {
    if (_options.mode != Mode::color) return Quiz::onAutoTesting();
    playItself(3, 1, [this] {
        if (getState() != State::playing) return;
        if (coloredEnough()) return onDone(_doneButton);
        if (Math_Object* white = nextToColor()) onColor(white);
    });
}

void MakeEnoughQuiz::onEndingDisplay(Callback callback, float delay) {
    if (_options.mode != Mode::color) return Quiz::onEndingDisplay(std::move(callback), delay);
    disableControlQuiz();
    // Each owner receives a thing, in a zigzag row.
    const float h = _size.height;
    for (std::size_t i = 0; i < _objects.size() && i < _painted.size(); ++i) {
        Math_Object* owner = _objects[i];
        const Vec2 place = owner->getPosition() + Vec2{0, i % 2 == 1 ? 0.9f * h : 0};
        const float wait = 0.5f + 0.2f * static_cast<float>(i);
        owner->run(sequence(delayFor(wait), moveTo(0.2f, place)));
        _painted[i]->run(sequence(delayFor(wait), moveTo(0.2f, place + Vec2{0.75f * _size.width, 0})));
    }
    // The last owner sets off at 0.5 + 0.2 * (_owners - 1) and moves for 0.2 seconds, so the added
    // delay ends just as it arrives: 1.1 seconds for 3 owners.
    Quiz::onEndingDisplay(std::move(callback), delay + 0.5f + 0.2f * static_cast<float>(_owners));
}
