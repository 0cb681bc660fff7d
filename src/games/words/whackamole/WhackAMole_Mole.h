#pragma once

#include <string>

#include "core/media/GAFWrapper.h"
#include "games/framework/DataAdapter.h"
#include "games/framework/Props.h"

namespace engine {
class Label;
}

namespace WhackAMole {

/// The folder of the game's own pictures, animations and sounds.
inline constexpr commongames::AssetFolder assets{"whackamole2"};

class Mole;

/// Hears what the moles do.
class HitMoleListener {
public:
    virtual ~HitMoleListener() = default;
    /// A mole was hit, so many seconds after it began to rise.
    virtual void onMoleHit(float timeUp, Mole& mole) = 0;
    /// A mole went down, hit or not.
    virtual void onMoleHide() {}
};

/// A mole in its hole. It rises with a sign of its word, stays up for a while and goes down again unless it is hit
/// first; a hit sends the sign flying and says the word.
class Mole final : public GAFWrapper {
public:
    Mole(std::string_view animation, bool showImage, HitMoleListener& listener);

    bool isUp() const { return _up; }
    bool isBeingHit() const { return _hit; }
    const commongames::DataAdapter& getItem() const { return _item; }
    /// Where a touch hits the mole, in its own space.
    engine::Rect hitRect() const;

    void setText(const commongames::DataAdapter& item);
    void rise();
    void hit();
    void hide();
    /// The next hide leaves the mole as it lies.
    void setDown(bool down) { _down = down; }
    /// Down in its hole at once, with its sign hidden.
    void resetMole();

private:
    bool _up = false;
    bool _down = false;
    bool _hit = false;
    bool _showImage;
    float _timeUp = 0;
    commongames::DataAdapter _item;
    HitMoleListener& _listener;
    /// The label or the picture rides on it.
    engine::Node* _sign = nullptr;
    engine::Label* _label = nullptr;
    /// How long the mole has stood, and when it goes down of itself.
    engine::Timer _clock{*this};
    engine::Timer _goDown{*this};
};

}  // namespace WhackAMole
