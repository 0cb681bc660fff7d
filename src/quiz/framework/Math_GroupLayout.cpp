// Where a group's cells lie, and which object sits in which.
#include "core/kqhelper/Device.h"
#include "engine/Engine.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/geometry/RandomUtils.h"
#include "quiz/content/model/Image.h"
#include "quiz/content/widgets/BlockPictures.h"
#include "quiz/framework/Math_Group.h"
#include "quiz/framework/Math_Object.h"

using namespace engine;
using math::group::GroupAlign;
using math::group::GroupArrange;

namespace {

// The room on each side of the cells. A queue takes 30 and ten-frames 35 until setGridMargin
// stores another value; a table keeps its 10 in any case.
constexpr float queueMargin = 30;
constexpr float tableMargin = 10;
constexpr float tenFrameMargin = 35;
constexpr float freeMargin = 20;

/// The cell of each object when every new picture starts a row.
std::vector<int> groupedCells(const Math_Group::Objects& objects, int columns) {
    // With five columns, the pictures A A B B B C get the cells 0, 1, 5, 6, 7 and 10. A run longer
    // than a row goes on into the next one, and only neighbours are compared, so A B A starts
    // three rows. The cells rise from object to object, on which updatePosition relies. `columns`
    // must be above zero.
    std::vector<int> cells;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const bool samePicture = i > 0 && objects[i]->getImageSource()->id == objects[i - 1]->getImageSource()->id;
        cells.push_back(i == 0 ? 0 : samePicture ? cells.back() + 1 : (cells.back() / columns + 1) * columns);
    }
    return cells;
}

}  // namespace

// The spacing is a fifth of the shorter side and the same both ways, so a 150 by 150 object gets a
// cell of 180 by 180.
Size Math_Group::cellSize() const {
    const float spacing = 0.2f * std::min(_objectSize.width, _objectSize.height);
    return _objectSize + Size{spacing, spacing};
}

void Math_Group::setGroupQueue(int columns, int rows) {
    _type = GroupType::queue;
    layOutGrid(columns, rows, _gridMargin.value_or(queueMargin));
}

// Only the width counts. At 600 with cells of 180 there are three columns, and a capacity of 10
// needs (10 + 2) / 3 = 4 rows. finishGrid then raises the capacity to the 12 cells, which is what
// the next call starts from.
void Math_Group::setGroupQueue(Size size) {
    const int columns = cellSize().isEmpty() ? 0 : static_cast<int>(size.width / cellSize().width);
    setGroupQueue(columns, columns > 0 ? (_capacity + columns - 1) / columns : 0);
}

void Math_Group::setGroupTable(int columns, int rows, ImageRef frame) {
    _type = GroupType::frame;
    // Without this, setGridMargin and fitGroupSize would lay the table out again as ten-frames.
    _inTenFrames = false;
    _frameSource = std::move(frame);
    layOutGrid(columns, rows, tableMargin);
}

void Math_Group::layOutGrid(int columns, int rows, float margin) {
    _columns = std::max(columns, 0);
    _rows = std::max(rows, 0);
    const Size cell = cellSize();
    _positions.clear();
    for (int i = 0; i < _columns * _rows; ++i) {
        // The height counts upwards, so row 0 takes the largest one. With a margin of 30, cells of
        // 180, three columns and two rows, cell 0 lies at (120, 300), cell 4 at (300, 120), and
        // the group measures 600 by 420.
        _positions.push_back(Vec2{margin, margin} + cell.at(i % _columns + 0.5f, _rows - i / _columns - 0.5f));
    }
    finishGrid({cell.width * _columns + 2 * margin, cell.height * _rows + 2 * margin});
}

void Math_Group::setGridMargin(float margin) {
    _gridMargin = margin;
    // The queue is asked for first because setGroupQueue leaves _inTenFrames as an earlier layout
    // set it. A table does not change, but the margin is kept for a later queue or ten-frames.
    if (_type == GroupType::queue) {
        setGroupQueue(_columns, _rows);
    } else if (_inTenFrames) {
        setGroupFrames(_columns, _rows, _frameSource);
    }
}

void Math_Group::setGroupFrames(int columns, int rows, ImageRef frame) {
    if (columns < 5 || rows < 1) return setGroupTable(columns, rows, std::move(frame));
    _type = GroupType::frame;
    const float margin = _gridMargin.value_or(tenFrameMargin);
    _inTenFrames = true;
    _frameSource = std::move(frame);
    const float gap = columns % 5 == 0 && columns * rows > 10 ? 20 : 0;
    _columns = columns;
    // Five columns make frames of two rows each, so an odd number of rows is rounded up to fill
    // the last one: 3 becomes 4.
    _rows = columns == 5 ? rows + rows % 2 : rows;

    // Ten columns and three rows are 30 cells: three frames, two across and two down. With cells
    // of 180 the pitch is 920 by 380 and the group 1890 by 810.
    const int cellCount = _columns * _rows;
    const int frameCount = (cellCount + 9) / 10;
    const int framesAcross = columns / 5;
    const int framesDown = (frameCount + framesAcross - 1) / framesAcross;
    const Size cell = cellSize();
    const Size pitch{5 * cell.width + gap, 2 * cell.height + gap};
    const Size size{pitch.width * framesAcross - gap + 2 * margin, pitch.height * framesDown - gap + 2 * margin};
    _positions.clear();
    for (int i = 0; i < cellCount; ++i) {
        const int frameRow = i / 10 / framesAcross;
        // A last row with fewer frames is centred by half a pitch for each one missing. Of three
        // frames, two across, the third moves right by half a pitch.
        const int missingFrames = std::max(0, (frameRow + 1) * framesAcross - frameCount);
        // The cells are counted through one frame, five above five, before the next frame begins.
        // Heights go down from the top margin, hence the minus signs.
        _positions.push_back(Vec2{margin, size.height - margin} +
                             pitch.at(i / 10 % framesAcross + missingFrames / 2.f, -frameRow) +
                             cell.at(i % 5 + 0.5f, -(i % 10 / 5) - 0.5f));
    }
    finishGrid(size);
}

void Math_Group::finishGrid(Size size) {
    _capacity = static_cast<int>(_positions.size());
    // The list grows but never shrinks here, so objects beyond a smaller grid stay in the group;
    // updatePosition leaves them where they stand.
    _cells.resize(std::max(_cells.size(), _positions.size()));
    // The old cell pictures go first, or every new layout would lay another set over them.
    for (Node* frame : std::exchange(_frames, {})) frame->removeFromParent();
    if (_type == GroupType::frame && _frameSource) {
        for (const Vec2 position : _positions) {
            auto* frame = _panel->add<ImageView>();
            math::func::setSlicedPicture(frame, _frameSource->path, 0.3f, 0.3f);
            frame->setFixedSize(cellSize());
            frame->setPosition(position);
            // Behind the objects, also those that were there first.
            frame->setZ(-1);
            _frames.emplace_back(frame);
        }
    }
    // The cells count from the bottom, so the height of a visible plate is added above them
    // without moving them.
    setGroupSize(size + Size{0, plateHeight()});
}

void Math_Group::setGroupSize(Size size, bool replace) {
    // On a screen of 1920 by 1080 the factor is 1920 / 1447.2, about 1.33, so 600 becomes nearly
    // 796. Each call with `replace` widens the size it is given, so a width that was already
    // widened must not be passed in again.
    if (isFree() && replace && kqhelper::device::isWidescreen()) {
        size.width *= visibleSize().width / (visibleSize().height * 1.34f);
    }
    resize(size);
    if (isFree()) {
        math::random::RandomUtils scatter;
        // Reads the size that resize has just set. A free group gets new places even without
        // `replace`; its objects then stay put until updatePosition is called.
        scatter.setup(_capacity, _objectSize, getAvailableSize());
        _positions = scatter.getResult();
        // Pictures too many for the plate to hold apart are drawn smaller.
        if (scatter.getItemSize() != _objectSize) {
            _objectSize = scatter.getItemSize();
            for (Math_Object* object : getListActive()) object->setObjectSize(_objectSize);
        }
    }
    if (replace) updatePosition();
}

void Math_Group::resize(Size size) {
    setContentSize(size);
    for (Widget* part : std::initializer_list<Widget*>{_background, _foreground, _hitShape, _button})
        part->setFixedSize(size);
    // The places of a free group count from inside its margin: a group of 600 by 400 has a panel
    // of 560 by 360 at (20, 20).
    const float inset = isFree() ? freeMargin : 0;
    _panel->setContentSize(size - Size{2 * inset, 2 * inset});
    _panel->setPosition({inset, inset});
    _valueText->setPosition({size.width / 2, -_valueText->getFontSize() / 2});
    if (_namePlate->isVisible()) layOutNamePlate();
}

Size Math_Group::fitGroupSize(bool mayGrow) {
    // resize gives the group and its background the same width, so a difference shows that the
    // group's width was changed since. A group of 480 before a background of 600 gives 0.8, and
    // objects of 150 become 120. A background without width counts as unchanged.
    const float ratio = _background->getWidth() > 0 ? getWidth() / _background->getWidth() : 1;
    if (ratio == 1 || (ratio > 1 && !mayGrow)) return _objectSize;
    _objectSize = _objectSize * ratio;
    for (Math_Object* object : getListActive()) object->setObjectSize(_objectSize);
    if (_type == GroupType::queue) {
        setGroupQueue(_columns, _rows);
    } else if (isFree()) {
        // Without `replace`, which would widen it again on a wide screen.
        setGroupSize(getContentSize(), false);
        updatePosition();
    } else if (_inTenFrames) {
        setGroupFrames(_columns, _rows, _frameSource);
    } else {
        setGroupTable(_columns, _rows, _frameSource);
    }
    return _objectSize;
}

float Math_Group::plateHeight() const {
    return _namePlate->isVisible() ? _namePlate->getHeight() : 0;
}

Size Math_Group::getAvailableSize() const {
    // The 10 more allow for the plate, which layOutNamePlate sets that far below the top. A group
    // of 600 by 400 with a plate of 65 leaves 560 by 285.
    return groupContentSize() - Size{2 * freeMargin, 2 * freeMargin + (_namePlate->isVisible() ? 10 : 0)};
}

Size Math_Group::groupContentSize() const {
    return getContentSize() - Size{0, plateHeight()};
}

void Math_Group::updatePosition(bool animated) {
    if (isFree() && _hitShapeSource) return;
    const Objects objects = getListActive();
    std::vector<int> cells;
    // Grouping moves only the pictures. _cells keeps its order, so getIndexOfObject may name
    // another cell than the one an object is seen in.
    if (!isFree() && _arrange == GroupArrange::grouped && _columns > 0) cells = groupedCells(objects, _columns);
    // Pictures that need more rows than there are keep their own cells.
    if (cells.empty() || cells.back() >= std::ssize(_positions)) {
        cells.clear();
        for (const Math_Object* object : objects) cells.push_back(getIndexOfObject(object));
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const int surplus = cells[i] - static_cast<int>(_positions.size());
        if (surplus >= 0) {
            // Objects without a place of their own stand near one corner, each one further along
            // than the last, so that no two share a point: (151, 150), then (152, 150) for a size
            // of 150.
            if (isFree()) objects[i]->setPosition({_objectSize.width + surplus + 1, _objectSize.height});
        } else if (animated) {
            objects[i]->run(easeOut(moveTo(0.1f, alignedInCell(objects[i], _positions[cells[i]])), 0.5f));
        } else {
            objects[i]->setPosition(alignedInCell(objects[i], _positions[cells[i]]));
        }
    }
}

void Math_Group::setArrangeObjects(GroupArrange arrange) {
    if (arrange == _arrange) return;
    _arrange = arrange;
    updatePosition();
}

void Math_Group::setItemsAlign(ItemAlign align) {
    if (isFree()) return;
    _itemsAlign = align;
    updatePosition();
}

Vec2 Math_Group::alignedInCell(const Math_Object* object, Vec2 cell) const {
    if (!_itemsAlign) return cell;
    const ItemAlign align = *_itemsAlign;
    const float side = align == ItemAlign::left || align == ItemAlign::bottom ? -1 : 1;
    const bool across = align == ItemAlign::left || align == ItemAlign::right;
    // An object 90 wide in a size of 150 has 30 to spare on each side, so `left` moves it by -30.
    // One larger than the object size has nothing to spare and stays centred.
    const Size spare = (_objectSize - object->getContentSize()) / 2;
    const Vec2 shift = across ? Vec2{std::max(spare.width, 0.f), 0} : Vec2{0, std::max(spare.height, 0.f)};
    return cell + shift * side;
}

void Math_Group::setAlignObjects(GroupAlign align) {
    if (isFree()) return;
    // The empty cells are shuffled along, so the gaps move too, and getListActive follows the new
    // order.
    if (align == GroupAlign::random) shuffleList(_cells);
    for (int row = 0; align == GroupAlign::reverse && row < _rows && (row + 1) * _columns <= std::ssize(_positions);
         ++row) {
        // Turns the places round and not the objects: in a row of three, cell 0 now lies where
        // cell 2 was. A second call turns them back, and a new layout drops the reversal.
        std::reverse(_positions.begin() + row * _columns, _positions.begin() + (row + 1) * _columns);
    }
    for (std::size_t i = 0; i < std::min(_cells.size(), _positions.size()); ++i) {
        if (_cells[i]) _cells[i]->setPosition(alignedInCell(_cells[i], _positions[i]));
    }
}

Vec2 Math_Group::getPositionAtIndex(int index) const {
    return index >= 0 && index < std::ssize(_positions) ? _positions[index] : Vec2{};
}
