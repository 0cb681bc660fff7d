/*
 * Lays text out in three steps that must run in order. Measuring makes one cell for each
 * character, with metrics in ems that hold at any font size. Line breaking gives the cells a line
 * and an x within it, and can be repeated at smaller scales until the text fits. Alignment then
 * turns those positions into points of the box, once the final size is known.
 */
#include "engine/draw/TextLayout.h"

#include <utf8proc.h>

namespace engine {
namespace {

constexpr char32_t replacementCharacter = 0xFFFD, noBreakSpace = 0xA0;
/// Text fits a box of its own measured size, whatever the rounding.
constexpr float tolerance = 0.01f;

std::u32string decode(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) {
        utf8proc_int32_t character = 0;
        const auto length =
            utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), text.size(), &character);
        // A byte that starts no valid sequence becomes one replacement character and is skipped
        // alone, so decoding resumes at the next byte and the loop always moves on.
        characters += length > 0 ? character : replacementCharacter;
        text.remove_prefix(length > 0 ? length : 1);
    }
    return characters;
}

bool isAccent(char32_t character) {
    return character >= 0x300 && character <= 0x36F;
}

/// The letter is taken apart first, since its own accent may belong after one that follows it.
std::vector<utf8proc_int32_t> composed(std::u32string_view letterAndAccents) {
    constexpr int maxPieces = 4;
    std::vector<utf8proc_int32_t> pieces(maxPieces);
    const auto count =
        utf8proc_decompose_char(letterAndAccents[0], pieces.data(), maxPieces, UTF8PROC_DECOMPOSE, nullptr);
    pieces.resize(std::clamp<int>(count, 1, maxPieces));
    pieces.insert(pieces.end(), letterAndAccents.begin() + 1, letterAndAccents.end());
    // Accents are put in the order of their combining class, and those of equal class stay as
    // typed. For ê with a dot below (U+0323, class 220), the dot moves before the circumflex
    // (class 230), and composing then gives the single letter ệ.
    std::ranges::stable_sort(pieces, {}, [](auto piece) { return utf8proc_get_property(piece)->combining_class; });
    pieces.resize(std::max<int>(1, utf8proc_normalize_utf32(pieces.data(), pieces.size(), UTF8PROC_COMPOSE)));
    return pieces;
}

/// Joins letters with the accents that follow them. What was joined leaves a 0, so that indices stay.
void composeAccents(std::u32string& characters) {
    for (auto letter = characters.begin(); letter != characters.end();) {
        const auto end = std::find_if_not(letter + 1, characters.end(), isAccent);
        if (end - letter > 1) {
            const std::vector<utf8proc_int32_t> joined = composed({letter, end});
            // The joined form is written over the start of its run and the rest is zeroed: e with
            // U+0301 becomes é and 0. A form longer than its run would not fit, so that run stays
            // as it was.
            if (std::ssize(joined) <= end - letter) std::fill(std::ranges::copy(joined, letter).out, end, 0);
        }
        letter = end;
    }
}

/// 0 for the left or the top, 1 for the right or the bottom.
float fractionOf(auto alignment) {
    return static_cast<int>(alignment) / 2.f;
}

}  // namespace

TextLayout::TextLayout(std::string_view text, Font& font, const Options& options) {
    measure(text, font);
    // Shrinking is tried only when full size fails. Either way the last call of breakLines()
    // leaves the lines, the font size and the text size that the next steps read.
    if (!breakLines(options, 1) && options.shrinks) shrinkToFit(options);
    size = {options.dimensions.width > 0 ? options.dimensions.width : textSize.width,
            options.dimensions.height > 0 ? options.dimensions.height : textSize.height};
    align(options, font.getBaselineDrop());
}

void TextLayout::measure(std::string_view text, Font& font) {
    std::u32string characters = decode(text);
    composeAccents(characters);
    cells.reserve(characters.size());
    for (char32_t character : characters) {
        Cell cell{character == U'\t' ? U' ' : character, &font};
        // Control characters, line breaks and the zeros of joined accents keep empty metrics, so
        // they take no room and draw nothing.
        if (cell.character >= U' ') {
            // A no-break space is measured as a space but keeps its own character, so that
            // breakLines() does not see a place to break there.
            const bool isSpace = cell.character == U' ' || cell.character == noBreakSpace;
            const char32_t drawn = isSpace ? U' ' : cell.character;
            if (!font.has(drawn)) {
                // The fallback is fetched at the first character that the main font lacks. The
                // layout holds on to it because cells point to it.
                if (!_fallback) _fallback = Font::fallback();
                if (_fallback && _fallback->has(drawn)) cell.font = _fallback.get();
            }
            cell.metrics = cell.font->measure(drawn);
            if (isSpace) cell.metrics.ink = {};
            if (!cells.empty()) cell.kerning = font.getKerning(cells.back().character, drawn);
        }
        cells.push_back(cell);
    }
}

// Fills lines greedily and goes back to the start of a word that does not fit. With a wrap width
// of 50 and characters 10 wide, "ab cdef" overflows at the e: the first line gets width 20,
// without its space, and the second starts again at the c.
bool TextLayout::breakLines(const Options& options, float scale) {
    fontSize = options.fontSize * scale;
    const float lineHeight = options.lineHeight * scale;
    lines = {Line{0, {0, 0, 0, lineHeight}}};
    bool brokeWord = false;
    float pen = 0;
    // The last word of the line that has another before it, and the line's width without it.
    int wordStart = 0;
    float widthBeforeWord = 0, inkedWidth = 0;
    const auto startLine = [&](int first) {
        lines.push_back({first, {0, 0, 0, lineHeight}});
        pen = inkedWidth = 0;
        wordStart = first;
    };

    for (int i = 0; i < std::ssize(cells); ++i) {
        Cell& cell = cells[i];
        const int first = lines.back().firstCell;
        const bool isSpace = cell.character == U' ', advances = cell.metrics.advance > 0;
        // Ink must precede the word on this line, so a line's first word never counts as one that
        // can move down. It also means that there is a cell before this one.
        if (!isSpace && inkedWidth > 0 && cells[i - 1].character == U' ') {
            wordStart = i;
            widthBeforeWord = inkedWidth;
        }
        if (i > first && advances) pen += cell.kerning * fontSize;
        cell.pen.x = pen;
        cell.line = std::ssize(lines) - 1;
        pen += cell.metrics.advance * fontSize;

        const bool overflows = options.wrapWidth > 0 && pen > options.wrapWidth + tolerance;
        // The test against the line's first cell lets each line take at least one character,
        // however narrow the wrap width. Without it the loop would not advance.
        if (overflows && advances && !isSpace && i > first) {
            const bool isInsideWord = wordStart == first;
            brokeWord |= isInsideWord;
            if (!isInsideWord) lines.back().box.size.width = widthBeforeWord;
            startLine(isInsideWord ? i : wordStart);
            // startLine() has set wordStart to the new line's first cell, and the loop's increment
            // lands on it, so the moved cells are placed anew.
            i = wordStart - 1;
        } else if (cell.character == U'\n') {
            // The line break's own cell stays on the line that it ends. A break at the end of the
            // text leaves an empty last line.
            startLine(i + 1);
        } else {
            // Spaces past the wrap width hang over the edge instead of starting a line, and the
            // box stops at that width.
            lines.back().box.size.width = overflows && isSpace ? options.wrapWidth : pen;
            if (!isSpace) inkedWidth = pen;
        }
    }

    const float height = lines.size() * lineHeight + (lines.size() - 1) * options.lineSpacing * scale;
    textSize = {0, cells.empty() ? 0 : height};
    for (const Line& line : lines) textSize.width = std::max(textSize.width, line.box.size.width);
    const auto fits = [](float length, float room) { return room <= 0 || length <= room + tolerance; };
    // A broken word counts as not fitting, so shrinking goes on until words stay whole.
    return !brokeWord && fits(textSize.width, options.dimensions.width) &&
           fits(textSize.height, options.dimensions.height);
}

// Halves the range between a scale taken to fit and one known to be too large: 0.525 comes first,
// then 0.7625 or 0.2875. Eight rounds narrow it to under 0.004.
void TextLayout::shrinkToFit(const Options& options) {
    constexpr int halvings = 8;
    float fitting = 0.05f, tooLarge = 1;
    for (int i = 0; i < halvings; ++i) {
        const float scale = (fitting + tooLarge) / 2;
        (breakLines(options, scale) ? fitting : tooLarge) = scale;
    }
    // The last scale tried may have been too large, so the text is set once more at the one that
    // fits. When none did, that is 0.05 and the text may still overflow.
    breakLines(options, fitting);
}

void TextLayout::align(const Options& options, float baselineDrop) {
    const float spacing = options.lineSpacing * fontSize / options.fontSize;
    // Empty text has height 0 but one line, whose height places the caret.
    const float height = std::max(textSize.height, lines.front().box.size.height);
    // y points up. Text 60 high in a box of 100 has its top at 100, 80 or 60 for top, middle or
    // bottom.
    float top = size.height - (size.height - height) * fractionOf(options.vAlign);
    for (Line& line : lines) {
        line.box.origin = {(size.width - line.box.size.width) * fractionOf(options.hAlign), top - line.box.size.height};
        line.baseline = line.box.center().y - baselineDrop * fontSize;
        top = line.box.minY() - spacing;
    }
    // Until here a cell's x counts from the start of its line, so this may run only once after
    // breakLines().
    for (Cell& cell : cells) cell.pen = {lines[cell.line].box.minX() + cell.pen.x, lines[cell.line].baseline};
}

}  // namespace engine
