#pragma once

#include <array>

#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"
#include "games/level/typing/TypingWords.h"

class GAFWrapper;
class TWGameTyping_ItemAnswer;
namespace engine {
class Label;
}
namespace commongames {
class SpeakerButton;
}

/// Zumbo types a word, which pops out of the typewriter to a spot above him; the child taps it to hear it, and again
/// each time it pops out, until the cards come: three words, of which the child taps the one that Zumbo typed. Each
/// word is matched on a few sets of cards before the next is typed.
class TWGameTyping final : public TWGameBase {
public:
    explicit TWGameTyping(const commongames::GameSetup& setup);

    void onEnter() override;
    void onFinishGame() override;
    /// A tap on the word while it waits for one, or on the right card once the cards have come to rest.
    std::optional<commongames::Move> nextMove() const override;

private:
    enum class Mascot { idle, typing, talk };

    void onStartedGame() override;
    void playMascot(Mascot sequence, bool loop);
    void startWord();
    void popOut();
    void onArrived();
    void setWaiting(bool waiting);
    void onTapWord();
    void afterTap();
    void showCards();
    void askAgain(float delay);
    void onTapCard(TWGameTyping_ItemAnswer& card);
    void onCardDone();
    void remindAt(engine::Vec2 point);

    const typing::Word& word() const { return _plan.words.current(); }
    TWGameTyping_ItemAnswer* rightCard() const;

    typing::Plan _plan;
    commongames::Answers _answers;
    int _taps = 0;
    int _cardTurns = 0;
    int _lastSpot = -1;

    engine::Node* _bg = nullptr;
    GAFWrapper* _mascot = nullptr;
    GAFWrapper* _clock = nullptr;
    commongames::SpeakerButton* _speaker = nullptr;
    engine::Layout* _word = nullptr;
    engine::Label* _wordLabel = nullptr;
    std::array<engine::Node*, 3> _holders{};
    std::vector<TWGameTyping_ItemAnswer*> _cards;
};
