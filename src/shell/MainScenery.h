#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Object.h"

class GAFWrapper;
namespace engine {
class Node;
}
namespace libs {
class SequenceAudio;
}

/// The life of the main screen's seaside: the layers that follow the islands, the sea creatures, the mascot in his
/// boat, and the celebration of a finished skill. Its timers are the view's and the water's, and end with them.
class MainScenery {
public:
    /// The view has its layout, and outlives the scenery.
    explicit MainScenery(engine::Node& view);

    /// Plants one tree more than there are islands, which lie so far apart.
    void plantTrees(size_t islands, float spacing);
    /// `offset` is how far the islands have been scrolled from the first.
    void follow(float offset);
    void playScrollSound();
    /// For each time that the view comes on stage.
    void wake();
    /// Takes seven seconds, during which nothing can be touched. It begins close up on the island, which lies there in
    /// the window, whole; `showOff` is the moment of the finished island.
    void celebrate(engine::Rect island, engine::Callback showOff);

private:
    void addBoat();
    void addWater();
    void say(const std::string& line);
    void planCreature();
    void addShark(float y, float scale);
    void addFish(float y, float scale);
    void reward();

    engine::Node& _view;
    engine::Node* _mountains;
    engine::Node* _sky;
    engine::Node* _water;
    engine::Node* _trees;
    GAFWrapper* _boat = nullptr;
    engine::Ref<libs::SequenceAudio> _scrollSound;
    /// The sound of the mascot's latest line.
    int _voice = -1;
    engine::Timer _musicBack;
    /// The next fish or shark to swim by.
    engine::Timer _creature;
};
