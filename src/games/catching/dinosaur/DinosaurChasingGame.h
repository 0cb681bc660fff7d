#pragma once

#include <string>
#include <vector>

#include "games/framework/Rounds.h"
#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"

class BackgroundNode;
class GAFWrapper;
class Goat;
namespace engine {
class ImageView;
class Label;
}  // namespace engine
namespace commongames {
class IdleReminder;
}

/// A goat runs from a dinosaur through a landscape. Rocks with a bubble roll in, each bubble with a word or a picture;
/// a tap anywhere makes the goat jump, and a goat in the air pops the bubble and hears its word. A goat on the ground
/// crashes, the dinosaur gains on it and the bubble comes back. After so many bubbles the goat escapes into a cave;
/// each set of words is one chase.
class DinosaurChasingGame final : public TWGameBase {
public:
    explicit DinosaurChasingGame(const commongames::GameSetup& setup);

    void onEnter() override;

    /// How far ahead of the goat the next rock is, while one is coming; else a negative number.
    float getDistanceToRock() const;
    bool isGoatInTheAir() const;

private:
    enum class State { None, Starting, Playing, Ending };

    commongames::Items readChase(const commongames::GameSetup& setup, const Json& set);
    void addScenery();
    void setState(State state);
    void setTimeScale(float scale);
    void showNextBubble();
    void update(float seconds) override;
    void jumpGoat();
    void onReachedRock();
    void crash();
    void playStartingScript();
    void playEndingScript();
    void startShaking();
    void stopShaking();
    float groundSpeed() const;

    /// Read before the chases, which add to it.
    commongames::Items _plurals;
    /// Each chase plays its set of words.
    commongames::Rounds<commongames::Items> _sets;
    commongames::Answers _answers;
    commongames::Items _items;
    int _bubblesToPop;
    int _popped = 0;
    State _state = State::None;
    float _respawn = 1800;
    float _timeScale = 1;
    bool _rockNear = false;
    bool _stumbling = false;
    bool _nextPending = false;
    int _streak = 0;
    std::string _bubbleAudio;

    engine::Node* _stage = nullptr;
    engine::Node* _layer = nullptr;
    std::vector<BackgroundNode*> _backgrounds;
    BackgroundNode* _ground = nullptr;
    engine::ImageView* _rock = nullptr;
    GAFWrapper* _bubble = nullptr;
    GAFWrapper* _boom = nullptr;
    GAFWrapper* _effect = nullptr;
    engine::ImageView* _cave = nullptr;
    engine::ImageView* _caveTop = nullptr;
    Goat* _goat = nullptr;
    GAFWrapper* _dino = nullptr;
    engine::Node* _footsteps = nullptr;
    engine::Label* _label = nullptr;
    engine::ImageView* _picture = nullptr;
    commongames::IdleReminder* _reminder = nullptr;
    engine::Timer _chase{*this};
};
