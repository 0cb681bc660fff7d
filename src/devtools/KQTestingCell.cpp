/*
 * Builds a row from its layout and turns touches into reports through a callback. The row keeps
 * the index and kind it was made with and hands them back with each touch, so one handler of the
 * owner can serve the rows of several lists.
 */
#include "devtools/KQTestingCell.h"

#include <fmt/format.h>

#include "core/kqhelper/Ui.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/LayoutLoader.h"
#include "engine/widgets/Text.h"

using namespace engine;

namespace {

constexpr Size cellSize{250, 70};
constexpr float captionFontSize = 15;
constexpr Color selectedColor{255, 0, 0, 255};
constexpr Color unselectedColor{0, 0, 0, 255};

}  // namespace

KQTestingCell* KQTestingCell::createCell(const std::string& text, int index, int kind) {
    auto* cell = make<KQTestingCell>();
    if (!loadLayout(*cell, "test/testing_cell.csb", {{"onClick", [cell] { cell->onClick(); }}})) return nullptr;
    cell->setCascadeColor(true);
    cell->setContentSize(cellSize);
    cell->_button = cell->find<Button>("button");
    cell->_label = cell->find<Text>("text");
    if (cell->_label) {
        cell->_label->setText(fmt::format(" {}-{}", index + 1, text));
        cell->_label->setFontSize(captionFontSize);
    }
    cell->_index = index;
    cell->_kind = kind;
    return cell;
}

void KQTestingCell::setCellSize(Size size) {
    // The button and the caption are centred in the row, so they move with its size.
    doLayout(*this, size);
    if (_button) _button->setContentSize(size);
    if (_label) {
        _label->setContentSize(size);
        _label->setTextAreaSize(size);
    }
}

void KQTestingCell::onClick() {
    kqhelper::ui::playTap();
    if (_kind == kSelectable) {
        // The flag flips before the report below, so the owner gets the new state: true at the
        // first touch of such a row, false at the second.
        _selected = !_selected;
        if (_label) _label->setTextColor(_selected ? selectedColor : unselectedColor);
    }
    if (selectCallback) selectCallback(_index, _kind, _selected);
}
