#include "quiz/types/measurement/KiloGame.h"

#include <numbers>

#include "core/Palette.h"
#include "engine/Engine.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/Text.h"
#include "quiz/content/widgets/BlockText.h"
#include "quiz/content/widgets/WidgetParts.h"

using namespace engine;

namespace {

/// The dial and the needle turn about this point of their pictures (from the lower left), and the needle turns a
/// twelfth of a round for each kilogram, so the dial reads up to 11.
constexpr Vec2 dialPivot{0.5f, 0.457f};
constexpr float degreesPerKilogram = 30;
constexpr int dialMost = 11;
/// The dial's numbers, in its picture's points: their centres stand this far from the pivot, as large as this unless
/// the dial is drawn so small that they must be larger, and the unit stands above the pivot.
constexpr float numberRing = 70;
constexpr float numberFontSize = 28;
constexpr float unitAbove = 38;
constexpr float unitFontSize = 22;
/// Of the dial picture, from its pivot: the top of the pan, and the bottom of the picture.
constexpr float panAbove = 176;
constexpr float dialBelow = 160;
constexpr float wordDialScale = 0.75f;
/// Of the balance picture, from its centre: where the pans' tops are.
constexpr float balancePanAbove = 105;
constexpr float balancePanApart = 210;
constexpr float balanceBelow = 165;
constexpr float weightGap = 30;
constexpr float doubleWeightScale = 1.5f;
constexpr Size dialThingSize{150, 150};
constexpr Size balanceThingSize{200, 200};
constexpr Size firstCharacterSize{100, 100};
constexpr Size secondCharacterSize{300, 300};

}  // namespace

KiloGame::Options KiloGame::Options::read(const Json& options) {
    const Json game = options["game"];
    const Json math = options["math"];
    // Any other word stands for the dial.
    const Style style = kit::readModeOr(
        game, Style::dial, "game_style",
        {{"choose_answer", Style::dial}, {"word_quiz", Style::wordProblem}, {"choose_answer_can_dia", Style::balance}},
        Style::dial);
    Options read{.style = style,
                 .masses = kit::Amounts::read(math, "number"),
                 .wrong = kit::readRange(math, {100, 100}, "number")};
    if (style == Style::wordProblem) {
        read.firstCharacter = kit::readText(game, "", "character_1");
        read.secondCharacter = kit::readText(game, "", "character_2");
    }
    return read;
}

void KiloGame::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    flow.showsHint = false;
    // The dial and its needle; the balance and its weights stay to the end (keepToTheEnd).
    flow.sceneryFade = {.seconds = 0.75f};
    const Options options = Options::read(readOptions());
    _style = options.style;
    const math::Images items = getImageList();
    math::requireSetup(!items.empty(), "the activity has no things to weigh");

    kit::Range wrong = options.wrong;
    if (_style == Style::wordProblem) {
        // The scale shows the first part, and the second character is heavier by at least a kilogram.
        _mass = options.masses.draw([](int total) { return total >= 2 && total <= dialMost + 1; },
                                    "the total of the word problem must be from 2 to 12 kilograms");
        _firstPart = engine::randomInt(1, std::min(_mass - 1, dialMost));
        _secondPart = _mass - _firstPart;
    } else {
        const int most = _style == Style::dial ? dialMost : kit::anyNumber.maximum;
        _mass = options.masses.draw([most](int mass) { return mass >= 1 && mass <= most; },
                                    _style == Style::dial ? "the dial shows masses from 1 to 11 kilograms"
                                                          : "the balance needs a mass of at least one kilogram");
        // The wrong answers of a scale are small numbers.
        wrong.maximum = std::min(wrong.maximum, 5);
    }
    kit::buildAmountAnswers(_row, _mass, wrong);

    if (_style == Style::wordProblem) {
        const math::ImageRef first = kit::itemWithId(items, options.firstCharacter);
        const math::ImageRef second = kit::itemWithId(items, options.secondCharacter);
        math::requireSetup(first && second, "the characters of the word problem are not among the activity's things");
        _objects = {createObject(0, TouchPermission::none, first, nullptr, firstCharacterSize),
                    createObject(1, TouchPermission::none, second, nullptr, secondCharacterSize)};
        askAbout({first, second});
        _question->setOptionalTexts("number", kit::textsOf(kit::numberItems({_firstPart, _secondPart}), "name_1"));
        // "[2=kilograms|1=kilogram]" after the first number, and "[12=kilograms|11=kilogram]" after the second.
        _question->setKeywordValue(_firstPart == 1 ? 1 : 2);
        _question->setKeywordValue(_secondPart == 1 ? 11 : 12);
    } else {
        const math::ImageRef thing = engine::pickOne(items);
        _objects = {createObject(0, TouchPermission::none, thing, nullptr,
                                 _style == Style::dial ? dialThingSize : balanceThingSize)};
        askAbout({thing});
    }
}

void KiloGame::onStart() {
    // The word problem is read while the scale is looked at.
    quizBegan(0.5f, _style != Style::wordProblem);
    switch (_style) {
        case Style::dial: showDial(); break;
        case Style::balance: showBalance(); break;
        case Style::wordProblem: showWordProblem(); break;
    }
    _row.showInBar(kit::amountBarShare);
}

namespace {

/// Writes the kilograms round the dial and its unit above the pivot, no smaller on the screen than the smallest
/// caption. Where the numbers would crowd at that size, every second one is written.
void numberDial(ImageView* dial, float scale) {
    const float smallest = palette::smallestTextSize / scale;
    const float fontSize = std::max(numberFontSize, smallest);
    const Vec2 pivot = dial->getContentSize().at(dialPivot.x, dialPivot.y);
    const auto* widest = make<Label>(std::to_string(dialMost - 1), math::text::boldFont, fontSize);
    const float apart = 2 * numberRing * std::sin(std::numbers::pi_v<float> / 12);
    const int every = widest->getWidth() + 0.15f * fontSize <= apart ? 1 : 2;
    for (int kilograms = 0; kilograms <= dialMost; kilograms += every) {
        const float turn = degreesPerKilogram * static_cast<float>(kilograms) * std::numbers::pi_v<float> / 180;
        auto* number = make<Label>(std::to_string(kilograms), math::text::boldFont, fontSize);
        number->setTextColor(palette::ink);
        number->setPosition(pivot + Vec2{std::sin(turn), std::cos(turn)} * numberRing);
        dial->addChild(number, 1);
    }
    auto* unit = make<Label>("kg", math::text::boldFont, std::max(unitFontSize, smallest));
    unit->setTextColor(palette::ink.withAlpha(190));
    unit->setPosition(pivot + Vec2{0, unitAbove});
    dial->addChild(unit, 1);
}

}  // namespace

ImageView* KiloGame::placeDial(Vec2 pivot, float scale) {
    auto* dial = make<ImageView>(getUIPath("gameui/can_dong_ho/can.png"));
    numberDial(dial, scale);
    _needle = make<ImageView>(getUIPath("gameui/can_dong_ho/kim.png"));
    _needle->setName("needle");
    for (ImageView* part : {dial, _needle}) {
        part->setAnchorPoint(dialPivot);
        part->setScale(scale);
        addScenery(part, pivot, part == _needle ? 2 : 1);
        part->setOpacity(0);
        kit::fadeInAfter(part, 0.3f);
    }
    return dial;
}

void KiloGame::showDial() {
    const Rect area = kit::belowQuestion(kit::amountBarShare, 10);
    const float tall = dialBelow + panAbove + dialThingSize.height;
    const float scale = std::min(1.f, area.size.height / tall);
    const Vec2 pivot{area.center().x, area.minY() + dialBelow * scale};
    placeDial(pivot, scale);
    _needle->run(sequence(delayFor(1), easeBackOut(rotateBy(1, degreesPerKilogram * static_cast<float>(_mass)))));

    // The thing drops from the top edge onto the pan as the needle begins to turn.
    Math_Object* thing = _objects.front();
    thing->setContentSize(dialThingSize * scale);
    thing->fitObjectSize();
    const Vec2 onPan = pivot + Vec2{0, (panAbove + 0.5f * dialThingSize.height) * scale};
    thing->setPosition({onPan.x, visibleSize().height});
    _things.showWhereTheyAre({.delay = 0.5f}, 10);
    thing->run(sequence(delayFor(0.5f), moveTo(1, onPan)));
}

void KiloGame::showBalance() {
    const Rect area = kit::belowQuestion(kit::amountBarShare, 10);
    auto* balance = make<ImageView>(getUIPath("gameui/can_dia/can_dia.png"));
    // Four kilograms are two weights of two; any other mass is so many weights of one, in rows of three.
    const bool doubles = _mass == 4;
    const int count = doubles ? 2 : _mass;
    const int rows = (count + 2) / 3;
    auto* probe = make<ImageView>(getUIPath("gameui/can_dia/qua_can.png"));
    const Size weight = probe->getContentSize() * (doubles ? doubleWeightScale : 1.f);
    const float above = std::max(balanceThingSize.height, weight.height * static_cast<float>(rows));
    const float scale = std::min(1.f, area.size.height / (balanceBelow + balancePanAbove + above));
    const Vec2 center{area.center().x, area.minY() + balanceBelow * scale};
    balance->setScale(scale);
    addScenery(balance, center, 1);
    keepToTheEnd(balance);
    balance->setOpacity(0);
    kit::fadeInAfter(balance, 0.3f);

    const float panTop = center.y + balancePanAbove * scale;
    const float left = center.x - balancePanApart * scale;
    const float w = weight.width * scale;
    const float h = weight.height * scale;
    for (int i = 0; i < count; ++i) {
        auto* piece = make<ImageView>(getUIPath("gameui/can_dia/qua_can.png"));
        piece->setAnchorPoint({0.5f, 0});
        piece->setScale(scale * (doubles ? doubleWeightScale : 1.f));
        auto* label = make<Text>(doubles ? "2KG" : "1KG", "Maths-Bold.ttf", 30);
        label->setColor(colors::white);
        label->setPosition({0.5f * probe->getContentSize().width, 0.4f * probe->getContentSize().height});
        piece->addChild(label);
        Vec2 at;
        if (doubles) {
            // Apart by the width of a weight of one, as it stands before it is enlarged.
            const float single = probe->getContentSize().width * scale;
            at = {left + (i == 0 ? -1.f : 1.f) * (0.5f * single + weightGap * scale), panTop};
        } else {
            const int row = i / 3;
            const int inRow = row == (count - 1) / 3 ? (count - 1) % 3 + 1 : 3;
            const float first = -0.5f * static_cast<float>(inRow - 1);
            at = {left + (first + static_cast<float>(i % 3)) * w, panTop + h * static_cast<float>(row)};
        }
        addScenery(piece, at, 3);
        keepToTheEnd(piece);
        piece->setOpacity(0);
        kit::fadeInAfter(piece, 0.6f + 0.1f * static_cast<float>(i));
    }

    Math_Object* thing = _objects.front();
    thing->setContentSize(balanceThingSize * scale);
    thing->fitObjectSize();
    thing->setPosition({center.x + balancePanApart * scale, panTop + 0.5f * balanceThingSize.height * scale});
    _things.showWhereTheyAre({.delay = 0.5f}, 10);
}

void KiloGame::showWordProblem() {
    const Rect area = kit::belowQuestion(kit::amountBarShare, 10);
    const float tall =
        std::max((dialBelow + panAbove) * wordDialScale + firstCharacterSize.height, secondCharacterSize.height);
    const float scale = std::min(1.f, area.size.height / tall);
    const float width = visibleSize().width;
    const Vec2 pivot{0.3f * width, area.minY() + dialBelow * wordDialScale * scale};
    placeDial(pivot, wordDialScale * scale);
    _needle->setRotation(degreesPerKilogram * static_cast<float>(_firstPart));

    Math_Object* first = _objects[0];
    Math_Object* second = _objects[1];
    first->setContentSize(firstCharacterSize * scale);
    first->fitObjectSize();
    first->setPosition(pivot + Vec2{0, (panAbove * wordDialScale + 0.5f * firstCharacterSize.height) * scale});
    second->setContentSize(secondCharacterSize * scale);
    second->fitObjectSize();
    second->setPosition({0.7f * width, area.minY() + 0.5f * secondCharacterSize.height * scale});
    _things.showWhereTheyAre({.delay = 0.5f}, 10);
}
