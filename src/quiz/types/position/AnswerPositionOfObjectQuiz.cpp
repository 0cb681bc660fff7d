/*
 * Asks where a picture stands in a row or column, or what kind a single picture is, with worded
 * buttons as the answers. initQuiz reads the options and hands over to askKind or askPlace, which
 * both fill _pictures, _objects and the answer row before they put the question. askPlace settles
 * the line and the asked cell first, then takes the buttons and the index of the right one from
 * answersFor or statementsFor. There a cell number indexes _line, _pictures and _objects alike, so
 * the three must keep one order. onStart lays out what initQuiz has built and so must come after
 * it.
 */
#include "quiz/types/position/AnswerPositionOfObjectQuiz.h"

#include <algorithm>
#include <numeric>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "quiz/content/model/ResHelper.h"

using namespace engine;
using kit::Beside;
using kit::Place;

namespace {

// Used both for the area left to the pictures and for the bar of buttons, so that the two agree.
constexpr float positionBarShare = 0.25f;

/// The answers of a kind-or-family question: a text of the picture, with its voice.
math::ImageRef captionOf(const math::ImageRef& picture, std::string_view key) {
    const std::string text = picture->getText(key);
    math::requireSetup(!text.empty(), "its picture " + picture->id + " has no " + std::string(key));
    math::ImageRef caption = math::resource::ResHelper::createImage("");
    // Whatever the key, the text goes under "name_1", since sortByCaption and the comparison in
    // askKind read that one.
    caption->addProperty("name_1", text, picture->getAudios(key));
    return caption;
}

// The order hangs on the words alone, so the place of a button does not give the right one away.
// Indexes taken before the sort no longer hold; callers look up the right item again afterwards.
void sortByCaption(math::Images& items, bool descending = false) {
    std::ranges::sort(items, [descending](const math::ImageRef& a, const math::ImageRef& b) {
        return descending ? a->getText("name_1") > b->getText("name_1") : a->getText("name_1") < b->getText("name_1");
    });
}

}  // namespace

AnswerPositionOfObjectQuiz::Options AnswerPositionOfObjectQuiz::Options::read(const Json& options) {
    const Json& game = options["game"];
    // Every other word asks for the kind of one picture.
    const Ask ask = kit::readModeOr(game, Ask::leftRight, "position",
                                    {{"left_right", Ask::leftRight},
                                     {"top_bottom", Ask::topBottom},
                                     {"above_below", Ask::aboveBelow},
                                     {"next_to", Ask::nextTo},
                                     {"kind", Ask::kind}},
                                    Ask::kind);
    // The other fields stay value-initialized, so askedPlace is 0 here and not the -1 that marks a
    // missing setting. askKind takes no options, so nothing reads them.
    if (ask == Ask::kind) return {.ask = ask};
    return {
        .ask = ask,
        // Next to another one is asked of a row of three.
        .pictures = ask == Ask::nextTo ? kit::Range{3, 3} : kit::readRange(game, {2, 3}, "number_object", {2, 3}),
        .askedPlace = game.has("fix_ask_pos") ? kit::AskedPlace::read(game, 0) : -1,
        .same = kit::readText(options, "none", {"icon", "same"}),
        .different = kit::readText(options, "id", {"icon", "different"}),
    };
}

void AnswerPositionOfObjectQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions());
    _ask = options.ask;
    if (_ask == Ask::kind) return askKind();
    askPlace(options);
}

void AnswerPositionOfObjectQuiz::askKind() {
    const ImageRef picture = _data->getImage();
    Images captions{captionOf(picture, "kind"), captionOf(picture, "family")};
    // With one word for both, two buttons would read the same and only one would count as right.
    math::requireSetup(captions[0]->getText("name_1") != captions[1]->getText("name_1"),
                       "its picture " + picture->id + " has one word for its kind and its family");
    // Kept before the sort, which may move the kind to the second place; its index is then found
    // again for the row.
    const ImageRef right = captions.front();
    sortByCaption(captions);
    _row.build(captions, {.animal = math::common::AnswerGAF::medium, .shuffled = false},
               static_cast<int>(std::ranges::find(captions, right) - captions.begin()));
    Math_Object* object = createObject(0, TouchPermission::none, picture, nullptr, {400, 400});
    object->fixHeightObject();
    _objects.push_back(object);
    _pictures = {picture};
    askAbout(_pictures);
}

void AnswerPositionOfObjectQuiz::askPlace(const Options& options) {
    const int count = options.ask == Ask::nextTo ? 3 : drawNumber(options.pictures);
    const bool row = options.ask == Ask::leftRight || options.ask == Ask::nextTo;
    _line = row ? kit::PlaceGrid::row(count) : kit::PlaceGrid::column(count);

    kit::AskedPlace rule;
    if (options.ask == Ask::nextTo) rule = {.fixedBelow = 0};
    if (options.ask == Ask::leftRight || options.ask == Ask::topBottom)
        rule = count == 2 ? kit::AskedPlace{.fixedBelow = 2} : kit::AskedPlace{.fixedBelow = 3, .anyFrom = 4};
    // Without a fixed place the count stands in for it. For left-right and top-bottom that is 2
    // against a fixedBelow of 2, or 3 against 3, so it is not below the limit.
    const Place place = rule.settle(options.askedPlace < 0 ? count : options.askedPlace, count,
                                    [this](kit::Range range) { return drawSecondNumber(range); });

    _pictures = _data->getImagesFilter(std::vector<int>(count, 1), options.same, options.different);
    // The cells index _pictures from 0 to count - 1 from here on, so a shorter list must stop the
    // setup.
    math::requireSetup(std::ssize(_pictures) == count, "it has too few pictures for its row");

    // For above-below and next-to this cell is replaced: the first asks only of an end, the second
    // of cell 1 or cell 2.
    int asked = _line.cellAt(place);
    if (options.ask == Ask::aboveBelow) asked = place == Place::first ? 0 : count - 1;
    // Next to the end of the row, or next to both ends from the middle.
    if (options.ask == Ask::nextTo) asked = place == Place::first ? 1 : 2;
    // What the question and the buttons name must be told apart from the rest of the row.
    math::requireSetup(standsAlone(asked), "the picture that it asks about looks like another of its row");
    // Both read _line and _pictures, which must be complete by now.
    const Answers answers =
        options.ask == Ask::aboveBelow || options.ask == Ask::nextTo ? statementsFor(asked) : answersFor(asked);
    _row.build(answers.buttons, {.animal = math::common::AnswerGAF::medium, .shuffled = false}, answers.right);
    // Three in a column are made smaller to fit the height: with the gaps of onStart they take 3 *
    // 150 + 2 * 30 = 510, and two take 2 * 200 + 80 = 480.
    const Size size = !row && count == 3 ? Size{150, 150} : Size{200, 200};
    for (int cell = 0; cell < count; ++cell) {
        Math_Object* object = createObject(cell, TouchPermission::tap, _pictures[cell], nullptr, size);
        object->setTouchCallback([this](Math_Object* tapped) { sayName(tapped); });
        _objects.push_back(object);
    }
    askAbout(answers.named);
}

std::vector<int> AnswerPositionOfObjectQuiz::fromNearest(int asked) const {
    std::vector<int> order(_line.count());
    std::iota(order.begin(), order.end(), 0);
    // The asked cell has distance 0 and comes first. The sort must be stable so that of two
    // equally near the lower cell leads: of three cells, asked 1 gives 1, 0, 2 and asked 2 gives
    // 2, 1, 0.
    std::ranges::stable_sort(order, {}, [asked](int cell) { return std::abs(cell - asked); });
    return order;
}

/// The words of the places.
AnswerPositionOfObjectQuiz::Answers AnswerPositionOfObjectQuiz::answersFor(int asked) const {
    const int count = _line.count();
    const auto words = [&](int cell) { return getTextByTextGroup(_line.placeWords(cell)); };
    Answers answers;
    for (const int cell : fromNearest(asked)) answers.named.push_back(_pictures[cell]);

    if (_ask == Ask::leftRight) {
        // Every place, as the row reads.
        for (int cell = 0; cell < count; ++cell) answers.buttons.push_back(words(cell));
        // The buttons are in cell order, so the cell is also the index of its button.
        answers.right = asked;
        return answers;
    }
    // The right place and one other: of three, the other end more often than the middle.
    int other = count - 1 - asked;
    // From an end of three, other is the opposite end unless the draw gives 2, which puts the
    // middle in its place.
    if (count == 3 && asked != 1) other = randomInt(0, 2) == 2 ? 1 : other;
    // For the middle of three the mirrored cell is 3 - 1 - 1 = 1, the asked one itself, so one of
    // the ends must replace it or both buttons would say the same.
    if (count == 3 && asked == 1) other = randomInt(0, 1) == 0 ? 0 : 2;
    // The top, then the bottom, then the middle.
    std::vector<int> cells{asked, other};
    // The ranks are 0 for the first cell, 1 for the last and 2 for one between. Asked 1 with other
    // 2 becomes 2, 1, and the right button is then the second.
    std::ranges::sort(cells, {}, [count](int cell) { return cell == 0 ? 0 : cell == count - 1 ? 1 : 2; });
    for (const int cell : cells) answers.buttons.push_back(words(cell));
    answers.right = cells[0] == asked ? 0 : 1;
    return answers;
}

/// Above or below the picture beside it, or next to it; the right statement first.
AnswerPositionOfObjectQuiz::Answers AnswerPositionOfObjectQuiz::statementsFor(int asked) const {
    Answers answers;
    std::vector<int> order = fromNearest(asked);
    // Only the asked picture and its neighbour are named; in a column of three the far one is left
    // out.
    if (_ask == Ask::aboveBelow) order.resize(2);
    for (const int cell : order) answers.named.push_back(_pictures[cell]);
    // The entry after the asked cell is its nearest neighbour. For next-to, asked 1 refers to cell
    // 0 and asked 2 to cell 1.
    const int reference = order[1];
    const ImageRef& beside = _pictures[reference];
    math::requireSetup(standsAlone(reference), "the picture beside the asked one looks like another of its row");

    if (_ask == Ask::aboveBelow) {
        const bool above = _line.holds(asked, Beside::above, reference);
        // Above stands before below whichever is right, so only the index changes: the top cell
        // gives 0, the bottom one 1.
        answers.buttons = {kit::PlaceGrid::statement(Beside::above, beside),
                           kit::PlaceGrid::statement(Beside::below, beside)};
        answers.right = above ? 0 : 1;
        return answers;
    }
    // The wrong statement must be false: from the middle every other picture is next to the asked one, so it may
    // have to say above or below.
    std::vector<std::pair<Beside, int>> nextToFalse;
    std::vector<std::pair<Beside, int>> otherFalse;
    for (const int cell : order) {
        // A picture with a twin in the row cannot be named, as the child could not tell which of
        // the two is meant.
        if (cell == asked || !standsAlone(cell)) continue;
        for (const Beside relation : {Beside::nextTo, Beside::above, Beside::below}) {
            if (_line.holds(asked, relation, cell)) continue;
            (relation == Beside::nextTo ? nextToFalse : otherFalse).emplace_back(relation, cell);
        }
    }
    // A false "next to" is preferred, as it differs from the right statement only in the picture.
    // Asked 2 leaves just one, next to the picture of cell 0; asked 1 leaves none, and the other
    // list serves.
    const auto& wrongs = nextToFalse.empty() ? otherFalse : nextToFalse;
    // Must come before the draw, which needs something to pick from.
    math::requireSetup(!wrongs.empty(), "nothing false can be said of where its picture stands");
    const auto [relation, cell] = pickOne(wrongs);
    const ImageRef right = kit::PlaceGrid::statement(Beside::nextTo, beside);
    answers.buttons = {right, kit::PlaceGrid::statement(relation, _pictures[cell])};
    sortByCaption(answers.buttons);
    // The sort may have swapped the two, so the right one is looked for again.
    answers.right = answers.buttons[0] == right ? 0 : 1;
    return answers;
}

bool AnswerPositionOfObjectQuiz::standsAlone(int cell) const {
    // Pictures look alike when their paths are equal. The count includes the cell itself, so 1
    // means that there is no twin.
    return std::ranges::count(_pictures, _pictures[cell]->path, [](const ImageRef& p) { return p->path; }) == 1;
}

void AnswerPositionOfObjectQuiz::sayName(Math_Object* picture) {
    // Names still playing are stopped first, so that two never sound together. This happens even
    // when the quiz is speaking, and then no new name starts.
    for (Math_Object* each : _objects) each->stopAudio();
    if (isSpeaking()) return;
    picture->playAudio("name_1");
}

void AnswerPositionOfObjectQuiz::onStart() {
    quizBegan();
    // Clear of the question bar on wide screens too.
    Rect area = kit::belowQuestion(positionBarShare, 20);
    area.size.height -= 30;
    if (_ask == Ask::kind) {
        // askKind leaves _line at its initial row of two, so the one picture is placed without it.
        _objects.front()->setPosition(area.center());
    } else {
        // A row can spread its pictures wide; a column has to share the height, and the more
        // pictures it holds the closer they stand.
        const float gap = _line.isRow() ? 150.f : _line.count() == 2 ? 80.f : 30.f;
        _line.placeInCells(Nodes(_objects), area, gap);
    }
    _shown.showWhereTheyAre({.type = kit::ObjectShowType::scale, .gap = kit::stagger});
    _row.showInBar(positionBarShare);
    // At the end they go down a tenth of a second apart.
    _row.exit = {.type = kit::ObjectShowType::bottom, .gap = kit::stagger};
}
