#include "games/phonics/rythmmatching/RythmMatching.h"

#include <fmt/format.h>

#include <ranges>

#include "engine/Random.h"
#include "engine/Stage.h"
#include "games/framework/FrameGrid.h"
#include "games/framework/GameOptions.h"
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
constexpr Size slotFrame{230, 420};
constexpr Size cardFrame{230, 230};
constexpr float placeBelowSlot = 105;

RM_ITEM_INFO cardOf(const GameSetup& setup, const std::string& id) {
    const math::ImageRef image = findImage(setup.images, id);
    math::requireSetup(image != nullptr, fmt::format("there is no item \"{}\"", id));
    const DataAdapter item(*image);
    math::requireSetup(!item.text.empty() || !item.path.empty(), fmt::format("the item \"{}\" shows nothing", id));
    return {item.text, item.audio, item.path, image->getComparisonValue("pair")};
}

std::vector<RythmMatching::Pair> readLevel(const GameSetup& setup, const Json& level) {
    std::vector<RythmMatching::Pair> pairs;
    // A level of no couples could never be finished.
    for (const Json& couple : needArray(level, "couple_of_icon")) {
        const std::string first = couple.getRawString("", "icon_1");
        const std::string second = couple.getRawString("", "icon_2");
        RythmMatching::Pair pair{cardOf(setup, first), cardOf(setup, second)};
        if (pair.first.pairId == -1 || pair.second.pairId == -1) {
            pair.first.pairId = pair.second.pairId = firstOwnFamily + static_cast<int>(pairs.size());
        }
        // A card is put only on a slot of its own pair: a couple of two pairs could leave a card with none.
        math::requireSetup(
            pair.first.pairId == pair.second.pairId,
            fmt::format("the couple \"{}\" and \"{}\" are of two pairs, so its card may fit no slot", first, second));
        pairs.push_back(std::move(pair));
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
    if (!instruction.isNull()) _introAudio = setup.needItem(instruction.getRawString("")).audio;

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
    _blocker->setVisible(true);
    setWaitingForChild(false);
    std::vector<Pair> pairs = _levels.current();
    shuffleList(pairs);
    if (pairs.size() > mostPairs) pairs.resize(mostPairs);
    _pairsRemaining = static_cast<int>(pairs.size());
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
        slot->onShow(0.1f * i);
        slot->onShowDash(0.1f * count + 0.5f);
        _slots.push_back(slot);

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
    shuffleList(_cards);
    for (int i = 0; i < count; ++i) {
        RythmMatching_Item* card = _cards[i].get();
        card->setPosition(places[i] - Vec2{0, 300});
        _root->addChild(card, 1);
        card->run(sequence(delayFor(0.15f * i), easeBackOut(moveTo(0.4f, places[i]))));
    }
    const auto open = [this] {
        _blocker->setVisible(false);
        setWaitingForChild(true);
    };
    if (_levels.getIndex() == 0) return speak({_introAudio}, *this, open);
    after(0.15f * count + 0.4f, open);
}

RythmMatching_Group* RythmMatching::slotUnder(const RythmMatching_Item& card) const {
    for (const Ref<RythmMatching_Group>& slot : _slots) {
        if (!slot->isPaired() && slot->getPlace()->getWorldBox().contains(card.getWorldPosition())) return slot.get();
    }
    return nullptr;
}

void RythmMatching::onMoved(RythmMatching_Item& card) {
    const RythmMatching_Group* under = slotUnder(card);
    for (const Ref<RythmMatching_Group>& slot : _slots) slot->getPlace()->setHighlighted(slot.get() == under);
}

void RythmMatching::onDropped(RythmMatching_Item& card) {
    for (const Ref<RythmMatching_Group>& slot : _slots) slot->getPlace()->setHighlighted(false);
    RythmMatching_Group* slot = slotUnder(card);
    if (!slot) return card.springBack();
    if (slot->fits(card.getInfo())) return onPairing(*slot, card);
    _answers.answer(false);
    slot->getPlace()->onItemWrong();
    card.springBack();
}

void RythmMatching::onPairing(RythmMatching_Group& slot, RythmMatching_Item& card) {
    // The slot is taken now, so that no other card is let go on it while this one flies in.
    slot.setPaired();
    const Vec2 target = slot.getPosition() - Vec2{0, placeBelowSlot};
    card.lockAt(_root->toWorld(target), whileAlive(slot, [&card](RythmMatching_Group& slot) {
                    slot.onPairItem(card.getInfo());
                    slot.onHide(1);
                    playSound(assets.sound("rm_pull2"));
                    card.removeFromParent();
                }));
    _answers.answer(true);
    playOnce(*_root, assets.animation("rm_lighteffect"), target, -1);
    --_pairsRemaining;
    playSound(assets.sound("rm_workingsfx"));
    if (_pairsRemaining == 0) setWaitingForChild(false);
    _next.after(2.25f, [this] { onNextGame(); });
}

void RythmMatching::onNextGame() {
    if (_pairsRemaining > 0) return;
    if (!_levels.advance()) return onFinishGame();
    prepareGame();
}

std::optional<Move> RythmMatching::nextMove() const {
    if (!isWaitingForChild()) return std::nullopt;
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
