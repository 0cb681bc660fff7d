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
    Math_Object* card = _cards.cards().front();
    if (_grid.isRow()) {
        const float supply = area.size.height * 0.3f;
        _grid.placeInCells(_cells, {area.origin + Vec2{0, supply}, {area.size.width, area.size.height - supply}}, 20);
        card->setPosition({area.center().x, area.minY() + supply / 2});
    } else {
        const float width = area.size.width * 0.6f;
        _grid.placeInCells(_cells, {area.origin, {width, area.size.height}}, 20);
        card->setPosition({area.minX() + width + (area.size.width - width) / 2, area.center().y});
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
