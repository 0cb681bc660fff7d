// The measuring tools of the length quizzes: unit cubes stacked into a tower beside each object, and rulers.
#pragma once

#include <string>
#include <string_view>

#include "quiz/kit/Quiz.h"

namespace kit {

/// The side of a cube for objects up to `longest` units: 75 points up to 5 units, 5 less for each unit beyond, and
/// never less than `smallestUnit`, so that long objects still get cubes a child can see.
float cubeUnit(int longest);
/// The next multiple of 5, or the number itself when it is one.
int upToFive(int number);
/// The side of a numbered ruler's cell for objects up to `longest` units: rulers of 5, 10, and more cells.
float rulerUnit(int longest);
constexpr float smallestUnit = 20;
/// A measure's unit made smaller to fit: `unit`, or `fitting` where that is smaller. Set-up refuses, for the reason
/// `why`, a unit smaller than `smallestUnit`, whose cubes and ruler numbers a child could no longer see.
float unitFitting(float unit, float fitting, std::string_view why);
/// The unit at which a measure of so many units laid end to end fits in the room along it (`unitFitting`).
float unitWithin(float unit, int units, float room);
/// The room for lying things on the narrowest window (4:3), from their base line at 0.15 of the width and so many
/// points to that share of the width, so that no window refuses what another plays.
float roomAcross(float endShare, float baseOffset);
/// From the centre of an object to the centre of its tower.
constexpr float towerOffset = 100;

/// Cubes or rulers beside the quiz's objects, which stand on one base line. They are an aid: the child may measure
/// with them or not, and nothing that the child does with them is judged. A tower grows when its top cube is dragged
/// onto the marker above it (or to its right); a copy stays where the cube was. The tower of an object is complete
/// when it holds as many cubes as the object's "number". Towers may instead be laid from a cube that stands apart,
/// and then they may be the child's task.
class MeasuringTools final : public Part {
public:
    /// The objects are measured in their order: tower i stands beside object i.
    MeasuringTools(Quiz& quiz, const Quiz::Objects& objects) : Part(quiz), _objects(objects) {}

    /// Upright objects are measured upward from the base line (a y), lying ones to the right of it (an x).
    void setUp(bool vertical, float unit, float baseLine);
    /// From the centre of an object to the centre of its tower, across the base line: a positive one stands below a
    /// lying object and left of a standing one, a negative one above it and to its right.
    void setTowerOffset(float offset) { _towerOffset = offset; }

    /// A thing to measure: the item's picture as long as its "number" in units, standing or lying as set up.
    Math_Object* makeThing(const math::ImageRef& item, int id) const;
    /// The things, and the tools made after, drawn at another unit: each as long as its "number" in it.
    void drawAt(float unit);
    /// The things, and the tools made after, drawn at a unit no larger than `fitting`, or refused for the reason `why`
    /// (`unitFitting`). Returns the unit.
    float shrinkTo(float fitting, std::string_view why);

    /// The base line that the things start on, of that length, centred at `middle` along it.
    void addBaseLine(float middle, float length);
    float baseLine() const { return _baseLine; }

    /// A starting cube and a marker beside each placed object. The cubes take the pictures in turn.
    void buildTowers(const math::Images& cubePictures, const math::ImageRef& marker);
    /// The same with the theme's cubes, in random order.
    void buildTowers();
    /// Empty towers, each laid from a cube that stands `across` below the start of a row, or left of a column's:
    /// every cube dragged from it is a copy of it, of one picture drawn at random, which goes onto the marker when it
    /// is dropped anywhere beyond the next place along the tower and beyond the line halfway between the cube apart
    /// and the tower. Once the tower is complete, the cube apart takes no touch.
    void buildTowersFromSource(float across);
    /// Moves the towers, their markers and their cubes apart, for objects that move as much.
    void shift(engine::Vec2 by, float seconds);

    struct Rules {
        /// Whether laying the towers is the child's task: then the part is done once every tower is complete, and
        /// hints and plays the next cube.
        bool isTask = false;
        /// When the last tower is complete.
        std::function<void()> onAllComplete;
    };
    Rules rules;
    /// Seconds after they are placed that the cubes, their markers and the rulers come in.
    float entranceDelay = 0.5f;
    /// Fills the tower of that object up to its length: a cube every 0.4 s slides in 0.2 s from the last one laid, or
    /// from the cube apart, to its place end to end, with its sound. Returns the seconds that it takes, at least 0.2;
    /// a complete tower takes none.
    float fillTower(int object);
    static constexpr float fillStep = 0.4f;
    static constexpr float fillGlide = 0.2f;

    /// A ruler of `cells` cells, numbered 0, step, 2 × step…, or each labelled with `unitName`. It lies on the base
    /// line after the rulers before it. A movable one slides sideways along the objects (up and down when they lie
    /// flat).
    struct Ruler {
        int cells = 10;
        int step = 1;
        std::string unitName;
        bool ends = true;
        bool movable = true;
    };
    Math_Object* addRuler(const Ruler& ruler);
    /// Lays the rulers out end to end, the first at `across` (an x for upright objects, a y for lying ones), and shows
    /// them. A dropped ruler stays within `band` (from, to) across, and one dropped over a thing lies beside it
    /// instead (`rulerBeside`), as a ruler is held against what it measures, so that the thing stays in sight.
    void showRulers(float across, std::pair<float, float> band);
    /// Where the ruler lies beside the thing, `rulerGap` off it: on the side that its numbers face (left of a standing
    /// thing, below a lying one), or on the other where that side is off the screen, under the question bar or over
    /// another thing.
    engine::Vec2 rulerBeside(const Math_Object& ruler, const Math_Object& thing) const;
    static constexpr float rulerGap = 8;

    int completeTowers() const;
    /// How often the child has measured: each complete tower, and each time a ruler was dropped.
    int measured() const { return completeTowers() + _rulerDrops; }
    const Quiz::Objects& rulers() const { return _rulers; }
    float unit() const { return _unit; }

    void hide() override;
    bool isDone() const override;
    /// The hand drags the next cube of the first tower that is not complete onto its marker.
    void hint() const override;
    void playMove() override;

private:
    struct Tower {
        int length = 0;
        Quiz::Objects cubes;
        Math_Object* marker = nullptr;
        Math_Object* source = nullptr;
        bool complete = false;
    };

    Tower* towerOf(const Math_Object* cube);
    const Tower* nextTower() const;
    void fillUnit(Math_Object* cube) const;
    /// The thing as long as its "number" in units, its picture keeping its shape.
    void drawToLength(Math_Object& thing) const;
    /// A copy of a cube, of the same size.
    Math_Object* copyOf(Math_Object* cube) const;
    Math_Object* addCube(int object, const math::ImageRef& picture, engine::Vec2 at);
    /// One more cube of a tower that fills itself.
    void fillOne(int object);
    void dropFromSource(Tower& tower, Math_Object* cube, engine::Vec2 point);
    bool isNear(const Tower& tower, engine::Vec2 point) const;
    /// Whether a copy from the cube apart dropped there goes onto the tower: anywhere beyond the next place along it
    /// (to its right, or above it), and not back toward the cube apart.
    bool countsFromSource(const Tower& tower, engine::Vec2 point) const;
    engine::Vec2 startOf(int object) const;
    engine::Vec2 step() const;
    math::common::MoveDirection direction() const;
    math::ImageRef pictureAt(std::size_t count) const;
    void lift(Math_Object* cube);
    void drop(Math_Object* cube, engine::Vec2 point);
    void complete(Tower& tower);
    void dropRuler(Math_Object* ruler);
    /// The thing that a ruler of that box would lie over, the one that it covers most across; null where none.
    const Math_Object* thingUnder(const engine::Rect& ruler) const;

    const Quiz::Objects& _objects;
    bool _vertical = true;
    float _unit = 75;
    float _baseLine = 0;
    float _towerOffset = towerOffset;
    float _sourceAcross = 0;
    int _rulerDrops = 0;
    math::Images _pictures;
    std::vector<Tower> _towers;
    Quiz::Objects _rulers;
    std::pair<float, float> _band{0, 0};
};

}  // namespace kit
