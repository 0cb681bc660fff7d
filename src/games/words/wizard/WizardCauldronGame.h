#pragma once

#include <optional>
#include <string>
#include <vector>

#include "games/framework/Rounds.h"
#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"
#include "games/words/wizard/WizardCauldron_WordFrame.h"

class BackgroundNode;
class GAFWrapper;
namespace commongames {
class TouchShield;
}  // namespace commongames

namespace WizardCauldron {

class TextNode;

/// A phonic part of a word, with its voice.
struct Part {
    std::string text;
    std::string audio;
};

/// A word to spell: its item, its parts and how they fill its letters, and what its stones show. The stones are its
/// parts, then the configured extra stones.
struct Word {
    commongames::DataAdapter item;
    std::vector<Part> parts;
    Spelling spelling;
    commongames::Items stones;

    /// The part that the child drops into the cauldron: the last one.
    const Part& missing() const { return parts.back(); }
};

/// Reads one entry of "games". A word that names no item, or whose item has no phonic parts, fails the set-up.
Word readWord(const commongames::GameSetup& setup, const Json& entry);

/// Where the stones rest, left to right across the window in two rows, below the cauldron's fire.
std::vector<engine::Vec2> stonePlaces(int count, engine::Size window);

/// A drop is right when the stone shows the missing part and lies nearer than this to the cauldron's mouth.
constexpr float mouthReach = 225;

}  // namespace WizardCauldron

/// A wizard stands by a bubbling cauldron under a night sky. A frame shows a word with its last part missing, the
/// wizard thinks of its picture, and letter stones fly up. The child drags the stone of the missing part into the
/// cauldron; its letter flares up, the word is completed and read part by part, and the next word comes.
class WizardCauldronGame final : public TWGameBase {
public:
    explicit WizardCauldronGame(const commongames::GameSetup& setup);

    void onEnter() override;
    /// A drag of the stone with the missing part, the one on top, into the cauldron's mouth.
    std::optional<commongames::Move> nextMove() const override;

private:
    /// Loads the stones' and the frame's pictures and the glow before the first word needs them.
    void cacheTexture();
    void onStartedGame() override;
    void startGame();
    void setUpWord();
    void initStones();
    void initThinkingNode();
    /// Says the word and its parts again, at a tap on the thought's picture; a tap while they are said is ignored.
    void playGuide();
    void playGuideScript();
    void startPlay();
    void onTouchTextNode(WizardCauldron::TextNode& stone);
    void onReleaseTextNode(WizardCauldron::TextNode& stone);
    void onRightDrop(WizardCauldron::TextNode& stone);
    void playShowTextScript(const WizardCauldron::TextNode& stone, engine::Callback done);
    void playEndingScript();
    void nextGame();
    void raiseClickBlockLayer();
    void destroyClickBlockLayer();
    engine::Vec2 cauldronMouth() const;
    /// The stone of the missing part that is drawn last, or first; null when there is none.
    WizardCauldron::TextNode* findRightStone(bool last) const;
    const WizardCauldron::Word& word() const { return _words.current(); }

    commongames::Rounds<WizardCauldron::Word> _words;
    commongames::Answers _answers;
    bool _entered = false;
    /// The hand has shown how, and need not again.
    bool _freePlay = false;
    /// The missing part has been dropped in.
    bool _complete = false;
    int _wrongCount = 0;
    /// When the last stone has flown to its place.
    double _stonesRestAt = 0;
    engine::Node* _rootNode = nullptr;
    engine::Node* _sceneNode = nullptr;
    /// What one word shows, cleared for the next.
    engine::Node* _wordLayer = nullptr;
    engine::Node* _ambience = nullptr;
    engine::Node* _dragSound = nullptr;
    BackgroundNode* _background = nullptr;
    GAFWrapper* _cauldron = nullptr;
    GAFWrapper* _wizard = nullptr;
    WizardCauldron::WordFrame* _frame = nullptr;
    engine::Node* _thinkingNode = nullptr;
    std::vector<WizardCauldron::TextNode*> _stones;
    commongames::TouchShield* _clickBlockLayer = nullptr;
    engine::Ref<libs::SequenceAudio> _guideSounds;
    engine::Timer _missingVoice{*this};
};
