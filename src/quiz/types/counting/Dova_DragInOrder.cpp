#include "quiz/types/counting/Dova_DragInOrder.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "engine/draw/Label.h"
#include "quiz/kit/NumberSentence.h"

using namespace engine;

namespace {

/// How much of its slot's width a number takes at most.
constexpr float numberShare = 0.8f;

}  // namespace

void Dova_DragInOrder::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions());
    const bool ascending = options.ascending;
    const Size size = options.size;
    kit::Numbers numbers = chooseNumbers(options);
    if (!ascending) std::ranges::reverse(numbers);
    // The numbers are shown and read in a row before they scatter: in the order asked, under the places, that row
    // would be the answer.
    kit::Numbers shown = numbers;
    shuffleList(shown);
    if (shown == numbers) std::swap(shown[0], shown[1]);
    for (const int number : shown) {
        Math_Object* card = createNumberCard(number, size, kit::Numerals::digits, TouchPermission::drag, nullptr);
        // A number has no plate of its own, but it is dropped into a slot as large as it: it keeps clear of the
        // slot's rim, as a number on a plate does.
        const float room = numberShare * size.width;
        if (const float width = card->getLabelValue()->getWidth(); width > room)
            card->setValueTextSize(card->getValueTextSize() * room / width);
        _numbers.push_back(_places.addCard(card));
    }
    for (const int number : numbers) _places.addNumberSlot(size, number);
    _places.rules = {.interrupts = true,
                     .backToLift = true,
                     // Only the next place hears a drop: one on a later place is no answer, and goes back.
                     .hears = [this](const Math_Slot* slot) { return slot == nextPlace(); },
                     .onPlaced = [this](Math_Slot*, Math_Object*) { onPlaced(); },
                     .cardsLeave = {}};
    // The places stand in a row with the sign of the order between them, so that the task stays on the screen.
    const ImageRef sign = getOperator(ascending ? "<" : ">");
    for (std::size_t i = 1; i < numbers.size(); ++i) _signs.push_back(kit::createText(*this, sign, size * 0.8f));
    _track.assign(_places.slots().begin(), _places.slots().end());
    _track.insert(_track.end(), _signs.begin(), _signs.end());
    _marker = createSlot(0, size);
    askAbout();
    // "Put the numbers in order, from [smallest to biggest|biggest to smallest]."
    _question->setKeywordValue(ascending ? 0 : 1);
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
    const std::vector<Math_Slot*>& slots = _places.slots();
    kit::layOutInLine(_numbers, kit::band(0.25f, 0.5f));
    kit::layOutInLine(slots, kit::belowQuestion(0.5f));
    _marker->setSlotSize(slots.front()->getContentSize());
    for (std::size_t i = 0; i < _signs.size(); ++i)
        _signs[i]->setPosition((slots[i]->getPosition() + slots[i + 1]->getPosition()) / 2);
    addAll(slots, 1);
    addAll(_signs, 1);
    randomShow(_track);
    addAll(_numbers, 3);
    randomShow(_numbers);
    disableControlQuiz();
    _reading.after(0.5f, [this] { readNumber(0); });
}

void Dova_DragInOrder::readNumber(std::size_t index) {
    if (_state == State::ended) return;
    if (index == _numbers.size()) return scatter();
    _numbers[index]->run(sequence(scaleTo(0.45f, 1.2f), scaleTo(0.45f, 1)));
    _numbers[index]->playAudio("name_1",
                               [this, index] { _reading.after(0.25f, [this, index] { readNumber(index + 1); }); });
}

void Dova_DragInOrder::scatter() {
    const std::vector<Vec2> places =
        randomPositionsInRect(_numbers.front()->getContentSize(), {50, 10, getWidth() - 100, 0.45f * getHeight()},
                              static_cast<int>(_numbers.size()));
    for (std::size_t i = 0; i < _numbers.size(); ++i)
        _numbers[i]->run(sequence(delayFor(0.5f), easeBackOut(moveTo(0.5f, places[i]))));
    addDivider(getContentSize().center(), 0.75f * getWidth());
    // The child's turn comes after the question and the example, so the question stays on screen for it.
    _reading.after(1, [this] { quizBegan(0.5f, false); });
}

void Dova_DragInOrder::onStartQuestion() {
    _marker->setPosition(_places.slots().front()->getPosition());
    addChildNode(_marker);
    _marker->onShow();
    enableControlQuiz();
}

void Dova_DragInOrder::onSpeakQuestionDone() {
    Quiz::onSpeakQuestionDone();
    // A child who has begun already needs no example.
    if (!std::exchange(_demonstrated, true) && nextPlace() == _places.slots().front()) demonstrate();
}

// The first number goes into its place by itself, and then the child's turn comes with the hint.
void Dova_DragInOrder::demonstrate() {
    guide()->setGuideDisabled();
    disableControlQuiz();
    _example.after(0.5f, [this] {
        Math_Slot* first = _places.slots().front();
        if (nextPlace() == first) {
            // Out of the hand of a child who holds it.
            for (Math_Object* number : _numbers)
                number->setAllowMove(!first->isCorrect(number, math::comparison::Key::number));
            _places.playMove();
            // The placing lifts its own short block; the child's turn comes only after the example.
            disableControlQuiz();
        }
        _example.after(1.25f, [this] {
            if (_state != State::playing) return;
            enableControlQuiz();
            guide()->setGuideEnabled(true);
        });
    });
}

Math_Slot* Dova_DragInOrder::nextPlace() const {
    const auto free = std::ranges::find_if(_places.slots(), [](const Math_Slot* slot) { return !slot->isUsed(); });
    return free == _places.slots().end() ? nullptr : *free;
}

void Dova_DragInOrder::onPlaced() {
    disableControlQuiz(0.25f);
    if (Math_Slot* next = nextPlace())
        return _marker->run(sequence(delayFor(0.75f), moveTo(0.2f, next->getPosition())));
    _marker->setDisable(0, ShowType::fade);
}

void Dova_DragInOrder::onComplete() {
    _reading.cancel();
    _example.cancel();
    Quiz::onComplete();
}
