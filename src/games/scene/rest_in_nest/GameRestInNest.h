#pragma once

#include <array>

#include "games/framework/QuestionGate.h"
#include "games/framework/Rounds.h"
#include "games/framework/TWGameBase.h"

class GAFWrapper;
class GameRestInNest_Item;

namespace commongames {
class LoopedSound;
}  // namespace commongames

/// A bird climbs a tall tree from branch to branch. Each level names a word, and on the branch above the bird the
/// child taps the nest that shows it, again and again; the bird flies into it, and the tree runs down. After the last
/// level the bird flies home.
class GameRestInNest final : public TWGameBase {
public:
    enum class State { notStarted, openingFlight, waitingTap, flyingToNest, finishing };

    explicit GameRestInNest(const commongames::GameSetup& setup);

    void onEnter() override;
    /// Ends without the common celebration: the bird's flight home was the cheer.
    void onFinishGame() override;
    /// A tap on the right nest of the branch above the bird.
    std::optional<commongames::Move> nextMove() const override;

    State getState() const { return _state; }
    /// Nothing to refresh: each row of nests is laid anew as the bird reaches it.
    void onRefresh() {}

private:
    struct Question {
        commongames::GateQuestion gate;
        /// The first question of a level, which a card presents.
        bool startsLevel = false;
    };

    static commongames::Rounds<Question> readQuestions(const commongames::GameSetup& setup, bool showPictures);
    void buildScene();
    void flyToFirstBranch();
    void askQuestion();
    void openGate();
    void showOnRow(GameRestInNest_Item& row, std::size_t question);
    void recycleRows(std::size_t asked);
    void onNest(int row, std::size_t nest);
    void flyTo(engine::Vec2 goal, float restHeight, engine::Callback then);
    void nextStep();
    void flyHome();
    void walkAnt(GAFWrapper& ant);
    GameRestInNest_Item* currentRow() const;
    const Question& current() const { return _questions.current(); }

    bool _showPictures;
    std::string _instruction;
    /// Read once; the rows keep pointers to them.
    commongames::Rounds<Question> _questions;
    commongames::QuestionGate _gate;
    State _state = State::notStarted;

    Node* _panel = nullptr;
    GAFWrapper* _bird = nullptr;
    /// Four branches, used in a ring: a branch that has run far below comes back above the highest.
    std::array<GameRestInNest_Item*, 4> _rows{};
    /// The branch of the ring that the bird sits on; -1 below the first.
    int _birdRow = -1;
    std::vector<GAFWrapper*> _ants;
    commongames::LoopedSound* _wings = nullptr;
    engine::Timer _takeOff{*this};
    engine::Timer _turnBack{*this};
};
