#include "quiz/types/measurement/FindLengthObjectQuiz.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "quiz/framework/QuizContent.h"
#include "quiz/kit/Comparing.h"

using namespace engine;

namespace {

constexpr int maxThings = 3;
/// The base line stands this far in from the band that it starts.
constexpr float findLengthBaseOffset = 110;
/// The rows of lying things start this high.
constexpr float firstRow = 105;
/// Standing things come down no lower than this share of the height, the top of the answers' band.
constexpr float lowestBaseLine = 0.2f;
/// Standing things share the width but for the 50 points kept at the right and the 100 at the left (see layOut).
constexpr float columnsInset = 150;

}  // namespace

std::string FindLengthObjectQuiz::unitName(Unit unit) {
    switch (unit) {
        case Unit::meter: return QuizContent::getTextByTextGroup("1 Meter")->getText("name_1");
        case Unit::foot: return QuizContent::getTextByTextGroup("1 Foot")->getText("name_1");
        case Unit::decimeter: return "1 dm";
        case Unit::centimeter:
        case Unit::cube: break;
    }
    return {};
}

FindLengthObjectQuiz::Options FindLengthObjectQuiz::Options::read(const Json& options) {
    const Json& game = options["game"];
    const Json& rule = game["rule_style"];
    Options read{
        .styles = kit::readModes<Style>(
            game, "game_style",
            {{"longer", Style::longer}, {"shorter", Style::shorter}, {"choose_length", Style::chooseLength}}),
        .vertical = kit::readFlag(rule, false, "vertical"),
        .baseSize = kit::readSize(rule, "base_size", {0, 0}),
        // Any other word measures with cubes.
        .unit = kit::readModeOr(rule, Unit::meter, "unit",
                                {{"meter", Unit::meter},
                                 {"centimet", Unit::centimeter},
                                 {"feet", Unit::foot},
                                 {"decimeter", Unit::decimeter},
                                 {"cube", Unit::cube}},
                                Unit::cube),
        .baseUnit = kit::readInt(rule, 1, "base_unit", {1, 100}),
        .ruleLength = kit::readInt(rule, 10, "rule_length", {1, 100}),
        .movable = kit::readFlag(rule, true, "enable_move"),
        .same = kit::readPictureKey(options["icon"], "none", "same"),
    };
    const bool labelled = read.unit == Unit::meter || read.unit == Unit::foot || read.unit == Unit::decimeter;
    math::requireSetup(!labelled || (read.baseSize.width > 0 && read.baseSize.height > 0),
                       "its rule_style has no base_size for its unit");
    return read;
}

void FindLengthObjectQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    flow.sceneryFade = {.seconds = 0.35f};
    const Options options = Options::read(readOptions());
    _style = kit::pickMode(options.styles, Style::longer);
    _vertical = options.vertical;

    Images items = _data->getImages(0, options.same);
    if (items.size() > maxThings) items.resize(maxThings);
    std::ranges::stable_sort(items, {}, [](const ImageRef& item) { return item->getComparisonValue("number"); });
    math::requireSetup(!items.empty() && items.front()->getComparisonValue("number") >= 1, "its things have no length");
    const int shortest = items.front()->getComparisonValue("number");
    const int longest = items.back()->getComparisonValue("number");
    // One length is the longest or the shortest only if another differs from it.
    math::requireSetup(_style == Style::chooseLength || shortest < longest,
                       "its things are all of one length, so none is longer or shorter");

    askAbout(items);
    const Size visible = visibleSize();
    _unit = unitFor(options, longest);
    _tools.setUp(_vertical, _unit, (_vertical ? visible.height : visible.width) * 0.15f + findLengthBaseOffset);
    kit::Numbers lengths;
    for (const ImageRef& item : items) {
        const int length = item->getComparisonValue("number");
        _objects.push_back(_tools.makeThing(item, static_cast<int>(_objects.size())));
        if (std::ranges::count(lengths, length) == 0) lengths.push_back(length);
    }
    _vertical ? fitColumns() : fitRows(options.unit == Unit::cube);
    addRulers(options, longest);

    if (_style == Style::chooseLength) {
        // The length of the shortest thing, the others', and other lengths up to the tool's end; each once. A length is
        // what the ruler reads at the thing's end, so that on a ruler that counts in twos it is twice the cells.
        const int step = options.unit == Unit::centimeter ? options.baseUnit : 1;
        const int end = options.unit == Unit::centimeter ? kit::upToFive(longest) : longest;
        kit::Numbers readings;
        for (const int length : lengths) readings.push_back(length * step);
        // A right length goes to the praise as it is: the towers stay as far as the child has laid them.
        _row.buildNumbers(kit::withWrongAnswers(readings, kit::countFrom(step, step, end), 4));
    } else {
        // Every thing of the wanted length is shown, and any of them is right; the hand shows the first.
        const int wanted = _style == Style::longer ? longest : shortest;
        const auto isWanted = [wanted](const Math_Object* thing) {
            return thing->getComparisonValue().number == wanted;
        };
        _chooser.offer(*std::ranges::find_if(_objects, isWanted));
        _chooser.rules.alsoRight = isWanted;
        shuffleList(_objects);
    }
    requireOneQuestion();
    // "Which is the [longest|shortest]?", and the second word for the length too.
    getQuestion()->setKeywordValue(_style == Style::longer ? 0 : 1);
}

void FindLengthObjectQuiz::onGuideStarted() {
    // The hand shows the answer only until the child has measured as often as there are things.
    if (!guide()->isRequestedByPlayer() && _tools.measured() >= static_cast<int>(_objects.size()))
        return guide()->guideNone();
    Quiz::onGuideStarted();
}

int FindLengthObjectQuiz::Options::cells(int longest) const {
    if (unit != Unit::centimeter) return longest;
    return ruleLength == 1 && baseUnit == 1 ? longest : ruleLength;
}

int FindLengthObjectQuiz::Options::rulers(int longest) const {
    if (unit == Unit::cube) return 0;
    return std::max(1, (longest + cells(longest) - 1) / cells(longest));
}

float FindLengthObjectQuiz::unitFor(const Options& options, int longest) const {
    float unit = options.baseSize.height;
    if (options.unit == Unit::cube) unit = kit::cubeUnit(longest);
    if (options.unit == Unit::centimeter) unit = kit::rulerUnit(longest);
    // The longest thing and the rulers end to end reach from the base line: up to the question bar from no lower than
    // the answers below, or across to the drawn edge of the bar of answers or to the window's edge.
    const float room = _vertical                       ? kit::questionFoot() - lowestBaseLine * visibleSize().height
                       : _style == Style::chooseLength ? kit::roomAcross(0.8f, findLengthBaseOffset) - barOverhang
                                                       : kit::roomAcross(0.95f, findLengthBaseOffset);
    return kit::unitWithin(unit, std::max(longest, options.rulers(longest) * options.cells(longest)), room);
}

void FindLengthObjectQuiz::addRulers(const Options& options, int longest) {
    for (int i = 0; i < options.rulers(longest); ++i) {
        if (options.unit == Unit::centimeter) {
            _tools.addRuler({.cells = options.cells(longest), .step = options.baseUnit, .movable = options.movable});
        } else {
            _tools.addRuler(
                {.cells = longest, .unitName = unitName(options.unit), .ends = false, .movable = options.movable});
        }
    }
}

float FindLengthObjectQuiz::rowStep(float thickest) const {
    // Half the distance between the middles of two rows: a fixed share of the height, or less where the top row would
    // reach the question bar.
    const float n = static_cast<float>(_objects.size());
    return std::min(0.75f * visibleSize().height / (2 * n),
                    (kit::questionFoot() - 0.5f * thickest - firstRow) / (2 * n - 1));
}

bool FindLengthObjectQuiz::rowsFit(float thickest, float unit, bool towers) const {
    constexpr float gap = 5;
    const float rows = 2 * rowStep(thickest);
    if (rows <= 0) return false;
    // The lowest row keeps its thing, or the tower under it, above the window's foot: one thick thing alone in its row
    // has no row above to keep it small.
    const float lowest = firstRow + 0.5f * rows - (towers ? kit::towerOffset + 0.5f * unit : 0.5f * thickest);
    if (lowest < 0) return false;
    // A tower lies under its thing, and the row above starts over the tower's top.
    if (towers) {
        const float belowThing = kit::towerOffset - 0.5f * unit;
        return 0.5f * thickest + gap <= belowThing &&
               (_objects.size() < 2 || rows >= kit::towerOffset + 0.5f * unit + 0.5f * thickest + gap);
    }
    return _objects.size() < 2 || rows >= thickest + gap;
}

void FindLengthObjectQuiz::fitRows(bool towers) {
    // Lying things stand in rows up the screen, each over its tower of cubes. A thing is as thick as its picture makes
    // it at its length: where thick things would reach the question bar, the row above or their own towers, they and
    // their unit are drawn smaller.
    constexpr std::string_view tooThick =
        "its things lie flat (rule_style.vertical is false) and are too thick in "
        "their pictures to stand below the question with units a child can see";
    const float thickest = std::ranges::max(_objects, {}, &Math_Object::getHeight)->getHeight();
    float scale = 1;
    float unit = _unit;
    while (!rowsFit(thickest * scale, unit, towers)) {
        scale *= 0.95f;
        unit = kit::unitFitting(_unit, _unit * scale, tooThick);
    }
    _unit = _tools.shrinkTo(unit, tooThick);
}

void FindLengthObjectQuiz::fitColumns() {
    // Standing things are as tall as their lengths and as wide as their pictures then make them: a thing drawn lying
    // would reach over its neighbours and off the window. Where the widest is wider than its column on the narrowest
    // window, all are drawn with a smaller unit, so that no window refuses what another plays.
    constexpr float gapShare = 0.1f;
    const float column = (1 - gapShare) * (narrowestStage.width - columnsInset) / static_cast<float>(_objects.size());
    const float widest = std::ranges::max(_objects, {}, &Math_Object::getWidth)->getWidth();
    if (widest <= column) return;
    _unit = _tools.shrinkTo(_unit * (column / widest),
                            "its standing things are too wide to stand side by side in units a child can see");
}

void FindLengthObjectQuiz::onStart() {
    const Size visible = visibleSize();
    _sideRatio = std::max(0.2f, 200 / visible.width);
    quizBegan(0.5f, true, 0);
    // At the end the answers go down a tenth of a second apart.
    _row.exit = {.type = kit::ObjectShowType::bottom, .gap = kit::stagger};
    if (_style == Style::chooseLength && !_vertical) {
        _row.showInRightBar(_sideRatio);
    } else {
        // Without the bar of answers at the right, the things take the whole width: the fifth of the screen kept
        // for the bar would stand empty beside them.
        _sideRatio = 50 / visible.width;
        if (_style == Style::chooseLength) _row.show(kit::band(0, 0.2f), 0.5f);
    }
    layOut();
}

void FindLengthObjectQuiz::layOut() {
    const Size visible = visibleSize();
    const float n = static_cast<float>(_objects.size());
    const float free = (1 - _sideRatio) * visible.width;
    if (_vertical) {
        // Standing up, the tallest thing and its tools reach from the base line, which comes lower where they would
        // reach under the question bar.
        const float tallest = std::ranges::max(_objects, {}, &Math_Object::getHeight)->getHeight();
        float rulers = 0;
        for (const Math_Object* ruler : _tools.rulers()) rulers += ruler->getHeight();
        const float half = std::max(tallest, rulers) / 2;
        const float baseLine = kit::belowQuestionAt(visible.height * 0.15f + findLengthBaseOffset + half, half) - half;
        _tools.setUp(true, _unit, baseLine);
        const float step = (free - 100) / (2 * n);
        for (std::size_t i = 0; i < _objects.size(); ++i) {
            Math_Object* thing = _objects[i];
            thing->setPosition({105 + (2 * static_cast<float>(i) + 1) * step, baseLine + thing->getHeight() / 2});
        }
        _tools.addBaseLine(free * 0.5f + 50, 0.8f * free);
    } else {
        const float baseLine = visible.width * 0.15f + findLengthBaseOffset;
        const float step = rowStep(std::ranges::max(_objects, {}, &Math_Object::getHeight)->getHeight());
        for (std::size_t i = 0; i < _objects.size(); ++i) {
            Math_Object* thing = _objects[i];
            thing->setPosition({baseLine + thing->getWidth() / 2, firstRow + (2 * static_cast<float>(i) + 1) * step});
        }
        // The line runs over the middle three quarters of the height, but stops below the question bar.
        const float bottom = 0.125f * visible.height;
        const float top = kit::belowQuestionAt(0.875f * visible.height, 0);
        _tools.addBaseLine((bottom + top) / 2, top - bottom);
    }
    for (Math_Object* thing : _objects) addChildNode(thing, 1);
    // The things and their tools come in at once.
    kit::enter(Nodes(_objects), {});
    _tools.entranceDelay = 0;
    if (_tools.rulers().empty()) return _tools.buildTowers();
    const float across = 0.1f * (_vertical ? visible.width : visible.height);
    const float bandEnd = _vertical ? (0.9f - _sideRatio) * visible.width : 0.9f * visible.height;
    _tools.showRulers(across, {across, bandEnd});
}
