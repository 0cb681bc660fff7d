#pragma once

#include "engine/widgets/ScrollView.h"

namespace engine {

/// A scroll view whose children are items in a column or a row, spaced by the layout's gap, padding and gravity.
/// Items are lined up at the next step once one comes or goes, and otherwise, as when one changes its size, before the
/// next picture or query; call arrangeChildren() to read their places at once.
class ListView : public ScrollView {
public:
    ListView();

    using Node::addChild;
    /// Appends an item.
    void addChild(Node* child) override;
    void removeChild(Node* child, Cleanup cleanup = Cleanup::Yes) override;
    void addItem(Node* item) { addChild(item); }
    void insertItem(Node* item, int index);
    void removeAllItems();

    /// In the list's order.
    std::vector<Node*> getItems() const;
    int getItemCount() const { return static_cast<int>(getItems().size()); }
    /// Null when there is none.
    template <class T = Node>
    T* getItem(int index) const {
        return dynamic_cast<T*>(itemAt(index));
    }
    /// -1 for a node that is no item.
    int getIndex(const Node* item) const;

    /// The item nearest to a point of the view, given as fractions: anchor::center, anchor::left. Null when empty.
    Node* getItemNearest(Vec2 viewFractions);
    Node* getCenterItem() { return getItemNearest(anchor::center); }
    /// Brings the item to the middle of the view, or as near as the ends allow; with no time it jumps.
    void scrollToItem(int index, float seconds = 0);
    /// Makes the list come to rest with an item in the middle, the first and the last too.
    void setMagnet(bool magnet) { _magnet = magnet; }

    void arrangeChildren() override;

protected:
    void onSizeChanged() override;
    void onDirectionChanged() override { arrangeChildren(); }
    void tick(float seconds) override;
    void drawTree(DrawList& list, const DrawState& state) override;
    Rect getScrollRange() const override;
    std::optional<Vec2> snap(Vec2 position) const override;
    Widget* makeCopy() const override;

private:
    Node* itemAt(int index) const;
    Node* itemNearest(Vec2 innerPoint) const;
    Vec2 positionThatCenters(const Node& item) const;
    bool isRow() const { return getDirection() == ScrollDirection::Horizontal; }
    /// Hands each figure that the items' places depend on to `visit`, in a fixed order.
    template <class Visit>
    void visitMeasures(const Visit& visit) const;
    void arrangeIfChanged();

    std::vector<WeakRef<Node>> _items;
    /// What the items' places were last worked out from.
    std::vector<float> _arrangedMeasures;
    bool _magnet = false;
};

}  // namespace engine
