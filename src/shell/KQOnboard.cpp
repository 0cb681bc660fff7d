/*
 * Runs one onboarding page from its arrival to its departure. onEnter() slides the pieces of the
 * page in and starts a repeating swipe hint on the pages before the last step; a swipe, an arrow
 * key or the start button then ends in move(). That slides the pieces out, opens the page next to
 * it in the same parent and removes this one a little later, so for a while two pages share the
 * screen. When there is no further page, the delegate hears that the onboarding is finished.
 */
#include "shell/KQOnboard.h"

#include "analytics/EventLogger.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/Ui.h"
#include "engine/Engine.h"
#include "engine/widgets/ImageView.h"

using namespace engine;

namespace {

constexpr float shortestSwipe = 100;
constexpr float secondsBetweenPieces = 0.1f;
/// The page with the picture that has words in it, and with no hint.
constexpr int lastStep = 2;

std::string fileOf(int step) {
    return fmt::format("csb/intro/intro_{}.csb", step);
}

}  // namespace

KQOnboard* KQOnboard::createView(int step, Direction direction, kq::delegate::Onboard* delegate) {
    return files::exists(fileOf(step)) ? make<KQOnboard>(step, direction, delegate) : nullptr;
}

// Taking the absolute value of the angle folds up and down together, so the sign only tells left
// from right. From (500, 300) to (350, 300) the angle is pi, fromVertical is pi / 2 and the answer
// is Forward. Within 30 degrees of the vertical there is no answer.
std::optional<KQOnboard::Direction> KQOnboard::directionOfSwipe(Vec2 from, Vec2 to) {
    const float fromVertical = std::abs((to - from).angle()) - pi / 2;
    if (from.distanceTo(to) < shortestSwipe || std::abs(fromVertical) <= pi / 6) return std::nullopt;
    return fromVertical > 0 ? Direction::Forward : Direction::Backward;
}

KQOnboard::KQOnboard(int step, Direction direction, kq::delegate::Onboard* delegate)
    : _step(step), _direction(direction), _delegate(delegate) {
    kqhelper::ui::loadScreen(*this, fileOf(step), {{"onStart", [this] { move(Direction::Forward); }}});
    onTouch([this](Widget*, TouchPhase phase) {
        if (phase != TouchPhase::Ended && phase != TouchPhase::Cancelled) return;
        if (const auto way = directionOfSwipe(getTouchBeganPosition(), getTouchEndPosition())) move(*way);
    });
}

void KQOnboard::onEnter() {
    kq::logEvent("view_onboarding", {{"step", _step}});
    doAppear();
    if (_delegate) _delegate->onOnboardMoveToStep(_step);
    if (_step == lastStep) {
        const bool english = kqhelper::language::getDisplayLangId() == kqhelper::language::English;
        need<ImageView>("Image_61")->setPicture(english ? "ui/onboard_3_new_en.png" : "ui/onboard_3_new_vi.png");
    } else {
        _hint.every({.interval = 10, .firstAfter = 5}, [this] { showSwipeHint(); });
    }
}

// The way the pieces travel both in and out. On a screen 1000 wide, Forward gives -1000:
// doAppear() puts a piece 1000 to the right of its place and slides it home, and on leaving it
// goes 1000 further left.
Vec2 KQOnboard::slide() const {
    return {-visibleSize().width * static_cast<int>(_direction), 0};
}

void KQOnboard::doAppear() {
    const auto& pieces = need("intro")->getChildren();
    for (Node* piece : pieces) piece->setPosition(piece->getPosition() - slide());
    slidePieces();
    after(pieces.size() * secondsBetweenPieces + 0.2f, [this] {
        addKeyListener([this](Key key) {
            if (_isLeaving || (key != Key::Left && key != Key::Right)) return false;
            move(key == Key::Left ? Direction::Backward : Direction::Forward);
            return true;
        });
    });
}

void KQOnboard::slidePieces() {
    float delay = 0;
    for (Node* piece : need("intro")->getChildren()) {
        piece->run(sequence(delayFor(delay), easeCubicOut(moveBy(1, slide()))));
        delay += secondsBetweenPieces;
    }
}

void KQOnboard::showSwipeHint() {
    auto* hand = add<ImageView>("intro/hand_swipe.png");
    hand->setScale(0.7f);
    hand->setPosition({visibleSize().width / 2 + 200, 100});
    hand->run(sequence(moveBy(2, {-400, 0}), removeSelf()));
}

// The flag lets only the first of several swipes, keys or taps through. The direction must be set
// before slidePieces(), which reads it through slide(): a page that came in forwards may leave
// backwards. Removal waits 1.5 seconds, which is just enough for six pieces, as the sixth starts
// after 0.5 and travels for 1.
void KQOnboard::move(Direction direction) {
    if (_isLeaving || (direction == Direction::Backward && _step == 0)) return;
    _isLeaving = true;
    _direction = direction;
    _hint.cancel();
    setTouchEnabled(false);
    slidePieces();
    after(0.25f, [this] { openNeighbour(); });
    after(1.5f, [this] { removeFromParent(); });
}

// move() has already turned down a step back from page 0, so a missing page on the way forward
// means that the last one is done.
void KQOnboard::openNeighbour() {
    if (KQOnboard* page = createView(_step + static_cast<int>(_direction), _direction, _delegate)) {
        getParent()->addChild(page, getZ());
    } else if (_delegate) {
        _delegate->onOnboardFinished();
    }
}
