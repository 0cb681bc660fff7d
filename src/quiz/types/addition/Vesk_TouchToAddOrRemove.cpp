#include "quiz/types/addition/Vesk_TouchToAddOrRemove.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/kit/GroupLook.h"

using namespace engine;

namespace {

constexpr Size cellSize{65, 65};
constexpr Size buttonSize{150, 150};
/// Where the top right corner of a button's step stands in the button.
constexpr Vec2 stepTextCorner{110, 120};
constexpr float pauseAfterTap = 0.25f;

}  // namespace

namespace {

/// Ten rows of ten places fill the board on a window of 4:3.
constexpr int mostPlaces = 100;

/// Read once, with its defaults, and checked.
struct AddOrRemoveOptions {
    kit::Range steps;
    kit::Range results;

    static AddOrRemoveOptions read(const Json& game) {
        // A step may be as large as the result; the result fills at most ten rows of ten-frames.
        const AddOrRemoveOptions options{.steps = {kit::readInt(game, 2, {"number", "min"}, {1, mostPlaces}),
                                                   kit::readInt(game, 2, {"number", "max"}, {1, mostPlaces})},
                                         .results = {kit::readInt(game, 2, {"result", "min"}, {0, mostPlaces}),
                                                     kit::readInt(game, 2, {"result", "max"}, {0, mostPlaces})}};
        math::requireSetup(
            options.steps.minimum <= options.steps.maximum && options.results.minimum <= options.results.maximum,
            "game.number or game.result has its ends the wrong way round");
        return options;
    }
};

}  // namespace

void Vesk_TouchToAddOrRemove::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const auto [steps, results] = AddOrRemoveOptions::read(readOptions()["game"]);
    _step = drawSecondNumber(steps);
    // A multiple of the step within the results.
    _target = _step * drawNumber({(results.minimum + _step - 1) / _step,
                                  std::max(results.maximum / _step, (results.minimum + _step - 1) / _step)});
    math::requireSetup(results.contains(_target), "no multiple of its step lies in game.result");

    const int columns = _target >= 10 ? 10 : 5;
    const int rows = _target >= 10 ? (_target + 9) / 10 : 2;
    const ImageRef picture = _data->getImage();
    _cells = createPictures(columns * rows, picture, cellSize);
    for (Math_Object* cell : _cells) cell->getImage()->setVisible(false);
    _frames = createGroup(0, _cells, columns * rows, cellSize);
    _frames->setGroupFrames(columns, rows, frameBG());
    _groups.push_back(_frames);

    _plus = createStepButton(picture, true);
    _minus = createStepButton(picture, false);
    // The minus button's picture is dark, as a picture taken away, and its step stays written over it in full: the
    // button is as much in play as the plus.
    _minus->setImageColor(colors::black);
    _minus->getImage()->setOpacity(150);
    _objects = {_plus, _minus};
    _doneButton =
        createAnswer(getTextByTextGroup("done"), AnswerType::done, [this](Math_Answer* done) { judge(done); });
    askAbout(_target, Images{picture});
}

Math_Object* Vesk_TouchToAddOrRemove::createStepButton(const ImageRef& picture, bool adds) {
    Math_Object* button =
        createObject(0, TouchPermission::tap, picture,
                     math::resource::ResHelper::createImage(getUIPath("common/answer_icon.png")), buttonSize);
    button->useBMFont(fontIndex());
    button->setValueText(fmt::format("{}{}", adds ? "+" : "-", _step));
    button->setValueTextSize(40);
    // In the card's top right corner, over the picture's corner.
    button->getLabelValue()->setAnchorPoint(anchor::topRight);
    button->setTextPosition(stepTextCorner);
    button->showValueTextWithAnimation();
    button->setTouchCallback([this, adds](Math_Object*) { change(adds); });
    return button;
}

void Vesk_TouchToAddOrRemove::onStart() {
    quizBegan();
    const Size screen = visibleSize();
    // The frames are as large as the room allows, as what a child counts is, with a gap at their sides.
    const Rect room = kit::belowQuestion(0.27f, 20);
    kit::fitInto(_frames, room.size - Size{50, 0});
    kit::layOut({_frames}, kit::reachingEdges(room));
    addChildNode(_frames, 1);
    _frames->onShow(0, ShowType::scale);
    const Vec2 row = screen.at(0.5f, 0.15f);
    _plus->setPosition(row);
    _minus->setPosition(row - Vec2{250, 0});
    _doneButton->setPosition(row + Vec2{250, 0});
    addAll({_plus, _minus, _doneButton}, 2);
    kit::showInTurn({_minus, _plus, _doneButton});
}

int Vesk_TouchToAddOrRemove::filled() const {
    return _filled;
}

void Vesk_TouchToAddOrRemove::change(bool adds) {
    if (getState() != State::playing) return;
    playEffect("common/tap.mp3");
    disableControlQuiz(pauseAfterTap);
    const int before = filled();
    const int count = adds ? std::min(_step, static_cast<int>(_cells.size()) - before) : std::min(_step, before);
    const int after = adds ? before + count : before - count;
    say(math::number::getNumberAudio(after));
    for (int i = std::min(before, after); i < std::max(before, after); ++i) {
        _cells[i]->getImage()->setVisible(adds);
        if (adds) _cells[i]->onShow(0, ShowType::scale);
    }
    _filled = after;
}

void Vesk_TouchToAddOrRemove::judge(Math_Answer* done) {
    if (getState() != State::playing) return;
    const bool right = filled() == _target;
    done->onAnimationClick(right);
    if (!right) return onExplanation(false);
    _solved = true;
    solve(0);
}

void Vesk_TouchToAddOrRemove::Buttons::hide() {
    randomHide({_owner._plus, _owner._minus});
    _owner._frames->setDisable();
    _owner._doneButton->setDisable(0, ShowType::fade);
}

void Vesk_TouchToAddOrRemove::Buttons::hint() const {
    const int filled = _owner.filled();
    const Node* button = filled < _owner._target   ? static_cast<Node*>(_owner._plus)
                         : filled > _owner._target ? static_cast<Node*>(_owner._minus)
                                                   : _owner._doneButton;
    Quiz::guide()->guideByTouch(button->getWorldPosition());
}

void Vesk_TouchToAddOrRemove::Buttons::playMove() {
    const int filled = _owner.filled();
    if (filled == _owner._target) return _owner._doneButton->onAutoClick();
    _owner.change(filled < _owner._target);
}
