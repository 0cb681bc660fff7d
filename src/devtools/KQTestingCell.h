#pragma once

#include <functional>
#include <string>

#include "engine/widgets/Layout.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

/// One row of the developer test screens' lists: a numbered caption that reports each touch to its owner. Rows of
/// kind `kSelectable` toggle a selection, shown in red.
class KQTestingCell final : public engine::Layout {
public:
    static constexpr int kSelectable = 3;

    /// (position in the list, kind, selected after this touch; always false for other kinds)
    using SelectCallback = std::function<void(int index, int kind, bool selected)>;

    /// Shows " 1-text" for index 0. Null when its layout cannot be loaded.
    static KQTestingCell* createCell(const std::string& text, int index, int kind);

    /// Gives the row, its button and its caption the size.
    void setCellSize(engine::Size size);

    bool isSelected() const { return _selected; }
    engine::Text* getLabel() const { return _label; }

    /// The owner sets it before the row goes into a list.
    SelectCallback selectCallback;

private:
    void onClick();

    engine::Button* _button = nullptr;
    engine::Text* _label = nullptr;
    bool _selected = false;
    int _index = 0;
    int _kind = 0;
};
