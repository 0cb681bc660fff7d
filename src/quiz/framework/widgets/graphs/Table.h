#pragma once

#include <vector>

#include "quiz/content/model/ImageRef.h"
#include "quiz/framework/widgets/graphs/CellGraph.h"

namespace math {

/// A table of titles and their counts in digits.
class Table final : public CellGraph {
public:
    /// The objects whose labels show the counts.
    const Objects& getListNumber() const { return _numbers; }
    void reload() override;
    /// Lays a strip of each picture, in the items' order, behind the item's title, from the next reload; a title
    /// without a picture of its own gets none.
    void setColorIconTitle(bool on, std::vector<resource::ImageRef> pictures) {
        _colorTitles = on;
        _colorPictures = std::move(pictures);
    }

private:
    void addNumber(int index, engine::Vec2 position);
    void addColorStrips();

    Objects _numbers;
    bool _colorTitles = false;
    std::vector<resource::ImageRef> _colorPictures;
};

}  // namespace math
