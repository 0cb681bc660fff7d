#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "quiz/content/model/Comparison.h"
#include "quiz/framework/Math_Block.h"

namespace engine {
class ImageView;
class Label;
}  // namespace engine
class Math_Object;

/// An area that holds objects in cells: a counting frame, a row of things, a sorting bin.
/// Set it up in this order: setEnable, setObjectSize, one layout, setBackground, and a name if wanted.
class Math_Group final : public Math_Block {
public:
    using Objects = std::vector<Math_Object*>;
    using GroupCallback = std::function<void(Math_Group*)>;
    enum class ItemAlign { left, right, bottom, top };
    enum class Edge { right, left, top, bottom };

    Math_Group();

    void setEnable(int id, const Objects& objects, int capacity);
    int getId() const { return _id; }
    /// Handed to the objects that the group holds now.
    void setSuperNode(engine::Node* node);

    /// The objects become the group's children and enter half a second after it.
    void onShow(float delay = 0, ShowType type = ShowType::scale, ShowType objectType = ShowType::scale);
    /// The objects leave first; the group follows and removes itself.
    void onHide(float delay = 0, ShowType type = ShowType::scale, ShowType objectType = ShowType::scale);
    void setDisable(float delay = 0, ShowType type = ShowType::scale, ShowType objectType = ShowType::scale);

    // Objects

    /// Flies the object into the free cell nearest to the world point, or into its own cell when it has one. With
    /// `atPoint` it takes the first free cell, or in a free group the point itself. A full group pulses and refuses.
    bool addObject(Math_Object* object, engine::Vec2 worldPoint, bool atPoint = false);
    /// Counts the object as one of the group's, where it stands and whatever the capacity.
    void addObject(Math_Object* object);
    /// The object is left without a parent, at its world position. False when it was not in the group.
    bool removeObject(Math_Object* object);
    /// Every object leaves the group, as removeObject leaves it.
    void removeAllObjects();
    /// Removes the last object; null when there is none.
    Math_Object* popBackObject();
    /// The objects in cell order.
    Objects getListActive() const;
    int getNumberObjects() const { return static_cast<int>(getListActive().size()); }
    /// Counts objects, not cells; null beyond them.
    Math_Object* getObjectAtIndex(int index) const;
    Math_Object* getFront() const { return getObjectAtIndex(0); }
    /// The object that came first, with which isMatchWithOther compares.
    Math_Object* getFirst() const { return _first; }
    /// Its cell, or -1.
    int getIndexOfObject(const Math_Object* object) const;
    bool hasObject(const Math_Object* object) const { return getIndexOfObject(object) >= 0; }
    bool isEmpty() const { return getNumberObjects() == 0; }
    bool isFull() const;
    void onFullWarning();
    void lockAllItem();
    void unlockAllItem();

    // Touch, matching and feedback

    /// From now on the group takes the taps on it, which its objects then no longer get.
    void enableToch(GroupCallback tapped);
    /// Reports a tap.
    void onTouchOnGroup();
    /// For a drop at a point of the parent's space: it must lie well inside, or on the hit shape when there is one.
    bool isTouchOnGroup(engine::Vec2 point) const;
    /// Makes the drawn part of the picture the hit shape, and the group a free one whose objects stay where they are.
    /// No picture changes nothing.
    void setCheckTouchImage(ImageRef shape);
    void setVisibleCheckTouchImage(bool visible);
    void setComparisonKey(math::comparison::Key key) { _key = key; }
    void setComparisonValue(math::comparison::Value value) { _value = std::move(value); }
    /// Compare with the group's record: one object, or all that it holds.
    bool isMatchWithGroup(const Math_Object* object) const;
    /// Compare with the group's first object, and hold for an empty group.
    bool isMatchWithOther(const Math_Object* object) const;
    /// Every object matches the group's record; true for an empty group.
    bool isMatchGroup() const;
    bool isMatchGroupWithOther() const;
    void onTouchedAnimation(bool right);

    // Layouts. Cell 0 is at the top left, and a cell is a little larger than the object size.

    void setObjectSize(engine::Size size) { _objectSize = size; }
    engine::Size getObjectSize() const { return _objectSize; }
    /// With `grouped`, each new picture starts a row of cells. A new arrangement puts the objects on their cells again.
    void setArrangeObjects(math::group::GroupArrange arrange);
    /// Keeps objects that are smaller than the object size to one edge of their cells; free groups keep theirs.
    /// The edge is kept for every later arrangement of the cells, so that pictures asked to stand on the floor do
    /// not float back to the middle when the group is laid out again.
    void setItemsAlign(ItemAlign align);
    /// Fills each row from the right, or shuffles the objects among the cells; free groups keep theirs.
    void setAlignObjects(math::group::GroupAlign align);
    void setGroupQueue(int columns, int rows);
    /// As many columns as fit the width, and rows enough for the capacity.
    void setGroupQueue(engine::Size size);
    /// A grid with the picture behind each cell.
    void setGroupTable(int columns, int rows, ImageRef frame);
    /// Ten-frames, columns / 5 to a row. Fewer than five columns give a table.
    void setGroupFrames(int columns, int rows, ImageRef frame);
    /// The room round a queue's or ten-frames' cells, for groups that stand close together; laid out again at once.
    void setGridMargin(float margin);
    /// Sizes the group and its parts. A free group also draws new places, and with `replace` widens on a wide screen.
    void setGroupSize(engine::Size size, bool replace = true);
    /// Shrinks the objects and lays the group out again after setPositions has narrowed it, or, if it may, grows them
    /// after it was widened. Returns the object size.
    engine::Size fitGroupSize(bool mayGrow = false);
    /// The area of free placement.
    engine::Size getAvailableSize() const;
    /// The size without the name plate.
    engine::Size groupContentSize() const;
    /// Puts the objects on their cells.
    void updatePosition(bool animated = false);
    /// The objects' parent, in whose space the cells lie.
    engine::Node* getPanel() const { return _panel; }
    /// (0, 0) for a cell that does not exist.
    engine::Vec2 getPositionAtIndex(int index) const;
    /// The cell whose index is the product of the two.
    engine::Vec2 getPositionAtFrame(int a, int b) const { return getPositionAtIndex(a * b); }
    engine::Vec2 convertToGroupPosition(engine::Vec2 worldPoint) const { return _panel->toLocal(worldPoint); }

    // Looks. `cornerRatio` is the share of the picture, from each edge, that is not stretched.

    void setBackground(ImageRef picture, float cornerRatio = 0.3f);
    /// Drawn over the objects.
    void setForeground(ImageRef picture, float cornerRatio = 0.3f);
    engine::ImageView* getBackground() const { return _background; }
    void setBackgroundVisible(bool visible);
    void setForegroundVisiable(bool visible);
    void setGroupBackgroungColor(engine::Color tint);
    void setGroupForegroungColor(engine::Color tint);
    void setGroupBackgroungOpacity(int opacity);
    void setGroupForegroungOpacity(int opacity);
    /// Cuts a band of the width off one edge of the background, so that two groups side by side join into one box.
    void clippedBackgroundEdge(math::group::Edge edge, float width);
    /// Adds a name plate on top, by which the group grows. The plate has the colour of that id ("red", "grey"…), the
    /// same in every language, or else the plain one: the shown name never picks it.
    void setGroupName(const std::string& name, std::string_view plateColor = {});
    /// The same with the item's picture, and its texts for the keys or else its name.
    void setGroupName(ImageRef item, std::vector<std::string> keys = {});
    /// The file of the plate of a colour id: the plain one for any other word.
    static std::string getNameLabel(std::string_view plateColor);
    void fitGroupName();
    /// Hides the name plate.
    void hideNameText();
    engine::Label* getNameText() const { return _nameText; }
    void setValue(const std::string& text);
    engine::Label* getValueText() const { return _valueText; }
    /// Animated, it fades in.
    void showValueText(bool animated);
    /// Animated, it fades out first; either way it is whole again for the next show.
    void hideValueText(bool animated);

private:
    using GroupType = math::group::GroupType;

    static constexpr float nameFontSize = 32;

    engine::Vec2 alignedInCell(const Math_Object* object, engine::Vec2 cell) const;
    bool isFree() const { return _type == GroupType::custom; }
    int takeCell(engine::Vec2 point, bool atPoint);
    int appendCell(engine::Vec2 position);
    engine::Size cellSize() const;
    float plateHeight() const;
    void layOutGrid(int columns, int rows, float margin);
    void finishGrid(engine::Size size);
    void resize(engine::Size size);
    void showNamePlate(const std::string& text, std::string_view plateColor, float height);
    void layOutNamePlate();

    engine::ImageView* _background;
    engine::ImageView* _foreground;
    engine::ImageView* _hitShape;
    engine::ImageView* _namePlate;
    engine::ImageView* _icon;
    engine::Label* _nameText;
    engine::Label* _valueText;
    engine::Node* _panel;
    engine::Widget* _button;

    int _id = 0;
    int _capacity = 0;
    int _columns = 0;
    int _rows = 0;
    GroupType _type = GroupType::custom;
    bool _inTenFrames = false;
    /// Round a queue or ten-frames, if not their usual margin.
    std::optional<float> _gridMargin;
    math::group::GroupArrange _arrange = math::group::GroupArrange::indexed;
    /// The edge of its cell to which a smaller object keeps; none centres it.
    std::optional<ItemAlign> _itemsAlign;
    engine::Size _objectSize{150, 150};
    /// Cell i lies at position i. A grid's empty cell is null; a free group lists only its objects, and the positions
    /// beyond them are the free ones.
    Objects _cells;
    std::vector<engine::Vec2> _positions;
    std::vector<engine::Ref<engine::Node>> _frames;
    Math_Object* _first = nullptr;
    ImageRef _frameSource;
    ImageRef _hitShapeSource;
    math::comparison::Value _value;
    math::comparison::Key _key = math::comparison::Key::id;
    GroupCallback _tapped;
    /// Brings the objects in after the group.
    engine::Timer _objectsEntering{*this};
};
