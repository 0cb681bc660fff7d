#pragma once

#include <optional>
#include <string>
#include <utility>

#include "quiz/kit/Facts.h"
#include "quiz/kit/Quiz.h"

namespace engine {
class ImageView;
}

namespace kit {

/// The words of a number sentence, such as 8 + 5 = 13, as items with their voices.
class Sentence {
public:
    /// "a + b + c"
    static Sentence sumOf(const Numbers& addends);
    /// "a + b = c", or "c - b = a"
    static Sentence of(const Fact& fact);
    /// "a - b - c = d": the terms with the sign between them, and the last as the result.
    static Sentence equation(const Numbers& terms, std::string_view sign);

    Sentence& number(int value);
    /// "+", "-", "=", ">", "<", or a word of the special table such as "?".
    Sentence& sign(std::string_view text);
    Sentence& then(const Sentence& more);
    /// Any other word, such as a number read in its places, whose "number" is what a blank in its place wants.
    Sentence& word(math::ImageRef item);

    const math::Images& words() const { return _words; }
    /// One item whose "name_1" shows and says it all, with the separator between the words' texts.
    math::ImageRef item(std::string_view separator = " ") const;

private:
    math::Images _words;
};

/// How the options show a sentence: whether at all, and its numbers and signs in digits or in words.
struct SentenceLook {
    bool shown = false;
    Numerals numbers = Numerals::digits;
    Numerals signs = Numerals::digits;

    /// From "show", "number" and "operator" of the block; digits unless it is shown in words.
    static SentenceLook read(const Json& sentence);
};

/// Where a quiz with pictures over its sentence puts them, above a bar or a row of buttons of that share of the
/// screen: the pictures take the upper part, or all of it alone, and the sentence a line's height below, or all of it.
struct PicturesOverSentence {
    engine::Rect pictures;
    engine::Rect sentence;

    static PicturesOverSentence below(float barRatio, bool withPictures, bool withSentence);
};

/// An object that shows an item's "name_1" in the quiz's bitmap font. A long text reaches beyond the object.
Math_Object* createText(const Quiz& quiz, math::ImageRef item, engine::Size size);
/// What a right answer does to a text that shows a sentence with its answer as "?": the text shows the whole
/// sentence, so that the child sees it completed before the quiz moves on. For an answer row's `onRight`.
std::function<void(Math_Answer*)> completes(Math_Object* text, math::ImageRef whole);
/// Whether an item is written in words of its own in the language shown: a sign is, in English, as "plus", but in
/// Vietnamese only as its sign, which then stands as it does among digits.
bool hasWords(const math::resource::Image& item);
/// An object that shows an item's "name_n" in lower case, at `share` of its height, as wide as the words need.
Math_Object* createWords(math::ImageRef item, engine::Size size, float share = 0.3f,
                         Quiz::TouchPermission touch = Quiz::TouchPermission::none, math::ImageRef plate = nullptr);

/// A sentence as a row with an object for each word, of which any may be a blank. Written in a column, its numbers
/// stand one under another with their ones lined up, each later term with its sign on the left, and a line in place
/// of the equals sign above the result.
class SentenceRow final : public Part {
public:
    enum class Form { row, column };

    explicit SentenceRow(Quiz& quiz) : Part(quiz) {}

    /// In a column, every number is as wide as the widest, and a piece is only as high as `pieceSize`.
    void build(const Sentence& sentence, engine::Size pieceSize, Form form = Form::row);
    /// The same, with the numbers (the first word and every second one) and the signs between them in digits and
    /// symbols, or in words: words in lower case, and a piece that they overflow widened to them.
    void build(const Sentence& sentence, engine::Size pieceSize, Numerals numbers, Numerals signs,
               Form form = Form::row);
    const Quiz::Objects& pieces() const { return _pieces; }
    Math_Object* piece(int index) const { return _pieces.at(index); }

    /// Empties a piece's place, or shows a mark such as "?" there, until `reveal`.
    void conceal(int index, const std::string& mark = {});
    void reveal(int index);
    /// Conceals a piece in a row, which then takes no room there until it is revealed: the others stand in the middle
    /// without it, and it after the piece before it.
    void leaveOut(int index);
    /// Conceals a piece, and gives a slot that wants it and will stand in its place, for a part that fills it.
    Math_Slot* makeBlank(int index);
    /// Widens each blank to the widest of the cards that may go into it, such as a sign in words, so that a card laid
    /// in covers none of the words beside it.
    void makeRoomFor(const Quiz::Objects& cards);

    /// Whether the row stands on a plate, which comes and goes with the scenery, and the theme's picture of it.
    void setPlated(bool plated, std::string picture = "common/groupbg.png") {
        _plated = plated;
        _platePicture = std::move(picture);
    }
    /// Whether each piece of a row is only as wide as its text and 40 more, a "?" 0.6 of its height, and the pieces
    /// stand edge to edge; a blank keeps its width.
    void setEdgeToEdge(bool edgeToEdge) { _edgeToEdge = edgeToEdge; }
    /// Puts the row on the content layer, in the middle of the area, and lets it enter with its slots.
    void show(engine::Rect area, float delay = 0);
    /// The same, with the pieces where the quiz has placed them.
    void showPlaced(float delay = 0);
    /// Takes the slots along, and what lies in them.
    void hide() override;

    /// How the row goes at the end, where it goes on its own: its pieces after the delay, and its plate fading from
    /// then over so many seconds. Without it, the pieces go at once and the plate with the scenery.
    std::optional<Quiz::Flow::Fade> exit;
    /// How the pieces leave, from the delay of `exit` on: one after another so many seconds apart, in their order,
    /// each blank with the piece whose place it takes. Without a gap they go at once.
    Motion piecesLeave{.type = ObjectShowType::scale, .gap = 0};

private:
    Nodes blocks() const;
    /// The pieces that take room in the row.
    Quiz::Objects placedPieces() const;
    /// Each piece that takes no room stands so far after the one before it.
    void placeLeftOut(float gap);
    void placeInLine(engine::Rect area);
    void placeEdgeToEdge(engine::Rect area);
    /// Each piece with a text as wide as it and 40 more, a "?" 0.6 of its height.
    void fitToText();
    /// After a piece is revealed, in a row edge to edge.
    void respaceEdgeToEdge();
    void placeOnPlate(engine::Rect area);
    /// Lays the pieces side by side, so far apart, shrunk alike to the area less the margin; gives the row's size.
    engine::Size placeSideBySide(engine::Rect area, float gap, engine::Size margin);
    void placeInColumn(engine::Rect area);
    /// In a column, a number's text keeps to the right of its piece.
    void align(int index);

    Quiz::Objects _pieces;
    /// A slot's id is the index of its piece.
    std::vector<Math_Slot*> _blanks;
    /// The indexes of the pieces that take no room.
    std::vector<int> _leftOut;
    bool _plated = false;
    bool _edgeToEdge = false;
    std::string _platePicture = "common/groupbg.png";
    Form _form = Form::row;
    engine::ImageView* _plate = nullptr;
};

/// Shows the rows one under another in the area, or in two columns of 0.475 of the screen's width when there are
/// more than three; an odd last row then stands in the middle.
void showRows(const std::vector<SentenceRow*>& rows, engine::Rect area, float delay = 0);

}  // namespace kit
