#pragma once

#include <string>
#include <vector>

#include "engine/widgets/TextWidget.h"

namespace engine {

/// Text with markup: `<font color='#RRGGBB' face='file' size='26'>` and `<br/>`. The widget's own font and colour hold
/// outside any element. Text that is not well-formed markup is shown as it is.
class RichText : public TextWidget {
public:
    RichText();
    explicit RichText(std::string markup);

    /// Makes a text, such as a name that somebody typed, safe to put into markup.
    static std::string escape(std::string_view text);

    Size getNaturalSize() const override;
    /// Without the markup.
    std::string getShownText() const override;

protected:
    void onTextChanged() override;
    void onLooksChanged() override { onTextChanged(); }
    void onSizeChanged() override;
    Widget* makeCopy() const override;

private:
    /// A stretch of text in one style.
    struct Run {
        std::string text;
        std::string font;
        float fontSize;
        Color color;
    };
    class Parser;
    class Typesetter;

    std::vector<Run> _runs;
    std::vector<Node*> _pieces;
};

}  // namespace engine
