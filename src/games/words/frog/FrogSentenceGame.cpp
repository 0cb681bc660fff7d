/*
 * Plays sentences as a chain of states: setGameState calls the script of the new state, and
 * timers, voices and action sequences lead on to the next. Loading copies the sentence's words
 * into _pendingWords, choosing moves them one at a time into _placedWords, and accepted leaves
 * join _placedLeaves, which the crossing walks by index beside the words. Trees, tiles, slot, frog
 * and laid leaves are children of _world, so moving that node pans the river while the answer
 * panel stays fixed to the window. After a crossing these children are shifted back, so the next
 * sentence starts at the same coordinates.
 */
#include "games/words/frog/FrogSentenceGame.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ranges>

#include "core/Palette.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/GameOptions.h"
#include "games/framework/ItemSets.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Shake.h"
#include "games/framework/Sounds.h"
#include "games/framework/WhileAlive.h"
#include "games/words/frog/TextLeaf.h"

using namespace engine;
using namespace commongames;
using frogsentence::assets;

namespace {

constexpr std::string_view wordVoices = "sounds/frogsentence/words/";
constexpr int answerCount = 3;

constexpr Vec2 nearTreeAt{-150, -250};
constexpr Vec2 frogAt{150, 0};
// Measured from the foot of the near tree, in the coordinates of _world: -150 + 580 puts the first
// leaf at x 430, and the next ones at 630, 830 and so on.
constexpr Vec2 slotFromTree{580, 120};
constexpr float leafScale = 0.27f;
// The river's length, the slot's advance and the frog's hops all use this step. The first landing
// also depends on it through the -180 in playEndingScript, so the two change together.
constexpr float leafStep = 200;
/// Where the far tree stands with no sentence; with one, so far beyond the place after the last leaf that the last
/// leaf lies in the water and the frog's last jump lands on the bank, 230 short of the tree.
constexpr float emptyRiver = 950 + 1200;
constexpr float farBankBeyondLeaves = 250;
constexpr float panelScale = 1.3f;
// The panel is anchored at its bottom edge, so these are heights of that edge: below the window
// while the leaves are changed, and 15 above its lower side while the child chooses.
constexpr float panelHidden = -182;
constexpr float panelShown = 15;
constexpr float panelStep = 200;
// A drop farther than this from the slot counts as neither right nor wrong.
constexpr float nearEnough = 250;
constexpr float followMargin = 300;
constexpr float slideSeconds = 0.4f;

/// The sentence's own scale grows with the width of the window, within bounds that keep it readable and on screen.
float holderScale(float width) {
    // The max keeps the root from a negative number in windows narrower than 700. The scale is 0.8
    // up to a width of 924, 1 at 1050, and stays at 1.4 from 1386 on.
    return std::clamp(std::sqrt(std::max(width - 700, 0.f) / 350), 0.8f, 1.4f);
}

}  // namespace

// Checks the words while the setup is read, so that a word the child could not finish is refused
// before the game starts. The audio key is looked up among the images first and otherwise taken as
// a file name; a name without a file ends in a log entry, not in an error.
FrogSentenceGame::Sentence FrogSentenceGame::readSentence(const GameSetup& setup, const Json& entry) {
    Sentence sentence;
    sentence.showImages = readTrueOnlyMode(entry, "isShowImage");
    sentence.silentCrossing = readTrueOnly(entry, "disableEndAudio");
    const std::string audio = entry.getRawString("", "audio");
    if (const math::ImageRef image = findImage(setup.images, audio)) {
        sentence.audio = DataAdapter(*image).audio;
    } else if (!audio.empty()) {
        sentence.audio = fmt::format("sounds/frogsentence/{}", audio);
        if (!files::exists(sentence.audio)) sentence.audio.clear();
    }
    // A sentence that cannot be heard is read out word by word all the same.
    if (sentence.audio.empty()) engine::logWarning("the sentence \"{}\" has no voice: it is left out", audio);

    for (const Json& entryWord : needArray(entry, "words")) {
        const DataAdapter item = itemOrWord(setup, entryWord.getRawString("", "word"), wordVoices);
        // A tenth of a second is added to the length of the voice. A word without a voice gets
        // just that 0.1.
        WordSync& word = sentence.words.emplace_back(WordSync{
            item.text, item.path, item.audio, (item.audio.empty() ? 0 : audio::lengthOf(item.audio)) + 0.1f, {}});
        for (const Json& answer : needArray(entryWord, "answers", answerCount)) {
            const std::string key = answer.getRawString("");
            if (const math::ImageRef image = findImage(setup.images, key)) {
                word.answers.emplace_back(*image);
            } else {
                math::requireSetup(!key.empty(), "an answer is empty");
                word.answers.emplace_back().text = key;
            }
        }
        math::requireSetup(word.answers.size() == answerCount,
                           fmt::format("\"{}\" needs {} answers", word.text, answerCount));
        if (sentence.showImages) {
            math::requireSetup(!word.imagePath.empty(), fmt::format("\"{}\" has no picture", word.text));
            requirePictures(word.answers);
        }
        // Has to be the same choice as in wantedLeaf, since a drop is right when the leaf's text
        // equals that string. With no match among the three, the sentence would stop at this word.
        // Two equal answers pass, and either leaf is then accepted.
        const std::string& wanted = sentence.showImages ? word.imagePath : word.text;
        math::requireSetup(std::ranges::any_of(word.answers,
                                               [&](const DataAdapter& answer) {
                                                   return (sentence.showImages ? answer.path : answer.text) == wanted;
                                               }),
                           fmt::format("no answer of \"{}\" is the word", word.text));
    }
    return sentence;
}

FrogSentenceGame::FrogSentenceGame(const GameSetup& setup)
    : _sentences(Rounds<Sentence>::read(setup.config, "games",
                                        [&setup](const Json& entry) { return readSentence(setup, entry); })),
      _answers(assets.sound("correct"), assets.sound("wrong")) {
    setContentSize(visibleSize());
    // The order matters: the frog and the slot are put into _world, which initBackground makes,
    // and initLeafSlot also measures from the trees. No words are pending yet, so the far tree is
    // set at emptyRiver.
    initBackground();
    initFrog();
    initSelectors();
    initLeafSlot();
}

void FrogSentenceGame::initBackground() {
    const Size window = visibleSize();
    _world = add<Node>();
    _world->setPosition({0, 0.6f * window.height});
    float x = 0;
    for (int i = 0; i < 3; ++i) {
        ImageView* tile = addPicture(*_world, assets.picture("bg"), {x, 0.15f * window.height});
        tile->setAnchorPoint({0, 0.5f});
        // One and a half windows high, with its middle at 0.6 + 0.15 = 0.75 of the window's
        // height, so its lower edge meets the bottom of the window. At a height of 768 the tile is
        // 1152 high and centred at 576.
        tile->setScale(1.5f * window.height / tile->getContentSize().height);
        x += tile->getScaledSize().width;
        _tiles.push_back(tile);
    }
    _nearTree = addPicture(*_world, assets.picture("tree"), nearTreeAt);
    _nearTree->setAnchorPoint(anchor::bottom);
    _nearTree->setFlippedX(true);
    _farTree = addPicture(*_world, assets.picture("tree"), nearTreeAt + Vec2{emptyRiver, 0});
    _farTree->setAnchorPoint(anchor::bottom);

    // A drag on the river looks along it while a word is chosen.
    auto* river = add<Layout>(window);
    river->setName("river");
    river->onTouch([this](Widget*, TouchPhase phase) { onRiverTouch(phase); });

    _speaker = add<SpeakerButton>();
    _speaker->setZ(2);
    _speaker->setTouchEnabled(false);
}

void FrogSentenceGame::initFrog() {
    _frog = addAnimation(*_world, assets.animation("frog"), frogAt, 1);
    _frog->playSequence("idle", true);
    _frog->setVisible(false);
}

void FrogSentenceGame::initSelectors() {
    _answerPanel = addPicture(*this, assets.picture("1"), {visibleSize().width / 2, panelHidden}, 1);
    _answerPanel->setAnchorPoint(anchor::bottom);
    _answerPanel->setScale(panelScale);
    _answerPanel->setName("answer_panel");
}

// Makes the slot once; later calls put it and the far tree back in place for the words in
// _pendingWords. Call it after that list is filled and before the first word is taken from it, or
// the river comes out too short.
void FrogSentenceGame::initLeafSlot() {
    if (!_leafSlot) {
        _leafSlot = addPicture(*_world, assets.picture("3"), {});
        _leafSlot->setName("leaf_slot");
    }
    _leafSlot->setScale(leafScale);
    _leafSlot->setPosition(_nearTree->getPosition() + slotFromTree);
    // Four words give 580 + 200 * 4 + 250 = 1630, with the last leaf 1180 from the near tree.
    const float river = _pendingWords.empty()
                            ? emptyRiver
                            : slotFromTree.x + leafStep * std::ssize(_pendingWords) + farBankBeyondLeaves;
    _farTree->setPosition(_nearTree->getPosition() + Vec2{river, 0});
}

void FrogSentenceGame::onEnter() {
    TWGameBase::onEnter();
    _carousel.everyStep([this](float seconds) { update(seconds); });
    playMusic(assets.sound("bg_music"));
    playIntroGame();
}

// The last of _placedWords is the word still being chosen, because showNextWordOrEndGame moves it
// there when its leaves are called up. While the child chooses, that list is one longer than
// _placedLeaves; at the crossing the two are equally long.
std::string FrogSentenceGame::wantedLeaf() const {
    if (_placedWords.empty() || !_sentence) return {};
    return _sentence->showImages ? _placedWords.back().imagePath : _placedWords.back().text;
}

Vec2 FrogSentenceGame::getSlotPosition() const {
    return _leafSlot->getWorldPosition();
}

std::optional<Move> FrogSentenceGame::nextMove() const {
    if (!isWaitingForChild() || _answerPanel->getActionCount() > 0) return std::nullopt;
    const std::string wanted = wantedLeaf();
    // From the top down.
    for (const Ref<Node>& child : _answerPanel->getChildren() | std::views::reverse) {
        const auto* leaf = dynamic_cast<const TextLeaf*>(child.get());
        if (leaf && leaf->getText() == wanted && leaf->isResting() && leaf->isTouchEnabled()) {
            return Move::dragFrom(leaf->getWorldPosition(), getSlotPosition());
        }
    }
    return std::nullopt;
}

// Asking for the current state does nothing. The script of a new state runs first, while _state
// still holds the former one: the panel called up on entering Choosing can test for that state
// only because its test comes 0.8 seconds later.
void FrogSentenceGame::setGameState(State state) {
    if (state == _state) return;
    switch (state) {
        case State::Loading: getGameData(); break;
        case State::Choosing: showNextWordOrEndGame(); break;
        case State::Crossing: playEndingScript(); break;
        case State::Transition: playTransitioningScript(); break;
        case State::Finished: onFinishGame(); break;
        case State::NotStarted: break;
    }
    _state = state;
    // Choosing waits for the child once the leaves to choose have come up.
    if (state != State::Choosing) setWaitingForChild(false);
    _leafSlot->setVisible(state == State::Choosing);
    _frog->setVisible(state != State::NotStarted);
    _speaker->setTouchEnabled(state == State::Choosing);
}

void FrogSentenceGame::playIntroGame() {
    _leafSlot->setVisible(false);
    const float seconds = 0.1f * std::ssize(_pendingWords) + 0.5f;
    const Vec2 at = _world->getPosition();
    _world->run(sequence(delayFor(1.5f), moveTo(seconds, {visibleSize().width - _farTree->getX(), at.y}), delayFor(1),
                         moveTo(seconds, at)));
    // The first sentence is heard while the river is shown.
    setGameState(State::Loading);
}

void FrogSentenceGame::getGameData() {
    _sentence = &_sentences.current();
    // A copy that is used up word by word, while the sentence keeps its own list. It is filled
    // before initLeafSlot, which takes the length of the river from it.
    _pendingWords = _sentence->words;
    _placedWords.clear();
    // The far bank moves while it is out of sight, not when the sentence is read.
    initLeafSlot();
    _speaker->setVoices({_sentence->audio});
    speak({_sentence->audio}, *this, [this] { playStartingScript(); });
}

void FrogSentenceGame::playStartingScript() {
    const Size window = visibleSize();
    if (_sentenceHolder) _sentenceHolder->removeFromParent();
    _sentenceHolder = add<Node>();
    _sentenceHolder->setName("sentence");
    _sentenceHolder->setPosition(window.center());
    _sentenceHolder->setZ(2);
    const float scale = holderScale(window.width);
    _sentenceHolder->setScale(scale);
    _sentenceHolder->setVisible(false);
    // Scaled with its holder, the row still fits the window.
    _sentenceGroup = _sentenceHolder->add<SentenceGroup>(0.9f * window.width / scale);
    _sentenceGroup->setPosition({0, -200});
    // White in a red edge, and red in a white edge while the word is heard.
    _sentenceGroup->setLettering({colors::white, palette::coral}, {palette::coral, colors::white});
    _leafSlot->setVisible(false);

    _world->run(sequence(delayFor(1.5f), call([this, scale] {
                             initLeafSlot();
                             // The leaves of the sentence before lie in the river until here.
                             // Emptying the list with them keeps no pointer to a removed leaf, and
                             // the next crossing starts from the first leaf of its own sentence.
                             for (TextLeaf* leaf : std::exchange(_placedLeaves, {})) leaf->removeFromParent();
                             _sentenceHolder->setVisible(true);
                             _sentenceHolder->setScale(0.8f * scale);
                             _sentenceHolder->run(scaleTo(0.4f, scale));
                             const auto done = [this] {
                                 _sentenceHolder->setVisible(false);
                                 setGameState(State::Choosing);
                             };
                             if (_sentence->showImages) {
                                 _sentenceGroup->repeatSentenceImage(_pendingWords, 0, done);
                             } else {
                                 _sentenceGroup->repeatSentence(_pendingWords, 0, done);
                             }
                         })));
}

// Called on entering Choosing, and directly by onDropLeaf after an accepted leaf: the state is
// then already Choosing, and setGameState would ignore the request.
void FrogSentenceGame::showNextWordOrEndGame() {
    if (_pendingWords.empty()) return setGameState(State::Crossing);
    _placedWords.push_back(_pendingWords.front());
    _pendingWords.erase(_pendingWords.begin());
    showWords(_placedWords.back().answers);
}

void FrogSentenceGame::showWords(const Items& answers) {
    const bool pictures = _sentence->showImages;
    setWaitingForChild(false);
    _answerPanel->stopAllActions();
    // The leaves are changed while the panel is down. The answers are copied into the call, since
    // they belong to an element of _placedWords and are used 0.4 seconds later.
    _answerPanel->run(
        sequence(moveTo(slideSeconds, {_answerPanel->getX(), panelHidden}), call([this, answers, pictures] {
                     _answerPanel->removeAllChildren();
                     _offered.clear();
                     const float y = _answerPanel->getContentSize().height / 2;
                     for (std::size_t i = 0; i < answers.size(); ++i) {
                         auto* leaf = make<TextLeaf>(pictures ? answers[i].path : answers[i].text, pictures);
                         leaf->setScale(leafScale);
                         leaf->setPosition({100 + panelStep * i, y});
                         leaf->returnMotion = [](Vec2 home) { return moveTo(0.2f, home); };
                         leaf->onPickUp = [this] { hideTapGuideGame(); };
                         leaf->onDrop = [this, leaf] { onDropLeaf(*leaf); };
                         _answerPanel->addChild(leaf);
                         _offered.push_back(leaf);
                     }
                     std::vector<Label*> words;
                     for (TextLeaf* leaf : _offered) {
                         if (auto* word = leaf->getChildByName<Label>("word")) words.push_back(word);
                     }
                     shareOneSize(words);
                     playSound(assets.sound("show_word"));
                 }),
                 moveTo(slideSeconds, {_answerPanel->getX(), panelShown}), call([this] {
                     if (_state == State::Choosing) setWaitingForChild(true);
                 })));
}

void FrogSentenceGame::onDropLeaf(TextLeaf& leaf) {
    // A touch that is cancelled, or a leaf let go once its word is taken, goes home unjudged.
    if (leaf.wasCancelled() || _state != State::Choosing) return;
    const float distance = leaf.getWorldPosition().distanceTo(_leafSlot->getWorldPosition());
    if (distance > nearEnough) return;
    if (!_answers.answer(leaf.getText() == wantedLeaf(), _placedWords.back().audioPath)) {
        // The delay matches the 0.2 seconds of returnMotion, so the shake begins when the leaf is
        // back at its place in the panel.
        leaf.run(sequence(delayFor(0.2f), Shake::create(0.3f, 10, 50)));
        return;
    }

    // The word is taken: no leaf of it counts again, also while the panel changes.
    for (TextLeaf* other : _offered) {
        if (other != &leaf) other->setTouchEnabled(false);
    }
    _offered.clear();
    // It has to leave the panel before showWords empties it, or the laid leaf would be removed
    // with the others.
    leaf.reparent(_world, 0);
    // Laid in the sentence, the leaf pans away along the river with it, past the window's edge.
    leaf.setMayReachPastEdge(true);
    leaf.lockMotion = [](Vec2 slot) {
        return sequence(moveTo(0.1f, slot), scaleTo(0.1f, 0.8f * leafScale), scaleTo(0.1f, leafScale));
    };
    leaf.lockAt(_leafSlot->getWorldPosition());
    _placedLeaves.push_back(&leaf);
    // Moved on only after lockAt has been given the old place. After the last word the slot lies
    // one step past the last leaf.
    _leafSlot->setPosition(_leafSlot->getPosition() + Vec2{leafStep, 0});
    // Keeps the slot at least 300 from the right edge: in a window 1024 wide, a slot at 900 gives
    // 900 + 300 - 1024 = 176, and the world slides 176 to the left. The way is measured from where
    // the world is now, so an unfinished slide can be stopped without losing the rest of it.
    const float beyond = _leafSlot->getWorldPosition().x + followMargin - visibleSize().width;
    if (beyond > 0) {
        _world->stopAllActions();
        _world->run(moveBy(0.5f, {-beyond, 0}));
    }
    showNextWordOrEndGame();
}

void FrogSentenceGame::playEndingScript() {
    const auto count = std::ssize(_placedLeaves);
    const Vec2 world = _world->getPosition();
    _world->stopAllActions();
    // Goes back to the start of the river, then along it with the frog. With four words the world
    // is at 0 after 1.5 + 0.9 = 2.4 seconds, ahead of the first hop at 2.8. Each further word adds
    // 0.1, so the two meet at eight words.
    _world->run(sequence(delayFor(1.5f), moveTo(0.1f * count + 0.5f, {0, world.y}), delayFor(0.5f),
                         moveTo(0.4f * count + 0.5f, {world.x - 100, world.y})));

    const Vec2 start = _frog->getPosition();
    const auto hop = [this] {
        playSound(assets.sound("jump"));
        _frog->playSequence("jump");
        // Half of the 0.56 seconds of a hop, when the frog is at the top of its jump.
        _fall.after(0.28f, [this] { _frog->playSequence("fall"); });
    };
    std::vector<Action> steps{delayFor(2.8f)};
    // One step back, as the loop adds 200 before the first jump: the frog comes down 20 to the
    // right of the first leaf's position and 70 above it. Reading the front leaf means that a
    // crossing needs at least one.
    Vec2 landing = _placedLeaves.front()->getPosition() + Vec2{-180, 70};
    for (std::size_t i = 0; i < _placedLeaves.size(); ++i) {
        landing.x += leafStep;
        const WordSync& word = _placedWords[i];
        steps.push_back(call([this, hop, audio = word.audioPath] {
            hop();
            if (!_sentence->silentCrossing) after(0.32f, [audio] { playSound(audio); });
        }));
        steps.push_back(jumpTo(0.56f, landing, 100));
        steps.push_back(call(whileAlive(*_placedLeaves[i], [](TextLeaf& leaf) { leaf.flash(); })));
        // The hop's time is taken off the word's. A voice of 1.2 seconds has a duration of 1.3 and
        // leaves a pause of 0.74; as voices start 0.32 into a hop, the next one begins 0.1 after
        // this one ends.
        steps.push_back(delayFor(std::max(word.duration - 0.56f, 0.1f)));
    }
    steps.push_back(call(hop));
    // Counted from where the frog stood before its first hop: with four words 150 + 800 + 300 =
    // 1250, while the far tree stands at 1480.
    steps.push_back(jumpTo(0.58f, start + Vec2{leafStep * count + 300, 0}, 150));
    steps.push_back(call([this] { _frog->playSequence("idle", true); }));
    steps.push_back(delayFor(1.5f));
    steps.push_back(call([this] { setGameState(_sentences.advance() ? State::Transition : State::Finished); }));
    _frog->run(sequence(std::move(steps)));
    _answerPanel->stopAllActions();
    _answerPanel->run(moveTo(slideSeconds, {_answerPanel->getX(), panelHidden}));
}

// Uses the two trees in turn, then shifts the world's children back by the length of the river
// just crossed. With four words delta is 1630: the near tree goes from -150 to 3110 and becomes
// the far one, and the shift brings the trees to -150 and 1480 and the frog from 1780 to 150,
// where it began.
void FrogSentenceGame::playTransitioningScript() {
    const float window = visibleSize().width;
    const Vec2 delta = _farTree->getPosition() - _nearTree->getPosition();
    const Vec2 world = _world->getPosition();
    // Read before the trees are swapped. At -150 it lets the last pan end with the world at x 0.
    const float nearX = _nearTree->getX();
    _frog->playSequence("walk", true);
    // The walk ends after 2 seconds, before the children are shifted at 3, so the shift does not
    // meet a walk still under way.
    _frog->run(sequence(moveBy(2, {_farTree->getX() + 300 - _frog->getX(), 0}),
                        call([this] { _frog->playSequence("idle", true); })));
    // Run twice: a window 1024 wide pans 612 and again 612 to the left.
    const float pan = -window / 2 - 100;
    _world->run(sequence(moveBy(1.5f, {pan, 0}), call([this, delta] {
                             _nearTree->setPosition(_farTree->getPosition() + delta);
                             std::swap(_nearTree, _farTree);
                         }),
                         moveBy(1.5f, {pan, 0}), call([this, delta] {
                             // The river starts again where the frog stands, and nothing moves on the screen.
                             for (const Ref<Node>& child : _world->getChildren())
                                 child->setPosition(child->getPosition() - delta);
                             _world->setPosition(_world->getPosition() + delta);
                         }),
                         moveTo(3 * std::abs(delta.x + world.x - window) / window, {nearX + 150, world.y}),
                         call([this] { setGameState(State::Loading); })));
}

void FrogSentenceGame::update(float) {
    // Each tile that has left the river's start goes on after the one before it.
    for (std::size_t i : {2u, 1u, 0u}) {
        ImageView* tile = _tiles[i];
        const ImageView* before = _tiles[(i + 2) % 3];
        if (tile->getBoundingBox().maxX() < 0) tile->setX(before->getX() + before->getScaledSize().width);
    }
}

void FrogSentenceGame::onRiverTouch(TouchPhase phase) {
    auto* river = static_cast<Widget*>(find("river"));
    if (phase == TouchPhase::Began) {
        _touchStartWorldPos = _world->getPosition();
        _lastTouchPos = river->getTouchBeganPosition();
        return;
    }
    // A finger lifted after the last word is taken must not put the world back, as the crossing is
    // moving it by then.
    if (_state != State::Choosing) return;
    if (phase == TouchPhase::Moved) {
        const Vec2 touch = river->getTouchMovePosition();
        // The look ends where the far tree reaches the right edge: a window of 1024 and a tree at
        // 1480 allow -456 to 0. The min keeps the lower bound from passing the upper one, which
        // clamp requires, when the window is wider than the river.
        const float farthest = std::min(0.f, visibleSize().width - _farTree->getX());
        const float x = std::clamp(_world->getX() + touch.x - _lastTouchPos.x, farthest, 0.f);
        _world->setX(x);
        _lastTouchPos = touch;
    } else {
        // Lifting the finger ends the look, and the slot is back where it was when the touch
        // began.
        _world->setPosition(_touchStartWorldPos);
    }
}
