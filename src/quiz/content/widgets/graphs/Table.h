#pragma once

#include "quiz/content/widgets/graphs/CellGraph.h"

namespace math {

/// A table of titles and their counts in digits.
class Table final : public CellGraph {
public:
    /// Lays a strip of each picture behind the title at its position, from the next reload on.
    void setColorIconTitle(bool on, Images pictures) { _strips = on ? std::move(pictures) : Images{}; }
    /// The objects whose labels show the counts.
    const Objects& getListNumber() const { return _numbers; }
    void reload() override;

private:
    void addNumber(int index, engine::Vec2 position);
    void addStrip(int index);

    Images _strips;
    Objects _numbers;
};

}  // namespace math
