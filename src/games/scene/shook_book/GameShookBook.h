#pragma once

#include <array>
#include <vector>

#include "games/framework/QuestionGate.h"
#include "games/framework/Rounds.h"
#include "games/framework/TWGameBase.h"

class GAFWrapper;

namespace engine {
class Button;
}

namespace commongames {
class SpeakerButton;
}

/// A book lies open with two answers on its pages, one true and one false. The question is heard, and the child taps
/// the true one: the book shakes the false one off, Zumbo cheers, and the page turns to the next level.
class GameShookBook final : public TWGameBase {
public:
    explicit GameShookBook(const commongames::GameSetup& setup);

    void onEnter() override;
    /// Ends half a second after the last level, without the common celebration.
    void onFinishGame() override;
    /// A tap on the true answer.
    std::optional<commongames::Move> nextMove() const override;

    /// Draws the order of the levels again, as they are drawn when the book is made; before the first level only.
    /// Play calls none of these three.
    void setInputConfigGame();
    /// The last level ends the book by itself; these do nothing.
    void onFinishLevel() {}
    void onRefresh() {}
    /// The level that is played, by its true answer's text.
    const std::string& getLevelAnswer() const;

private:
    struct Answer {
        std::string text;
        std::string path;
    };
    struct Level {
        std::string introAudio;
        std::string textAudio;
        bool playTextAudio = true;
        Answer trueAnswer;
        Answer falseAnswer;
        /// The answers are words made of their parts, shown in place of their pictures.
        bool isPhonic = false;
    };

    static Level readLevel(const commongames::GameSetup& setup, const Json& entry);
    void buildScene();
    void preGame();
    void startLevel();
    void onAnswer(std::size_t index);
    void endLevel();

    commongames::Rounds<Level> _levels;
    commongames::QuestionGate _gate;
    std::array<engine::Timer, 2> _pops{engine::Timer{*this}, engine::Timer{*this}};
    engine::Timer _question{*this};
    engine::Timer _nextLevel{*this};
    std::array<Answer, 2> _shown;

    Node* _panel = nullptr;
    GAFWrapper* _book = nullptr;
    GAFWrapper* _zumbo = nullptr;
    std::array<engine::Button*, 2> _answers{};
    commongames::SpeakerButton* _speaker = nullptr;
};
