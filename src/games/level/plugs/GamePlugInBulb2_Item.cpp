#include "games/level/plugs/GamePlugInBulb2_Item.h"

#include <array>

#include "core/Palette.h"
#include "engine/draw/DrawNode.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/LayoutLoader.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"

using namespace engine;
using namespace commongames;
using plugs::assets;

namespace {

constexpr Size plugSize{90, 60};
constexpr float ropeWidth = 10;
constexpr Color ropeColor = palette::coral;
constexpr float fontSize = 60;
constexpr float smallestFont = 28;
/// The rope is tied to the plug's tail, this far left of its middle.
constexpr Vec2 tailFromMiddle{-30, 0};
constexpr Vec2 restFromDot{27, 0};
/// How far left of its socket a plug stands once it is in.
constexpr Vec2 pluggedFromSocket{-30, 0};
/// Around a picture on the lit card: none, so that the card's yellow still shows round a picture that fills it.
constexpr float platePadding = 0;
constexpr float plateRadius = 18;
/// A card's picture is fitted into the first box above its word, or into the second where it stands alone.
constexpr Size pictureOverWord{190, 190};
constexpr Size pictureAlone{240, 240};

/// A white plate under the picture, drawn with the lit look, so that a yellow picture does not vanish into the yellow
/// of a lit card.
void addLitPlate(Node& lit, const Node& picture) {
    const Rect box = picture.getWorldBox();
    const Vec2 inset{plateRadius - platePadding, plateRadius - platePadding};
    const Vec2 from = lit.toLocal(box.origin + inset);
    const Vec2 to = lit.toLocal(Vec2{box.maxX(), box.maxY()} - inset);
    const std::array<Vec2, 4> corners{from, Vec2{to.x, from.y}, to, Vec2{from.x, to.y}};
    auto* plate = make<DrawNode>();
    plate->setName("lit_plate");
    plate->drawSolidPolygon(corners, colors::white);
    for (std::size_t i = 0; i < corners.size(); ++i) {
        plate->drawSegment(corners[i], corners[(i + 1) % corners.size()], plateRadius, colors::white);
    }
    lit.addChild(plate);
}

}  // namespace

GamePlugInBulb2_Item::GamePlugInBulb2_Item(plugs::End end, bool isPlug, plugs::Content content) : _end(std::move(end)) {
    loadLayout(*this, "csb/game/plug_in_bulb2/GamePlugInBulb2_Item.csb");
    Node* box = need("panelItem");
    need("bg1")->setVisible(false);
    const Size area = box->getContentSize();
    const bool word = plugs::showsWord(content, isPlug);
    const bool picture = plugs::showsPicture(content, isPlug);
    // Over a word the picture stands at the top of the card and the word in the strip left below it.
    const float wordRoom = picture ? area.height - pictureOverWord.height : area.height * 0.7f;
    if (picture) {
        const Size room = word ? pictureOverWord : pictureAlone;
        const Vec2 at = word ? Vec2{area.width / 2, area.height - room.height / 2} : area.center();
        ImageView* image = addPicture(*box, _end.item.path, at, 1);
        fitInto(*image, room);
        image->setName("img");
        addLitPlate(*need("bg1"), *image);
    }
    if (word) {
        Label* label = addLabel(*box, "", fontSize, {area.width / 2, picture ? wordRoom / 2 : area.height / 2}, 2);
        setTextToFit(*label, _end.item.text, fontSize, {area.width * 0.85f, wordRoom}, smallestFont);
        label->setName("text");
    }
    auto* panel = dynamic_cast<Widget*>(box);
    if (panel) {
        panel->setTouchEnabled(true);
        panel->onClick([audio = _end.item.audio] { playEffect(audio); });
    }

    _socket = need("plug_left");
    _anchorDot = need("dot_right");
    Node* plugMark = need("plug_right");
    plugMark->setVisible(false);
    if (!isPlug) {
        _anchorDot->setVisible(false);
        return;
    }
    _socket->setVisible(false);
    _rope = make<DrawNode>();
    _rope->setName("rope");
    addChild(_rope, 99);
    _plug = make<DraggablePiece>(plugSize);
    addPicture(*_plug, assets.picture("plug"), plugSize.center());
    _plug->setPosition(plugMark->getPosition());
    _plug->setName("plug");
    _plug->setCascadeOpacity(true);
    addChild(_plug, 100);
    _ropeStep.everyStep([this](float) { updateRope(); });
}

void GamePlugInBulb2_Item::layRopeIn(Node& ropes) {
    _rope->reparent(&ropes, 0);
    _rope->setPosition({});
    _rope->setScale(1);
}

void GamePlugInBulb2_Item::updateRope() {
    _rope->clear();
    const Node& space = *_rope->getParent();
    const auto there = [&](Vec2 point) { return space.toLocal(toWorld(point)); };
    const float width = there({ropeWidth, 0}).distanceTo(there({0, 0}));
    // While a plug goes in, the rope bends about a point that lags behind, and springs straight once it is in.
    if (_ropeBend) {
        _rope->drawQuadCurve(there(_ropeStart->getPosition()), there(_ropeBend->getPosition()),
                             there(_ropeEnd->getPosition()), width, ropeColor);
        return;
    }
    _rope->drawLine(there(_plug->getPosition() + tailFromMiddle), there(_anchorDot->getPosition()), width, ropeColor);
}

void GamePlugInBulb2_Item::endRopeBend() {
    for (Node* node : {_ropeStart, _ropeEnd, _ropeBend}) {
        if (node) node->removeFromParent();
    }
    _ropeStart = _ropeEnd = _ropeBend = nullptr;
}

Vec2 GamePlugInBulb2_Item::getSocket() const {
    return _socket->getParent()->toWorld(_socket->getPosition());
}

void GamePlugInBulb2_Item::movePlugBack() {
    // It springs past its rest and back a few times, pulling its rope with it.
    _plug->settleAt(_anchorDot->getPosition() + restFromDot, 0.75f, {Curve::Elastic, Ends::Out, 0.6f});
}

void GamePlugInBulb2_Item::connectToRight(GamePlugInBulb2_Item& bulb, std::string rightSound, Callback done) {
    _connected = true;
    bulb._connected = true;
    const Vec2 target = toLocal(bulb.getSocket()) + pluggedFromSocket;
    const auto addRopePoint = [this](const std::string& name, Vec2 position) {
        auto* point = make<Node>();
        point->setName(name);
        point->setPosition(position);
        addChild(point);
        return point;
    };
    endRopeBend();
    const Vec2 knot = _anchorDot->getPosition();
    const Vec2 tail = _plug->getPosition() + tailFromMiddle;
    _ropeStart = addRopePoint("rope_start", knot);
    _ropeEnd = addRopePoint("rope_end", tail);
    _ropeBend = addRopePoint("rope_bend", (knot + tail) / 2);
    // Its end goes in with the plug, under its tail.
    _ropeEnd->run(easeCircleIn(moveTo(0.5f, target + Vec2{-27, 0})));

    _plug->run(scaleTo(0.5f, 1, 1.3f));
    _plug->lockMotion = [](Vec2 position) { return easeCircleIn(moveTo(0.5f, position)); };
    const auto pluggedIn = [this, &bulb, target, knot, rightSound = std::move(rightSound), done = std::move(done)] {
        speak({rightSound}, *this, [this, done] { after(0.5f, done); });
        _ropeBend->run(sequence(easeElasticOut(moveTo(1, (knot + target + tailFromMiddle) / 2), 0.15f),
                                call([this] { endRopeBend(); })));
        if (auto* picture = dynamic_cast<ImageView*>(_plug->getChildren().front().get())) {
            picture->setPicture(assets.picture("9"));
        }
        turnBulbOn();
        bulb.turnBulbOn();
        playOnce(*this, "gaf/electric/electric.gaf", target, 200);
        _plug->run(easeElasticOut(scaleTo(1, 1), 0.5f));
    };
    _plug->lockAt(toWorld(target), pluggedIn);
}

void GamePlugInBulb2_Item::turnBulbOn() {
    Node* lit = need("bg1");
    Node* unlit = need("bg");
    std::vector<Action> steps;
    for (int i = 0; i < 5; ++i) {
        const bool on = i % 2 == 0;
        steps.push_back(call([lit, unlit, on] {
            lit->setVisible(on);
            unlit->setVisible(!on);
        }));
        if (i < 4) steps.push_back(delayFor(0.2f));
    }
    run(sequence(steps));
}
