#include "games/level/rabbit/GameRabbitClassify.h"

#include <algorithm>
#include <ranges>

#include "core/media/GAFWrapper.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/framework/WhileAlive.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr AssetFolder assets{"rabbit_classify"};
constexpr Size itemSize{150, 150};
constexpr Size boxSize{250, 190};
/// The rim and the bottom of the box's picture, from its foot; a right thing lands on the rim and drops in.
constexpr float boxRim = 150;
constexpr float boxBottom = 4;
/// Things fly back to the belt at this many points a second.
constexpr float flyBackSpeed = 3000;
/// Within the white plate of the box's picture, which is 170 wide.
constexpr Size labelRoom{160, 57};
constexpr float itemGap = 300;
constexpr float beltY = 110;
constexpr float boxY = 330;
constexpr float lampsFromTop = 80;
constexpr float labelFont = 44;
constexpr float smallestLabelFont = 24;
constexpr float guideEvery = 5;

/// A box stretches up and settles, as it shows its name and as a thing drops into it.
Action boxBounce() {
    return sequence(scaleTo(0.2f, 1, 1.2f), scaleTo(0.1f, 1, 0.9f), scaleTo(0.1f, 1, 1.1f), scaleTo(0.1f, 1, 0.95f),
                    scaleTo(0.1f, 1));
}

}  // namespace

GameRabbitClassify::GameRabbitClassify(const GameSetup& setup)
    : _plan(rabbit::readPlan(setup)),
      _answers(assets.sound("rabbit_classify_correct"), assets.sound("rabbit_classify_wrong"), Channel::effect) {
    needLayout("csb/game/rabbit_classify/GameRabbitClassify.csb");
    _belt = need("panelRun");
    _topPanel = need("topPanel");
    for (const char* name : {"bg", "bgRun", "bgRun1", "posBunny", "imgTitle"}) need(name);
    _skipGuide = !_guideCounter.isGuideDue();
}

void GameRabbitClassify::onEnter() {
    TWGameBase::onEnter();
    shuffleList(_plan.items);
    rabbit::keepNamesApart(_plan.items);
    shuffleList(_plan.levels.all());
    for (rabbit::Level& level : _plan.levels.all()) shuffleList(level.boxes);
    Node* background = need("bg");
    if (background->getWidth() < visibleSize().width)
        background->setScale(visibleSize().width / background->getWidth());
    _rabbit = addAnimation(*need("panelBot"), assets.animation("rabbit/rabbit"), need("posBunny")->getPosition(), 5);
    playBunny("idle");
    _topPanel->setY(visibleSize().height + 100);
    onLoadLevel();
    _beltStep.everyStep([this](float) { moveBelt(); });
}

void GameRabbitClassify::onStartedGame() {
    need("panelBot")->run(sequence(easeOut(moveTo(1, {0, 0}), 3), call([this] { rideTitle(); })));
}

void GameRabbitClassify::rideTitle() {
    // The game's name rides in on the belt, waits in the middle while it is said, and rides off to the right.
    Node* title = need("imgTitle");
    const float ride = visibleSize().width / 2 + title->getWidth() / 2;
    playEffect(assets.sound("rabbit_classify_bg_maychay_landau"));
    _belt->run(
        sequence(easeOut(moveBy(0.8f, {ride, 0}), 2), call([] { playEffect(assets.sound("gameName")); }), delayFor(2),
                 call([this] {
                     speak({assets.sound("rabbit_classify_bg_maychay_landau")}, *this, [this] {
                         after(1, [this] { addChild(make<LoopedSound>(assets.sound("rabbit_classify_bg_maychay"))); });
                     });
                 }),
                 easeIn(moveBy(0.8f, {ride, 0}), 2), call([this, title] {
                     title->removeFromParent();
                     runBelt();
                     speak({_plan.introAudio}, *this, [this] { onStartGame(); });
                 })));
}

void GameRabbitClassify::runBelt() {
    _belt->stopAllActions();
    _belt->run(forever(moveBy(3, {visibleSize().width / 2, 0})));
}

void GameRabbitClassify::playBunny(const std::string& sequence) {
    _rabbit->playSequence(sequence, sequence == "idle", [this, sequence](auto*, const std::string&) {
        if (sequence != "idle") playBunny("idle");
    });
}

void GameRabbitClassify::onLoadLevel() {
    for (BeltItem& belt : std::exchange(_beltItems, {})) belt.piece->removeFromParent();
    for (Node* box : std::exchange(_boxes, {})) box->removeFromParent();
    for (Node* lamp : std::exchange(_lamps, {})) lamp->removeFromParent();
    _litLamps = 0;

    for (const rabbit::Item& item : _plan.items) {
        auto* piece = make<DraggablePiece>(itemSize);
        fitInto(*addPicture(*piece, item.item.path, itemSize.center()), itemSize);
        piece->setVisible(false);
        piece->setName("item_" + item.item.id);
        _belt->addChild(piece, 10);
        _beltItems.push_back({piece, &item});
    }
    for (BeltItem& belt : _beltItems) {
        DraggablePiece* piece = belt.piece;
        piece->returnMotion = [piece](Vec2 home) {
            return moveTo(piece->getPosition().distanceTo(home) / flyBackSpeed, home);
        };
        belt.piece->onPickUp = [this, &belt] {
            hideTapGuideGame();
            playEffect(assets.sound("rabbit_classify_drag"));
            playEffect(belt.item->item.audio);
        };
        belt.piece->onDrop = [this, &belt] { onDrop(belt); };
    }

    // The demonstration, in the first level while it is due, lights a lamp of its own.
    const std::size_t lamps =
        rabbit::lampsOf(_plan.items, level()) + (_plan.levels.getIndex() == 0 && !_skipGuide ? 1 : 0);
    const float width = visibleSize().width;
    for (std::size_t i = 0; i < lamps; ++i) {
        ImageView* lamp = addPicture(*_topPanel, assets.picture("rabbitclassify_light_off"), {}, 1);
        const float offset = static_cast<float>(i) - static_cast<float>(lamps - 1) / 2;
        lamp->setPosition({width / 2 + offset * 1.5f * lamp->getWidth(), 0});
        _lamps.push_back(lamp);
    }

    // One box stands beside the rabbit, two between it and the edge, three fill the row.
    const std::size_t count = level().boxes.size();
    _rabbit->setVisible(count < rabbit::mostBoxes);
    const std::vector<float> places = count == 1   ? std::vector<float>{-120}
                                      : count == 2 ? std::vector<float>{-330, -30}
                                                   : std::vector<float>{-320, 0, 320};
    _rabbit->setX(width / 2 + (count == 1 ? 170 : 300));
    std::vector<Label*> names;
    for (std::size_t i = 0; i < count; ++i) {
        const rabbit::Box& box = level().boxes[i];
        auto* holder = make<Layout>(boxSize);
        holder->setAnchorPoint(anchor::center);
        holder->setPosition({width / 2 + places[i], boxY});
        holder->setTag(box.id);
        holder->setName("boxContain");
        addPicture(*holder, assets.picture("box"), boxSize.center(), 0);
        Label* name = addLabel(*holder, "", labelFont, boxSize.at(0.5f, 0.32f), 2);
        setTextToFit(*name, box.text, labelFont, labelRoom, smallestLabelFont);
        name->setName("boxName");
        name->setOpacity(0);
        names.push_back(name);
        // What drops in goes behind the box, and out of sight below its bottom.
        auto* inside = make<Layout>(Size{boxSize.width, visibleSize().height});
        inside->setClipping(true);
        inside->setPosition({0, boxBottom});
        inside->setName("inside");
        holder->addChild(inside, -1);
        need("panelBot")->addChild(holder, 20);
        _boxes.push_back(holder);
    }
    // The boxes of a level are named alike, none larger than the others.
    shareOneSize(names);
}

void GameRabbitClassify::onStartGame() {
    // While the demonstration is due the belt stands from the level's start, the queue waiting off the screen, until a
    // thing of it has shown the way.
    const bool demonstrates = _plan.levels.getIndex() == 0 && !std::exchange(_skipGuide, true);
    if (demonstrates) _belt->stopAllActions();
    _topPanel->run(moveTo(0.5f, {_topPanel->getX(), visibleSize().height - lampsFromTop}));
    for (std::size_t i = 0; i < _boxes.size(); ++i) {
        Node* box = _boxes[i];
        box->run(sequence(delayFor(level().boxes[i].duration), boxBounce(),
                          call([box] { box->need("boxName")->run(fadeIn(0.5f)); })));
    }
    // The queue rides in from the left, a thing every few steps.
    float x = _belt->toLocal({-itemGap, 0}).x;
    for (BeltItem& belt : _beltItems) {
        belt.piece->setPosition({x, beltY});
        belt.piece->setVisible(true);
        x -= itemGap;
    }
    // A second after the question the music starts, and the demonstration when it is due.
    speak({level().question}, *this, [this, demonstrates] {
        if (!demonstrates) setWaitingForChild(true);
        after(1, [this, demonstrates] {
            _music = make<LoopedSound>(assets.sound("rabbit_classify_bg_music"));
            _music->setName("level_music");
            addChild(_music);
            if (!demonstrates) return;
            showDemonstration([this] {
                runBelt();
                _guideCounter.countPlay();
                setWaitingForChild(true);
                repeatGuide(guideEvery, guideEvery, [this](Node& layer) {
                    const std::optional<Move> move = nextMove();
                    if (!move) return;
                    GuideHand* hand = addGuideHand(layer, move->from);
                    hand->run(sequence(delayFor(0.3f), moveTo(1.5f, move->to), delayFor(0.3f), removeSelf()));
                });
            });
        });
    });
}

void GameRabbitClassify::showDemonstration(Callback done) {
    // Of the boxes that some thing belongs in, one at random; the last such thing of the belt shows the way.
    std::vector<std::pair<Node*, const rabbit::Item*>> choices;
    for (std::size_t i = 0; i < _boxes.size(); ++i) {
        const auto found = std::ranges::find_if(_beltItems | std::views::reverse, [&](const BeltItem& belt) {
            return rabbit::belongs(*belt.item, level().boxes[i]);
        });
        if (found != (_beltItems | std::views::reverse).end()) choices.emplace_back(_boxes[i], found->item);
    }
    if (choices.empty()) {
        lightNextLamp();
        return done();
    }
    const auto [box, item] = pickOne(choices);
    const Vec2 start{visibleSize().width / 2, 125};
    const Vec2 target = toLocal(box->getWorldBox().center() + Vec2{0, box->getWorldBox().size.height / 2});
    auto* thing = make<DraggablePiece>(itemSize);
    thing->setTouchEnabled(false);
    fitInto(*addPicture(*thing, item->item.path, itemSize.center()), itemSize);
    thing->setPosition(start);
    thing->setOpacity(0);
    addChild(thing, overlayZ - 2);
    GuideHand* hand = addGuideHand(*this, start + Vec2{50, -50}, overlayZ - 1);
    hand->setVisible(false);
    hand->run(sequence(delayFor(1), showSelf(), easeCircleOut(moveTo(1.5f, target + Vec2{50, -50})), removeSelf()));
    thing->run(sequence(fadeIn(0.5f), delayFor(0.5f), easeCircleOut(moveTo(1.5f, target)),
                        call(whileAlive(*box, [this, thing, done](Node& box) {
                            // It goes into its box as a thing that the child drops there does.
                            dropInto(*thing, box);
                            done();
                        }))));
}

void GameRabbitClassify::moveBelt() {
    const float width = visibleSize().width;
    for (const char* name : {"bgRun", "bgRun1"}) {
        Node* tile = need(name);
        Node* other = need(std::string_view(name) == "bgRun" ? "bgRun1" : "bgRun");
        if (tile->getWorldBox().minX() > width) tile->setX(other->getX() - tile->getWidth());
    }
    // A thing that leaves on the right joins the end of the queue, behind those waiting on the belt and those on
    // their way back to their place in it.
    float leftmost = _belt->toLocal({0, 0}).x;
    for (const BeltItem& belt : _beltItems) {
        if (belt.placed || !(belt.piece->isResting() || belt.piece->isReturning())) continue;
        leftmost = std::min(leftmost, belt.piece->getHome().x);
    }
    for (BeltItem& belt : _beltItems) {
        if (belt.placed || !belt.piece->isResting() || belt.piece->getWorldBox().minX() <= width) continue;
        leftmost = std::min(leftmost, _belt->toLocal({0, 0}).x) - itemGap;
        belt.piece->setPosition({leftmost, beltY});
    }
}

Node* GameRabbitClassify::boxUnder(const DraggablePiece& piece) const {
    const auto box = std::ranges::find_if(_boxes, [&](Node* each) { return piece.isOver(*each); });
    return box == _boxes.end() ? nullptr : *box;
}

void GameRabbitClassify::onDrop(BeltItem& belt) {
    Node* box = boxUnder(*belt.piece);
    if (!box) {
        playEffect(assets.sound("rabbit_classify_wrong_back"));
        return belt.piece->springBack();
    }
    const auto found = std::ranges::find(level().boxes, box->getTag(), &rabbit::Box::id);
    if (found == level().boxes.end() || !rabbit::belongs(*belt.item, *found)) {
        _answers.answer(false);
        playBunny("lose");
        return belt.piece->springBack();
    }
    placeTrueItem(belt, *box);
}

void GameRabbitClassify::placeTrueItem(BeltItem& belt, Node& box) {
    belt.placed = true;
    dropInto(*belt.piece, box);
}

void GameRabbitClassify::dropInto(DraggablePiece& piece, Node& box) {
    playBunny("win");
    piece.lockMotion = [](Vec2 rim) { return moveTo(0.1f, rim); };
    // Off the belt and in front of the box, it lands on the box's rim, is heard right, and a moment later drops in,
    // behind the box, as the box cheers.
    piece.reparent(&box, 100);
    piece.lockAt(box.toWorld({boxSize.width / 2, boxRim + itemSize.height / 2}),
                 whileAlive(box, [this, &piece, sound = _answers.soundOf(true)](Node& box) {
                     playEffect(sound);
                     piece.reparent(box.need("inside"), 0);
                     piece.run(sequence(delayFor(0.1f), call(whileAlive(box, [this](Node& box) { cheerIn(box); })),
                                        moveBy(0.5f, {0, -visibleSize().height / 2}), delayFor(0.4f),
                                        call([this] { lightNextLamp(); })));
                 }));
}

void GameRabbitClassify::cheerIn(Node& box) {
    box.run(sequence(delayFor(0.3f), boxBounce()));
    playOnce(box, assets.animation("effect_win/effect_win"), box.getContentSize().center(), 30);
}

void GameRabbitClassify::lightNextLamp() {
    if (_litLamps < _lamps.size()) {
        auto* lamp = static_cast<ImageView*>(_lamps[_litLamps++]);
        lamp->setPicture(assets.picture("rabbitclassify_light_on"));
        lamp->run(moveBy(0.2f, {0, -16}));
        playEffect(assets.sound("rabbit_classify_light_on"));
    }
    if (_litLamps == _lamps.size()) {
        setWaitingForChild(false);
        _levelEnd.after(1, [this] { onFinishLevel(); });
    }
}

void GameRabbitClassify::onFinishLevel() {
    const float height = visibleSize().height;
    _topPanel->run(moveTo(0.5f, {_topPanel->getX(), height + 100}));
    if (!_plan.levels.advance()) return onFinishGame();
    // The names go, the next level's boxes stand in the old ones' places once the lamps have gone up, and 2 s after
    // the level's end they dance down out of the window and back.
    for (Node* box : _boxes) box->need("boxName")->run(fadeOut(0.2f));
    speak({_plan.introAudio}, *this, [this] { after(1, [this] { onStartGame(); }); });
    after(0.5f, [this] {
        if (_music) _music->removeFromParent();
        _music = nullptr;
        onLoadLevel();
    });
    after(2, [this, height] {
        for (Node* box : _boxes) box->run(sequence(moveBy(0.5f, {0, -height}), moveBy(0.5f, {0, height})));
    });
}

std::optional<Move> GameRabbitClassify::nextMove() const {
    if (!isWaitingForChild()) return std::nullopt;
    const float width = visibleSize().width;
    for (const BeltItem& belt : _beltItems) {
        if (belt.placed || !belt.piece->isResting()) continue;
        const Vec2 at = belt.piece->getWorldBox().center();
        if (at.x < itemSize.width || at.x > width - itemSize.width) continue;
        for (std::size_t i = 0; i < _boxes.size(); ++i) {
            if (rabbit::belongs(*belt.item, level().boxes[i]))
                return Move::dragFrom(at, _boxes[i]->getWorldBox().center());
        }
    }
    return std::nullopt;
}

void GameRabbitClassify::onFinishGame() {
    setWaitingForChild(false);
    stopEffect();
    _rabbit->setVisible(false);
    for (Node* box : _boxes) box->setVisible(false);
    closeAfter(0.1f);
}
