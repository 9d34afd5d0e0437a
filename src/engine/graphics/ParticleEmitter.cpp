/*
 * Simulates bursts of particles in world space and draws each as a shrinking, fading quad. Play
 * appends to the particles already in flight, OnAnimate ages and moves them, and Draw works out
 * size and opacity from age alone.
 */
#include "engine/graphics/ParticleEmitter.h"

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/graphics/DrawList.h"

namespace Velloran {

void ParticleEmitter::Play() {
    const auto upTo = [](float most) { return Random::Float(most / 2, most); };
    for (int i = 0; i < count; ++i) {
        // Each has its own slice of the circle, so that a small burst still looks round.
        const float degrees = 360 * (static_cast<float>(i) + Random::Float()) / static_cast<float>(count);
        // The position is copied at birth, so a node that moves later does not drag its particles
        // along.
        particles.push_back({.position = GetNode().Position(),
                             .velocity = Rotated({upTo(speed), 0}, degrees),
                             .color = startColor,
                             .size = upTo(size),
                             .lifetime = upTo(lifetime)});
    }
}

void ParticleEmitter::OnAnimate() {
    const float delta = Time::Delta();
    for (Particle& particle : particles) {
        particle.age += delta;
        particle.velocity += gravity * delta;
        particle.position += particle.velocity * delta;
    }
    // Dropping those that are due keeps age below lifetime, so the factor in Draw stays above
    // zero.
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleEmitter::Draw(DrawList& list, const Transform& worldToScreen) {
    Texture& texture = sprite ? *sprite->texture : *Texture::White();
    const Rect source = sprite ? sprite->rect : Rect{{0, 0}, {1, 1}};
    for (const Particle& particle : particles) {
        const float spent = particle.age / particle.lifetime;
        // Falls slowly at first and fast at the end: at half the lifetime 1 - 0.25 leaves 0.75 of
        // both size and opacity.
        const float left = 1 - spent * spent;
        const Vec2 extent(particle.size * left);
        list.AddQuad(texture, worldToScreen, {particle.position - extent * 0.5f, extent}, source,
                     particle.color.WithAlpha(particle.color.a * left));
    }
}

} // namespace Velloran
