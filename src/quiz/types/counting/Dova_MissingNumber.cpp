#include "quiz/types/counting/Dova_MissingNumber.h"

#include <algorithm>
#include <optional>

#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/generators/Numbers.h"

using namespace engine;

namespace {

constexpr int missingNumberChoiceCount = 4;
/// The height of a number's text, and of a "?", in a row without cards, as shares of the row's height.
constexpr float numberShare = 0.66f;
constexpr float markShare = 0.78f;

/// Read once, with its defaults, and checked.
struct MissingNumberOptions {
    /// Cards are dragged into the gaps; otherwise the one gap is answered with buttons.
    bool dragging;
    bool numberLine;
    /// Of the row.
    kit::Range lengths;
    Size size;
    int step;
    kit::Range starts;
    /// The places of the gaps, when they are fixed.
    std::optional<kit::Numbers> fixedGaps;
    int gaps;
    /// The place of a single gap, when it is within the row.
    int story;
    /// Days or months, instead of numbers.
    bool calendar;
    /// What the wrong cards are drawn from, how many cards there are, and their size.
    kit::Range others;
    kit::Range cards;
    Size cardSize;

    static MissingNumberOptions read(const Json& options) {
        const Json game = options["game"];
        const Json drager = options["drager"];
        const bool dragging = kit::readFlag(game, true, "drag_drop");
        return {
            .dragging = dragging,
            .numberLine = kit::readFlag(game, false, "number_line"),
            .lengths = kit::readRange(options, {}, {"object", "number"}, {2, kit::anyCount.maximum}),
            .size = kit::readSize(options, {"object", "size"}),
            .step = kit::readInt(game, 1, "step", kit::oneOrMore),
            .starts = {kit::readInt(game, 1, {"number", "min"}), kit::readInt(game, 1, {"number", "max"})},
            .fixedGaps = game.has("fix_slot_indexes") ? std::optional(game.getInts("fix_slot_indexes")) : std::nullopt,
            .gaps = dragging ? kit::readInt(game, 1, "slot") : 1,
            .story = kit::readInt(game, -1, "story", {-1, kit::anyNumber.maximum}),
            .calendar = kit::readFlag(game, false, "day_month"),
            .others = kit::readRange(drager, {1, 7}, "value"),
            .cards = dragging ? kit::readRange(drager, {}, "number", kit::anyCount) : kit::Range{},
            .cardSize = dragging ? kit::readSize(drager, "size") : Size{}};
    }
};

kit::Numbers chooseGaps(const MissingNumberOptions& options, int length) {
    if (options.fixedGaps) return *options.fixedGaps;
    if (options.gaps == 1 && options.story >= 0 && options.story < length) return {options.story};
    return QuizNumbers::randomArrayIndexes(options.gaps, length);
}

}  // namespace

void Dova_MissingNumber::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const MissingNumberOptions options = MissingNumberOptions::read(readOptions());
    _useDragDrop = options.dragging;
    _useNumberLine = options.numberLine;
    const int length = options.lengths.draw();
    const Size size = options.size;
    const int step = options.step;
    const int drawn = drawNumber(options.starts);
    const int start = step > 2 ? step * drawn : drawn;
    const kit::Numbers gaps = chooseGaps(options, length);
    if (options.calendar) {
        _calendar = _data->getImages(0, "none");
        std::ranges::sort(_calendar, {}, [](const ImageRef& item) { return item->getComparisonValue("number"); });
        for (const ImageRef& item : _calendar) item->used = false;
    }

    kit::Numbers needed;
    Images rowItems;
    Objects marks;
    for (int place = 0; place < length; ++place) {
        const int number = start + step * place;
        rowItems.push_back(itemFor(number));
        if (std::ranges::count(gaps, place) == 0) {
            _row.push_back(createTile(number, size, TouchPermission::none));
            continue;
        }
        needed.push_back(number);
        if (_useDragDrop) {
            _row.push_back(_cards.addSlot(size, math::comparison::valueOf(*rowItems.back())));
        } else {
            _row.push_back(marks.emplace_back(createQuestionMark(number, size)));
        }
    }
    math::requireSetup(!needed.empty(), "its row has no gap");

    const kit::Numbers offered = kit::withWrongAnswers(needed, kit::numbersIn(options.others),
                                                       _useDragDrop ? options.cards.draw() : missingNumberChoiceCount);
    if (_useDragDrop) {
        for (const int number : offered) _cards.addCard(createTile(number, options.cardSize, TouchPermission::drag));
        _cards.shuffleCards();
        // Any gap may be the one that the hint shows.
        _cards.rules = {.key = Key::name, .takesSlotSize = true, .hintsAnySlot = true};
    } else {
        Images items;
        for (const int number : offered) items.push_back(itemFor(number));
        // The name of a day or a month is too long for an animal.
        const kit::AnswerStyle plates{.type = AnswerType::text, .size = {220, 100}, .animal = {}};
        _choices.build(items, _calendar.empty() ? kit::AnswerStyle{} : plates);
        // A number found takes the place of its "?" at the size of the row's numbers, so the child sees the row
        // whole, with the comma after it.
        if (_calendar.empty()) {
            _choices.onRight = [this, marks](Math_Answer*) {
                for (Math_Object* mark : marks) {
                    mark->setValueTextByKey("name_1");
                    mark->setValueTextSize(numberShare * mark->getHeight());
                    mark->fitValueTextSize();
                    mark->showValueTextWithAnimation();
                }
                for (const auto& [mark, comma] : _commasAfterMarks) placeComma(comma, mark, false);
            };
        }
        if (!_calendar.empty()) fixAnswerSize(220, 220);
        _choices.exit = {.type = ShowType::bottom, .gap = 0};
    }
    flow.sceneryFade = {.delay = 0.25f, .seconds = 0.5f};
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
    tile->setValueTextSize(size.height * (isName ? 0.25f : _useDragDrop ? 0.55f : numberShare));
    tile->fitValueTextSize();
    return tile;
}

Math_Object* Dova_MissingNumber::createQuestionMark(int number, Size size) const {
    Math_Object* mark = createNumberLabel(number, size);
    mark->setValueText("?");
    mark->setValueTextSize(markShare * size.height);
    return mark;
}

void Dova_MissingNumber::onStart() {
    quizBegan();
    // A comma needs a little room between two numbers, and the dots after the last some more.
    constexpr float commaRoom = 70;
    Rect area = _useNumberLine ? kit::band(0.45f, 0.4f) : kit::band(0.3f, 0.7f, 50);
    if (_useNumberLine) {
        area.origin.y -= 0.6f * _row.front()->getHeight();
    } else {
        const float width = _row.size() * (_row.front()->getWidth() + commaRoom) + commaRoom;
        area = Rect::around(area.center(), {std::min(width, area.size.width), area.size.height});
    }
    kit::layOutInLine(_row, area);

    _spacing = _row[1]->getX() - _row[0]->getX();
    if (_useNumberLine) {
        // 40 over the numbers rather than 80 over a number's height above them: there it would stand under the
        // question bar.
        const float y = _row.front()->getY() + _row.front()->getHeight() / 2 + 40;
        addNumberLine(static_cast<int>(_row.size()), _spacing, {getWidth() / 2, y});
    } else {
        addCommas();
    }
    for (Node* node : _extraWidgets) kit::fadeInAfter(node, 0.5f);
    _rowBlocks.showWhereTheyAre({.type = ShowType::bottom, .gap = kit::stagger}, 3);
    _useDragDrop ? _cards.showInBar(0.25f, ShowType::scale) : _choices.show();
}

void Dova_MissingNumber::addCommas() {
    // Each comma follows its number as it would in writing, and dots after the last say that the row goes on.
    for (std::size_t i = 0; i < _row.size(); ++i) {
        const bool last = i + 1 == _row.size();
        auto* comma =
            make<ImageView>(getUIPath(last ? "gameui/missing_number/comma2.png" : "gameui/missing_number/comma.png"));
        addScenery(comma, _row[i]->getPosition());
        placeComma(comma, _row[i], last);
        if (auto* mark = dynamic_cast<Math_Object*>(_row[i]); mark && mark->getValueText() == "?" && !last)
            _commasAfterMarks.emplace_back(mark, comma);
    }
}

void Dova_MissingNumber::placeComma(Node* comma, const Node* after, bool last) const {
    // The comma's picture is centred on its glyph, which stands a little after the text of a number without a plate:
    // its text as it stands at rest, also while it pops in.
    constexpr float afterText = 16;
    const auto* tile = dynamic_cast<const Math_Object*>(after);
    const float halfWidth = tile && !tile->getBackground()->isVisible() ? tile->getLabelValue()->getTextSize().width / 2
                                                                        : after->getWidth() / 2;
    const float offset = last ? _spacing / 2 : std::min(halfWidth + afterText, _spacing / 2);
    comma->setPosition(after->getPosition() + Vec2{offset, 0});
}
