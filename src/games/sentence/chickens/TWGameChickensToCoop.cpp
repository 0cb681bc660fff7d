#include "games/sentence/chickens/TWGameChickensToCoop.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "engine/widgets/LayoutLoader.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/framework/WhileAlive.h"
#include "games/sentence/chickens/TWChicken.h"
#include "games/sentence/chickens/TWCoop.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr AssetFolder assets{"chickens_to_coop"};
constexpr float laneStep = 75;
constexpr float coopGap = 5;
/// A long word widens the sign over its door at least up to this, and further where the window leaves room.
constexpr float widestSignText = 160;
/// The row of coops keeps so far from both of the window's edges, clear of the pause in the top corner, which
/// it stands beside.
constexpr float rowMargin = 120;
constexpr float instructionEvery = 10;
constexpr float guideAfter = 7.5f;
constexpr int guideRuns = 3;
constexpr std::size_t guideChicken = 3;
/// Chickens of neighbouring lanes turn back once their bodies come so near.
constexpr float touchingGap = 4;

}  // namespace

TWGameChickensToCoop::TWGameChickensToCoop(const GameSetup& setup)
    : _questions(chickens::readQuestions(setup)),
      _answers(assets.sound("chicken_right"), assets.sound("chicken_wrong"), Channel::effect) {
    needLayout("csb/game/chickens_to_coop/game_chickens_to_coop.csb");
    Node* background = need("Image_11");
    if (background->getWidth() < visibleSize().width)
        background->setScaleX(visibleSize().width / background->getWidth());
    _coopsHolder = need("coops");
    _yard = need("yard");
    _words = make<Node>();
    _yard->addChild(_words, topZ);
    need("logo");
}

void TWGameChickensToCoop::onEnter() {
    TWGameBase::onEnter();
    poseTimeline(*this, "logo");
    loadQuestion();
    _apart.everyStep([this](float) { keepApart(); });
    after(1, [this] {
        addChild(make<LoopedSound>(assets.sound("chicken_background")));
        _instructionPath = "sounds/instructions/chickens_to_coop.mp3";
        playEffect(_instructionPath);
        playTimeline(*this, "logo");
    });
    // The instruction is heard again every ten seconds from twenty on, whatever the child does.
    every(Repeat{instructionEvery, Repeat::forever, 2 * instructionEvery}, [this] { playEffect(_instructionPath); });
}

void TWGameChickensToCoop::loadQuestion() {
    loadCoop();
    loadChicken();
    // The running is heard a second after the chickens set off, as the music starts with the first yard.
    _runStart.after(1, [this] {
        _runSound = make<LoopedSound>(assets.sound("chicken_run"));
        addChild(_runSound);
    });
    showGuide();
}

void TWGameChickensToCoop::loadCoop() {
    _coopsHolder->removeAllChildren();
    _coops.clear();
    chickens::Question& question = _questions.current();
    shuffleList(question.words);
    const float share = (visibleSize().width - 2 * rowMargin) / static_cast<float>(question.words.size()) - coopGap;
    const float widest = std::max(widestSignText, share - TWCoop::signMargin);
    for (const chickens::Word& word : question.words) {
        auto* coop = make<TWCoop>(word.word, word.chickens, widest);
        coop->setAnchorPoint({0.5f, 0});
        _coopsHolder->addChild(coop);
        _coops.push_back(coop);
    }
    // The signs of a row share one size: that of the word which had to be lettered smallest.
    const float size = std::ranges::min(_coops, {}, &TWCoop::getFontSize)->getFontSize();
    float x = 0;
    for (TWCoop* coop : _coops) {
        coop->setFontSize(size);
        const float width = std::max(coop->getWidth(), coop->getSignWidth());
        coop->setPosition({x + width / 2, 0});
        x += width + coopGap;
    }
    // The row stands in the middle.
    _coopsHolder->setX((visibleSize().width - (x - coopGap)) / 2);
}

void TWGameChickensToCoop::loadChicken() {
    const chickens::Question& question = _questions.current();
    _chickenPool.clear();
    // Round by round, a chicken of each word that has some still to come, as the pool was filled before.
    for (int round = 0; std::cmp_less(_chickenPool.size(), question.chickens()); ++round) {
        for (const chickens::Word& word : question.words) {
            if (round < word.chickens) _chickenPool.push_back(word.word);
        }
    }
    shuffleList(_chickenPool);
    _chickenWordSize = chickenWordSize(question);
    for (int lane = 0; lane < chickens::lanes && !_chickenPool.empty(); ++lane) {
        spawnChicken(_chickenPool.front(), laneStep * lane);
        _chickenPool.erase(_chickenPool.begin());
    }
    orderForDepth();
    setWaitingForChild(true);
}

void TWGameChickensToCoop::spawnChicken(const DataAdapter& word, float lane) {
    auto* chicken =
        make<TWChicken>(word, *_words, [this](TWChicken& chicken, Vec2 world) { onChickenDraggedTo(chicken, world); });
    const float side = randomBool() ? visibleSize().width + 100 : -100;
    chicken->setPosition({_yard->toLocal({side, 0}).x, lane});
    _yard->addChild(chicken);
    _chickens.push_back(chicken);
    chicken->run();
    // The chickens in the yard letter their words at one size, as the signs do, so that a long word is not smaller
    // than its neighbours.
    Label* label = chicken->getWordLabel();
    label->setFontSize(std::min(label->getFontSize(), _chickenWordSize));
}

float TWGameChickensToCoop::chickenWordSize(const chickens::Question& question) {
    // A chicken of each word, never shown, letters it as the yard will.
    const Ref<Node> words = make<Node>();
    float size = std::numeric_limits<float>::infinity();
    for (const chickens::Word& word : question.words) {
        const Ref<TWChicken> chicken = make<TWChicken>(word.word, *words, [](TWChicken&, Vec2) {});
        size = std::min(size, chicken->getWordLabel()->getFontSize());
    }
    return size;
}

void TWGameChickensToCoop::orderForDepth() {
    std::ranges::sort(_chickens, std::ranges::greater{},
                      [](TWChicken* chicken) { return chicken->isHeld() ? chicken->getLane() : chicken->getY(); });
    for (std::size_t i = 0; i < _chickens.size(); ++i) {
        if (!_chickens[i]->isHeld()) _chickens[i]->setZ(static_cast<int>(i));
    }
}

void TWGameChickensToCoop::keepApart() {
    for (TWChicken* a : _chickens) {
        for (TWChicken* b : _chickens) {
            if (a == b || !a->isRunningOnScreen() || b->isHeld()) continue;
            const Rect mine = a->getBodyBox();
            const Rect theirs = b->getBodyBox();
            const bool near = std::abs(mine.center().y - theirs.center().y) < mine.size.height &&
                              std::abs(mine.center().x - theirs.center().x) < mine.size.width + touchingGap;
            const bool towards = a->headsRight() == (theirs.center().x > mine.center().x);
            if (near && towards) a->turnAround();
        }
    }
}

TWCoop* TWGameChickensToCoop::coopOf(const TWChicken& chicken) const {
    const auto found = std::ranges::find_if(
        _coops, [&](TWCoop* coop) { return coop->getWord().text == chicken.getWord().text && !coop->isFull(); });
    return found == _coops.end() ? nullptr : *found;
}

void TWGameChickensToCoop::showGuide() {
    if (_guideCounter.getCount() >= guideRuns || _chickens.size() <= guideChicken) return;
    _guideCounter.countPlay();
    // Only the hand moves while the guide plays: the game waits, and takes no touch.
    setWaitingForChild(false);
    _guideShield = TouchShield::addTo(*this);
    TWChicken* chicken = _chickens[guideChicken];
    after(guideAfter, whileAlive(*chicken, [this](TWChicken& chicken) {
              const TWCoop* coop = coopOf(chicken);
              if (!coop) return;
              chicken.pickUp();
              GuideHand* hand = addGuideHand(*_guideShield, chicken.getWorldPosition() + Vec2{0, -75});
              const Vec2 start = chicken.getWorldPosition();
              // 100 above the middle of the coop's foot.
              const Rect box = coop->getWorldBox();
              const Vec2 target{box.center().x, box.minY() + 100};
              chicken.Layout::run(
                  sequence(delayFor(1),
                           easeCircleOut(tween(2, 0, 1,
                                               [&chicken, hand, start, target](float t) {
                                                   chicken.moveTo(start + (target - start) * t);
                                                   hand->setPosition(chicken.getWorldPosition() + Vec2{0, -75});
                                               })),
                           call([this, &chicken] {
                               _guideShield->removeFromParent();
                               _guideShield = nullptr;
                               setWaitingForChild(true);
                               chicken.letGo();
                           })));
          }));
}

void TWGameChickensToCoop::onChickenDraggedTo(TWChicken& chicken, Vec2 world) {
    TWCoop* taker = nullptr;
    for (TWCoop* coop : _coops) {
        if (!coop->getWorldBox().contains(world)) continue;
        if (coop->isFull() || coop->getWord().text != chicken.getWord().text) {
            _answers.answer(false);
            continue;
        }
        taker = coop;
        break;
    }
    // Back in its lane, it is drawn behind the chickens in front of it again.
    if (!taker) return chicken.drop([this] { orderForDepth(); });

    _answers.answer(true);
    taker->putChicken();
    if (!_chickenPool.empty()) {
        spawnChicken(_chickenPool.front(), chicken.getLane());
        _chickenPool.erase(_chickenPool.begin());
    }
    std::erase(_chickens, &chicken);
    chicken.removeFromParent();
    orderForDepth();
    if (!_chickens.empty()) return;

    _runStart.cancel();
    if (_runSound) _runSound->removeFromParent();
    _runSound = nullptr;
    setWaitingForChild(false);
    if (_questions.advance()) return after(1.5f, [this] { loadQuestion(); });
    after(1.5f, [this] { onFinishGame(); });
}

std::optional<Move> TWGameChickensToCoop::nextMove() const {
    if (!isWaitingForChild()) return std::nullopt;
    // The chicken in front, lowest in the yard, is drawn over the others.
    for (auto chicken = _chickens.rbegin(); chicken != _chickens.rend(); ++chicken) {
        if ((*chicken)->isHeld()) continue;
        const Vec2 at = (*chicken)->getWorldPosition();
        if (at.x < 0 || at.x > visibleSize().width) continue;
        if (const TWCoop* coop = coopOf(**chicken)) return Move::dragFrom(at, coop->getWorldBox().center());
    }
    return std::nullopt;
}
