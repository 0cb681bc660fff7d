#pragma once

#include <array>
#include <vector>

#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"

class Firefly_Item;

/// Baskets with pictures hang over a meadow at night, and fireflies with words rest in the grass. The child drags each
/// firefly into the basket of its word, and a star lights up; when all the stars are lit the game is over.
class Firefly final : public TWGameBase {
public:
    explicit Firefly(const commongames::GameSetup& setup);

    void onEnter() override;
    void onFinishGame() override;
    /// The drag of a firefly at rest into the basket of its word, once that hangs in its place. The flies take drags
    /// while the opening words are still being said, so this does not wait for isWaitingForChild.
    std::optional<commongames::Move> nextMove() const override;

private:
    using Fly = Firefly_Item;
    struct RestingPoint {
        engine::Vec2 place;
        bool taken = false;
    };

    void showGameName() override;
    void buildScene();
    void addStars();
    void addBaskets();
    void startPlay();
    Fly* addFly(int slot, int wordIndex);
    /// The words on the flies share one size.
    void shareWordSize();
    /// Sends the firefly to a free resting point; false when it is on its way already, or no point is free.
    bool flyOn(Fly& fly, bool paced);
    void wander();
    void showGuide();
    void onPickUp(Fly& fly);
    void onDrop(Fly& fly);
    void catchFly(Fly& fly, engine::Node& basket);
    int nextWordIndex() const;

    commongames::Items _words;
    /// A firefly in its basket is heard with one of two right sounds and its word; one in another basket is wrong.
    commongames::Answers _answers{commongames::AnswerSound::numbered("sounds/firefly/correct{}.mp3", 1, 2),
                                  "sounds/firefly/wrong.mp3"};
    bool _isVocab;
    int _perWord;
    int _wordCount = 0;
    int _litStars = 0;
    int _lightLevel = 1;
    bool _touched = false;
    std::array<int, 4> _flyCounts{};

    Node* _rootPanel = nullptr;
    Node* _flyArea = nullptr;
    Node* _guide = nullptr;
    Node* _wings = nullptr;
    std::vector<Node*> _baskets;
    float _basketScale = 1;
    std::vector<Fly*> _flies;
    std::vector<Node*> _stars;
    std::vector<RestingPoint> _points;
    /// Sends a resting firefly on, every few seconds while none is held.
    engine::Timer _wander{*this};
};
