/*
 * Runs a typing game in which a word flies out of the mascot to be tapped a number of times and is
 * then picked out among cards. For each word, startWord leads to popOut, onArrived and onTapWord,
 * and afterTap either sends the word out again or calls showCards. A right card leads through
 * onCardDone to more cards, to the next word or to the end. The counters _taps and _cardTurns
 * steer these loops and go back to zero for each new word. Steps follow one another through
 * callbacks, and setWaiting marks when the child may act.
 */
#include "games/level/typing/TWGameTyping.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/media/GAFWrapper.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/level/typing/TWGameTyping_ItemAnswer.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr AssetFolder assets{"typing"};

constexpr float mascotFromMiddle = -132;
constexpr float mascotY = 280;
constexpr std::array<Vec2, 3> spots{Vec2{-250, 250}, Vec2{0, 350}, Vec2{250, 250}};
constexpr float clockFromMiddle = 349;
constexpr Vec2 cuckooAt{8, 580};
/// A clock that would reach under the speaker, in a narrow window, hangs so much lower.
constexpr float clockHalfWidth = 94;
constexpr float clockLowered = 55;
constexpr float wordFontSize = 100;
constexpr float smallestWordFont = 48;
constexpr float screenMargin = 10;
constexpr float remindAfter = 7;
/// How long the reminder's hand taps.
constexpr float handSeconds = 1.5f;
constexpr int praiseClips = 4;

constexpr Color tappedColor = Color::hex(0xE03131);

}  // namespace

TWGameTyping::TWGameTyping(const GameSetup& setup)
    : _plan(typing::readPlan(setup)),
      _answers(assets.sound("typing_correct"), assets.sound("typing_wrong"), Channel::effect) {
    needLayout("csb/game/typing/GameTyping.csb");
    _bg = need("bg");
    for (std::size_t i = 0; i < _holders.size(); ++i) _holders[i] = need(fmt::format("item{}", i + 1));
    need("clock");
}

void TWGameTyping::onEnter() {
    TWGameBase::onEnter();
    shuffleList(_plan.words.all());

    const Size window = visibleSize();
    _mascot = addAnimation(*_bg, assets.animation("zumbo_typing/zumbo_typing"),
                           {window.width / 2 + mascotFromMiddle, mascotY});
    playMascot(Mascot::idle, true);

    _word = make<Layout>();
    _word->setName("word");
    // Anchored at its centre, the word grows and shrinks about its middle, and its position is
    // that middle.
    _word->setAnchorPoint(anchor::center);
    _word->setVisible(false);
    _word->onClick([this] { onTapWord(); });
    // It takes a tap only once it has come out and been said: a tap as it flew out once typed it twice.
    _word->setTouchEnabled(false);
    _bg->addChild(_word, 10000);
    _wordLabel = addLabel(*_word, "", wordFontSize, {});
    _wordLabel->setName("text");

    _speaker = make<SpeakerButton>();
    _speaker->setVisible(false);
    addChild(_speaker, overlayZ - 1);
    Node* clock = need("clock");
    clock->setX(window.width / 2 + clockFromMiddle);
    // In a window 1024 wide the clock stands at 861 and reaches to 955; if the speaker begins left
    // of that, the clock is lowered.
    if (clock->getX() + clockHalfWidth > _speaker->getBoundingBox().minX()) clock->setY(clock->getY() - clockLowered);
    _clock = addAnimation(*clock, assets.animation("cucko_typing/cucko_typing"), cuckooAt);
    _clock->playSequence("close");
}

void TWGameTyping::onStartedGame() {
    showTitleCard(*this, assets.picture("logo"), {assets.sound("gameName")}, [this] { startWord(); });
}

void TWGameTyping::playMascot(Mascot sequence, bool loop) {
    // The value of the enumerator is the index here, so the names must keep the order of Mascot.
    static constexpr std::array names{"idle", "typing", "talk"};
    if (sequence == Mascot::typing) playEffect(assets.sound("typing_typing"));
    _mascot->playSequence(names[static_cast<int>(sequence)], loop, [this, sequence](auto*, const std::string&) {
        // After typing the mascot falls idle by itself only once the word has been tapped; before
        // the first tap onArrived takes over with the spoken task.
        if (sequence == Mascot::typing && _taps > 0) playMascot(Mascot::idle, true);
    });
}

void TWGameTyping::startWord() {
    const float box = visibleSize().width - 2 * screenMargin;
    // The room is at most 700 points wide, or the window less 10 on either side: 700 for a window
    // of 1024, 580 for one of 600.
    setTextToFit(*_wordLabel, word().item.text, wordFontSize, {std::min(box, 700.f), 2 * wordFontSize},
                 smallestWordFont);
    // The clickable area takes the size of the fitted text, so it has to follow setTextToFit.
    _word->setContentSize(_wordLabel->getContentSize());
    _wordLabel->setPosition(_word->getContentSize().center());
    _word->setVisible(false);
    playMascot(Mascot::talk, true);
    // The first word of the game has its own opening line; the later ones share another.
    speak({assets.sound(_plan.words.getIndex() == 0 ? "typing_mc1" : "typing_mc4")}, *this, [this] {
        playMascot(Mascot::typing, false);
        popOut();
    });
}

void TWGameTyping::popOut() {
    after(1, [this] {
        // The last tap left the word red, hidden and scaled to nothing, so its colour, visibility
        // and scale are set anew before each flight.
        _word->setColor(colors::white);
        _word->setVisible(true);
        _word->setScale(0);
        _word->setPosition(_mascot->getPosition());

        // Draws from one spot fewer than there are and steps over the last one, so the word never
        // comes out at the same spot twice running. After spot 1, a draw of 0 stays 0 and a draw
        // of 1 becomes 2. While _lastSpot is below 0 the draw is taken as it is.
        int spot = randomInt(0, static_cast<int>(spots.size()) - 2);
        if (spot >= _lastSpot && _lastSpot >= 0) ++spot;
        _lastSpot = spot;
        // A long word at a spot by the edge is pushed in, and lifted clear of the mascot.
        Vec2 offset = spots[spot];
        const float half = _word->getWidth() / 2;
        // These are the word's edges at the end of its flight: left is below 0 if it sticks out on
        // the left, right is above 0 by as much as it sticks out on the right. A left of -70 moves
        // the word by 80, so that it ends 10 points inside.
        const float left = _bg->toWorld(_word->getPosition() + offset).x - half;
        const float right = left + 2 * half - visibleSize().width;
        if (left < 0) offset += {-left + screenMargin, 60};
        if (right > 0) offset += {-right - screenMargin, 60};
        _word->run(sequence(spawn(scaleTo(0.5f, 1), easeBackOut(moveBy(0.5f, offset))), call([this] { onArrived(); })));
    });
}

void TWGameTyping::onArrived() {
    // The reminder keeps a fixed point, so it is set again at each landing.
    remindAt(_word->getWorldBox().center());
    const auto takeTaps = [this] {
        _word->setTouchEnabled(true);
        setWaiting(true);
    };
    // The task and the word are said only before the first tap on a word; later flights take taps
    // on landing.
    if (_taps > 0) return takeTaps();
    playMascot(Mascot::talk, true);
    speak({assets.sound("typing_mc2")}, *this, [this, takeTaps] {
        playMascot(Mascot::idle, true);
        speak({word().item.audio}, *this, takeTaps);
    });
}

// Keeps the wait and the speaker button in step, so code here should call this rather than
// setWaitingForChild. The voices are set at each wait because the word changes.
void TWGameTyping::setWaiting(bool waiting) {
    setWaitingForChild(waiting);
    // The word is heard again from the speaker while its tap is awaited.
    _speaker->setShown(waiting);
    if (waiting) _speaker->setVoices({assets.sound("typing_mc2"), word().item.audio});
}

void TWGameTyping::onTapWord() {
    hideTapGuideGame();
    setWaiting(false);
    playEffect(word().item.audio);
    ++_taps;
    // Touch goes off at once, so a second tap while the word swells and shrinks isn't counted.
    _word->setTouchEnabled(false);
    _word->setColor(tappedColor);
    // The word is gone after 0.6 seconds. Hiding it also matters to nextMove, which looks to the
    // cards once the word can't be seen.
    _word->run(
        sequence(scaleTo(0.25f, 1.5f), scaleTo(0.15f, 0), delayFor(0.2f), hideSelf(), call([this] { afterTap(); })));
}

void TWGameTyping::afterTap() {
    after(0.5f, [this] {
        // With three taps needed, the first two send the word out again and the third brings the
        // cards.
        if (_taps < _plan.tapsNeeded) {
            playMascot(Mascot::typing, false);
            return popOut();
        }
        showCards();
        askAgain(0.5f);
    });
}

// Says the task and the word over the cards. It doesn't hold back taps: showCards opens them after
// 0.3 seconds, so the child may answer before the voice is done.
void TWGameTyping::askAgain(float delay) {
    after(delay, [this] {
        playMascot(Mascot::talk, true);
        speak({assets.sound("typing_mc2")}, *this, [this] {
            playMascot(Mascot::idle, true);
            speak({word().item.audio}, *this);
        });
    });
}

// Expects _cards to be empty, as onCardDone leaves it, and no more texts than there are holders,
// since each text takes the holder of its own index.
void TWGameTyping::showCards() {
    const std::vector<std::string> texts = typing::dealCards(word());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto* card =
            make<TWGameTyping_ItemAnswer>(texts[i], [this](TWGameTyping_ItemAnswer& card) { onTapCard(card); });
        _holders[i]->addChild(card);
        _cards.push_back(card);
    }
    std::vector<Label*> words;
    for (TWGameTyping_ItemAnswer* card : _cards) words.push_back(card->getLabel());
    shareOneSize(words);
    if (TWGameTyping_ItemAnswer* right = rightCard()) remindAt(right->getWorldBox().center());
    // The cards take taps once they have slid in.
    after(0.3f, [this] { setWaiting(true); });
}

// Finds the card by its text, and gives null when no card bears the word, as between two deals.
TWGameTyping_ItemAnswer* TWGameTyping::rightCard() const {
    const auto right = std::ranges::find(_cards, word().item.text, &TWGameTyping_ItemAnswer::getWord);
    return right == _cards.end() ? nullptr : *right;
}

void TWGameTyping::onTapCard(TWGameTyping_ItemAnswer& card) {
    // A wrong card ends nothing: the wait and the reminder go on, and the child can try again.
    if (!_answers.answer(card.getWord() == word().item.text)) return card.showWrong();
    hideTapGuideGame();
    setWaiting(false);
    // The card's own show leads on to onCardDone, while the praise and the cuckoo run beside it
    // and hold nothing up.
    card.showRight([this] { onCardDone(); });
    playMascot(Mascot::talk, true);
    speak({assets.sound(fmt::format("typing_mc3{}", randomInt(1, praiseClips)))}, *this,
          [this] { playMascot(Mascot::idle, true); });
    _clock->playSequence("open", false, [this](auto*, const std::string&) { _clock->playSequence("close"); });
}

void TWGameTyping::onCardDone() {
    playMascot(Mascot::idle, true);
    ++_cardTurns;
    run(sequence(delayFor(0.15f), call([this] {
                     // The list is emptied before the cards are removed, so rightCard can't come
                     // upon a card that is gone.
                     for (TWGameTyping_ItemAnswer* card : std::exchange(_cards, {})) card->removeFromParent();
                 }),
                 delayFor(0.5f), call([this] {
                     // More cards for the same word come first; only when those turns are used up
                     // does the game go on to the next word.
                     if (_cardTurns < _plan.cardTurns) {
                         showCards();
                         return askAgain(0.5f);
                     }
                     if (!_plan.words.advance()) return onFinishGame();
                     // With _taps at zero the next word is introduced by voice again. _lastSpot is
                     // kept, so even its first flight goes to another spot.
                     _taps = 0;
                     _cardTurns = 0;
                     startWord();
                 })));
}

void TWGameTyping::remindAt(Vec2 point) {
    // The earlier reminder goes first, or its hand would still point at the old place.
    hideTapGuideGame();
    repeatGuide(remindAfter, remindAfter, [this, point](Node& layer) {
        // The hand taps again and again for a moment and goes.
        GAFWrapper* hand = addAnimation(layer, dragHandAnimation, point);
        hand->play(true);
        hand->run(sequence(delayFor(handSeconds), removeSelf()));
        speak({assets.sound("typing_mc2")}, layer, [this, &layer] {
            playMascot(Mascot::idle, true);
            speak({word().item.audio}, layer);
        });
    });
}

std::optional<Move> TWGameTyping::nextMove() const {
    if (!isWaitingForChild()) return std::nullopt;
    // A visible word that takes taps comes first; otherwise the move is the right card, provided
    // that it can be answered.
    if (_word->isVisible() && _word->isTouchEnabled()) return Move::tapAt(_word->getWorldBox().center());
    const TWGameTyping_ItemAnswer* right = rightCard();
    if (!right || !right->isAnswerable()) return std::nullopt;
    return Move::tapAt(right->getWorldBox().center());
}

void TWGameTyping::onFinishGame() {
    hideTapGuideGame();
    setWaiting(false);
    _mascot->setVisible(false);
    closeAfter(0.5f);
}
