#pragma once

#include "quiz/kit/Blocks.h"
#include "quiz/kit/ColorPad.h"
#include "quiz/kit/PaintedParts.h"

/// Colouring by number: the parts of a picture carry the number of their region, or a sum whose answer it is, and
/// each region has a colour. The child paints the region that each question names, or every part freely.
class ColorPictureMathQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    enum class Labels { numbers, none, sums };
    enum class Signs { add, subtract, mixed };

    /// Read once, with its defaults, and checked.
    struct Options {
        bool oneRegion;
        std::vector<std::string> extraColors;
        kit::Range pens;
        /// Parts that fill the whole picture, tinted when painted; or blank parts that stand at their points.
        bool fullSize;
        Labels labels;
        kit::Range numbers;
        Signs signs;

        static Options read(const Json& options);
    };

    /// A region: its number, its colour and its parts' ids.
    struct Region {
        int number = 0;
        std::string color;
        ImageRef picture;
        std::vector<int> parts;
    };

    struct PicturePart {
        ImageRef picture;
        int id = 0;
        std::string color;
        Math_Object* object = nullptr;
        Math_Object* label = nullptr;
        bool painted = false;
    };

    void readPicture(const Images& set, const Options& options);
    void drawRegions(const Options& options);
    void createObjects(const Options& options);
    ImageRef labelFor(const Region& region, const Options& options) const;
    void ask();

    const Region* regionOf(int id) const;
    PicturePart* partOf(const Math_Object* object);
    bool isWanted(const PicturePart& part) const;
    void onStroke(Math_Object* object);
    /// The feedback of a wrong stroke on a part.
    void flashWrong(Math_Object* object);
    std::optional<kit::ColorPad::Paint> nextPaint() const;
    engine::Vec2 anchorOf(int id) const { return kit::placeOnPicture(_trace, id, *_outline); }
    engine::Vec2 insideOf(int id) const { return kit::insideOnPicture(_trace, id, *_outline); }
    /// Where a part shows its own fill, clear of its outline and of the parts over it, read once at a step of points.
    struct FillMask {
        engine::Rect box;
        int columns;
        int rows;
        std::vector<bool> fill;
        /// What a label keeps clear round its text, of its part's outline.
        float margin = 3;

        bool isFilledAt(engine::Vec2 point) const;
        /// Whether a text whose ink lies so about its place, drawn at this share of its size there, stands on the fill.
        bool holds(engine::Rect ink, engine::Vec2 at, float share) const;
        /// Where a text of this size stands largest, and at what share of its size, up to the whole: at the point
        /// given where it is whole there, else the nearest to it of the places that hold it largest.
        std::pair<engine::Vec2, float> bestPlaceFor(engine::Rect ink, engine::Vec2 inside) const;
    };
    FillMask fillOf(const PicturePart& part) const;
    /// The box, in the points of its canvas, of what the object's picture draws.
    static engine::Rect drawnBoxOf(const Math_Object& object);
    /// Its label stands whole on the part, where the child sees which part it belongs to: in its middle, or where the
    /// part has most room for it, in one line and as much smaller as it must, down to the smallest that a child reads
    /// on a picture. False where the part does not hold it even so.
    bool fitLabelInto(PicturePart& part);
    /// Draws the picture at that scale in the middle of the area, and its labels on their parts. False where a part
    /// does not hold its label.
    bool placePicture(engine::Rect area, float scale);

    bool _oneRegion = true;
    bool _fullSize = true;
    ImageRef _outlineImage;
    Images _colored;
    math::KQTrace _trace;
    std::vector<Region> _regions;
    std::vector<PicturePart> _parts;
    std::vector<std::string> _pens;
    Math_Object* _outline = nullptr;
    /// The scale at which the picture is drawn.
    float _pictureScale = 1;
    Objects _labels;
    kit::ColorPad _pad{*this};
    kit::PaintedParts _painting{*this, _pad};
    kit::Blocks _picture{*this, _objects, {.type = kit::ObjectShowType::fade, .delay = 0.5f}};
    kit::Blocks _labelBlocks{*this, _labels};
};
