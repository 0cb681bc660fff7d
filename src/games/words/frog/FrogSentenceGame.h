#pragma once

#include <string>
#include <vector>

#include "games/framework/Rounds.h"
#include "games/framework/SentenceGroup.h"
#include "games/framework/TWGameBase.h"

class GAFWrapper;
class TextLeaf;
namespace engine {
class ImageView;
}
namespace commongames {
class SpeakerButton;
}

/// A frog waits by a river. The child hears a sentence and sees it read word by word; then, one word after another,
/// three leaves are offered and the child drags the one with the word onto the river. When the sentence lies in the
/// river the frog hops across it, hearing each word as it lands, and walks on to the next sentence.
class FrogSentenceGame final : public TWGameBase {
public:
    enum class State { Loading, Choosing, Crossing, Transition, Finished, NotStarted };

    explicit FrogSentenceGame(const commongames::GameSetup& setup);

    void onEnter() override;

    State getState() const { return _state; }
    /// Where the next right leaf goes, in the world.
    engine::Vec2 getSlotPosition() const;
    /// The drag of the leaf of the word being chosen onto the river, once the panel has come up.
    std::optional<commongames::Move> nextMove() const override;

private:
    struct Sentence {
        std::string audio;
        std::vector<WordSync> words;
        bool showImages = false;
        bool silentCrossing = false;
    };

    static Sentence readSentence(const commongames::GameSetup& setup, const Json& entry);
    /// The text of the leaf that the word being chosen wants: its picture's path when the leaves show pictures.
    std::string wantedLeaf() const;
    void initBackground();
    void initFrog();
    void initSelectors();
    void initLeafSlot();
    void setGameState(State state);
    void getGameData();
    void playIntroGame();
    void playStartingScript();
    void playEndingScript();
    void playTransitioningScript();
    void showNextWordOrEndGame();
    void showWords(const commongames::Items& answers);
    void onDropLeaf(TextLeaf& leaf);
    void update(float seconds) override;
    void onRiverTouch(engine::TouchPhase phase);

    commongames::Rounds<Sentence> _sentences;
    /// The sentence being played; the rounds go on to the next one as the frog leaves this one.
    const Sentence* _sentence = nullptr;
    commongames::Answers _answers;
    State _state = State::NotStarted;
    std::vector<WordSync> _pendingWords;
    std::vector<WordSync> _placedWords;
    std::vector<TextLeaf*> _placedLeaves;
    std::vector<TextLeaf*> _offered;

    engine::Node* _world = nullptr;
    std::vector<engine::ImageView*> _tiles;
    engine::ImageView* _nearTree = nullptr;
    engine::ImageView* _farTree = nullptr;
    engine::ImageView* _leafSlot = nullptr;
    GAFWrapper* _frog = nullptr;
    engine::ImageView* _answerPanel = nullptr;
    engine::Node* _sentenceHolder = nullptr;
    SentenceGroup* _sentenceGroup = nullptr;
    commongames::SpeakerButton* _speaker = nullptr;
    engine::Vec2 _touchStartWorldPos;
    engine::Vec2 _lastTouchPos;
    engine::Timer _carousel{*this};
    /// The frog comes down from each hop.
    engine::Timer _fall{*this};
};
