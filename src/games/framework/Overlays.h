// What lies over a game's playing field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Palette.h"
#include "core/media/SequenceAudio.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Layout.h"

namespace commongames {

/// How far the corner buttons lie from the window's top corners, as the lesson player's pause and speaker do. A game
/// keeps its fields clear of both: its pause lies top left, and its speaker top right.
constexpr engine::Vec2 cornerInset{28, 32};

/// Above any playing field, and below the guide hand and the skip button.
constexpr int overlayZ = 9'000'000;

/// Covers the window and, while it is visible, keeps touches from what lies below. It is clear unless given a colour.
class TouchShield : public engine::Layout {
public:
    explicit TouchShield(engine::Color color = engine::colors::clear);
    static TouchShield* addTo(engine::Node& game, engine::Color color = engine::colors::clear, int z = overlayZ);
};

/// The veil behind a title or an ending: the one behind every popup.
constexpr engine::Color dimmed = palette::backdrop;

/// Shows a game's title picture over the dimmed game while the voices speak, and then calls back.
void showTitleCard(engine::Node& game, std::string_view picture, std::vector<std::string> voices,
                   engine::Callback done);

constexpr std::string_view speakerButtonName = "button_speaker";

/// The button in the top right corner that says the task again. A tap while it speaks starts over, or, for a speaker
/// that is heard out, finds no button until its speech has played to its end.
class SpeakerButton final : public engine::Button {
public:
    enum class Replay { startsOver, heardOut };

    explicit SpeakerButton(Replay replay = Replay::startsOver);

    void setVoices(std::vector<std::string> voices);
    const std::vector<std::string>& getVoices() const { return _voices; }
    /// Speaks as if tapped. `done` is dropped when the speech is cut short.
    void speak(engine::Callback done = {});
    void silence();
    /// Shows it, or hides it and cuts its speech short: a game shows it while the answer to what it says is awaited.
    void setShown(bool shown);
    /// Whether the game waits for the child's answer, which the base says: while it does not, the speaker is hidden
    /// and silent whatever the game shows, so that it goes with the answer, the last one too.
    void setAwaited(bool awaited);
    /// What the game shows; the speaker stands only while an answer is awaited too.
    void setVisible(bool visible) override;

    /// Whether it is speaking: a speaker that is heard out takes no touch meanwhile.
    bool isSpeaking() const { return _speech && _speech->isEnable(); }
    bool hitTest(engine::Vec2 world) const override;

    /// It stands in a game only while the game waits for the child: one added before, under a title or while the
    /// first round is set up, waits with it.
    void onEnter() override;
    void onExit() override { silence(); }

private:
    void showIfWanted();

    std::vector<std::string> _voices;
    Replay _replay;
    bool _shown = true;
    bool _awaited = true;
    engine::Ref<libs::SequenceAudio> _speech;
};

}  // namespace commongames
