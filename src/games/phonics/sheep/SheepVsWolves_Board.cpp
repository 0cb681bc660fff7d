/*
 * Stacks two board pictures with the word's picture above them, and lays a touch area of the
 * board's full size over all three. The constructor ends in setInfo, so the first word and the
 * later ones take the same path.
 */
#include "games/phonics/sheep/SheepVsWolves_Board.h"

#include "engine/widgets/ImageView.h"
#include "games/framework/Props.h"
#include "games/phonics/sheep/SheepVsWolves_Item.h"

using namespace engine;
using namespace commongames;
using sheepvswolves::assets;

namespace {

constexpr Size boardSize{550, 550};
constexpr Size pictureSize{225, 225};

}  // namespace

SheepVsWolves_Board::SheepVsWolves_Board(sheepvswolves::BOARD_INFO info) {
    setContentSize(boardSize);
    setAnchorPoint({0.5f, 0.3f});
    addPicture(*this, assets.picture("board_1"), boardSize.center(), 1);
    addPicture(*this, assets.picture("board_2"), boardSize.center(), 2);
    _picture = addPicture(*this, "", {0.5f * boardSize.width, 0.3f * boardSize.height}, 5);
    _touch = add<Layout>(boardSize);
    _touch->setZ(100);
    _touch->setName("board_touch");
    setInfo(std::move(info));
}

void SheepVsWolves_Board::setInfo(sheepvswolves::BOARD_INFO info) {
    _info = std::move(info);
    _picture->setPicture(_info.image_path);
    // Pictures differ in size, so each new one has to be fitted into its box again.
    fitInto(*_picture, pictureSize);
}

void SheepVsWolves_Board::onTap(Callback tapped) {
    _touch->onClick(std::move(tapped));
}

void SheepVsWolves_Board::setClickedBoardEnabled(bool enabled) {
    _touch->setTouchEnabled(enabled);
}
