#pragma once

#include <functional>
#include <string>
#include <vector>

#include "games/framework/Props.h"

/// A fish of the shark game that swims out of its lane with a word and back, or a shark that dashes at a caught fish.
/// The role is fixed when it is made.
class TWGameShark2_Fish final : public engine::Layout {
public:
    enum class Role { Fish, Shark };

    struct Listener {
        /// The fish wants its next word.
        std::function<void(TWGameShark2_Fish& fish)> wantsWord;
        /// The fish was tapped: once a swim at most.
        std::function<void(TWGameShark2_Fish& fish)> tapped;
        /// The shark has bitten the fish.
        std::function<void(TWGameShark2_Fish& fish)> bitten;
    };

    TWGameShark2_Fish(Role role, Listener listener = {});

    void setWord(std::string word);
    const std::string& getWord() const { return _word; }
    engine::Label* getLabel() const { return _label; }
    /// The size at which a fish letters the word.
    static float fittedSize(const std::string& word);
    /// Its start point, off the screen, and its far point.
    void setLane(engine::Vec2 start, engine::Vec2 far) { _lane = {start, far}; }
    engine::Vec2 getStart() const { return _lane.front(); }
    bool isBusy() const { return _busy; }
    void setBusy(bool busy) { _busy = busy; }
    bool isTapped() const { return _tapped; }
    bool isFacingRight() const { return !_mirrored; }
    bool isShark() const { return _role == Role::Shark; }

    /// Seconds that the game counts towards the next swim.
    float timer = 0;

    /// Out to the far point and back; then it asks for a new word.
    void swim();
    /// The fish that shows the target comes in to the middle, and later goes out at the far side.
    void comeIn();
    void goOut();
    void takeOtherColour();
    void returnToStart();
    /// The shark bites the fish and swims on.
    void dashAt(TWGameShark2_Fish& fish);

private:
    void setMirrored(bool mirrored);

    Role _role;
    Listener _listener;
    std::string _word;
    std::vector<engine::Vec2> _lane;
    bool _busy = false;
    bool _tapped = false;
    bool _mirrored = false;
    int _colour = 0;
    GAFWrapper* _animation = nullptr;
    engine::Label* _label = nullptr;
};
