/*
 * Runs the matching game from its title to its last set. Each set makes a frame for every pair,
 * but lays out just three cards; the other pairs wait in _waiting, and each right drop brings the
 * next one into the freed place. A drop is judged by comparing the card's name with that of the
 * open frame under it. When every frame is answered, the fish swim away or the lamps pop, and the
 * next set starts once they are gone.
 */
#include "games/choice/matching/TWGameMatching.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/widgets/LayoutLoader.h"
#include "games/choice/matching/TWGameMatchingAnswer.h"
#include "games/choice/matching/TWGameMatchingFrame.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"

using namespace engine;
using namespace commongames;
using matching::Theme;

namespace {

/// The fish swim in from so far to the right of their places.
constexpr float fishEntry = 1000;

/// Between the cards, and between the frames of a row.
constexpr float gap = 50;
constexpr int cardsAtOnce = 3;
constexpr int dimmedOpacity = 100;
/// Above the frames and the cards.
constexpr auto completeSound = "sounds/game_complete.mp3";

/// In degrees, counter-clockwise from the right.
float lampDirection(std::size_t count, std::size_t index) {
    // One line for each of four, five and six lamps, in the order in which loadFrames lays them
    // out, upper row first. With five lamps, index 3 is the first of the lower row and comes from
    // 234 degrees, the lower left. A set of any other size has no line here.
    constexpr float directions[][6] = {{135, 45, 225, 315}, {162, 90, 18, 234, 306}, {150, 90, 30, 210, 270, 330}};
    return directions[count - 4][index];
}

/// Where a node and everything that it shows are drawn, in the window: a fish's face and tail reach past its frame.
Rect drawnBox(const Node& node) {
    Rect box = node.getWorldBox();
    for (const Ref<Node>& child : node.getChildren()) {
        if (child->isVisible()) box = box.unitedWith(drawnBox(*child));
    }
    return box;
}

// The lamp must already stand in its final place, which is noted before it is moved. Its start is
// pushed outwards, 100 points at a time, until it lies outside the window widened by the lamp's
// own size. The longest flight takes 0.5 + 2 seconds, which is the 2.5 that doAppear waits.
void flyIn(Node& lamp, float degrees) {
    const Vec2 place = lamp.getPosition();
    const Rect inSight = Rect::around(visibleSize().center(), visibleSize() + lamp.getContentSize());
    Vec2 start = lamp.getWorldPosition();
    while (inSight.contains(start)) start += Vec2::forAngle(toRadians(degrees)) * 100;
    lamp.setWorldPosition(start);
    lamp.run(sequence(delayFor(randomFloat(0, 0.5f)), easeElasticOut(moveTo(2, place), 0.6f)));
}

}  // namespace

TWGameMatching::TWGameMatching(const GameSetup& setup, Theme theme)
    : _theme(theme),
      _sets(matching::readSets(setup)),
      _answers(isFishTheme() ? Answers("sounds/fish_right.mp3", "sounds/fish_wrong.mp3")
                             : Answers("sounds/light_right.mp3", "sounds/light_wrong.mp3")),
      _guideCounter(isFishTheme() ? "key_count_guide_matching_1" : "key_count_guide_matching_2") {
    needLayout(isFishTheme() ? "csb/game/matching/GameMatching_2.csb" : "csb/game/matching/GameMatching_1.csb");
    poseTimeline(*this, "logo");
}

void TWGameMatching::onEnter() {
    TWGameBase::onEnter();
    playMusic(isFishTheme() ? "sounds/sea_background.mp3" : "sounds/light_background.mp3");
    after(2, [this] { open(); });
}

void TWGameMatching::open() {
    speak({isFishTheme() ? "sounds/gameName.mp3" : "sounds/gameName1.mp3", _sets.current().instructionVoice}, *this);
    playTimeline(*this, "logo", [this] {
        startSet();
        if (_guideCounter.isGuideDue()) _guide.after(5, [this] { setUpGuide(); });
    });
}

void TWGameMatching::startSet() {
    // The order matters: loadFrames measures the frames at rest, so doAppear may move them off the
    // screen only afterwards. Both loaders draw on _waiting, and the frames need all of it before
    // the first cards are taken out.
    _waiting = _sets.current().pairs;
    loadFrames();
    loadAnswers();
    doAppear();
}

void TWGameMatching::loadFrames() {
    _frames.clear();
    shuffleList(_waiting);
    for (const matching::Pair& pair : _waiting) {
        // The upper row gets the odd frame: five pairs are split into three and two.
        const bool inFirstRow = _frames.size() < (_waiting.size() + 1) / 2;
        _frames.push_back(make<TWGameMatchingFrame>(pair, _theme));
        appendToRow(*need(inFirstRow ? "list_object" : "list_object_2"), _frames.back(), gap);
    }
    fitRowsBetweenCorners();
}

void TWGameMatching::fitRowsBetweenCorners() {
    Node* top = need("list_object");
    Node* bottom = need("list_object_2");
    // The rows may still be shrunk from the set before, and have to be measured at full size.
    top->setScale(1);
    bottom->setScale(1);
    if (top->getChildren().empty()) return;
    Rect row = drawnBox(*top->getChildren().front());
    for (const Ref<Node>& frame : top->getChildren()) row = row.unitedWith(drawnBox(*frame));
    // The top row stands as high as the corner buttons. It shrinks about its foot, and the second row with it, so that
    // the fish or the lamps stay alike.
    const auto [left, right] = laneClearOfCorners(0);
    const float middle = top->getWorldPosition().x;
    // Each side is measured from the row's own position, the point that scaling leaves in place.
    // With the middle at 500, the lane starting at 100 and the row at 0, the left side allows 400
    // / 500 = 0.8. The tighter side wins, a row is not enlarged beyond 1, and the divisor of at
    // least 1 rules out a division by zero.
    const float scale = std::min({1.f, (middle - left) / std::max(middle - row.minX(), 1.f),
                                  (right - middle) / std::max(row.maxX() - middle, 1.f)});
    top->setScale(scale);
    bottom->setScale(scale);
}

void TWGameMatching::loadAnswers() {
    // Shuffled again, so that the order of the cards does not give away that of the frames. A set
    // has at least four pairs, so three cards can be taken and at least one is left waiting.
    shuffleList(_waiting);
    for (int i = 0; i < cardsAtOnce; ++i) appendToRow(*need("list_answer"), takeWaitingCard(), gap);
}

void TWGameMatching::doAppear() {
    // The cards wait for the child once every frame has come in.
    after(isFishTheme() ? 2 : 2.5f, [this] { setWaitingForChild(true); });
    for (std::size_t i = 0; i < _frames.size(); ++i) {
        TWGameMatchingFrame& frame = *_frames[i];
        if (isFishTheme()) {
            // The jump to the right and the swim back must be equally long, or the fish would miss
            // their places. The swim takes the two seconds after which the cards are released.
            frame.setX(frame.getX() + fishEntry);
            frame.run(moveBy(2, {-fishEntry, 0}));
            frame.shake();
        } else {
            flyIn(frame, lampDirection(_frames.size(), i));
        }
    }
}

void TWGameMatching::setUpGuide() {
    Node* row = need("list_answer");
    const auto& card = static_cast<const TWGameMatchingAnswer&>(*pickOne(row->getChildren()).get());
    // Every card on the table comes from a pair that also made a frame, so the search finds one. A
    // right drop cancels this timer, so no frame has been answered yet.
    const Node* frame = *std::ranges::find(_frames, card.getAnswer(), &TWGameMatchingFrame::getObjectName);
    showDragGuideGame(toLocal(row->toWorld(card.getHome())), toLocal(frame->getWorldBox().center()), 1, 5);
    countPlayAfter(_guideCounter, 20);
}

// Needs a pair in _waiting; callers check that or rely on the size of the set. The card is not yet
// in any row, and the caller has to add it.
TWGameMatchingAnswer* TWGameMatching::takeWaitingCard() {
    auto* card = make<TWGameMatchingAnswer>(_waiting.back(), _theme);
    _waiting.pop_back();
    card->onMove = [this, card] { highlightFrames(card->getTouchMovePosition()); };
    card->onDrop = [this, card] { onAnswerMoved(*card); };
    return card;
}

TWGameMatchingFrame* TWGameMatching::findOpenFrame(Vec2 world) const {
    // Answered frames are passed over, so a card dropped on one counts neither as right nor as
    // wrong.
    const auto found = std::ranges::find_if(
        _frames, [world](const auto* frame) { return !frame->getAnswered() && frame->containsWorldPoint(world); });
    return found == _frames.end() ? nullptr : *found;
}

void TWGameMatching::highlightFrames(std::optional<Vec2> finger) {
    for (TWGameMatchingFrame* frame : _frames) {
        const bool isDimmed = finger && !frame->getAnswered() && !frame->containsWorldPoint(*finger);
        frame->setOpacity(isDimmed ? dimmedOpacity : 255);
    }
}

void TWGameMatching::onAnswerMoved(TWGameMatchingAnswer& card) {
    highlightFrames(std::nullopt);
    TWGameMatchingFrame* frame = findOpenFrame(card.getTouchEndPosition());
    if (!frame) return;
    // Names are compared, not pairs, so where a set was filled up with repeats, either card fits
    // either frame.
    if (frame->getObjectName() != card.getAnswer()) {
        _answers.answer(false);
        return frame->showWrongAnswer();
    }

    _guide.cancel();
    hideTapGuideGame();
    // The home is in the coordinates of the card row, so it is read before the frame takes the
    // card as its own child.
    if (!_waiting.empty()) spawnAnswer(card.getHome());
    frame->addRightAnswer(card);
    after(0.1f, [this] { _answers.answer(true); });
    if (std::ranges::all_of(_frames, &TWGameMatchingFrame::getAnswered)) {
        // No card is left to drag, so the game stops waiting for the child while the last reaction
        // plays out.
        setWaitingForChild(false);
        after(1.5f, [this] { isFishTheme() ? swimAway() : popLamps(); });
    }
}

void TWGameMatching::spawnAnswer(Vec2 position) {
    TWGameMatchingAnswer* card = takeWaitingCard();
    card->setPosition(position);
    card->setScale(0);
    card->setOpacity(0);
    card->run(spawn(fadeIn(0.4f), easeBackOut(scaleTo(0.5f, 1))));
    // Added straight to the row at the freed place, without laying the row out again, so the other
    // cards stay where they are.
    need("list_answer")->addChild(card);
}

void TWGameMatching::swimAway() {
    // The list is emptied first because the fish remove themselves after two seconds, and the
    // pointers must not outlive them. The next set waits 2.5 seconds, until the last fish has left
    // the rows.
    for (TWGameMatchingFrame* fish : std::exchange(_frames, {})) {
        fish->shake();
        fish->run(sequence(delayFor(1), moveBy(1, {-getWidth(), 0}), removeSelf()));
    }
    if (_sets.advance()) return after(2.5f, [this] { startSet(); });
    playSound(completeSound);
    closeAfter(2.1f);
}

void TWGameMatching::popLamps() {
    // Asked before the set advances below, while the current set is still the one being popped.
    if (_sets.isLast()) hideSpeakers();
    playSound(completeSound);
    shuffleList(_frames);
    float wait = 0.8f;
    for (TWGameMatchingFrame* lamp : std::exchange(_frames, {})) {
        // The swinging lasts about eight seconds, longer than any lamp has left, so it goes on
        // until removeSelf ends it.
        lamp->run(sequence(rotateBy(0.1f, 5), repeat(sequence(rotateBy(0.2f, -10), rotateBy(0.2f, 10)), 20)));
        lamp->run(sequence(delayFor(wait), scaleTo(0.2f, 1.2f), easeQuartIn(scaleTo(0.4f, 0)), removeSelf()));
        wait += 0.2f;
    }
    // The wait is one step past the last lamp's. With six lamps the last starts to pop at 1.8
    // seconds and is gone at 2.4, and this runs at 2.75, so the rows are empty when startSet fills
    // them.
    after(wait + 0.75f, [this] {
        if (_sets.advance()) return startSet();
        closeAfter(0.5f);
    });
}
