#pragma once

#include <vector>

#include "games/choice/eggs/EggStages.h"
#include "games/framework/TWGameBase.h"

class GAFWrapper;
class HatchingEggs_Item;

/// A board shows a picture or a calculation, and the child taps the egg with its answer. Each right egg hatches a
/// chick.
class HatchingEggs final : public TWGameBase {
public:
    explicit HatchingEggs(const commongames::GameSetup& setup);

    void onEnter() override;
    void onFinishGame() override;
    /// A tap on the egg with the right answer.
    std::optional<commongames::Move> nextMove() const override;

private:
    void showGameName() override;
    void showProgressEggs();
    void showStage();
    Node* addQuestion(const eggs::Stage& stage);
    void slideEggs(const std::function<float(int index)>& xOf);
    void onEggTapped(HatchingEggs_Item& egg, const commongames::DataAdapter& answer);
    void autoPlayRun();
    void hatch();
    void clearStage();
    void nextStage();

    eggs::Plan _plan;
    /// Open while the eggs of a stage take taps; the first right egg shuts it.
    commongames::QuestionGate _gate;
    bool _selfPlay;
    Node* _board;
    Node* _question = nullptr;
    std::vector<HatchingEggs_Item*> _eggs;
    std::vector<GAFWrapper*> _progressEggs;
    /// Taps an egg now and then, when the game plays itself.
    engine::Timer _selfPlayer{*this};
    /// Says the sum again after a wrong answer.
    engine::Timer _askAgain{*this};
};
