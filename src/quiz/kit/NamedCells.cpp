/*
 * Draws a plate with a row of headings over a grid of cells, and uses it in two ways: as a row of
 * slots, one under each heading, and as a chart that writes numbers digit by digit under their
 * places. Both take their geometry from `boardSize` and `makeBoard`, which builds the pieces
 * without putting them on the screen. `drawBoard` then adds the pieces to the quiz one by one,
 * while `showInPlaces` gathers them under a single node.
 */
#include "quiz/kit/NamedCells.h"

#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/widgets/BlockPictures.h"
#include "quiz/content/widgets/BlockText.h"
#include "quiz/content/widgets/ShowMotion.h"

using namespace engine;

namespace kit {

// Slot i takes i as its id and `wanted[i]` as its value, and stands under heading i.
NamedCells::NamedCells(const math::Images& headings, const std::vector<math::comparison::Value>& wanted, Size cellSize)
    : _headings(headings), _cellSize(cellSize) {
    // The equal counts are what let `show` index the column centres by slot.
    math::requireSetup(!headings.empty() && headings.size() == wanted.size(), "its table has no cells");
    for (std::size_t i = 0; i < wanted.size(); ++i)
        _cells.push_back(Quiz::createSlot(static_cast<int>(i), cellSize, wanted[i]));
}

Size NamedCells::size() const {
    return boardSize(_headings.size(), 1, _cellSize);
}

void NamedCells::show(Quiz& quiz, Rect area) {
    // `drawBoard` returns a temporary, so its first row is copied here; a reference to it would
    // dangle.
    const std::vector<Vec2> centres = drawBoard(quiz, _headings, 1, _cellSize, area).front();
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        _cells[i]->setPosition(centres[i]);
        quiz.addChildNode(_cells[i], 2);
        _cells[i]->onShow(0.5f);
    }
}

namespace {

constexpr float headingHeight = 70;
constexpr float boardMargin = 24;

float columnWidth(Size cellSize) {
    // Columns are wider than their cells to leave room for the headings: a cell 110 wide gets a
    // column of 230, one 200 wide a column of 320.
    return std::max(cellSize.width * 1.6f, 230.f);
}

}  // namespace

Size boardSize(std::size_t columns, int rows, Size cellSize) {
    // The margin counts once across, half at each side, but twice in height, in full above the
    // headings and below the last row.
    return {columnWidth(cellSize) * columns + boardMargin, cellSize.height * rows + headingHeight + 2 * boardMargin};
}

namespace {

/// A board's plate and headings around a point, not yet on the screen, each with its z-order; and the centre of each
/// cell, row by row from the top, each row from the left.
struct Board {
    std::vector<std::pair<Node*, int>> pieces;
    std::vector<std::vector<Vec2>> centres;
};

Board makeBoard(const math::Images& headings, int rows, Size cellSize, Vec2 center) {
    // The qualified name is needed because the new variable already hides the function in its own
    // initializer.
    const float columnWidth = ::kit::columnWidth(cellSize);
    const Size size = boardSize(headings.size(), rows, cellSize);
    Board board;
    auto* plate = make<ImageView>();
    math::func::setSlicedPicture(plate, Quiz::getUIPath("common/groupbg.png"), 0.3f, 0.3f);
    plate->setFixedSize(size);
    plate->setPosition(center);
    board.pieces.emplace_back(plate, 1);

    // `left` is the centre of the first column, not its edge: three columns of 230 start 230 left
    // of the middle.
    const float left = center.x - columnWidth * (headings.size() - 1) / 2.f;
    // `top` is the upper edge of the first row, with y growing upward. Two rows of 80 make a plate
    // 278 high, so `top` is 45 above the centre and the rows are centred at +5 and -75.
    const float top = center.y + size.height / 2 - boardMargin - headingHeight;
    for (std::size_t i = 0; i < headings.size(); ++i) {
        Label* heading = math::text::makeCaption(38, headings[i]->getText("name_1"));
        heading->setPosition({left + columnWidth * i, top + headingHeight / 2 + 4});
        board.pieces.emplace_back(heading, 2);
    }
    board.centres.resize(rows);
    for (int row = 0; row < rows; ++row) {
        for (std::size_t i = 0; i < headings.size(); ++i)
            board.centres[row].push_back({left + columnWidth * i, top - cellSize.height * (row + 0.5f)});
    }
    return board;
}

}  // namespace

std::vector<std::vector<Vec2>> drawBoard(Quiz& quiz, const math::Images& headings, int rows, Size cellSize, Rect area) {
    Board board = makeBoard(headings, rows, cellSize, area.center());
    for (const auto& [piece, z] : board.pieces) {
        quiz.addScenery(piece, piece->getPosition(), z);
        fadeInAfter(piece, 0.25f);
    }
    return board.centres;
}

void showInPlaces(Quiz& quiz, const Numbers& numbers, Vec2 center) {
    math::requireSetup(!numbers.empty(), "its chart has no numbers");
    constexpr Size cell{110, 80};
    // The largest number sets the columns for every row, so the numbers are expected not to be
    // negative.
    const int places = static_cast<int>(std::to_string(std::ranges::max(numbers)).size());
    const int rows = static_cast<int>(numbers.size());
    // Lowered, if need be, to stand clear of the question bar.
    center.y = belowQuestionAt(center.y, boardSize(places, rows, cell).height / 2);
    // The chart is one piece, drawn about its middle, so that it pops up whole.
    auto* chart = make<Node>();
    chart->setCascadeOpacity(true);
    // Built around the origin, since the pieces become children of the chart, which is itself
    // placed at `center`.
    const Board board = makeBoard(placeHeadings(places), rows, cell, {});
    for (const auto& [piece, z] : board.pieces) chart->addChild(piece, z);
    for (std::size_t row = 0; row < numbers.size(); ++row) {
        const std::string digits = std::to_string(numbers[row]);
        for (std::size_t j = 0; j < digits.size(); ++j) {
            Label* digit = math::text::makeCaption(64, std::string(1, digits[j]));
            // Aligns digits to the right, so that ones stand under ones: with three places, the 4
            // of 42 goes to column 3 - 2 + 0 = 1, the tens.
            digit->setPosition(board.centres[row][places - digits.size() + j]);
            chart->addChild(digit, 2);
        }
    }
    quiz.addScenery(chart, center, 1);
    chart->run(sequence(delayFor(0.5f), math::animation::entrance(*chart, ObjectShowType::scale)));
}

math::Images placeHeadings(int digits) {
    static const std::vector<std::string> places{"ones", "tens", "hundreds", "thousands", "ten thousands"};
    math::requireSetup(digits >= 1 && digits <= std::ssize(places), "its number has no places to head");
    math::Images headings;
    // Counts down so that the highest place comes first: 3 digits give hundreds, tens, ones.
    for (int place = digits - 1; place >= 0; --place) headings.push_back(Quiz::getTextByTextGroup(places[place]));
    return headings;
}

}  // namespace kit
