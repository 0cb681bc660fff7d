/*
 * Reads the activity's options into the settings of the graph-making base class and has it build
 * the quiz from them.
 */
#include "quiz/types/graphs/MakeBarGraphQuiz.h"

#include "quiz/kit/Comparing.h"

MakeBarGraphQuiz::Options MakeBarGraphQuiz::read(const Json& options) {
    // Only bars, pictures and marks can be tapped: the other charts fail the set-up as the graph is made.
    const kit::Chart chart = kit::ChartWord::read(options, {"chart", "chart_type"}).chart;
    // Only a line plot looks for a key to count by; for the other charts the key stays unset.
    const std::optional<std::string> counted = chart == kit::Chart::linePlot
                                                   ? kit::readPictureKeyIfAny(options, "none", {"chart", "compare_key"})
                                                   : std::nullopt;
    // Counting by value needs both the key and pictures of the activity's own; if either is
    // missing, the key read is dropped.
    const bool counts = counted && kit::picturesAreOwn(options);
    return {.kinds = kit::readRange(options, {0, 0}, {"game", "number_kind"}, {0, 8}),
            .values = kit::readRange(options, {3, 5}, {"object", "number"}, {0, 20}),
            .pictures = kit::DataPictures::read(options, true),
            .look = {.chart = chart,
                     .vertical = kit::readFlag(options, false, {"chart", "vertical"}),
                     .itemSize = kit::readSize(options, {"chart", "item_size"}, {60, 60}),
                     .cap = kit::readInt(options, 5, {"chart", "chart_cap"}, {1, 20})},
            .sameKey = kit::readText(options, "none", {"icon", "same"}),
            .differentKey = kit::readText(options, "id", {"icon", "diffirent"}),
            .countedKey = counts ? *counted : ""};
}

void MakeBarGraphQuiz::initQuiz(kq::db::RunActivity activity) {
    // The base class takes the activity first, as readOptions is called without being given it.
    Quiz::initQuiz(std::move(activity));
    build(read(readOptions()));
}
