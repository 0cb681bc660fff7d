#pragma once

#include <functional>

#include "engine/widgets/Layout.h"
#include "games/framework/DataAdapter.h"

class GAFWrapper;
namespace engine {
class Label;
}

/// A chicken with a word, which runs from one side of the yard to the other and back until the child drags it.
/// Its word is drawn on a layer of words over every chicken, so that no chicken in front ever hides it; there the word
/// goes wherever the chicken goes, and leaves with it.
class TWChicken final : public engine::Layout {
public:
    /// `words` is a node over all the chickens, in the same space as their parent. `dropped` hears where the chicken
    /// was let go, in the world.
    TWChicken(commongames::DataAdapter word, engine::Node& words,
              std::function<void(TWChicken&, engine::Vec2)> dropped);

    const commongames::DataAdapter& getWord() const { return _word; }
    /// Its word, as drawn on the layer of words.
    engine::Label* getWordLabel() const;
    /// Its lane: where it was when last picked up.
    float getLane() const { return _touchStart.y; }
    bool isHeld() const { return _held; }

    /// Runs to the far side of the yard, turns and runs on, at a new speed each way. It turns while the whole of it,
    /// and of its word, is still on the screen.
    void run();
    /// Runs the other way at once, as it does where it meets a chicken of the next lane.
    void turnAround();
    /// Whether it runs in the yard, neither carried nor dropping back, and whole on the screen.
    bool isRunningOnScreen() const;
    /// Whether it runs to the right.
    bool headsRight() const { return _headsRight; }
    /// The box of its body, and that of its word, in the window.
    engine::Rect getBodyBox() const;
    engine::Rect getWordBox() const;
    /// Goes back down to its lane, calls `landed` there, and runs on.
    void drop(engine::Callback landed);
    /// As the finger does: picks it up, moves it, and lets it go.
    void pickUp();
    void moveTo(engine::Vec2 world);
    void letGo();

    void setPosition(engine::Vec2 position) override;

protected:
    void onCleanup() override;

private:
    void onTouchChicken(engine::TouchPhase phase, engine::Vec2 world);

    commongames::DataAdapter _word;
    std::function<void(TWChicken&, engine::Vec2)> _dropped;
    GAFWrapper* _animation = nullptr;
    /// Stands on the layer of words just where the chicken stands, with its word where the chicken's own would be.
    engine::Ref<engine::Node> _wordPlace;
    /// How far each way, in the window, it may run, keeping itself and its word on the screen.
    std::pair<float, float> runningRoom() const;
    void runTo(bool toRight);

    engine::Vec2 _touchStart;
    bool _held = false;
    bool _running = false;
    bool _headsRight = false;
};
