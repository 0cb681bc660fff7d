#include "quiz/types/counting/CountAndDragQuiz.h"

using namespace engine;

namespace {

/// How far the counted pictures rise to make room for the line, as a share of the height.
constexpr float riseShare = 0.2f;

}  // namespace

void CountAndDragQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Json options = readOptions();
    const Json game = options["game"];
    const Json drager = options["drager"];
    const int start = kit::drawFromRange(game, "skip_count", kit::anyNumber);
    const int count = drawNumber(kit::readRange(options, {3, 3}, {"object", "number"}, kit::oneOrMore));
    kit::Numbers gaps = game.getInts("fix_missing_indexes");
    if (gaps.empty()) gaps = randomArrayIndexes(kit::readInt(game, 3, "slot"), count);

    _counter.readRules(options);
    _counter.rules.first = start;
    const Images pictures = _data->getImages(1, options.getString("none", "icon"));
    _objects =
        createPictures(count, pictures.front(), kit::readSize(options, {"object", "size"}), TouchPermission::tap);
    _counter.addSet(_objects);

    const Size size = kit::readSize(drager, "size");
    const kit::Numerals numerals = _counter.rules.numerals;
    kit::Numbers needed;
    for (int place = 0; place < count; ++place) {
        if (std::ranges::count(gaps, place) > 0) {
            needed.push_back(start + place);
            _line.push_back(_cards.addNumberSlot(size, start + place));
        } else {
            _line.push_back(createNumberCard(start + place, size, numerals, TouchPermission::none));
        }
    }
    math::requireSetup(!needed.empty(), "its line has no gap");

    kit::Range others = kit::readRange(drager, {1, 1}, "value");
    others.maximum = std::min(others.maximum, start + count + 1);
    _cards.addNumberCards(kit::withWrongAnswers(needed, kit::numbersIn(others), kit::drawFromRange(drager, "number")),
                          size, numerals);
    _cards.rules.takesSlotSize = true;
    _cards.rules.cardsLeave = {.type = ShowType::bottom, .delay = 0.5f};
    flow.movesOnQuietly = kit::questionsBefore(_counter.rules.required ? 1 : 0);
    flow.selfPlay = {.first = 2, .between = 1};
    askAbout(start, pictures);
}

void CountAndDragQuiz::onStart() {
    quizBegan();
    Rect area = kit::belowQuestion(0.55f);
    if (_counter.rules.required) area.origin.y -= riseShare * getHeight();
    _pictures.show(area);
    if (!_counter.rules.required) showLine(0);
}

void CountAndDragQuiz::showLine(float delay) {
    _lineBlocks.showInLine(kit::band(0.3f, 0.26f), {.delay = delay});
    _cards.showInBar();
}

void CountAndDragQuiz::onStartQuestion() {
    enableControlQuiz();
    if (!_counter.rules.required || questionIndex() != 1) return;
    kit::shift(_objects, {0, riseShare * getHeight()});
    showLine(0.5f);
}
