#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "engine/draw/DrawList.h"

namespace engine {

/// How an emitter behaves. Each particle draws its own values, within `spread` to either side of `value`.
struct ParticleSettings {
    template <class T>
    struct Varied {
        T value{};
        T spread{};
    };
    static constexpr float endless = -1;

    /// From a property list with the usual emitter keys (docs/drawing.md). None when it is missing or damaged.
    static std::optional<ParticleSettings> load(std::string_view file);

    /// Null for a soft dot.
    TextureRef texture;
    Blend blend = Blend::Normal;
    int maxParticles = 50;
    /// Seconds of emitting.
    float duration = endless;
    /// Particles a second; 0 for as many as keep `maxParticles` alive.
    float rate = 0;
    Varied<float> life{1};
    /// How far from the emitter a particle may start, along each axis.
    Vec2 area;
    /// Degrees, anticlockwise from the x axis.
    Varied<float> angle{90};
    Varied<float> speed{100};
    Vec2 gravity;
    /// Away from the starting point, and round it.
    Varied<float> radialAcceleration;
    Varied<float> tangentialAcceleration;
    /// In points. A negative end size keeps the start size.
    Varied<float> startSize{16};
    Varied<float> endSize{-1};
    /// Degrees, clockwise.
    Varied<float> startSpin;
    Varied<float> endSpin;
    Varied<Color> startColor{colors::white, colors::clear};
    Varied<Color> endColor{colors::white.withAlpha(0), colors::clear};
};

/// An emitter of particles. It emits from the moment that it is on stage.
class Particles : public Node {
public:
    /// What the living particles do when the emitter moves.
    enum class PositionType {
        /// They stay where they are in the world.
        Free,
        /// They move with the emitter's parent.
        Relative,
        /// They move with the emitter.
        Grouped,
    };

    explicit Particles(ParticleSettings settings = {});
    /// Null when the file is missing or damaged.
    static Particles* create(std::string_view file);

    void setPositionType(PositionType type) { _positionType = type; }
    /// Removes the node once it has stopped and its last particle is gone.
    void setRemovesWhenDone(bool removes) { _removesWhenDone = removes; }

    /// Starts afresh, without the living particles.
    void start();
    /// The living particles live on.
    void stop() { _emitting = false; }
    bool isEmitting() const { return _emitting; }
    int getParticleCount() const { return static_cast<int>(_particles.size()); }

protected:
    void tick(float seconds) override;
    void draw(DrawList& list, const DrawState& state) override;

private:
    struct Particle {
        /// Where the emitter was at its birth, in the space that the position type names.
        Vec2 birthplace;
        Vec2 position;
        Vec2 velocity;
        float radialAcceleration, tangentialAcceleration;
        float age, life;
        float startSize, endSize;
        float startSpin, endSpin;
        Color startColor, endColor;
    };

    void emit();
    /// From this node's space to the one in which particles stay.
    Transform toRestingSpace() const;

    ParticleSettings _settings;
    std::vector<Particle> _particles;
    PositionType _positionType = PositionType::Free;
    float _elapsed = 0;
    float _due = 0;
    bool _emitting = true;
    bool _removesWhenDone = false;
};

}  // namespace engine
