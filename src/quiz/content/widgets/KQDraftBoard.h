#pragma once

#include <vector>

#include "engine/widgets/Layout.h"

namespace engine {
class DrawNode;
}

namespace kq::delegate {

class DraftBoard {
public:
    virtual ~DraftBoard() = default;
    /// The close button has started the board's slide out.
    virtual void onDraftClose() = 0;
};

}  // namespace kq::delegate

/// The chalk board that a child pulls down over a lesson to work something out by finger. It waits above the screen,
/// and keeps its strokes from one opening to the next.
class KQDraftBoard final : public engine::Layout {
public:
    /// Null when the layout is missing.
    static KQDraftBoard* createView();

    /// The delegate must outlive the board, as its parent does.
    void setDelegate(kq::delegate::DraftBoard* delegate) { _delegate = delegate; }

    void doAppear();
    void doDisappear();

    /// Starts a stroke, on which the next two draw. Points are in the drawing's space.
    void createDrawer();
    void drawLine(engine::Vec2 from, engine::Vec2 to);
    void drawPoint(engine::Vec2 point);

    void onEnter() override;

private:
    bool load();
    void addEvents();
    void removeEvents();
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onClose();
    void onClear();
    void onClearAll();

    engine::Node* _board = nullptr;
    engine::Node* _drawing = nullptr;
    /// Keeps the finger that draws from the lesson below.
    engine::Node* _shield = nullptr;
    /// Oldest first.
    std::vector<engine::DrawNode*> _strokes;
    engine::Vec2 _lastPoint;
    engine::ListenerId _listener = 0;
    kq::delegate::DraftBoard* _delegate = nullptr;
};
