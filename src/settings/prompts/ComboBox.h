#pragma once

#include <string>
#include <vector>

#include "engine/widgets/Layout.h"

/// Shows the chosen one of some texts, and drops the list of them down when tapped. The first is chosen at first.
class ComboBox final : public engine::Layout {
public:
    explicit ComboBox(std::vector<std::string> items);

    /// The chosen text's index; -1 when there are none, and the box then says so.
    int getCurrentItemID() const { return _current; }

private:
    void choose(int index);
    void setOpen(bool open);

    const std::vector<std::string> _items;
    int _current = -1;
};
