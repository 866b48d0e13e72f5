/*
 * Particles move in the rectangle's local space, and the node's world matrix is applied only when
 * they are drawn. Play seeds the generator and throws the burst, Update feeds frame time to
 * Simulate, and Populate turns what is left into quads. The flag playing_ governs emission alone,
 * so particles already in flight go on moving after it drops.
 */
#include "platform/gui/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"

namespace UI {

using Engine::Vector2;

float ParticleSystem::Between(float a, float b) {
    // Equal or reversed bounds give a and take no number from the generator.
    if (b <= a) return a;
    return std::uniform_real_distribution<float>(a, b)(generator_);
}

void ParticleSystem::Play() {
    if (playing_) return;  // already running: the run goes on
    // Successive plays use successive seeds: with randomSeed 1 the first is seeded 1, the second
    // 2.
    generator_.seed(randomSeed + plays_++);
    playing_ = true;
    finishing_ = false;
    runTime_ = 0;
    emitCarry_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = finishing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    const float twoPi = 2 * Engine::Mathf::PI;
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        float angle = Between(0, twoPi);
        float speed = Between(startSpeedMin, startSpeedMax);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // The floor keeps the division by lifetime in Populate finite.
        p.lifetime = std::max(0.01f, Between(startLifetimeMin, startLifetimeMax));
        p.size = Between(startSizeMin, startSizeMax);
        p.rotation = Between(0, 360);
        p.angularVelocity = Between(-180, 180);
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    // Removal comes before emission, so the dead free their places under maxParticles and new
    // particles start at age 0.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) {
        if (particles_.empty()) finishing_ = false;
        return;
    }
    runTime_ += dt;
    if (rateOverTime > 0) {
        // Only the part of the step inside the run emits: at 0.9 of a 1 second run, a step of 0.25
        // counts as 0.1. The fraction left over is carried to the next step, so low rates still
        // emit at high frame rates.
        emitCarry_ += rateOverTime * std::min(dt, std::max(0.0f, duration - (runTime_ - dt)));
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
    }
    if (runTime_ >= duration) {
        if (loop) {
            // A step spanning several durations still throws one burst: 2.5 with duration 1 wraps
            // to 0.5. The lower bound avoids fmod by zero.
            runTime_ = std::fmod(runTime_, std::max(duration, 1e-3f));
            Emit(burstCount);
        } else {
            playing_ = false;
            finishing_ = !particles_.empty();
        }
    }
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime());
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // A hidden effect leaves nothing behind to pop up when it is shown again.
    Stop(true);
}

void ParticleSystem::Populate(const UINode& node, DrawList& list) {
    if (particles_.empty()) return;
    Engine::Color base = EffectiveColor(node) * startColor;
    DrawItem& item = list.Begin(DrawItemKind::Particle);
    item.texture = sprite_.texture;
    item.corners = node.Corners();
    item.color = base;
    Engine::Rect uv = sprite_.uvRect();
    item.uvRect = uv;
    Vector2 centre = node.rect.center();
    for (const Particle& p : particles_) {
        float life = p.age / p.lifetime;
        // Halfway through life, size 20 with endSizeFactor 0.3 gives 0.5 * 20 * 0.65 = 6.5.
        float half = 0.5f * p.size * Engine::Mathf::Lerp(1.0f, endSizeFactor, life);
        Engine::Color c = base;
        if (fadeOut) c.a *= 1 - life;
        float rad = p.rotation * Engine::Mathf::Deg2Rad;
        // ay is ax turned a quarter counter-clockwise; together they span the turned square.
        Vector2 ax{std::cos(rad) * half, std::sin(rad) * half}, ay{-ax.y, ax.x};
        Vector2 at = centre + p.position;
        list.AddQuad({node.world.Apply(at - ax - ay), node.world.Apply(at - ax + ay), node.world.Apply(at + ax + ay),
                      node.world.Apply(at + ax - ay)},
                     uv, c);
    }
    list.End();
}

}  // namespace UI
