/*
 * Loads the picture first, because the nine-slice borders are shares of its natural size, the same
 * on opposite edges.
 */
#include "quiz/content/widgets/BlockPictures.h"

#include "engine/widgets/ImageView.h"

using namespace engine;

void math::func::setSlicedPicture(ImageView* view, std::string_view file, float keepX, float keepY) {
    view->setAutoSize(false);
    view->setPicture(file);
    const Vec2 kept = view->getNaturalSize().at(keepX, keepY);
    view->setPictureStyle({.sliced = keepX > 0 || keepY > 0, .borders = Insets{kept.x, kept.y, kept.x, kept.y}});
}
