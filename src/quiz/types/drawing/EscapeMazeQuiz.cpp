/*
 * Builds a grid maze whose path from the left column to the right one spells a repeating pattern,
 * a sorted row of pictures or a count, and lets the child trace it with a finger. initQuiz reads
 * the options, draws the random sizes, settles the pattern items and the maze, and makes one
 * object per cell; onStart then lays out the grid and listens for touches. Each touch goes through
 * step, which compares the touched cell with target, the next cell of the path. The list _traced
 * is the shared measure of progress: it grows by one with each accepted cell and outlives a lifted
 * finger. When it is as long as the path, the ending replays it and reports a right answer.
 */
#include "quiz/types/drawing/EscapeMazeQuiz.h"

#include <cctype>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/draw/Label.h"
#include "quiz/content/model/ActivityData.h"
#include "quiz/kit/Comparing.h"
#include "quiz/kit/Staging.h"

using namespace engine;

namespace {

// The longest side that a cell may have, however few the rows and columns; both sizings in onStart
// keep to it.
constexpr float largestCell = 125;
/// Beside a cell that touches no path cell, a distractor from this draw of 100 on, and a pattern item below.
constexpr int distractorShare = 45;

// The sorting key for the ordered kinds, in capitals so that case does not affect the order. The
// cast to unsigned char is needed because std::toupper is undefined for a negative char other than
// EOF.
std::string upperName(const math::ImageRef& picture) {
    std::string name = picture->getText("name_1");
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

// Turns the activity's settings into one checked value. The optional fields double as switches: an
// empty countStep, patternNumbers or fixedIcons means that this way of filling the maze is off.
EscapeMazeQuiz::Options EscapeMazeQuiz::Options::read(const Json& data) {
    const Json game = data["game"];
    const Json icon = data["icon"];
    Options options{
        // Any other order than these two descends.
        .kind = kit::readModeOr(game, Kind::pattern, {"pattern", "kind"},
                                {{"normal", Kind::pattern}, {"a-z", Kind::ascending}, {"z-a", Kind::descending}},
                                Kind::descending),
        .pieces = kit::readRange(game, {2, 2}, {"pattern", "piece"}, {1, 10}),
        .unitLength = kit::readRange(game, {2, 2}, {"pattern", "size"}, {1, 10}),
        .pathSize = kit::readRange(game, {0, 0}, "path_size", {0, 100}),
        // Any other type shows distractors beside the path.
        .mazeType = kit::readModeOr(
            game, MazeType::pattern, "maze_type",
            {{"pattern", MazeType::pattern}, {"same", MazeType::same}, {"distractors", MazeType::distractors}},
            MazeType::distractors),
        .fixedIcons = std::nullopt,
        .countStep = std::nullopt,
        .countStarts = {1, 10},
        .patternNumbers = std::nullopt,
        .tens = false,
        .columns = kit::readRange(game, {4, 4}, {"mazes", "column"}, {1, 10}),
        .rows = kit::readRange(game, {3, 3}, {"mazes", "row"}, {1, 10}),
        .sameKey = kit::readText(icon, "none", "same"),
        .differentKey = kit::readPictureKey(icon, "id", "different"),
        // Any other way takes the pattern's own pictures.
        .select = kit::readModeOr(icon, Select::byList, "select_type",
                                  {{"by_icon", Select::byIcon}, {"by_list", Select::byList}}, Select::byIcon),
        .distractors = kit::readRange(icon, {0, 0}, "number_fuzzy", {0, 20}),
    };
    if (kit::readFlag(game, false, {"fix_icons", "enable"}))
        options.fixedIcons = game.getInts({"fix_icons", "indexes"});
    // A count takes precedence: when both number settings are enabled, the number pattern is not
    // even read. With both off, the cells show pictures.
    if (kit::readFlag(game, false, {"skip_count", "enable"})) {
        options.countStep = kit::readInt(game, 1, {"skip_count", "value"}, {1, 100});
        options.countStarts = {kit::readInt(game, 1, {"skip_count", "start", "minimum"}),
                               kit::readInt(game, 10, {"skip_count", "start", "maximum"})};
    } else if (kit::readFlag(game, false, {"number_pattern", "enable"})) {
        options.patternNumbers = kit::Range{kit::readInt(game, 1, {"number_pattern", "minimum"}),
                                            kit::readInt(game, 10, {"number_pattern", "maximum"})};
        // Any other mode shows tens.
        options.tens =
            !kit::readModeOr(game, true, {"number_pattern", "rand_mode"}, {{"free", true}, {"tens", false}}, false);
    }
    return options;
}

// The order of steps matters here. Pictures of a pattern are chosen before the maze, whose
// acceptance test reads them; the numbers of a count are made after it, since their number is the
// path's length. The cells come last, as cellPicture needs both the maze and the items.
void EscapeMazeQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions());
    _mazeType = options.mazeType;
    _select = options.select;
    _differentKey = options.differentKey;

    // The start of a count, drawn before the maze as the numbers are.
    int start = 1;
    if (const std::optional<int> step = options.countStep) {
        const kit::Range starts = options.countStarts;
        // Counting by twos keeps the parity of the minimum: with starts from 4 to 10 this is 0 + 2
        // * n, with n drawn from 2 to 5, so an even start.
        if (*step == 2) {
            start = starts.minimum % 2 + 2 * drawSecondNumber({starts.minimum / 2, starts.maximum / 2});
        } else if (*step == 1) {
            start = drawSecondNumber(starts);
        } else {
            // Other steps start on one of their own multiples: a step of 5 with starts from 10 to
            // 30 draws n from 2 to 6 and gives 5 * n, such as 15.
            start = *step * drawSecondNumber({starts.minimum / *step, starts.maximum / *step});
        }
    }
    int pieces = options.pieces.draw();
    int unitLength = options.unitLength.draw();
    const int pathSize = options.pathSize.draw();
    const int columns = options.columns.draw();
    const int rows = options.rows.draw();
    const bool counts = options.countStep.has_value();
    // Captures by reference on purpose: a count changes pieces and unitLength to its path's length
    // before it calls this.
    const auto makeUnit = [&] {
        // A unit of passes over the items; two items in a unit of three go in order, one way or the other.
        for (int i = 0; i < unitLength; ++i) _unit.push_back(i % pieces);
        // The passes would give 0, 1, 0 here; sorting makes it 0, 0, 1, and half the time the
        // reversal makes it 1, 0, 0.
        if (pieces == 2 && unitLength == 3) {
            std::ranges::sort(_unit);
            if (randomBool()) std::ranges::reverse(_unit);
        }
        _pathUnit = _mazeType == MazeType::same && !counts && options.kind == Kind::pattern && !options.patternNumbers
                        ? 1
                        : unitLength;
    };
    // A count is as long as its path; any other pattern is known before the maze, which must leave each cell beside
    // its path something to show that is no next step.
    if (!counts) {
        // Both calls must come before the maze is made: leavesEveryCellBesideAPicture reads the
        // pictures, the distractors and the unit.
        choosePictures(options, pieces, unitLength);
        makeUnit();
    }
    // A count passes an empty test because its items do not exist yet. The sorted kinds also ask
    // for the length to be kept.
    _maze.emplace(kit::Maze::Wanted{
        .columns = columns,
        .rows = rows,
        .startColumn = 0,
        .endColumn = columns - 1,
        .length = pathSize,
        .keepLength = !counts && options.kind != Kind::pattern,
        .accepts = counts ? std::function<bool(const kit::Maze&)>{}
                          : [this](const kit::Maze& maze) { return leavesEveryCellBesideAPicture(maze); }});
    if (counts) {
        const int pathLength = static_cast<int>(_maze->path().size());
        // Each place on the path gets an item of its own, so the unit runs 0, 1, 2 and so on
        // without repeating.
        pieces = unitLength = pathLength;
        const bool ascending = options.kind != Kind::descending;
        kit::Numbers numbers = kit::countFrom(start, *options.countStep, pathLength);
        // A descending count is the ascending one turned round, so the drawn start is then its
        // last number and not its first.
        if (!ascending) std::ranges::reverse(numbers);
        _patternImages = kit::numberItems(numbers);
        _showsNumbers = true;
        makeUnit();
    }

    // Objects are made in the order of the cells, and each takes its cell's index as its id. Both
    // target, which looks a path cell up in _objects, and the placing in onStart rely on this.
    for (int cell = 0; cell < _maze->cellCount(); ++cell) {
        Math_Object* object = createObject(cell, TouchPermission::none, cellPicture(cell), nullptr, Size{85, 85});
        if (_showsNumbers) {
            object->setImageVisible(false);
            object->setValueTextByKey("number");
            object->useBMFont(fontIndex());
            object->showValueTextWithAnimation(false);
        }
        _objects.push_back(object);
    }
    askAbout(_patternImages);
}

// Fills _patternImages, and _distractors where there are any, from one of three sources: sorted
// pictures, drawn numbers or a picture pattern. Items are referred to by their index in
// _patternImages from here on.
void EscapeMazeQuiz::choosePictures(const Options& options, int pieces, int unitLength) {
    if (options.kind != Kind::pattern) {
        // The pictures in the order of their names, with no distractors.
        _patternImages = getImageList();
        math::requireSetup(static_cast<int>(_patternImages.size()) >= pieces, "it has fewer pictures than pieces");
        // The whole sorted list is kept, although the unit uses just its first pieces; the later
        // pictures can still turn up beside the path. Pictures of equal name keep their list
        // order, which the reversal below turns round too.
        std::ranges::stable_sort(_patternImages, {}, upperName);
        if (options.kind == Kind::descending) std::ranges::reverse(_patternImages);
        return;
    }
    if (const std::optional<kit::Range> range = options.patternNumbers) {
        const int distractors = options.distractors.draw();
        // For tens the draw is made among the tens themselves: a range of 10 to 50 becomes 1 to 5,
        // and each drawn number is multiplied by 10 afterwards.
        const kit::Range pool = options.tens ? kit::Range{range->minimum / 10, range->maximum / 10} : *range;
        // Two cells alike would show a distractor as a pattern item.
        math::requireSetup(pool.maximum - pool.minimum + 1 >= pieces + distractors,
                           "its number range has fewer numbers than pieces and distractors");
        kit::Numbers numbers = drawSecondNumbers(pool, pieces + distractors);
        if (options.tens) {
            for (int& number : numbers) number *= 10;
        }
        const Images items = kit::numberItems(numbers);
        // One draw serves both lists, so that they share no number: with 3 pieces and 2
        // distractors, the first three of five numbers are the pattern and the last two the
        // distractors.
        _patternImages.assign(items.begin(), items.begin() + pieces);
        _distractors.assign(items.begin() + pieces, items.end());
        _showsNumbers = true;
        return;
    }
    if (_mazeType == MazeType::same) _select = Select::byList;
    int distractors = options.distractors.draw();
    // This type shows distractors beside its path, so it needs at least one even where the
    // settings ask for none.
    if (_mazeType == MazeType::same) distractors = std::max(distractors, 1);
    // A unit of one item repeats that item along the path. With a single piece, a cell beside the
    // path would then have no other pattern item to show, so two distractors replace the drawn
    // number.
    if (_mazeType == MazeType::pattern && unitLength == 1) distractors = 2;
    choosePicturePattern(options, pieces, distractors);
}

// What counts as the same item throughout: two pictures that agree on _differentKey. Variants,
// distractors and the test for duplicates all go by it, so different pictures may stand for one
// item.
bool EscapeMazeQuiz::isSameItem(const ImageRef& a, const ImageRef& b) const {
    return kit::alikeIn(*a, *b, _differentKey);
}

bool EscapeMazeQuiz::isNewTo(const Images& list, const ImageRef& picture) const {
    return std::ranges::none_of(list, [&](const ImageRef& each) { return isSameItem(each, picture); });
}

// Picks the pattern's items, then the variants of each, then the distractors. Each stage depends
// on the one before, since variants and distractors are told apart by comparing them with the
// finished pattern.
void EscapeMazeQuiz::choosePicturePattern(const Options& options, int pieces, int distractors) {
    const Images list = getImageList();
    if (const std::optional<std::vector<int>> fixed = options.fixedIcons) {
        for (const int index : *fixed) {
            math::requireSetup(index >= 0 && index < static_cast<int>(list.size()),
                               "a fixed picture's place is outside its pictures");
            // Fixed places beyond the number of pieces are still checked against the list but add
            // nothing. With 2 pieces and places 0, 3 and 5, the pictures at 0 and 3 are taken.
            if (static_cast<int>(_patternImages.size()) < pieces) _patternImages.push_back(list[index]);
        }
        // Without a first picture there is no value for the others to share, and agrees below
        // would let every picture through.
        math::requireSetup(!_patternImages.empty() || options.sameKey == kqdata::noKey || _select == Select::byList,
                           "it fixes no picture to agree with");
        // The rest are new items that agree with the first on the shared key, in the order of the list.
        const auto agrees = [&](const ImageRef& each) {
            if (_select == Select::byList || options.sameKey == kqdata::noKey || _patternImages.empty()) return true;
            return kqdata::valueOf(*each, options.sameKey) == kqdata::valueOf(*_patternImages.front(), options.sameKey);
        };
        for (const ImageRef& each : list) {
            if (static_cast<int>(_patternImages.size()) >= pieces) break;
            if (agrees(each) && isNewTo(_patternImages, each)) _patternImages.push_back(each);
        }
        math::requireSetup(static_cast<int>(_patternImages.size()) == pieces, "it has fewer items than pieces");
    } else if (_select == Select::byList) {
        // One picture of each of so many items.
        _patternImages = _data->getImagesFilter(std::vector<int>(pieces, 1), options.sameKey, _differentKey);
    } else {
        _patternImages = _data->getImages(pieces, options.sameKey);
    }
    // Cells beside the path are kept from showing the next step by comparing item indexes. Two
    // alike items under different indexes would defeat that, so they are refused here.
    for (std::size_t i = 0; i < _patternImages.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            math::requireSetup(!isSameItem(_patternImages[i], _patternImages[j]), "two items of its pattern are alike");
        }
    }
    // _variants runs parallel to _patternImages: entry i lists the pictures that may stand for
    // item i, and pictureOf indexes both lists alike.
    if (_select == Select::byList) {
        for (const ImageRef& item : _patternImages) {
            Images variants;
            for (const ImageRef& each : list) {
                if (isSameItem(each, item)) variants.push_back(each);
            }
            // An item of the shared pictures has none in the activity's list: it stands for itself.
            if (variants.empty()) variants.push_back(item);
            _variants.push_back(variants);
        }
    }
    // Distractors are no pattern item, so that none passes for the next step.
    Images shuffled = list;
    shuffleList(shuffled);
    // The list may run out before the wanted number is reached; fewer distractors are accepted,
    // down to the limit checked below.
    for (const ImageRef& each : shuffled) {
        if (static_cast<int>(_distractors.size()) >= distractors) break;
        if (isNewTo(_patternImages, each) && isNewTo(_distractors, each)) _distractors.push_back(each);
    }
    // A maze of the pattern type can do without distractors, because its cells beside the path may
    // show other pattern items.
    math::requireSetup(_mazeType == MazeType::pattern || !_distractors.empty(),
                       "it has no picture besides its pattern to show beside the path");
}

// A random variant is picked at each call, so one item may look different from cell to cell.
// Numbers and sorted pictures have no variants, whatever _select says, and fall through to the
// single picture.
math::ImageRef EscapeMazeQuiz::pictureOf(int item) const {
    if (_select == Select::byList && !_variants.empty()) return pickOne(_variants[item]);
    return _patternImages[item];
}

// Decides what a cell shows: on the path, the item of its place; elsewhere, something that must
// not pass for the next step from a neighbouring path cell.
math::ImageRef EscapeMazeQuiz::cellPicture(int cell) const {
    if (const int place = _maze->placeOf(cell); place >= 0) {
        const int item = itemAt(place);
        return _mazeType == MazeType::pattern && _select == Select::byIcon ? _patternImages[item] : pictureOf(item);
    }
    // Where there are distractors, the draws 45 to 99 show one at once, wherever the cell lies off
    // the path; the draws 0 to 44 go on to the choices below.
    if (!_distractors.empty() && randomInt(0, 99) >= distractorShare) return pickOne(_distractors);
    const std::vector<int> following = followingItems(*_maze, cell);
    // No step can be mistaken here, so any pattern item will do. This includes a cell that touches
    // the path at its last place alone.
    if (following.empty()) return pickOne(_patternImages);
    if (_mazeType != MazeType::pattern && !_distractors.empty()) return pickOne(_distractors);
    // Beside the path, an item that follows none of its neighbours on the path.
    const int items = static_cast<int>(_patternImages.size());
    // The items are tried in random order and the first harmless one is shown: if items 0 and 1 of
    // three would follow a neighbour, item 2 is chosen.
    for (const int item : randomArrayIndexes(items, items)) {
        if (std::ranges::count(following, item) == 0) return pictureOf(item);
    }
    return _distractors.empty() ? pickOne(_patternImages) : pickOne(_distractors);
}

// Lists, without repeats, the items that would be a right next step from the path cells beside
// this one. On a path of 6, a cell beside places 2 and 5 yields just the item of place 3, since
// place 5 is the last. The maze is a parameter because the acceptance test runs on a maze that is
// still a candidate, before _maze can be used.
std::vector<int> EscapeMazeQuiz::followingItems(const kit::Maze& maze, int cell) const {
    std::vector<int> following;
    const int pathLength = static_cast<int>(maze.path().size());
    for (const int place : maze.pathBeside(cell)) {
        if (place + 1 < pathLength && std::ranges::count(following, itemAt(place + 1)) == 0)
            following.push_back(itemAt(place + 1));
    }
    return following;
}

// Without distractors, a cell beside the path shows a pattern item, which must follow none of its neighbours on it.
bool EscapeMazeQuiz::leavesEveryCellBesideAPicture(const kit::Maze& maze) const {
    if (!_distractors.empty()) return true;
    for (int cell = 0; cell < maze.cellCount(); ++cell) {
        // The list has no repeats, so its size can be compared with the number of items: with two
        // items, a cell whose neighbours lead on to both has none left to show, and the maze is
        // turned down.
        if (maze.placeOf(cell) < 0 && followingItems(maze, cell).size() >= _patternImages.size()) return false;
    }
    return true;
}

// Sizes the grid, places the cells and their decorations, and starts listening. The sizes are
// worked out here because they depend on the room that the question leaves.
void EscapeMazeQuiz::onStart() {
    quizBegan();
    // The grid in the middle of the screen, 80 points of its height and two and a half cells of its width kept free
    // for the start and the finish; where it would reach under the question, in the middle of the room below it.
    const Size visible = getContentSize();
    const Rect area = kit::belowQuestion(0.02f);
    const int columns = _maze->columns();
    const int rows = _maze->rows();
    // For 4 columns on a width of 1024 this is 1024 / 6.5, cut to 157. With 3 rows on a height of
    // 768 the rows would allow 229, so largestCell decides and the cells are 125.
    const float across = std::trunc(visible.width / (static_cast<float>(columns) + 2.5f));
    _cellSize = std::min({std::trunc((visible.height - 80) / static_cast<float>(rows)), across, largestCell});
    // The upper edge of a grid centred on the screen: 3 rows of 125 on a height of 768 give 768 -
    // 393 / 2 = 571.5.
    float top = visible.height - (visible.height - _cellSize * static_cast<float>(rows)) / 2;
    if (top > area.maxY()) {
        _cellSize = std::min({std::trunc(area.size.height / static_cast<float>(rows)), across, largestCell});
        top = area.center().y + _cellSize * static_cast<float>(rows) / 2;
    }
    const float c = _cellSize;
    // The centre of the top left cell. The y axis points up, so later rows are placed by
    // subtracting from it.
    const Vec2 first{std::trunc(c / 2 + (visible.width - c * static_cast<float>(columns)) / 2),
                     std::trunc(top - c / 2)};
    const auto place = [&](int cell) {
        // Cells are numbered row by row from the top: with 4 columns, cell 6 is in column 2 of row
        // 1, both counted from 0. The divisions must stay whole-number ones.
        return first + Vec2{c * static_cast<float>(cell % columns), -c * static_cast<float>(cell / columns)};
    };
    const auto decoration = [&](std::string_view picture, Vec2 position, int z) {
        auto view = make<ImageView>(getUIPath(picture));
        view->setFixedSize({c, c});
        view->setPosition(position);
        addChildNode(view, z);
        _decorations.push_back(view);
    };
    // The start picture stands one cell to the left of the first cell and the finish one to the
    // right of the last, in the width that the two and a half spare cells leave free.
    decoration("gameui/maze/start.png", first - Vec2{c, 0}, 0);
    decoration("gameui/maze/finish.png", place(columns * rows - 1) + Vec2{c, 0}, 0);
    for (Math_Object* cell : _objects) {
        cell->setObjectSize(Size{c, c} * 0.85f);
        cell->setPosition(place(cell->getID()));
        if (_showsNumbers) {
            cell->setValueTextSize(c / 2);
            cell->fitValueTextSize();
        }
        addChildNode(cell, 5);
        cell->onShow(0, ShowType::scale);
        // The layers matter: the box lies at 2, the highlight that accept adds at 3 and the cell
        // itself at 5, so a highlight covers the box but not the picture.
        decoration("gameui/maze/box.png", cell->getPosition(), 2);
    }
    // Drawn once, so that tracing and the replay at the end use the same sound.
    _correctSound = randomInt(1, 3);
    addTouchListener({
        .began = [this](const Touch& touch) { return onFingerDown(touch.location); },
        .moved = [this](const Touch& touch) { onFingerMove(touch); },
        .ended =
            [this](const Touch&) {
                // Reached when the last cell was accepted during a move. The check of _ending
                // keeps the ending from starting twice.
                if (!_ending && _traced.size() == _maze->path().size()) startEnding();
            },
        .swallows = false,
    });
}

// The next cell to trace, found by the number of cells already traced, or null once the path is
// complete. Callers use that null as the sign of completion.
Math_Object* EscapeMazeQuiz::target() const {
    const std::size_t done = _traced.size();
    return done < _maze->path().size() ? _objects[_maze->path()[done]] : nullptr;
}

// Traced cells are passed over, so a finger that rests on its last cell or runs back along the
// path is not refused.
Math_Object* EscapeMazeQuiz::cellAt(Vec2 point) const {
    const auto cell = std::ranges::find_if(
        _objects, [&](const Math_Object* each) { return !isTraced(each) && each->isTouchedAt(point); });
    return cell == _objects.end() ? nullptr : *cell;
}

// A new press goes on from where the last stroke stopped, since _traced is kept between touches.
bool EscapeMazeQuiz::onFingerDown(Vec2 point) {
    if (_ending || !isControlEnabled() || getState() != State::playing) return false;
    _stroke.begin(point);
    // Set before the step, which may clear it again through a refusal or the last cell.
    _tracing = true;
    step(point);
    // When the press itself completes the path, this method returns false, so the ending starts
    // here rather than on the lift.
    if (!_ending && target() == nullptr) startEnding();
    return _tracing;
}

// Every cell that the finger crossed counts, also between two moves that the engine saw far apart.
void EscapeMazeQuiz::onFingerMove(const Touch& touch) {
    // After a wrong cell or the last one, the rest of the movement is ignored until a new press.
    if (!_tracing) return;
    _stroke.follow(touch);
    _stroke.walkLastMove([this](Vec2 point) { return step(point); });
}

// Judges one point of the stroke and returns whether the stroke goes on. A point on no untraced
// cell changes nothing, the target is accepted, and any other cell ends the stroke.
bool EscapeMazeQuiz::step(Vec2 point) {
    Math_Object* cell = cellAt(point);
    if (!cell) return true;
    if (cell != target()) {
        refuse(cell);
        return false;
    }
    accept(cell);
    // The ending waits for the finger to lift.
    if (!target()) _tracing = false;
    return _tracing;
}

void EscapeMazeQuiz::accept(Math_Object* cell) {
    interruptQuestion();
    // The highlight before this one may be caught in the middle of its pulse, so its scale is set
    // back to 1; just the newest one keeps pulsing.
    if (!_highlights.empty()) {
        _highlights.back()->stopAllActions();
        _highlights.back()->setScale(1);
    }
    // From here on target names the following cell and cellAt no longer finds this one.
    _traced.push_back(cell);
    auto highlight = make<ImageView>(getUIPath("gameui/maze/selected.png"));
    highlight->setFixedSize(Size{_cellSize, _cellSize} * 1.25f);
    highlight->setPosition(cell->getPosition());
    highlight->run(forever(sequence(scaleTo(0.5f, 0, 1), scaleTo(0.5f, 1, 1))));
    addChildNode(highlight, 3);
    _highlights.push_back(highlight);
    cell->onTouchObjectSounding(_correctSound);
    guide()->resetIncorrectCount();
}

// Ends the stroke but takes back nothing: the cells traced so far stay, and the child lifts the
// finger and presses again to go on.
void EscapeMazeQuiz::refuse(Math_Object* cell) {
    cell->onTouchObject(false);
    guide()->increamentIncorrect(!isSpeaking());
    _tracing = false;
}

void EscapeMazeQuiz::startEnding() {
    // Set first, because the ending runs over several seconds of timers and both touches and a
    // second call are turned away by this flag.
    _ending = true;
    acceptAnswer();
    guide()->setGuideDisabled();
    // The path shows itself: the rest of the grid darkens, and its cells pop one after another.
    after(1, [this] {
        for (const auto& highlight : _highlights) {
            highlight->run(sequence(fadeOut(0.3f), removeSelf()));
        }
        // The highlights remove themselves when faded, so the list is emptied now and no later
        // code reaches for them.
        _highlights.clear();
        for (Math_Object* cell : _objects) {
            if (isTraced(cell)) continue;
            cell->setImageColor(Color{0, 0, 0});
            // Cells with numbers have their image hidden, so their label has to be darkened as
            // well.
            if (cell->getLabelValue()) cell->getLabelValue()->setColor(Color{0, 0, 0});
            cell->setOpacity(100);
        }
        replay(0);
    });
}

// Pops the traced cells in turn, each call setting a timer for the next. For a path of 6 the pops
// come 0.2 to 1.2 seconds after the start, and the right answer is reported directly after the
// last.
void EscapeMazeQuiz::replay(std::size_t from) {
    if (from >= _traced.size()) return onExplanation(true);
    after(0.2f, [this, from] {
        _traced[from]->onTouchObjectSounding(_correctSound);
        replay(from + 1);
    });
}

void EscapeMazeQuiz::onComplete() {
    for (const auto& decoration : _decorations) decoration->run(sequence(fadeOut(0.5f), removeSelf()));
    for (Math_Object* cell : _objects) cell->onHide(0, ShowType::fade);
    Quiz::onComplete();
}

// Shows the way on from the child's own progress, at most three cells ahead. With 3 of 8 cells
// traced it swipes over places 3, 4 and 5; with 7 traced one cell is left, which is shown as a
// touch, since a swipe needs two points.
void EscapeMazeQuiz::onGuideStarted() {
    std::vector<Vec2> points;
    for (std::size_t place = _traced.size(); place < _maze->path().size() && points.size() < 3; ++place) {
        points.push_back(_objects[_maze->path()[place]]->getGuidePoint());
    }
    if (points.empty()) return guide()->guideNone();
    if (points.size() == 1) return guide()->guideByTouch(points.front());
    guide()->guideBySwipe(points);
}
