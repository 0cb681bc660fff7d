#include "quiz/types/position/MoveObjectToRightPlaceQuiz.h"

#include "engine/Engine.h"
#include "quiz/kit/AskedPlace.h"

using namespace engine;
using kit::Beside;

namespace {

constexpr Size side{150, 150};

}  // namespace

MoveObjectToRightPlaceQuiz::Options MoveObjectToRightPlaceQuiz::Options::read(const Json& options) {
    const Json& game = options["game"];
    // Every other word stands the places in a column, as for the top and the bottom.
    return {
        .line = kit::readModeOr(game, Line::leftRight, "position",
                                {{"left_right", Line::leftRight},
                                 {"top_bottom", Line::topBottom},
                                 {"next_to", Line::nextTo},
                                 {"above_below", Line::topBottom}},
                                Line::topBottom),
        .askedPlace = kit::AskedPlace::read(game, 2),
        .same = kit::readText(options, "none", {"icon", "same"}),
    };
}

void MoveObjectToRightPlaceQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions());
    _line = options.line;
    // The asked side: left or above, or right or below; for next to, the end at which the picture stands.
    const bool first = kit::AskedPlace{.fixedBelow = 2}.settle(options.askedPlace, 2, [this](kit::Range range) {
        return drawSecondNumber(range);
    }) == kit::Place::first;
    const Images pictures = _data->getImages(2, options.same);
    math::requireSetup(pictures.size() == 2, "it has too few pictures that share " + options.same);
    const ImageRef& moved = pictures.front();
    const ImageRef& standing = pictures.back();

    _grid = _line == Line::topBottom ? kit::PlaceGrid::column(3) : kit::PlaceGrid::row(3);
    Beside side = _line == Line::nextTo      ? Beside::nextTo
                  : _line == Line::leftRight ? (first ? Beside::leftOf : Beside::rightOf)
                                             : (first ? Beside::above : Beside::below);
    const int reference = _line != Line::nextTo ? 1 : first ? 0 : 2;

    for (int cell = 0; cell < _grid.count(); ++cell) {
        if (cell == reference) {
            _objects.push_back(createObject(cell, TouchPermission::none, standing, nullptr, ::side));
            _cells.push_back(_objects.back());
        } else if (_grid.holds(cell, side, reference)) {
            _cells.push_back(_cards.addSlot(::side, {}));
        } else {
            _cells.push_back(_cards.addDecoy(::side));
        }
    }
    _cards.rules = {.endless = true,
                    .fits = [](const Math_Slot*, const Math_Object*) { return true; },
                    .slotsLeave = kit::Motion{.type = kit::ObjectShowType::scale, .gap = kit::stagger}};
    _cards.addCard(createObject(0, TouchPermission::drag, moved, nullptr, ::side));

    askAbout({moved, standing});
    _question->setKeywordValue(first ? 0 : 1);
}

void MoveObjectToRightPlaceQuiz::onStart() {
    quizBegan();
    const Rect area = kit::belowQuestion(0, 20);
    const Size screen = visibleSize();
    Math_Object* card = _cards.cards().front();
    if (_grid.isRow()) {
        // The places in a row on a line at 0.625 of the height, or lower where the question bar would reach them,
        // and the picture to move below them at a fifth of the height.
        const float line = std::min(0.625f * screen.height, area.maxY() - side.height / 2);
        _grid.placeInCells(_cells, {{area.minX(), line - side.height}, {area.size.width, 2 * side.height}}, 20);
        card->setPosition({0.5f * screen.width, 0.2f * screen.height});
    } else {
        // The places in a column about 0.35 of the width, and the picture to move at 0.7 of it.
        _grid.placeInCells(_cells,
                           {{0.35f * screen.width - side.width, area.minY()}, {2 * side.width, area.size.height}}, 20);
        card->setPosition({0.7f * screen.width, 0.5f * screen.height});
    }
    _reference.showWhereTheyAre();
    Nodes slots;
    for (Node* cell : _cells) {
        if (dynamic_cast<Math_Slot*>(cell)) slots.push_back(cell);
    }
    addAll(slots, 1);
    kit::showInTurn(slots, 0.1f);
    addChildNode(card);
    card->onShow(0.5f, kit::ObjectShowType::scale);
}
