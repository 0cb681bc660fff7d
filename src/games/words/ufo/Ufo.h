#pragma once

#include <string>
#include <vector>

#include "games/framework/Rounds.h"
#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"

class GAFWrapper;
class Ufo_Sheep;
namespace engine {
class Label;
}

namespace ufo {

/// The characters of a text, each whole, however many bytes it takes.
std::vector<std::string> splitCharacters(const std::string& text);

/// The characters of the word that the answer fills: from where the search text first stands to the end, each that is
/// one of the answer's characters; only the first span, as many characters as the answer has, where that would hide a
/// whole word that the span leaves. Empty when the word does not hold the answer there.
std::vector<int> hiddenPositions(const std::string& word, const std::string& search, const std::string& answer);

/// Where the letters of a row stand about its middle: narrow ones closer, wide ones further apart.
std::vector<float> letterOffsets(const std::vector<std::string>& letters, float spacing);

struct Stage {
    std::vector<std::string> letters;
    std::vector<int> positions;
    /// The right one first.
    commongames::Items answers;
};

}  // namespace ufo

/// A word stands under a hovering UFO with some of its letters missing. Sheep walk in, each carrying letters; the
/// child taps one, the UFO beams it up, and the right one fills the word. After the last word the game is over.
class Ufo final : public TWGameBase {
public:
    explicit Ufo(const commongames::GameSetup& setup);

    void onEnter() override;
    /// The UFO's music stops before the celebration.
    void onFinishGame() override;
    /// A tap on the sheep with the missing letters, while the sheep take taps.
    std::optional<commongames::Move> nextMove() const override;

private:
    void loadFrame();
    void onBeginStage();
    void revealLetters();
    void placeLetters(engine::Vec2 centre, float spacing, float seconds);
    void hover();
    void onClickSheep(Ufo_Sheep& sheep);
    void onRight(Ufo_Sheep& sheep);
    void onWrong(Ufo_Sheep& sheep);
    void onNextStage();
    void setCanTap(bool canTap);
    const ufo::Stage& stage() const { return _stages.current(); }

    std::string _instructionAudio;
    commongames::Answers _answers;
    commongames::Rounds<ufo::Stage> _stages;
    bool _canTap = false;
    engine::Size _visible;
    engine::Vec2 _ufoPlace;
    float _textY = 0;
    engine::Node* _root = nullptr;
    GAFWrapper* _blackHole = nullptr;
    GAFWrapper* _alien = nullptr;
    GAFWrapper* _alienLight = nullptr;
    GAFWrapper* _textHolder = nullptr;
    engine::Node* _blackLayer = nullptr;
    std::vector<engine::Label*> _letters;
    std::vector<GAFWrapper*> _letterLights;
    std::vector<GAFWrapper*> _markers;
    std::vector<GAFWrapper*> _stars;
    std::vector<Ufo_Sheep*> _sheep;
    Ufo_Sheep* _rightSheep = nullptr;
};
