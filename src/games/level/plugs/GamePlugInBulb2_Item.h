#pragma once

#include "engine/widgets/Layout.h"
#include "games/framework/DraggablePiece.h"
#include "games/level/plugs/PlugLevels.h"

namespace engine {
class DrawNode;
class ImageView;
}  // namespace engine

/// A plug on a rope, or the bulb that it belongs to, with the item's word or picture.
class GamePlugInBulb2_Item final : public engine::Layout {
public:
    GamePlugInBulb2_Item(plugs::End end, bool isPlug, plugs::Content content);

    int getIdAnswer() const { return _end.idAnswer; }
    bool isConnected() const { return _connected; }
    /// The plug that the child drags; none on a bulb.
    commongames::DraggablePiece* getPlug() const { return _plug; }
    /// In the world: where a plug goes into this bulb.
    engine::Vec2 getSocket() const;
    /// Back to its rest beside the rope's knot.
    void movePlugBack();
    /// Into the bulb's socket: the rope tightens, both light up with the right sound, and `done` is called once that
    /// is over.
    void connectToRight(GamePlugInBulb2_Item& bulb, std::string rightSound, engine::Callback done);
    /// The rope is drawn in a layer of its own, which may lie under every card, so that it crosses no card's face.
    void layRopeIn(engine::Node& ropes);

private:
    void updateRope();
    void endRopeBend();
    void turnBulbOn();

    plugs::End _end;
    commongames::DraggablePiece* _plug = nullptr;
    engine::Node* _anchorDot = nullptr;
    engine::Node* _socket = nullptr;
    engine::DrawNode* _rope = nullptr;
    /// While a plug goes in: the rope's two ends and the point it bends about.
    engine::Node* _ropeStart = nullptr;
    engine::Node* _ropeEnd = nullptr;
    engine::Node* _ropeBend = nullptr;
    bool _connected = false;
    engine::Timer _ropeStep{*this};
};
