#pragma once

#include "engine/widgets/Layout.h"
#include "games/framework/DataAdapter.h"
#include "games/framework/Props.h"

namespace plugbulbs {

/// The folder of the game's own pictures, animations and sounds.
inline constexpr commongames::AssetFolder assets{"plugthebulbs"};

}  // namespace plugbulbs

namespace engine {
class DrawNode;
}
namespace commongames {
class DraggablePiece;
}
class TWGameLazerFrameTop;
class TWGameLazerFrameBottom;

/// Hears where a plug is dragged, in world coordinates.
class TWGameLazerPlugDelegate {
public:
    virtual ~TWGameLazerPlugDelegate() = default;
    virtual void onPlugMoving(TWGameLazerFrameTop& frame, engine::Vec2 world) = 0;
    virtual void onPlugMoved(TWGameLazerFrameTop& frame, engine::Vec2 world) = 0;
};

/// A frame with the item's picture, or its word, whose light goes on once its plug is in. A tap says the word.
class TWGameLazerFrame : public engine::Layout {
public:
    const commongames::DataAdapter& getRecord() const { return _record; }
    /// The item's word, by which a plug and its bulb belong together.
    const std::string& getName() const { return _record.text; }
    void turnBulbOn();
    bool isLit() const;

protected:
    TWGameLazerFrame(std::string_view layout, commongames::DataAdapter record, bool showPicture);

private:
    commongames::DataAdapter _record;
};

/// A frame of the top row, with its plug on a cable below it.
class TWGameLazerFrameTop final : public TWGameLazerFrame {
public:
    TWGameLazerFrameTop(commongames::DataAdapter record, bool showPicture);

    TWGameLazerPlugDelegate* getDelegate() const { return _delegate; }
    void setDelegate(TWGameLazerPlugDelegate* delegate) { _delegate = delegate; }

    commongames::DraggablePiece& getPlug() const { return *_plug; }
    bool isConnected() const { return _connected; }
    /// The plug flies into the bulb's socket, the cable swings after it, and both light up with a spark and the right
    /// sound.
    void connectToBottom(TWGameLazerFrameBottom& bulb, std::string rightSound);

private:
    void updateRope();

    TWGameLazerPlugDelegate* _delegate = nullptr;
    commongames::DraggablePiece* _plug = nullptr;
    engine::DrawNode* _rope = nullptr;
    /// While the plug flies in, the cable is a curve through the middle node, which swings.
    engine::Node* _ropeEnd = nullptr;
    engine::Node* _ropeMiddle = nullptr;
    bool _connected = false;
    engine::Timer _ropeDrawing{*this};
};

/// A frame of the bottom row: a bulb whose socket takes the plug of the same item.
class TWGameLazerFrameBottom final : public TWGameLazerFrame {
public:
    TWGameLazerFrameBottom(commongames::DataAdapter record, bool showPicture);

    /// In the world: where the plug goes in.
    engine::Vec2 getSocket() const;
    /// Where a drop counts for this bulb, in the world: its box, and so far again above it.
    engine::Rect getDropArea() const;
    bool isTaken() const { return _taken; }
    void setTaken() { _taken = true; }
    /// The bulb's own picture of a plug going in, without a cable: it lights, and a loose plug grows at the point, in
    /// the world, and flies into its socket, where it sparks and settles.
    void addConnectedPlug(engine::Vec2 world);

private:
    bool _taken = false;
};
