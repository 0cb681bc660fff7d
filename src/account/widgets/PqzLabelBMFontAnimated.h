#pragma once

#include <functional>

#include "engine/draw/Label.h"

/// A label whose letters are animated one by one. Letters are counted in characters; white space counts, but has no
/// node and is passed over. Times are in seconds. Underlines and strike-throughs stay where the text is laid out.
class PqzLabelBMFontAnimated final : public engine::Label {
public:
    using Action = engine::Action;

    /// Both give null when the font is missing. The image offset, in pixels, is where the font's characters begin in
    /// its pages.
    static PqzLabelBMFontAnimated* createWithBMFont(std::string_view font, std::string text,
                                                    engine::HAlign align = engine::HAlign::Left, int maxLineWidth = 0,
                                                    engine::Vec2 imageOffset = {});
    static PqzLabelBMFontAnimated* createWithTTF(std::string text, std::string_view font, float fontSize,
                                                 engine::Size dimensions = {},
                                                 engine::HAlign horizontal = engine::HAlign::Left,
                                                 engine::VAlign vertical = engine::VAlign::Top);

    int numLetters() const { return getLength(); }

    // An index outside the text is logged, and changes nothing.
    void setCharScale(int index, float scale);
    void setCharOpacity(int index, float opacity);
    void setCharRotation(int index, float degrees);
    void runActionOnSpriteAtIndex(int index, const Action& action);

    void setAllCharsScale(float scale);
    void setAllCharsOpacity(float opacity);
    void setAllCharsRotation(float degrees);
    void offsetAllCharsPositionBy(engine::Vec2 offset);
    void runActionOnAllSprites(const Action& action);
    void stopActionsOnAllSprites();

    /// Starts the action on one letter after another, within `seconds`. When the last has finished, `done` runs and
    /// the label may remove itself. A text of fewer than two letters is only logged.
    void runActionOnAllSpritesSequentially(const Action& action, float seconds, bool removeWhenDone = false,
                                           const Action& done = {});
    void runActionOnAllSpritesSequentiallyReverse(const Action& action, float seconds, bool removeWhenDone = false,
                                                  const Action& done = {});

    // Entrances

    void animateInTypewriter(float seconds);
    void animateInFlyInFromLeft(float seconds);
    void animateInFlyInFromRight(float seconds);
    void animateInFlyInFromTop(float seconds);
    void animateInFlyInFromBottom(float seconds);
    void animateInDropFromTop(float seconds);
    void animateInSwell(float seconds);
    /// The letters slide out from under the first.
    void animateInRevealFromLeft(float seconds);
    void animateInSpin(float seconds, int turns);
    /// The letters circle the middle. Ghosts are three fainter copies in the label's parent, for a bitmap font.
    void animateInVortex(bool removeWhenDone, bool ghosts, float seconds, int turns);
    void animateInVortex(float seconds, int turns) { animateInVortex(false, true, seconds, turns); }

    // Emphasis

    void animateSwell(float seconds);
    void animateRainbow(float seconds);
    void animateJump(float seconds, float height);
    void animateJumpForever(float seconds, float height);
    void animateStretchElastic(float stretchSeconds, float releaseSeconds, float factor);
    /// Crosses the screen from left to right, lingering at its own place.
    void flyPastAndRemove();

private:
    engine::Letter* checkedLetter(int index, std::string_view complaint);
    void forEachLetter(const std::function<void(engine::Letter&, int index)>& function);
    /// When this letter starts, if all start within `seconds`.
    float startOf(int index, float seconds) const;
    void runInTurn(const Action& action, float seconds, bool reverse, bool removeWhenDone, const Action& done);
    /// Moves the letters away by the offset, and brings them back in turn.
    void flyIn(engine::Vec2 offset, engine::Ease easing, float seconds, bool reverse = false);
    /// The visible size in the label's own measures.
    engine::Size screenSize() const;
    void addGhosts(float seconds, int turns);
};
