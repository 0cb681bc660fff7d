/*
 * Shows samples of the quiz widgets, each once over the island scenery and once over the default
 * one. The sample functions only make, place and show widgets; themedScreen wraps them, setting
 * the theme and laying the backdrop before the sample runs. Positions are given as shares of the
 * visible size, so the layouts follow the screen. The samples start their show calls at delay 0.
 */
#include <algorithm>

#include "core/kqhelper/Language.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/model/Theme.h"
#include "quiz/content/widgets/Calendar.h"
#include "quiz/content/widgets/Domino.h"
#include "quiz/content/widgets/Fraction.h"
#include "quiz/content/widgets/KQDraftBoard.h"
#include "quiz/content/widgets/clocks/AnalogClock.h"
#include "quiz/content/widgets/clocks/DigitalClock.h"
#include "quiz/framework/QuizContent.h"
#include "quiz/framework/widgets/HundredChart.h"
#include "quiz/framework/widgets/graphs/GraphHelper.h"
#include "tools/play/Screens.h"

using namespace engine;
using namespace math;
using ShowType = animation::ObjectShowType;

namespace play {
namespace {

/// Puts the widget at these shares of the screen.
template <class T>
T* put(Session& app, T* widget, float x, float y) {
    widget->setPosition(visibleSize().at(x, y));
    return app.show(widget);
}

// Derives everything from the style, which counts from 1. Style 1 shows 3:15, style 2 shows 6:30
// and style 3 shows 9:45; at style 4 the minutes wrap, as 60 % 60 is 0. The same number also picks
// the way the clock appears. Returns the clock so that callers can change it further.
template <class Clock>
Clock* putClock(Session& app, int style, int side, float x, float y) {
    Clock* clock = put(app, make<Clock>(style), x, y);
    clock->setClockSize(side);
    clock->setTime(style * 3, style * 15 % 60);
    clock->show(0, static_cast<ShowType>(style));
    return clock;
}

void showAnalogClocks(Session& app) {
    // Subtracting a half centres each clock in its third of the width: styles 1, 2 and 3 stand at
    // about 0.17, 0.5 and 0.83.
    for (int style = 1; style <= AnalogClock::styleCount; ++style)
        putClock<AnalogClock>(app, style, 310, (style - 0.5f) / 3, 0.73f);
    putClock<AnalogClock>(app, 1, 310, 0.3f, 0.27f)->setMissingNumber(10);
    putClock<AnalogClock>(app, 2, 310, 0.7f, 0.27f)->setMissingTime();
}

void showDigitalClocks(Session& app) {
    // Fills rows of three. Index 4 has column 4 % 3 = 1 and row 4 / 3 = 1 by whole division, so it
    // stands at x 0.5 and y 0.83 - 0.33 = 0.5. The style is index + 1 because styles count from 1.
    for (int index = 0; index < DigitalClock::styleCount; ++index) {
        putClock<DigitalClock>(app, index + 1, 250, (index % 3 + 0.5f) / 3, 0.83f - index / 3 * 0.33f);
    }
    auto* evening = putClock<DigitalClock>(app, 1, 250, 0.3f, 0.17f);
    evening->setShowSemiText(true);
    // Replaces the 3:15 that putClock has set for style 1.
    evening->setTime(22, 30);
    putClock<DigitalClock>(app, 2, 250, 0.7f, 0.17f)->setMissingTime();
}

// Gives every graph type the same four values, one for each season, so that the types can be
// compared. The caption follows the display language.
GraphBase* sampleGraph(std::string_view type, bool vertical) {
    const char* caption = kqhelper::language::isDisplayVNLang() ? "Mùa chúng mình thích nhất" : "Our best season";
    return GraphHelper::createGraph(type, {3, 6, 1, 4}, QuizContent::getSeasonsOfYear(), vertical, {70, 70}, caption,
                                    5);
}

void showGraph(Session& app, std::string_view type) {
    put(app, sampleGraph(type, true), 0.5f, 0.5f)->show(0, ShowType::fade);
}

void showLyingAndUpright(Session& app, std::string_view type, Vec2 lying, Vec2 upright) {
    put(app, sampleGraph(type, false), lying.x, lying.y)->show(0, ShowType::scale);
    put(app, sampleGraph(type, true), upright.x, upright.y)->show(0, ShowType::fade);
}

/// The two graphs side by side, made smaller where together they are wider than the screen: a graph's width follows
/// its labels, and the Vietnamese ones are longer.
void showSideBySide(Session& app, std::string_view type) {
    constexpr float margin = 16;
    GraphBase* lying = sampleGraph(type, false);
    GraphBase* upright = sampleGraph(type, true);
    const float width = visibleSize().width;
    // Leaves room for three margins and never enlarges. On a screen 1000 wide, graphs of 600 and
    // 500 get (1000 - 48) / 1100, about 0.87, while graphs of 300 and 400 stay at 1.
    const float scale = std::min(1.0f, (width - 3 * margin) / (lying->getWidth() + upright->getWidth()));
    // Shares what is left equally between left edge, middle and right edge. In the first example
    // that is 48 / 3 = 16, just the margin; in the second it is 300 / 3 = 100.
    const float gap = (width - scale * (lying->getWidth() + upright->getWidth())) / 3;
    // Multiplies, so that a scale the graph already has is kept.
    for (GraphBase* graph : {lying, upright}) graph->setScale(graph->getScale() * scale);
    // The x given to put is a placeholder that setX replaces. The anchor share turns the wanted
    // left edge into a position: with gap 100, width 300 and anchor 0.5, x is 250 and the graph
    // spans 100 to 400.
    put(app, lying, 0, 0.5f)->setX(gap + scale * lying->getWidth() * lying->getAnchorPoint().x);
    // Works from the right edge instead: with width 400 and anchor 0.5, x is 1000 - 100 - 200 =
    // 700, so the graph spans 500 to 900 and 100 remains between the two.
    put(app, upright, 0, 0.5f)->setX(width - gap - scale * upright->getWidth() * (1 - upright->getAnchorPoint().x));
    lying->show(0, ShowType::scale);
    upright->show(0, ShowType::fade);
}

void showCalendars(Session& app) {
    for (const bool mondayStart : {false, true}) {
        auto* page = put(app, make<calendar::Calendar>(calendar::MonthModel(8, 2024, mondayStart)),
                         mondayStart ? 0.75f : 0.25f, 0.5f);
        page->setCalendarSize({490, 0});
        // The two highlights get opposite flags: the left page, with mondayStart false, has date
        // 22 switched on, and the right page has weekday 3.
        page->setHighlightDateOfMonth(22, !mondayStart);
        page->setHighlightDateOfWeek(3, mondayStart);
        page->show(0, ShowType::top);
    }
}

void showHundredChart(Session& app) {
    auto* chart = put(app, make<HundredChart>(1, 100), 0.5f, 0.5f);
    chart->setType(HundredChartType::Whole, {88, 68});
    chart->setBMFont(1);
    chart->setHighlight(chart->selectColumn(chart->getNumber(15), chart->getNumber(60)), true);
    chart->onShow();
}

void showFractionsAndDominoes(Session& app) {
    put(app, make<Fraction>(), 0.2f, 0.78f)->setFraction(3, 4, 0);
    put(app, make<Fraction>(), 0.5f, 0.78f)->setFraction(5, 12, 2);
    put(app, make<Fraction>(), 0.8f, 0.78f)->setFraction(0, 4, 7);
    put(app, make<Domino>(), 0.15f, 0.35f)->setDomino(3, 5, 130, true);
    put(app, make<Domino>(), 0.35f, 0.35f)->setDomino(0, 1, 130, true);
    put(app, make<Domino>(), 0.55f, 0.35f)->setDomino(2, 4, 130, true);
    put(app, make<Domino>(), 0.8f, 0.35f)->setDomino(6, 2, 130, false);
}

void showDraftBoard(Session& app) {
    app.show(KQDraftBoard::createView())->doAppear();
    // Lets the board finish appearing before the strokes begin.
    app.wait(1);
    // The five strokes write 7 + 4, with y growing upwards: the 7 is one stroke, the plus and the
    // 4 are two each.
    app.trace({{220, 500}, {330, 500}, {260, 300}});
    app.trace({{400, 400}, {500, 400}});
    app.trace({{450, 450}, {450, 350}});
    app.trace({{640, 500}, {570, 370}, {690, 370}});
    app.trace({{650, 440}, {650, 300}});
}

/// Opens the sample over the theme's scenery.
Screen themedScreen(const std::string& name, MathTheme theme, std::function<void(Session&)> open) {
    const bool isIsland = theme == MathTheme::Island;
    // Captures by value, as the screen is opened after this call has returned. The sample "table"
    // becomes "widget-table-island" or "widget-table".
    return {"widget-" + name + (isIsland ? "-island" : ""), [=](Session& app) {
                // Set at every opening and before any widget is made, because the theme is shared
                // and an earlier screen may have left the other one.
                Theme::getInstance()->setTheme(theme);
                auto* scenery =
                    put(app, make<ImageView>(isIsland ? "kit/backdrop-island.png" : "kit/backdrop.png"), 0.5f, 0.5f);
                scenery->setFit(Fit::Cover);
                scenery->setContentSize(visibleSize());
                open(app);
            }};
}

}  // namespace

Screens widgetScreens() {
    const Screens samples{
        {"analog-clocks", showAnalogClocks},
        {"digital-clocks", showDigitalClocks},
        {"bar-chart", [](Session& app) { showGraph(app, "bar"); }},
        {"line-plot", [](Session& app) { showGraph(app, "lineplot"); }},
        {"pictograph", [](Session& app) { showSideBySide(app, "picto"); }},
        {"table",
         [](Session& app) {
             showLyingAndUpright(app, "table", {0.5f, 0.68f}, {0.5f, 0.25f});
         }},
        {"tally-chart",
         [](Session& app) {
             showLyingAndUpright(app, "tally", {0.5f, 0.68f}, {0.5f, 0.25f});
         }},
        {"calendar", showCalendars},
        {"hundred-chart", showHundredChart},
        {"fraction-domino", showFractionsAndDominoes},
        {"draft-board", showDraftBoard},
    };
    // Turns the 11 samples into 22 screens, the island ones first. Only name and opener are
    // carried over, so any further value added to a sample entry would be lost here.
    Screens screens;
    for (const MathTheme theme : {MathTheme::Island, MathTheme::Default}) {
        for (const Screen& sample : samples) screens.push_back(themedScreen(sample.name, theme, sample.open));
    }
    return screens;
}

}  // namespace play
