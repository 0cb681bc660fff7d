#pragma once

#include "engine/widgets/Slider.h"

/// A slider that follows a scroll view's vertical position, and moves it when dragged. It takes the view's onScroll.
class KQScrollbar final : public engine::Slider {
public:
    /// For the caller to size, turn and place.
    static KQScrollbar* createBar(engine::ScrollView* view);

    explicit KQScrollbar(engine::ScrollView* view);

    /// Takes the size, rotation, position, anchor and parent of a node from a layout, and removes that node.
    void replacePlaceholder(Node* placeholder);
    void updatePercent();

private:
    engine::WeakRef<engine::ScrollView> _view;
};
