#pragma once

#include "engine/widgets/PictureWidget.h"

namespace engine {

class Text;

/// A picture with a title, which sinks under the finger. It is drawn dimmed while it is disabled or not bright.
class Button : public PictureWidget {
public:
    Button();
    explicit Button(std::string_view picture, std::string_view pressed = {}, std::string_view disabled = {});

    /// Without a picture of its own a pressed button is darker, and a dimmed one grey.
    void setPressedPicture(std::string_view name);
    void setDisabledPicture(std::string_view name);
    const std::string& getPressedPicture() const { return _pressedPicture; }
    const std::string& getDisabledPicture() const { return _disabledPicture; }
    /// Whether the look, children included, shrinks and drops a little while pressed. Scale and box never change.
    void setSinksWhenPressed(bool sinks) { _sinks = sinks; }

    void setTitle(std::string_view title);
    std::string getTitle() const;
    /// The title, for its font, colour and outline. It lies in the middle, and shrinks to fit the button's width.
    Text* getTitleText() const { return _title; }
    /// Moves the title from the middle.
    void setTitleOffset(Vec2 offset);

    /// The picture's size, or the title's when there is no picture.
    Size getNaturalSize() const override;

protected:
    void onSizeChanged() override;
    void onStateChanged() override;
    void onPictureChanged() override { onStateChanged(); }
    void tick(float seconds) override;
    void drawTree(DrawList& list, const DrawState& state) override;
    Widget* makeCopy() const override;

private:
    void fitTitle();

    Text* _title;
    std::string _pressedPicture;
    std::string _disabledPicture;
    Vec2 _titleOffset;
    /// From 0 at rest to 1 fully pressed.
    float _depth = 0;
    bool _sinks = true;
};

}  // namespace engine
