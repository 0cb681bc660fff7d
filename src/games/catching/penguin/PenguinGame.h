#pragma once

#include <string>
#include <vector>

#include "games/framework/Rounds.h"
#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"

class BigFoot;
class GAFWrapper;
class Penguin;
namespace engine {
class Button;
}

/// Ten penguins run out of a row of igloos, each of which shows a word, a numeral or a picture. The child steers a big
/// foot with a finger: the penguins that it comes near follow it, and at the igloo of the spoken word they go in; at
/// any other igloo they run off again. When all are in, a "Well done!" screen leads to the next stage.
class PenguinGame final : public TWGameBase {
public:
    enum class State { Entering, Question, Guide, Playing, Ending, NotStarted };

    /// The most igloos that a stage may have: so many fit side by side in the narrowest window.
    static constexpr int maxIgloos = 4;
    /// How near the big foot comes to a penguin or an igloo to reach it.
    static constexpr float reach = 170;

    explicit PenguinGame(const commongames::GameSetup& setup);

    void onEnter() override;

    State getState() const { return _state; }
    /// Where the big foot is steered: to the nearest free penguin, and then home with the flock.
    std::optional<commongames::Move> nextMove() const override;

private:
    struct Stage {
        commongames::Items entries;
        commongames::DataAdapter correct;
        /// Empty when the stage keeps the question of an earlier one.
        commongames::DataAdapter question;
        bool showImage = false;
        int correctIgloo = -1;
    };

    static Stage readStage(const commongames::GameSetup& setup, const Json& entry);
    void addScenery();
    void addEnding();
    void setGameState(State state);
    void showLayers();
    void startGame();
    void initIgloos();
    void releaseAllPenguins();
    void movePenguinToRandomPosition(Penguin& penguin);
    void checkBigFootContact();
    void reachIgloo(int igloo);
    void enterIgloo(Penguin& penguin);
    void idleAction();
    void endGame();
    void showEnding();
    void showGuideGame(engine::Callback done);
    void playGuideScript();
    void showHandGuideTap(engine::Vec2 target, engine::Callback done);
    void steer(engine::Vec2 point);
    static void zoomIgloo(engine::Node& igloo);
    const Stage& stage() const { return _stages.current(); }

    commongames::Rounds<Stage> _stages;
    commongames::Answers _answers;
    State _state = State::NotStarted;
    /// The question that is heard, kept from stage to stage.
    commongames::DataAdapter _question;
    bool _questionBusy = false;
    bool _guidePlayed = false;

    engine::Node* _gameLayer = nullptr;
    engine::Node* _endingLayer = nullptr;
    engine::Button* _questionButton = nullptr;
    BigFoot* _bigFoot = nullptr;
    GAFWrapper* _endingBigFoot = nullptr;
    std::vector<Penguin*> _penguins;
    std::vector<engine::Node*> _igloos;
    std::vector<engine::Node*> _iglooLabels;
    /// Whether the big foot has reached a penguin, on every step.
    engine::Timer _contact{*this};
    /// What the penguins do while they wait, set again for each stage.
    engine::Timer _idle{*this};
};
