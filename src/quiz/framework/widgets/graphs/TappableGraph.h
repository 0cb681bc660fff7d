#pragma once

#include <map>

#include "quiz/framework/widgets/graphs/GraphBase.h"

namespace math {

/// A graph that a child can fill in. Each item has a row of targets, and a tap on the one at position k makes its
/// count k + 1. The quiz is not told: it reads the counts when the child is done.
class TappableGraph : public GraphBase {
public:
    void enableTouchItem(int index) { setTappable(index, true); }
    void disableTouchItem(int index) { setTappable(index, false); }
    void enableTouchAll() override;
    void disableTouchAll() override;
    Objects getIconListAtItemIndex(int index) const override;
    /// Switches the item's targets on up to its count.
    void updateItem(int index) override;

protected:
    /// The time that an animation takes for one unit of count.
    static constexpr float unitSeconds = 0.1f;
    static constexpr int shadowOpacity = 80;

    /// Leaves an empty row for each item.
    void clearTargets() { _targets.assign(_items.size(), {}); }
    /// Places the next target of an item's row.
    void addTarget(int index, Math_Object* target, engine::Vec2 position);
    /// A target that is off is a black shadow. This takes the place of a switch that is still waiting.
    void switchTarget(Math_Object* target, bool on, float delay = 0);

    std::vector<Objects> _targets;
    int _hintOpacity = shadowOpacity;

private:
    bool hasTargets(int index) const { return index >= 0 && index < std::ssize(_targets); }
    void setTappable(int index, bool tappable);
    void onTouchObject(int index, int count);

    /// The switch that waits, by its target, whose timer it is. Targets are pooled blocks, which outlive the graph.
    std::map<const Math_Object*, engine::Timer> _switches;
};

}  // namespace math
