#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "games/framework/DataAdapter.h"
#include "games/framework/Props.h"

/// An animation of the bubble game, by its name.
std::string bubbleBoomAnimation(std::string_view name);

/// A bubble that carries an item. It takes a tap while it is enabled.
class WdBubbleBoom_Item final : public engine::Layout {
public:
    /// A phonic bubble shows and speaks the item's plural text.
    enum class Content { Picture, Word, Phonic };

    /// One of the bubble pictures, at random.
    static std::string drawPicture(bool star);

    explicit WdBubbleBoom_Item(bool star = false);

    /// Makes the bubble whole again, with this in it.
    void fill(const commongames::DataAdapter& item, Content content);

    bool isStarBubble() const { return _star; }
    bool isPhonicBubble() const { return _content == Content::Phonic; }
    bool isBoomed() const { return _boomed; }
    const std::string& getVoice() const { return _voice; }

    /// Stops where it is and bursts, leaving its content for a moment, and then calls back.
    void burst(engine::Callback done = {});
    /// How a star bubble waits for its tap, and how it takes that.
    void hover();
    void tremble();

    /// The hand taps once, and rises with the bubble.
    void showTapGuideGame(std::string_view hand);
    void hideTapGuideGame();

private:
    void showText(const std::string& text);

    bool _star;
    bool _boomed = false;
    Content _content = Content::Picture;
    std::string _voice;
    /// Holds all that is drawn, so that it can move while the game moves the bubble.
    Layout* _body;
    engine::ImageView* _film;
    engine::ImageView* _toy;
    engine::Label* _label;
};

/// Keeps the bubbles that have left the water, for the next push.
class WdBubbleBoom_Pool {
public:
    /// The one released last, or a new one.
    WdBubbleBoom_Item* getItem();
    /// Takes the bubble off the stage.
    void releaseItem(WdBubbleBoom_Item* bubble);

private:
    std::vector<engine::Ref<WdBubbleBoom_Item>> _bubbles;
};
