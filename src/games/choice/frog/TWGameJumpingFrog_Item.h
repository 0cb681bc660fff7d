#pragma once

#include "games/framework/DataAdapter.h"
#include "games/framework/Props.h"

/// A lily pad with a word on it. It can be chosen while it is enabled.
class TWGameJumpingFrog_Item final : public engine::Layout {
public:
    static constexpr int lookCount = 3;

    /// Looks count from 1.
    TWGameJumpingFrog_Item(commongames::DataAdapter word, int look);

    const commongames::DataAdapter& getWord() const { return _word; }
    /// Withers, and can no longer be chosen.
    void whenWrongAnswer();
    /// Dips under the frog's weight.
    void sink();
    void fadeWord();

private:
    commongames::DataAdapter _word;
    GAFWrapper* _leaf;
    engine::Label* _label;
};
