#include "quiz/types/counting/Dova_MissingNumber.h"

#include "engine/Random.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/generators/Numbers.h"

using namespace engine;

namespace {

constexpr int choiceCount = 4;

kit::Numbers chooseGaps(const Json& game, int gapCount, int length) {
    if (game.has("fix_slot_indexes")) return game.getInts("fix_slot_indexes");
    const int story = game.getInt(-1, "story");
    if (gapCount == 1 && story >= 0 && story < length) return {story};
    return QuizNumbers::randomArrayIndexes(gapCount, length);
}

}  // namespace

void Dova_MissingNumber::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Json options = readOptions();
    const Json game = options["game"];
    const Json drager = options["drager"];
    _useDragDrop = game.getBool(true, "drag_drop");
    _useNumberLine = game.getBool(false, "number_line");
    const int length = kit::drawFromRange(options, {"object", "number"}, {2, kit::anyCount.maximum});
    const Size size = kit::readSize(options, {"object", "size"});
    const int step = kit::readInt(game, 1, "step", kit::oneOrMore);
    const int drawn = drawNumber({kit::readInt(game, 1, {"number", "min"}), kit::readInt(game, 1, {"number", "max"})});
    const int start = step > 2 ? step * drawn : drawn;
    const kit::Numbers gaps = chooseGaps(game, _useDragDrop ? kit::readInt(game, 1, "slot") : 1, length);
    if (game.getBool(false, "day_month")) {
        _calendar = _data->getImages(0, "none");
        std::ranges::sort(_calendar, {}, [](const ImageRef& item) { return item->getComparisionValue("number"); });
        for (const ImageRef& item : _calendar) item->used = false;
    }

    kit::Numbers needed;
    Images rowItems;
    for (int place = 0; place < length; ++place) {
        const int number = start + step * place;
        rowItems.push_back(itemFor(number));
        if (std::ranges::count(gaps, place) == 0) {
            _row.push_back(createTile(number, size, TouchPermission::none));
            continue;
        }
        needed.push_back(number);
        if (_useDragDrop) {
            _row.push_back(_cards.addSlot(size, math::comparision::valueOf(*rowItems.back())));
        } else {
            _row.push_back(createQuestionMark(number, size));
        }
    }
    math::requireSetup(!needed.empty(), "its row has no gap");

    const kit::Numbers offered =
        kit::withWrongAnswers(needed, kit::numbersIn(kit::readRange(drager, {1, 7}, "value")),
                              _useDragDrop ? kit::drawFromRange(drager, "number") : choiceCount);
    if (_useDragDrop) {
        for (const int number : offered)
            _cards.addCard(createTile(number, kit::readSize(drager, "size"), TouchPermission::drag));
        _cards.shuffleCards();
        // Any gap may be the one that the hint shows.
        _cards.rules = {.key = Key::name, .takesSlotSize = true, .hintsAnySlot = true};
    } else {
        Images items;
        for (const int number : offered) items.push_back(itemFor(number));
        // The name of a day or a month is too long for an animal.
        const kit::AnswerStyle plates{.type = AnswerType::text, .size = {220, 100}, .animal = {}};
        _choices.build(items, _calendar.empty() ? kit::AnswerStyle{} : plates);
        if (!_calendar.empty()) fixAnswerSize(220, 220);
        _choices.exit = {.type = ShowType::bottom, .gap = 0};
    }
    flow.sceneryDelay = 0.25f;
    flow.sceneryFade = 0.5f;
    askAbout(rowItems);
}

math::ImageRef Dova_MissingNumber::itemFor(int number) const {
    if (_calendar.empty()) return math::number::getNumber(number);
    math::requireSetup(number >= 1 && number <= std::ssize(_calendar), "it asks for a day or a month that it lacks");
    return _calendar[number - 1];
}

Math_Object* Dova_MissingNumber::createTile(int number, Size size, TouchPermission touch) const {
    const bool isName = !_calendar.empty();
    const ImageRef plate = isName || touch == TouchPermission::drag ? objectBG() : nullptr;
    Math_Object* tile = createObject(number, touch, itemFor(number), plate, size, false);
    if (!isName) tile->useBMFont(_fontIndex);
    tile->setValueTextSize(size.height * (isName ? 0.25f : _useDragDrop ? 0.55f : 0.66f));
    tile->fitValueTextSize();
    return tile;
}

Math_Object* Dova_MissingNumber::createQuestionMark(int number, Size size) const {
    Math_Object* mark = createNumberLabel(number, size);
    mark->setValueText("?");
    mark->setValueTextSize(0.78f * size.height);
    return mark;
}

void Dova_MissingNumber::onStart() {
    quizBegan();
    // The commas need room beyond both ends of the row.
    Rect area = _useNumberLine ? kit::band(0.45f, 0.4f) : kit::band(0.3f, 0.7f, 50);
    if (_useNumberLine) area.origin.y -= 0.6f * _row.front()->getHeight();
    kit::layOutInLine(_row, area);

    const float spacing = _row[1]->getX() - _row[0]->getX();
    if (_useNumberLine) {
        const float y = _row.front()->getY() + _row.front()->getHeight() / 2 + 40;
        addNumberLine(static_cast<int>(_row.size()), spacing, {getWidth() / 2, y});
    } else {
        addCommas(spacing);
    }
    for (Node* node : _extraWidgets) kit::fadeInAfter(node, 0.5f);
    _rowBlocks.showWhereTheyAre({.type = ShowType::bottom, .gap = kit::stagger}, 3);
    _useDragDrop ? _cards.showInBar(0.25f, ShowType::scale) : _choices.show();
}

void Dova_MissingNumber::addCommas(float spacing) {
    for (std::size_t i = 0; i <= _row.size(); ++i) {
        const char* name = i < _row.size() ? "gameui/missing_number/comma.png" : "gameui/missing_number/comma2.png";
        addScenery(make<ImageView>(getUIPath(name)), _row.front()->getPosition() + Vec2{(i - 0.5f) * spacing, 0});
    }
}
