#pragma once

#include "games/framework/DataAdapter.h"
#include "games/framework/Props.h"

/// An island that carries an item's text or its picture. It can be chosen while it is enabled.
class TWGameLandThePlane_Item final : public engine::ImageView {
public:
    static constexpr int lookCount = 5;

    /// Looks count from 1.
    TWGameLandThePlane_Item(commongames::DataAdapter item, int look, bool showImage);

    const commongames::DataAdapter& getItem() const { return _item; }
    /// A rain cloud covers it, and it can no longer be chosen.
    void addCloudWhenWrongAnswer();
    void fadeLabel();

private:
    commongames::DataAdapter _item;
    /// Null in picture mode.
    engine::Label* _label = nullptr;
};
