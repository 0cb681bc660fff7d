#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Action.h"
#include "engine/draw/Label.h"

/// A label whose letters are scaled, faded, turned, moved and animated one by one, with ready-made entrances and
/// emphases. Letters are counted in characters, spaces and line breaks too; a letter that has no node (white space) is
/// passed over, but still counts in the stagger of the runners. An index out of range is named in the log and does
/// nothing.
class PqzLabelBMFontAnimated : public engine::Label {
public:
    /// Aligned left and top. Null when the bitmap font cannot be had.
    static PqzLabelBMFontAnimated* createWithBMFont(std::string_view fontFile, std::string text,
                                                    engine::HAlign alignment, int maxLineWidth,
                                                    engine::Vec2 imageOffset);
    /// Null when the font file is missing or unusable.
    static PqzLabelBMFontAnimated* createWithTTF(std::string text, std::string_view fontFile, float fontSize,
                                                 engine::Size dimensions, engine::HAlign horizontal,
                                                 engine::VAlign vertical);

    int numLetters() const { return getLength(); }

    void setCharScale(int index, float scale);
    void setCharOpacity(int index, float opacity);
    void setCharRotation(int index, float degrees);
    void setAllCharsScale(float scale);
    void setAllCharsOpacity(float opacity);
    void setAllCharsRotation(float degrees);
    void offsetAllCharsPositionBy(engine::Vec2 offset);

    /// The colour of the underline and the strike-through, in four parts from 0 to 1.
    struct LineColor {
        float r = 0, g = 0, b = 0, a = 0;
    };
    void setUnderlineWidth(float width);
    /// Clear at first: the lines show once they are given a colour.
    void setUnderlineColor(LineColor color);
    /// The label's underline and strike-through take this label's width and colour.
    void updateContent() override;

    void runActionOnSpriteAtIndex(int index, const engine::Action& action);
    /// Every letter at once. Once the last letter has done it, the call-back runs, and then the label leaves its
    /// parent when asked, as after the letters in turn. A label of no letter but white space runs nothing.
    void runActionOnAllSprites(const engine::Action& action, bool removeWhenDone = false,
                               const std::optional<engine::Action>& callback = {});
    void stopActionsOnAllSprites();
    /// The letters start one after another, over so many seconds, in the order of the text. Once the last has done
    /// the action, the call-back runs, and then the label leaves its parent when asked. Two letters at least.
    void runActionOnAllSpritesSequentially(const engine::Action& action, float totalDelay, bool removeWhenDone = false,
                                           const std::optional<engine::Action>& callback = {});
    /// The same from the last letter to the first.
    void runActionOnAllSpritesSequentiallyReverse(const engine::Action& action, float totalDelay,
                                                  bool removeWhenDone = false,
                                                  const std::optional<engine::Action>& callback = {});

    /// The letters fly across the screen, and the label is then gone.
    void flyPastAndRemove();
    void animateInTypewriter(float duration);
    void animateInFlyInFromLeft(float duration);
    void animateInFlyInFromRight(float duration);
    void animateInFlyInFromTop(float duration);
    void animateInFlyInFromBottom(float duration);
    void animateInDropFromTop(float duration);
    void animateInSwell(float duration);
    void animateInRevealFromLeft(float duration);
    void animateSwell(float duration);
    void animateRainbow(float duration);
    void animateJump(float duration, float height);
    void animateJumpForever(float duration, float height);
    void animateStretchElastic(float stretchDuration, float releaseDuration, float stretchFactor);
    void animateInSpin(float duration, int turns);
    /// The letters circle into place, some more often than others; ghosts of the label, fainter and fainter, follow.
    void animateInVortex(float duration, int turns) { animateInVortex(false, true, duration, turns); }
    void animateInVortex(bool removeWhenDone, bool ghosts, float duration, int turns);

private:
    template <class Apply>
    void forEachLetter(Apply apply);
    engine::Letter* letterAt(int index, std::string_view message);
    /// The action, then the call-back, then the label's leaving.
    engine::Action endedBy(const engine::Action& action, bool removeWhenDone,
                           const std::optional<engine::Action>& callback);
    void runStaggered(const engine::Action& action, float totalDelay, bool removeWhenDone,
                      const std::optional<engine::Action>& callback, bool reverse);
    void flyIn(engine::Vec2 offset, engine::Ease easing, bool reverse, float duration);

    float _underlineWidth = 2;
    LineColor _underlineColor;
};
