#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/widgets/Layout.h"
#include "games/framework/GameSetup.h"
#include "games/framework/Turn.h"

namespace commongames {

class GameFolder;
class GuideCounter;

/// The effects and the hands that all games share.
constexpr std::string_view sparkleAnimation = "GAFs/games/effect/effec.gaf";
constexpr std::string_view confettiAnimation = "GAFs/games/endgame/PhaoGiay_standalone/PhaoGiay_standalone.gaf";
constexpr std::string_view tapHandAnimation = "GAFs/games/guidegame/hand_tap/hand_tap.gaf";
constexpr std::string_view dragHandAnimation = "GAFs/games/guidegame/hand2/hand2.gaf";
/// Seconds between two taps of the hand.
constexpr float tapGuideInterval = 5;
/// The pause in the top left corner, which asks whether to skip the game.
constexpr std::string_view skipButtonName = "button_skip_game";

}  // namespace commongames

/// The frame around every mini-game: the skip button, the start signal, the guide hand, the celebration and the one
/// report of the end. A game fills the window, reads and checks its GameSetup in its constructor, and never removes
/// itself. When it ends, or leaves the stage, every timer, action and sound in it ends too. See docs/games.md.
class TWGameBase : public engine::Layout {
public:
    /// Makes a game. Null, with the reason in the log, when its constructor fails the set-up.
    template <std::derived_from<TWGameBase> Game, class... Arguments>
    static Game* createGame(const Arguments&... arguments) {
        try {
            return engine::make<Game>(arguments...);
        } catch (const math::SetupError& error) {
            logRefusal(error);
            return nullptr;
        }
    }

    ~TWGameBase() override;

    /// Hears the end, once: true when the game was finished, false when it was skipped.
    void setCompleteCallback(std::function<void(bool finished)> callback) { _onComplete = std::move(callback); }
    /// Keeps the game's archive in the search paths until the game ends.
    void keepFolder(std::unique_ptr<commongames::GameFolder> folder);
    bool isClosed() const { return _closed; }
    /// True while the game waits for the child to act, with what it asks for on the screen and taking touches. Tests
    /// and players wait on it, never for a time.
    bool isWaitingForChild() const { return _waitingForChild && !_closed; }
    /// The move that the game asks for while it waits, which its idle hand shows and a player makes by touches. None
    /// while the game does not wait, or for a game that does not say.
    virtual std::optional<commongames::Move> nextMove() const { return std::nullopt; }

    /// Ends the game and reports it. Only the skip button passes false.
    virtual void onClosedGame(bool finished);
    /// Celebrates, and then ends the game as finished.
    virtual void onFinishGame();

    /// A hand taps at a point of the game after the delay, and again every five seconds. While there is a hand, a
    /// request for another is ignored.
    void showTapGuideGame(engine::Vec2 position, float delay,
                          std::string_view animation = commongames::tapHandAnimation);
    /// The same for a hand that drags.
    void showDragGuideGame(engine::Vec2 from, engine::Vec2 to, float delay, float interval,
                           std::string_view animation = commongames::dragHandAnimation);
    /// A hand shows the game's next move, wherever that then is, after the delay and again every so often.
    void showNextMoveGuide(float delay, float interval);
    virtual void hideTapGuideGame();

    /// Where the middle of a piece of that width may come down or go up the window: a width in from its edges, and
    /// clear of the pause and the speaker in the top corners, which a touch meant for the piece would press. The
    /// corners are kept alike, so that a row spread over the lane stands in the middle.
    std::pair<float, float> laneClearOfCorners(float width) const;

    /// An override calls these first.
    void onEnter() override;
    void onExitTransitionDidStart() override;

protected:
    TWGameBase();

    /// Runs 2.5 s after entering, when the lesson's transition has cleared.
    virtual void onStartedGame() {}
    /// For a game with a title card.
    virtual void showGameName() {}

    /// Loads a layout file into the game at the window's size. A missing or damaged file fails the set-up.
    void needLayout(std::string_view file);
    /// The game's own music, until it ends. Call it in onEnter.
    void playMusic(const std::string& file);
    /// Ends the game's music before the game ends, for an ending of its own.
    void stopMusic();
    /// Says whether the game now waits for the child; see isWaitingForChild. The game's speakers stand only while it
    /// waits, so that they go with each answer, the last one too, and come back with the next question.
    void setWaitingForChild(bool waiting);
    /// For a hand of the game's own. It ends with hideTapGuideGame, and is ignored while there is another.
    void repeatGuide(float delay, float interval, std::function<void(Node& layer)> showHand);
    /// Counts a play of the game in the counter's setting once the game has been on the screen for so long, so that
    /// a run that ends sooner is not counted.
    void countPlayAfter(const commongames::GuideCounter& counter, float seconds);
    /// Ends the game as finished after a pause, with its last sound effect cut short.
    void closeAfter(float seconds);
    /// A finished scene has nothing left to say again: its speakers go, cut short, as the game celebrates, sets its
    /// close or ends, and as a game's own ending begins; so does a game's own button that stands in the speaker's
    /// place and carries its name.
    void hideSpeakers();
    /// Self-play by the game's own next move: behind a shield that takes every touch, 4 s after it is called and then
    /// every 1.5 s, the move that the game states, if it states one, is made by `make`, as the hint would show it.
    void playNextMoves(std::function<void(const commongames::Move&)> make);
    /// A clear shield over all of the game that takes every touch of the child, for a game that plays itself.
    void shieldFromChild();

private:
    static void logRefusal(const math::SetupError& error);

    void addSkipButton();
    void askToSkip();
    void setFrozen(bool frozen);
    void windUp();

    std::function<void(bool)> _onComplete;
    std::unique_ptr<commongames::GameFolder> _folder;
    engine::WeakRef<Node> _skipAlert;
    /// The game's own buttons in the speaker's place that went with an answer, to come back with the next question.
    std::vector<engine::WeakRef<Node>> _speakersAway;
    bool _hasMusic = false;
    bool _celebrating = false;
    bool _closed = false;
    bool _waitingForChild = false;
    engine::Timer _start{*this};
    engine::Timer _playCount{*this};
    engine::Timer _close{*this};
};
