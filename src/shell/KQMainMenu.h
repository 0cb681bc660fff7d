#pragma once

#include <vector>

#include "account/Delegates.h"
#include "engine/widgets/Layout.h"

/// The grown-ups' column of buttons at the side of the main screen. It reports one choice, and removes itself.
class KQMainMenu final : public engine::Layout {
public:
    /// The delegate may be null, and must outlive the menu.
    static KQMainMenu* createView(kq::delegate::MainMenu* delegate) { return engine::make<KQMainMenu>(delegate); }

    explicit KQMainMenu(kq::delegate::MainMenu* delegate);

    void onEnter() override;

private:
    /// Moves the visible buttons up into the places of the hidden ones.
    void closeGaps();
    void doAppear();
    void doDisappear();
    void choose(kq::delegate::MainMenu::Action action);

    kq::delegate::MainMenu* _delegate;
    std::vector<engine::Widget*> _buttons;
    bool _hasAppeared = false;
};
