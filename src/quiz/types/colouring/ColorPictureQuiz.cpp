#include "quiz/types/colouring/ColorPictureQuiz.h"

#include "engine/Engine.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/framework/Feedback.h"
#include "quiz/framework/Math_Pool.h"
#include "quiz/kit/ColorNames.h"

using namespace engine;

namespace {

enum class Role { outline = 0, blank = 1 };

/// The share of the room beside the pad that the picture takes.
constexpr float linePictureShare = 0.92f;
/// From a right part to the next question.
constexpr float lineNextQuestionDelay = 1;
/// The cells along the longer side of the grid on which a part is looked for.
constexpr int searchCells = 64;

/// The middle of the cell of the grid over the box that lies farthest, in cells, from anything outside the area that
/// `covers` marks, the first of those in the grid's order; none when no cell's middle is in the area.
std::optional<Vec2> deepestPoint(const Rect& box, const std::function<bool(Vec2)>& covers) {
    const float step = std::max(box.size.width, box.size.height) / searchCells;
    if (!(step > 0)) return std::nullopt;
    const int columns = std::max(1, static_cast<int>(box.size.width / step));
    const int rows = std::max(1, static_cast<int>(box.size.height / step));
    const auto middle = [&](int column, int row) {
        return box.origin + Vec2{(column + 0.5f) * step, (row + 0.5f) * step};
    };
    // Each cell's distance to the nearest cell outside, the grid's edge being outside, in two passes.
    std::vector<int> depth(static_cast<std::size_t>(columns * rows));
    const auto at = [&](int column, int row) -> int {
        return column < 0 || row < 0 || column >= columns || row >= rows ? 0 : depth[row * columns + column];
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (!covers(middle(column, row))) continue;
            depth[row * columns + column] = 1 + std::min({at(column - 1, row), at(column - 1, row - 1),
                                                          at(column, row - 1), at(column + 1, row - 1)});
        }
    }
    for (int row = rows - 1; row >= 0; --row) {
        for (int column = columns - 1; column >= 0; --column) {
            int& cell = depth[row * columns + column];
            if (cell == 0) continue;
            cell = std::min({cell, 1 + at(column + 1, row), 1 + at(column + 1, row + 1), 1 + at(column, row + 1),
                             1 + at(column - 1, row + 1)});
        }
    }
    std::optional<int> deepest;
    for (int index = 0; index < std::ssize(depth); ++index) {
        if (depth[index] > 0 && (!deepest || depth[index] > depth[*deepest])) deepest = index;
    }
    if (!deepest) return std::nullopt;
    return middle(*deepest % columns, *deepest / columns);
}

}  // namespace

void ColorPictureQuiz::initQuiz(kq::db::RunActivity activity) {
    Math_Quiz::initQuiz(std::move(activity));
    const Json config = readConfig()["data"];
    const Options options = Options::read(config["game"]);
    _onePart = options.onePart;

    // One item is drawn from all, and its set is the picture: a set with more items is drawn more often.
    const Images all = math::resource::ResHelper::getImages(_gamePath + "icons.json", {}, _gamePath);
    math::requireSetup(!all.empty(), "it has no pictures");
    const int set = pickOne(all)->getComparisonValue("pair");
    Images pictures;
    std::ranges::copy_if(all, std::back_inserter(pictures),
                         [set](const ImageRef& item) { return item->getComparisonValue("pair") == set; });
    readPicture(pictures);
    choosePens(options);
    createObjects();
    _painting.onStroke = [this](Math_Object* object) { onStroke(object); };
    _pad.next = [this] { return nextPaint(); };
    flow.movesOnQuietly = [](int) { return true; };
    flow.pause = lineNextQuestionDelay;
    flow.endDelay = 0.75f;
    ask();
}

ColorPictureQuiz::Options ColorPictureQuiz::Options::read(const Json& game) {
    return {.onePart = kit::readFlag(game, true, "color_one"),
            .extraColors = kit::readPenColors(game, "color_list"),
            .extraCount = kit::readRange(game, {}, "over_color", kit::anyCount)};
}

void ColorPictureQuiz::readPicture(const Images& set) {
    Images colored;
    for (const ImageRef& item : set) {
        const int role = item->getComparisonValue("role");
        if (role == static_cast<int>(Role::outline)) {
            _outlineImage = item;
        } else if (role == static_cast<int>(Role::blank)) {
            _parts.push_back({.blank = item});
        } else {
            colored.push_back(item);
        }
    }
    math::requireSetup(_outlineImage != nullptr, "its picture has no outline");
    math::requireSetup(!_parts.empty(), "its picture has no parts to colour");
    _trace = math::KQTrace::create(_outlineImage->tracing);
    math::requireSetup(!_trace.points.empty(), "its outline has no tracing");

    // A part wants the colour of its first coloured picture; another picture of it only adds a pen.
    for (PicturePart& part : _parts) {
        const std::string name = part.blank->getText("name_1");
        const auto first =
            std::ranges::find_if(colored, [&](const ImageRef& picture) { return picture->getText("name_1") == name; });
        // Without it the part could never be coloured, and the picture never finished.
        math::requireSetup(first != colored.end(), "the part \"" + name + "\" has no coloured picture");
        part.color = math::colorOf(*first);
        part.colored = *first;
    }
    shuffleList(_parts);
    // The hand finds a part whose point the tracing lacks by its picture; its effect plays at the picture's corner.
    for (PicturePart& part : _parts) {
        const int order = part.blank->getComparisonValue("number");
        part.marked = std::ranges::count(_trace.points, order, &math::KQPoint::order) > 0;
        if (!part.marked) {
            logWarning("the part \"{}\" has no point {} in the outline's tracing", part.blank->getText("name_1"),
                       order);
        }
    }

    for (const ImageRef& picture : colored) {
        const std::string color = math::colorOf(picture);
        if (std::ranges::count(_pens, color) == 0) _pens.push_back(color);
    }
}

void ColorPictureQuiz::choosePens(const Options& options) {
    const int extra = options.extraCount.draw();
    if (extra > 0) {
        std::vector<std::string> list = options.extraColors;
        shuffleList(list);
        const std::size_t wanted = _pens.size() + extra;
        for (const std::string& color : list) {
            if (_pens.size() >= wanted) break;
            if (std::ranges::count(_pens, color) == 0) _pens.push_back(color);
        }
    }
    // Only colours of the table are pens; white and black colour nothing.
    std::erase_if(_pens, [](const std::string& color) {
        const ImageRef pen = getColor(color);
        return !pen || color == "white" || color == "black";
    });
    for (const PicturePart& part : _parts) {
        math::requireSetup(std::ranges::count(_pens, part.color) > 0,
                           "the part \"" + part.blank->getText("name_1") + "\" wants a colour without a pen");
    }
}

void ColorPictureQuiz::createObjects() {
    _outline = Math_Pool::getInstance()->getObject();
    _outline->setEnable(0, TouchPermission::none, _outlineImage);
    _objects.push_back(_outline);
    std::vector<Math_Object*> parts;
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        Math_Object* object = Math_Pool::getInstance()->getObject();
        object->setEnable(static_cast<int>(i) + 1, TouchPermission::none, _parts[i].blank);
        _parts[i].object = object;
        parts.push_back(object);
        _objects.push_back(object);
    }
    _painting.take(parts);
}

void ColorPictureQuiz::ask() {
    parseQuestion(_onePart, _onePart ? static_cast<int>(_parts.size()) : 1);
    Images blanks;
    Images colors;
    for (const PicturePart& part : _parts) {
        blanks.push_back(part.blank);
        colors.push_back(getColor(part.color));
    }
    _question->setOptionalTexts(blanks);
    _question->setOptionalTexts("color", colors);
}

void ColorPictureQuiz::onStart() {
    const Rect area = _pad.show(_pens, kit::ColorPad::Side::right);
    quizBegan();
    const Size picture = _outline->getImage()->getNaturalSize();
    const float scale = picture.scaleToFit(area.size) * linePictureShare;
    for (Math_Object* object : _objects) {
        object->setObjectSize(picture * scale);
        object->setPosition(area.center());
        addChildNode(object, object == _outline ? 1 : 3);
    }
    kit::enter(_objects, {.type = kit::ObjectShowType::fade, .gap = 0.f});
    _painting.listen(10);
}

void ColorPictureQuiz::onStartQuestion() {
    enableControlQuiz();
}

ColorPictureQuiz::PicturePart* ColorPictureQuiz::partOf(const Math_Object* object) {
    const auto part = std::ranges::find(_parts, object, &PicturePart::object);
    return part == _parts.end() ? nullptr : &*part;
}

void ColorPictureQuiz::onStroke(Math_Object* object) {
    PicturePart* part = partOf(object);
    if (!part || part->painted || !_pad.readyToPaint(object)) return;
    const bool asked = !_onePart || part == &askedPart();
    if (!asked || _pad.color() != part->color) {
        object->onTouchObject(false);
        return countWrongAnswer();
    }
    paint(*part);
    guide()->resetIncorrectCount();
    if (std::ranges::all_of(_parts, &PicturePart::painted) || _onePart) solve(0);
}

void ColorPictureQuiz::paint(PicturePart& part) {
    part.painted = true;
    part.object->setImage(part.colored);
    part.object->setComparisonValue("color", part.color);
    math::feedback::playEffect(fmt::format("effect_{}", randomInt(1, 4)), part.object, anchorOf(part), 20);
    playEffect(randomBool() ? "fun/kissing.mp3" : "fun/yaya.mp3");
}

Vec2 ColorPictureQuiz::anchorOf(const PicturePart& part) const {
    return kit::placeOnPicture(_trace, part.blank->getComparisonValue("number"), *_outline);
}

Vec2 ColorPictureQuiz::fingerPointOf(const PicturePart& part) const {
    if (part.marked) return anchorOf(part);
    const auto covers = [&](Vec2 point) { return _painting.partAt(point) == part.object; };
    return deepestPoint(part.object->getImage()->getWorldBox(), covers).value_or(anchorOf(part));
}

std::optional<kit::ColorPad::Paint> ColorPictureQuiz::nextPaint() const {
    if (getState() != State::playing) return std::nullopt;
    const auto wanted = [&]() -> const PicturePart* {
        if (_onePart) return askedPart().painted ? nullptr : &askedPart();
        const auto left = std::ranges::find(_parts, false, &PicturePart::painted);
        return left == _parts.end() ? nullptr : &*left;
    }();
    if (!wanted) return std::nullopt;
    // The hand always goes from the pen to the part, also when that pen is in use.
    return kit::ColorPad::Paint{wanted->color, wanted->object, fingerPointOf(*wanted), true};
}
