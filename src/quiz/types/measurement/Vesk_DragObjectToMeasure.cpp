#include "quiz/types/measurement/Vesk_DragObjectToMeasure.h"

#include "engine/Engine.h"
#include "engine/widgets/ImageView.h"

using namespace engine;

namespace {

/// From the start of the row to the cube that stands apart, beyond it.
constexpr float sourceGap = 40;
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
    const float unit = std::min(given > 0 ? given : kit::cubeUnit(length), room / static_cast<float>(length));
    math::requireSetup(unit >= kit::smallestUnit, "its unit is too large for the thing to fit the screen");

    // The thing starts where its row of cubes starts, so that both end together.
    const bool standing = !_options.width;
    const float start =
        standing ? 0.5f * (0.85f * visible.height - static_cast<float>(length) * unit) + 0.05f * visible.height
                 : 0.5f * (visible.width - static_cast<float>(length) * unit);
    _tools.setUp(standing, unit, start);
    _objects.push_back(_tools.makeThing(item, 0));

    // The length, and three others near it: below it for a long thing, up to 4 for a short one.
    const kit::Numbers near =
        length > 3 ? kit::Numbers{length + 1, length - 1, length - 2, length - 3} : kit::Numbers{1, 2, 3, 4};
    _row.buildNumbers(kit::withWrongAnswers({length}, near, 4));

    askAbout({item});
    // The question's plural names the unit that the thing is measured in: "cubes".
    _question->setOptionalTexts("name_n", kit::textsOf({getTextByTextGroup("cube")}, "name_n"));
    if (_options.quick) {
        requireOneQuestion();
        _tools.rules = {};
        // The length answered without laying the row: the row then lays itself, and the praise waits for it.
        _row.onRight = [this](Math_Answer*) { flow.pause = std::max(flow.pause, _tools.fillTowers() + 0.5f); };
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
    const float start = _tools.baseLine();
    if (_options.width) {
        // The thing above the cubes, which keep above the buttons.
        thing->setPosition({start + thing->getWidth() / 2, 0.66f * visible.height});
    } else {
        _sideRatio = std::max(0.2f, 250 / visible.width);
        const float free = (1 - _sideRatio) * visible.width;
        // The thing, its column and the cube apart, in the middle of what the buttons leave.
        thing->setPosition(
            {0.5f * free + 0.5f * (kit::towerOffset + unit + sourceGap), start + thing->getHeight() / 2});
    }
    addChildNode(thing, 2);
    addGuideLines(thing);
    kit::showInTurn(Nodes(_objects), 0, kit::ObjectShowType::scale);
    _tools.buildTowersFromSource(unit + sourceGap);
    if (_options.quick) showRow();
}

void Vesk_DragObjectToMeasure::addGuideLines(const Math_Object* thing) {
    // A line at each end of the thing, through the row of cubes beside it: the row is complete where it meets the
    // second.
    const Vec2 at = thing->getPosition();
    const float unit = _tools.unit();
    const float length = unit * static_cast<float>(thing->getComparisonValue().number);
    for (const float end : {_tools.baseLine(), _tools.baseLine() + length}) {
        if (_options.width) {
            const float top = at.y + thing->getHeight() / 2 + 10;
            const float bottom = at.y - kit::towerOffset - unit / 2 - 10;
            auto* line = make<ImageView>(getUIPath("common/line/line_1.png"));
            line->setFixedSize({line->getWidth(), top - bottom});
            addScenery(line, {end, 0.5f * (top + bottom)}, 1);
            kit::fadeInAfter(line, 0.5f);
        } else {
            const float right = at.x + thing->getWidth() / 2 + 10;
            const float left = at.x - kit::towerOffset - unit / 2 - 10;
            addDivider({0.5f * (left + right), end}, right - left);
        }
    }
}

void Vesk_DragObjectToMeasure::onStartQuestion() {
    Quiz::onStartQuestion();
    if (!_options.quick && questionIndex() == 1) showRow();
}

void Vesk_DragObjectToMeasure::showRow() {
    if (_options.width) return _row.show(kit::band(0, 0.25f, 20), 0.5f);
    _row.showInRightBar(_sideRatio);
    // The buttons take a touch once the bar has come in with them.
    if (questionIndex() > 0) disableControlQuiz(1);
}
