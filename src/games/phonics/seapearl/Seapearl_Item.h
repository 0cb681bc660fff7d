#pragma once

#include <string>

#include "core/Palette.h"
#include "engine/widgets/Layout.h"
#include "games/framework/Props.h"

namespace seapearl {

/// The folder of the game's own pictures, animations and sounds.
inline constexpr commongames::AssetFolder assets{"seapearl"};

}  // namespace seapearl

class GAFWrapper;

namespace engine {
class Label;
}

/// A fish that carries a letter, wanders about a point, and says when it is tapped. The fish with the right letter
/// chases the others, steering towards each on every step, its speed and its turn limited.
class Seapearl_Item final : public engine::Node {
public:
    struct CHARACTER_INFO {
        std::string text;
        std::string audio;
    };

    Seapearl_Item(CHARACTER_INFO letter, engine::Callback onTap);

    const CHARACTER_INFO& getLetter() const { return _letter; }
    GAFWrapper* getGAFFish() const { return _fish; }
    engine::Label* getLblInfo() const { return _label; }
    engine::Layout* getTouchArea() const { return _touch; }
    void setFlipped(bool flipped);
    bool isFlipped() const { return _flipped; }
    /// Wanders between points of the area, about its middle, for as long as it runs.
    void swim(engine::Rect area);
    void setTouchable(bool touchable);
    void enableTouch() { setTouchable(true); }
    void disableTouch() { setTouchable(false); }
    /// The fish grows into sight once and its letter fades in; the scene brings its fish in by its own steps.
    void showFish();
    /// Leaves the fish as it is: a fish goes by swimming off.
    void hideFish() {}

    /// Steers towards the target on every step until it is within reach, and then calls back. The fish keeps its
    /// speed and its push from one chase to the next, and wandering goes on meanwhile.
    void act(Seapearl_Item& target, engine::Callback arrived);
    /// One step of steering towards a point of the window, in a step of so many seconds.
    void steer(engine::Vec2 target, float seconds);
    engine::Vec2 getVelocity() const { return _velocity; }

    /// The letters of the game, on the fish and in the word, are black in a white edge, and turn the app's red to be
    /// seen.
    static constexpr engine::Color ink = engine::colors::black;
    static constexpr engine::Color lit = palette::coral;
    /// The size of the letters, on the fish and in the word.
    static constexpr float letterSize = 100;
    /// The room that a fish's letters have on its body, about their place: a longer part is lettered smaller.
    static constexpr engine::Size letterRoom{120, 130};

    /// Within this distance of its target the chase ends.
    static constexpr float reach = 200;

private:
    CHARACTER_INFO _letter;
    GAFWrapper* _fish;
    engine::Label* _label;
    engine::Layout* _touch;
    bool _flipped = false;
    /// Points a step. The push is the sum of every steer so far, and is never reset.
    engine::Vec2 _velocity;
    engine::Vec2 _acceleration;
    /// Steers towards the fish that this one goes for, on every step until it is reached.
    engine::Timer _steering{*this};
};
