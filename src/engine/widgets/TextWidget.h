#pragma once

#include <string>
#include <string_view>

#include "engine/draw/Label.h"
#include "engine/widgets/Widget.h"

namespace engine {

/// What the widgets that show text share: the text, its font and its looks. See Label for the meanings.
class TextWidget : public Widget {
public:
    const std::string& getText() const { return _text; }
    void setText(std::string text);

    const std::string& getFontName() const { return _label->getFontName(); }
    void setFont(std::string_view font);
    void setFont(std::string_view font, float fontSize);
    float getFontSize() const { return _label->getFontSize(); }
    void setFontSize(float fontSize);
    Color getTextColor() const { return _label->getTextColor(); }
    void setTextColor(Color color);
    void setOutline(Color color, float width);
    void setShadow(Color color, Vec2 offset = {2, -2});
    HAlign getHAlign() const { return _label->getHAlign(); }
    VAlign getVAlign() const { return _label->getVAlign(); }
    void setAlignment(HAlign horizontal, VAlign vertical);
    void setHAlign(HAlign align) { setAlignment(align, getVAlign()); }
    void setVAlign(VAlign align) { setAlignment(getHAlign(), align); }
    void setLineSpacing(float spacing);
    void setOverflow(Overflow overflow);

    /// Wraps and aligns the text in this box, which becomes the size. A side of 0 follows the text.
    void setTextAreaSize(Size area);
    Size getTextAreaSize() const { return isAutoSize() ? _area : getContentSize(); }

    /// Takes the text, the font and the looks of another widget.
    void copyTextProperties(const TextWidget& source);

protected:
    TextWidget();

    Label* label() const { return _label; }
    /// The text, or something that decides where its letters lie, has changed.
    virtual void onTextChanged() = 0;
    /// The colour or an effect has changed.
    virtual void onLooksChanged() {}

private:
    Label* _label;
    std::string _text;
    Size _area;
};

}  // namespace engine
