#pragma once

#include <array>
#include <vector>

#include "games/choice/bubbles/WdBubbleBoom_Item.h"
#include "games/framework/TWGameBase.h"

/// A sponge puffs out bubbles, and each says what it carries when the child pops it. Quick pops make them rise faster.
/// After enough pops come the star bubbles, one at a time. No tap is wrong.
class WdBubbleBoom final : public TWGameBase {
public:
    explicit WdBubbleBoom(const commongames::GameSetup& setup);

    void onEnter() override;
    void onFinishGame() override;

    /// A hand taps on a low bubble after the delay, and again every five seconds. The game starts none itself.
    void showTapGuideGame(float delay, std::string_view hand = commongames::tapHandAnimation);

private:
    using Bubble = WdBubbleBoom_Item;

    void readItems(const commongames::GameSetup& setup);
    void addScenery();
    void showIntro();
    void releaseSmallBubbles();

    std::vector<Bubble*> getWholeBubbles() const;
    Bubble* findBubbleBelow(float y) const;
    bool isWaterClear() const;
    Bubble::Content contentOf(int index, int groupSize) const;
    std::vector<Bubble*> makeGroup(int size);
    void pushBubbles(int count);
    void launch(Bubble& bubble, float delay, float riseInSeconds);

    void autoPlay();
    void onBubbleTapped(Bubble& bubble);
    void countPop(const Bubble& bubble);
    void awaitStarBubble();
    void showStarBubble();

    commongames::Items _items;
    /// One for each plural text; the last comes first.
    commongames::Items _starItems;
    int _popsBeforeStars;
    bool _showText;
    bool _showImage;
    bool _selfPlay;

    int _pops = 0;
    int _combo = 0;
    int _smallestGroup = 1;
    int _largestGroup = 1;
    bool _spongeIsBusy = false;
    std::array<bool, 5> _regionIsBusy{};

    WdBubbleBoom_Pool _pool;
    Node* _water = nullptr;
    GAFWrapper* _sponge = nullptr;
    /// Pending while a pop still counts towards a combo.
    engine::Timer _comboWindow{*this};
    /// Waits for the water to clear before the star bubble comes.
    engine::Timer _starWait{*this};
    engine::Timer _pushing{*this};
    engine::Timer _smallBubbles{*this};
    engine::Timer _selfPlayer{*this};
};
