#pragma once

#include <array>
#include <vector>

#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"
#include "games/level/loadtrain/TrainLevels.h"

class GAFWrapper;
class GameLoadTheTrain_Item;
class GameLoadTheTrain_Wagon;
namespace commongames {
class LoopedSound;
class SpeakerButton;
}  // namespace commongames

/// A train drives in with empty wagons. For each wagon three items are offered below, and the child drags the one that
/// belongs on it; a loaded wagon shows its cargo in the colour of the plate. The train brings four wagons at a time,
/// and leaves when all are loaded; then the next level comes.
class GameLoadTheTrain final : public TWGameBase {
public:
    explicit GameLoadTheTrain(const commongames::GameSetup& setup);

    void onEnter() override;
    void onFinishGame() override;
    /// The drag of the right plate onto the wagon that is being loaded.
    std::optional<commongames::Move> nextMove() const override;

private:
    const loadtrain::Level& level() const { return _plan.levels.current(); }
    void onStartedGame() override;
    void onStartGame();
    void onLoadLevel();
    void showItem();
    void playItem(std::size_t wagon);
    void guideFirstWagon();
    void onDrop(GameLoadTheTrain_Item& item, std::size_t index);
    void onRightAnswer();
    void nextGroup();
    void finishLevel();
    void moveTheTrain(bool run);
    GameLoadTheTrain_Item& itemOf(std::size_t wagon) const { return *_items[wagon % loadtrain::groupSize]; }

    loadtrain::Plan _plan;
    std::size_t _wagonIndex = 0;
    commongames::Answers _answers;
    /// Wrong drops on the wagon that is being loaded.
    int _wrongCount = 0;
    std::vector<commongames::Items> _itemData;

    engine::Node* _runPanel = nullptr;
    GAFWrapper* _head = nullptr;
    std::vector<GameLoadTheTrain_Wagon*> _wagons;
    std::array<GameLoadTheTrain_Item*, loadtrain::groupSize> _items{};
    commongames::SpeakerButton* _speaker = nullptr;
    commongames::LoopedSound* _trainSound = nullptr;
};
