/*
 * Draws each item as a title cell followed by as many icons as the cap, running upwards or to the
 * right. Every icon is a target of TappableGraph, and the count only decides which are switched
 * on. The rows are emptied before the icons are added, because addTarget() appends to the row of
 * its item.
 */
#include "quiz/framework/widgets/graphs/PictoGraph.h"

#include "engine/widgets/ImageView.h"
#include "quiz/framework/QuizContent.h"

using namespace engine;

namespace math {

void PictoGraph::reload() {
    startDrawing(2, _titleProp);
    clearTargets();
    const auto [unitWidth, unitHeight] = _itemSize;
    // A row is as high as its title, which may be taller than a picture for its name.
    const Size titleCell{columnWidth(unitWidth), std::max(unitHeight, titleSize().height + cellGap.height)};
    setContentSize(_vertical ? Size{titleCell.width * getNumberItems(), titleCell.height + unitHeight * _cap}
                             : Size{titleCell.width + unitWidth * _cap, titleCell.height * getNumberItems()});
    addFrame();
    for (int index = 0; hasItem(index); ++index) {
        // Heights grow upwards, so in a graph that lies flat the first item is the lowest row.
        const Vec2 corner = _vertical ? Vec2{index * titleCell.width, 0} : Vec2{0, index * titleCell.height};
        placeTitleCell(index, {corner, titleCell});
        for (int k = 0; k < _cap; ++k) {
            addIcon(index, k,
                    _vertical ? Rect{corner + Vec2{0, titleCell.height + k * unitHeight}, {titleCell.width, unitHeight}}
                              : Rect{corner + Vec2{titleCell.width + k * unitWidth, 0}, {unitWidth, titleCell.height}});
        }
    }
}

void PictoGraph::addIcon(int index, int k, Rect cell) {
    constexpr float firstIconDelay = 0.5f;
    Math_Object* icon = copyOfItem(index);
    if (!_showsIcons) icon->setImage(QuizContent::themeImage("game_ui/chart/mark_x.png"));
    icon->setBackground(QuizContent::themeImage(pictureBacking));
    icon->setObjectSize(cell.size - cellGap);
    // Off first, so that an icon whose switch is delayed waits as a shadow. In the animated modes
    // the icons then come on in turn: the first after 0.5 seconds, the third after 0.7.
    switchTarget(icon, false);
    if (k < getValueOfItem(index)) {
        switchTarget(icon, true, _animationMode == AnimationMode::AtOnce ? 0 : firstIconDelay + k * unitSeconds);
    }
    addTarget(index, icon, cell.center());
}

}  // namespace math
