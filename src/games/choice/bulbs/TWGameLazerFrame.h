// The two ends of a cable in the plug-the-bulbs game.
#pragma once

#include <functional>

#include "engine/widgets/Layout.h"
#include "engine/widgets/LayoutLoader.h"
#include "games/framework/DataAdapter.h"

namespace engine {
class DrawNode;
class ImageView;
}  // namespace engine

/// An item's picture, or else its name, with a bulb. A tap says the name.
class TWGameLazerFrame : public engine::Layout {
public:
    const std::string& getObjectName() const { return _item.text; }
    bool isConnected() const { return _connected; }

protected:
    explicit TWGameLazerFrame(commongames::DataAdapter item) : _item(std::move(item)) {}

    void load(std::string_view file, bool showPicture, engine::LayoutBindings bindings = {});
    void sayName() const;
    void connectTo(TWGameLazerFrame& other) { _connected = other._connected = true; }
    static void turnBulbOn(TWGameLazerFrame& frame);

private:
    commongames::DataAdapter _item;
    bool _connected = false;
};

/// The frame with a socket.
class TWGameLazerFrameBottom final : public TWGameLazerFrame {
public:
    explicit TWGameLazerFrameBottom(commongames::DataAdapter item, bool showPicture = true);

    /// In the world.
    engine::Vec2 getSocket() const;
    /// Whether a plug that is let go at this point of the world is meant for this frame.
    bool catches(engine::Vec2 world) const;
    /// Lights the bulb, and flies a plug without a cable from this point of the world into the socket.
    void addConnectedPlug(engine::Vec2 world);
};

/// The frame from which a plug hangs on its cable.
class TWGameLazerFrameTop final : public TWGameLazerFrame {
public:
    explicit TWGameLazerFrameTop(commongames::DataAdapter item, bool showPicture = true);

    /// Hears where in the world the plug was let go, and answers with one of the two calls below.
    std::function<void(engine::Vec2)> onPlugMoved;

    void movePlugBack();
    void connectToBottom(TWGameLazerFrameBottom& bulb);

private:
    void onTouchPlug(engine::TouchPhase phase);
    void land(TWGameLazerFrameBottom& bulb);
    engine::Vec2 getRopeMiddle() const;
    void updateRope();

    engine::ImageView* _plug;
    engine::DrawNode* _rope;
    /// Pulls the cable out of its straight line while it swings into place.
    Node* _ropeBend = nullptr;
};
