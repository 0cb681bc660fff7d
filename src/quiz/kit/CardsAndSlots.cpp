/*
 * Runs the dragging of cards into slots and groups, from making them to solving the quiz. A drag
 * enters through lift and ends in drop, which leads to place or to refuse; place hands the card to
 * its target, settles it and then checks whether everything is filled. The hint and self-play
 * share nextMove, so the move shown is chosen by the same rule as the move played. Cards and slots
 * are listed both here and in the quiz, and the two lists have to be kept in step.
 */
#include "quiz/kit/CardsAndSlots.h"

#include "engine/Engine.h"
#include "quiz/kit/GroupMoves.h"
#include "quiz/kit/NumberSentence.h"

using namespace engine;

namespace kit {
namespace {

constexpr float rightBarWidth = 250;
constexpr float barSeconds = 0.5f;
/// What the done button takes of the bottom bar's width.
constexpr float doneWidth = 240;
constexpr int placedZ = 10;

void resize(Math_Object* card, Size size) {
    card->setContentSize(size);
    card->fitObjectSize();
    card->fitValueTextSize();
}

}  // namespace

CardsAndSlots::~CardsAndSlots() {
    // Only this part's own entries are taken out, as the quiz's lists may hold those of others.
    // Placed cards have already left both lists in settle.
    removeOwn(_quiz.slots(), _slots);
    removeOwn(_quiz.slots(), _decoys);
    removeOwn(_quiz.dragers(), _cards);
}

Math_Object* CardsAndSlots::addCard(Math_Object* card) {
    card->setMoveCallback([this](Math_Object* lifted) { lift(lifted); },
                          [this](Math_Object* dropped, Vec2 point) { drop(dropped, point); });
    _cards.push_back(card);
    _quiz.dragers().push_back(card);
    return card;
}

void CardsAndSlots::addCardsOf(Math_Group* group) {
    for (Math_Object* card : group->getListActive()) addCard(card);
    // Remembered so that bringOver can release a card from the group and hide can pass over those
    // still in it.
    _supplies.push_back(group);
}

Math_Group* CardsAndSlots::adoptGroup(Math_Group* group) {
    // An adopted group is a target that isFilled waits for, unlike a group given to addCardsOf,
    // which only supplies cards.
    return _groups.emplace_back(group);
}

void CardsAndSlots::addNumberCards(const Numbers& numbers, Size size, Numerals numerals) {
    for (const int number : numbers) addCard(_quiz.createNumberCard(number, size, numerals));
    shuffleCards();
}

void CardsAndSlots::addSignCards(const std::vector<std::string_view>& signs, Size size, Numerals numerals) {
    for (const std::string_view sign : signs) {
        const math::ImageRef item = Quiz::getOperator(sign);
        // A sign without words falls through to a symbol card, even when words are asked for.
        if (numerals == Numerals::words && hasWords(*item)) {
            addCard(createWords(item, size, 0.5f, Quiz::TouchPermission::drag, Quiz::objectBG()));
            continue;
        }
        Math_Object* card = Quiz::createObject(0, Quiz::TouchPermission::drag, item, Quiz::objectBG(), size, false);
        card->useBMFont(_quiz.fontIndex());
        card->fitValueTextSize();
        addCard(card);
    }
    shuffleCards();
}

CardsAndSlots::Fits CardsAndSlots::interchangeable(const Math_Slot* first, const Math_Slot* second,
                                                   math::comparison::Key key) {
    // With slots wanting 3 and 4, a card 4 fits the first slot as long as the second does not hold
    // its own 4. The rule keeps bare pointers to both slots, so they must live as long as it is
    // used.
    return [=](const Math_Slot* slot, const Math_Object* card) {
        if (slot->isCorrect(card, key)) return true;
        if (slot != first && slot != second) return false;
        const Math_Slot* other = slot == first ? second : first;
        return other->isCorrect(card, key) && !other->isCorrect(key);
    };
}

void CardsAndSlots::shuffleCards() {
    shuffleList(_cards);
    // The quiz's list may hold other draggable things, so only these cards are taken out and added
    // again in their new order.
    removeOwn(_quiz.dragers(), _cards);
    addOwn(_quiz.dragers(), _cards);
}

void CardsAndSlots::dropCards(float delay) {
    // The list is still needed for hiding the cards and for taking them out of the quiz's list, so
    // it is cleared last.
    hideInTurn(_cards, delay, ObjectShowType::bottom);
    removeOwn(_quiz.dragers(), _cards);
    _cards.clear();
}

Math_Slot* CardsAndSlots::addSlot(Size size, math::comparison::Value wanted, math::ImageRef frame) {
    // Read before the slot joins the list, so ids start at 0. A hint that shuffles the slots
    // changes their places but not their ids.
    const int id = static_cast<int>(_slots.size());
    return adoptSlot(Quiz::createSlot(id, size, std::move(wanted), std::move(frame)));
}

Math_Slot* CardsAndSlots::adoptSlot(Math_Slot* slot) {
    _quiz.slots().push_back(slot);
    return _slots.emplace_back(slot);
}

Math_Slot* CardsAndSlots::addDecoy(Size size, math::ImageRef frame) {
    // It wants nothing and stays out of _slots; drop accepts only members of _slots, and isFilled
    // asks only them.
    Math_Slot* decoy = Quiz::createSlot(static_cast<int>(_decoys.size()), size, {}, std::move(frame));
    _quiz.slots().push_back(decoy);
    return _decoys.emplace_back(decoy);
}

Math_Slot* CardsAndSlots::addNumberSlot(Size size, int wanted) {
    return addSlot(size, math::comparison::valueOf(wanted));
}

void CardsAndSlots::sizeToSlots() {
    constexpr float smallestTarget = 80;
    if (_slots.empty()) return;
    const Math_Slot* slot = _slots.front();
    const Size shown = slot->getContentSize() * slot->getRestingScale();
    // A side of 0 would become the divisor below.
    if (shown.width <= 0 || shown.height <= 0) return;
    // The shorter side is brought up to 80 and the shape is kept: 60 by 40 grows to 120 by 80,
    // while 100 by 90 stays as it is.
    const float grow = std::max(1.f, smallestTarget / std::min(shown.width, shown.height));
    for (Math_Object* card : _cards) resize(card, shown * grow);
}

void CardsAndSlots::showInBar(float ratio, ObjectShowType type, Quiz::AnswerCallback onDone) {
    Rect area = band(0, ratio, 20);
    // Must be asked before the next line moves the callback away.
    if (onDone) area.size.width -= doneWidth;
    _quiz.onShowBottomBar(0, ratio, std::move(onDone));
    layOutInLine(_cards, area);
    for (Math_Object* card : _cards) _quiz.addChildNodeToBottomPanel(card);
    showInTurn(_cards, barSeconds, type);
}

void CardsAndSlots::showOnBar(float ratio, float delay) {
    layOutInLine(_cards, band(0, ratio, 20));
    for (Math_Object* card : _cards) _quiz.addChildNodeToBottomPanel(card);
    showInTurn(_cards, delay, ObjectShowType::bottom);
}

float CardsAndSlots::rightBarRatio() {
    return rightBarRatio(visibleSize().width);
}

float CardsAndSlots::rightBarRatio(float width) {
    // A window 1000 wide gives 0.25; one 1600 wide would give about 0.16 and is held at 0.2.
    return std::max(0.2f, rightBarWidth / width);
}

void CardsAndSlots::showInRightBar(float ratio, float margin) {
    _quiz.onShowRightBar(0, ratio);
    const Rect area{margin, 0, visibleSize().width * ratio - 2 * margin, questionFoot()};
    // Cards that a column would shrink much, such as ten digits, stand in rows of two or more.
    float column = 0;
    for (const Math_Object* card : _cards) column += card->getHeight() + 20;
    // With a height of 600, a column up to 750 long is still laid out as one; ten cards of 80 with
    // their gaps need 1000 and go into rows.
    column > 1.25f * area.size.height ? layOut(_cards, area) : layOutInColumn(_cards, area);
    for (Math_Object* card : _cards) _quiz.addChildNodeToRightPanel(card);
    showInTurn(_cards, barSeconds, ObjectShowType::right);
}

void CardsAndSlots::hide() {
    Quiz::Objects loose = _cards;
    // Cards still lying in a supply group are left out, because they leave together with that
    // group.
    std::erase_if(loose, [this](const Math_Object* card) {
        return std::ranges::any_of(_supplies, [card](const Math_Group* supply) { return supply->hasObject(card); });
    });
    if (!rules.cardsStay) leave(loose, rules.cardsLeave);
    if (rules.slotsLeave) leave(_slots, *rules.slotsLeave);
    if (rules.slotsLeave) leave(_decoys, *rules.slotsLeave);
}

bool CardsAndSlots::isFilled() const {
    // An empty list counts as filled, so a part with only slots or only groups is judged by what
    // it has.
    return std::ranges::all_of(_slots, &Math_Slot::isUsed) && std::ranges::all_of(_groups, &Math_Group::isFull);
}

bool CardsAndSlots::fits(const Math_Slot* slot, const Math_Object* card) const {
    return rules.fits ? rules.fits(slot, card) : slot->isCorrect(card, rules.key);
}

// The order of the slots decides: the first free one that hears and has a fitting card wins, and
// one without such a card is passed over. Groups come after all slots and, as they take any card,
// get the first. An empty move means that nothing can be done.
CardsAndSlots::Move CardsAndSlots::nextMove() const {
    for (Math_Slot* slot : _slots) {
        if (rules.hears && !rules.hears(slot)) continue;
        for (Math_Object* card : _cards) {
            if (!slot->isUsed() && fits(slot, card)) return {.card = card, .slot = slot};
        }
    }
    for (Math_Group* group : _groups) {
        if (!group->isFull() && !_cards.empty()) return {.card = _cards.front(), .group = group};
    }
    return {};
}

void CardsAndSlots::hint() const {
    // Since nextMove takes the first match, mixing the list is what makes the hint draw a slot.
    // The new order stays for all later uses of _slots.
    if (rules.hintsAnySlot) shuffleList(_slots);
    const auto [card, slot, group] = nextMove();
    if (!card) return Quiz::guide()->guideNone();
    Quiz::guide()->guideByDragDrop(card->getGuidePoint(), slot ? slot->getWorldPosition() : group->getWorldPosition());
}

void CardsAndSlots::playMove() {
    const auto [card, slot, group] = nextMove();
    if (!card || card->isLocked()) return;
    // Lifts first as a real drag does, so that an endless card leaves its copy and the card takes
    // the slot's size before it is placed.
    lift(card);
    slot ? place(card, slot) : place(card, group, group->getWorldPosition());
}

void CardsAndSlots::lift(Math_Object* card) {
    card->onDragObject();
    // The copy takes over the card's place in _cards, so the lifted card no longer belongs to the
    // list, whether it is then placed or refused.
    if (rules.endless) std::ranges::replace(_cards, card, copyInPlace(_quiz, card));
    // Has to be read before the resize below, or refuse would give back the slot's size.
    _restingSize = card->getContentSize();
    // As large as a slot is shown: the slots of a row shrunk to its room are smaller than they are made.
    if (rules.takesSlotSize && !_slots.empty()) {
        resize(card, _slots.front()->getContentSize() * _slots.front()->getScale());
    }
}

void CardsAndSlots::drop(Math_Object* card, Vec2 point) {
    if (_quiz.getState() != Quiz::State::playing) return refuse(card);
    // Groups are asked before slots, so where both lie under the point the group gets the card.
    if (Math_Group* group = groupAt(point)) return place(card, group, point);
    std::vector<Math_Slot*> targets = _slots;
    addOwn(targets, _decoys);
    // Runs after the decoys are added, so the rule is asked about them too.
    if (rules.hears) std::erase_if(targets, [this](const Math_Slot* slot) { return !rules.hears(slot); });
    if (rules.triesEverySlot) return tryEach(card, Quiz::getSlotsAtPoint(targets, point));
    Math_Slot* slot = Quiz::getSlotAtPoint(targets, point);
    if (slot && std::ranges::count(_slots, slot) > 0 && fits(slot, card)) return place(card, slot);
    // Only a drop on a slot or decoy counts as wrong; one beside them all does not.
    slot ? _quiz.countWrongAnswer() : _quiz.disableControlQuiz(0.25f);
    refuse(card);
}

// A drop that a slot takes is right, however many others it touched on the way.
void CardsAndSlots::tryEach(Math_Object* card, const std::vector<Math_Slot*>& near) {
    const auto taking = std::ranges::find_if(
        near, [&](const Math_Slot* slot) { return std::ranges::count(_slots, slot) > 0 && fits(slot, card); });
    if (taking != near.end()) return place(card, *taking);
    // Counts once for each slot touched, so a card that fits none of three counts three times, and
    // a drop near none counts nothing.
    for (std::size_t i = 0; i < near.size(); ++i) Quiz::guide()->increamentIncorrect(!_quiz.isSpeaking());
    _quiz.disableControlQuiz(0.25f);
    refuse(card);
}

Math_Group* CardsAndSlots::groupAt(Vec2 point) const {
    const auto group = std::ranges::find_if(
        _groups, [point](const Math_Group* each) { return !each->isFull() && each->isTouchOnGroup(point); });
    return group == _groups.end() ? nullptr : *group;
}

void CardsAndSlots::place(Math_Object* card, Math_Slot* slot) {
    Quiz::guide()->resetIncorrectCount();
    bringOver(card, placedZ, slot->getParent());
    slot->setLinker(card);
    settle(card);
    // Called once the card is settled but before the check for the end, so a slot added in the
    // callback keeps the quiz from being solved yet.
    if (rules.onPlaced) rules.onPlaced(slot, card);
    solveIfFilled();
}

// The card flies over everything into its cell.
void CardsAndSlots::place(Math_Object* card, Math_Group* group, Vec2 point) {
    Quiz::guide()->resetIncorrectCount();
    bringOver(card, topZ - 1);
    group->addObject(card, point);
    settle(card);
    if (rules.onGrouped) rules.onGrouped(group, card);
    solveIfFilled();
}

void CardsAndSlots::bringOver(Math_Object* card, int z, Node* layer) {
    bool taken = false;
    // The call stands before the || so that every supply is asked; the other way round, the rest
    // would be skipped once one had released the card.
    for (Math_Group* supply : _supplies) taken = supply->removeObject(card) || taken;
    if (!taken) card->leaveParent();
    _quiz.addChildNode(card, z);
    if (layer && _quiz.isOnBar(*layer)) card->reparent(layer, z);
}

void CardsAndSlots::settle(Math_Object* card) {
    card->setLocked(true);
    // Out of the list, the card is no longer offered by nextMove or swept away by hide as one left
    // over.
    std::erase(_cards, card);
    _quiz.popObjectFromDragers(card);
    if (rules.interrupts) _quiz.interruptQuestion();
}

void CardsAndSlots::solveIfFilled() {
    // With onFilled set, neither solve nor solveDelay is used.
    if (isFilled()) rules.onFilled ? rules.onFilled() : _quiz.solve(rules.solveDelay);
}

void CardsAndSlots::refuse(Math_Object* card) {
    // An endless card vanishes, so it needs no size back.
    if (rules.takesSlotSize && !rules.endless) resize(card, _restingSize);
    sendBack(_quiz, card, rules.endless ? Back::away : rules.backToLift ? Back::toLast : Back::toStart);
}

}  // namespace kit
