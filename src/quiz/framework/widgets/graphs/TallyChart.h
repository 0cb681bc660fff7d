#pragma once

#include "quiz/framework/widgets/graphs/CellGraph.h"

namespace math {

/// A table of titles and their counts in tally marks, grouped by five.
class TallyChart final : public CellGraph {
public:
    void reload() override;
};

}  // namespace math
