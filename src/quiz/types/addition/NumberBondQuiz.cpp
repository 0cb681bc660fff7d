/*
 * Sets up a subtraction through ten, such as 13 - 5 = 8 with 5 split into 3 and 2, and leaves
 * blank the places that the options name. initQuiz draws the numbers, makes a tile for each, then
 * puts slots in place of those asked for and adds the cards; onStart only places and shows what is
 * there. Both methods rely on the order in _parts: the part that leads down to ten is at 0, the
 * rest at 1. The sentence has to be shown before the bond is laid out, since the bond takes its
 * positions from the sentence's pieces.
 */
#include "quiz/types/addition/NumberBondQuiz.h"

#include "engine/Engine.h"
#include "engine/draw/DrawNode.h"

using namespace engine;

namespace {

constexpr Size tileSize{140, 140};
constexpr float bondBarRatio = 0.3f;
constexpr float bondLineRadius = 4;

// The numbers that can be left blank; the minuend is not among them and stays written. In 13 - 5 =
// 8 they are 3, 2, 8 and 5, in this order.
enum class Place { toTen, pastTen, difference, subtrahend };

std::vector<Place> readPlaces(const Json& game) {
    std::vector<Place> places = kit::readModes<Place>(game, "missing_place",
                                                      {{"bond1", Place::toTen},
                                                       {"bond2", Place::pastTen},
                                                       {"result", Place::difference},
                                                       {"number", Place::subtrahend}},
                                                      kit::mayBeEmpty);
    // With nothing missing there would be nothing to do: the bond is what the quiz teaches.
    if (places.empty()) places = {Place::toTen, Place::pastTen};
    return places;
}

}  // namespace

namespace {

/// Read once, with its defaults, and checked.
struct BondOptions {
    std::vector<Place> places;
    // How many cards to drag: at least one for each blank, at most nine.
    int tiles;
    kit::Range results;
    kit::Range minuends;
    kit::Range subtrahends;

    static BondOptions read(const Json& game) {
        const std::vector<Place> places = readPlaces(game);
        // The minuend's range comes first, the subtrahend's second.
        const Json numbers = game["numbers"];
        return {.places = places,
                .tiles = kit::readInt(game, 4, "answer", {static_cast<int>(places.size()), 9}),
                .results = kit::readRange(game, {2, 9}, "result", {1, 9}),
                .minuends = kit::readRange(numbers[0], {11, 18}, {}, {11, 99}),
                .subtrahends = kit::readRange(numbers[1], {2, 9}, {}, {2, 99})};
    }
};

}  // namespace

void NumberBondQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    // The bond's lines are wiped away at the end, with no fade.
    flow.sceneryFade = {.seconds = 0};
    const BondOptions options = BondOptions::read(readOptions()["game"]);
    const std::vector<Place>& places = options.places;
    const int tiles = options.tiles;
    const kit::ThroughTen sum = kit::drawThroughTen(options.results, options.minuends, options.subtrahends);

    _sentence.build(kit::Sentence::equation({sum.minuend, sum.subtrahend, sum.difference}, "-"), tileSize);
    const ImageRef plate = themeImage("gameui/numberbond/object_bg.png");
    for (const Piece piece : {minuend, subtrahend, difference}) _sentence.piece(piece)->setBackground(plate, 0);
    for (const int part : {sum.toTen(), sum.pastTen()})
        _parts.push_back(createNumberCard(part, tileSize, kit::Numerals::digits, TouchPermission::none, plate));

    kit::Numbers right;
    for (const Place place : places) {
        if (place == Place::toTen || place == Place::pastTen) {
            const int index = place == Place::toTen ? 0 : 1;
            // A part already replaced by a slot is no longer a Math_Object, so the cast gives null
            // and a repeated name fails the set-up.
            math::requireSetup(dynamic_cast<Math_Object*>(_parts[index]), "game.missing_place names a place twice");
            right.push_back(index == 0 ? sum.toTen() : sum.pastTen());
            _parts[index] = _cards.addNumberSlot(tileSize, right.back());
        } else {
            const Piece piece = place == Place::difference ? difference : subtrahend;
            // A piece made blank has no text left, which is how a repeat is noticed here.
            math::requireSetup(!_sentence.piece(piece)->getValueText().empty(),
                               "game.missing_place names a place twice");
            _cards.adoptSlot(_sentence.makeBlank(piece));
            right.push_back(place == Place::difference ? sum.difference : sum.subtrahend);
        }
    }
    // One right number for each blank, repeats included: in 14 - 8 = 6 both parts are 4, so 4 is
    // listed twice.
    _cards.addNumberCards(kit::withWrongAnswers(right, kit::numbersIn({1, 9}), tiles), tileSize);
    askAbout();
}

void NumberBondQuiz::onStart() {
    quizBegan();
    _cards.showInBar(bondBarRatio);
    _sentence.show(kit::belowQuestion(0.56f));
    const Vec2 whole = _sentence.piece(subtrahend)->getPosition();
    auto* lines = make<DrawNode>();
    // The parts stand at 0.45 of the height, not at half of it: the sentence stands below the question bar, and at
    // half the height the parts' tiles would touch its tiles.
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        // Under the signs on either side of the subtrahend, so that the two lines spread from it
        // to left and right.
        const Vec2 place{_sentence.piece(i == 0 ? minus : equals)->getX(), 0.45f * getHeight()};
        _parts[i]->setPosition(place);
        lines->drawSegment(place, whole, bondLineRadius, getColor4B("brown"));
    }
    addScenery(lines, {}, 0);
    kit::fadeInAfter(lines, 0.5f);
    // Comes after the loop, which gives the parts the positions used here.
    _bond.showWhereTheyAre({}, 1);
}
