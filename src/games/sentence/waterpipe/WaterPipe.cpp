/*
 * Runs a game in which pieces are dragged into the gaps of a sentence written along a water pipe.
 * triggerStart sets up one sentence: createLevel picks it, makeChoices builds the pieces,
 * showQuestion lays out the pipe with its gaps, and introduction brings them in. A drop goes
 * through cancled to inRectt, which finds the gap, and on to madeRight or runWrongAnimation.
 * _rightCount set against the number of gaps decides when finishSentence plays the ending and
 * starts the next sentence. setTilesTouchable keeps the touch of the pieces and the waiting state
 * in step.
 */
#include "games/sentence/waterpipe/WaterPipe.h"

#include <algorithm>
#include <array>
#include <ranges>

#include "core/media/GAFWrapper.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/LayoutLoader.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/framework/WhileAlive.h"
#include "games/sentence/waterpipe/WaterPipeNodes.h"

using namespace engine;
using namespace commongames;
using waterpipe::PartInfo;

namespace {

constexpr AssetFolder assets{"waterpipe"};

constexpr float fontSize = 40;
/// A sentence too wide for the pipe is lettered smaller, but not below this.
constexpr float fontFloor = 24;
constexpr float slotScale = 0.6f;
constexpr float startCursor = 15;
constexpr float pictureHeight = 60;
constexpr float growSeconds = 0.75f;
/// Pieces wait left of the screen before they slide in, and stand this far apart.
constexpr Vec2 tileStart{-300, 0};
constexpr float tileGap = 10;
constexpr float zoom = 1.8f;
constexpr int speakerZ = 20;

/// When the steps of a whole sentence come, in seconds from the drop that completed it.
namespace completed {
// These are all scheduled at once, so their spacing has to leave room for the moves between them.
// The zoom in takes a second and ends at 3.05, before the zoom out at 4.8; that ends at 5.8,
// before the leaving at 6.05, whose 0.4 seconds end at 6.45, just before the next sentence.
constexpr float water = 0.55f;
constexpr float zoomIn = 2.05f;
constexpr float cheer = 2.3f;
constexpr float zoomOut = 4.8f;
constexpr float leave = 6.05f;
constexpr float next = 6.5f;
}  // namespace completed

}  // namespace

WaterPipe::WaterPipe(const GameSetup& setup)
    : _questions(waterpipe::readQuestions(setup)), _answers(assets.sound("drop_correct"), assets.sound("wrong")) {
    setContentSize(visibleSize());
    // Goes before the layout is loaded, since the layout holds nodes of the game's own classes,
    // such as the Pipe looked up below.
    waterpipe::registerLayoutClasses();
    needLayout("csb/game/WaterPipe/MainScene.csb");
    _sceneRoot = need("scene");
    _pipeRoot = _sceneRoot->need("pipe");
    _pipePanel = _pipeRoot->need<waterpipe::Pipe>("pipePanel");
    _choicePanel = _pipeRoot->need("choiceNode");
    _long1 = _pipePanel->need("long1");
    // The pipe is moved far up when a sentence ends, and this is where the next one puts it back.
    _pipePanelOrigin = _pipePanel->getPosition();
}

void WaterPipe::onEnter() {
    TWGameBase::onEnter();
    playMusic(assets.sound("bg_music"));
    // On a second entry the nodes are there already: only the music is started, and the sentence
    // in play goes on.
    if (_baby) return;
    _baby = addAnimation(*_sceneRoot, "gaf/WaterPipe/baby.gaf", {}, 1);
    _baby->setScale(0.8f);
    // Anchored at the top, so its position is that of its upper edge, and a y of -1 puts it just
    // below the screen.
    _baby->setAnchorPoint({0.5f, 1});
    _speaker = add<SpeakerButton>(SpeakerButton::Replay::heardOut);
    _speaker->setZ(speakerZ);
    // Like every speaker it stands while the pieces wait for the child, so not yet while the first sentence opens.
    _speaker->setAwaited(isWaitingForChild());
    triggerStart();
}

// The order matters: createLevel sets the question that the others read, and makeChoices drops the
// old pointers in _choices before showQuestion removes the old row, which holds the pieces placed
// in the last sentence.
void WaterPipe::triggerStart() {
    _rightCount = 0;
    _wrongCount = 0;
    _baby->playSequence("sad", true);
    createLevel();
    _choicePanel->removeAllChildren();
    makeChoices();
    showQuestion();
    introduction();
}

void WaterPipe::createLevel() {
    _question = _questions.current();
    // Only the pieces change order; the words of the sentence stay as they are.
    shuffleList(_question.choices);
    _choicePanel->setVisible(true);
    _pipePanel->setPosition(_pipePanelOrigin);
    const Size window = visibleSize();
    _baby->setPosition({window.width / 2, -1});
    // Rises from under the lower edge to 55% of the height, so to 352 on a window 640 high.
    _baby->run(moveTo(1, {window.width / 2, window.height * 0.55f}));
    _speaker->setVisible(!_question.sentenceAudio.empty());
    _speaker->setVoices({_question.sentenceAudio});
}

void WaterPipe::makeChoices() {
    _choices.clear();
    // As wide as a gap is drawn and as high as the pipe, so that a placed piece covers its gap.
    const Size size{Blank::createView()->getFaceSize().width * slotScale, _long1->getHeight()};
    const std::vector<PartInfo> blanks = _question.blanks();
    for (std::size_t i = 0; i < _question.choices.size(); ++i) {
        const PartInfo& choice = _question.choices[i];
        // Matched by text against any gap of the sentence, not one in particular. The hint after
        // wrong drops relies on this.
        const bool isAnswer =
            std::ranges::any_of(blanks, [&](const PartInfo& b) { return b.item.text == choice.item.text; });
        auto* tile = make<Choice>(choice, isAnswer, size);
        tile->setName("choice_" + choice.item.text);
        tile->startsAfter = 7;
        tile->lockMotion = [](Vec2 position) { return moveTo(0.1f, position); };
        tile->onPickUp = [this, tile] { clickedd(*tile); };
        tile->onDrop = [this, tile] { cancled(*tile); };
        tile->setPosition(tileStart);
        // Touch stays off until makeChoiceMoves has brought the row in.
        tile->setTouchEnabled(false);
        _choicePanel->addChild(tile);
        _choices.push_back(tile);
    }
    std::vector<Label*> words;
    for (Choice* tile : _choices) {
        auto* key = tile->find<Label>("key");
        // A piece without lettering is left out, so that it has no say in the size the others
        // share.
        if (key && !key->getText().empty()) words.push_back(key);
    }
    shareOneSize(words);
}

// Measures the words at full size, picks the letter size, and then walks the sentence, turning a
// gap into a Blank and a run of words and pictures between gaps into one piece of glass. In these
// parts isText marks a gap, not printed text; a printed word has neither isText nor isImage set.
void WaterPipe::showQuestion() {
    _long1->setVisible(true);
    _long1->removeAllChildren();
    // The old gaps went with the children of the pipe, so their pointers have to go too.
    _blanks.clear();
    const Size pipe = _long1->getContentSize();
    const float slotWidth = Blank::createView()->getFaceSize().width * slotScale + 28;
    const std::vector<PartInfo> words = _question.getWords();
    const auto blankCount = static_cast<float>(std::ranges::count_if(words, &PartInfo::isText));

    // What the words take at the full size, beside the gaps.
    float sum = 0;
    for (const PartInfo& word : words) {
        if (word.isText) continue;
        if (word.isImage) {
            sum += pictureHeight;
            continue;
        }
        // A label is made just to be measured, and is taken out again at once.
        Label* probe = addLabel(*_long1, word.item.text, fontSize, {});
        sum += probe->getWidth();
        probe->removeFromParent();
    }
    // What the pipe leaves for words once the gaps and 28 points are taken off. For a pipe of 1000
    // and one gap of 148 this is 824.
    float room = pipe.width - (slotWidth * blankCount + 28);
    const bool shrunk = sum > room;
    // Letters shrink in the proportion of room to need: 800 for 1000 gives 40 * 0.8 = 32, while
    // 500 for 1000 would give 20 and is held at 24. Pictures keep their height.
    const float letters = shrunk ? std::max(fontFloor, fontSize * room / sum) : fontSize;
    const float margin = shrunk ? 30 : 50;

    auto* row = _long1->add<Node>();
    row->setName("sentence");
    const float yMid = pipe.height / 2;
    float x = startCursor;
    // The index moves inside the loop: by one for a gap, and past the whole run for words and
    // pictures.
    for (std::size_t n = 0; n < words.size();) {
        if (words[n].isText) {
            Blank* slot = Blank::createView();
            slot->setScale(slotScale);
            slot->setPosition({x + slotWidth / 2, yMid});
            slot->setItsAnswer(words[n].item.text);
            row->addChild(slot);
            _blanks.push_back(slot);
            x += slotWidth;
            ++n;
            continue;
        }
        // Every run has its piece of pipe, an empty one beside a gap at either end or between two gaps too, and the
        // last takes the room that is left, so that the pipe runs on to its end.
        Node* segment = loadLayout("csb/game/WaterPipe/LongPipe.csb");
        Node* glass = segment->need("pipe");
        float total = 0;
        float gap = 0;
        float cursor = margin / 2;
        std::size_t j = n;
        for (; j < words.size() && !words[j].isText; ++j) {
            if (words[j].isImage) {
                ImageView* picture = addPicture(*glass, words[j].item.path, {cursor + pictureHeight / 2, yMid}, 1);
                // Scaled to a height of 60 whatever its own size; the lower bound of 1 avoids a
                // division by zero for a picture with no height.
                picture->setScale(pictureHeight / std::max(picture->getHeight(), 1.f));
                total += pictureHeight;
            } else {
                Label* label = addLabel(*glass, words[j].item.text, letters, {}, 1);
                label->setAnchorPoint(anchor::left);
                label->setPosition({cursor + (j == 0 && !shrunk ? 5.f : 0.f), yMid});
                label->setOpacity(0);
                label->run(fadeIn(1));
                total += gap + label->getWidth();
                gap += 5;
            }
            cursor = margin / 2 + total;
        }
        const bool last = j == words.size();
        // The last run fills what is left. With the 824 above and a first run of 300, it gets at
        // least 524, and the row ends at 15 + 300 + 148 + 524 = 987 of 1000.
        const float width = last ? std::max(room, margin + total) : margin + total;
        segment->setPosition({std::max(x, 0.f), 0});
        glass->setAnchorPoint({0, 0});
        glass->setPosition({});
        // The glass starts at a twentieth of its width and grows to the full one, while the layout
        // already counts the full width.
        glass->setContentSize({width / 20, pipe.height});
        glass->run(resizeTo(growSeconds, {width, pipe.height}));
        row->addChild(segment);
        room -= width;
        x += width;
        n = j;
    }
    // A sentence that is too long even at the smallest letters is drawn smaller as a whole.
    if (x > pipe.width) {
        // A row of 1250 in a pipe of 1000 is scaled by 0.8; in a pipe 100 high it is then raised
        // by 10 to stay in the middle.
        const float scale = pipe.width / x;
        row->setScale(scale);
        row->setPosition({0, pipe.height * (1 - scale) / 2});
    }
}

void WaterPipe::introduction() {
    _pipePanel->setPosition(_pipePanelOrigin);
    _pipePanel->showUp();
    playEffect(assets.sound("pipe_pop_up2"));
    after(2, [this] {
        // Only the first sentence is read out before the pieces come; for later ones they slide in
        // straight away.
        if (_questions.getIndex() > 0) return makeChoiceMoves();
        speak({_question.sentenceAudio}, *this, [this] { makeChoiceMoves(); });
    });
}

void WaterPipe::makeChoiceMoves() {
    playEffect(assets.sound("slide"));
    // The row stands centred in the window, whatever the number of pieces.
    const float step = _choices.empty() ? 0 : _choices.front()->getWidth() + tileGap;
    // Worked out from the middle of the window and brought into the panel's own coordinates. Four
    // pieces at a step of 150 start 225 left of the centre.
    const float first = visibleSize().width / 2 - _choicePanel->getX() - step * (std::ssize(_choices) - 1) / 2.f;
    for (std::size_t i = 0; i < _choices.size(); ++i) {
        Choice* tile = _choices[i];
        tile->settleAt({first + step * i, 0}, 0.5f);
        tile->setTouchEnabled(false);
        // The face alone gives the small knock, so the piece's resting place is not disturbed. It
        // starts just after the slide of 0.5 seconds and ends at 0.51 + 0.1 + 0.01 + 0.1 = 0.72,
        // when touch comes on.
        tile->getFace().run(sequence(delayFor(0.51f), moveBy(0.1f, {-25, 0}), delayFor(0.01f), moveBy(0.1f, {25, 0})));
    }
    after(0.72f, [this] { setTilesTouchable(true); });
}

void WaterPipe::setTilesTouchable(bool touchable) {
    // A piece that can no longer be touched stays off even when the rest of the row comes back on.
    for (Choice* tile : _choices) tile->setTouchEnabled(touchable && tile->canStillBeTouched());
    setWaitingForChild(touchable);
}

void WaterPipe::clickedd(Choice& tile) {
    for (Choice* other : _choices) {
        // Leaves the held piece as the one that answers touches, so two cannot be dragged at once.
        // The end of the drag turns the others on again.
        if (other != &tile) other->setTouchEnabled(false);
    }
    setWaitingForChild(false);
    playEffect(assets.sound("drag"));
}

void WaterPipe::cancled(Choice& tile) {
    // A tap is no answer: the piece only goes back to its place.
    if (!tile.wasMoved()) return setTilesTouchable(true);
    // A null result covers both a drop beside the gaps and one on a gap for another word; either
    // counts as wrong.
    if (Blank* slot = inRectt(tile)) return madeRight(tile, *slot);
    ++_wrongCount;
    _answers.answer(false);
    runWrongAnimation(tile);
}

// Finds the gap under a dropped piece by testing its corners, the middles of its sides and its
// centre. The first open gap touched, in the order of the sentence, decides the result: it is
// returned if it wants this word, and otherwise the answer is null.
waterpipe::Blank* WaterPipe::inRectt(const Choice& tile) {
    const Rect box = tile.getWorldBox();
    const Vec2 c = box.center();
    const std::array<Vec2, 9> probes{Vec2{box.minX(), box.minY()},
                                     Vec2{box.minX(), box.maxY()},
                                     Vec2{box.maxX(), box.minY()},
                                     Vec2{box.maxX(), box.maxY()},
                                     c,
                                     Vec2{c.x, box.maxY()},
                                     Vec2{c.x, box.minY()},
                                     Vec2{box.minX(), c.y},
                                     Vec2{box.maxX(), c.y}};
    // A gap that holds its word already is out of the test, so that a second piece cannot take its place.
    for (Blank* slot : _blanks) {
        if (slot->isSealed()) continue;
        if (std::ranges::none_of(probes, [slot](Vec2 point) { return slot->inBlank(point); })) continue;
        changeRed(*slot);
        return slot->getItsAnswer() == tile.getText() ? slot : nullptr;
    }
    // Reached when the piece touches no open gap, so a mark left by an earlier drop is taken off.
    for (Blank* slot : _blanks) changeWhite(*slot);
    return nullptr;
}

void WaterPipe::changeRed(Blank& slot) {
    // The flag keeps the timeline from starting again for a gap that is marked already.
    if (slot.getRed()) return;
    slot.setRed(true);
    playTimeline(*this, "color");
}

void WaterPipe::changeWhite(Blank& slot) {
    if (!slot.getRed()) return;
    slot.setRed(false);
    playTimeline(*this, "recolor");
}

void WaterPipe::madeRight(Choice& tile, Blank& slot) {
    // Sealed first, so that neither inRectt nor nextMove offers this gap again.
    slot.seal();
    setTilesTouchable(false);
    _answers.answer(true);
    runRightAnimation(tile, slot);
    // Has to follow runRightAnimation, which raises the count. When the sentence is complete the
    // pieces stay off, and the next touch comes with the next sentence.
    const bool complete = _rightCount == std::ssize(_blanks);
    after(0.1f, [] { playEffect(assets.sound("win")); });
    // The text is captured by value, so the sound does not depend on the piece still being there
    // 1.3 seconds later.
    after(1.3f, [this, text = tile.getText()] { playSound(_question.answerSoundFor(text)); });
    if (!complete) after(2.2f, [this] { setTilesTouchable(true); });
}

void WaterPipe::runRightAnimation(Choice& tile, Blank& slot) {
    ++_rightCount;
    Node* row = slot.getParent();
    // The callback is tied to the row's life, as it runs after the move to the gap. Once inside
    // the row, the piece travels with the pipe and is removed with it.
    tile.lockAt(slot.getWorldCenter(), whileAlive(*row, [&tile](Node& row) {
                    tile.reparent(&row, 1);
                    playTimeline(tile, "right");
                }));
    if (_rightCount == std::ssize(_blanks)) finishSentence();
}

void WaterPipe::finishSentence() {
    const Size window = visibleSize();
    after(completed::water, [this] {
        playEffect(assets.sound("pipe_run"));
        _pipePanel->viberate();
    });
    after(completed::zoomIn, [this, window] {
        _sceneRoot->run(spawn(scaleTo(1, zoom), moveTo(1, {window.width * -0.38f, 0})));
    });
    after(completed::cheer, [this] { _baby->playSequence("happy"); });
    after(completed::zoomOut, [this] { _sceneRoot->run(spawn(scaleTo(1, 1), moveTo(1, {0, 0}))); });
    after(completed::leave, [this, window] {
        playEffect(assets.sound("huzz"));
        _pipePanel->run(moveTo(0.4f, {_pipePanel->getX(), 2000}));
        // Hides the pieces that were not used; createLevel shows the panel again.
        _choicePanel->setVisible(false);
        _baby->run(moveTo(0.4f, {window.width / 2, -1}));
    });
    after(completed::next, [this] {
        // With no sentence left the game finishes; otherwise the next set-up starts after the pipe
        // has gone up.
        if (!_questions.advance()) return onFinishGame();
        triggerStart();
    });
}

void WaterPipe::runWrongAnimation(Choice& tile) {
    playTimeline(tile, "wrong");
    // From the second wrong drop of a sentence on, the first piece in the row that still fits some
    // gap swells and shrinks as a hint. The count goes back to zero only with a new sentence.
    if (_wrongCount > 1) {
        const auto hint =
            std::ranges::find_if(_choices, [](const Choice* c) { return c->getIsAnswer() && c->canStillBeTouched(); });
        if (hint != _choices.end()) (*hint)->run(sequence(scaleTo(0.4f, 1.2f), scaleTo(0.4f, 1)));
    }
    setTilesTouchable(true);
}

std::optional<Move> WaterPipe::nextMove() const {
    if (!isWaitingForChild()) return std::nullopt;
    for (const Blank* slot : _blanks) {
        if (slot->isSealed()) continue;
        // Searched from the end, so of two resting pieces with the same word the one further right
        // is named.
        for (const Choice* tile : _choices | std::views::reverse) {
            if (tile->isResting() && tile->isTouchEnabled() && tile->getText() == slot->getItsAnswer()) {
                return Move::dragFrom(tile->getWorldPosition(), slot->getWorldCenter());
            }
        }
    }
    return std::nullopt;
}
