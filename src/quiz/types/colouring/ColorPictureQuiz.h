#pragma once

#include "quiz/kit/Blocks.h"
#include "quiz/kit/ColorPad.h"
#include "quiz/kit/PaintedParts.h"

/// A line picture of parts beside the colour pad. The child paints the part that each question names in the colour
/// that it names or, freely, every part in its own colour.
class ColorPictureQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onStartQuestion() override;

private:
    /// Read once, with its defaults, and checked.
    struct Options {
        /// One part a question, rather than all of them freely.
        bool onePart;
        /// Pens beyond the picture's own colours, drawn from the list.
        std::vector<std::string> extraColors;
        kit::Range extraCount;

        static Options read(const Json& game);
    };

    /// A part to colour: its blank picture, the colour that it wants and its picture in that colour.
    struct PicturePart {
        ImageRef blank;
        std::string color;
        ImageRef colored;
        Math_Object* object = nullptr;
        bool painted = false;
        /// The outline's tracing has its point.
        bool marked = true;
    };

    void readPicture(const Images& set);
    void choosePens(const Options& options);
    void createObjects();
    void ask();

    PicturePart* partOf(const Math_Object* object);
    const PicturePart& askedPart() const { return _parts[questionIndex()]; }
    void onStroke(Math_Object* object);
    void paint(PicturePart& part);
    std::optional<kit::ColorPad::Paint> nextPaint() const;
    engine::Vec2 anchorOf(const PicturePart& part) const;
    /// Where the finger goes to paint the part: its point or, where the tracing has none, deep inside what it shows.
    engine::Vec2 fingerPointOf(const PicturePart& part) const;

    bool _onePart = true;
    ImageRef _outlineImage;
    math::KQTrace _trace;
    /// In the order of the questions.
    std::vector<PicturePart> _parts;
    std::vector<std::string> _pens;
    Math_Object* _outline = nullptr;
    kit::ColorPad _pad{*this};
    kit::PaintedParts _painting{*this, _pad};
    kit::Blocks _pictures{*this, _objects, {.type = kit::ObjectShowType::fade, .delay = 0.5f}};
};
