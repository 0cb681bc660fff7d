#pragma once

#include "quiz/framework/widgets/graphs/TappableGraph.h"

namespace math {

/// Upright bars over their titles, beside an axis that is numbered up to the cap.
class BarChart final : public TappableGraph {
public:
    BarChart();

    void reload() override;
    /// The first call flattens the bars, and lays unseen targets over their places.
    void enableTouchAll() override;
    void updateItem(int index) override;

private:
    void drawScale(engine::Vec2 origin, float width, float numberSize);
    void addTouchCells();
    void setBarHeight(int index, float units);

    std::string _barPicture;
    std::vector<engine::Node*> _bars;
};

}  // namespace math
