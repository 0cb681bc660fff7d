#include "quiz/types/data/CountObjectValueQuiz.h"

#include "engine/Engine.h"
#include "engine/Random.h"

#include <numeric>
#include "quiz/content/generators/Numbers.h"
#include "quiz/kit/Comparing.h"
#include "quiz/kit/GroupLook.h"
#include "quiz/kit/Things.h"

using namespace engine;

namespace {

constexpr int buttons = 3;
/// More pictures than this no longer fit between the question and the buttons at a size a child can count.
constexpr int mostPictures = 12;

}  // namespace

CountObjectValueQuiz::Options CountObjectValueQuiz::Options::read(const Json& options) {
    const Json& game = options["game"];
    Options read{
        // Any other word lays the pictures out loose.
        .arrangement = kit::readModeOr(
            game, Arrangement::loose, "group_type",
            {{"line", Arrangement::line}, {"queue", Arrangement::queue}, {"random", Arrangement::loose}},
            Arrangement::loose),
        .key = kit::readText(game, "number", "compare_key"),
        // Any other word shuffles them.
        .order = kit::readModeOr(
            game, Order::shuffled, "sort_type",
            {{"increment", Order::ascending}, {"decrement", Order::descending}, {"random", Order::shuffled}},
            Order::shuffled),
        .kinds = kit::readRange(game, {1, 3}, "number_kind", {1, mostPictures}),
        .count = kit::readRange(game, {1, 3}, "number_range", {1, mostPictures}),
        .size = kit::readSize(game, "item_size", {150, 150}),
        // Any other word keeps the size as it is.
        .fit = kit::readFit(game, "fit_size"),
        .perLine = kit::readInt(game, 6, "max_in_line", {1, mostPictures}),
        .same = kit::readPictureKey(options["icon"], "name", "same"),
        .questions = kit::readModes<Ask>(options, "question",
                                         {{"total", Ask::total},
                                          {"value_1", Ask::value1},
                                          {"value_2", Ask::value2},
                                          {"value_3", Ask::value3},
                                          {"value_4", Ask::value4},
                                          {"value_5", Ask::value5},
                                          {"value_6", Ask::value6},
                                          {"min_value", Ask::smallest},
                                          {"max_value", Ask::largest}}),
    };
    math::requireSetup(read.size.width > 0 && read.size.height > 0, "its item_size has no area");
    return read;
}

int CountObjectValueQuiz::placeOf(Ask ask) {
    switch (ask) {
        case Ask::value1: return 1;
        case Ask::value2: return 2;
        case Ask::value3: return 3;
        case Ask::value4: return 4;
        case Ask::value5: return 5;
        case Ask::value6: return 6;
        case Ask::total:
        case Ask::smallest:
        case Ask::largest: break;
    }
    return 0;
}

int CountObjectValueQuiz::answerOf(Ask ask) const {
    switch (ask) {
        case Ask::total: return std::accumulate(_values.begin(), _values.end(), 0);
        case Ask::smallest: return *std::ranges::min_element(_values);
        case Ask::largest: return *std::ranges::max_element(_values);
        default: break;
    }
    return _values[placeOf(ask) - 1];
}

void CountObjectValueQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions());
    _arrangement = options.arrangement;
    _fit = options.fit;

    // Every picture that a question names by its place is there.
    int needed = 1;
    for (const Ask ask : options.questions) needed = std::max(needed, placeOf(ask));
    const int kinds = options.kinds.draw();
    const int count = kit::drawWhere(options.count, [&](int n) { return n >= needed; });

    const Images kindsOf = _data->getImages(kinds, options.same);
    math::requireSetup(!kindsOf.empty(), "it has no pictures");
    Images pictures;
    while (std::ssize(pictures) < count) pictures.insert(pictures.end(), kindsOf.begin(), kindsOf.end());
    pictures.resize(count);
    const auto valueOf = [&](const ImageRef& picture) { return picture->getComparisonValue(options.key); };
    math::requireSetup(std::ranges::all_of(pictures, [&](const ImageRef& p) { return valueOf(p) >= 0; }),
                       fmt::format("a picture is worth nothing under the key {}", options.key));
    switch (options.order) {
        case Order::ascending: std::ranges::stable_sort(pictures, std::less{}, valueOf); break;
        case Order::descending: std::ranges::stable_sort(pictures, std::greater{}, valueOf); break;
        case Order::shuffled: shuffleList(pictures); break;
    }

    for (int j = 0; j < count; ++j) {
        Math_Object* object = createObject(j, TouchPermission::none, pictures[j], nullptr, options.size);
        kit::fitTo(object, _fit);
        _objects.push_back(object);
        _values.push_back(valueOf(pictures[j]));
    }
    if (_arrangement != Arrangement::loose) {
        const int columns = _arrangement == Arrangement::line ? count : std::min(count, options.perLine);
        const int rows = (count + columns - 1) / columns;
        // Each cell holds the widest and the tallest of the pictures as they keep a side of their own.
        Math_Group* group = createGroup(0, _objects, count, kit::largestSize(_objects));
        // The row or the rows stand on the sea, on no plate.
        group->setGroupQueue(columns, rows);
        _groups.push_back(group);
    }

    // Each question's answer, and wrong ones near it: from 1 (or three below it) to three above it, or up to the
    // most pictures the range allows.
    for (const Ask each : options.questions) {
        const int right = answerOf(each);
        const int low = right <= 4 ? 1 : right - 3;
        const int high = std::max(options.count.maximum, right + 3);
        _choices.push_back(kit::withWrongAnswers({right}, kit::numbersIn({low, high}), buttons));
    }
    ask(pictures);
    math::requireSetup(getQuestion()->getNumberQuestions() == std::ssize(options.questions),
                       "it needs one sentence for each of its questions");
    flow.movesOnQuietly = kit::questionsBefore(static_cast<int>(options.questions.size()) - 1);
    // Self-play presses a button it has not tried 4 s in, and another 2.5 s after each, question after question.
    flow.selfPlay = Flow::Pace{.first = 4, .between = 2.5f};
}

void CountObjectValueQuiz::ask(const Images& pictures) {
    parseQuestion();
    kit::Numbers places{1, 2, 3, 4, 5, 6};
    Images ordinals;
    for (const int place : places) ordinals.push_back(math::ordinal::getOrdinal(place));
    for (const std::string& key : _question->getOptionalKeys()) {
        if (key == "number") {
            _question->setOptionalTexts(key, kit::textsOf(kit::numberItems(places), "name_1"));
        } else if (key == "ordinal") {
            _question->setOptionalTexts(key, kit::textsOf(ordinals, "name_1"));
        } else {
            _question->setOptionalTexts(key, kit::textsOf(pictures, key));
        }
    }
}

void CountObjectValueQuiz::onStart() {
    quizBegan();
    const Rect area = kit::belowQuestion(0.3f, 20);
    if (_arrangement == Arrangement::loose) {
        _pictures.show(area);
    } else {
        Math_Group* group = _groups.front();
        // It shrinks, with its pictures, to fit between the question and the buttons, and grows no larger than set.
        // Shrunk, each picture takes its cell, and then keeps its own side again.
        const Size cell = group->getObjectSize();
        kit::fitInto(group, {area.size.width, area.size.height - 40}, std::max(cell.width, cell.height));
        for (Math_Object* object : _objects) kit::fitTo(object, _fit);
        group->setPosition(area.center());
        _group.showWhereTheyAre({.type = kit::ObjectShowType::left});
    }
    _row.buildNumbers(_choices.front());
    _row.show(kit::band(0, 0.3f, 20));
}

void CountObjectValueQuiz::onStartQuestion() {
    Quiz::onStartQuestion();
    const int question = questionIndex();
    if (question == 0 || question >= std::ssize(_choices)) return;
    // The buttons before go down a tenth of a second apart; at the end they fade together.
    _row.showNextNumbers(_choices[question], kit::band(0, 0.3f, 20),
                         kit::Motion{.type = kit::ObjectShowType::bottom, .gap = kit::stagger});
}
