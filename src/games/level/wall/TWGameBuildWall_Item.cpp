/*
 * Lays out one row of the wall: a sentence with a gap, and the two word bricks that compete for
 * it. The constructor measures the gap, `onShow` uses it to size and place the bricks, and
 * `onDrop` judges where they land. In `_bricks`, index 0 is the right word and index 1 the wrong
 * one, whichever side each is on. After a right drop the brick stands proud of the wall until the
 * owner calls `setDoneAnswer`, which sinks it.
 */
#include "games/level/wall/TWGameBuildWall_Item.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/LayoutLoader.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/HiddenLetters.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/framework/WhileAlive.h"

using namespace engine;
using namespace commongames;
using wall::assets;

namespace {

constexpr float fullFont = 65;
constexpr float smallestFont = 24;
constexpr float sideMargin = 20;
constexpr float gapWidening = 15;
constexpr float zoneReach = 200;
constexpr float proud = 30;

ImageView* addBrick(Node& parent, Size size, Vec2 lowerLeft, int z) {
    auto* brick = make<ImageView>(assets.picture("buildwall_gach"));
    brick->setSliced(true);
    brick->setContentSize(size);
    brick->setAnchorPoint({0, 0});
    brick->setPosition(lowerLeft);
    parent.addChild(brick, z);
    return brick;
}

}  // namespace

TWGameBuildWall_Item::TWGameBuildWall_Item(wall::Row row, Answers& answers, Delegate delegate)
    : _row(std::move(row)), _answers(answers), _delegate(std::move(delegate)) {
    loadLayout(*this, "csb/game/build_wall/GameBuildWall_Item.csb");
    const float width = visibleSize().width;
    setContentSize({width, rowHeight});
    _label = addLabel(*this, "", fullFont, {width / 2, rowHeight / 2 + 4}, 10);
    _label->setText(_row.sentence);
    // Each trial size is set on the real label and its width measured, so the chosen size must be
    // set again afterwards. The word bricks reuse it, which makes their words match the sentence.
    _label->setFontSize(wall::sentenceFontSize(
        [this](float size) {
            _label->setFontSize(size);
            return _label->getTextSize().width;
        },
        width - 2 * sideMargin, smallestFont));
    _label->setName("sentence");
    _fontSize = _label->getFontSize();

    const std::optional<Rect> letters = hideLetters(*_label, _row.from, _row.to);
    const Rect word = letters.value_or(Rect{});
    const float wordWidth = word.size.width + gapWidening;
    // The hidden word's box is relative to the label, so the label's own corner is added to bring
    // it into the row's coordinates.
    const Vec2 origin = _label->getBoundingBox().origin + Vec2{word.minX(), 0};
    const float gapX = origin.x - gapWidening / 2;
    // Widened by 7.5 points on each side: a word 120 wide that starts at x 400 gives a gap from
    // 392.5 to 527.5.
    _gap = Rect{Vec2{gapX, 0}, Size{wordWidth, rowHeight}};

    // Invisible and 200 points wider than the gap on either side, so a rough aim is enough. The
    // gap from 392.5 to 527.5 takes drops from 192.5 to 727.5.
    auto* zone = make<Layout>(Size{wordWidth + 2 * zoneReach, rowHeight});
    zone->setPosition({gapX - zoneReach, 0});
    zone->setName("drop_zone");
    addChild(zone, 9);
    _dropZone = zone;
    // The two wall pieces leave the gap open between them. Each reaches 2 points into it, and the
    // right one ends 3 points beyond the window, so no seam shows at the edges.
    addBrick(*this, {gapX + 2, rowHeight}, {0, 0}, 9);
    addBrick(*this, {width - (gapX + wordWidth) + 5, rowHeight}, {gapX + wordWidth - 2, 0}, 9);
}

void TWGameBuildWall_Item::onShow(bool flipped, std::pair<float, float> lane, Callback landed) {
    const float width = visibleSize().width;
    const float g = _gap.minX();
    const float w = _gap.size.width;
    std::array<float, 2> targets = wall::brickTargets(flipped, g, w, width);
    // Swaps only the places; index 0 stays the right word, on which `onDrop` and the guide depend.
    if (randomBool()) std::swap(targets[0], targets[1]);
    // A word wider than its brick widens it, and the wrong word's brick moves away from the other by half of that.
    std::array<Size, 2> sizes{};
    // Sizes come from throwaway labels, because both widths must be known before either brick can
    // be placed. With a gap of 135 and a word 165 wide, growth is 165 + 10 - 135 = 40, and the
    // wrong brick shifts 20 outwards.
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        Label* label = addLabel(*this, "", _fontSize, {}, 1);
        label->setText(i == 0 ? _row.rightWord : _row.wrongWord);
        const float growth = std::max(0.f, label->getWidth() + 10 - w);
        sizes[i] = {w + growth, rowHeight};
        label->removeFromParent();
        if (i == 1) targets[1] += targets[1] > targets[0] ? growth / 2 : -growth / 2;
    }
    // Both stand whole within the lane, the window's width or, where they reach up to them, clear of the corner
    // buttons, and never over each other.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // Targets are brick centres, hence the half widths.
        targets[i] = keptWithin(targets[i], lane.first + sizes[i].width / 2, lane.second - sizes[i].width / 2);
    }
    const std::size_t left = targets[0] <= targets[1] ? 0 : 1;
    const std::size_t right = 1 - left;
    constexpr float between = 10;
    const float apart = (sizes[left].width + sizes[right].width) / 2 + between;
    // Bricks 175 and 135 wide need centres 165 apart, so targets 400 and 500 become 400 and 565.
    // If the lane ended at 600, the right one would stick out by 32.5, and both would move left by
    // that much.
    if (targets[right] - targets[left] < apart) {
        targets[right] = targets[left] + apart;
        const float over = targets[right] + sizes[right].width / 2 - lane.second;
        if (over > 0) {
            targets[right] -= over;
            targets[left] -= over;
        }
    }

    for (std::size_t i = 0; i < _bricks.size(); ++i) {
        const std::string& word = i == 0 ? _row.rightWord : _row.wrongWord;
        Label* label = addLabel(*this, word, _fontSize, {}, 1);
        const Size size = sizes[i];
        label->removeFromParent();
        auto* brick = make<DraggablePiece>(size);
        addBrick(*brick, size, {0, 0}, 0);
        label->setPosition(size.center() + Vec2{0, 4});
        brick->addChild(label, 1);
        // Lets the fade of the losing brick take its picture and its word along.
        brick->setCascadeOpacity(true);
        brick->setName("brick_" + word);
        // Touch stays off during the flight, so that a brick cannot be caught before it has a
        // place to spring back to.
        brick->setTouchEnabled(false);
        brick->setPosition({wall::brickLaunch(flipped, g, w, width, targets[i]), wall::brickHeight});
        brick->returnMotion = [](Vec2 home) { return easeBackOut(moveTo(0.5f, home)); };
        // The right word snaps into its gap.
        brick->lockMotion = [](Vec2 gap) { return moveTo(0.05f, gap); };
        brick->onPickUp = [audio = i == 0 ? _row.rightAudio : _row.wrongAudio] {
            playEffect(assets.sound("buildwall_touch"));
            playEffect(audio);
        };
        brick->onDrop = [this, i] { onDrop(i); };
        addChild(brick, 100);
        _bricks[i] = brick;
        brick->run(
            sequence(delayFor(1), easeBackOut(moveTo(0.5f, {targets[i], wall::brickHeight})), call([this, i, landed] {
                         // Both flights start together and last equally long, so the second
                         // brick's arrival stands for both, and `landed` is called just once.
                         if (i + 1 < _bricks.size()) return;
                         for (DraggablePiece* each : _bricks) each->setTouchEnabled(true);
                         _ready = true;
                         if (landed) landed();
                     })));
    }
}

Vec2 TWGameBuildWall_Item::getGuideStartPosition() const {
    return _bricks[0]->getWorldBox().center();
}

Vec2 TWGameBuildWall_Item::getGuideStopPosition() const {
    return toWorld(_gap.center());
}

void TWGameBuildWall_Item::onDrop(std::size_t index) {
    DraggablePiece& brick = *_bricks[index];
    // The right word dropped outside the zone also springs back, but it is not counted as a wrong
    // answer.
    if (index != 0 || !brick.getWorldBox().intersects(_dropZone->getWorldBox())) {
        // Every brick that springs back is heard so; the wrong word, once it is back, is heard wrong as well, on the
        // voices' channel so that its "oops" does not cut the first short, and the crocodile answers it then.
        playEffect(assets.sound("buildwall_wrong"));
        brick.springBack(whileAlive(*this, [index](TWGameBuildWall_Item& item) {
            if (index == 0) return;
            item._answers.answer(false);
            if (item._delegate.onChooseWrongAnswer) item._delegate.onChooseWrongAnswer();
        }));
        return;
    }
    // Cleared before anything is played or moved, so neither a second drag nor a suggested move
    // can start on a row that is already solved.
    _ready = false;
    for (DraggablePiece* each : _bricks) each->setTouchEnabled(false);
    // One list keeps the order: first the sound for a right answer, then the sentence. It plays
    // while the brick settles and does not hold up the callback.
    std::vector<std::string> voices{_answers.soundOf(true)};
    voices.insert(voices.end(), _row.sentenceAudios.begin(), _row.sentenceAudios.end());
    speak(voices, *this);
    // Once in the gap, the brick rises 30 points and drops from z 100 to 9, below the sentence at
    // 10. The owner is told only after the rise, so that its later smash has something to push
    // down.
    brick.lockAt(toWorld(_gap.center()), [this, &brick] {
        brick.run(sequence(delayFor(0.15f), moveBy(0.2f, {0, proud}), call([this, &brick] {
                               brick.setZ(9);
                               _bricks[1]->run(fadeOut(0.25f));
                               if (_delegate.onChooseAnswerFinish) _delegate.onChooseAnswerFinish();
                           })));
    });
}

void TWGameBuildWall_Item::setDoneAnswer() {
    // A relative move that undoes the 30 points from `onDrop`; it must run once, and only after
    // that rise has ended, for the brick to finish level with its row.
    _bricks[0]->run(moveBy(0.05f, {0, -proud}));
}
