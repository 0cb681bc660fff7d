#include "quiz/types/measurement/Vesk_DragObjectToMeasure.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/widgets/ImageView.h"

using namespace engine;

namespace {

/// How far the guide lines reach beyond the row of cubes.
constexpr float lineReach = 40;
/// How far a thing keeps off its row of cubes and off the cube apart.
constexpr float clearOfCubes = 10;
/// The band of the buttons, below a lying thing.
constexpr float buttonsShare = 0.3f;
/// The longest thing that still leaves a cube a child can see, on the narrowest window.
constexpr int longest = 12;

}  // namespace

Vesk_DragObjectToMeasure::Options Vesk_DragObjectToMeasure::Options::read(const Json& game) {
    return {
        // Any other word measures the height.
        .width = kit::readModeOr(game, true, "mode_game", {{"width", true}, {"height", false}}, false),
        .quick = kit::readFlag(game, true, "quick_answer"),
        .unit = kit::readSize(game, "unit_item", {0, 0}),
    };
}

void Vesk_DragObjectToMeasure::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    flow.showsHint = false;
    _options = Options::read(readOptions()["game"]);

    const ImageRef item = _data->getImage();
    const int length = item ? item->getComparisonValue("number") : -1;
    math::requireSetup(length >= 1 && length <= longest,
                       fmt::format("its thing has no length of 1 to {} units", longest));

    // The unit is the content's, or that of the length quizzes' cubes, and shrinks until the row fits the screen.
    const Size visible = visibleSize();
    const float given = _options.width ? _options.unit.width : _options.unit.height;
    const float room = _options.width ? 0.8f * visible.width : 0.55f * visible.height;
    const float unit = kit::unitFitting(given > 0 ? given : kit::cubeUnit(length), room / static_cast<float>(length),
                                        "its unit is too large for the thing to fit the screen");

    // The base line is set where the thing is placed.
    _tools.setUp(!_options.width, unit, 0);
    _objects.push_back(_tools.makeThing(item, 0));

    // The length, and three others near it: below it for a long thing, up to 4 for a short one.
    const kit::Numbers near =
        length > 3 ? kit::Numbers{length + 1, length - 1, length - 2, length - 3} : kit::Numbers{1, 2, 3, 4};
    _row.buildNumbers(kit::withWrongAnswers({length}, near, 4));

    askAbout({item});
    // The question's plural names the unit that the thing is measured in: "cubes".
    _question->setOptionalTexts("name_n", kit::textsOf({getTextByTextGroup("cube")}, "name_n"));
    // The room below the question bar is known once its texts are.
    fitAcross(*_objects.front());
    if (_options.quick) {
        requireOneQuestion();
        // The right button says its number and goes to the praise, the row as far as the child has laid it.
        _tools.rules = {};
    } else {
        // Laying the row is the first question; it moves on by itself to the second, which asks for the number.
        math::requireSetup(getQuestion()->getNumberQuestions() == 2,
                           "it lays the cubes first and needs a second question for the number");
        flow.movesOnQuietly = kit::questionsBefore(1);
        _tools.rules = {.isTask = true, .onAllComplete = [this] { solve(); }};
    }
}

void Vesk_DragObjectToMeasure::onStart() {
    const Size visible = visibleSize();
    quizBegan(_options.quick ? 0.5f : 0, true, 0);
    Math_Object* thing = _objects.front();
    const float unit = _tools.unit();
    const float length = unit * static_cast<float>(thing->getComparisonValue().number);
    Vec2 at;
    float across = 0;
    if (_options.width) {
        // The row of cubes lies a fifth of the height above the thing and the cube apart as far below it, over the
        // buttons' band. Where the question bar comes down that far, the three move down together, closer where they
        // must, the row and its lines still below the bar and the cube apart above the buttons.
        const float room = kit::belowQuestion(buttonsShare).size.height;
        across = std::min(0.2f * visible.height, 0.5f * (room - lineReach - unit));
        across = std::max(across, 0.5f * (thing->getHeight() + unit) + clearOfCubes);
        const float y = kit::belowQuestionAt(0.65f * visible.height, lineReach + 0.5f * unit + across);
        // Without quick play the buttons come later, and the drawing rises to this place as they come.
        _shift = _options.quick ? Vec2{} : Vec2{0, 0.15f * visible.height};
        at = {0.5f * visible.width, y - _shift.y};
        _tools.setUp(false, unit, 0.5f * (visible.width - length));
    } else {
        // The column stands a fifth of the width to the right of the thing and the cube apart as far to its left, in
        // the middle of what the buttons leave. Without quick play the drawing moves left as the buttons' bar comes in.
        _sideRatio = std::max(0.2f, 250 / visible.width);
        across = 0.2f * visible.width;
        const float x = 0.5f * visible.width * (1 - _sideRatio);
        _shift = _options.quick ? Vec2{} : Vec2{-0.5f * visible.width * _sideRatio, 0};
        const float bottom = kit::belowQuestionAt(0.5f * visible.height, 0.5f * length) - 0.5f * length;
        at = {x - _shift.x, bottom + 0.5f * length};
        _tools.setUp(true, unit, bottom);
    }
    thing->setPosition(at);
    _across = across;
    _tools.setTowerOffset(-across);
    addChildNode(thing, 2);
    addGuideLines(thing, across);
    kit::showInTurn(Nodes(_objects), 0, kit::ObjectShowType::scale);
    _tools.buildTowersFromSource(2 * across);
    if (_options.quick) showRow();
}

void Vesk_DragObjectToMeasure::fitAcross(Math_Object& thing) {
    // The thing is as thick across its measure as its picture makes it at its length. Lying, it stands between its row
    // of cubes above and the cube apart below, all between the buttons' band and the question bar; standing, between
    // its column and the cube apart, each a fifth of the narrowest window's width away. Where it is thicker, it and its
    // unit are drawn smaller, so that no window refuses what another plays.
    const float unit = _tools.unit();
    const float thick = _options.width ? thing.getHeight() : thing.getWidth();
    const float needs = thick + (_options.width ? 2 : 1) * unit;
    const float room = _options.width ? kit::belowQuestion(buttonsShare).size.height - lineReach - 2 * clearOfCubes
                                      : 2 * (0.2f * narrowestStage.width - clearOfCubes);
    if (needs <= room) return;
    _tools.shrinkTo(unit * room / needs,
                    _options.width ? R"(its thing is too tall in its picture to measure its width (mode_game "width") )"
                                     "between its cubes with units a child can see"
                                   : R"(its thing is too wide in its picture to measure its height (mode_game )"
                                     R"("height") beside its cubes with units a child can see)");
}

void Vesk_DragObjectToMeasure::addGuideLines(const Math_Object* thing, float across) {
    // A line at each end of the thing, from its far side through the row of cubes and a little beyond: the row is
    // complete where it meets the second.
    const Vec2 at = thing->getPosition();
    const float unit = _tools.unit();
    const float length = unit * static_cast<float>(thing->getComparisonValue().number);
    for (const float end : {_tools.baseLine(), _tools.baseLine() + length}) {
        auto* line = make<ImageView>(getUIPath("common/line/line_1.png"));
        if (_options.width) {
            const float from = at.y - thing->getHeight() / 2;
            const float reach = across + unit / 2 + lineReach + thing->getHeight() / 2;
            line->setFixedSize({line->getWidth(), reach});
            addScenery(line, {end, from + reach / 2}, 2);
        } else {
            const float from = at.x - thing->getWidth() / 2;
            const float reach = across + unit / 2 + lineReach + thing->getWidth() / 2;
            line->setFixedSize({line->getWidth(), reach});
            line->setRotation(90);
            addScenery(line, {from + reach / 2, end}, 2);
        }
        kit::fadeInAfter(line, 0.5f, 0.5f);
        _lines.push_back(line);
    }
}

void Vesk_DragObjectToMeasure::onStartQuestion() {
    Quiz::onStartQuestion();
    if (_options.quick || questionIndex() != 1) return;
    showRow();
    // The drawing makes room for the buttons. The laid cubes move with it, so that they still lie along the thing.
    // Where this question's bar reaches lower than the first one's, the row rises only as far as it leaves room, and
    // the thing never less than to the top of the buttons' band.
    if (_options.width) {
        const Math_Object* thing = _objects.front();
        const float rowReach = _across + 0.5f * _tools.unit() + lineReach;
        const float risen = kit::belowQuestionAt(thing->getY() + _shift.y, rowReach) - thing->getY();
        const float clearsButtons = buttonsShare * visibleSize().height + 0.5f * thing->getHeight() - thing->getY();
        _shift.y = std::max({0.f, clearsButtons, risen});
    }
    constexpr float seconds = 0.25f;
    _objects.front()->run(moveBy(seconds, _shift));
    for (Node* line : _lines) line->run(moveBy(seconds, _shift));
    _tools.shift(_shift, seconds);
}

void Vesk_DragObjectToMeasure::showRow() {
    // At the end the buttons go down, or to the right from the bar, a tenth of a second apart.
    if (_options.width) {
        _row.show(kit::band(0, buttonsShare, 20), 0.5f);
        _row.exit = {.type = kit::ObjectShowType::bottom, .gap = kit::stagger};
        return;
    }
    _row.showInRightBar(_sideRatio);
    _row.exit = {.type = kit::ObjectShowType::right, .gap = kit::stagger};
    // The buttons take a touch once the bar has come in with them.
    if (questionIndex() > 0) disableControlQuiz(1);
}
