#pragma once

#include <vector>

#include "engine/Audio.h"
#include "games/framework/QuestionGate.h"
#include "games/framework/Rounds.h"
#include "games/framework/TWGameBase.h"
#include "games/phonics/seapearl/Seapearl_Item.h"

class GAFWrapper;

namespace engine {
class ImageView;
class Label;
}  // namespace engine

namespace commongames {
class SpeakerButton;
class TouchShield;
}  // namespace commongames

/// Under the sea a word waits as a row of dashes. For each of its parts three fish swim in with letters; the child
/// taps the fish with the part, which flies into its place. When the word is whole, it is read out and the clam opens.
class Seapearl final : public TWGameBase {
public:
    struct CHARACTER_INFO {
        std::string text;
        std::string audio;
        /// The letters of the word that the part fills.
        std::vector<int> positions;
        /// The two wrong letters on offer are drawn from these: others than the part, the nearest in length first.
        std::vector<Seapearl_Item::CHARACTER_INFO> distractors;
    };
    struct SEAPEARL_INFO {
        std::string text;
        std::string audio;
        std::string imagePath;
        std::vector<CHARACTER_INFO> letters;
        /// The word said slowly; empty when the picture has no such voice.
        std::string slowAudio;
    };

    explicit Seapearl(const commongames::GameSetup& setup);

    void onEnter() override;
    /// A tap on the fish with the part.
    std::optional<commongames::Move> nextMove() const override;

    /// The wrong letters that may stand beside a part: all that differ from it, of its length and then of the nearest
    /// lengths, until there are two.
    static std::vector<Seapearl_Item::CHARACTER_INFO> getDistracting(
        const std::string& part, const std::vector<Seapearl_Item::CHARACTER_INFO>& distractors);

    // Readings of the whole word. The turn reads it once, as playNormalText does.

    /// Each part in turn, its letters lit and swelling as its voice says it; then the slow reading.
    void playSyncText();
    /// The word said slowly as it pulses; then the usual reading, which goes on to the next word.
    void playSlowText();
    /// Reads the word, and goes on to the next.
    void playNormalText();
    /// The shares of a reading's length in which the word shrinks, swells as it rises, and settles back, and how far
    /// it rises.
    struct Bounce {
        float shrink, swell, settle, lift;
    };
    /// Says the voice with the word lit, and gives the word's bounce over the voice's length, which ends unlit.
    engine::Action readWord(const std::string& voice, const Bounce& bounce);
    void setColorForText(engine::Color color);

    /// Lets the fish be tapped, or stops every tap, as the turn does itself while a letter flies into the word.
    void enableTouch();
    void disableTouch();
    /// A state of the clam at random, 1 to 3; the turn picks its states itself.
    static int playClam();
    /// The next word's turn, or the end after the last word: the end of the reading.
    void onNextWord();

private:
    void buildScene();
    void startGame();
    void showText();
    void showCharacter();
    void onItemClicked(Seapearl_Item& fish);
    void chooseRight(Seapearl_Item& fish);
    void chooseWrong(Seapearl_Item& fish);
    void mergeLetter(Seapearl_Item& fish);
    /// The fish chases the two others in turn, the nearer first, knocks each away, and swims off.
    void chase(Seapearl_Item& fish, std::vector<Seapearl_Item*> targets, engine::audio::SoundId blow);
    void knockAway(Seapearl_Item& target, engine::Vec2 from, engine::Vec2 hitter);
    void onNextCharacter();
    void mergeWord();
    void showWord();
    void playClam(int state, engine::Callback done = {});
    const CHARACTER_INFO& currentPart() const { return _words.current().letters[_partIndex]; }
    static SEAPEARL_INFO readListItem(const commongames::GameSetup& setup, const Json& entry);

    commongames::Rounds<SEAPEARL_INFO> _words;
    std::string _introAudio;
    bool _showImage;
    std::size_t _partIndex = 0;
    int _clamState = 1;
    commongames::QuestionGate _gate;

    Node* _decor = nullptr;
    Node* _fishLayer = nullptr;
    Node* _wordHolder = nullptr;
    GAFWrapper* _clam = nullptr;
    GAFWrapper* _win = nullptr;
    engine::ImageView* _winBackground = nullptr;
    engine::ImageView* _picture = nullptr;
    commongames::TouchShield* _blocker = nullptr;
    commongames::SpeakerButton* _speaker = nullptr;
    std::vector<engine::ImageView*> _dashes;
    std::vector<engine::Label*> _letters;
    std::vector<Seapearl_Item*> _fish;
    /// Closes the clam a while after a tap, unless the word is whole first.
    engine::Timer _closeClam{*this};
    engine::Timer _syncTextDone{*this};
};
