#pragma once

#include <concepts>
#include <functional>
#include <vector>

#include "engine/Node.h"

namespace engine {

class ScrollView;
class Widget;

/// A release is Ended inside the widget's box, and Cancelled outside it or when a scroll view takes the drag over.
enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// What a widget calls: a function of nothing, of `(Widget* sender)`, or of `(Widget* sender, TouchPhase phase)`.
/// Only the last kind hears the phases other than Ended.
class WidgetHandler {
public:
    WidgetHandler() = default;
    WidgetHandler(std::nullptr_t) {}
    WidgetHandler(Callback function);
    WidgetHandler(std::function<void(Widget*)> function);
    WidgetHandler(std::function<void(Widget*, TouchPhase)> function);
    template <class Function>
    requires std::invocable<Function&> || std::invocable<Function&, Widget*> ||
        std::invocable<Function&, Widget*, TouchPhase>
        WidgetHandler(Function function) {
        if constexpr (std::invocable<Function&>) {
            *this = Callback(std::move(function));
        } else if constexpr (std::invocable<Function&, Widget*>) {
            *this = std::function<void(Widget*)>(std::move(function));
        } else {
            _function = std::move(function);
        }
    }

    explicit operator bool() const { return static_cast<bool>(_function); }
    /// The function may replace or destroy this handler.
    void operator()(Widget* sender, TouchPhase phase = TouchPhase::Ended) const;

private:
    std::function<void(Widget*, TouchPhase)> _function;
};

/// A node that can be touched. Its anchor is its centre, and its colour and opacity cascade.
class Widget : public Node {
public:
    Widget();
    ~Widget() override;

    /// Sets the one function that hears a release inside the box. A function that is not empty switches touch on.
    void onClick(WidgetHandler handler);
    /// The same for every phase of a touch. It hears Ended before the click is reported.
    void onTouch(WidgetHandler handler);

    /// A disabled widget takes no new touch, nor does anything below it, and touches pass through.
    bool isEnabled() const { return _enabled; }
    void setEnabled(bool enabled);
    bool isTouchEnabled() const { return _listener != 0; }
    /// Switching touch off ends a running touch without a report.
    void setTouchEnabled(bool enabled);
    /// A button, check box or slider that is not bright is drawn dimmed, and can still be touched.
    bool isBright() const { return _bright; }
    void setBright(bool bright);
    void setSwallowTouches(bool swallows);
    /// Whether a finger is down on the widget.
    bool isPressed() const { return _pressed; }
    /// Whether a touch that began now at this point would be the widget's, were nothing above it.
    bool acceptsTouchAt(Vec2 world) const;
    virtual bool hitTest(Vec2 world) const { return containsWorldPoint(world); }

    // The points of the latest touch, in the world.
    Vec2 getTouchBeganPosition() const { return _touchBegan; }
    Vec2 getTouchMovePosition() const { return _touchMoved; }
    Vec2 getTouchEndPosition() const { return _touchEnded; }

    /// While this is on the widget has the size of its picture or text, and a size that is set waits until it is off.
    /// It is on at first for all but layouts and text fields.
    bool isAutoSize() const { return _autoSize; }
    void setAutoSize(bool autoSize);
    void setContentSize(Size size) override;
    /// Switches automatic sizing off and sets the size.
    void setFixedSize(Size size);
    /// The size of the picture or text.
    virtual Size getNaturalSize() const { return _customSize; }

    /// A copy with the same properties and handlers, and copies of the child widgets, sprites and plain nodes.
    /// The copy of a class of your own is of the engine's class that it derives from.
    template <std::derived_from<Widget> T = Widget>
    T* clone() const {
        return dynamic_cast<T*>(cloneTree());
    }

    void removeAllListeners() override;

protected:
    /// Takes the natural or the set size. To be called when the natural size has changed.
    void refreshSize();
    /// Lets go of a touch that ended while the widget was off stage.
    void forgetLostTouch();
    virtual void onSizeChanged() {}
    /// The widget was pressed or released, enabled or disabled, brightened or dimmed.
    virtual void onStateChanged() {}
    /// Hears a touch before the handlers do.
    virtual void onTouchPhase(TouchPhase /*phase*/, Vec2 /*world*/) {}
    /// Whether a scroll view above may take over a drag that began here.
    virtual bool yieldsToScrolling() const { return true; }
    /// A new widget of this class with what the class adds to a widget. The rest is copied by clone().
    virtual Widget* makeCopy() const;

private:
    Widget* cloneTree() const;
    void listen();
    bool beginTouch(const Touch& touch);
    void moveTouch(const Touch& touch);
    void endTouch(const Touch& touch, bool mayClick);
    void releaseScrollViews();
    void setPressed(bool pressed);
    void report(TouchPhase phase, Vec2 world);

    WidgetHandler _clickHandler;
    WidgetHandler _touchHandler;
    /// The scroll views that the running touch holds still, the innermost first, and the one that it drags.
    std::vector<WeakRef<ScrollView>> _heldScrollViews;
    WeakRef<ScrollView> _draggedScrollView;
    Vec2 _touchBegan;
    Vec2 _touchMoved;
    Vec2 _touchEnded;
    Size _customSize;
    ListenerId _listener = 0;
    bool _enabled = true;
    bool _bright = true;
    bool _swallows = true;
    bool _pressed = false;
    bool _takenOver = false;
    bool _autoSize = false;
};

}  // namespace engine
