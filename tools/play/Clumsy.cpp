/*
 * Plays like a careless child, with random taps and drags that mostly start on things that take
 * touches. blunder first drops the points that would touch a way out of the activity, while
 * touchAtRandom may hit anything and then waits a moment.
 */
#include "tools/play/Clumsy.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/widgets/Widget.h"

using namespace engine;

namespace play {
namespace {

Vec2 anyPoint() {
    // Drawn on its own line, since C++ leaves the order of evaluating arguments open, and x and y
    // could otherwise swap.
    const float x = randomFloat();
    return visibleSize().at(x, randomFloat());
}

bool isWayOut(const Widget& widget, const Node& activity) {
    std::string name = widget.getName();
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    return !widget.isDescendantOf(&activity) || name.find("skip") != std::string::npos ||
           name.find("quit") != std::string::npos;
}

/// The middles of the things on the screen that take touches, and a few points besides.
std::vector<Vec2> temptingPoints(Session& app) {
    // The two random points keep the list from being empty when no widget takes touches.
    std::vector<Vec2> points{anyPoint(), anyPoint()};
    for (const Widget* widget : app.findAll<Widget>()) {
        const Vec2 middle = widget->getWorldBox().center();
        if (widget->acceptsTouchAt(middle) && Rect({}, visibleSize()).contains(middle)) points.push_back(middle);
    }
    return points;
}

void makeMove(Session& app, const std::vector<Vec2>& points) {
    const Vec2 point = pickOne(points);
    switch (randomInt(0, 3)) {
        // Falls through on purpose, to make a double tap.
        case 0: app.tap(point); [[fallthrough]];
        case 1: return app.tap(point);
        case 2: return app.drag(point, anyPoint());
        default: return app.drag(point, pickOne(points));
    }
}

}  // namespace

void blunder(Session& app, Node& activity) {
    std::vector<Vec2> points = temptingPoints(app);
    for (const Widget* widget : app.findAll<Widget>()) {
        // What fills the screen is a backdrop or a blocker, not a button.
        if (widget->getWidth() >= visibleSize().width || !isWayOut(*widget, activity)) continue;
        // Also drops random points, and middles of other widgets, that this one would catch.
        std::erase_if(points, [widget](Vec2 point) { return widget->acceptsTouchAt(point); });
    }
    // Every point may have been dropped, and then nothing is touched this time.
    if (!points.empty()) makeMove(app, points);
}

void touchAtRandom(Session& app) {
    makeMove(app, temptingPoints(app));
    app.wait(randomFloat(0, 0.6f));
}

}  // namespace play
