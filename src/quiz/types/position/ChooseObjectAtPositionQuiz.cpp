#include "quiz/types/position/ChooseObjectAtPositionQuiz.h"

#include "engine/Engine.h"
#include "engine/Random.h"

using namespace engine;
using kit::Place;
using math::colorOf;
using math::isWhite;

namespace {

constexpr int mostPens = 4;

}  // namespace

ChooseObjectAtPositionQuiz::Options ChooseObjectAtPositionQuiz::Options::read(const Json& options) {
    const Json& game = options["game"];
    // Every other word of these: the place above or below another, and a third picture like the first.
    const Ask ask = kit::readModeOr(game, Ask::leftRight, "position",
                                    {{"left_right", Ask::leftRight},
                                     {"top_bottom", Ask::topBottom},
                                     {"next_to", Ask::nextTo},
                                     {"above_below", Ask::aboveBelow}},
                                    Ask::aboveBelow);
    const bool colors = kit::readFlag(game, false, "color");
    return {
        .ask = ask,
        .colors = colors,
        .pickPen = colors && kit::readFlag(game, false, "color_pick"),
        .pictures = ask == Ask::nextTo ? kit::Range{3, 3} : kit::readRange(game, {2, 3}, "number_object", {2, 3}),
        .allDiffer = kit::readModeOr(game, true, "icon", {{"random", true}, {"fixed", false}}, false),
        .askedPlace = kit::AskedPlace::read(game, 4),
        .same = colors ? "none" : kit::readText(options, "none", {"icon", "same"}),
    };
}

void ChooseObjectAtPositionQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions());
    _ask = options.ask;
    _colors = options.colors;
    _pickPen = options.pickPen;
    const int count = _ask == Ask::nextTo ? 3 : drawNumber(options.pictures);
    _line = _ask == Ask::leftRight || _ask == Ask::nextTo ? kit::PlaceGrid::row(count) : kit::PlaceGrid::column(count);

    kit::AskedPlace rule{.fixedBelow = 2};
    if (_ask == Ask::nextTo) rule = {.fixedBelow = 0};
    if (count == 3 && (_ask == Ask::leftRight || _ask == Ask::topBottom)) rule = {.fixedBelow = 3, .anyFrom = 4};
    const Place place =
        rule.settle(options.askedPlace, count, [this](kit::Range range) { return drawSecondNumber(range); });
    // Next to the picture at one end of the row: the one in the middle.
    _right = _ask == Ask::nextTo ? 1 : _line.cellAt(place);

    const Row row = _colors ? whiteRow(options, count, place) : pictureRow(options, count, place);
    const Size size = !_line.isRow() && count == 3 ? Size{150, 150} : Size{200, 200};
    for (int cell = 0; cell < count; ++cell) {
        // Another thing may stand among the white ones, and is not to be coloured.
        const bool touched = !_colors || row.cells[cell]->path == row.cells[_right]->path;
        _objects.push_back(
            createObject(cell, touched ? TouchPermission::tap : TouchPermission::none, row.cells[cell], nullptr, size));
        if (_colors && touched) {
            _objects.back()->setTouchCallback([this](Math_Object* picture) { onTouchedToColor(picture); });
        }
    }
    if (_colors) {
        _pad.next = [this] { return nextPaint(); };
    } else {
        _chooser.offer(_objects[_right]);
    }

    parseQuestion();
    _question->setOptionalTexts(row.named);
    if (_colored) _question->setOptionalTexts("color", kit::textsOf({_colored}, "color"));
    // The words of the places stand in the order of their numbers: the first, the last, the middle.
    _question->setKeywordValue(_ask == Ask::nextTo ? 0 : static_cast<int>(place));
}

ChooseObjectAtPositionQuiz::Row ChooseObjectAtPositionQuiz::pictureRow(const Options& options, int count, Place place) {
    // Three that differ where the middle is asked of a row or a column, as the ends alone would give it away.
    const bool middle = place == Place::middle && _ask != Ask::nextTo;
    const int drawn = count == 3 && !options.allDiffer && !middle ? 2 : count;
    Images pictures = _data->getImages(drawn, options.same);
    math::requireSetup(std::ssize(pictures) == drawn, "it has too few pictures that share " + options.same);
    Row row;
    if (count == 2) {
        // Pictures that know their own place, such as a left and a right shoe, stand there.
        if (_ask == Ask::leftRight && !pictures[0]->getText("position").empty()) {
            std::ranges::sort(pictures, {}, [](const ImageRef& p) { return p->getText("position"); });
        }
        row.cells = pictures;
    } else if (drawn == 3) {
        row.cells = pictures;
    } else if (_ask == Ask::nextTo) {
        // The picture at one end, and two alike: only the one beside it is next to it.
        row.cells = place == Place::first ? Images{pictures[0], pictures[1], pictures[1]}
                                          : Images{pictures[1], pictures[1], pictures[0]};
    } else {
        row.cells = {pictures[0], pictures[1], pictures[0]->clone()};
    }
    const int beside = _ask == Ask::nextTo ? (place == Place::first ? 0 : 2) : _right == 0 ? 1 : count - 2;
    row.named = {row.cells[_right], row.cells[beside]};
    if (_ask == Ask::nextTo) row.named = {row.cells[beside]};
    return row;
}

ChooseObjectAtPositionQuiz::Row ChooseObjectAtPositionQuiz::whiteRow(const Options& options, int count, Place place) {
    Images colours = _data->getImages(0, "name_1", kqdata::White::With);
    math::requireSetup(colours.size() >= 2 && isWhite(colours.back()),
                       "it has no white picture and a coloured one of one thing");
    const ImageRef white = colours.back();
    colours.pop_back();
    std::erase_if(colours, isWhite);
    _colored = pickOne(colours);
    _targetColor = colorOf(_colored);

    // Another thing, to stand among the white ones where the row would give the place away.
    Images others = getImageList();
    std::erase_if(others,
                  [&](const ImageRef& p) { return isWhite(p) || p->getText("name_1") == white->getText("name_1"); });
    const auto copy = [&] { return white->clone(); };
    Row row;
    if (count == 2) {
        row.cells = {white, copy()};
    } else {
        const bool plain = (_ask == Ask::leftRight && place == Place::middle) ||
                           (_ask == Ask::topBottom && (place == Place::middle || options.allDiffer));
        if (plain) {
            row.cells = {white, copy(), copy()};
        } else {
            math::requireSetup(!others.empty(), "it has no other thing to stand among the white ones");
            const ImageRef other = pickOne(others);
            row.cells = _ask == Ask::nextTo
                            ? (place == Place::first ? Images{other, white, copy()} : Images{white, copy(), other})
                            : Images{white, other, copy()};
        }
    }
    row.named = {row.cells[_right], row.cells[count == 2 ? 1 - _right : (_right == 1 ? 0 : 1)]};
    if (_ask == Ask::nextTo) row.named = {row.cells[_right], row.cells[place == Place::first ? 0 : 2]};

    _penColors = {_targetColor};
    Images pens = getColors(true);
    shuffleList(pens);
    for (const ImageRef& pen : pens) {
        const std::string name = pen->getText("name_1", math::MathLanguage::English);
        if (std::ssize(_penColors) < mostPens && std::ranges::count(_penColors, name) == 0) _penColors.push_back(name);
    }
    shuffleList(_penColors);
    return row;
}

void ChooseObjectAtPositionQuiz::onTouchedToColor(Math_Object* picture) {
    if (getState() != State::playing || !_pad.readyToPaint(picture)) return;
    const bool right = _pad.color() == _targetColor && picture == _objects[_right];
    picture->onTouchObject(right);
    if (!right) return onExplanation(false);
    picture->setImage(_colored);
    picture->setLocked(true);
    // The praise comes half a second after the touch, with the pause before it.
    solve(0);
}

std::optional<kit::ColorPad::Paint> ChooseObjectAtPositionQuiz::nextPaint() const {
    if (!_colors || _objects[_right]->isLocked()) return std::nullopt;
    return kit::ColorPad::Paint{_targetColor, _objects[_right]};
}

void ChooseObjectAtPositionQuiz::onStart() {
    Rect area = kit::belowQuestion(0, 20);
    if (_pickPen)
        area = _pad.show(_penColors, _line.isRow() ? kit::ColorPad::Side::bottom : kit::ColorPad::Side::right);
    quizBegan();
    // Clear of the question bar on wide screens too.
    area.size.height -= 30;
    // A column of two stands 100 apart, of three 50.
    const float gap = _line.isRow()        ? (_colors && _line.count() == 3 ? 80.f : 150.f)
                      : _line.count() == 2 ? 100.f
                                           : 50.f;
    _line.placeInCells(Nodes(_objects), area, gap);
    _shown.showWhereTheyAre();
}

void ChooseObjectAtPositionQuiz::onStartQuestion() {
    // Without a pad the colour is given, and the first tap on the right picture colours it.
    if (_colors && !_pickPen) _pad.setColor(_targetColor);
    Quiz::onStartQuestion();
}
