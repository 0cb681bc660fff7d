#include "quiz/types/counting/Dova_DragInOrder.h"

#include "engine/Engine.h"
#include "quiz/kit/NumberSentence.h"

using namespace engine;

void Dova_DragInOrder::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions());
    _ascending = options.ascending;
    const Size size = options.size;
    for (const int number : chooseNumbers(options)) {
        _objects.push_back(createNumberCard(number, size, kit::Numerals::digits, TouchPermission::drag, nullptr));
        _objects.back()->setMoveCallback([this](Math_Object* dropped, Vec2 point) { onDrop(dropped, point); });
        _slots.push_back(createSlot(static_cast<int>(_slots.size()), size));
    }
    // The places stand in a row with the sign of the order between them, so that the task stays on the screen.
    const ImageRef sign = getOperator(_ascending ? "<" : ">");
    for (std::size_t i = 1; i < _slots.size(); ++i) _signs.push_back(kit::createText(*this, sign, size * 0.8f));
    _track = _slots;
    _track.insert(_track.end(), _signs.begin(), _signs.end());
    _marker = createSlot(0, size);
    askAbout();
    // "Put the numbers in order, from [smallest to biggest|biggest to smallest]."
    _question->setKeywordValue(_ascending ? 0 : 1);
}

Dova_DragInOrder::Options Dova_DragInOrder::Options::read(const Json& options) {
    const Json game = options["game"];
    // Any other order descends.
    return {.ascending = kit::readModeOr(game, true, "order", {{"asc", true}, {"desc", false}}, false),
            .size = kit::readSize(options, {"object", "size"}),
            .counts = kit::readRange(game, {}, "number", {2, kit::anyCount.maximum}),
            .distance = kit::readInt(game, 1, "distance"),
            .starts = kit::readRange(game, {1, 10}, "start_number")};
}

kit::Numbers Dova_DragInOrder::chooseNumbers(const Options& options) {
    const int count = options.counts.draw();
    const int distance = options.distance;
    const kit::Range range = options.starts;
    if (distance > 0) {
        const int start = distance * drawNumber({range.minimum / distance, range.maximum / distance});
        return kit::countFrom(start + (distance == 2 ? randomInt(0, 1) : 0), distance, count);
    }
    math::requireSetup(range.maximum - range.minimum + 1 >= count, "its range holds too few numbers");
    kit::Numbers numbers = drawNumbers(range, count);
    std::ranges::sort(numbers);
    return numbers;
}

void Dova_DragInOrder::onStart() {
    kit::layOutInLine(_objects, kit::band(0.25f, 0.5f));
    kit::layOutInLine(_slots, kit::belowQuestion(0.55f));
    _marker->setSlotSize(_slots.front()->getContentSize());
    for (std::size_t i = 0; i < _signs.size(); ++i)
        _signs[i]->setPosition((_slots[i]->getPosition() + _slots[i + 1]->getPosition()) / 2);
    addAll(_slots, 1);
    addAll(_signs, 1);
    randomShow(_track);
    addAll(_objects, 3);
    randomShow(_objects);
    disableControlQuiz();
    after(0.5f, "read_number", [this] { readNumber(0); });
}

void Dova_DragInOrder::readNumber(std::size_t index) {
    if (_state == State::ended) return;
    if (index == _objects.size()) return scatter();
    _objects[index]->run(sequence(scaleTo(0.45f, 1.2f), scaleTo(0.45f, 1)));
    _objects[index]->playAudio(
        "name_1", [this, index] { after(0.25f, "read_number", [this, index] { readNumber(index + 1); }); });
}

void Dova_DragInOrder::scatter() {
    const std::vector<Vec2> places =
        randomPositionsInRect(_objects.front()->getContentSize(), {50, 10, getWidth() - 100, 0.45f * getHeight()},
                              static_cast<int>(_objects.size()));
    for (std::size_t i = 0; i < _objects.size(); ++i)
        _objects[i]->run(sequence(delayFor(0.5f), easeBackOut(moveTo(0.5f, places[i]))));
    addDivider(getContentSize().center(), 0.75f * getWidth());
    after(1, "begin", [this] { quizBegan(); });
}

void Dova_DragInOrder::onStartQuestion() {
    _marker->setPosition(_slots.front()->getPosition());
    addChildNode(_marker);
    _marker->onShow();
    enableControlQuiz();
}

void Dova_DragInOrder::onSpeakQuestionDone() {
    Quiz::onSpeakQuestionDone();
    // A child who has begun already needs no example.
    if (!std::exchange(_demonstrated, true) && _placed == 0) demonstrate();
}

void Dova_DragInOrder::demonstrate() {
    guide()->setGuideDisabled();
    disableControlQuiz();
    after(0.5f, "move first", [this] {
        if (_placed > 0) return;
        nextNumber()->setAllowMove(false);
        placeNext();
    });
    after(1.25f, "dot move first", [this] {
        if (_state != State::playing) return;
        enableControlQuiz();
        guide()->setGuideEnabled(true);
    });
}

Math_Object* Dova_DragInOrder::nextNumber() const {
    if (_placed == _objects.size()) return nullptr;
    return _objects[_ascending ? _placed : _objects.size() - 1 - _placed];
}

void Dova_DragInOrder::onDrop(Math_Object* number, Vec2 point) {
    const bool onMarker = nextNumber() && _slots[_placed]->isPointInnerSlot(point, 50);
    disableControlQuiz(0.25f);
    if (onMarker && number == nextNumber()) {
        guide()->resetIncorrectCount();
        // Placed first, so that the question's end, which this reports, finds the child begun.
        placeNext();
        return interruptQuestion();
    }
    if (onMarker) countWrongAnswer();
    if (number->isMoved()) onMovebackAudio();
    number->backToLast();
}

void Dova_DragInOrder::placeNext() {
    Math_Object* number = nextNumber();
    number->stopAllActions();
    addChildNode(number, 10);
    _slots[_placed++]->setLinker(number);
    number->setLocked(true);
    if (nextNumber()) return _marker->run(sequence(delayFor(0.75f), moveTo(0.2f, _slots[_placed]->getPosition())));
    _marker->setDisable(0, ShowType::fade);
    solve();
}

void Dova_DragInOrder::onComplete() {
    cancelAllTimers();
    Quiz::onComplete();
}

void Dova_DragInOrder::onGuideStarted() {
    if (!nextNumber()) return guide()->guideNone();
    guide()->guideByDragDrop(nextNumber()->getGuidePoint(), _slots[_placed]->getWorldPosition());
}
