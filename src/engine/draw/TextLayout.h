#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/draw/Font.h"
#include "engine/draw/Label.h"

namespace engine {

/// Text broken into lines and placed in a box, in points from the box's lower left corner.
struct TextLayout {
    struct Options {
        float fontSize = 0;
        Size dimensions;
        /// 0 for no wrapping.
        float wrapWidth = 0;
        float lineHeight = 0;
        float lineSpacing = 0;
        bool shrinks = false;
        HAlign hAlign = HAlign::Left;
        VAlign vAlign = VAlign::Top;
    };

    /// One for each character of the text.
    struct Cell {
        /// 0 for an accent that became part of the character before it.
        char32_t character = 0;
        Font* font = nullptr;
        /// In ems.
        GlyphMetrics metrics;
        float kerning = 0;
        /// On the baseline.
        Vec2 pen;
        int line = 0;

        bool hasInk() const { return !metrics.ink.size.isEmpty(); }
    };

    struct Line {
        int firstCell = 0;
        Rect box;
        float baseline = 0;
    };

    /// The font must outlive the layout.
    TextLayout(std::string_view text, Font& font, const Options& options);

    Rect getInk(const Cell& cell) const {
        return {cell.pen + cell.metrics.ink.origin * fontSize, cell.metrics.ink.size * fontSize};
    }

    std::vector<Cell> cells;
    /// Empty text has one line too, for the caret.
    std::vector<Line> lines;
    /// After shrinking.
    float fontSize = 0;
    Size textSize;
    Size size;

private:
    void measure(std::string_view text, Font& font);
    /// Sets the text at this fraction of its size. False when it overflows, or a word had to be broken.
    bool breakLines(const Options& options, float scale);
    void shrinkToFit(const Options& options);
    void align(const Options& options, float baselineDrop);

    std::shared_ptr<Font> _fallback;
};

}  // namespace engine
