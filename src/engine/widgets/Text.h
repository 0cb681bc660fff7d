#pragma once

#include "engine/widgets/TextWidget.h"

namespace engine {

/// A label as a widget. It has its text's size, unless it is given a text area or a fixed size.
class Text : public TextWidget {
public:
    Text() = default;
    explicit Text(std::string text, std::string_view font = {}, float fontSize = 0);

    /// For its lines and letters. Make changes of size through the widget.
    Label* getLabel() const { return label(); }
    Size getNaturalSize() const override;
    std::string getShownText() const override { return getText(); }

protected:
    void onTextChanged() override;
    void onSizeChanged() override;
    Widget* makeCopy() const override;
};

}  // namespace engine
