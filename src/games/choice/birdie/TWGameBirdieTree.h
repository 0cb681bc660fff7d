#pragma once

#include "engine/widgets/Layout.h"
#include "games/framework/DataAdapter.h"

/// A sleeping tree that bears a picture. Its word wakes it, and brings a bird.
class TWGameBirdieTree final : public engine::Layout {
public:
    explicit TWGameBirdieTree(commongames::DataAdapter item);

    const std::string& getWord() const { return _item.text; }
    bool isAnswered() const { return _answered; }
    /// In the world.
    engine::Vec2 getMouthPosition();

    /// The first time, its word is said, and its bird comes to the right sound.
    void onRightAnswer(std::string rightSound);
    void onWrongAnswer();

private:
    void welcomeBird(const std::string& rightSound);

    commongames::DataAdapter _item;
    bool _answered = false;
};
