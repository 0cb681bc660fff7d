#pragma once

#include "engine/widgets/PictureWidget.h"

namespace engine {

/// A groove (the widget's picture) with a thumb that is dragged from 0 at the left to 100 at the right.
class Slider : public PictureWidget {
public:
    Slider();
    Slider(std::string_view groove, std::string_view thumb);

    /// Covers the groove up to the thumb.
    void setFillPicture(std::string_view name);
    void setThumbPicture(std::string_view name);
    int getPercent() const { return _percent; }
    /// Reports nothing.
    void setPercent(int percent);
    /// Hears each change that the finger makes.
    void onChange(WidgetHandler handler) { _changeHandler = std::move(handler); }

    /// The groove or the thumb.
    bool hitTest(Vec2 world) const override;

protected:
    void onSizeChanged() override;
    void onStateChanged() override;
    void onTouchPhase(TouchPhase phase, Vec2 world) override;
    bool yieldsToScrolling() const override { return false; }
    Widget* makeCopy() const override;

private:
    PictureBox* _fill;
    PictureBox* _thumb;
    WidgetHandler _changeHandler;
    int _percent = 0;
};

}  // namespace engine
