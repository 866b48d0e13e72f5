#pragma once
// A UI particle effect: a burst (and optionally a steady stream) of small quads thrown out
// from the centre of its rectangle, moving, falling and fading over their lifetime. Play
// starts it, Stop ends it at once (the particles in flight finish their flight unless
// cleared); a run that ends by itself plays on until its last particle is gone. It draws through
// the draw list like any graphic and catches no raycasts.
//
// Each effect has its own generator, seeded per play from randomSeed, so an effect looks the
// same on every run and draws nothing from the app's random sequence.

#include <cstdint>
#include <random>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/gui/Graphic.h"
#include "platform/gui/Sprite.h"

namespace UI {

class ParticleSystem : public Graphic {
    ENGINE_TYPE("ParticleSystem")
public:
    struct Particle {
        Engine::Vector2 position;  // local units, from the rectangle's centre
        Engine::Vector2 velocity;  // local units per second
        float age = 0, lifetime = 1;
        float size = 20;
        float rotation = 0, angularVelocity = 0;  // degrees, degrees per second
    };

    // Emission.
    float duration = 1;      // seconds of one run
    bool loop = false;       // runs again after each duration until stopped
    int burstCount = 24;     // thrown at the start of each run
    float rateOverTime = 0;  // further particles per second during a run
    int maxParticles = 500;
    bool playOnAwake = false;  // plays when the object is enabled
    bool useUnscaledTime = false;
    uint32_t randomSeed = 1;

    // Each particle, chosen between the bounds.
    float startLifetimeMin = 0.5f, startLifetimeMax = 1.0f;
    float startSpeedMin = 200, startSpeedMax = 500;  // local units per second, any direction
    float startSizeMin = 12, startSizeMax = 28;
    Engine::Color startColor = Engine::Color::white();
    Engine::Vector2 gravity{0, -600};  // local units per second squared
    float endSizeFactor = 0.3f;        // size at the end of the life, relative
    bool fadeOut = true;               // alpha falls to 0 over the life

    const Sprite& sprite() const { return sprite_; }
    void SetSprite(Sprite s) { sprite_ = std::move(s); }

    ParticleSystem() { raycastTarget_ = false; }

    void Play();
    // Ends the emission; with clear, the particles in flight go too.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Throws count particles at once, whether playing or not.
    void Emit(int count);

    bool isPlaying() const { return playing_ || finishing_; }
    bool isEmitting() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Moves the particles on by dt seconds (Update does it each frame).
    void Simulate(float dt);

    void Populate(const UINode& node, DrawList& list) override;
    // Particles fly beyond the emitter's rectangle.
    bool StaysInsideRect() const override { return false; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float Between(float a, float b);

    std::vector<Particle> particles_;
    std::minstd_rand generator_{1};
    uint32_t plays_ = 0;
    bool playing_ = false;    // emitting
    bool finishing_ = false;  // a run ended by itself; playing until the last particle dies
    float runTime_ = 0;
    float emitCarry_ = 0;
    Sprite sprite_;
};

}  // namespace UI
