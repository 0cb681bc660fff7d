/*
 * Shows marked-up text as a set of plain labels. When the text changes, Parser turns the markup
 * into runs of one style each and the size is refreshed; onSizeChanged then drops the old labels,
 * lets Typesetter break the runs into lines and pieces, and makes a label for each piece. The
 * widget's own label stays hidden and supplies the line spacing and the properties that runs do
 * not set. getNaturalSize uses Typesetter too, so measuring and showing break lines alike.
 */
#include "engine/widgets/RichText.h"

#include <pugixml.hpp>

#include "engine/media/FileFormat.h"

namespace engine {

/// Turns markup into runs.
class RichText::Parser {
public:
    static std::vector<Run> parse(const std::string& markup, const Run& plain) {
        pugi::xml_document document;
        // The wrapper gives the markup a single root element. Its name is neither of those that
        // read looks for, so it changes no style.
        const std::string whole = "<text>" + markup + "</text>";
        Parser parser;
        // Without parse_ws_pcdata the parser would drop text made of spaces alone, such as the gap
        // between two font elements.
        if (document.load_string(whole.c_str(), pugi::parse_default | pugi::parse_ws_pcdata)) {
            parser.read(document, plain, 0);
        } else {
            // Markup that does not parse is shown literally, in the plain style.
            parser.add(markup, plain);
        }
        return std::move(parser._runs);
    }

private:
    // Bounds the recursion. Elements nested deeper are left out together with their text; the
    // wrapper counts as the first level.
    static constexpr int deepest = 32;

    void add(std::string text, Run style) {
        style.text = std::move(text);
        _runs.push_back(std::move(style));
    }

    // The style is passed by value, so what an element changes holds for its content and ends with
    // it. An attribute that is absent, or a colour that cannot be parsed, leaves the surrounding
    // value.
    void read(const pugi::xml_node& element, Run style, int depth) {
        const std::string_view name = element.name();
        if (name == "br") add("\n", style);
        if (name == "font") {
            style.font = element.attribute("face").as_string(style.font.c_str());
            style.fontSize = element.attribute("size").as_float(style.fontSize);
            style.color = format::parseColor(element.attribute("color").as_string()).value_or(style.color);
        }
        for (const pugi::xml_node& child : element.children()) {
            if (child.type() != pugi::node_element) {
                add(child.value(), style);
            } else if (depth < deepest) {
                read(child, style, depth + 1);
            }
        }
    }

    std::vector<Run> _runs;
};

/// Breaks runs into lines. A word may be made of several runs, and is never broken.
class RichText::Typesetter {
public:
    struct Piece {
        std::string text;
        // Points into the owner's runs, which must not change while the Typesetter or its lines
        // are in use.
        const Run* run;
        float x = 0;
    };
    struct Line {
        std::vector<Piece> pieces;
        /// Without the spaces at its end.
        float width = 0;
        float height = 0;
    };

    explicit Typesetter(const RichText& owner)
        : _width(owner.getTextAreaSize().width), _spacing(owner.label()->getLineSpacing()) {
        // The last word has no space after it to end it, so setWord is called once more.
        for (const Run& run : owner._runs) cut(run);
        setWord();
    }

    const std::vector<Line>& lines() const { return _lines; }

    Size size() const {
        // Starting one spacing below zero leaves gaps only between lines: two lines of 20 with a
        // spacing of 5 give -5 + 25 + 25 = 45.
        Size size{0, -_spacing};
        for (const Line& line : _lines) size = {std::max(size.width, line.width), size.height + line.height + _spacing};
        return size;
    }

private:
    Size measure(std::string text, const Run& run) {
        _ruler->setFont(run.font, run.fontSize);
        _ruler->setText(std::move(text));
        return {_ruler->getWidth(), _ruler->getLineHeight()};
    }

    // Text after the last space stays in _word when the run ends, so a word that goes on in the
    // next run is measured and moved as one.
    void cut(const Run& run) {
        for (std::size_t start = 0; start < run.text.size();) {
            const std::size_t end = std::min(run.text.find_first_of(" \n", start), run.text.size());
            if (end > start) _word.push_back({run.text.substr(start, end - start), &run});
            if (end == run.text.size()) return;
            setWord();
            // A line break appends an empty text, which gives even an empty line the height of its
            // font.
            append({run.text[end] == ' ' ? " " : "", &run});
            if (run.text[end] == '\n') newLine();
            start = end + 1;
        }
    }

    void setWord() {
        float width = 0;
        for (const Piece& piece : _word) width += measure(piece.text, *piece.run).width;
        // Breaks only if the line already holds a word; one wider than the whole area gets its own
        // line and runs over. An area width of 0 means no wrapping.
        if (_width > 0 && width > 0 && _lines.back().width > 0 && _pen + width > _width) newLine();
        for (Piece& piece : std::exchange(_word, {})) {
            append(std::move(piece));
            // The width is updated for words alone, while _pen also moves over spaces, so those at
            // the end of a line do not count.
            _lines.back().width = _pen;
        }
    }

    void append(Piece piece) {
        Line& line = _lines.back();
        if (line.pieces.empty() || line.pieces.back().run != piece.run) line.pieces.push_back({"", piece.run, _pen});
        Piece& last = line.pieces.back();
        last.text += piece.text;
        // The joined text is measured as a whole, because that is how its label will show it;
        // adding up the parts could give another width.
        const Size size = measure(last.text, *last.run);
        _pen = last.x + size.width;
        line.height = std::max(line.height, size.height);
    }

    void newLine() {
        _lines.emplace_back();
        _pen = 0;
    }

    Label* _ruler = make<Label>();
    std::vector<Line> _lines{1};
    std::vector<Piece> _word;
    float _width;
    float _spacing;
    float _pen = 0;
};

RichText::RichText() {
    label()->setVisible(false);
}

RichText::RichText(std::string markup) : RichText() {
    setText(std::move(markup));
}

std::string RichText::escape(std::string_view text) {
    std::string safe;
    for (const char each : text) {
        const bool special = std::string_view("&<>'\"").find(each) != std::string_view::npos;
        // A numeric character reference: the ampersand, code 38, becomes an ampersand, a hash, 38
        // and a semicolon. Parsing turns it back into the character.
        safe += special ? "&#" + std::to_string(each) + ";" : std::string(1, each);
    }
    return safe;
}

std::string RichText::getShownText() const {
    std::string text;
    for (const Run& run : _runs) text += run.text;
    return text;
}

Size RichText::getNaturalSize() const {
    const Size text = Typesetter(*this).size();
    // With automatic sizing, a side given in the text area wins over the measured one; otherwise
    // the text's own size is reported.
    const Size area = isAutoSize() ? getTextAreaSize() : Size{};
    return {area.width > 0 ? area.width : text.width, area.height > 0 ? area.height : text.height};
}

void RichText::onTextChanged() {
    // The runs must be new before refreshSize, since getNaturalSize typesets them.
    _runs = Parser::parse(getText(), {{}, getFontName(), getFontSize(), getTextColor()});
    refreshSize();
}

void RichText::onSizeChanged() {
    for (Node* piece : std::exchange(_pieces, {})) removePart(piece);
    const Typesetter typesetter(*this);
    // Left and top are 0, the centre a half, right and bottom 1.
    const Vec2 share = Vec2{static_cast<int>(getHAlign()), static_cast<int>(getVAlign())} / 2;
    // y grows upwards and lines are set from the top down. Text 60 high, centred in a box of 100,
    // starts at 100 - 40 * 0.5 = 80.
    float top = getHeight() - (getHeight() - typesetter.size().height) * share.y;
    for (const Typesetter::Line& line : typesetter.lines()) {
        for (const Typesetter::Piece& piece : line.pieces) {
            auto* shown = make<Label>();
            // Copied first, so that the run's font, size and colour and the piece's text then
            // replace the widget's own.
            shown->copyTextProperties(*label());
            shown->setFont(piece.run->font, piece.run->fontSize);
            shown->setTextColor(piece.run->color);
            shown->setText(piece.text);
            shown->setAnchorPoint(anchor::bottomLeft);
            // About a fifth of a line lies below the baseline, which pieces of different sizes share.
            const float lift = (line.height - shown->getLineHeight()) / 5;
            shown->setPosition({(getWidth() - line.width) * share.x + piece.x, top - line.height + lift});
            addPart(shown);
            _pieces.push_back(shown);
        }
        top -= line.height + label()->getLineSpacing();
    }
}

Widget* RichText::makeCopy() const {
    auto* copy = make<RichText>();
    copy->copyTextProperties(*this);
    return copy;
}

}  // namespace engine
