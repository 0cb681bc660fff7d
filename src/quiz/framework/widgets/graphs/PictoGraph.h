#pragma once

#include "quiz/framework/widgets/graphs/TappableGraph.h"

namespace math {

/// A row or a column of copies of each item's picture. Those beyond the count are shadows.
class PictoGraph final : public TappableGraph {
public:
    void reload() override;

private:
    void addIcon(int index, int k, engine::Rect cell);

    bool _showsIcons = true;
};

}  // namespace math
