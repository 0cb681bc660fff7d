/*
 * Computes where nodes go in a rectangle and sets their positions, in balanced rows, in a loose
 * group or in a grid. The rows are made in two stages: fitRows deals the nodes out and shrinks
 * them until the rows fit, then setPositions spreads what it returns. The loose group first gets
 * points around an arbitrary origin, which setPositionsRandom then shifts into the rectangle as a
 * whole. Nothing is kept between calls; the nodes' own content sizes are the input, and only the
 * row layout changes them.
 */
#include "quiz/framework/Placement.h"

#include <limits>
#include <numeric>
#include <optional>

#include "engine/Engine.h"

using namespace engine;

namespace math::func {
namespace {

constexpr float widestGap = 125;
constexpr float highestGap = 100;
constexpr float shrinkStep = 0.95f;
/// Leaves about a tenth of the size. Rows that do not fit then are placed as they are.
constexpr int mostShrinkSteps = 45;

float widthOf(const Node* node) {
    return node->getContentSize().width;
}

struct Row {
    std::vector<Node*> nodes;

    int count() const { return static_cast<int>(nodes.size()); }
    float width(float gap) const {
        // One gap fewer than nodes. An empty row would count as minus one gap, but fillRows and
        // balance leave at least one node in each row.
        float sum = gap * (count() - 1);
        for (const Node* node : nodes) sum += widthOf(node);
        return sum;
    }
    float height() const {
        float highest = 0;
        for (const Node* node : nodes) highest = std::max(highest, node->getContentSize().height);
        return highest;
    }
    void passLastTo(Row& next) {
        // Put in front, the node keeps its place in the overall order.
        next.nodes.insert(next.nodes.begin(), nodes.back());
        nodes.pop_back();
    }
};

std::vector<Row> fillRows(const Nodes& nodes, float width, float gap) {
    std::vector<Row> rows;
    for (Node* node : nodes) {
        // The three gaps are the one before the new node and one at each end of the row. With a
        // width of 800, a gap of 20 and nodes of 150, a fourth node still joins (490 + 150 + 60 =
        // 700) but a fifth does not (660 + 150 + 60 = 870). A node wider than the room gets a row
        // to itself.
        if (rows.empty() || rows.back().width(gap) + widthOf(node) + 3 * gap >= width) rows.emplace_back();
        rows.back().nodes.push_back(node);
    }
    return rows;
}

// Evens out the greedy filling, which leaves the last row short. Each row passes nodes down as
// long as it stays at least as wide as the mean. Five nodes of 150 with a gap of 20, dealt as four
// and one, are 660 and 150 wide, with a mean of 405: the first row can fall to 490 but not to 320,
// so they end as three and two.
void balance(std::vector<Row>& rows, float gap) {
    // Equal nodes sit exactly on the limits below, where rounding must not decide.
    constexpr float tolerance = 0.01f;
    float mean = 0;
    for (const Row& row : rows) mean += row.width(gap) / rows.size();
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        Row& row = rows[i];
        while (row.count() > 1 && row.width(gap) - widthOf(row.nodes.back()) - gap >= mean - tolerance) {
            row.passLastTo(rows[i + 1]);
        }
    }
}

float heightOf(const std::vector<Row>& rows) {
    return std::accumulate(rows.begin(), rows.end(), 0.f, [](float sum, const Row& row) { return sum + row.height(); });
}

std::vector<Row> fitRows(const Nodes& nodes, Size area, float gap) {
    for (int step = 0;; ++step) {
        // Dealt out afresh after every shrinking, since narrower nodes may need fewer rows.
        std::vector<Row> rows = fillRows(nodes, area.width, gap);
        balance(rows, gap);
        const bool fits = heightOf(rows) + gap * (rows.size() + 1) <= area.height;
        // At a height of two gaps or less not even one row could fit, so the nodes keep their size
        // instead of shrinking in vain.
        if (fits || area.height <= 2 * gap || step == mostShrinkSteps) return rows;
        for (Node* node : nodes) node->setContentSize(node->getContentSize() * shrinkStep);
    }
}

void placeRow(const Row& row, Vec2 corner, float gap, ListVAlign align) {
    const float height = row.height();
    for (Node* node : row.nodes) {
        const Size size = node->getContentSize();
        const float spare = height - size.height;
        // The corner is the row's lower left one. In a row 100 high, a node of 60 is lifted by 20
        // for the middle, by 40 for the top and not at all for the bottom.
        const float lift = align == ListVAlign::middle ? spare / 2 : align == ListVAlign::top ? spare : 0;
        node->setPosition(corner + size.center() + Vec2{0, lift});
        corner.x += size.width + gap;
    }
}

/// A line, or a triangle, whose sides are all between 0.8 and 1 times the radius.
std::vector<Vec2> corners(int count, float radius) {
    const auto side = [] { return randomFloat(0.8f, 1); };
    const float angle = toRadians(randomInt(1, 360));
    const float base = side();
    std::vector<Vec2> points{{}, Vec2::forAngle(angle) * base * radius};
    if (count == 3) {
        const float leg = side();
        const float opposite = side();
        // The law of cosines gives the angle at the first point between the two sides that start
        // there. With all sides between 0.8 and 1 the cosine stays between about 0.22 and 0.68, so
        // the triangle always exists.
        const float turn = std::acos((base * base + leg * leg - opposite * opposite) / (2 * base * leg));
        points.push_back(Vec2::forAngle(angle + (randomBool() ? turn : -turn)) * leg * radius);
    }
    return points;
}

/// Five stand as a cross only where the room is high enough for it, and otherwise as a square with one in the middle,
/// which is lower: the cross would reach past the room's top and bottom.
std::vector<Vec2> diePattern(int count, Size item, float roomHeight) {
    constexpr float crossOfFive = 1.1f;
    const bool five = count == 5;
    // The cross of five reaches 1.1 item heights up and down from the middle, plus half an item at
    // each end: 3.2 heights in all, so items 100 high need a room of 320.
    const bool cross = randomBool() && (!five || (2 * crossOfFive + 1) * item.height <= roomHeight);
    const float x = item.width * (five ? 1.35f : cross ? 1.2f : 1);
    const float y = item.height * (five && cross ? crossOfFive : 0.65f);
    std::vector<Vec2> points = cross ? std::vector<Vec2>{{-x, 0}, {x, 0}, {0, -y}, {0, y}}
                                     : std::vector<Vec2>{{-x, -y}, {x, -y}, {-x, y}, {x, y}};
    if (five) points.emplace_back();
    return points;
}

std::vector<Vec2> loosePoints(int count, Size item, Rect rect) {
    if (count == 1) return {Vec2{}};
    if (count <= 3) {
        // Apart by no more than keeps both or all three inside the rectangle, a tall item by its height.
        const float room = std::min({std::min(rect.size.width, rect.size.height) - item.width,
                                     rect.size.width - item.width, rect.size.height - item.height});
        // Items of 100 by 100 in a rectangle of 400 by 300 have a room of 200, which is cut to
        // 170, so they stand 136 to 170 apart. Without any room the radius is 0 and the points
        // coincide.
        return corners(count, std::clamp(room, 0.f, 1.7f * item.width));
    }
    return count <= 5 ? diePattern(count, item, rect.size.height) : scatter(item, rect, count, 1.5f);
}

/// Fewer points than asked when no place is found for the next one.
std::vector<Vec2> tryScatter(Rect area, int count, float distance) {
    constexpr int triesPerPoint = 50;
    std::vector<Vec2> points;
    for (int tries = 0; std::ssize(points) < count && tries < triesPerPoint; ++tries) {
        const Vec2 point = area.origin + Vec2{randomInt(0, static_cast<int>(area.size.width)),
                                              randomInt(0, static_cast<int>(area.size.height))};
        if (std::ranges::any_of(points, [&](Vec2 other) { return point.distanceTo(other) < distance; })) continue;
        points.push_back(point);
        // The loop's increment makes this 0, so each placed point gives the next one a full set of
        // tries.
        tries = -1;
    }
    return points;
}

}  // namespace

void setPositions(const Nodes& nodes, Rect rect, float gap, ListVAlign vertical, ListHAlign horizontal) {
    const std::vector<Row> rows = fitRows(nodes, rect.size, gap);
    float across = widestGap;
    for (const Row& row : rows) {
        // A lone node that is too wide must not squeeze the other rows.
        const float spare = rect.size.width - row.width(0);
        // All rows share the narrowest gap that any of them needs, counting one at each end. In a
        // width of 800, three nodes of 150 allow 87.5 and two allow 166.7, so both rows use 87.5.
        // It turns negative, and nodes overlap, when a row of several is wider than the rectangle.
        if (spare >= 0 || row.count() > 1) across = std::min(across, spare / (row.count() + 1));
    }
    float blockWidth = 0;
    for (const Row& row : rows) blockWidth = std::max(blockWidth, row.width(across));

    const float gaps = rows.size() + 1;
    const float down = std::min(highestGap, (rect.size.height - heightOf(rows)) / gaps);
    // The top of the block with its outer gaps. Since those are counted, the block stays centred
    // even where the gap is capped: one row 100 high with gaps of 100 starts at 150 above the
    // centre and has its lower edge 50 below it.
    float y = rect.center().y + (heightOf(rows) + down * gaps) / 2;
    for (const Row& row : rows) {
        y -= down + row.height();
        const float spare = blockWidth - row.width(across);
        const float indent = horizontal == ListHAlign::center ? spare / 2 : horizontal == ListHAlign::right ? spare : 0;
        placeRow(row, {rect.center().x - blockWidth / 2 + indent, y}, across, vertical);
    }
}

void setPositionsRandom(const Nodes& nodes, Rect rect) {
    if (nodes.empty()) return;
    // The first node's size stands for all of them when the points are chosen.
    const Size item = nodes.front()->getContentSize();
    const std::vector<Vec2> points = loosePoints(static_cast<int>(nodes.size()), item, rect);
    const Vec2 centroid = std::accumulate(points.begin(), points.end(), Vec2{}) / points.size();
    // Their middle goes to the rectangle's, but only as far as keeps every node inside it: a scatter drawn to one
    // side would otherwise be pushed past the other edge. Each node is held by its own size at its own point.
    constexpr float unbounded = std::numeric_limits<float>::max();
    Vec2 least{-unbounded, -unbounded};
    Vec2 most{unbounded, unbounded};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Rect piece = Rect::around(points[i], nodes[i]->getContentSize());
        // The range of shifts that all nodes allow: a piece from 20 to 120 in a rectangle from 0
        // to 400 can move by -20 to 280, and each further piece can only narrow that.
        least = {std::max(least.x, rect.minX() - piece.minX()), std::max(least.y, rect.minY() - piece.minY())};
        most = {std::min(most.x, rect.maxX() - piece.maxX()), std::min(most.y, rect.maxY() - piece.maxY())};
    }
    const Vec2 wanted = rect.center() - centroid;
    const Vec2 shift{keptWithin(wanted.x, least.x, most.x), keptWithin(wanted.y, least.y, most.y)};
    for (std::size_t i = 0; i < nodes.size(); ++i) nodes[i]->setPosition(points[i] + shift);
}

void setPositionList(const Nodes& nodes, int columns, Rect rect, bool animate, CellAlign align, Size frame) {
    if (nodes.empty()) return;
    if (rect.size.width <= 2) {
        rect = {frame.at(rect.origin), {rect.size.width * frame.width, rect.size.height * frame.height}};
    }
    columns = std::max(columns, 1);
    const int count = static_cast<int>(nodes.size());
    // The division rounds the number of rows up: seven nodes in three columns make three rows.
    const Size cell{rect.size.width / columns, rect.size.height / ((count + columns - 1) / columns)};
    Size largest;
    for (const Node* node : nodes) {
        largest = {std::max(largest.width, widthOf(node)), std::max(largest.height, node->getContentSize().height)};
    }
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        // Only the last row can lack nodes. With seven nodes in three columns it lacks two, so its
        // single node moves right by one cell, into the middle.
        const int emptyCells = std::max(0, (row + 1) * columns - count);
        Vec2 place = rect.at(0, 1) + cell.at(i % columns + 0.5f + emptyCells / 2.f, -row - 0.5f);
        // Measured against the largest node, so that edges line up across the grid: beside one 100
        // high, a node of 60 is lowered by 20.
        const Size spare = largest - nodes[i]->getContentSize();
        if (align == CellAlign::bottom) place.y -= spare.height / 2;
        if (align == CellAlign::left) place.x -= spare.width / 2;
        if (animate) {
            nodes[i]->run(moveTo(0.25f, place));
        } else {
            nodes[i]->setPosition(place);
        }
    }
}

std::vector<Vec2> setPositionListOnFrame(const Nodes& nodes, int columns, int rows, Size cell, Vec2 center,
                                         FillOrder order) {
    const float rightwards = order == FillOrder::topLeft || order == FillOrder::bottomLeft ? 1 : -1;
    const float upwards = order == FillOrder::bottomLeft || order == FillOrder::bottomRight ? 1 : -1;
    std::vector<Vec2> centers;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            centers.push_back(center +
                              cell.at(rightwards * (column - (columns - 1) / 2.f), upwards * (row - (rows - 1) / 2.f)));
        }
    }
    // The centres are in filling order, so a node and its centre have the same index.
    for (std::size_t i = 0; i < std::min(nodes.size(), centers.size()); ++i) nodes[i]->setPosition(centers[i]);
    return centers;
}

std::vector<Vec2> scatter(Size item, Rect rect, int count, float spacing) {
    constexpr int attemptsPerSpacing = 10;
    const Size room = rect.size - item * 1.2f;
    const Rect area = Rect::around(rect.center(), {std::max(room.width, 0.f), std::max(room.height, 0.f)});
    // Once the spacing has fallen to nothing, every attempt succeeds.
    for (int attempt = 0;; ++attempt) {
        // The whole-number division keeps each spacing for ten attempts. From 1.5 with items 100
        // wide, attempts 0 to 9 ask for 150, the next ten for 140.
        const float distance = (spacing - 0.1f * (attempt / attemptsPerSpacing)) * item.width;
        std::vector<Vec2> points = tryScatter(area, count, distance);
        if (std::ssize(points) >= count) return points;
    }
}

}  // namespace math::func
