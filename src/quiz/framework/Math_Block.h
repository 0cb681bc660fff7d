#pragma once

#include <functional>

#include "engine/widgets/Layout.h"
#include "quiz/content/model/ImageRef.h"
#include "quiz/content/widgets/BlockTypes.h"
#include "quiz/content/widgets/ShowMotion.h"

/// What objects, groups, slots and answers share: one way of entering and leaving, and a resting state.
/// Blocks come from Math_Pool, which keeps them alive for as long as their quiz, so plain pointers to them are safe.
class Math_Block : public engine::Layout {
public:
    using ShowType = math::animation::ObjectShowType;
    using ImageRef = math::ImageRef;

    bool isEnable() const { return _enabled; }
    /// Remembers position, scale and rotation. Every entrance does it.
    void captureState();
    void restoreCapturedState(bool animated = false);
    /// The scale at which the block rests, also while its entrance grows it from nothing.
    float getRestingScale() const { return _restScale; }

protected:
    using Manner = math::animation::Manner;
    static constexpr float usualSlide = Manner{}.slideDistance;
    /// How long a slot or an answer takes to turn as it leaves.
    static constexpr float turnSeconds = 0.4f;

    Math_Block(std::string_view layoutFile, std::string name, int tag);

    /// Animates the block to where it stands now.
    void playEntrance(float delay, ShowType type, Manner manner, engine::Callback done = {});
    /// Animates the block away and removes it from its parent.
    void playExit(float delay, ShowType type, Manner manner, engine::Callback done = {});

    bool _enabled = false;
    /// The feedback's: the tint that goes, and the tick that comes.
    engine::Timer _untint{*this};
    engine::Timer _tick{*this};

private:
    static constexpr int entranceTag = engine::topZ - 1;

    engine::Vec2 _restPosition;
    float _restScale = 1;
    float _restRotation = 0;
    /// Where the running entrance put the block, relative to its place.
    engine::Vec2 _entranceOffset;
};

namespace math::animation {

/// The extra delays with which so many blocks enter or leave together: at most five waves, 0.1 s apart, in list order
/// for up to five blocks and at random for more.
std::vector<float> waveDelays(std::size_t count);

}  // namespace math::animation
