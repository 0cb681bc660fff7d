#pragma once

#include "engine/widgets/LayoutLoader.h"

namespace engine {
class Button;
}

/// An intro's pause button, and the panel with skip, restart and close that hangs from the top while it is paused.
class IntroMenu final : public engine::Node {
public:
    /// The bindings are "onPaused", "onSkipped", "onReplay" and "onQuitLesson".
    explicit IntroMenu(const engine::LayoutBindings& bindings);

    /// Whether there is a close button.
    void setFull(bool full);
    /// Puts all above the screen.
    void reset();
    void showButton();
    void hideButton();
    void showPaused(bool paused);

private:
    void slidePanel(bool in);

    Node* _panel;
    engine::Button* _pauseButton;
    engine::Timer _hidePanel{*this};
};
