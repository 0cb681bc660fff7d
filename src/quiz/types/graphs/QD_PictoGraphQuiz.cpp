/*
 * Reads the options of a picture graph and hands them to the inherited build, which gets the chart
 * type fixed to pictures and the kinds told apart by "id", whatever the activity says.
 */
#include "quiz/types/graphs/QD_PictoGraphQuiz.h"

QD_PictoGraphQuiz::Options QD_PictoGraphQuiz::read(const Json& options) {
    return {.kinds = kit::readRange(options, {0, 0}, {"game", "number_kind"}, {0, 8}),
            .values = kit::readRange(options, {3, 5}, {"object", "number"}, {0, 20}),
            .distinct = kit::readFlag(options, true, {"chart", "different_number"}),
            .pictures = kit::DataPictures::read(options, false),
            .look = {.chart = kit::Chart::picture,
                     .vertical = kit::readFlag(options, false, {"chart", "vertical"}),
                     .itemSize = kit::readSize(options, {"chart", "item_size"}, {60, 60}),
                     .cap = kit::readInt(options, 5, {"chart", "chart_cap"}, {1, 20})},
            .sameKey = kit::readText(options, "none", {"icon", "same"}),
            // Every kind is a picture of its own.
            .differentKey = "id"};
}

void QD_PictoGraphQuiz::initQuiz(kq::db::RunActivity activity) {
    // The call names kit::Quiz, so an initQuiz of the class in between would not run; the graph is
    // made by build alone.
    kit::Quiz::initQuiz(std::move(activity));
    build(read(readOptions()));
}
