#pragma once

#include "quiz/framework/widgets/graphs/CellGraph.h"

namespace math {

/// A table of titles and their counts in digits.
class Table final : public CellGraph {
public:
    /// The objects whose labels show the counts.
    const Objects& getListNumber() const { return _numbers; }
    void reload() override;

private:
    void addNumber(int index, engine::Vec2 position);

    Objects _numbers;
};

}  // namespace math
