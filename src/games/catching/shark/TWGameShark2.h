#pragma once

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "games/framework/Rounds.h"
#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"

class TWGameShark2_Fish;

/// Five lanes of fish carry words across the sea. The child taps the fish with the word that was spoken, and a shark
/// dashes in and eats it. Five catches end a level; each of up to three levels has its own word.
class TWGameShark2 final : public TWGameBase {
public:
    explicit TWGameShark2(const commongames::GameSetup& setup);

    void onEnter() override;
    void onFinishGame() override;

private:
    using Fish = TWGameShark2_Fish;
    static constexpr int laneCount = 5;

    void addFish();
    void callFish(float seconds);
    void startLevel();
    void chooseWord(Fish& fish);
    void onFishTapped(Fish& fish);
    Fish& freeShark();
    void finishLevel(Fish& lastCaught);
    void onFishBitten(Fish& fish);

    commongames::Items _answers;
    /// Each level has its word, one of the first answers.
    commongames::Rounds<commongames::DataAdapter> _levels;
    commongames::Answers _turn;
    /// The words of the answers, in their order, and then the others.
    std::vector<std::string> _words;
    bool _numbers;
    /// The last level has been caught.
    bool _finished = false;
    int _catches = 0;
    bool _running = false;
    /// The size of the game's word lettered smallest on a fish, which every fish's word keeps to.
    float _wordSize = 0;
    int _sharkZ = 100;
    /// Says the level's word again.
    /// The last five words that fish were given, by index, the latest last.
    std::deque<int> _history;

    Node* _field = nullptr;
    std::array<float, laneCount> _intervals{};
    std::array<Fish*, laneCount> _lanes{};
    std::vector<Fish*> _sharks;
    engine::Timer _swimming{*this};
};
