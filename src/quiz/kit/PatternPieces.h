// The pieces of a pattern, and the blocks and buttons that show them.
#pragma once

#include "quiz/content/model/ActivityData.h"
#include "quiz/kit/Quiz.h"

namespace kit {

/// What sets the pieces of a pattern apart.
enum class PieceLook {
    /// Pictures or numbers.
    picture,
    /// Sizes: piece 0 is the largest.
    size,
    /// Piece 0 as it is drawn, the others mirrored, all in the one direction drawn for the quiz.
    mirror,
};

/// The pieces of a pattern: pictures, numbers, one picture at sizes, or a picture and its mirror image. The count is
/// drawn from those that the content can give and that a child can tell apart, and every block or button of a piece
/// shows it alike: in the row, on a card, on a button.
class PatternPieces {
public:
    struct Options {
        Range counts;
        PieceLook look = PieceLook::picture;
        bool numbers = false;
        Range numberRange{1, 9};
        /// What the pictures of the pieces have in common; "id" repeats one picture.
        std::string same = "none";

        /// "pattern.piece", "pattern.type" ("icon", "size", "position"; any other word is "icon"), "icon.number",
        /// "icon.minimum" and "icon.maximum", and "icon.same". The pieces of a growing pattern differ as pictures.
        static Options read(const Json& options, bool growing);
    };

    /// Draws the pieces from the activity's pictures or its second pool of numbers.
    PatternPieces(Quiz& quiz, kqdata::ActivityData& data, const Options& options);
    /// Coloured pictures of one thing, one colour each, and its white picture, for the child to paint: "icon.same"
    /// is what they share.
    static PatternPieces coloured(Quiz& quiz, kqdata::ActivityData& data, Range counts, const std::string& same);

    int count() const { return static_cast<int>(_pictures.size()); }
    const math::Images& pictures() const { return _pictures; }
    /// The white picture of coloured pieces; null for the others.
    const math::ImageRef& blank() const { return _blank; }
    bool showsNumbers() const { return !_numbers.empty(); }

    /// A block that shows the piece, as a card with a plate or in the row without one.
    Math_Object* createBlock(int piece, int id, Quiz::TouchPermission touch, math::ImageRef plate,
                             engine::Size size) const;
    /// Buttons of pictures show the piece as a block of that size shows it. Numbers ride on the answer row's animals.
    void dress(Math_Answer* button, int piece, engine::Size size) const;

private:
    explicit PatternPieces(Quiz& quiz) : _quiz(&quiz) {}
    int sizeLevelOf(int piece) const { return _look == PieceLook::size ? 2 * piece : 0; }
    bool isMirrored(int piece) const { return _look == PieceLook::mirror && piece != 0; }
    void mirror(engine::Node* picture, int piece) const;

    Quiz* _quiz;
    math::Images _pictures;
    math::ImageRef _blank;
    Numbers _numbers;
    PieceLook _look = PieceLook::picture;
    bool _mirrorsSideways = true;
};

}  // namespace kit
