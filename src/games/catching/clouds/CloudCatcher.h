#pragma once

#include <array>
#include <vector>

#include "games/framework/TWGameBase.h"

class CloudCatcher_CloudItem;
class GAFWrapper;

/// A pig in a helicopter catches the clouds that the child taps, and each says the word of its picture. Quick taps make
/// the clouds fall faster. After so many catches the sky is dark, and one big cloud comes for the last catch.
class CloudCatcher final : public TWGameBase {
public:
    explicit CloudCatcher(const commongames::GameSetup& setup);

    void onEnter() override;
    void onFinishGame() override;
    void hideTapGuideGame() override;
    /// A tap on the cloud nearest the front that can be caught, in the lower part of the sky and on the screen.
    std::optional<commongames::Move> nextMove() const override;

private:
    using Cloud = CloudCatcher_CloudItem;
    enum class State { Demonstration, Playing, Finale };

    void addScenery();
    void showIntro();
    void showGuide(float delay);
    /// The cloud of the next move, or null.
    Cloud* nextCloud() const;
    void update(float seconds) override;
    void moveClouds(float seconds);
    Cloud* addCloud(const commongames::DataAdapter& word, engine::Vec2 position, int z, float scale);
    void releaseCloud();
    void startPlaying();
    void onCloudTapped(Cloud& cloud);
    void catchInPlay(Cloud& cloud);
    void onCloudCaught();
    void showEnding(Cloud& cloud);
    /// Turns the pig to face a point on its left (1) or right (-1), and, when asked, keeps its body where it was.
    void face(float direction, bool shift);
    void sayWordAndSparkle(const Cloud& cloud, engine::Vec2 at);

    std::vector<commongames::DataAdapter> _words;
    int _catchesToWin;
    State _state = State::Demonstration;
    float _fallSpeed = 250;
    int _streak = 0;
    float _streakStart = 0;
    float _elapsed = 0;
    bool _spawning = false;
    float _travelled = 0;
    float _spacing = 400;
    bool _tapsEnabled = true;
    int _caught = 0;
    int _released = 0;
    std::array<engine::Vec2, 3> _startPoints;

    Node* _field = nullptr;
    GAFWrapper* _daySky = nullptr;
    GAFWrapper* _pig = nullptr;
    /// Oldest first. A cloud that has fallen out of sight leaves, unless its catch is still to be counted.
    std::vector<Cloud*> _clouds;
    engine::Timer _update{*this};
    /// Takes taps again once the pig has swooped.
    engine::Timer _taps{*this};
    /// Stars round the big cloud of the finale.
    engine::Timer _stars{*this};
};
