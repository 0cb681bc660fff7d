/*
 * Draws both ends of a cable: a frame with a plug that can be dragged, and a frame with a socket
 * that can catch it. The upper frame moves its plug with the finger and passes the point of
 * release to its listener, which must call back with either a return or a connection. On a
 * connection the plug flies into the socket, and both bulbs light when it lands. The cable is
 * redrawn on each step from the first touch on, so it follows drags and flights alike.
 */
#include "games/choice/bulbs/TWGameLazerFrame.h"

#include "engine/draw/DrawNode.h"
#include "engine/widgets/Text.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/framework/WhileAlive.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr Vec2 plugHome{115, 41};
constexpr Vec2 ropeAnchor{115, 83};
constexpr Vec2 plugToRope{0, 43};
constexpr Vec2 socket{115, 330};
constexpr Vec2 loosePlugSocket{92.5f, 330};
constexpr float reachAboveFrame = 100;
constexpr float ropeWidth = 10;
constexpr Color ropeColor{242, 114, 0};

/// Flies the plug to a socket in its parent, where it sparks.
void plugIn(
    ImageView& plug, Vec2 place, Callback landed = [] {}) {
    const auto spark = [&plug, place] {
        plug.setPicture("games/plugthebulbs/plug_out_none.png");
        playOnce(*plug.getParent(), "gaf/plugthebulbs/electric/electric.gaf", place);
    };
    // The landing callback runs right after the spark, before the plug has swung back from its
    // scale of 1.3 to 1.
    plug.run(sequence(spawn(scaleTo(0.5f, 1, 1.3f), easeCircleIn(moveTo(0.5f, place))), call(spark),
                      call(std::move(landed)), easeElasticOut(scaleTo(1, 1), 0.5f)));
}

}  // namespace

void TWGameLazerFrame::load(std::string_view file, bool showPicture, LayoutBindings bindings) {
    bindings.push_back({"onBgFrame", [this] { sayName(); }});
    loadLayout(*this, file, bindings);
    need<ImageView>("image")->setPicture(_item.path);
    need("image")->setVisible(showPicture);
    need<Text>("text")->setText(_item.text);
    need("text")->setVisible(!showPicture);
}

void TWGameLazerFrame::sayName() const {
    playSound(_item.audio);
}

void TWGameLazerFrame::turnBulbOn(TWGameLazerFrame& frame) {
    frame.need("light_off")->setVisible(false);
    frame.need("light_on")->setVisible(true);
}

TWGameLazerFrameBottom::TWGameLazerFrameBottom(DataAdapter item, bool showPicture) : TWGameLazerFrame(std::move(item)) {
    load("csb/game/plugthebulbs/end_point.csb", showPicture);
}

Vec2 TWGameLazerFrameBottom::getSocket() const {
    return toWorld(socket);
}

bool TWGameLazerFrameBottom::catches(Vec2 world) const {
    Rect area = getWorldBox();
    // The area grows upwards only, so a plug let go up to 100 above the frame still counts.
    area.size.height += reachAboveFrame;
    return area.contains(world);
}

void TWGameLazerFrameBottom::addConnectedPlug(Vec2 world) {
    // This bulb lights at once, while one reached by a cable waits for its plug to land.
    turnBulbOn(*this);
    plugIn(*addPicture(*this, "games/plugthebulbs/plug_out.png", toLocal(world)), loosePlugSocket);
}

TWGameLazerFrameTop::TWGameLazerFrameTop(DataAdapter item, bool showPicture)
    : TWGameLazerFrame(std::move(item)), _rope(add<DrawNode>()) {
    load("csb/game/plugthebulbs/start_point.csb", showPicture,
         {{"onTouchPlug", [this](Widget*, TouchPhase phase) { onTouchPlug(phase); }}});
    _plug = need<ImageView>("plug");
}

void TWGameLazerFrameTop::onTouchPlug(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            playSound("sounds/plug_the_bulbs/bulb_drag.mp3");
            sayName();
            // Ends a flight home that is still running, which would otherwise pull the plug away
            // from the finger.
            _plug->stopAllActions();
            setZ(1);
            everyStep("rope", [this](float) { updateRope(); });
            break;
        case TouchPhase::Moved: _plug->setWorldPosition(_plug->getTouchMovePosition()); break;
        // The listener must be set before the first release, since calling an empty std::function
        // throws.
        case TouchPhase::Ended: onPlugMoved(_plug->getTouchEndPosition()); break;
        case TouchPhase::Cancelled: movePlugBack(); break;
    }
}

void TWGameLazerFrameTop::movePlugBack() {
    playSound("sounds/plug_the_bulbs/bulb_wrong.mp3");
    _plug->run(easeElasticOut(moveTo(0.75f, plugHome), 0.6f));
}

void TWGameLazerFrameTop::connectToBottom(TWGameLazerFrameBottom& bulb) {
    // Both ends count as connected before the flight starts, so the game can ask whether all plugs
    // are done as soon as this call returns.
    connectTo(bulb);
    setZ(0);
    _plug->setTouchEnabled(false);
    _ropeBend = add<Node>();
    // From here on the curve bends towards this node instead of its own middle. The node stays
    // where it is while the plug flies, so the cable bows until it lands.
    _ropeBend->setPosition(getRopeMiddle());
    plugIn(*_plug, toLocal(bulb.getSocket()), whileAlive(bulb, [this](TWGameLazerFrameBottom& bulb) { land(bulb); }));
}

void TWGameLazerFrameTop::land(TWGameLazerFrameBottom& bulb) {
    playSound("sounds/plug_the_bulbs/bulb_right.mp3");
    // The middle is worked out only now, with the plug in its socket, so the bend swings to where
    // the cable is straight.
    _ropeBend->run(easeElasticOut(moveTo(1, getRopeMiddle()), 0.15f));
    turnBulbOn(*this);
    turnBulbOn(bulb);
}

Vec2 TWGameLazerFrameTop::getRopeMiddle() const {
    // With the plug at home at (115, 41), the cable ends at (115, 84) and its middle is (115,
    // 83.5).
    return ropeAnchor.lerp(_plug->getPosition() + plugToRope, 0.5f);
}

void TWGameLazerFrameTop::updateRope() {
    _rope->clear();
    // A control point halfway between the ends gives a straight line, so a loose cable has no bow.
    _rope->drawQuadCurve(ropeAnchor, _ropeBend ? _ropeBend->getPosition() : getRopeMiddle(),
                         _plug->getPosition() + plugToRope, ropeWidth, ropeColor);
}
