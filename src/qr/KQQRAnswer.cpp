/*
 * Shows one picture fitted to the screen and lets the child zoom, pan and turn it. The picture
 * sits centred in a container, and the container is what gets scaled and moved. A slider drag has
 * three phases: the first change pins a pivot and resets the scroll view, later changes scale and
 * place the container, and letting go turns the resulting place into a scroll size and offset. The
 * methods share _container, which stays null for a picture without a size, and zooming and turning
 * then do nothing.
 */
#include "qr/KQQRAnswer.h"

#include "core/kqhelper/Ui.h"
#include "engine/Stage.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/LayoutLoader.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"

using namespace engine;

namespace {

/// The slider stands still this long before the picture settles into the scroll view.

}  // namespace

KQQRAnswer* KQQRAnswer::createView(const std::string& picture) {
    auto* viewer = make<KQQRAnswer>();
    if (!kqhelper::ui::loadScreen(
            *viewer, "csb/qr_code/qr_view_answer.csb",
            {{"onClose", [viewer] { viewer->onClose(); }}, {"rotateLeft", [viewer] { viewer->rotateLeft(); }}}))
        return nullptr;
    viewer->setName("qr_answer_view");
    viewer->didLoadFromCSB(picture);
    return viewer;
}

void KQQRAnswer::didLoadFromCSB(const std::string& picture) {
    kqhelper::ui::changeDisplayLanguage(this);
    const Size screen = visibleSize();
    _zoomLabel = find<Text>("txt_zoom");
    _slider = find<Slider>("slider_zoom");
    _scroll = find<ScrollView>("sv");
    _picture = find<ImageView>("image");
    if (!_slider || !_scroll || !_picture) return;
    // Percent 0 is zoom 1. It is set before the handler is attached, so it does not count as the
    // start of a drag.
    _slider->setPercent(0);
    _slider->onChange([this] { onZoomChanged(); });
    // The picture settles as soon as the ball is let go.
    _slider->onTouch([this](Widget*, TouchPhase phase) {
        if (phase != TouchPhase::Ended && phase != TouchPhase::Cancelled) return;
        _dragging = false;
        fixImagePosition();
    });
    _scroll->setScrollBarEnabled(false);
    _scroll->setBounce(false);
    _picture->setPicture(picture);

    const Size natural = _picture->getNaturalSize();
    if (natural.width <= 0 || natural.height <= 0) {
        // Nothing to fit, zoom or turn: the viewer says so, and keeps its close button.
        _picture->setVisible(false);
        _slider->setVisible(false);
        if (Node* rotate = find("button_rotate")) rotate->setVisible(false);
        if (Node* missing = find("lb.qr.answer.missing")) missing->setVisible(true);
        return;
    }
    // The smaller ratio keeps both sides on the screen: a 500 by 200 picture on a 1000 by 800
    // screen gets min(2, 4) = 2 and becomes 1000 by 400. Small pictures are enlarged too.
    const float fit = std::min(screen.width / natural.width, screen.height / natural.height);
    _baseSize = _unrotatedSize = natural * fit;
    _zoom = 1;

    _container = make<Layout>(_baseSize);
    _container->setAnchorPoint({0.5f, 0.5f});
    // The parent has to be asked for before the picture is taken out of it below.
    _picture->getParent()->addChild(_container);
    _container->setPosition({screen.width / 2, screen.height / 2});
    // Keeps the picture alive while it is between its two parents.
    const Ref<ImageView> held = _picture;
    _picture->removeFromParent(Cleanup::No);
    _container->addChild(_picture);
    _picture->setContentSize(_baseSize);
    _picture->setAnchorPoint({0.5f, 0.5f});
    _picture->setPosition({_baseSize.width / 2, _baseSize.height / 2});
}

// Moves the scroll offset into the container's own position, then finds which point of the picture
// lies under the middle of the view. It works with the zoom from before the change, so it has to
// run before onZoomChanged sets _zoom.
void KQQRAnswer::pinPivot() {
    const Size viewport = _scroll->getContentSize();
    const Vec2 middle{viewport.width / 2, viewport.height / 2};
    const Size zoomed = zoomedSize();
    const Vec2 scrolled = _scroll->getInnerPosition();
    _scroll->setInnerSize(viewport);
    _scroll->setInnerPosition({0, 0});
    // Takes up the offset just cleared, so that the picture does not jump on the screen.
    _container->setPosition(_container->getPosition() + scrolled);
    const Rect box = _container->getBoundingBox();
    // A fraction of the zoomed picture: with a view 400 wide and a picture 800 wide whose left
    // edge is at -300, it is (200 + 300) / 800 = 0.625. Putting that anchor at 200 leaves the
    // picture where it was.
    _pivotAnchor = {(middle.x - box.minX()) / zoomed.width, (middle.y - box.minY()) / zoomed.height};
    _pivotPosition = middle;
    _container->setAnchorPoint(_pivotAnchor);
    _container->setPosition(_pivotPosition);
}

void KQQRAnswer::onZoomChanged() {
    if (!_container) return;
    if (!_dragging) {
        _dragging = true;
        pinPivot();
    }
    // The cast keeps the fraction: percent 45 gives 2.5, where whole division would give 2.
    _zoom = float(_slider->getPercent()) / 30 + 1;
    _container->setScale(_zoom);
    const Size viewport = _scroll->getContentSize();
    // Read after the new scale but with the anchor of the last change, so the cases below judge
    // where the picture has grown or shrunk to.
    const Rect box = _container->getBoundingBox();
    Vec2 anchor = _container->getAnchorPoint();
    Vec2 position = _container->getPosition();
    // Each axis: centred when the picture fits, its edge on the view's edge when it overhangs on one side only,
    // and about the point under the view's middle when it overhangs on both.
    const auto place = [](float low, float high, float extent, float pivotAnchor, float pivotPosition, float& a,
                          float& p) {
        if (high <= extent && low >= 0) {
            a = 0.5f, p = extent / 2;
        } else if (high <= extent) {
            // With an extent of 400 and a picture from -50 to 380, the far edge goes to 400 and
            // closes the gap of 20.
            a = 1, p = extent;
        } else if (low >= 0) {
            a = 0, p = 0;
        } else {
            a = pivotAnchor, p = pivotPosition;
        }
    };
    place(box.minY(), box.maxY(), viewport.height, _pivotAnchor.y, _pivotPosition.y, anchor.y, position.y);
    place(box.minX(), box.maxX(), viewport.width, _pivotAnchor.x, _pivotPosition.x, anchor.x, position.x);
    _container->setAnchorPoint(anchor);
    _container->setPosition(position);
}

void KQQRAnswer::fixImagePosition() {
    if (!_container) return;
    const Size viewport = _scroll->getContentSize();
    const Size zoomed = zoomedSize();
    const Rect box = _container->getBoundingBox();
    const float x = std::min(box.minX(), 0.f);
    const float y = std::min(box.maxY() - zoomed.height, 0.f);
    // Never smaller than the view, so a picture that fits ends up centred. For 800 in a view of
    // 400 with the left edge at -300, the inner width is 800 and the offset -300; the container
    // then starts at 0 of the inner area and still shows at -300.
    const Size inner{std::max(zoomed.width, viewport.width), std::max(zoomed.height, viewport.height)};
    _scroll->setInnerSize(inner);
    _scroll->setInnerPosition({x, y});
    _container->setAnchorPoint({0.5f, 0.5f});
    _container->setPosition({inner.width / 2, inner.height / 2});
}

void KQQRAnswer::rotateLeft() {
    if (!_container) return;
    _turns = (_turns + 1) % 4;
    // Only the container swaps its sides, 600 by 800 becoming 800 by 600; the picture keeps its
    // own size and turns about its centre. Deriving both from _unrotatedSize brings the fourth
    // turn back to the start.
    _baseSize = _turns % 2 == 0 ? _unrotatedSize : Size{_unrotatedSize.height, _unrotatedSize.width};
    _container->setContentSize(_baseSize);
    _picture->setRotation(90.f * float(_turns));
    _picture->setPosition({_baseSize.width / 2, _baseSize.height / 2});
    fixImagePosition();
}

// The viewer's buttons are silent, as the page's own are not.
void KQQRAnswer::onClose() {
    removeFromParent();
}
