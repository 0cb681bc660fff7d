#include "quiz/types/colouring/PatternColorQuiz.h"

#include "engine/Engine.h"
#include "quiz/kit/Comparing.h"

using namespace engine;

void PatternColorQuiz::initQuiz(kq::db::RunActivity activity) {
    Math_Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions());
    _blanks = options.blanks;
    // One picture of each colour, and the white one to colour.
    _pieces.emplace(kit::PatternPieces::coloured(*this, *_data, options.pieces, options.same));
    _pattern = kit::Pattern::draw(_pieces->count(), options.shape);
    _length = _blanks == Blanks::end ? _pattern.length() : _pattern.length() / 2;

    for (int place = 0; place < _pattern.length(); ++place) createPlace(place, _pattern.isOpen(place), options.size);
    _pad.next = [this] { return nextPaint(); };
    parseQuestion();
    requireOneQuestion();
    _question->setOptionalTexts(Images{_pieces->blank()});
}

PatternColorQuiz::Options PatternColorQuiz::Options::read(const Json& options) {
    const Json& game = options["game"];
    // Any other word leaves both the end of the row and a second row blank.
    const Blanks blanks =
        kit::readModeOr(game, Blanks::end, "game_play",
                        {{"continue", Blanks::end}, {"line", Blanks::secondRow}, {"both", Blanks::both}}, Blanks::both);
    kit::PatternShape shape = kit::PatternShape::read(options);
    shape.lengths = kit::readRange(game, {3, 3}, "number", {2, 12});
    // A second row alone leaves the first shown whole.
    shape.openings =
        blanks == Blanks::secondRow ? kit::Range{0, 0} : kit::readRange(game, {1, 1}, "missing", kit::oneOrMore);
    shape.where = kit::Openings::atEnd;
    shape.secondRow = blanks != Blanks::end;
    // Whatever kind "pattern.type" names, the places show pictures that differ in colour; a misspelt kind is still
    // named for the author, as in the other pattern quizzes.
    kit::readModeOr(
        options, std::string("icon"), {"pattern", "type"},
        {{"icon", std::string("icon")}, {"size", std::string("size")}, {"position", std::string("position")}},
        std::string("icon"));
    return {.blanks = blanks,
            .shape = shape,
            .size = kit::readSize(options, {"object", "size"}, {130, 130}),
            .pieces = kit::readRange(options, {}, {"pattern", "piece"}, {1, 6}),
            .same = kit::readPictureKey(options, "none", {"icon", "same"})};
}

void PatternColorQuiz::createPlace(int id, bool blank, Size size) {
    Math_Object* place = createObject(id, blank ? TouchPermission::tap : TouchPermission::none,
                                      blank ? _pieces->blank() : pictureAt(id), nullptr, size);
    if (blank) {
        place->setTouchCallback([this](Math_Object* tapped) { onTouchedObject(tapped); });
    }
    _objects.push_back(place);
}

void PatternColorQuiz::onStart() {
    std::vector<std::string> colors;
    for (const ImageRef& piece : _pieces->pictures()) colors.push_back(math::colorOf(piece));
    const Rect area = _pad.show(colors, kit::ColorPad::Side::bottom);
    quizBegan();
    const Objects first(_objects.begin(), _objects.begin() + _length);
    if (_blanks == Blanks::end) {
        // One row, its middle at 0.65 of the height, spread over the width that the pad leaves.
        const float height = first.front()->getContentSize().height;
        const float middle = kit::belowQuestionAt(0.65f * getHeight(), height / 2);
        kit::layOutInLine(first, {area.origin.x, middle - height, area.size.width, 2 * height});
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
    // A touch before any pen, or with another colour than the place's, is wrong: the place stays blank, and the next
    // touch is taken at once.
    if (!_pad.readyToPaint(place, kit::ColorPad::WithoutPen::wrongAtOnce)) return;
    const std::string wanted = colorAt(place->getID());
    if (_pad.color() != wanted) {
        place->onTouchObject(false);
        return countWrongAnswerAtOnce();
    }
    interruptQuestion();
    place->setImage(pictureAt(place->getID()));
    place->setComparisonValue("color", wanted);
    place->onTouchObject(true);
    place->setLocked(true);
    guide()->resetIncorrectCount();
    if (!nextPaint()) solve(0);
}

std::optional<kit::ColorPad::Paint> PatternColorQuiz::nextPaint() const {
    for (Math_Object* place : _objects) {
        if (place->getComparisonValue().color == "white") return kit::ColorPad::Paint{colorAt(place->getID()), place};
    }
    return std::nullopt;
}
