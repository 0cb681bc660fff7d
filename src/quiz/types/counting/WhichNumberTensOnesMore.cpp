#include "quiz/types/counting/WhichNumberTensOnesMore.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/widgets/BlockPictures.h"
#include "quiz/content/widgets/BlockText.h"
#include "quiz/framework/QuizContent.h"
#include "quiz/kit/Staging.h"

using namespace engine;

namespace {

/// The bar of cards, or the band of buttons, at the foot of the screen, where the child finds the number.
constexpr float answerBandRatio = 0.275f;
/// The chart's middle, which `keepBelowQuestion` lowers only as far as keeps it clear of the question bar.
constexpr float chartLevel = 0.65f;
constexpr float textShare = 0.45f;
/// The words beside the neighbours ("1 less", "10 more").
constexpr float captionFont = 25;
constexpr Size frameMargin{10, 10};
constexpr Size plateMargin{20, 20};

/// Read once, with its defaults, and checked.
struct ChartOptions {
    /// From the number to the places that are hidden.
    kit::Numbers hidden;
    /// Cards are dragged into the hidden places, rather than picked from buttons.
    bool dragging;
    Size placeSize;
    /// The whole cross of neighbours, rather than only those of the hidden steps.
    bool full;
    kit::Range numbers;
    int answers;

    static ChartOptions read(const Json& game) {
        // Any other ask is ten less, any other play taps, and any other display follows the asks.
        const kit::Numbers hidden =
            kit::readModesOr(game, "asks", {{"+0", 0}, {"+1", 1}, {"-1", -1}, {"+10", 10}, {"-10", -10}}, -10);
        return {.hidden = hidden,
                .dragging = kit::readModeOr(game, true, "game_play", {{"drag-drop", true}, {"answer", false}}, false),
                .placeSize = kit::readSize(game, "object_size"),
                .full = kit::readModeOr(game, true, "display", {{"full", true}, {"part", false}}, false),
                .numbers = kit::readRange(game, {1, 1}, "number"),
                .answers = kit::readInt(game, 3, "number_answer", kit::anyCount)};
    }
};

/// From the middle of a place to the middle of its caption above or below it.
float captionDistance(Size placeSize) {
    return placeSize.height / 2 + 30;
}

bool hasStep(const kit::Numbers& steps, int length) {
    return std::ranges::any_of(steps, [length](int step) { return std::abs(step) == length; });
}

}  // namespace

void WhichNumberTensOnesMore::initQuiz(kq::db::RunActivity activity) {
    Math_Quiz::initQuiz(std::move(activity));
    const Json game = readConfig()["game"];
    setupDataManager(game);
    const ChartOptions options = ChartOptions::read(game);
    const kit::Numbers& hidden = options.hidden;
    _dragging = hidden.size() > 1 || options.dragging;
    _placeSize = options.placeSize;
    if (!options.full) {
        _hasRow = hasStep(hidden, 1) || !hasStep(hidden, 10);
        _hasColumn = hasStep(hidden, 10) || !hasStep(hidden, 1);
    }

    const kit::Range range = options.numbers;
    int number = drawNumber(range);
    if (!suitsChart(number)) number = kit::drawWhere(range, [this](int each) { return suitsChart(each); });
    const kit::Numbers right = createPlaces(number, hidden);

    kit::Numbers candidates{range.draw()};
    for (const int step : _steps) candidates.push_back(number + step);
    for (const int diagonal : {-11, -9, 9, 11}) {
        if (kit::Range{1, 100}.contains(number + diagonal)) candidates.push_back(number + diagonal);
    }
    const kit::Numbers choices = kit::withWrongAnswers(right, candidates, options.answers);
    if (_dragging) {
        _cards.addNumberCards(choices, _placeSize);
        for (Math_Object* card : _cards.cards()) card->setValueTextSize(textShare * _placeSize.height);
    } else {
        _row.buildNumbers(choices);
    }
    _cards.rules.slotsLeave = kit::Motion{.gap = 0};
    flow.sceneryFade = {.delay = 0.4f};
    askAbout(number, kit::numberItems({number}));
    if (_dragging) requireOneQuestion();
}

/// Whether all the neighbours that are shown are the number's neighbours in the chart too.
bool WhichNumberTensOnesMore::suitsChart(int number) const {
    return (!_hasRow || number % 10 >= 2) && (!_hasColumn || kit::Range{11, 90}.contains(number));
}

kit::Numbers WhichNumberTensOnesMore::createPlaces(int number, const kit::Numbers& hiddenSteps) {
    kit::Numbers hidden;
    for (const int step : {-10, -1, 0, 1, 10}) {
        if (step != 0 && !(std::abs(step) == 1 ? _hasRow : _hasColumn)) continue;
        Math_Object* place = createNumberLabel(number + step, _placeSize);
        place->setValueTextSize(textShare * _placeSize.height);
        place->setPosition(positionOf(step));
        _objects.push_back(place);
        _steps.push_back(step);
        if (std::ranges::count(hiddenSteps, step) == 0) continue;
        hidden.push_back(number + step);
        place->setValueText(_dragging ? "" : "?");
        if (_dragging) {
            _cards.addNumberSlot(_placeSize, number + step)->setPosition(place->getPosition());
            continue;
        }
        // The one number asked for takes the place of its "?" once it is found.
        _row.onRight = [place](Math_Answer*) {
            place->setValueTextByKey("name_1");
            place->showValueTextWithAnimation();
        };
    }
    return hidden;
}

Vec2 WhichNumberTensOnesMore::positionOf(int step) const {
    return getContentSize().at(0.5f, chartLevel) + (_placeSize + frameMargin).at(step % 10, -step / 10) -
           Vec2{0, _lowered};
}

void WhichNumberTensOnesMore::onStart() {
    _dragging ? _cards.showInBar(answerBandRatio) : _row.show(kit::band(0, answerBandRatio, 20));
    quizBegan();
    fitIntoRoom();
    keepBelowQuestion();

    const Size frame = _placeSize + frameMargin;
    const Size plate = Size{frame.width * (_hasRow ? 3 : 1), frame.height * (_hasColumn ? 3 : 1)} + plateMargin;
    const bool cross = _hasRow && _hasColumn;
    addPlate(cross ? "common/cross.png" : "common/frame/square1.png", cross ? 0 : 0.4f, positionOf(0), plate);
    for (const int step : _steps) {
        addPlate("common/frame/square2.png", 0.4f, positionOf(step), frame);
        if (step != 0) addCaption(step);
    }
    _places.showWhereTheyAre({.delay = 0.5f, .gap = 0}, 1);
    addAll(_cards.slots(), 3);
    kit::showInTurn(_cards.slots(), 0.5f, ShowType::scale, 0);
}

void WhichNumberTensOnesMore::addPlate(std::string_view picture, float cornerRatio, Vec2 position, Size size) {
    auto* plate = make<ImageView>();
    math::func::setSlicedPicture(plate, getUIPath(picture), cornerRatio, cornerRatio);
    plate->setFixedSize(size);
    addScenery(plate, position, 0);
    kit::fadeInAfter(plate, 0);
}

Label* WhichNumberTensOnesMore::makeCaption(int step) const {
    const std::string text =
        QuizContent::getTextByTextGroup(fmt::format("{} {}", std::abs(step), step > 0 ? "more" : "less"))
            ->getText("name_1");
    auto* caption = make<Label>(text, math::text::boldFont, captionFont);
    caption->setTextColor(math::text::darkBlue);
    return caption;
}

void WhichNumberTensOnesMore::fitIntoRoom() {
    if (!_hasColumn) return;
    // From the caption over the column to the one under it: two steps, two captions' distances and their halves.
    const float captionHalf = 0.5f * makeCaption(-10)->getHeight();
    // The bar's edge is drawn a little above its share of the height.
    constexpr float barEdge = 20;
    const float room = kit::questionFoot() - answerBandRatio * getHeight() - barEdge;
    const auto reach = [&](float side) {
        return 2 * (side + frameMargin.height + captionDistance({side, side}) + captionHalf);
    };
    if (reach(_placeSize.height) <= room) return;
    // A column too tall for the room between the question bar and the answers shrinks its places until it fits.
    const float fixed = reach(0);
    const float shrink = (room - fixed) / (reach(_placeSize.height) - fixed);
    std::vector<std::pair<Math_Slot*, std::size_t>> slotted;
    for (Math_Slot* slot : _cards.slots()) {
        for (std::size_t i = 0; i < _objects.size(); ++i) {
            if (_objects[i]->getPosition() == slot->getPosition()) slotted.emplace_back(slot, i);
        }
    }
    _placeSize = _placeSize * shrink;
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        _objects[i]->setObjectSize(_placeSize);
        _objects[i]->setValueTextSize(textShare * _placeSize.height);
        _objects[i]->setPosition(positionOf(_steps[i]));
    }
    for (const auto& [slot, place] : slotted) {
        slot->setSlotSize(_placeSize);
        slot->setPosition(_objects[place]->getPosition());
    }
}

void WhichNumberTensOnesMore::keepBelowQuestion() {
    // From the top of the piece to its foot: the captions over and under the column, or the plate of a row and the
    // captions under its sides.
    const float captionHalf = 0.5f * makeCaption(-10)->getHeight();
    const float plateHalf = 0.5f * (_placeSize.height + frameMargin.height + plateMargin.height);
    const float top =
        _hasColumn ? positionOf(-10).y + captionDistance(_placeSize) + captionHalf : positionOf(0).y + plateHalf;
    const float foot = (_hasColumn ? positionOf(10).y : positionOf(0).y) - captionDistance(_placeSize) - captionHalf;
    // Between the question bar and the cards or the buttons.
    const Rect room = kit::belowQuestion(answerBandRatio);
    if (top <= room.maxY()) return;
    float lower = top - room.maxY();
    // Where it would then reach the cards or the buttons, it stands in the middle between them and the bar.
    if (foot - lower < room.minY()) lower = 0.5f * (top + foot) - room.center().y;
    _lowered += lower;
    for (Math_Object* place : _objects) place->setPosition(place->getPosition() - Vec2{0, lower});
    for (Math_Slot* slot : _cards.slots()) slot->setPosition(slot->getPosition() - Vec2{0, lower});
}

void WhichNumberTensOnesMore::addCaption(int step) {
    Label* caption = makeCaption(step);
    const float distance = captionDistance(_placeSize);
    Vec2 position = positionOf(step) + Vec2{0, step == -10 ? distance : -distance};
    if (std::abs(step) == 1) {
        // Beside the cell below the middle, a caption wider than its cell reaches outwards, away from that cell.
        const float half = std::min(caption->getWidth(), _placeSize.width) / 2;
        caption->setAnchorPoint({step > 0 ? 0.0f : 1.0f, 0.5f});
        position.x += step > 0 ? -half : half;
        // It keeps a little clear of the plate of that cell, which stands wider than the cell.
        if (_hasColumn) {
            constexpr float gap = 8;
            const float edge = 0.5f * (_placeSize.width + frameMargin.width + plateMargin.width) + gap;
            position.x =
                step > 0 ? std::max(position.x, positionOf(0).x + edge) : std::min(position.x, positionOf(0).x - edge);
        }
    }
    addScenery(caption, position);
}
