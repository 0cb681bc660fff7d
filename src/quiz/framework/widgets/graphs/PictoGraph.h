#pragma once

#include "quiz/framework/widgets/graphs/TappableGraph.h"

namespace math {

/// A row or a column of copies of each item's picture. Those beyond the count are shadows.
class PictoGraph final : public TappableGraph {
public:
    void reload() override;
    /// Without the pictures every icon is a mark, and those beyond the count are not shown at all, for a graph that
    /// asks for the count itself. From the next reload.
    void showDataAsIcon(bool show) {
        _showsIcons = show;
        _hintOpacity = show ? shadowOpacity : 0;
    }

private:
    void addIcon(int index, int k, engine::Rect cell);

    bool _showsIcons = true;
};

}  // namespace math
