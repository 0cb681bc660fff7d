/*
 * Runs a matching game in which cards are dragged under hanging words of the same family. The
 * set-up reads and checks the levels, and prepareGame then picks the couples of one level, hangs
 * the slots and makes the cards, which showDragItems brings in later. A drop goes through
 * slotUnder to a spring back, a wrong answer or onPairing. The count of pairs still open decides
 * when onNextGame moves to another level or ends the game. Touches stay shielded from the start of
 * prepareGame until the cards are in place.
 */
#include "games/phonics/rythmmatching/RythmMatching.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <optional>
#include <ranges>

#include "engine/Random.h"
#include "engine/Stage.h"
#include "games/framework/FrameGrid.h"
#include "games/framework/GameOptions.h"
#include "games/framework/ItemSets.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/framework/WhileAlive.h"
#include "quiz/content/model/Image.h"

using namespace engine;
using namespace commongames;
using rythmmatching::assets;

namespace {

constexpr std::size_t mostPairs = 4;
/// A couple of words without a family of their own pairs only with itself.
constexpr int firstOwnFamily = 112169;
constexpr Size slotFrame{250, 500};
constexpr Size cardFrame{250, 250};
constexpr float placeBelowSlot = 105;

// An unknown id, or an item with neither text nor picture, fails the set-up here and not in the
// middle of play.
RM_ITEM_INFO cardOf(const GameSetup& setup, const std::string& id) {
    const math::ImageRef image = findImage(setup.images, id);
    math::requireSetup(image != nullptr, fmt::format("there is no item \"{}\"", id));
    const DataAdapter item(*image);
    math::requireSetup(!item.text.empty() || !item.path.empty(), fmt::format("the item \"{}\" shows nothing", id));
    return {item.text, item.audio, item.path, image->getComparisonValue("pair")};
}

/// Whether every slot of the chosen couples can take a card of them: a card fits any slot of its family, so each
/// family needs as many slots as cards.
bool balances(const std::vector<RythmMatching::Pair>& pairs, const std::vector<std::size_t>& chosen) {
    // A running balance for each family: the word on top of a slot adds one and the card to drag
    // takes one away. The couples (1, 2) and (2, 1) balance although neither is of one family,
    // while (1, 2) alone leaves +1 and -1.
    std::map<int, int> left;
    for (const std::size_t index : chosen) {
        ++left[pairs[index].first.pairId];
        --left[pairs[index].second.pairId];
    }
    return std::ranges::all_of(left, [](const auto& family) { return family.second == 0; });
}

/// The first four couples in the order given that balance, or none.
std::optional<std::vector<std::size_t>> balancedFour(const std::vector<RythmMatching::Pair>& pairs) {
    const std::size_t count = pairs.size();
    std::vector<std::size_t> chosen(mostPairs);
    // The indices always rise, so a set of four is tried once and not in its other orders; six
    // couples give at most 15 sets. Fewer than four couples give none. Since the order of the list
    // decides which set is found first, shuffling it beforehand varies the choice.
    for (chosen[0] = 0; chosen[0] < count; ++chosen[0]) {
        for (chosen[1] = chosen[0] + 1; chosen[1] < count; ++chosen[1]) {
            for (chosen[2] = chosen[1] + 1; chosen[2] < count; ++chosen[2]) {
                for (chosen[3] = chosen[2] + 1; chosen[3] < count; ++chosen[3]) {
                    if (balances(pairs, chosen)) return chosen;
                }
            }
        }
    }
    return std::nullopt;
}

std::vector<RythmMatching::Pair> readLevel(const GameSetup& setup, const Json& level) {
    std::vector<RythmMatching::Pair> pairs;
    // A level of no couples could never be finished.
    for (const Json& couple : needArray(level, "couple_of_icon")) {
        const std::string first = couple.getRawString("", "icon_1");
        const std::string second = couple.getRawString("", "icon_2");
        RythmMatching::Pair pair{cardOf(setup, first), cardOf(setup, second)};
        // One word without a family is enough to give both a new one, even if the other has its
        // own, so that the two still fit each other. The number grows with the couple's place in
        // the level: the third couple gets 112171.
        if (pair.first.pairId == -1 || pair.second.pairId == -1) {
            pair.first.pairId = pair.second.pairId = firstOwnFamily + static_cast<int>(pairs.size());
        }
        pairs.push_back(std::move(pair));
    }
    // The two words of a couple may be of two families, as long as the cards of the level can fill its slots.
    if (pairs.size() <= mostPairs) {
        std::vector<std::size_t> all(pairs.size());
        std::iota(all.begin(), all.end(), 0);
        // A level this short is played whole, so all its couples together must balance.
        math::requireSetup(balances(pairs, all),
                           "a family has not as many cards as slots, so a card would fit no slot");
    } else {
        // Whether such a four exists does not depend on the order of the couples, so prepareGame
        // can shuffle them and still rely on finding one.
        math::requireSetup(
            balancedFour(pairs).has_value(),
            fmt::format("no four of the {} couples have as many cards as slots in each family", pairs.size()));
    }
    return pairs;
}

Rounds<std::vector<RythmMatching::Pair>> readLevels(const GameSetup& setup) {
    const int turns = kit::readInt(setup.config, 0, {"game_config", "number_turnplay"});
    math::requireSetup(turns >= 1, "\"number_turnplay\" must be at least 1");
    auto levels = Rounds<std::vector<RythmMatching::Pair>>::read(
        setup.config, "data", [&setup](const Json& level) { return readLevel(setup, level); });
    // The turns are the levels that are played, in order.
    levels.playOnly(static_cast<std::size_t>(turns));
    return levels;
}

}  // namespace

RythmMatching::RythmMatching(const GameSetup& setup)
    : _levels(readLevels(setup)),
      _answers(assets.sound("rm_correct"), assets.sound("Oops")),
      _introAudio(assets.sound("intro")) {
    const Json instruction = setup.config.getChild({"game_config", "instruction"});
    // An id that names no item leaves the introduction silent.
    if (!instruction.isNull()) _introAudio = voiceOrNone(setup, instruction);

    setContentSize(visibleSize());
    coverScreen(*addPicture(*this, assets.picture("bg"), visibleSize().center()));
    _root = add<Node>();
    _blocker = TouchShield::addTo(*this, colors::clear, 1000);
    _speaker = add<SpeakerButton>();
    _speaker->setZ(10);
    _speaker->setVoices({_introAudio});
}

void RythmMatching::onEnter() {
    TWGameBase::onEnter();
    playMusic(assets.sound("rm_bgm"));
    prepareGame();
}

void RythmMatching::prepareGame() {
    // The shield goes up before anything is built and comes down in showDragItems, so nothing can
    // be dragged while slots and cards are still moving in.
    _blocker->setVisible(true);
    setWaitingForChild(false);
    std::vector<Pair> pairs = _levels.current();
    shuffleList(pairs);
    // Of a longer level, the first four in the shuffled order whose cards fill their slots.
    if (pairs.size() > mostPairs) {
        // Taking the value without a check relies on readLevel having refused a longer level that
        // has no balanced four.
        const std::vector<std::size_t> chosen = balancedFour(pairs).value();
        std::vector<Pair> four;
        for (const std::size_t index : chosen) four.push_back(std::move(pairs[index]));
        pairs = std::move(four);
    }
    _pairsRemaining = static_cast<int>(pairs.size());
    // The slots and cards of the level before are held until here, because the callbacks of a drop
    // still refer to them after they have left the stage.
    _slots.clear();
    _cards.clear();

    const Size window = visibleSize();
    const int count = static_cast<int>(pairs.size());
    const float spacing = rowSpacing(count, slotFrame.width, window.width);
    const std::vector<Vec2> places =
        frameLocations(count, count, {window.width / 2, window.height / 2 + 55}, slotFrame, {spacing, 0});
    for (int i = 0; i < count; ++i) {
        auto* slot = make<RythmMatching_Group>(pairs[i].first, pairs[i].second);
        slot->setName(fmt::format("slot_{}", i));
        slot->setPosition(places[i]);
        RythmMatching_Item* top = slot->getTop();
        top->startsAfter = 100000;
        top->onPickUp = [top] {
            playSound(top->getInfo().audio);
            playSound(assets.sound("rm_interact"));
        };
        _root->addChild(slot);
        // The slot must have its place by now, since onShow takes the present position as the one
        // to come back to. With four slots the last starts at 0.3 s and lands at 0.8 s, and the
        // dashes begin to blink at 0.9 s.
        slot->onShow(0.1f * i);
        slot->onShowDash(0.1f * count + 0.5f);
        _slots.push_back(slot);

        // The card is not on the stage yet; until showDragItems adds it, the reference in _cards
        // keeps it alive.
        auto* card = make<RythmMatching_Item>(pairs[i].second, RythmMatching_Item::Look::dragBox);
        card->setName(fmt::format("card_{}", i));
        card->onPickUp = [card] {
            playSound(card->getInfo().audio);
            playSound(assets.sound("rm_interact"));
        };
        card->onMove = [this, card] { onMoved(*card); };
        card->onDrop = [this, card] { onDropped(*card); };
        _cards.push_back(card);
    }
    after(0.1f * count + 1, [this] { showDragItems(); });
}

void RythmMatching::showDragItems() {
    const Size window = visibleSize();
    const int count = static_cast<int>(_cards.size());
    const float spacing = rowSpacing(count, cardFrame.width, window.width);
    const std::vector<Vec2> places = frameLocations(count, count, {window.width / 2, 125}, cardFrame, {spacing, 0});
    // Only the cards are shuffled, not the places, so a card's position in the row gives no hint
    // of its slot. From here on the order of _cards is also the order from left to right and of
    // drawing, on which nextMove relies.
    shuffleList(_cards);
    for (int i = 0; i < count; ++i) {
        RythmMatching_Item* card = _cards[i].get();
        card->setPosition(places[i] - Vec2{0, 500});
        _root->addChild(card, 1);
        card->run(sequence(delayFor(0.15f * i), easeBackOut(moveTo(0.5f, places[i]))));
    }
    const auto open = [this] {
        _blocker->setVisible(false);
        setWaitingForChild(true);
    };
    // On the first level touches open once the introduction has been spoken. Later levels wait
    // only for the cards: with four, the last lands at 0.95 s and the shield falls at 1 s.
    if (_levels.getIndex() == 0) return speak({_introAudio}, *this, open);
    after(0.15f * count + 0.4f, open);
}

RythmMatching_Group* RythmMatching::slotUnder(const RythmMatching_Item& card) const {
    for (const Ref<RythmMatching_Group>& slot : _slots) {
        // The card's own position must lie in the place's box; an overlap of their edges is not
        // enough. Paired slots are passed over, so a card let go on one springs back without
        // counting as wrong.
        if (!slot->isPaired() && slot->getPlace()->getWorldBox().contains(card.getWorldPosition())) return slot.get();
    }
    return nullptr;
}

void RythmMatching::onMoved(RythmMatching_Item& card) {
    const RythmMatching_Group* under = slotUnder(card);
    // Setting the light on all the slots, and not just the one below, puts out the one that the
    // card has just left. With no slot below, all of them go dark.
    for (const Ref<RythmMatching_Group>& slot : _slots) slot->getPlace()->setHighlighted(slot.get() == under);
}

void RythmMatching::onDropped(RythmMatching_Item& card) {
    for (const Ref<RythmMatching_Group>& slot : _slots) slot->getPlace()->setHighlighted(false);
    RythmMatching_Group* slot = slotUnder(card);
    // A drop outside the open places is no answer: the card goes back and nothing is judged.
    if (!slot) return card.springBack();
    if (slot->fits(card.getInfo())) return onPairing(*slot, card);
    _answers.answer(false);
    slot->getPlace()->onItemWrong();
    card.springBack();
}

void RythmMatching::onPairing(RythmMatching_Group& slot, RythmMatching_Item& card) {
    // The slot is taken now, so that no other card is let go on it while this one flies in.
    slot.setPaired();
    // The middle of the place in the space of _root, where the slot stands too. The offset has to
    // equal cardOffset in RythmMatching_Item.cpp, or the card would land beside the dashes.
    const Vec2 target = slot.getPosition() - Vec2{0, placeBelowSlot};
    // Once the card has landed, the place takes over its content and the card itself is removed,
    // so the word seems to stay where it fell. The slot starts to leave a second later, when its
    // bounce is over.
    card.lockAt(_root->toWorld(target), whileAlive(slot, [&card](RythmMatching_Group& slot) {
                    slot.onPairItem(card.getInfo());
                    slot.onHide(1);
                    playSound(assets.sound("rm_pull2"));
                    card.removeFromParent();
                }));
    _answers.answer(true);
    playOnce(*_root, assets.animation("rm_lighteffect"), target, -1);
    // The pair counts from the drop and not from the landing, so after the last one the game stops
    // waiting for the child at once.
    --_pairsRemaining;
    playSound(assets.sound("rm_workingsfx"));
    if (_pairsRemaining == 0) setWaitingForChild(false);
    _next.after(2.25f, [this] { onNextGame(); });
}

void RythmMatching::onNextGame() {
    // A right drop that leaves pairs open comes to nothing here; only with none left does the game
    // go on.
    if (_pairsRemaining > 0) return;
    if (!_levels.advance()) return onFinishGame();
    prepareGame();
}

std::optional<Move> RythmMatching::nextMove() const {
    if (!isWaitingForChild()) return std::nullopt;
    // From the back, since cards added later are drawn over earlier ones and the one on top is the
    // one a touch would reach. Cards that have left the stage or are still moving are passed over,
    // and so are slots in motion.
    for (const Ref<RythmMatching_Item>& card : _cards | std::views::reverse) {
        if (!card->isOnStage() || !card->isResting() || card->getActionCount() > 0) continue;
        for (const Ref<RythmMatching_Group>& slot : _slots) {
            if (!slot->isPaired() && slot->fits(card->getInfo()) && slot->getActionCount() == 0) {
                return Move::dragFrom(card->getWorldPosition(), slot->getPlace()->getWorldPosition());
            }
        }
    }
    return std::nullopt;
}
