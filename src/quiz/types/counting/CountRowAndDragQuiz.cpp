#include "quiz/types/counting/CountRowAndDragQuiz.h"

using namespace engine;

namespace {

constexpr float slotGap = 16;
constexpr float bottomBarRatio = 0.25f;
/// Keeps the slots clear of the bottom bar's wavy edge.
constexpr float bottomLift = 10;

}  // namespace

CountRowAndDragQuiz::Options CountRowAndDragQuiz::Options::read(const Json& options) {
    const Json drager = options["drager"];
    return {
        .counting = kit::TapCounter::readRules(options, kit::Numerals::words),
        // Any other word puts the cards at the right.
        .cardsAtBottom = kit::readModeOr(options, false, {"game", "slot"}, {{"bottom", true}, {"right", false}}, false),
        .counts = kit::readRange(options, {1, 5}, {"object", "number"}, kit::oneOrMore),
        .groups = kit::readInt(options, 2, {"game", "group"}, kit::oneOrMore),
        .different = kit::readText(options, "id", "icon"),
        .digits = kit::readFlag(drager, true, "display"),
        .others = kit::readRange(drager, {1, 3}, "value"),
        .cards = kit::readRange(drager, {}, "number", kit::anyCount),
        .objectSize = kit::readSize(options, {"object", "size"}),
        .look = kit::GroupLook::read(options["group"], "frame")};
}

void CountRowAndDragQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions());
    _cardsAtBottom = options.cardsAtBottom;
    _counter.rules = options.counting;

    const kit::Range range = options.counts;
    const kit::Numbers counts = drawNumbers(range, options.groups);
    const Images pictures = _data->getImagesFilter(counts, "none", options.different);
    buildGroups(options, counts, pictures, range.maximum);

    const bool digits = options.digits;
    const Size cardSize = digits ? Size{140, 140} : Size{200, 120};
    const kit::Numbers others = kit::numbersIn(options.others);
    _cards.addNumberCards(kit::withWrongAnswers(counts, others, options.cards.draw()), cardSize, kit::digitsIf(digits));
    for (const int count : counts) _cards.addNumberSlot(cardSize * 0.8f, count);
    _cards.rules.takesSlotSize = true;
    _cards.rules.cardsLeave = {
        .type = _cardsAtBottom ? ShowType::bottom : ShowType::right, .delay = 0.5f, .gap = kit::stagger};
    _cards.rules.slotsLeave = kit::Motion{.gap = kit::stagger};
    flow.selfPlay = {.first = 2, .between = 1};
    askAbout(pictures);
}

void CountRowAndDragQuiz::buildGroups(const Options& options, const kit::Numbers& counts, const Images& pictures,
                                      int highestCount) {
    const Size size = options.objectSize;
    math::requireSetup(highestCount <= options.look.capacity(highestCount), "its groups have too few cells");

    for (const int count : counts) {
        Objects members;
        for (int i = 0; i < count; ++i) {
            const int id = static_cast<int>(_objects.size());
            members.push_back(createObject(id, TouchPermission::tap, pictures.at(id), nullptr, size));
            _objects.push_back(members.back());
        }
        _counter.addSet(members);
        _groups.push_back(options.look.create(static_cast<int>(_groups.size()), members, size, highestCount));
    }
}

void CountRowAndDragQuiz::onStart() {
    quizBegan();
    layOutGroups();
    if (!_counter.rules.required) {
        for (Math_Group* group : _groups) group->setPosition(group->getPosition() + makingRoom());
        showCardsAndSlots({});
    }
    _groupBlocks.showWhereTheyAre(_groupBlocks.exit, 1);
}

void CountRowAndDragQuiz::layOutGroups() {
    const Size slot = _cards.slots().front()->getContentSize();
    const Rect area = kit::belowQuestion(0);
    if (_cardsAtBottom) {
        const float height = area.size.height - bottomBarRatio * getHeight() - slot.height - slotGap;
        kit::layOutInLine(_groups, Rect::around(area.center() + Vec2{0, bottomLift}, {getWidth(), height}));
    } else {
        const float width = (1 - kit::CardsAndSlots::rightBarRatio()) * getWidth() - slot.width - 7 * slotGap;
        kit::layOutInColumn(_groups, Rect::around(area.center(), {width, area.size.height}));
    }
}

Vec2 CountRowAndDragQuiz::makingRoom() const {
    const Size slot = _cards.slots().front()->getContentSize();
    if (_cardsAtBottom) return {0, (bottomBarRatio * getHeight() + slot.height + slotGap) / 2};
    return {-(kit::CardsAndSlots::rightBarRatio() * getWidth() + slot.width + slotGap) / 2, 0};
}

void CountRowAndDragQuiz::showCardsAndSlots(Vec2 offset) {
    _cardsAtBottom ? _cards.showInBar(bottomBarRatio) : _cards.showInRightBar();
    for (Math_Slot* slot : _cards.slots()) {
        const Math_Group* group = _groups[slot->getId()];
        const Vec2 apart = (group->getContentSize() + slot->getContentSize()).center() + Vec2{slotGap, slotGap};
        slot->setPosition(group->getPosition() + offset + (_cardsAtBottom ? Vec2{0, -apart.y} : Vec2{apart.x, 0}));
    }
    addAll(_cards.slots(), 1);
    kit::showInTurn(_cards.slots(), 0.5f);
}

void CountRowAndDragQuiz::onStartQuestion() {
    enableControlQuiz();
    if (!_counter.rules.required || questionIndex() != 1) return;
    kit::shift(_groups, makingRoom());
    showCardsAndSlots(makingRoom());
}

void CountRowAndDragQuiz::onEndingDisplay(Callback done, float delay) {
    if (!_counter.rules.required) delay += _counter.countTheRest(0) + 0.5f;
    Quiz::onEndingDisplay(std::move(done), delay);
}
