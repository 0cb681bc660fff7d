#pragma once

#include <vector>

#include "engine/Audio.h"
#include "games/framework/Rounds.h"
#include "games/framework/TWGameBase.h"

class FishingShip_Item;
class GAFWrapper;

/// A boat comes for each word, with a number or a picture on its sign, and the child drags that many fish out of the
/// water into the boat. Then the boat sails away and the next one comes. The fish swim faster after a quick boat.
class FishingShip final : public TWGameBase {
public:
    explicit FishingShip(const commongames::GameSetup& setup);

    void onEnter() override;
    void onFinishGame() override;
    /// The drag of a fish at rest in the water, away from the edges, into the boat that has come in; none while the
    /// boat does not wait.
    std::optional<commongames::Move> nextMove() const override;

private:
    using Fish = FishingShip_Item;
    struct Word {
        commongames::DataAdapter item;
        int fish;
        bool asText;
    };

    static std::vector<Word> readWords(const commongames::GameSetup& setup, int questions, int slotCount);
    void showGameName() override;
    void showQuestion();
    void addSlots();
    void addPanel();
    void addFish();
    void swim(Fish& fish, float secondsPerPoint, bool diving);
    void dropBack(Fish& fish, float y, bool diving);
    void moveApart(Fish& fish, float y, bool diving);
    void onPickUp(Fish& fish);
    void onMove(Fish& fish);
    void onDrop(Fish& fish);
    void completeQuestion();
    void showGuide();

    int _questions;
    int _slotCount;
    /// A boat comes for each.
    commongames::Rounds<Word> _words;
    int _inBoat = 0;
    int _created = 0;
    int _level = 2;
    int _frames = 0;
    float _speed = 0;
    float _slotScale;
    bool _first = true;
    bool _guided = false;

    Node* _root = nullptr;
    Node* _water = nullptr;
    Node* _layer = nullptr;
    Node* _panel = nullptr;
    /// The word as the sign's last tap said it.
    engine::audio::SoundId _replay = engine::audio::noSound;
    GAFWrapper* _boat = nullptr;
    GAFWrapper* _dropZone = nullptr;
    GAFWrapper* _splash = nullptr;
    std::vector<Node*> _slots;
    /// Says the boat's word again.
    engine::Timer _frameCount{*this};
    engine::Timer _fishes{*this};
    /// Shows a newcomer how a fish is dragged, until a fish is picked up.
    engine::Timer _guide{*this};
};
