// The quizzes in which the child makes a graph of pictures.
#pragma once

#include "quiz/kit/Blocks.h"
#include "quiz/kit/DataPictures.h"
#include "quiz/kit/Graph.h"

namespace kit {

/// Pictures of a few kinds, and below them an empty graph with an item for each kind. The child taps cells to make each
/// item as many as there are pictures of its kind, and presses done; the items that are wrong are emptied again. A type
/// reads its options and builds.
class GraphMakingQuiz : public Quiz {
public:
    void onStart() override;

protected:
    struct Options {
        Range kinds;
        Range values;
        /// The counts differ from one another.
        bool distinct = true;
        DataPictures pictures;
        GraphLook look;
        std::string sameKey;
        std::string differentKey;
        /// A line plot counts the pictures by this value of theirs, with a column for each value; empty counts them
        /// by kind.
        std::string countedKey;
    };

    /// The pictures, their group and the graph to fill.
    void build(const Options& options);

private:
    void check(Math_Answer* done);

    DataPictures _look;
    Graph _graph{*this};
    Blocks _pictures{*this, _groups};
};

}  // namespace kit
