// What the lesson player hears from its menu and its progress bar.
#pragma once

namespace kq::delegate {

/// The child's choice in the lesson menu, which is already closing.
class LessonMenu {
public:
    virtual ~LessonMenu() = default;
    /// No choice was made.
    virtual void onMenuHide() = 0;
    virtual void onMenuClose() = 0;
    virtual void onMenuBoard() = 0;
    virtual void onMenuTutorial() = 0;
    /// The hint hand has been switched on or off.
    virtual void onMenuGuide() = 0;
};

/// Hears when the progress bar has shown a step.
class LessonProgress {
public:
    enum class Type { Step, Coin, Diamond };

    virtual ~LessonProgress() = default;
    /// For a coin the value is its part, from 1. The third coin is followed by the diamond.
    virtual void onProgressAnimated(Type type, int value) = 0;
};

}  // namespace kq::delegate
