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

    void onRightAnswer();
    void onWrongAnswer();

private:
    void welcomeBird();

    commongames::DataAdapter _item;
    bool _answered = false;
};
