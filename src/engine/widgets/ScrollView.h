#pragma once

#include <optional>

#include "engine/widgets/Layout.h"

namespace engine {

enum class ScrollDirection { Vertical, Horizontal, Both };

/// A window on a larger area that is dragged and flung. Its children lie in an inner container, which is their parent.
/// What is scrolled out of a clipping view cannot be touched. It is stepped only while a finger holds it or its content
/// moves, so that a view at rest keeps no timer of every step.
class ScrollView : public Layout {
public:
    ScrollView();

    using Node::addChild;
    void addChild(Node* child) override;
    void removeChild(Node* child, Cleanup cleanup = Cleanup::Yes) override;
    const std::vector<Ref<Node>>& getChildren() const override;

    ScrollDirection getDirection() const { return _direction; }
    void setDirection(ScrollDirection direction);
    /// Whether the content can be pulled past its ends, and springs back. On at first.
    void setBounce(bool bounce) { _bounce = bounce; }
    /// Whether a thin bar shows while the content moves. On at first.
    void setScrollBarEnabled(bool enabled) { _scrollBar = enabled; }
    bool isScrollBarEnabled() const { return _scrollBar; }

    Node* getInnerContainer() const { return _inner; }
    Size getInnerSize() const;
    /// It is never less than the view's size. The content keeps its distance from the top left corner.
    void setInnerSize(Size size);
    /// The container's lower left corner in the view; neither coordinate is above 0 at rest.
    Vec2 getInnerPosition() const;
    void setInnerPosition(Vec2 position);

    /// How far the view is scrolled: from 0 at the left or the top to 100 at the right or the bottom.
    Vec2 getScrolledPercent() const;
    /// Glides there, slowing down; with no time it jumps.
    void scrollToPercent(Vec2 percent, float seconds = 0);
    void scrollToPercentHorizontal(float percent, float seconds = 0);
    void scrollToPercentVertical(float percent, float seconds = 0);
    /// Whether the content is dragged, flung or gliding.
    bool isScrolling() const;

    /// Sets the one function that hears every move of the content, whatever moved it.
    void onScroll(WidgetHandler handler) { _scrollHandler = std::move(handler); }

    /// Sets the one function that hears a finger begin to drag the content.
    void onDragBegan(WidgetHandler handler) { _dragHandler = std::move(handler); }

    void arrangeChildren() override;

protected:
    void onSizeChanged() override;
    void tick(float seconds) override;
    void drawTree(DrawList& list, const DrawState& state) override;
    Widget* makeCopy() const override;
    void copyScrollProperties(const ScrollView& source);

    /// The positions at which the container may rest.
    virtual Rect getScrollRange() const;
    /// Where a fling that would end at this position is to end.
    virtual std::optional<Vec2> snap(Vec2 /*position*/) const { return std::nullopt; }
    virtual void onDirectionChanged() {}
    void glideTo(Vec2 position, float seconds);
    Vec2 clampToRange(Vec2 position) const;
    /// Steps the view until the content rests again. A view at rest is not stepped.
    void wake();

private:
    friend class Widget;
    class Content;

    struct Glide {
        Vec2 from;
        Vec2 to;
        float seconds;
        float elapsed = 0;
    };

    // A touch on the view, or on a widget in it.
    void hold();
    bool wantsDrag(Vec2 worldFrom, Vec2 worldTo) const;
    void drag(Vec2 worldFrom, Vec2 worldTo);
    void release();

    Vec2 alongDirection(Vec2 vector) const;
    /// Nothing holds, moves or shows the content: no finger, glide, fling, spring or fading bar.
    bool isAtRest() const;
    void move(float seconds);
    void coast(float seconds);
    void moveInner(Vec2 position);
    void drawScrollBars(DrawList& list, const DrawState& state) const;

    Node* _inner;
    WidgetHandler _scrollHandler;
    WidgetHandler _dragHandler;
    std::optional<Glide> _glide;
    Size _wantedInnerSize;
    /// The height that the view had when the container was last sized.
    float _fittedHeight = 0;
    /// Points a second.
    Vec2 _velocity;
    Vec2 _draggedThisStep;
    /// Seconds for which the scroll bar is still seen.
    float _barTime = 0;
    ScrollDirection _direction = ScrollDirection::Vertical;
    bool _bounce = true;
    bool _scrollBar = true;
    bool _held = false;
    bool _dragged = false;
    bool _resting = false;
};

}  // namespace engine
