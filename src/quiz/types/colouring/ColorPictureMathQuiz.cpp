#include "quiz/types/colouring/ColorPictureMathQuiz.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Engine.h"
#include "engine/draw/Bitmap.h"
#include "engine/draw/Label.h"
#include "engine/draw/Texture.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/content/widgets/BlockPictures.h"
#include "quiz/framework/Feedback.h"
#include "quiz/framework/Math_Pool.h"
#include "quiz/kit/ColorNames.h"

using namespace engine;

namespace {

constexpr int outlineRole = 0;
constexpr float numberedPictureShare = 0.92f;
constexpr Size labelSize{90, 90};
/// The size of a label's text on a picture drawn at the scale of a square picture on the narrowest screen.
constexpr float labelText = 40;
constexpr float labelScale = 1.5f;
/// The least size at which a label starts; where its part has no room for it there, it is drawn smaller.
constexpr float smallestLabelText = 28;
/// The steps, in points, at which a part's fill is read, and the room for a label in it.
constexpr float maskStep = 2;
constexpr float placeStep = 4;
constexpr float edgeStep = 3;
/// A label drawn smaller to fit its part stops here, a little above the app's smallest caption, as the numbers that a
/// child reads on a picture, in the quiz's rounder font, do.
constexpr float smallestFittedLabel = 24;
/// What the frame round a picture of blank parts keeps clear round what the picture draws.
constexpr float frameMargin = 40;
/// A part's own fill, where a label may stand: light, and seen. Its outline is dark.
constexpr int lightestOutline = 3 * 160;
constexpr float numberedNextQuestionDelay = 1;
/// From the last part painted to the celebration.
constexpr float endingDelay = 0.5f;
/// The action by which a part flashes after a wrong stroke.
constexpr int wrongFlashTag = 57;

}  // namespace

void ColorPictureMathQuiz::initQuiz(kq::db::RunActivity activity) {
    Math_Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions());
    _oneRegion = options.oneRegion;
    _fullSize = options.fullSize;
    readPicture(_data->getImages(0, "pair"), options);
    drawRegions(options);
    createObjects(options);
    _painting.onStroke = [this](Math_Object* object) { onStroke(object); };
    _pad.next = [this] { return nextPaint(); };
    const int questions = _oneRegion ? static_cast<int>(_regions.size()) : 1;
    flow.movesOnQuietly = kit::questionsBefore(questions - 1);
    flow.pause = numberedNextQuestionDelay;
    // The frame round the picture.
    flow.sceneryFade = {.delay = 0.5f, .seconds = 0.3f};
    ask();
}

ColorPictureMathQuiz::Options ColorPictureMathQuiz::Options::read(const Json& options) {
    const Json& game = options["game"];
    const Json& number = options["number"];
    const int minimum = kit::readInt(number, 1, "minimum", kit::anyNumber);
    const int maximum = kit::readInt(number, 5, "maximum", kit::anyNumber);
    // Any other picture kind is blank parts, any other label kind sums, and any other sign addition.
    return {
        .oneRegion = kit::readFlag(game, true, "color_one"),
        .extraColors = kit::readPenColors(game, "color_list"),
        .pens = kit::readRange(game, {}, "number_color", kit::anyCount),
        .fullSize = kit::readModeOr(game, true, "res_type", {{"full_size", true}, {"blank_parts", false}}, false),
        .labels =
            kit::readModeOr(number, Labels::none, "type",
                            {{"number", Labels::numbers}, {"none", Labels::none}, {"sum", Labels::sums}}, Labels::sums),
        .numbers = {minimum, maximum},
        .signs = kit::readModeOr(number, Signs::add, "operator",
                                 {{"add", Signs::add}, {"sub", Signs::subtract}, {"mix", Signs::mixed}}, Signs::add)};
}

void ColorPictureMathQuiz::readPicture(const Images& set, const Options& options) {
    for (const ImageRef& item : set) {
        const int role = item->getComparisonValue("role");
        const std::string color = math::colorOf(item);
        if (role == outlineRole) {
            _outlineImage = item;
        } else if (!options.fullSize && color != "white") {
            _colored.push_back(item);
        } else {
            _parts.push_back({.picture = item, .id = role, .color = color});
        }
    }
    math::requireSetup(_outlineImage != nullptr, "its picture has no outline");
    math::requireSetup(!_parts.empty(), "its picture has no parts to colour");
    shuffleList(_parts);
}

const ColorPictureMathQuiz::Region* ColorPictureMathQuiz::regionOf(int id) const {
    const auto region =
        std::ranges::find_if(_regions, [id](const Region& each) { return std::ranges::count(each.parts, id) > 0; });
    return region == _regions.end() ? nullptr : &*region;
}

void ColorPictureMathQuiz::drawRegions(const Options& options) {
    _trace = math::KQTrace::create(_outlineImage->tracing);
    math::requireSetup(!_trace.paths.empty(), "its outline marks no regions");
    shuffleList(_trace.paths);
    const int count = static_cast<int>(_trace.paths.size());
    const kit::Range range = options.numbers;
    math::requireSetup(range.maximum - range.minimum + 1 >= count, "it has fewer numbers than regions");
    const kit::Numbers numbers = drawNumbers(range, count);

    // A region's picture names it in the question and gives its colour: its first part's, or that part's coloured one.
    Images pictures = _colored;
    if (_fullSize) {
        for (const PicturePart& part : _parts) pictures.push_back(part.picture);
    }
    for (int i = 0; i < count; ++i) {
        const std::vector<int>& ids = _trace.paths[i].points;
        math::requireSetup(!ids.empty(), "a region of its outline has no parts");
        const auto picture = std::ranges::find_if(
            pictures, [&](const ImageRef& each) { return each->getComparisonValue("role") == ids.front(); });
        math::requireSetup(picture != pictures.end(), "a region of its outline has no picture");
        _regions.push_back({.number = numbers[i], .color = math::colorOf(*picture), .picture = *picture, .parts = ids});
    }
    // A blank part takes its region's colour, so every part of a region can be coloured.
    if (!_fullSize) {
        for (PicturePart& part : _parts) {
            if (const Region* region = regionOf(part.id)) part.color = region->color;
        }
    }

    for (const PicturePart& part : _parts) {
        if (std::ranges::count(_pens, part.color) == 0) _pens.push_back(part.color);
    }
    std::vector<std::string> extra = options.extraColors;
    shuffleList(extra);
    const int wanted = options.pens.draw();
    while (std::ssize(_pens) < wanted && !extra.empty()) {
        if (std::ranges::count(_pens, extra.back()) == 0) _pens.push_back(extra.back());
        extra.pop_back();
    }
    for (const PicturePart& part : _parts) {
        math::requireSetup(getColor(part.color) != nullptr,
                           "a part wants the colour \"" + part.color + "\", which has no pen");
    }
}

math::ImageRef ColorPictureMathQuiz::labelFor(const Region& region, const Options& options) const {
    const int n = region.number;
    if (options.labels == Labels::numbers) return kit::numberItems({n}).front();
    const bool subtract = options.signs == Signs::subtract || (options.signs == Signs::mixed && randomBool());
    int first = 0;
    int second = 0;
    if (subtract) {
        first = n < options.numbers.maximum ? randomInt(n + 1, options.numbers.maximum) : n;
        second = first - n;
    } else {
        first = n < 2 ? n : randomInt(1, n - 1);
        second = n - first;
    }
    const Images numbers = kit::numberItems({first, second});
    return math::resource::ResHelper::mergeImages({numbers[0], getOperator(subtract ? "-" : "+"), numbers[1]});
}

void ColorPictureMathQuiz::createObjects(const Options& options) {
    _outline = Math_Pool::getInstance()->getObject();
    _outline->setEnable(0, TouchPermission::none, _outlineImage);
    _objects.push_back(_outline);
    std::vector<Math_Object*> parts;
    for (PicturePart& part : _parts) {
        part.object = Math_Pool::getInstance()->getObject();
        part.object->setEnable(part.id, TouchPermission::none, part.picture);
        // A part cut out alone would be stretched over the whole picture, over the other parts, some of which could
        // then not be reached.
        math::requireSetup(
            !_fullSize || part.object->getImage()->getNaturalSize() == _outline->getImage()->getNaturalSize(),
            "its res_type \"full_size\" draws each part over the whole picture, and its parts are "
            "cut out alone");
        parts.push_back(part.object);
        _objects.push_back(part.object);
        const Region* region = regionOf(part.id);
        if (options.labels == Labels::none || !region) continue;
        const ImageRef picture = labelFor(*region, options);
        part.label = createObject(part.id, TouchPermission::none, picture, nullptr, labelSize);
        part.label->setImageVisible(false);
        part.label->setValueText(picture->getText("name_1"));
        part.label->useBMFont(_fontIndex);
        part.label->showValueTextWithAnimation(false);
        _labels.push_back(part.label);
    }
    _painting.take(parts);
}

void ColorPictureMathQuiz::ask() {
    parseQuestion(_oneRegion, _oneRegion ? static_cast<int>(_regions.size()) : 1);
    Images pictures;
    kit::Numbers numbers;
    for (const Region& region : _regions) {
        pictures.push_back(region.picture);
        numbers.push_back(region.number);
    }
    _question->setOptionalTexts(pictures);
    _question->setOptionalTexts("number", kit::textsOf(kit::numberItems(numbers), "name_1"));
}

void ColorPictureMathQuiz::onStart() {
    const Rect area = _pad.show(_pens, kit::ColorPad::Side::right);
    quizBegan();
    _outline->setImageVisible(!_fullSize);
    addChildNode(_outline, 1);
    for (PicturePart& part : _parts) {
        addChildNode(part.object, part.id + 2);
        if (part.label) addChildNode(part.label, part.id + 100);
    }
    // The picture fills its room by what it draws, not by the empty margin of its canvas, so that its narrow parts
    // hold their sums larger; where one does not hold its sum even so, the picture takes the whole of its room.
    const Rect drawn = drawnBoxOf(*_outline);
    const Size frame = _fullSize ? Size{} : Size{frameMargin, frameMargin};
    const float largest = drawn.size.scaleToFit(area.size - frame);
    const float scale = std::min(largest, drawn.size.scaleToFit(area.size) * numberedPictureShare);
    if (!placePicture(area, scale) && (scale >= largest || !placePicture(area, largest)))
        logWarning("a part of its picture is too narrow for its sum in one line at {} points", smallestFittedLabel);
    // The picture rises in whole, and its numbers grow in on it half a second later.
    kit::enter(_objects, {.type = kit::ObjectShowType::bottom, .gap = 0.f});
    kit::enter(_labels, {.type = kit::ObjectShowType::scale, .delay = 0.5f});
    if (!_fullSize) {
        auto* plate = make<ImageView>();
        math::func::setSlicedPicture(plate, getUIPath("gameui/color_picture/frame.png"), 0.4f, 0.4f);
        plate->setFixedSize(drawn.size * _pictureScale + frame);
        addScenery(plate, area.center(), 100);
        kit::fadeInAfter(plate, 0, 0.3f);
    }
    _painting.listen(90);
}

bool ColorPictureMathQuiz::placePicture(Rect area, float scale) {
    _pictureScale = scale;
    const Size outline = _outline->getImage()->getNaturalSize();
    const Rect drawn = drawnBoxOf(*_outline);
    const Vec2 middle = area.center() + (Rect{{}, outline}.center() - drawn.center()) * scale;
    _outline->setObjectSize(outline * scale);
    _outline->setPosition(middle);
    // A part that fills the picture lies over the outline; a blank part, drawn alone at its share of the outline, is
    // moved to its point once the outline stands.
    for (PicturePart& part : _parts) {
        part.object->setObjectSize((_fullSize ? outline : part.object->getImage()->getNaturalSize()) * scale);
        part.object->setPosition(middle);
    }
    for (PicturePart& part : _parts) {
        if (!_fullSize) part.object->setPosition(part.object->getParent()->toLocal(anchorOf(part.id)));
        if (part.label) {
            // The labels grow with the picture, so that they stay within its small parts.
            part.label->setValueTextSize(std::max(smallestLabelText, labelText * std::min(scale / labelScale, 1.25f)));
            part.label->fitValueTextSize();
            part.label->setPosition(part.label->getParent()->toLocal(insideOf(part.id)));
        }
    }
    bool allHeld = true;
    for (PicturePart& part : _parts) {
        if (part.label) allHeld = fitLabelInto(part) && allHeld;
    }
    return allHeld;
}

engine::Rect ColorPictureMathQuiz::drawnBoxOf(const Math_Object& object) {
    const Size canvas = object.getImage()->getNaturalSize();
    const TextureRef texture = textures::get(object.getImage()->getPicture());
    const std::shared_ptr<const Bitmap> bitmap = texture ? texture->getBitmap() : nullptr;
    if (!bitmap || bitmap->getWidth() == 0 || bitmap->getHeight() == 0) return {{}, canvas};
    int left = bitmap->getWidth();
    int right = -1;
    int top = bitmap->getHeight();
    int bottom = -1;
    for (int y = 0; y < bitmap->getHeight(); ++y) {
        for (int x = 0; x < bitmap->getWidth(); ++x) {
            if (bitmap->getPixel(x, y).a == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < left) return {{}, canvas};
    // The bitmap's rows run down from the top, and the canvas's points up from the foot.
    const float across = canvas.width / static_cast<float>(bitmap->getWidth());
    const float up = canvas.height / static_cast<float>(bitmap->getHeight());
    return {{left * across, (bitmap->getHeight() - 1 - bottom) * up},
            {(right - left + 1) * across, (bottom - top + 1) * up}};
}

namespace {

/// A part's picture as it is drawn in the world, read pixel by pixel.
struct DrawnPicture {
    const Math_Object* part;
    std::shared_ptr<const Bitmap> bitmap;
    Transform fromWorld;
    Size size;

    explicit DrawnPicture(const Math_Object& object)
        : part(&object),
          fromWorld(object.getImage()->getTransformToWorld().inverse()),
          size(object.getImage()->getContentSize()) {
        if (const TextureRef texture = textures::get(object.getImage()->getPicture())) bitmap = texture->getBitmap();
    }
    Color pixelAt(Vec2 point) const {
        if (!bitmap || size.isEmpty()) return colors::clear;
        const Vec2 local = fromWorld.apply(point);
        if (!Rect{{}, size}.contains(local)) return colors::clear;
        return bitmap->getPixel(static_cast<int>(local.x * bitmap->getWidth() / size.width),
                                static_cast<int>((size.height - local.y) * bitmap->getHeight() / size.height));
    }
};

}  // namespace

ColorPictureMathQuiz::FillMask ColorPictureMathQuiz::fillOf(const PicturePart& part) const {
    std::vector<DrawnPicture> pictures;
    for (const PicturePart& each : _parts) pictures.emplace_back(*each.object);
    const auto own = std::ranges::find(pictures, part.object, &DrawnPicture::part);
    FillMask mask{part.object->getImage()->getWorldBox(), 0, 0, {}};
    mask.columns = static_cast<int>(mask.box.size.width / maskStep) + 1;
    mask.rows = static_cast<int>(mask.box.size.height / maskStep) + 1;
    mask.fill.resize(static_cast<std::size_t>(mask.columns * mask.rows));
    for (int row = 0; row < mask.rows; ++row) {
        for (int column = 0; column < mask.columns; ++column) {
            const Vec2 point = mask.box.origin + Vec2{column * maskStep, row * maskStep};
            // The part drawn on top there, as a stroke finds it, is this one, and there it shows its light fill.
            const auto top = std::find_if(pictures.rbegin(), pictures.rend(),
                                          [&](const DrawnPicture& each) { return each.pixelAt(point).a > 0; });
            if (top == pictures.rend() || &*top != &*own) continue;
            const Color pixel = own->pixelAt(point);
            mask.fill[static_cast<std::size_t>(row * mask.columns + column)] =
                pixel.a >= 128 && pixel.r + pixel.g + pixel.b > lightestOutline;
        }
    }
    return mask;
}

bool ColorPictureMathQuiz::FillMask::isFilledAt(Vec2 point) const {
    const Vec2 cell = (point - box.origin) * (1 / maskStep);
    const int column = static_cast<int>(std::lround(cell.x));
    const int row = static_cast<int>(std::lround(cell.y));
    if (column < 0 || row < 0 || column >= columns || row >= rows) return false;
    return fill[static_cast<std::size_t>(row * columns + column)];
}

bool ColorPictureMathQuiz::FillMask::holds(Rect ink, Vec2 at, float share) const {
    // The rim of the text's ink and its middle lines: a part's outline or a hole in it is wider than the steps.
    const Vec2 middle = at + ink.center() * share;
    const Size half = ink.size * (share / 2) + Size{margin, margin};
    const auto isClear = [&](float x, float y) { return isFilledAt(middle + Vec2{x, y}); };
    for (float x = -half.width; x <= half.width; x += edgeStep) {
        if (!isClear(x, -half.height) || !isClear(x, half.height) || !isClear(x, 0)) return false;
    }
    for (float y = -half.height; y <= half.height; y += edgeStep) {
        if (!isClear(-half.width, y) || !isClear(half.width, y) || !isClear(0, y)) return false;
    }
    return isClear(half.width, half.height);
}

std::pair<Vec2, float> ColorPictureMathQuiz::FillMask::bestPlaceFor(Rect ink, Vec2 inside) const {
    if (holds(ink, inside, 1)) return {inside, 1.f};
    // Of the places where the text stands largest, the nearest to the part's middle.
    Vec2 bestAt = inside;
    float best = 0;
    for (float y = box.minY(); y <= box.maxY(); y += placeStep) {
        for (float x = box.minX(); x <= box.maxX(); x += placeStep) {
            const Vec2 at{x, y};
            const bool isNearer = at.distanceTo(inside) < bestAt.distanceTo(inside);
            float low = std::max(isNearer ? best : best + 0.01f, 0.05f);
            if (!holds(ink, at, low)) continue;
            float high = 1;
            if (holds(ink, at, high)) low = high;
            for (int halving = 0; halving < 6 && low < high; ++halving) {
                const float middle = (low + high) / 2;
                (holds(ink, at, middle) ? low : high) = middle;
            }
            if (low > best || isNearer) {
                best = low;
                bestAt = at;
            }
        }
    }
    return {bestAt, best};
}

bool ColorPictureMathQuiz::fitLabelInto(PicturePart& part) {
    Math_Object& label = *part.label;
    Label& drawn = *label.getLabelValue();
    const float size = label.getValueTextSize();
    // A sum is written in one line, as every other sum of the picture is: a column of it would read as a fraction.
    const std::string text = drawn.getText();
    const Transform toWorld = drawn.getTransformToWorld();
    const float drawnSize = drawn.getFittedFontSize() * std::hypot(toWorld.c, toWorld.d);
    const float least = std::min(smallestFittedLabel / std::max(drawnSize, 1.f), 1.f);
    // The ink of its letters, about the label's place.
    std::optional<Rect> letters;
    for (int i = 0; i < drawn.getLength(); ++i) {
        if (const Letter* letter = drawn.getLetter(i)) {
            const Rect box = letter->getWorldBox();
            letters = letters ? letters->unitedWith(box) : box;
        }
    }
    const Rect box = letters.value_or(drawn.getWorldBox());
    const Rect ink{box.origin - label.getWorldPosition(), box.size};
    FillMask fill = fillOf(part);
    const Vec2 inside = insideOf(part.id);
    auto [at, share] = fill.bestPlaceFor(ink, inside);
    if (share < least) {
        // Where the part holds it at the smallest caption only with its letters nearer the outline, they come nearer.
        fill.margin = 0;
        std::tie(at, share) = fill.bestPlaceFor(ink, inside);
    }
    const bool held = share >= least;
    share = std::clamp(share, least, 1.f);
    if (share < 1) label.setValueTextSize(size * share);
    label.setPosition(label.getParent()->toLocal(at));
    return held;
}

ColorPictureMathQuiz::PicturePart* ColorPictureMathQuiz::partOf(const Math_Object* object) {
    const auto part = std::ranges::find(_parts, object, &PicturePart::object);
    return part == _parts.end() ? nullptr : &*part;
}

bool ColorPictureMathQuiz::isWanted(const PicturePart& part) const {
    if (part.painted) return false;
    if (!_oneRegion) return true;
    const Region& asked = _regions[questionIndex()];
    return std::ranges::count(asked.parts, part.id) > 0;
}

void ColorPictureMathQuiz::onStroke(Math_Object* object) {
    PicturePart* part = partOf(object);
    if (!part || part->painted || !_pad.readyToPaint(object, kit::ColorPad::WithoutPen::ignored)) return;
    const bool askedColor = !_oneRegion || _pad.color() == _regions[questionIndex()].color;
    if (!isWanted(*part) || !askedColor || part->color != _pad.color()) {
        flashWrong(object);
        return countWrongAnswer();
    }
    interruptQuestion();
    guide()->resetIncorrectCount();
    part->painted = true;
    if (_fullSize) {
        object->setImageColor(getColor4B(part->color));
    } else {
        const auto colored = std::ranges::find_if(
            _colored, [&](const ImageRef& picture) { return picture->getComparisonValue("role") == part->id; });
        if (colored != _colored.end()) object->setImage(*colored);
    }
    object->setLocked(true);
    if (part->label) part->label->onTouchObject(true);
    if (std::ranges::any_of(_parts, [this](const PicturePart& each) { return isWanted(each); })) return;
    const bool last = !flow.movesOnQuietly(questionIndex());
    flow.pause = last ? endingDelay : numberedNextQuestionDelay;
    if (last) {
        // The finished picture is celebrated without its numbers: they fade out half a second after its last part.
        after(endingDelay, [this] {
            for (Math_Object* label : _labels) label->setDisable(0, kit::ObjectShowType::fade);
            _labels.clear();
        });
    }
    solve(0);
}

void ColorPictureMathQuiz::flashWrong(Math_Object* object) {
    // Only the part says so: it flashes pink twice where it lies, without a sound, so that a part as large as the
    // picture stays on its outline.
    ImageView* picture = object->getImage();
    const auto tint = [picture](Color color) { return call([picture, color] { picture->setColor(color); }); };
    picture->stopAction(wrongFlashTag);
    picture->setColor(math::feedback::wrongTint);
    picture->run(
        repeat(sequence(tint(math::feedback::wrongTint), delayFor(0.1f), tint(colors::white), delayFor(0.1f)), 2),
        wrongFlashTag);
}

std::optional<kit::ColorPad::Paint> ColorPictureMathQuiz::nextPaint() const {
    if (getState() != State::playing) return std::nullopt;
    // A part of the picked colour, and otherwise one of the first pen's, in the pad's order, that a part wants.
    const auto firstOf = [this](const std::string& color) -> const PicturePart* {
        const auto found = std::ranges::find_if(
            _parts, [&](const PicturePart& part) { return isWanted(part) && part.color == color; });
        return found == _parts.end() ? nullptr : &*found;
    };
    const PicturePart* next = _pad.color().empty() ? nullptr : firstOf(_pad.color());
    for (auto pen = colorPens().begin(); !next && pen != colorPens().end(); ++pen)
        next = firstOf((*pen)->getComparisonValue().color);
    if (!next) return std::nullopt;
    return kit::ColorPad::Paint{next->color, next->object, insideOf(next->id)};
}
