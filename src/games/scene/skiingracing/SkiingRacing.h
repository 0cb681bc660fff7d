#pragma once

#include <array>
#include <vector>

#include "engine/media/AnimationAsset.h"
#include "games/framework/QuestionGate.h"
#include "games/framework/Rounds.h"
#include "games/framework/TWGameBase.h"

class BackgroundNode;
class GAFWrapper;

namespace engine {
class Button;
class Layout;
}  // namespace engine

namespace commongames {
class IdleReminder;
class SpeakerButton;
}  // namespace commongames

/// The child picks one of three skiers and races the other two down a course of gates. At each gate the skier stops,
/// a question is heard, and the right one of three pictures sends the skier on, faster after the first; the rivals
/// race on by themselves. The places at the finish line stand on the podium.
class SkiingRacing final : public TWGameBase {
public:
    static constexpr std::array<std::string_view, 3> names{"nat", "dan", "finn"};

    explicit SkiingRacing(const commongames::GameSetup& setup);

    void onEnter() override;
    /// A tap on a skier while the child chooses, and then on the right picture at each gate.
    std::optional<commongames::Move> nextMove() const override;

    /// The places in the order that the skiers crossed the line, by name.
    const std::vector<std::string>& getPlaces() const { return _places; }
    std::size_t getGateIndex() const { return _questions.getIndex(); }

    /// Takes every answer button of the gate off the screen.
    void removeAllAnswerBtns();
    /// A looped hand of that animation at a point of the window, above all else, gone after 1.5 s.
    void showTapGuide(engine::Vec2 position, std::string_view animation);
    /// Loads the skiers' animations and those of the race's effects and its end, and keeps them while the game lives,
    /// so that none is read from its file as it is first shown.
    void cacheGaf();
    /// Obstacles are laid with the course; this adds none.
    void createObstacle() {}

private:
    struct Skier {
        GAFWrapper* figure = nullptr;
        std::string name;
        /// How far along the course, and how fast it goes.
        float distance = 0;
        float speed = 0;
        std::size_t nextObstacle = 0;
        bool finished = false;
        bool catchingUp = false;
    };

    void buildScene();
    void showChoice();
    void onChoose(std::size_t choice);
    void lineUp();
    void startRace();
    void approachGate();
    void showAnswers();
    void onAnswer(engine::Button& button, bool right);
    void stand(Skier& skier);
    void runOn();
    void step(float seconds);
    void moveSkier(Skier& skier, float seconds);
    void cross(Skier& skier);
    void showEnd();
    float obstacleAt(std::size_t gate) const;
    float stopAt(std::size_t gate) const;
    float finishLine() const;
    float screenXOf(float distance) const;

    commongames::Rounds<commongames::GateQuestion> _questions;
    commongames::QuestionGate _gate;

    BackgroundNode* _scenery = nullptr;
    Node* _course = nullptr;
    /// Runs the racer's eased approach to the first gate.
    Node* _pace = nullptr;
    Node* _panel = nullptr;
    std::vector<engine::Layout*> _choices;
    bool _choosing = false;
    std::size_t _chosen = 0;
    Skier _racer;
    /// Where the racer was drawn at the last step, which the scenery's pace follows.
    float _shownDistance = 0;
    std::array<Skier, 2> _rivals;
    /// The racer runs to this distance and stops there, or runs on when it is none.
    std::optional<float> _stopAt;
    bool _racing = false;
    std::vector<engine::Button*> _answers;
    std::vector<std::string> _places;
    Node* _map = nullptr;
    std::vector<Node*> _markers;
    bool _ended = false;
    commongames::SpeakerButton* _speaker = nullptr;
    commongames::IdleReminder* _reminder = nullptr;
    std::vector<engine::Ref<engine::AnimationAsset>> _cached;
    engine::Timer _race{*this};
    engine::Timer _answersIn{*this};
};
