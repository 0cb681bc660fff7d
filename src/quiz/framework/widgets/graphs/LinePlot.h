#pragma once

#include "quiz/framework/widgets/graphs/TappableGraph.h"

namespace math {

/// A number line with a tick for each item, its title below and a stack of marks above.
class LinePlot final : public TappableGraph {
public:
    /// Fills every stack up to the cap with shadows to tap, from the next reload on.
    void setShowHintItem(bool show) { _showsHints = show; }
    void reload() override;

private:
    void restyleTitle(Math_Object* title) const;
    void addMarks(int index, engine::Vec2 foot);

    bool _showsHints = false;
};

}  // namespace math
