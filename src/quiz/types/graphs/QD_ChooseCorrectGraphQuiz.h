#pragma once

#include "quiz/kit/Blocks.h"
#include "quiz/kit/Chooser.h"
#include "quiz/kit/DataPictures.h"
#include "quiz/kit/Graph.h"

/// Pictures of a few kinds above, and below them two graphs: one shows how many there are of each kind, the other has
/// one count changed. The child taps the graph that fits the pictures.
class QD_ChooseCorrectGraphQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    struct Options {
        int kinds;
        kit::Range values;
        bool distinct;
        kit::DataPictures pictures;
        kit::GraphLook look;
        std::string sameKey;
        /// In a table, a line plot counts the pictures by this value of theirs; empty counts them by kind.
        std::string countedKey;

        static Options read(const Json& options);
    };

    /// The graph of the data with one count drawn afresh, from the counts that differ from it.
    kit::Numbers oneChanged(kit::Numbers values, kit::Range range);

    kit::DataPictures _look;
    kit::Graph _right{*this};
    kit::Graph _wrong{*this};
    /// Each holds a graph, and takes the tap.
    Objects _holders;
    kit::ObjectChooser _chooser{*this, _holders};
    /// At the end the graphs go down a tenth of a second apart, and the pictures to the left.
    kit::Blocks _graphs{*this, _holders, {.type = kit::ObjectShowType::bottom, .gap = kit::stagger}};
    kit::Blocks _pictures{*this, _groups, {.type = kit::ObjectShowType::left}};
};
