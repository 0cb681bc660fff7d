#pragma once

#include <optional>
#include <string>
#include <vector>

#include "quiz/framework/Math_Object.h"

namespace math {

/// What the five data graphs share: a list of categories with their counts, the settings, and titles that speak when
/// tapped. Make one with make<T>(), add items and set it up, and then draw it with reload().
class GraphBase : public engine::Layout {
public:
    using ShowType = animation::ObjectShowType;

    struct GraphItem {
        /// How many items there were when this one was added.
        int index = 0;
        /// The category's picture and name. The graph shows copies of it.
        Math_Object* object = nullptr;
        int value = 0;
    };
    using GraphItems = std::vector<GraphItem>;
    using Objects = std::vector<Math_Object*>;

    /// How updateItem shows a new count.
    enum class AnimationMode { AtOnce, FromNothing, FromCurrent };

    GraphBase();

    // Settings. They show at the next reload.

    /// The largest count that the graph has room for.
    void setGraphCap(int cap) { _cap = cap; }
    /// Bar charts and line plots always stand upright.
    void setVertivalGraph(bool vertical) { _vertical = vertical; }
    bool isVertical() const { return _vertical; }
    /// The size of a title, and of one unit of count.
    void setItemSize(engine::Size size) { _itemSize = size; }
    /// Written under a line plot.
    void setGraphCaption(std::string caption) { _caption = std::move(caption); }
    /// The text key of a pictograph's titles.
    void setTitleProp(std::string key) { _titleProp = std::move(key); }
    void setAnimationMode(AnimationMode mode) { _animationMode = mode; }
    /// The titles say nothing when tapped, and take no touch.
    void dontPlayTitleAudio();

    // Items, by position. A position out of range is ignored, and reads as 0. Nothing here redraws.

    void addItem(Math_Object* object, int value);
    bool removeItem(int index);
    int getNumberItems() const { return static_cast<int>(_items.size()); }
    /// The drawn title of each item, in item order, after reload.
    const Objects& getTitles() const { return _titles; }
    GraphItems getGraphItems() const { return _items; }
    int getValueOfItem(int index) const { return hasItem(index) ? _items[index].value : 0; }
    void changeValueForItem(int index, int value);
    /// Adds the delta, which may be negative, to the count at that place; nothing happens out of range.
    void increaseValueForItem(int index, int delta) { changeValueForItem(index, getValueOfItem(index) + delta); }

    /// The first of equals wins. An empty graph gives an empty item.
    GraphItem getMostItem() const;
    GraphItem getLeastItem() const;
    int graphRange() const { return getMostItem().value - getLeastItem().value; }
    /// The count at `a` less the count at `b`.
    int distanceBetweenTwoItems(int a, int b) const;
    GraphItems getItemsMoreThan(int value, bool orEqual) const;
    GraphItems getItemsLessThan(int value, bool orEqual) const;
    int numberOfItemsMoreThan(int value, bool orEqual) const { return getItemsMoreThan(value, orEqual).size(); }
    int numberOfItemsLessThan(int value, bool orEqual) const { return getItemsLessThan(value, orEqual).size(); }
    GraphItems getItemsEqual(int value) const;
    int numberOfItemsEqual(int value) const { return getItemsEqual(value).size(); }

    /// Draws the graph afresh.
    virtual void reload() {}
    /// Draws the graph afresh at the largest scale, never above 1, at which it fits the room, with its texts large
    /// enough that none is drawn smaller than a child reads. Larger texts widen the graph, so it may be drawn a few
    /// times before the scale holds.
    void fitInto(engine::Size room);
    /// Shows an item's changed count, in the graphs that a child can fill in.
    virtual void updateItem(int /*index*/) {}
    virtual void enableTouchAll();
    virtual void disableTouchAll();
    /// What can be tapped for an item. A position out of range means the last item.
    virtual Objects getIconListAtItemIndex(int index) const;

    /// The type `scale` pops, and any other fades.
    void show(float delay, ShowType type);
    /// Ends by removing the graph.
    void destroy(float delay, ShowType type);

protected:
    static constexpr int cellZ = 2;
    static constexpr int itemZ = 3;
    static constexpr int axisZ = 100;
    /// Between neighbouring cells.
    static constexpr engine::Size cellGap{1.5f, 1.5f};

    /// Behind a picture on the graph, so that a white one shows on the white sheet or cell.
    static constexpr std::string_view pictureBacking = "common/frame/picture_back.png";

    /// The smallest size of a text on the graph, at the scale at which it is to be drawn.
    float smallestText() const;
    /// A small white caption is hard to read on a graph's pale cells. Call it after the label has its size.
    static void writeInInk(Math_Object* object);

    bool hasItem(int index) const { return index >= 0 && index < getNumberItems(); }
    Math_Object* copyOfItem(int index) const;
    /// Clears the drawing, and makes a title for each item with the picture over its text of that key. A title is one
    /// unit of count in size, or as large as given, and taller where its text must be larger to be read: titleSize()
    /// tells.
    void startDrawing(int sizeLevel, std::string_view textKey, std::optional<engine::Size> titleSize = {});
    engine::Size titleSize() const { return _titleSize; }
    /// The width of a column that holds any title's label.
    float columnWidth(float atLeast) const;
    /// Adds a title, a mark or a number, and lets it fade in.
    void place(Math_Object* object, engine::Vec2 position);
    /// Puts an item's title on a plate that fills the cell.
    void placeTitleCell(int index, engine::Rect cell);
    /// Lays a backing behind the object's picture.
    static void backPicture(Math_Object* object);
    /// The two backgrounds, for the graph's present size.
    void addSheet();
    void addFrame();
    /// An arrow or a line that runs to the right from the origin, and keeps its ends' shape.
    engine::Node* addAxis(std::string_view file, engine::Vec2 origin, float length);

    GraphItems _items;
    Objects _titles;
    int _cap = 0;
    bool _vertical = false;
    engine::Size _itemSize;
    std::string _titleProp = "name_1";
    std::string _caption;
    AnimationMode _animationMode = AnimationMode::AtOnce;

private:
    /// The scale at which the texts are sized to be read.
    float _textScale = 1;
    engine::Size _titleSize;
    GraphItems itemsWhere(const std::function<bool(int)>& matches) const;
    Objects drawnObjects() const;
    void onTouchTitle(Math_Object* title);

    bool _playsTitleAudio = true;
};

}  // namespace math
