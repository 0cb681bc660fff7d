/*
 * Lets a child measure things in units, by laying cubes along them or by sliding rulers beside
 * them. The direction, the unit and the base line are set first, then the things are sized and
 * placed, and only then are towers built, because a tower starts from its thing's position. A
 * thing, its tower and the ids of its cubes share one index. A cube goes from lift to drop, and
 * the last one to complete, which reports when every tower is done; hints, automatic moves and
 * filling work on the same towers. Rulers follow a path of their own, from making through showing
 * to being dropped.
 */
#include "quiz/kit/MeasuringTools.h"

#include <fmt/format.h>
#include <array>
#include <cmath>

#include "core/Palette.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/SetupError.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/content/widgets/BlockText.h"
#include "quiz/content/widgets/WidgetParts.h"

using namespace engine;

namespace kit {
namespace {

// Cubes draw over the markers whose places they take, and both draw over the rulers.
constexpr int cubeZ = 100;
constexpr int markerZ = 90;
constexpr int rulerZ = 1;

/// A ruler's text no smaller than the smallest caption.
float readable(float fontSize) {
    return std::max(fontSize, palette::smallestTextSize);
}

}  // namespace

// 75 for up to five units, then 5 less for each further one, but never under `smallestUnit`: a
// longest of 8 gives 75 - 15 = 60 if the minimum allows it.
float cubeUnit(int longest) {
    return std::max(smallestUnit, longest > 5 ? 75.f - 5.f * static_cast<float>(longest - 5) : 75.f);
}

// The unit can only shrink here, never grow. When even the fitting unit is under `smallestUnit`,
// the set-up fails with the reason given.
float unitFitting(float unit, float fitting, std::string_view why) {
    const float fitted = std::min(unit, fitting);
    math::requireSetup(fitted >= smallestUnit, why);
    return fitted;
}

// Ten units in a room of 600 bring a unit of 75 down to 60, if `smallestUnit` allows that. A count
// of 0 is read as 1, which keeps the division valid.
float unitWithin(float unit, int units, float room) {
    return unitFitting(unit, room / static_cast<float>(std::max(units, 1)),
                       "its longest thing or ruler, of " + std::to_string(units) +
                           " units, does not fit on the screen with units a child can see");
}

// The length between a base line, at 0.15 of the narrowest stage plus the offset, and the end at
// `endShare`. A stage 1000 wide with an end at 0.9 and an offset of 50 would give 900 - 200 = 700.
float roomAcross(float endShare, float baseOffset) {
    const float narrowest = narrowestStage.width;
    return endShare * narrowest - (0.15f * narrowest + baseOffset);
}

// The next multiple of five, or the number itself when it is one: 7 gives 10, and 10 stays 10.
int upToFive(int number) {
    return 5 * static_cast<int>(std::ceil(static_cast<float>(number) / 5.f));
}

// The cells are a multiple of five, so the choice is between up to 5, exactly 10, and 15 or more:
// a longest of 6 takes 10 cells and a unit of 45.
float rulerUnit(int longest) {
    const int cells = upToFive(longest);
    return cells <= 5 ? 70.f : cells == 10 ? 45.f : 30.f;
}

// Must come before things, towers or rulers are made, as they take their size and places from
// these three values at that moment.
void MeasuringTools::setUp(bool vertical, float unit, float baseLine) {
    _vertical = vertical;
    _unit = unit;
    _baseLine = baseLine;
}

// From one place on a tower to the next: upward, or to the right.
Vec2 MeasuringTools::step() const {
    return _vertical ? Vec2{0, _unit} : Vec2{_unit, 0};
}

math::common::MoveDirection MeasuringTools::direction() const {
    return _vertical ? math::common::MoveDirection::vertical : math::common::MoveDirection::horizontal;
}

// The centre of the first cube, half a unit past the base line: 130 for a base line at 100 and a
// unit of 60. It reads the object's position at the time of the call, so objects have to be placed
// before their towers are built.
Vec2 MeasuringTools::startOf(int object) const {
    const Vec2 centre = _objects[object]->getPosition();
    return _vertical ? Vec2{centre.x - _towerOffset, _baseLine + 0.5f * _unit}
                     : Vec2{_baseLine + 0.5f * _unit, centre.y - _towerOffset};
}

// `count` is how many cubes the tower has below this one. The list must not be empty, which
// buildTowers makes sure of; with a single picture the answer is always that one.
math::ImageRef MeasuringTools::pictureAt(std::size_t count) const {
    // The first cube takes the first picture; from the second on, each takes the picture after its own place, so that
    // three pictures go 0, 2, 0, 1, 2, 0… up the tower.
    return _pictures[(count == 0 ? 0 : count + 1) % _pictures.size()];
}

void MeasuringTools::fillUnit(Math_Object* cube) const {
    // A cube's picture fills its unit, so that the cubes laid end to end touch, as a measure's units do.
    cube->setObjectFullSize({_unit, _unit});
}

Math_Object* MeasuringTools::copyOf(Math_Object* cube) const {
    Math_Object* copy = cube->clone();
    fillUnit(copy);
    return copy;
}

// The id is the object's index, by which towerOf finds the cube's tower again. The callbacks hold
// `this`, so the tools have to outlive the dragging of their cubes.
Math_Object* MeasuringTools::addCube(int object, const math::ImageRef& picture, Vec2 at) {
    Math_Object* cube = Quiz::createObject(object, Quiz::TouchPermission::drag, picture, nullptr, {_unit, _unit});
    fillUnit(cube);
    cube->setPosition(at);
    cube->setMoveCallback([this](Math_Object* lifted) { lift(lifted); },
                          [this](Math_Object* dropped, Vec2 point) { drop(dropped, point); });
    _quiz.addChildNode(cube, cubeZ);
    cube->onShow(entranceDelay, ObjectShowType::scale);
    return cube;
}

void MeasuringTools::buildTowers(const math::Images& cubePictures, const math::ImageRef& marker) {
    math::requireSetup(!cubePictures.empty() && marker, "it has no measuring cubes");
    _pictures = cubePictures;
    const Size size{_unit, _unit};
    for (int i = 0; i < static_cast<int>(_objects.size()); ++i) {
        Tower& tower = _towers.emplace_back();
        // A thing without a length of 1 or more is still measured by one cube, so a tower is never
        // of length 0.
        tower.length = std::max(1, _objects[i]->getComparisonValue().number);
        Math_Object* cube = addCube(i, _pictures.front(), startOf(i));
        cube->setMoveDirection(direction());
        tower.cubes.push_back(cube);
        // The starting cube alone measures an object of one unit.
        if (tower.length == 1) {
            cube->setTouch(Quiz::TouchPermission::none);
            tower.complete = true;
            continue;
        }
        tower.marker = Quiz::createObject(i, Quiz::TouchPermission::none, marker, nullptr, size);
        // The marker shows where the next cube goes, one step past the cube already standing.
        tower.marker->setPosition(startOf(i) + step());
        _quiz.addChildNode(tower.marker, markerZ);
        tower.marker->onShow(entranceDelay, ObjectShowType::fade);
    }
}

// Builds ordinary towers first and then changes them, so that the starting cubes become sources
// and the towers begin empty. A thing of three units then takes three cubes from the child, not
// two.
void MeasuringTools::buildTowersFromSource(float across) {
    buildTowers();
    // One unit, drawn at random, of which every cube laid is a copy: a row that changes colour would read as units
    // of more than one kind.
    _pictures.resize(1);
    _sourceAcross = across;
    for (int i = 0; i < static_cast<int>(_towers.size()); ++i) {
        Tower& tower = _towers[i];
        // The starting cube moves out to stand apart, and the marker takes its place at the start.
        Math_Object* cube = tower.cubes.front();
        // Without the starting cube even a tower of one unit is open again, though buildTowers had
        // just called it complete.
        tower.cubes.clear();
        tower.complete = false;
        const Vec2 start = startOf(i);
        cube->setPosition(start - (_vertical ? Vec2{across, 0} : Vec2{0, across}));
        cube->setTouch(Quiz::TouchPermission::drag);
        tower.source = cube;
        // A tower of one unit was given no marker, but needs one now that its only place is empty.
        if (!tower.marker) {
            tower.marker = Quiz::createObject(
                i, Quiz::TouchPermission::none,
                math::resource::ResHelper::createImage(Quiz::getUIPath("gameui/measure/cube_marker.png")), nullptr,
                {_unit, _unit});
            _quiz.addChildNode(tower.marker, markerZ);
            tower.marker->onShow(entranceDelay, ObjectShowType::fade);
        }
        tower.marker->setPosition(start);
    }
}

// Cubes, markers and sources move by the same amount and so keep their arrangement. The things and
// the rulers are not moved here.
void MeasuringTools::shift(Vec2 by, float seconds) {
    for (const Tower& tower : _towers) {
        for (Math_Object* cube : tower.cubes) cube->run(moveBy(seconds, by));
        if (tower.marker) tower.marker->run(moveBy(seconds, by));
        if (tower.source) tower.source->run(moveBy(seconds, by));
    }
}

// `middle` is the line's centre across the towers' direction, and `length` its full extent. Only
// the picture's long side is stretched for the upright line; its width stays.
void MeasuringTools::addBaseLine(float middle, float length) {
    if (_vertical) {
        _quiz.addDivider({middle, _baseLine}, length);
        return;
    }
    auto* line = make<ImageView>(Quiz::getUIPath("common/line/line_1.png"));
    line->setFixedSize({line->getWidth(), length});
    _quiz.addScenery(line, {_baseLine, middle}, 0);
    fadeInAfter(line, 0.5f);
}

void MeasuringTools::buildTowers() {
    math::Images cubes;
    for (int i = 1; i <= 3; ++i) {
        cubes.push_back(
            math::resource::ResHelper::createImage(Quiz::getUIPath(fmt::format("gameui/measure/cube_{}.png", i))));
    }
    // The first picture after the shuffle is that of the starting cubes, so their colour varies.
    shuffleList(cubes);
    buildTowers(cubes, math::resource::ResHelper::createImage(Quiz::getUIPath("gameui/measure/cube_marker.png")));
}

Math_Object* MeasuringTools::makeThing(const math::ImageRef& item, int id) const {
    const int length = item->getComparisonValue("number");
    Math_Object* thing = Quiz::createObject(id, Quiz::TouchPermission::none, item, nullptr, {_unit, _unit});
    // Set before the drawing, which reads the length back from the thing; buildTowers reads it
    // from there too.
    thing->setComparisonValue("number", length);
    drawToLength(*thing);
    return thing;
}

// The side along the measuring direction becomes exactly as long as its units, so 4 units of 60
// make 240. The thing starts from a square box and is then fixed on that side.
void MeasuringTools::drawToLength(Math_Object& thing) const {
    const float length = _unit * static_cast<float>(thing.getComparisonValue().number);
    thing.setObjectSize({length, length});
    _vertical ? thing.fixHeightObject() : thing.fixWidthObject();
}

// Only the things are drawn again. Cubes, markers and rulers keep the unit with which they were
// made, so this belongs before them.
void MeasuringTools::drawAt(float unit) {
    _unit = unit;
    for (Math_Object* thing : _objects) drawToLength(*thing);
}

// Redraws only when the unit really shrinks, and returns the unit now in force.
float MeasuringTools::shrinkTo(float fitting, std::string_view why) {
    if (const float fitted = unitFitting(_unit, fitting, why); fitted < _unit) drawAt(fitted);
    return _unit;
}

// Null when the cube's id names no tower.
MeasuringTools::Tower* MeasuringTools::towerOf(const Math_Object* cube) {
    const int id = cube->getID();
    return id >= 0 && id < static_cast<int>(_towers.size()) ? &_towers[id] : nullptr;
}

int MeasuringTools::completeTowers() const {
    return static_cast<int>(std::ranges::count_if(_towers, &Tower::complete));
}

void MeasuringTools::lift(Math_Object* cube) {
    cube->onDragObject();
    Tower* tower = towerOf(cube);
    // A complete tower takes no further cube, so no copy is made.
    if (!tower || tower->complete) return;
    if (tower->source == cube) {
        // A copy stands apart in its place, and the cube under the finger is the tower's next one.
        Math_Object* copy = copyOf(cube);
        copy->onShow(0, ObjectShowType::fade);
        // The lifted cube now belongs neither to `source` nor to `cubes`, and drop tells by this
        // that it came from the source.
        tower->source = copy;
        cube->setImage(pictureAt(tower->cubes.size()));
        copy->setImage(pictureAt(tower->cubes.size() + 1));
        return;
    }
    // A copy holds the place; the cube under the finger shows the picture that comes next.
    Math_Object* copy = copyOf(cube);
    copy->setMoveDirection(direction());
    copy->onShow(0, ObjectShowType::fade);
    // The copy takes over the cube's index, and the lifted cube goes on top. A tower of one thus
    // holds the copy and the cube, and drop counts on finding these two last.
    std::ranges::replace(tower->cubes, cube, copy);
    tower->cubes.push_back(cube);
    // The lifted cube is already in the list, so one less is the number of cubes below it.
    cube->setImage(pictureAt(tower->cubes.size() - 1));
}

// Within one and a half units of the marker, and less than one unit behind it. The top cube stands
// exactly one unit behind, so a cube lifted and let go on the spot does not count as laid.
bool MeasuringTools::isNear(const Tower& tower, Vec2 point) const {
    const Vec2 target = tower.marker->getWorldPosition();
    const float along = _vertical ? point.y - target.y : point.x - target.x;
    return point.distanceTo(target) < 1.5f * _unit && along > -_unit;
}

bool MeasuringTools::countsFromSource(const Tower& tower, Vec2 point) const {
    // Anywhere from the next place on along the tower, and on the tower's side of the line halfway to the cube apart:
    // a child need not aim at the place, which the copy slides into. The marker stands on the tower's line.
    const Vec2 next = tower.marker->getWorldPosition();
    // With the source 120 across from an upright tower at x 300, drops count from x 240 on.
    const float halfway = 0.5f * _sourceAcross;
    if (_vertical) return point.y >= next.y && point.x >= next.x - halfway;
    return point.x >= next.x && point.y >= next.y - halfway;
}

// Expects that lift has run for this cube. It decides whether the cube is laid or vanishes, and
// moves the marker on or completes the tower.
void MeasuringTools::drop(Math_Object* cube, Vec2 point) {
    // The pause outlasts the glides of 0.1 seconds below, so cube and marker have arrived before
    // the next move is judged by the marker's place.
    _quiz.disableControlQuiz(0.25f);
    Tower* tower = towerOf(cube);
    // `source` is still set once the tower is complete, so a cube let go late also goes this way
    // and vanishes.
    if (tower && tower->source && std::ranges::count(tower->cubes, cube) == 0)
        return dropFromSource(*tower, cube, point);
    if (!tower || tower->complete || !tower->marker) return;
    if (!isNear(*tower, point)) {
        // The copy left behind becomes the top again.
        std::erase(tower->cubes, cube);
        cube->setDisable(0, ObjectShowType::fade);
        return;
    }
    // The copy that lift left in the cube's old place. It is closed to touch, since only the top
    // cube may be pulled on to the next place.
    Math_Object* below = tower->cubes[tower->cubes.size() - 2];
    below->setTouch(Quiz::TouchPermission::none);
    cube->leaveParent();
    _quiz.addChildNode(cube, cubeZ);
    // Taken before the marker sets off for its next place.
    const Vec2 place = tower->marker->getPosition();
    cube->updateRoot(cube->getParent());
    cube->run(sequence({moveTo(0.1f, place), call([cube] { cube->updateRoot(cube->getParent()); })}));
    cube->onDropObject(0.1f, 1.2f);
    // The laid cube is already counted: with 3 of 4 the marker goes on, with 4 of 4 the tower is
    // complete.
    if (static_cast<int>(tower->cubes.size()) < tower->length) {
        tower->marker->run(moveBy(0.1f, step()));
        return;
    }
    complete(*tower);
}

void MeasuringTools::dropFromSource(Tower& tower, Math_Object* cube, Vec2 point) {
    if (tower.complete || !countsFromSource(tower, point)) {
        // Dropped elsewhere, or after the tower is complete, the copy vanishes.
        cube->setDisable(0, ObjectShowType::fade);
        _quiz.onMovebackAudio();
        return;
    }
    cube->leaveParent();
    _quiz.addChildNode(cube, cubeZ);
    // A laid cube stays where it is; the next one comes from the source again.
    cube->setTouch(Quiz::TouchPermission::none);
    const Vec2 place = tower.marker->getPosition();
    cube->updateRoot(cube->getParent());
    cube->run(sequence({moveTo(0.1f, place), call([cube] { cube->updateRoot(cube->getParent()); })}));
    cube->onDropObject(0.1f, 1.2f);
    // Unlike a cube pulled from the tower's top, one from the source joins the list only now that
    // it counts, so a failed drop has nothing to undo.
    tower.cubes.push_back(cube);
    if (static_cast<int>(tower.cubes.size()) < tower.length) {
        tower.marker->run(moveBy(0.1f, step()));
        return;
    }
    complete(tower);
}

// The callers have just added the last cube, so `cubes` is never empty here.
void MeasuringTools::complete(Tower& tower) {
    tower.complete = true;
    tower.cubes.back()->setLocked(true);
    tower.cubes.back()->setTouch(Quiz::TouchPermission::none);
    if (tower.marker) tower.marker->setDisable(0, ObjectShowType::fade);
    // The cube apart goes too: the cubes left on the screen are those of the measure.
    if (tower.source) {
        tower.source->setTouch(Quiz::TouchPermission::none);
        tower.source->setDisable(0, ObjectShowType::fade);
    }
    // The flag above is set first, so this count includes the tower just finished.
    if (completeTowers() == static_cast<int>(_towers.size()) && rules.onAllComplete) rules.onAllComplete();
}

// The first open tower in the order of the things, or null when all are complete.
const MeasuringTools::Tower* MeasuringTools::nextTower() const {
    const auto open = std::ranges::find_if(_towers, [](const Tower& tower) { return !tower.complete; });
    return open == _towers.end() ? nullptr : &*open;
}

bool MeasuringTools::isDone() const {
    // Where measuring is only a help and not the task, open towers do not hold the quiz back.
    return !rules.isTask || !nextTower();
}

void MeasuringTools::hint() const {
    const Tower* tower = nextTower();
    if (!tower || !tower->marker) return Quiz::guide()->guideNone();
    // The cube to drag is the source where there is one, otherwise the tower's top.
    const Math_Object* cube = tower->source ? tower->source : tower->cubes.back();
    Quiz::guide()->guideByDragDrop(cube->getGuidePoint(), tower->marker->getWorldPosition());
}

// Makes one move for the child through the same lift and drop as a finger, let go right on the
// marker, which both ways of judging a drop accept.
void MeasuringTools::playMove() {
    const Tower* tower = nextTower();
    if (!tower || !tower->marker) return;
    // Fetched before the lift, which puts a copy in the source's place.
    Math_Object* cube = tower->source ? tower->source : tower->cubes.back();
    // A tower that is being filled has had its touch taken away, so no move is mixed into the
    // filling.
    if (cube->isLocked() || cube->getTouch() != Quiz::TouchPermission::drag) return;
    const Vec2 point = tower->marker->getWorldPosition();
    lift(cube);
    drop(cube, point);
}

// Lays the missing cubes one after another by timer, and returns the seconds to allow for it, or 0
// when there is nothing to fill. With one cube of four laid, three are set off, at 0, 1 and 2
// times `fillStep`.
float MeasuringTools::fillTower(int object) {
    if (object < 0 || object >= static_cast<int>(_towers.size())) return 0;
    Tower& tower = _towers[object];
    if (tower.complete || static_cast<int>(tower.cubes.size()) >= tower.length) return 0;
    Math_Object* from = tower.cubes.empty() ? tower.source : tower.cubes.back();
    if (!from) return 0;
    // The number of missing cubes is fixed below, so the child must not lay another one meanwhile.
    from->setTouch(Quiz::TouchPermission::none);
    const int missing = tower.length - static_cast<int>(tower.cubes.size());
    for (int k = 0; k < missing; ++k)
        _quiz.after(fillStep * static_cast<float>(k), [this, object] { fillOne(object); });
    return std::max(fillStep * static_cast<float>(missing), fillGlide);
}

// Runs from a timer, so it looks up the tower and its top afresh; the top is the cube that the
// step before has added.
void MeasuringTools::fillOne(int object) {
    Tower& tower = _towers[object];
    Math_Object* from = tower.cubes.empty() ? tower.source : tower.cubes.back();
    Math_Object* cube = copyOf(from);
    // A copy of a cube that was never shown has no place of its own yet.
    if (!cube->getParent()) _quiz.addChildNode(cube, cubeZ);
    cube->setPosition(from->getPosition());
    cube->setTouch(Quiz::TouchPermission::none);
    cube->setImage(pictureAt(tower.cubes.size()));
    // The target is counted from the tower's start and not from the cube copied, which may still
    // be gliding. With a start at 130 and a unit of 60, the third cube goes to 130 + 2 * 60 = 250.
    cube->run(moveTo(fillGlide, startOf(object) + step() * static_cast<float>(tower.cubes.size())));
    tower.cubes.push_back(cube);
    _quiz.after(fillGlide, [] { Quiz::playEffect("common/inout_1.mp3"); });
    // The last cube is counted as it sets off, so the tower is complete before that cube has
    // landed.
    if (static_cast<int>(tower.cubes.size()) >= tower.length) return complete(tower);
    // The marker goes on to the next place.
    if (tower.marker)
        tower.marker->run(moveTo(fillGlide, startOf(object) + step() * static_cast<float>(tower.cubes.size())));
}

// Makes the ruler and lists it, but does not show it: showRulers does that, in the order in which
// the rulers were made.
Math_Object* MeasuringTools::addRuler(const Ruler& ruler) {
    const bool labelled = !ruler.unitName.empty();
    const std::string cellPath = _quiz.getUIPath(labelled ? "gameui/ruler/ruler_2.png" : "gameui/ruler/ruler_1.png");
    const float length = _unit * static_cast<float>(ruler.cells);
    const Size size = _vertical ? Size{_unit, length} : Size{length, _unit};
    Math_Object* object =
        Quiz::createObject(0, ruler.movable ? Quiz::TouchPermission::drag : Quiz::TouchPermission::none,
                           math::resource::ResHelper::createImage(cellPath), nullptr, size);
    // The object's own picture only gives the ruler a body to touch and move; the cells added
    // below are what is seen.
    object->setImageVisible(false);
    // It slides across the objects, never along them.
    object->setMoveDirection(_vertical ? math::common::MoveDirection::horizontal
                                       : math::common::MoveDirection::vertical);
    if (ruler.movable) object->setMoveCallback([this](Math_Object* dropped, Vec2) { dropRuler(dropped); });
    // Turns units along and across the ruler into a point, so that the rest is written once for
    // both directions. With a unit of 45, the middle of the fourth cell is 3.5 units or 157.5
    // along.
    const auto along = [&](float units, float across) {
        return _vertical ? Vec2{across * _unit, units * _unit} : Vec2{units * _unit, across * _unit};
    };
    const Color ink = math::text::darkBlue;
    for (int i = 0; i < ruler.cells; ++i) {
        auto* cell = make<ImageView>(cellPath);
        cell->setFixedSize(labelled ? Size{0.5f * _unit, _unit} : Size{_unit, _unit});
        if (!_vertical) cell->setRotation(-90);
        cell->setPosition(along(static_cast<float>(i) + 0.5f, 0.5f));
        object->addChild(cell, 3);
        if (labelled) {
            // Across a lying ruler the name is written larger, but never runs into the next cell's.
            auto* name =
                make<Label>(ruler.unitName, math::text::boldFont, readable((_vertical ? 0.23f : 0.32f) * _unit));
            const float room = 0.9f * _unit;
            if (const float width = name->getContentSize().width; width > room)
                name->setFontSize(readable(name->getFontSize() * room / width));
            name->setTextColor(ink);
            name->setRotation(_vertical ? -90 : 0);
            name->setPosition(along(static_cast<float>(i) + 0.5f, 0.5f));
            object->addChild(name, 5);
        }
    }
    if (!labelled) {
        // Numbers that would crowd at a readable size mark every second, fifth or tenth line instead.
        const float fontSize = readable(0.3f * _unit);
        // The last number is the largest, and so the one that decides how far apart the numbers
        // must stand.
        const auto* widest = make<Label>(std::to_string(ruler.cells * ruler.step), math::text::boldFont, fontSize);
        // Numbers stay upright on both kinds of ruler, so along a standing one their height takes
        // up the room.
        const float room = (_vertical ? widest->getHeight() : widest->getWidth()) + 0.2f * fontSize;
        constexpr std::array spacings{1, 2, 5, 10};
        // The closest spacing that leaves room: numbers that need 40 at a unit of 30 stand on
        // every second line. The last spacing is accepted in any case, so the search always finds
        // one.
        const int every = *std::ranges::find_if(
            spacings, [&](int lines) { return lines == spacings.back() || room <= _unit * static_cast<float>(lines); });
        for (int i = 0; i <= ruler.cells; i += every) {
            auto* number = make<Label>(std::to_string(i * ruler.step), math::text::boldFont, fontSize);
            number->setTextColor(ink);
            // Each stands centred on its line, but the first and the last no further out than the ruler's ends, so
            // that they are on the wood, and rulers laid end to end keep their end numbers apart.
            const float half = 0.5f * (_vertical ? number->getHeight() : number->getWidth()) / _unit;
            // With a half width of 0.2 on ten cells, 0 stands at 0.2 and 10 at 9.8, while 5 stays
            // on its line.
            const float at = keptWithin(static_cast<float>(i), half, static_cast<float>(ruler.cells) - half);
            number->setPosition(along(at, 0.675f));
            object->addChild(number, 5);
        }
    }
    if (ruler.ends) {
        for (const float end : {0.f, static_cast<float>(ruler.cells)}) {
            auto* piece = make<ImageView>(_quiz.getUIPath("gameui/ruler/ruler_0.png"));
            piece->setFixedSize({_unit, 0.4f * _unit});
            if (!_vertical) piece->setRotation(-90);
            piece->setPosition(along(end, 0.5f));
            // Over the cells at 3 and under the numbers at 5, so that an end piece never covers a
            // number.
            object->addChild(piece, 4);
        }
    }
    _rulers.push_back(object);
    return object;
}

void MeasuringTools::showRulers(float across, std::pair<float, float> band) {
    // Kept for dropRuler, which clamps to it: its first value must not be above its second.
    _band = band;
    float along = 0;
    for (Math_Object* ruler : _rulers) {
        const float length = _vertical ? ruler->getHeight() : ruler->getWidth();
        // Rulers lie end to end at full size: a smaller one would no longer measure in the unit.
        const float middle = _baseLine + 0.5f * length + along;
        ruler->setPosition(_vertical ? Vec2{across, middle} : Vec2{middle, across});
        _quiz.addChildNode(ruler, rulerZ);
        ruler->onShow(entranceDelay, _vertical ? ObjectShowType::left : ObjectShowType::bottom);
        along += length;
    }
}

// Every drop counts, even one that leaves the ruler where it was. The ruler is then brought back
// into its band and the window, and moved aside if it would cover a thing.
void MeasuringTools::dropRuler(Math_Object* ruler) {
    ++_rulerDrops;
    ruler->leaveParent();
    _quiz.addChildNode(ruler, rulerZ);
    // Read once the ruler is the quiz's child again, as the target is worked out in that space.
    const Vec2 at = ruler->getPosition();
    const Size size = ruler->getBoundingBox().size;
    // Back into its band across, and whole in the window and clear of the question bar, however far it was dragged.
    Vec2 target = wholeBelowQuestion(size, _vertical ? Vec2{std::clamp(at.x, _band.first, _band.second), at.y}
                                                     : Vec2{at.x, std::clamp(at.y, _band.first, _band.second)});
    if (const Math_Object* under = thingUnder(Rect::around(target, size))) target = rulerBeside(*ruler, *under);
    ruler->updateRoot(ruler->getParent());
    if (target.distanceTo(at) > 0) {
        ruler->run(sequence({moveTo(0.1f, target), call([ruler] { ruler->updateRoot(ruler->getParent()); })}));
    }
}

// The thing that the ruler covers most, measured in the direction in which it slides, or null when
// it covers none. Of things covered equally the first is kept.
const Math_Object* MeasuringTools::thingUnder(const Rect& ruler) const {
    const Math_Object* most = nullptr;
    float covered = 0;
    for (const Math_Object* thing : _objects) {
        // Touching its edge is lying beside it.
        const Rect box = thing->getBoundingBox().inset(0.5f);
        if (!box.intersects(ruler)) continue;
        const Rect both = box.intersectedWith(ruler);
        if (const float across = _vertical ? both.size.width : both.size.height; across > covered) {
            covered = across;
            most = thing;
        }
    }
    return most;
}

// Tries the side to the left of the thing, or below it, first: the numbers stand past the ruler's
// middle, at 0.675 across, so from there they are next to the thing.
Vec2 MeasuringTools::rulerBeside(const Math_Object& ruler, const Math_Object& thing) const {
    const Rect box = thing.getBoundingBox();
    const Size size = ruler.getBoundingBox().size;
    const Vec2 at = ruler.getPosition();
    const auto besideAt = [&](bool numbersSide) {
        if (_vertical) {
            const float reach = rulerGap + 0.5f * size.width;
            return Vec2{numbersSide ? box.minX() - reach : box.maxX() + reach, at.y};
        }
        const float reach = rulerGap + 0.5f * size.height;
        return Vec2{at.x, numbersSide ? box.minY() - reach : box.maxY() + reach};
    };
    const auto fits = [&](Vec2 place) {
        // The first test holds only if the place needs no correction to be whole on the screen.
        return wholeBelowQuestion(size, place) == place && !thingUnder(Rect::around(place, size));
    };
    const Vec2 numbersSide = besideAt(true);
    if (fits(numbersSide)) return numbersSide;
    const Vec2 other = besideAt(false);
    // When neither side fits, being whole on the screen counts for more than lying clear of a
    // thing.
    return fits(other) ? other : wholeBelowQuestion(size, numbersSide);
}

// A complete tower's source and marker have already been faded out by complete, so only those of
// open towers go here. Rulers leave by the side from which they came.
void MeasuringTools::hide() {
    for (const Tower& tower : _towers) {
        for (Math_Object* cube : tower.cubes) cube->setDisable(0, ObjectShowType::fade);
        if (tower.source && !tower.complete) tower.source->setDisable(0, ObjectShowType::fade);
        if (tower.marker && !tower.complete) tower.marker->setDisable(0, ObjectShowType::fade);
    }
    for (Math_Object* ruler : _rulers) ruler->setDisable(0, _vertical ? ObjectShowType::left : ObjectShowType::bottom);
}

}  // namespace kit
