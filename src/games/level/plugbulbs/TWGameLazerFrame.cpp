/*
 * Builds the frames of both rows and runs the motion that joins a plug to a bulb. A plug reports
 * its moves and drops to the delegate, which judges the match and calls connectToBottom; that
 * marks both frames at once, but lights them only when the plug has landed. The cable is redrawn
 * at each step from the positions of the plug or of two helper nodes, so the motions move those
 * and never touch the drawing.
 */
#include "games/level/plugbulbs/TWGameLazerFrame.h"

#include "engine/draw/DrawNode.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/LayoutLoader.h"
#include "engine/widgets/Text.h"
#include "games/framework/DraggablePiece.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"

using namespace engine;
using namespace commongames;
using plugbulbs::assets;

namespace {

constexpr AssetFolder sounds{"plug_the_bulbs"};
/// In a plug frame: where the plug rests, and where its cable is fixed.
constexpr Vec2 plugRest{115, 41};
constexpr Vec2 ropeAnchor{115, 83};
/// From the plug's middle to where the cable goes in.
constexpr Vec2 plugTop{0, 43};
/// In a bulb frame; its own loose plug goes in a little to the left, as its picture has no cable.
constexpr Vec2 socket{115, 330};
constexpr Vec2 looseSocket{92.5f, 330};
constexpr float ropeWidth = 10;
constexpr Color ropeColor{242, 114, 0};
// Added above a bulb frame's box, in its parent's units, so a plug let go up to 100 over the frame
// still counts.
constexpr float dropReach = 100;

}  // namespace

TWGameLazerFrame::TWGameLazerFrame(std::string_view layout, DataAdapter record, bool showPicture)
    : _record(std::move(record)) {
    loadLayout(*this, layout, {{"onBgFrame", [this] { playSound(_record.audio); }}});
    auto* text = need<Text>("text");
    text->setText(_record.text);
    text->setVisible(!showPicture);
    auto* image = need<ImageView>("image");
    image->setPicture(_record.path);
    image->setVisible(showPicture);
}

// The visibility of these two nodes is the only record of the light; isLit reads it back.
void TWGameLazerFrame::turnBulbOn() {
    getChildByName("light_off")->setVisible(false);
    getChildByName("light_on")->setVisible(true);
}

bool TWGameLazerFrame::isLit() const {
    return getChildByName("light_on")->isVisible();
}

TWGameLazerFrameTop::TWGameLazerFrameTop(DataAdapter record, bool showPicture)
    : TWGameLazerFrame("csb/game/plugthebulbs/start_point.csb", std::move(record), showPicture) {
    _rope = make<DrawNode>();
    addChild(_rope, 1);
    Node* look = need("plug");
    // The layout's picture moves into a draggable piece of its own size. It keeps the name "plug",
    // by which connectToBottom finds it inside the piece.
    _plug = make<DraggablePiece>(look->getContentSize());
    _plug->setName("plug");
    _plug->setPosition(plugRest);
    look->reparent(_plug, 0);
    look->setPosition(_plug->getContentSize().center());
    addChild(_plug, 2);
    _plug->returnMotion = [](Vec2 home) { return easeElasticOut(moveTo(0.75f, home), 0.6f); };
    _plug->onPickUp = [this] {
        playSound(sounds.sound("bulb_drag"));
        playSound(getRecord().audio);
        // The plug in the hand is drawn over the other frames and their cables.
        setZ(1);
        // A frame's order counts only among the frames of its row, so the row is raised as well.
        getParent()->setZ(1);
    };
    _plug->onMove = [this] {
        if (_delegate) _delegate->onPlugMoving(*this, _plug->getTouchMovePosition());
    };
    _plug->onDrop = [this] {
        if (_delegate) _delegate->onPlugMoved(*this, _plug->getTouchEndPosition());
    };
    _ropeDrawing.everyStep([this](float) { updateRope(); });
}

// While _ropeMiddle is set the cable is a curve, otherwise a straight line. At rest its ends are
// only 1 apart: 41 + 43 = 84 at the plug against 83 at the anchor.
void TWGameLazerFrameTop::updateRope() {
    _rope->clear();
    if (_ropeMiddle) {
        _rope->drawQuadCurve(ropeAnchor, _ropeMiddle->getPosition(), _ropeEnd->getPosition(), ropeWidth, ropeColor);
    } else {
        _rope->drawLine(_plug->getPosition() + plugTop, ropeAnchor, ropeWidth, ropeColor);
    }
}

void TWGameLazerFrameTop::connectToBottom(TWGameLazerFrameBottom& bulb, std::string rightSound) {
    _connected = true;
    // Taken from the start of the flight, so that no other plug is matched to this bulb meanwhile.
    bulb.setTaken();
    const Vec2 target = toLocal(bulb.getSocket());
    _ropeEnd = add<Node>();
    _ropeEnd->setPosition(_plug->getPosition() + plugTop);
    _ropeMiddle = add<Node>();
    // The curve starts out straight, without a jump: with the cable's end at (315, -217), the
    // middle is (215, -67).
    _ropeMiddle->setPosition((ropeAnchor + _ropeEnd->getPosition()) / 2);
    // Same time and easing as the plug's flight in lockMotion, so the cable's end keeps pace with
    // it.
    _ropeEnd->run(easeCircleIn(moveTo(0.5f, target + plugTop)));

    _plug->lockMotion = [](Vec2 place) { return spawn(scaleTo(0.5f, 1, 1.3f), easeCircleIn(moveTo(0.5f, place))); };
    _plug->lockAt(bulb.getSocket(),
                  [this, target, lit = WeakRef<TWGameLazerFrameBottom>(&bulb), rightSound = std::move(rightSound)] {
                      playSound(rightSound);
                      // Clearing the pointer ends the swing: the middle then lies halfway, where
                      // curve and straight line look alike.
                      _ropeMiddle->run(sequence(easeElasticOut(moveTo(1, (ropeAnchor + target + plugTop) / 2), 0.15f),
                                                call([this] { _ropeMiddle = nullptr; })));
                      if (auto* look = _plug->find<ImageView>("plug"))
                          look->setPicture(assets.picture("plug_out_none"));
                      _plug->run(easeElasticOut(scaleTo(1, 1), 0.5f));
                      turnBulbOn();
                      // The landing comes later than the call, so the bulb may be gone by then.
                      if (lit) lit->turnBulbOn();
                      playOnce(*this, assets.animation("electric/electric"), target, 3);
                  });
}

TWGameLazerFrameBottom::TWGameLazerFrameBottom(DataAdapter record, bool showPicture)
    : TWGameLazerFrame("csb/game/plugthebulbs/end_point.csb", std::move(record), showPicture) {}

Vec2 TWGameLazerFrameBottom::getSocket() const {
    return toWorld(socket);
}

// The box is in the parent's space, so the parent converts both corners and its scale is included:
// in a row at half size, a box of 200 by 400 gives an area of 100 by 250.
Rect TWGameLazerFrameBottom::getDropArea() const {
    const Rect box = getBoundingBox();
    const Vec2 from = getParent()->toWorld(box.origin);
    const Vec2 to = getParent()->toWorld(box.origin + Vec2{box.size.width, box.size.height + dropReach});
    return {from, Size{to.x - from.x, to.y - from.y}};
}

void TWGameLazerFrameBottom::addConnectedPlug(Vec2 world) {
    turnBulbOn();
    ImageView* plug = addPicture(*this, assets.picture("plug_out"), toLocal(world), 3);
    plug->setName("loose_plug");
    // Growing and flying take the same half second; then the picture changes, the spark plays and
    // the plug shrinks back.
    plug->run(spawn(scaleTo(0.5f, 1, 1.3f), sequence(easeCircleIn(moveTo(0.5f, looseSocket)), call([this, plug] {
                                                         plug->setPicture(assets.picture("plug_out_none"));
                                                         playOnce(*this, assets.animation("electric/electric"),
                                                                  looseSocket, 3);
                                                     }),
                                                     easeElasticOut(scaleTo(1, 1), 0.5f))));
}
