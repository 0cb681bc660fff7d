#include "quiz/types/colouring/PatternColorQuiz.h"

#include "engine/Engine.h"

using namespace engine;

void PatternColorQuiz::initQuiz(kq::db::RunActivity activity) {
    Math_Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions());
    _blanks = options.blanks;
    _length = drawNumber(options.lengths);
    const int missing = _blanks == Blanks::secondRow ? 0 : drawSecondNumber(options.missing);
    // Without a place of the row to see, the pattern could be anything.
    math::requireSetup(missing < _length, "it leaves no place of its row to see");

    const int pieces = options.pieces.draw();
    const int unitLength = options.unitLengths.draw();
    math::requireSetup(pieces >= 1 && (unitLength >= 1 || options.growing), "its pattern has no colours");
    math::requireSetup(!options.growing || pieces >= 2, "a growing pattern needs two colours");
    Images pictures = _data->getImages(pieces, options.same, kqdata::White::With);
    _blank = pictures.back();
    pictures.pop_back();
    math::requireSetup(_blank->getText("color") == "white", "it has no white picture to colour");
    _pieces = pictures;
    shuffleList(_pieces);
    _pattern = std::make_unique<PatternCreator>(pieces, unitLength, options.growing ? "growing" : options.kind, true);
    for (const ImageRef& piece : _pieces) _pattern->addPatternImage(piece);
    if (options.growing) _pattern->setGrowingType(PatternCreator::PatternGrowingType::MIDDLE_GROWS);
    _pattern->setPatternListSize(_blanks == Blanks::end ? _length : 2 * _length);

    for (int place = 0; place < _length; ++place) createPlace(place, place >= _length - missing, options.size);
    if (_blanks != Blanks::end) {
        for (int place = _length; place < 2 * _length; ++place) createPlace(place, true, options.size);
    }
    _pad.next = [this] { return nextPaint(); };
    parseQuestion();
    requireOneQuestion();
    _question->setOptionalTexts(Images{_blank});
}

PatternColorQuiz::Options PatternColorQuiz::Options::read(const Json& options) {
    const Json& game = options["game"];
    const Json& pattern = options["pattern"];
    // Any other word leaves both the end of the row and a second row blank.
    return {.blanks = kit::readModeOr(game, Blanks::end, "game_play",
                                      {{"continue", Blanks::end}, {"line", Blanks::secondRow}, {"both", Blanks::both}},
                                      Blanks::both),
            .lengths = kit::readRange(game, {3, 3}, "number", {2, 12}),
            .missing = kit::readRange(game, {1, 1}, "missing", kit::oneOrMore),
            .size = kit::readSize(options, {"object", "size"}, {130, 130}),
            .pieces = kit::readRange(pattern, {}, "piece", {1, 6}),
            .unitLengths = kit::readRange(pattern, {}, "size", {0, 12}),
            // Whatever the kind, the places show the pattern's pictures, which differ in colour.
            .kind = kit::readMode(
                pattern, std::string("icon"), "type",
                {{"icon", std::string("icon")}, {"size", std::string("size")}, {"position", std::string("position")}}),
            .growing = kit::readMode(pattern, false, "class", {{"normal", false}, {"growing", true}}),
            .same = kit::readText(options, "none", {"icon", "same"})};
}

void PatternColorQuiz::createPlace(int id, bool blank, Size size) {
    Math_Object* place = createObject(id, blank ? TouchPermission::tap : TouchPermission::none,
                                      blank ? _blank : _pattern->getImageAt(id), nullptr, size);
    if (blank) {
        place->setColoring(true);
        place->setTouchCallback([this](Math_Object* tapped) { onTouchedObject(tapped); });
    }
    _objects.push_back(place);
}

void PatternColorQuiz::onStart() {
    std::vector<std::string> colors;
    for (const ImageRef& piece : _pieces) colors.push_back(piece->getText("color"));
    const Rect area = _pad.show(colors, kit::ColorPad::Side::bottom);
    quizBegan();
    const Objects first(_objects.begin(), _objects.begin() + _length);
    if (_blanks == Blanks::end) {
        kit::layOutInLine(first, area);
    } else {
        const Objects second(_objects.begin() + _length, _objects.end());
        const float half = area.size.height / 2;
        kit::layOutInLine(first, {area.origin.x, area.origin.y + half, area.size.width, half});
        kit::layOutInLine(second, {area.origin.x, area.origin.y, area.size.width, half});
    }
    for (Math_Object* place : _objects) place->fitObjectSize();
    _places.showWhereTheyAre({}, 2);
}

void PatternColorQuiz::onTouchedObject(Math_Object* place) {
    if (!_pad.readyToPaint(place)) return;
    const std::string wanted = colorAt(place->getID());
    const auto piece =
        std::ranges::find_if(_pieces, [&](const ImageRef& each) { return each->getText("color") == _pad.color(); });
    if (_pad.color() != wanted || piece == _pieces.end()) {
        place->onTouchObject(false);
        return countWrongAnswer();
    }
    interruptQuestion();
    place->setImage(*piece);
    place->setComparisionValue("color", wanted);
    place->onTouchObject(true);
    place->setLocked(true);
    guide()->resetIncorrectCount();
    if (!nextPaint()) solve(0);
}

std::optional<kit::ColorPad::Paint> PatternColorQuiz::nextPaint() const {
    for (Math_Object* place : _objects) {
        if (place->getComparisionValue().color == "white") return kit::ColorPad::Paint{colorAt(place->getID()), place};
    }
    return std::nullopt;
}
