/*
 * Swaps what a cloud shows, pulses it for an answer, and keeps a grid of lights that counts right
 * answers. Words and pictures take one path: touch goes off, earlier fades are stopped, then the
 * new content is applied at once or between two fades. The stored letter changes together with the
 * view, so during a fade-out it is still the old one. The lights must be laid out with a number
 * before any can be lit.
 */
#include "games/scene/gym/LetterCloud.h"

#include <algorithm>

#include "engine/widgets/Button.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"

using namespace engine;
using namespace commongames;
using gym::assets;

namespace {

constexpr float fontSize = 80;
constexpr float smallestFont = 30;
constexpr std::string_view rowSequences[] = {"blue", "green", "red"};
constexpr std::string_view litSequences[] = {"bluelight", "greenlight", "redlight"};
constexpr float tickStep = 135;

}  // namespace

LetterCloud::LetterCloud(Callback onSelect) : _onSelect(std::move(onSelect)) {
    _button = add<Button>(assets.picture("gym_cloudB"));
    _button->setName("cloud");
    _button->onClick([this] {
        if (_onSelect) _onSelect();
    });
    _label = addLabel(*this, " ", fontSize, {}, 1);
    _picture = add<ImageView>();
    _picture->setZ(2);
}

void LetterCloud::change(Node& shown, bool atOnce, Callback apply) {
    _button->setTouchEnabled(false);
    playSound(assets.sound("gym_textshow"));
    // Whatever change was on its way, on either view, is dropped with its step that would set the letter.
    _label->stopAllActions();
    _picture->stopAllActions();
    // Stopping the actions also drops an earlier change's release, so each change has to end with
    // its own or the cloud would stay deaf to taps.
    const Action release = call([this] { _button->setTouchEnabled(true); });
    if (atOnce) {
        apply();
        _button->setTouchEnabled(true);
        return;
    }
    shown.run(sequence(fadeOut(0.2f), call(std::move(apply)), fadeIn(0.2f), release));
}

void LetterCloud::setTextureColor(int color) {
    _button->setPicture(assets.picture("gym_cloudB"));
    _textureColor = color;
}

void LetterCloud::setLetter(const std::string& text, bool atOnce) {
    change(*_label, atOnce, [this, text] {
        _letter = text;
        const Size box{_button->getWidth() - 40, _button->getHeight() - 40};
        // An empty text is drawn as a space, while the stored letter stays empty.
        setTextToFit(*_label, text.empty() ? " " : text, fontSize, box, smallestFont);
    });
}

void LetterCloud::setImage(const DataAdapter& item, Size box, bool atOnce) {
    change(*_picture, atOnce, [this, item, box] {
        _letter = item.text;
        _picture->setPicture(item.path);
        fitInto(*_picture, box);
    });
}

void LetterCloud::playAnimation(bool right, Callback done) {
    _button->setPicture(assets.picture(right ? "gym_cloudG" : "gym_cloudR"));
    const Vec2 place = _button->getPosition();
    const float scale = _button->getScale();
    // The callback comes after 0.25 + 0.25 + 0.1 = 0.6 seconds, once the resting picture is back.
    _button->run(sequence(scaleTo(0.25f, scale + 0.25f), scaleTo(0.25f, scale), moveTo(0.1f, place), call([this, done] {
                              _button->setPicture(assets.picture("gym_cloudB"));
                              if (done) done();
                          })));
}

void TickGroup::setNumber(int count) {
    removeAllChildren();
    _lights.clear();
    _faces.clear();
    // Rounds up so that three rows hold every tick: 7 gives 3 a row, laid out as 3, 3 and 1. A
    // count of 0 gives 0, but then the loop that divides by it never runs.
    const int perRow = (count + 2) / 3;
    for (int tick = 0; tick < count; ++tick) {
        const int row = tick / perRow;
        const int column = tick % perRow;
        // Columns 0, 1 and 2 lie at x = -135, 0 and 135, so three columns are centred on the node.
        const Vec2 at{column * tickStep - tickStep, tickStep - row * tickStep};
        _lights.push_back(addAnimation(*this, assets.animation("gym_radiobtns"), at));
        _faces.push_back(addAnimation(*this, assets.animation("gym_radiobtns"), at));
    }
    resetTicks();
}

int TickGroup::rowOf(int tick) const {
    // Must match the division in setNumber, and needs the lights already in their list.
    const int perRow = (getNumberOfTicks() + 2) / 3;
    return std::min(tick / perRow, 2);
}

bool TickGroup::pushTick() {
    if (isFull()) return false;
    // The count of lit ticks is also the index of the next one to light.
    _faces[_tickCount]->playSequence("face_action");
    _lights[_tickCount]->playSequence(std::string(litSequences[rowOf(_tickCount)]));
    ++_tickCount;
    return true;
}

void TickGroup::resetTicks() {
    for (int tick = 0; tick < getNumberOfTicks(); ++tick) {
        _lights[tick]->playSequence(std::string(rowSequences[rowOf(tick)]));
        _faces[tick]->playSequence("face_udle");
    }
    _tickCount = 0;
}
