/*
 * Keeps the items' order in a list of weak references beside the inner container that holds the
 * nodes. An entry counts only while its node lives and is still a child of that container. Before
 * a step, a picture or a query by place, the figures that the layout depends on are compared with
 * those of the last arrangement, and the items are lined up again if they differ. With the magnet
 * on, the scroll range and the resting places both come from the positions that centre an item.
 */
#include "engine/widgets/ListView.h"

#include <algorithm>

namespace engine {
namespace {

/// The middle of an item's unscaled box.
Vec2 middleOf(const Node& item) {
    // An item of 40x20 at (10, 10) with its anchor at (0, 0) has its middle at (30, 20).
    return item.getPosition() + item.getContentSize().at(anchor::center - item.getAnchorPoint());
}

}  // namespace

ListView::ListView() = default;

void ListView::addChild(Node* child) {
    insertItem(child, INT_MAX);
}

void ListView::removeChild(Node* child, Cleanup cleanup) {
    std::erase_if(_items, [child](const Node* item) { return item == child; });
    ScrollView::removeChild(child, cleanup);
}

void ListView::insertItem(Node* item, int index) {
    if (!item) return;
    // Also drops the item's own entry, so it is never listed twice. The index counts in what
    // remains: with A, B, C, inserting A at 2 gives B, C, A.
    std::erase_if(_items,
                  [&](const Node* each) { return !each || each == item || each->getParent() != getInnerContainer(); });
    _items.insert(_items.begin() + std::clamp(index, 0, static_cast<int>(_items.size())), item);
    // Forces a new arrangement. Comparing would not notice two items of equal size and anchor
    // changing places, as the figures stay the same.
    _arrangedMeasures.clear();
    ScrollView::addChild(item);
    wake();
}

void ListView::removeAllItems() {
    _items.clear();
    getInnerContainer()->removeAllChildren();
}

std::vector<Node*> ListView::getItems() const {
    std::vector<Node*> items;
    for (Node* item : _items) {
        // An item may have left by removeFromParent(), which the container does not report.
        if (item && item->getParent() == getInnerContainer()) items.push_back(item);
    }
    return items;
}

Node* ListView::itemAt(int index) const {
    const std::vector<Node*> items = getItems();
    return index >= 0 && index < std::ssize(items) ? items[index] : nullptr;
}

int ListView::getIndex(const Node* item) const {
    const std::vector<Node*> items = getItems();
    const auto found = std::ranges::find(items, item);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

Node* ListView::itemNearest(Vec2 innerPoint) const {
    const std::vector<Node*> items = getItems();
    // Only the distance along the list counts, and of two equally near items the earlier one is
    // taken.
    const auto nearest = std::ranges::min_element(items, {}, [&](const Node* item) {
        const Vec2 away = middleOf(*item) - innerPoint;
        return std::abs(isRow() ? away.x : away.y);
    });
    return nearest == items.end() ? nullptr : *nearest;
}

Node* ListView::getItemNearest(Vec2 viewFractions) {
    arrangeIfChanged();
    // From view to inner coordinates: with the container at -250, the point 100 of the view is 350
    // inside.
    return itemNearest(getContentSize().at(viewFractions) - getInnerPosition());
}

Vec2 ListView::positionThatCenters(const Node& item) const {
    // The container's position, not the item's: in a view 200 wide, an item whose middle is at 350
    // needs -250. The other axis stays at 0.
    const Vec2 position = getContentSize().center() - middleOf(item);
    return isRow() ? Vec2{position.x, 0} : Vec2{0, position.y};
}

void ListView::scrollToItem(int index, float seconds) {
    arrangeIfChanged();
    if (const Node* item = itemAt(index)) glideTo(clampToRange(positionThatCenters(*item)), seconds);
}

Rect ListView::getScrollRange() const {
    // Asked at every step while the list moves, so it looks only for the first and the last item.
    const auto isItem = [this](const Node* item) { return item && item->getParent() == getInnerContainer(); };
    const auto first = std::ranges::find_if(_items, isItem);
    if (!_magnet || first == _items.end()) return ScrollView::getScrollRange();
    const Node& last = **std::ranges::find_if(_items.rbegin(), _items.rend(), isItem);
    // Spans the positions that centre the first and the last item. Three items 40 wide in a row
    // 200 wide, without gap or padding, have their middles at 20, 60 and 100, which gives 0 to 80.
    return Rect{positionThatCenters(**first), {}}.unitedWith({positionThatCenters(last), {}});
}

std::optional<Vec2> ListView::snap(Vec2 position) const {
    const Node* item = _magnet ? itemNearest(getContentSize().center() - position) : nullptr;
    return item ? std::optional(positionThatCenters(*item)) : std::nullopt;
}

template <class Visit>
void ListView::visitMeasures(const Visit& visit) const {
    // Eight figures for the list and four for each item, so 16 for two items. The direction is not
    // among them, as a change of it arranges at once; nor are the items' positions, so moving an
    // item by hand does not trigger a new arrangement.
    const auto [left, top, right, bottom] = getPadding();
    for (const float each :
         {left, top, right, bottom, getGap(), static_cast<float>(getGravity()), getWidth(), getHeight()}) {
        visit(each);
    }
    for (const Node* item : _items) {
        if (!item || item->getParent() != getInnerContainer()) continue;
        const Size size = item->getContentSize();
        const Vec2 anchor = item->getAnchorPoint();
        for (const float each : {size.width, size.height, anchor.x, anchor.y}) visit(each);
    }
}

void ListView::arrangeChildren() {
    _arrangedMeasures.clear();
    visitMeasures([this](float each) { _arrangedMeasures.push_back(each); });
    const std::vector<Node*> items = getItems();
    const Arrange arrange = isRow() ? Arrange::Row : Arrange::Column;
    const float length = measureLine(items, arrange);
    // Never smaller than the view, so a short column still starts at the top: 120 of items in a
    // view 300 high gives an inner height of 300.
    const Size inner =
        isRow() ? Size{std::max(length, getWidth()), getHeight()} : Size{getWidth(), std::max(length, getHeight())};
    // The items come first: the range that the new size is kept within depends on their places.
    lineUp(items, arrange, inner);
    setInnerSize(inner);
}

// Runs at every step and picture, so it compares in place rather than collecting the measures anew.
void ListView::arrangeIfChanged() {
    std::size_t count = 0;
    bool same = true;
    visitMeasures([&](float each) {
        same = same && count < _arrangedMeasures.size() && _arrangedMeasures[count] == each;
        ++count;
    });
    // The count catches what the comparison cannot: removing the last of two items leaves 12
    // figures that all match, against 16 recorded.
    if (!same || count != _arrangedMeasures.size()) arrangeChildren();
}

void ListView::onSizeChanged() {
    PictureWidget::onSizeChanged();
    arrangeChildren();
}

void ListView::tick(float seconds) {
    arrangeIfChanged();
    ScrollView::tick(seconds);
}

void ListView::drawTree(DrawList& list, const DrawState& state) {
    arrangeIfChanged();
    ScrollView::drawTree(list, state);
}

Widget* ListView::makeCopy() const {
    auto* copy = makeCopyWithPicture<ListView>();
    copy->copyScrollProperties(*this);
    copy->_magnet = _magnet;
    return copy;
}

}  // namespace engine
