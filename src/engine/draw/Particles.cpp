/*
 * Loads emitter settings from a property list, then emits, moves and draws particles. Each tick()
 * turns elapsed time into births through emit(), moves and ages the living ones, and erases those
 * whose life is over; draw() then blends size, spin and colour by age. A particle keeps its
 * birthplace in the space that toRestingSpace() names and its position as an offset from there.
 * emit() and draw() must use the same space, or particles would jump when the emitter moves.
 */
#include "engine/draw/Particles.h"

#include "engine/Files.h"
#include "engine/Random.h"
#include "engine/Shared.h"
#include "engine/draw/Bitmap.h"
#include "engine/draw/PropertyList.h"

namespace engine {
namespace {

// Caps what a file asks for; settings filled in by code keep their own maxParticles.
constexpr int particleLimit = 5000;
/// The blend factor "one", by which light is added.
constexpr int additiveDestination = 1;

/// The picture of a particle that has none.
struct SoftDot {
    TextureRef texture;

    SoftDot() {
        constexpr int side = 64;
        constexpr float radius = side / 2.f, softEdge = 0.3f;
        Bitmap dot(side, side);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                // 1 at the centre and 0 at the rim, measured from pixel centres. Divided by the
                // soft edge, it makes the inner 70% of the radius solid and fades the rest: a
                // depth of 0.15 gives half alpha. Other pixels land above 255 or below 0, and
                // bringing those into range is left to withAlpha().
                const float depth = 1 - Vec2{x + 0.5f, y + 0.5f}.distanceTo({radius, radius}) / radius;
                dot.setPixel(x, y, colors::white.withAlpha(255 * depth / softEdge));
            }
        }
        texture = Texture::fromBitmap(std::move(dot));
    }
};

float drawFrom(ParticleSettings::Varied<float> range) {
    return range.value + range.spread * randomFloat(-1, 1);
}

// Each channel draws its own number, so the hue varies as well as the brightness. The sums are
// ints that can leave the range of a channel: 250 with a spread of 20 reaches 270.
Color drawFrom(ParticleSettings::Varied<Color> range) {
    const auto channel = [&](std::uint8_t Color::*which) {
        return range.value.*which + randomInt(-(range.spread.*which), range.spread.*which);
    };
    return {channel(&Color::r), channel(&Color::g), channel(&Color::b), channel(&Color::a)};
}

Color colorIn(const Value& list, const std::string& prefix) {
    const auto channel = [&](const char* name) -> int {
        return std::lround(std::clamp(list[prefix + name].asFloat(), 0.f, 1.f) * 255);
    };
    return {channel("Red"), channel("Green"), channel("Blue"), channel("Alpha")};
}

/// The picture is looked for beside the emitter's file first.
TextureRef textureIn(const Value& list, std::string_view file) {
    const std::string name = list["textureFileName"].asString();
    // An emitter in "effects/fire.plist" that names "spark.png" tries "effects/spark.png" before
    // the bare name.
    const std::string beside = std::filesystem::path(file).replace_filename(name);
    return textures::get(files::exists(beside) ? beside : name);
}

}  // namespace

std::optional<ParticleSettings> ParticleSettings::load(std::string_view file) {
    const auto found = readPropertyList(file, "particles");
    if (!found) return std::nullopt;
    const Value& list = *found;
    const auto number = [&](std::string_view key) { return list[key].asFloat(); };
    // The two accelerations below shorten their variance keys, which is why they are read without
    // this helper.
    const auto varied = [&](const std::string& key) { return Varied<float>{number(key), number(key + "Variance")}; };
    // Every field is set here, so the defaults in the struct do not stand in for keys that a file
    // lacks; only the duration is tested for. The initialisers must keep the order in which the
    // fields are declared.
    return ParticleSettings{
        .texture = textureIn(list, file),
        .blend = list["blendFuncDestination"].asInt() == additiveDestination ? Blend::Additive : Blend::Normal,
        .maxParticles = std::min(list["maxParticles"].asInt(), particleLimit),
        .duration = list.has("duration") ? number("duration") : endless,
        .rate = number("emissionRate"),
        .life = varied("particleLifespan"),
        .area = {number("sourcePositionVariancex"), number("sourcePositionVariancey")},
        .angle = varied("angle"),
        .speed = varied("speed"),
        .gravity = {number("gravityx"), number("gravityy")},
        .radialAcceleration = {number("radialAcceleration"), number("radialAccelVariance")},
        .tangentialAcceleration = {number("tangentialAcceleration"), number("tangentialAccelVariance")},
        .startSize = varied("startParticleSize"),
        .endSize = varied("finishParticleSize"),
        .startSpin = varied("rotationStart"),
        .endSpin = varied("rotationEnd"),
        .startColor = {colorIn(list, "startColor"), colorIn(list, "startColorVariance")},
        .endColor = {colorIn(list, "finishColor"), colorIn(list, "finishColorVariance")},
    };
}

Particles::Particles(ParticleSettings settings) : _settings(std::move(settings)) {
    setTicking(true);
}

Particles* Particles::create(std::string_view file) {
    auto settings = ParticleSettings::load(file);
    return settings ? make<Particles>(std::move(*settings)) : nullptr;
}

void Particles::start() {
    _particles.clear();
    _elapsed = 0;
    _due = 0;
    _emitting = true;
}

// Grouped particles rest in the node's own space, so their birthplace is the origin and follows
// the emitter. Changing the type while particles live makes draw() read their old birthplaces in
// another space.
Transform Particles::toRestingSpace() const {
    if (_positionType == PositionType::Free) return getTransformToWorld();
    return _positionType == PositionType::Relative ? getTransformToParent() : Transform{};
}

void Particles::emit() {
    const ParticleSettings& from = _settings;
    // Only the birthplace is converted to the resting space. Position and velocity stay along the
    // node's own axes, as draw() expects when it adds the position.
    Particle particle{
        .birthplace = toRestingSpace().apply(Vec2{}),
        .position = {drawFrom({0, from.area.x}), drawFrom({0, from.area.y})},
        .velocity = Vec2::forAngle(toRadians(drawFrom(from.angle))) * drawFrom(from.speed),
        .radialAcceleration = drawFrom(from.radialAcceleration),
        .tangentialAcceleration = drawFrom(from.tangentialAcceleration),
        .age = 0,
        .life = drawFrom(from.life),
        .startSize = std::max(0.f, drawFrom(from.startSize)),
        .endSize = std::max(0.f, drawFrom(from.endSize)),
        .startSpin = drawFrom(from.startSpin),
        .endSpin = drawFrom(from.endSpin),
        .startColor = drawFrom(from.startColor),
        .endColor = drawFrom(from.endColor),
    };
    // Tests the setting and not the drawn value, which has already been raised to 0. The copy
    // makes the size constant even when the start size varies.
    if (from.endSize.value < 0) particle.endSize = particle.startSize;
    _particles.push_back(particle);
}

void Particles::tick(float seconds) {
    if (_emitting) {
        // 50 particles that live 1 second need 50 births a second. If the life is shorter than the
        // tick, the tick takes its place, so no more than maxParticles fall due at once.
        const float steadyRate = _settings.maxParticles / std::max(_settings.life.value, seconds);
        _due += (_settings.rate > 0 ? _settings.rate : steadyRate) * seconds;
        // The fraction is carried over: a rate of 50 over 0.025 seconds makes 1.25 due, so one is
        // born and 0.25 waits.
        for (; _due >= 1 && getParticleCount() < _settings.maxParticles; --_due) emit();
        // While the emitter is full, births would pile up and burst out once there is room, so at
        // most one is kept waiting.
        _due = std::min(_due, 1.f);
        _elapsed += seconds;
        // A negative duration never ends, and a duration of 0 emits for a single tick.
        if (_settings.duration >= 0 && _elapsed >= _settings.duration) stop();
    }
    for (Particle& particle : _particles) {
        // The position is an offset from the birthplace, so this points away from where the
        // emitter was then, even if it has moved since.
        const Vec2 outwards = particle.position.normalized();
        const Vec2 pull = _settings.gravity + outwards * particle.radialAcceleration +
                          outwards.perpendicular() * particle.tangentialAcceleration;
        // The velocity changes before the position does: from rest, a pull of -100 over 0.1
        // seconds gives a velocity of -10 and a move of -1. Newborns take this step as well.
        particle.velocity += pull * seconds;
        particle.position += particle.velocity * seconds;
        particle.age += seconds;
    }
    // Written as a negation so that a life that is not a number ends too. A drawn life of 0 or
    // less is erased in the tick of its birth, so draw() never divides by it.
    std::erase_if(_particles, [](const Particle& particle) { return !(particle.age < particle.life); });
    // Stays last, since the node may be gone once its parent lets go of it.
    if (_removesWhenDone && !_emitting && _particles.empty()) removeFromParent();
}

void Particles::draw(DrawList& list, const DrawState& state) {
    const TextureRef& texture = _settings.texture ? _settings.texture : shared<SoftDot>().texture;
    const Transform fromRestingSpace = toRestingSpace().inverse();
    for (const Particle& particle : _particles) {
        const float t = particle.age / particle.life;
        const float size = std::lerp(particle.startSize, particle.endSize, t);
        // A Free particle born with the emitter at x = 100 has its birthplace at -30 once an
        // unrotated, unscaled emitter is at 130, and so stays put in the world.
        const Vec2 place = fromRestingSpace.apply(particle.birthplace) + particle.position;
        const Transform spin = Transform::rotation(std::lerp(particle.startSpin, particle.endSpin, t));
        // The spin is applied first, about the picture's own middle, then the move to its place,
        // then the node's transform.
        const DrawState own{state.toWorld * Transform::translation(place) * spin,
                            state.tint * particle.startColor.lerp(particle.endColor, t), state.grey};
        list.addPicture(own, texture, Rect::around({}, {size, size}), wholeTexture, _settings.blend);
    }
}

}  // namespace engine
