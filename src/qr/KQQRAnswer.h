#pragma once

#include <string>

#include "engine/widgets/Layout.h"

namespace engine {
class ImageView;
class ScrollView;
class Slider;
class Text;
}  // namespace engine

/// A worksheet page's answer picture over the whole screen: fitted at first, zoomed up to 13/3 times by a slider
/// about the middle of the view, panned in a scroll view, and turned a quarter at a time. It closes itself.
class KQQRAnswer final : public engine::Layout {
public:
    /// Null without its layout.
    static KQQRAnswer* createView(const std::string& picture);

    float getZoom() const { return _zoom; }
    int getTurns() const { return _turns; }
    /// What holds the picture, and is scaled and moved.
    engine::Layout* getContainer() const { return _container; }

    void rotateLeft();
    void onClose();

private:
    void didLoadFromCSB(const std::string& picture);
    void onZoomChanged();
    void pinPivot();
    void fixImagePosition();
    engine::Size zoomedSize() const { return _baseSize * _zoom; }

    float _zoom = 1;
    int _turns = 0;
    engine::Slider* _slider = nullptr;
    engine::Text* _zoomLabel = nullptr;
    engine::ScrollView* _scroll = nullptr;
    engine::ImageView* _picture = nullptr;
    engine::Layout* _container = nullptr;
    engine::Size _baseSize;
    engine::Size _unrotatedSize;
    engine::Vec2 _pivotAnchor;
    engine::Vec2 _pivotPosition;
    bool _dragging = false;
};
