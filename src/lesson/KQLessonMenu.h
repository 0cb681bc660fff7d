#pragma once

#include "engine/widgets/Layout.h"
#include "lesson/Delegates.h"

namespace engine {
class Button;
}

/// The pause menu of a lesson. It waits above the screen, takes one choice at each opening, and hides itself when none
/// is made.
class KQLessonMenu final : public engine::Layout {
public:
    /// The delegate may be null, and must otherwise outlive the menu.
    explicit KQLessonMenu(kq::delegate::LessonMenu* delegate);

    void doAppear();
    /// From now on a tap beside the panel, or a long wait, hides the menu.
    void startCountdown();
    void setTutorialEnabled(bool enabled);

private:
    using Report = void (kq::delegate::LessonMenu::*)();

    void choose(Report report);
    void doDisappear();
    void onBoard();
    void onGuide();
    void updateButtonGuide();

    kq::delegate::LessonMenu* _delegate;
    Node* _content;
    engine::Button* _tutorialButton;
    engine::Button* _guideButton;
    bool _ready = false;
    /// Until the menu has slid in, it takes no choice.
    engine::Timer _readying{*this};
    engine::Timer _countdown{*this};
};
