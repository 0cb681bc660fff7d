#pragma once

#include <map>
#include <string>
#include <vector>

#include "games/framework/Rounds.h"
#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"

class GAFWrapper;
namespace engine {
class Label;
}

namespace piggy {

/// Where the pig may stand: its middle stays this far inside the window's edges, which leaves a little room beside
/// its snout and its tail.
constexpr float edgeRoom = 130;

/// How far the pig and the pile in its basket reach to each side of its middle: the pig's own room at the least.
struct Reach {
    float left = edgeRoom;
    float right = edgeRoom;
};

/// The x that the pig is moved to, kept where the whole pig and its pile are seen; where the window is too narrow for
/// both sides, the left is seen.
float keptOnScreen(float x, float windowWidth, Reach reach = {});

}  // namespace piggy

/// A pig with a basket on its back stands in a field while letters, numbers or words fall from the sky. The child
/// moves the pig under the one that was named; it drops into the basket, and any other bounces out. After so many
/// catches the next is named, and after the last the pig runs off and comes back to cheer.
class GamePiggy final : public TWGameBase {
public:
    explicit GamePiggy(const commongames::GameSetup& setup);

    void onEnter() override;
    /// While the target is named and the pig waits, a tap that starts the letters; while they fall, the drag of the
    /// pig under the lowest one that the basket wants.
    std::optional<commongames::Move> nextMove() const override;

private:
    enum class PigState { idle, walkingLeft, walkingRight, ending };

    void buildScene();
    void animateMoveToCenter();
    void animateMoveLeft(float x);
    void animateMoveRight(float x);
    /// Walks, facing that way, towards the x, unless it walks so already.
    void walkTowards(float x, PigState way);
    /// Walks to the x at the pig's pace.
    void walkTo(float x);
    bool isWalking() const;
    void animateIdle();
    void animateMoveOut();
    void animateWin();
    void startWalkSound();
    void stopWalkSound();
    void playAudioGetTheSound();
    void registerTouchListener();
    bool onTouchBegan(engine::Vec2 point);
    void onTouchMoved(float deltaX);
    void onTouchEnded();
    void addFallingLetter();
    void gameUpdate(float seconds);
    engine::Rect basketBand() const;
    /// How far the pig and the words in its basket reach now.
    piggy::Reach reach() const;
    /// The x that the pig is moved to, kept where it and its pile are seen.
    float keptOnScreen(float x) const;
    void catchLetter(engine::Label& letter);
    void checkGameEnd();
    void hideAllLetters();
    void endGame();
    const std::string& target() const { return _targets.current(); }
    std::string letterAudio(const std::string& text) const;
    /// The texts of the items under the key, each with its voice kept, or the fallback without the key.
    std::vector<std::string> readLetters(const commongames::GameSetup& setup, std::string_view key,
                                         const std::vector<std::string>& fallback);

    /// The catches of each target.
    int _level;
    std::map<std::string, std::string> _letterAudio;
    /// Each is named in turn, and caught so many times.
    commongames::Rounds<std::string> _targets;
    std::vector<std::string> _wrongLetters;
    commongames::Answers _answers;
    bool _wordPrompt = false;

    int _wrongChance = 40;
    float _idleTime = 0;
    bool _waitingForTouch = true;
    /// The prompt has named the target, so that a touch may start the letters.
    bool _targetNamed = false;
    bool _dragging = false;
    int _basketZ = -1;
    int _consecutiveRight = 0;
    int _totalRight = 0;
    int _consecutiveWrong = 0;
    PigState _pigState = PigState::idle;
    /// Where the pig walks to, while it walks.
    float _walkGoal = 0;
    engine::Vec2 _centre;
    std::vector<engine::Label*> _fallingLetters;

    GAFWrapper* _pig = nullptr;
    engine::Node* _basket = nullptr;
    GAFWrapper* _goodJob = nullptr;
    engine::Label* _targetLabel = nullptr;
    engine::Node* _arrows = nullptr;
    engine::Node* _touchLayer = nullptr;
    engine::Timer _walkSound{*this};
    /// Names the target a while after the instruction.
    engine::Timer _prompt{*this};
    engine::Timer _update{*this};
    engine::Timer _falling{*this};
};
