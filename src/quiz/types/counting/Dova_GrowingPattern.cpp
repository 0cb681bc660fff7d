#include "quiz/types/counting/Dova_GrowingPattern.h"

#include "engine/widgets/ImageView.h"
#include "quiz/content/widgets/BlockPictures.h"

using namespace engine;

namespace {

/// The board's middle, as shares of the screen, before the question bar lowers it.
constexpr Vec2 boardPlace{0.5f, 0.625f};
constexpr Size cellGap{1.5f, 1.5f};
constexpr float boardMargin = 16;
constexpr float pieceShare = 0.8f;

/// Which pictures a row shows after its first piece, which always shows picture 0.
struct Pattern {
    int middle;
    int last;
    int pictureCount;

    int pictureAt(int place, int length) const { return place == 0 ? 0 : place == length - 1 ? last : middle; }
};

/// Any other word, such as "same", shows the first picture in every piece.
Pattern readPattern(const Json& game) {
    constexpr Pattern same{0, 0, 3};
    return kit::readModeOr<Pattern>(
        game, {0, 1, 2}, "pattern_type",
        {{"left", {1, 1, 2}}, {"right", {0, 1, 2}}, {"left-right", {1, 2, 3}}, {"same", same}}, same);
}

/// Read once, with its defaults, and checked.
struct GrowingPatternOptions {
    Pattern pattern;
    /// Of the first row, and how many rows there are.
    kit::Range firstLengths;
    kit::Range rows;
    /// What the pictures share.
    std::string same;
    Size cell;

    static GrowingPatternOptions read(const Json& options) {
        const Json game = options["game"];
        return {.pattern = readPattern(game),
                .firstLengths = kit::readRange(game, {2, 2}, "min_number", {2, 20}),
                .rows = kit::readRange(game, {2, 2}, "row_number", {1, 10}),
                .same = kit::readText(options, "none", {"object", "icon"}),
                .cell = kit::readSize(options, {"object", "size"})};
    }
};

}  // namespace

void Dova_GrowingPattern::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const GrowingPatternOptions options = GrowingPatternOptions::read(readOptions());
    const Pattern pattern = options.pattern;
    const int firstLength = drawNumber(options.firstLengths);
    const int rowCount = drawSecondNumber(options.rows);
    const int columns = firstLength + rowCount;
    const Images pictures = _data->getImages(pattern.pictureCount, options.same);

    _cell = options.cell;
    _cell = _cell * std::min({1.f, 0.9f * getWidth() / (columns * _cell.width),
                              0.52f * getHeight() / ((rowCount + 1) * _cell.height)});
    const auto createPiece = [&](int picture, TouchPermission touch) {
        return createObject(picture, touch, pictures.at(picture), nullptr, _cell * pieceShare);
    };
    for (int length = firstLength; length < columns; ++length) {
        Objects& row = _rows.emplace_back();
        for (int place = 0; place < length; ++place)
            row.push_back(createPiece(pattern.pictureAt(place, length), TouchPermission::none));
    }
    for (int place = 0; place < columns; ++place)
        _palette.addSlot(_cell - cellGap, math::comparison::valueOf(*pictures[pattern.pictureAt(place, columns)]), {});
    for (int picture = 0; picture < pattern.pictureCount; ++picture)
        _palette.addCard(createPiece(picture, TouchPermission::drag));
    _palette.rules = {.key = Key::id, .endless = true};
    // The row to build leaves after the rows above it, one row after another.
    _palette.rules.slotsLeave = kit::Motion{.delay = _rows.size() * kit::stagger, .gap = 0};
    flow.sceneryFade = {.delay = 0.5f, .seconds = 0.3f};
    askAbout(pictures);
}

Vec2 Dova_GrowingPattern::boardCenter() const {
    const float half = _cell.height * (_rows.size() + 1) / 2 + boardMargin;
    const Vec2 place = getContentSize().at(boardPlace);
    return {place.x, kit::belowQuestionAt(place.y, half)};
}

Vec2 Dova_GrowingPattern::cellCenter(std::size_t row, std::size_t column) const {
    return boardCenter() + _cell.at(column + 0.5f - _palette.slots().size() / 2.f, _rows.size() / 2.f - row);
}

void Dova_GrowingPattern::onStart() {
    quizBegan();
    addBoard();
    for (std::size_t row = 0; row < _rows.size(); ++row) {
        for (std::size_t column = 0; column < _rows[row].size(); ++column)
            _rows[row][column]->setPosition(cellCenter(row, column));
        addAll(_rows[row]);
        kit::showInTurn(_rows[row], 0.5f + row * kit::stagger, ShowType::scale, 0);
    }
    for (Math_Slot* slot : _palette.slots()) slot->setPosition(cellCenter(_rows.size(), slot->getId()));
    addAll(_palette.slots());
    kit::layOut(_palette.cards(), kit::band(0, 0.3f));
    addAll(_palette.cards());
    kit::showInTurn(_palette.cards(), 0.5f, ShowType::bottom);
}

void Dova_GrowingPattern::addBoard() {
    // Grey are the cells of a row that hold no piece. From the second column after the row's number on, as a first row
    // of two pieces has it, would grey the pieces themselves where the first row is longer.
    constexpr Color unusedTint{190, 200, 210};
    const std::size_t columns = _palette.slots().size();
    const Size grid{_cell.width * columns, _cell.height * (_rows.size() + 1)};
    addTile("common/frame/square1.png", grid + Size{2 * boardMargin, 2 * boardMargin}, boardCenter(), colors::white);
    for (std::size_t row = 0; row <= _rows.size(); ++row) {
        const bool toBuild = row == _rows.size();
        for (std::size_t column = 0; column < columns; ++column) {
            addTile(toBuild ? "common/frame/square5.png" : "common/frame/square3.png", _cell - cellGap,
                    cellCenter(row, column), toBuild || column < _rows[row].size() ? colors::white : unusedTint);
        }
    }
}

void Dova_GrowingPattern::addTile(std::string_view picture, Size size, Vec2 position, Color tint) {
    auto* tile = make<ImageView>();
    math::func::setSlicedPicture(tile, getUIPath(picture), 0.4f, 0.4f);
    tile->setFixedSize(size);
    tile->setColor(tint);
    addScenery(tile, position);
    kit::fadeInAfter(tile, 0, 0.3f);
}

void Dova_GrowingPattern::onComplete() {
    for (std::size_t row = 0; row < _rows.size(); ++row)
        kit::hideInTurn(_rows[row], row * kit::stagger, ShowType::scale, 0);
    Quiz::onComplete();
}
