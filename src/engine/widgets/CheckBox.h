#pragma once

#include "engine/widgets/PictureWidget.h"

namespace engine {

/// A picture with a mark that a tap puts on and takes off.
class CheckBox : public PictureWidget {
public:
    CheckBox();
    CheckBox(std::string_view picture, std::string_view mark);

    void setMarkPicture(std::string_view name);
    bool isSelected() const;
    /// Reports nothing.
    void setSelected(bool selected);
    /// Hears each tap, after the change.
    void onChange(WidgetHandler handler) { _changeHandler = std::move(handler); }

protected:
    void onSizeChanged() override;
    void onStateChanged() override;
    void onTouchPhase(TouchPhase phase, Vec2 world) override;
    Widget* makeCopy() const override;

private:
    PictureBox* _mark;
    WidgetHandler _changeHandler;
};

}  // namespace engine
