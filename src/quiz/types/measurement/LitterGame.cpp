/*
 * Sets up and shows a question about litres in one of three forms: the sum of two tanks, what is
 * left in a jug after some is poured out, or what a single tank holds. The setup reads the
 * options, draws the amounts, makes the objects that stand for them and builds the answers around
 * the right number. The start then sizes and places those objects below the question and brings in
 * the answer bar. Both steps branch on the same style, and the start relies on the order in which
 * the setup filled the object list.
 */
#include "quiz/types/measurement/LitterGame.h"

#include "core/Palette.h"
#include "engine/Engine.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/widgets/BlockText.h"
#include "quiz/content/widgets/WidgetParts.h"

using namespace engine;

namespace {

constexpr kit::Range howManyCandidates{1, 10};
constexpr Size twoContainersSize{500, 500};
constexpr Size oneContainerSize{600, 600};
constexpr Size labelSize{250, 250};
constexpr float pouredOutTextSize = 45;
constexpr float jugTextSize = 60;
// The minus sign matters only to the label of what the jug holds; the poured-out label stays
// level.
constexpr float jugLabelTurn = -50;
constexpr float gap = 40;
/// The jug's picture, from its centre: where what was poured out lies, at the foot of the stream, and where the jug's
/// litres are written on its side.
constexpr Vec2 pouredOutAt{-150, -115};
constexpr Vec2 heldAt{80, 38};

/// A tank's scale, in the points of its picture from the lower left: litre k's mark is `firstMark` + k × `markApart`
/// high, its number stands at `numberX`, and the unit at `unitAt`. The numbers are as large as `scaleFontSize`
/// unless the tank is drawn so small that they must be larger.
constexpr int tankLitres = 10;
// Litre 1 is marked at 24 + 34 = 58 and litre 10 at 24 + 340 = 364, the height at which the unit
// stands too.
constexpr float firstMark = 24;
constexpr float markApart = 34;
constexpr float numberX = 40;
constexpr Vec2 unitAt{196, 364};
constexpr float scaleFontSize = 32;

/// Draws the tank's picture in its shape within its object, and writes the litres beside its marks.
void numberTank(Math_Object* tank) {
    // The labels are placed from the picture's size at the time of the call, so the tank must have
    // its final size before it is numbered.
    ImageView* picture = tank->getImage();
    picture->setFit(Fit::Contain);
    const Size natural = picture->getNaturalSize();
    const float scale = natural.scaleToFit(picture->getContentSize());
    // The picture keeps its proportions, so it may leave empty bands in its box. This is the part
    // that it really covers, centred in the box, and the marks are measured from its corner.
    const Rect drawn = Rect::around(picture->getContentSize().center(), natural * scale);
    const float fontSize = std::max(scaleFontSize * scale, palette::smallestTextSize);
    const auto write = [&](const std::string& text, Vec2 at, Color color) {
        auto* label = make<Label>(text, math::text::boldFont, fontSize);
        label->setTextColor(color);
        label->setPosition(drawn.origin + at * scale);
        picture->addChild(label, 1);
    };
    for (int litres = 1; litres <= tankLitres; ++litres)
        write(std::to_string(litres), {numberX, firstMark + markApart * static_cast<float>(litres)}, palette::ink);
    write("L", unitAt, palette::ink.withAlpha(190));
}

}  // namespace

// The key "number2" has two readings: amounts to draw from for a sum, a range for what is poured
// out. With a single tank it is not read.
LitterGame::Options LitterGame::Options::read(const Json& options) {
    const Json math = options["math"];
    // Any other word stands for the sum.
    const Style style = kit::readModeOr(
        options["game"], Style::add, "game_style",
        {{"add_litter", Style::add}, {"sub_litter", Style::subtract}, {"how_many_litter", Style::howMany}}, Style::add);
    Options read{.style = style, .first = kit::Amounts::read(math, "number1")};
    if (style == Style::add) read.second = kit::Amounts::read(math, "number2");
    if (style == Style::subtract) read.pouredOut = kit::readRange(math, {100, 100}, "number2");
    return read;
}

// Gives the first item whose number is exactly these litres, or null. The setup uses the null to
// turn down amounts that have no picture.
math::ImageRef LitterGame::containerOf(const math::Images& items, int litres) {
    const auto found = std::ranges::find_if(
        items, [litres](const math::ImageRef& item) { return item->getComparisonValue("number") == litres; });
    return found == items.end() ? nullptr : *found;
}

// A number object with its picture hidden, so that just a text such as "5L" lies over the jug.
Math_Object* LitterGame::createLabel(int litres) {
    Math_Object* label = createNumberObject(litres, TouchPermission::none, litres, nullptr, labelSize);
    label->setImageVisible(false);
    label->setValueText(std::to_string(litres) + "L");
    return label;
}

void LitterGame::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    flow.showsHint = false;
    // The jug.
    flow.sceneryFade = {.seconds = 0.75f};
    const Options options = Options::read(readOptions());
    _style = options.style;
    int right = 0;
    kit::Range candidates = howManyCandidates;
    if (_style == Style::subtract) {
        _first = options.first.draw([](int litres) { return litres >= 1; }, "the jug must hold at least a litre");
        // Less is poured out than the jug holds, so that some is left.
        const int most = std::min(options.pouredOut.maximum, _first - 1);
        math::requireSetup(options.pouredOut.minimum <= most, "the jug holds too little for what is poured out");
        _second = engine::randomInt(options.pouredOut.minimum, most);
        right = _first - _second;
        // The right answer lies inside this range: 3 litres left gives candidates from 1 to 6.
        candidates = {1, 2 * right};
        // What the jug holds comes first and what is poured out last; the start tells them apart
        // by this order.
        _objects = {createLabel(_first), createLabel(_second)};
    } else {
        const math::Images items = getImageList();
        const auto shown = [&](int litres) { return litres >= 1 && containerOf(items, litres); };
        const std::string_view lacking = "the activity has no container for any number of litres of the range";
        _first = options.first.draw(shown, lacking);
        if (_style == Style::add) {
            // Drawn independently of the first amount, so both tanks may hold the same.
            _second = options.second.draw(shown, lacking);
            right = _first + _second;
            candidates = {1, 2 * right};
            _objects = {
                createObject(0, TouchPermission::none, containerOf(items, _first), nullptr, twoContainersSize),
                createObject(1, TouchPermission::none, containerOf(items, _second), nullptr, twoContainersSize)};
        } else {
            right = _first;
            _objects = {createObject(0, TouchPermission::none, containerOf(items, _first), nullptr, oneContainerSize)};
        }
    }
    kit::buildAmountAnswers(_row, right, candidates);
    askAbout();
}

void LitterGame::onStart() {
    quizBegan();
    // The share kept free here must match the one with which the answer bar is shown at the end.
    const Rect area = kit::belowQuestion(kit::amountBarShare, 10);
    const Vec2 middle = area.center();
    switch (_style) {
        case Style::add: {
            // Three gaps: one at each side and one between the tanks. A width of 1000 leaves (1000
            // - 120) / 2 = 440 for each, if the height allows it.
            const float side =
                std::min({twoContainersSize.width, 0.5f * (area.size.width - 3 * gap), area.size.height});
            for (std::size_t i = 0; i < _objects.size(); ++i) {
                _objects[i]->setContentSize({side, side});
                _objects[i]->fitObjectSize();
                // With a side of 440 the centres lie 240 from the middle, which leaves 40 between
                // the tanks.
                _objects[i]->setPosition(middle + Vec2{(i == 0 ? -1.f : 1.f) * 0.5f * (side + gap), 0});
                numberTank(_objects[i]);
            }
            break;
        }
        case Style::subtract: {
            // The jug stands below the question, however many lines the question takes.
            auto* jug =
                make<ImageView>(getUIPath(randomBool() ? "gameui/litter/can_2.png" : "gameui/litter/can_3.png"));
            // The jug shrinks to fit but is not enlarged. The label offsets below use the same
            // factor, so they stay at their spots on the picture.
            const float scale = std::min(1.f, area.size.height / jug->getHeight());
            addScenery(jug, middle);
            jug->setScale(0);
            jug->setOpacity(0);
            jug->run(sequence(delayFor(0.5f), spawn(fadeIn(0.25f), easeBackOut(scaleTo(0.5f, scale)))));
            Math_Object* poured = _objects.back();
            poured->setValueTextSize(pouredOutTextSize);
            poured->setPosition(middle + pouredOutAt * scale);
            Math_Object* held = _objects.front();
            held->setValueTextSize(jugTextSize);
            held->setPosition(middle + heldAt * scale);
            held->setRotation(jugLabelTurn);
            break;
        }
        case Style::howMany: {
            const float side = std::min({oneContainerSize.width, area.size.height, area.size.width});
            _objects.front()->setContentSize({side, side});
            _objects.front()->fitObjectSize();
            _objects.front()->setPosition(middle);
            numberTank(_objects.front());
            break;
        }
    }
    _things.showWhereTheyAre({.delay = 0.5f}, 10);
    if (_style == Style::subtract) {
        for (Math_Object* label : _objects) label->showValueTextWithAnimation(true);
    }
    _row.showInBar(kit::amountBarShare);
}
