#include "core/media/BackgroundNode.h"

#include "engine/Stage.h"
#include "engine/draw/Sprite.h"

using namespace engine;

namespace {

/// Neighbours share this many points, so that no seam shows.
constexpr float overlap = 1.5f;

/// Null when a picture is missing.
Node* makeTile(std::initializer_list<std::string_view> pictures) {
    if (pictures.size() == 1) return Sprite::create(*pictures.begin());
    auto* tile = make<Node>();
    tile->setAnchorPoint(anchor::center);
    for (const std::string_view picture : pictures) {
        Sprite* sprite = Sprite::create(picture);
        if (!sprite) return nullptr;
        const float height = tile->getChildren().empty() ? sprite->getHeight() : tile->getHeight();
        sprite->setPosition(Vec2{tile->getWidth(), 0} + sprite->getContentSize().center());
        tile->setContentSize({tile->getWidth() + sprite->getWidth(), height});
        tile->addChild(sprite);
    }
    return tile;
}

}  // namespace

BackgroundNode* BackgroundNode::createBackground(std::string_view picture, float speed, float scale, float spacing) {
    return make<BackgroundNode>(std::initializer_list<std::string_view>{picture}, speed, scale, spacing);
}

BackgroundNode* BackgroundNode::createBackground(std::string_view first, std::string_view second, float speed,
                                                 float scale) {
    return make<BackgroundNode>(std::initializer_list<std::string_view>{first, second}, speed, scale);
}

BackgroundNode::BackgroundNode(std::initializer_list<std::string_view> pictures, float speed, float scale,
                               float spacing)
    : _movingSpeed(speed) {
    const Node* model = makeTile(pictures);
    if (!model) return;
    const Size screen = visibleSize();
    if (scale == coverScreen) scale = model->getContentSize().scaleToCover(screen + Size{2 * overlap, 0});
    const float width = model->getWidth() * scale;
    if (width <= 2 * overlap) return;

    // Two tiles do unless the window is wider than one. Then they start from its left edge.
    const float stride = spacing > 1 ? width * spacing : width - overlap;
    _stride = stride;
    const int count = 1 + static_cast<int>(std::ceil(screen.width / stride));
    const float firstX = std::min(screen.width, width) / 2;
    for (int index = 0; index < count; ++index) {
        Node* tile = makeTile(pictures);
        tile->setScale(scale);
        tile->setPosition({firstX + static_cast<float>(index) * stride, screen.height / 2});
        addChild(tile);
        _tiles.emplace_back(tile);
    }
}

void BackgroundNode::setBackgroundAnchor(BackgroundAnchor anchor) {
    const float height = visibleSize().height;
    for (Node* tile : _tiles) {
        switch (anchor) {
            case BackgroundAnchor::Top:
                tile->setAnchorPoint(anchor::top);
                tile->setY(height);
                break;
            case BackgroundAnchor::Center:
                tile->setAnchorPoint(anchor::center);
                tile->setY(height / 2);
                break;
            case BackgroundAnchor::Bottom:
                tile->setAnchorPoint(anchor::bottom);
                tile->setY(0);
                break;
        }
    }
}

void BackgroundNode::onEnter() {
    _scrolling.everyStep([this](float seconds) { updateBackground(seconds); });
}

void BackgroundNode::updateBackground(float seconds) {
    const float speed = getMovingSpeed();
    for (Node* tile : _tiles) {
        const float width = tile->getScaledSize().width;
        const float lap = static_cast<float>(_tiles.size()) * _stride;
        float x = tile->getX() - speed * seconds;
        if (speed > 0 && x < -width / 2) x += lap;
        if (speed < 0 && x - width / 2 > visibleSize().width) x -= lap;
        tile->setX(x);
    }
}
