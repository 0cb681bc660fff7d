#include "quiz/types/counting/CountRowAndDragQuiz.h"

using namespace engine;

namespace {

constexpr float bottomBarRatio = 0.25f;
/// Where the counting comes first, the bar that then brings the cards is higher, and the slots stand at 0.4 of the
/// height.
constexpr float bottomBarAfterCounting = 0.3f;
constexpr float slotLevelAfterCounting = 0.4f;
/// A slot under its group: the two stand that far apart, together in the middle of the screen at 0.625 of its height.
constexpr float slotBelow = 70;
constexpr float pairLevel = 0.625f;
/// A slot beside its group: from the group's edge to the middle of the slot, beyond half a card; once the counting
/// is over, further.
constexpr float slotBeside = 20;
constexpr float slotBesideAfterCounting = 50;
/// The groups move left by half the bar and a card, and this much more.
constexpr float besideRoom = 50;
/// Keeps the slots clear of the bottom bar's wavy edge, and the groups clear of the screen's edges.
constexpr float bottomLift = 30;
constexpr float edge = 20;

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
    kit::TapCounter::requireQuestionsFor(_counter.rules, _question->getNumberQuestions());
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
    if (!_counter.rules.required) showCardsAndSlots({});
    kit::Motion entrance = _groupBlocks.exit;
    // Counted first, the groups above the bar come in from below and from above in turn.
    if (_counter.rules.required && _cardsAtBottom) entrance.alternate = ShowType::top;
    _groupBlocks.showWhereTheyAre(entrance, 1);
}

float CountRowAndDragQuiz::slotLevel() const {
    const float slot = _cards.slots().front()->getContentSize().height;
    float level = slotLevelAfterCounting * getHeight();
    if (!_counter.rules.required) {
        // The group's own height, before the room below the question bar may shrink it.
        level = pairLevel * getHeight() - (_groups.front()->getContentSize().height + slotBelow) / 2;
    }
    // A tall group would put its slot on the bar of cards.
    return std::max(level, bottomBarRatio * getHeight() + bottomLift + slot / 2);
}

void CountRowAndDragQuiz::layOutGroups() {
    const Rect area = kit::belowQuestion(0);
    if (_cardsAtBottom) {
        // The groups would stand under the question bar at their figure: they stand in the room between it and the
        // slots.
        _slotLevel = slotLevel();
        const float slotTop = _slotLevel + _cards.slots().front()->getContentSize().height / 2;
        const Rect room = kit::belowQuestion(slotTop / getHeight());
        kit::layOutInLine(_groups, room);
        _afterCounting = {};
        if (_counter.rules.required) {
            // Counted first, they stand in the middle of the room above the quarter of the height, and then rise.
            const float counting = kit::belowQuestion(bottomBarRatio).center().y;
            _afterCounting = {0, room.center().y - counting};
            for (Math_Group* group : _groups) group->setPosition(group->getPosition() - _afterCounting);
        }
    } else {
        const float card = _cards.cards().front()->getContentSize().width;
        const float bar = kit::CardsAndSlots::rightBarRatio() * getWidth();
        _afterCounting = {-(bar + card + besideRoom) / 2, 0};
        const float width = getWidth() - bar - card - besideRoom - 2 * edge;
        kit::layOutInColumn(_groups, Rect::around({getWidth() / 2, area.center().y}, {width, area.size.height}));
        if (!_counter.rules.required) {
            for (Math_Group* group : _groups) group->setPosition(group->getPosition() + _afterCounting);
        }
    }
}

void CountRowAndDragQuiz::showCardsAndSlots(Vec2 offset) {
    const bool counted = _counter.rules.required;
    _cardsAtBottom ? _cards.showInBar(counted ? bottomBarAfterCounting : bottomBarRatio) : _cards.showInRightBar();
    const float card = _cards.cards().front()->getContentSize().width;
    for (Math_Slot* slot : _cards.slots()) {
        const Math_Group* group = _groups[slot->getId()];
        const Vec2 at = group->getPosition() + offset;
        if (_cardsAtBottom) {
            slot->setPosition({at.x, _slotLevel});
        } else {
            const float beside = counted ? slotBesideAfterCounting : slotBeside;
            slot->setPosition({at.x + group->getContentSize().width / 2 + beside + card / 2, at.y});
        }
    }
    addAll(_cards.slots(), 1);
    kit::showInTurn(_cards.slots(), 0.5f);
}

void CountRowAndDragQuiz::onStartQuestion() {
    enableControlQuiz();
    if (!_counter.rules.required || questionIndex() != 1) return;
    kit::shift(_groups, _afterCounting);
    showCardsAndSlots(_afterCounting);
}

void CountRowAndDragQuiz::onEndingDisplay(Callback done, float delay) {
    if (!_counter.rules.required) delay += _counter.countTheRest(0) + 0.5f;
    Quiz::onEndingDisplay(std::move(done), delay);
}
