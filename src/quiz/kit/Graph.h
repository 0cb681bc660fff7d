// A data graph as a part of its quiz: one to read, or one that the child fills in.
#pragma once

#include "engine/Object.h"
#include "quiz/kit/Quiz.h"

namespace math {
class GraphBase;
}

namespace kit {

/// The five kinds of data graph.
enum class Chart { bar, picture, tally, table, linePlot };

/// How a graph is drawn.
struct GraphLook {
    Chart chart = Chart::picture;
    bool vertical = false;
    /// One title cell, and one unit of count.
    engine::Size itemSize{80, 80};
    std::string caption;
    /// The room for counts; raised to the largest count shown or wanted.
    int cap = 5;
};

/// The chart that an option names: "bar", "picto" or "pictograph", "tally", "table", "lineplot" or "line_plot". The
/// last is the line plot that may count its items by a value of theirs.
struct ChartWord {
    Chart chart;
    bool counting;

    static ChartWord read(const Json& options, const Path& path);
};

/// Whether the activity's pictures are its own, and not a shared set's ("random"/"common" is "none"): only its own
/// carry the values by which a graph may count them.
bool picturesAreOwn(const Json& options);

/// How many of the items have each value 1..n of the key, in that order. Items without the value, or with one outside
/// 1..n, are not counted.
Numbers countByValue(const math::Images& items, std::string_view key, int n);

/// The number pictures 1..n, which title the columns of a line plot that counts by value.
math::Images numbersUpTo(int n);

/// A graph of a count for each title. Built to be read, it shows the counts and takes no touches. Built to be filled,
/// every count starts at 0 and the child taps a cell of an item to make its count that cell's number; the quiz's done
/// button then checks it against the wanted counts. It reports what it shows, and hints and plays the next cell to tap,
/// or the done button once every count is right.
class Graph final : public Part {
public:
    explicit Graph(Quiz& quiz) : Part(quiz) {}

    void build(const GraphLook& look, const Numbers& counts, const math::Images& titles);
    /// Only bar charts, picture graphs and line plots can be filled.
    void buildToFill(const GraphLook& look, const Numbers& wanted, const math::Images& titles);

    /// Null before build.
    math::GraphBase* widget() const { return _graph.get(); }
    const Numbers& wanted() const { return _wanted; }
    /// Empties the items whose count is not the wanted one, and says whether none was.
    bool check();

    /// Scales the graph down to fit the size, never up, and draws it afresh with texts that can be read at that scale.
    void fitInto(engine::Size room);
    /// Brings the graph in where it stands, and takes it away at the end, as `motion` says.
    void show(float delay = 0);
    void hide() override;
    /// Fades by default; a graph may grow in and shrink out instead.
    ObjectShowType motion = ObjectShowType::fade;

    /// A graph to fill is done when the quiz no longer takes answers; one to read always is.
    bool isDone() const override;
    void hint() const override;
    void playMove() override;

private:
    /// The first cell to tap, or null when every count is right.
    Math_Object* nextCell() const;

    engine::Ref<math::GraphBase> _graph;
    Numbers _wanted;
    bool _fillable = false;
};

}  // namespace kit
