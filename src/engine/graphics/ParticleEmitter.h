#pragma once

#include <vector>

#include "engine/graphics/Sprite.h"
#include "engine/graphics/WorldRenderer.h"

namespace Velloran {

/// Throws a burst of sparks out from its node. They fly in the world, on scaled time, shrinking and fading as they go.
class ParticleEmitter : public WorldRenderer {
public:
    /// Without one the particles are plain squares.
    SpritePtr sprite;
    /// For the particles of later bursts.
    Color startColor = Colors::White;
    int count = 12;
    // The most that a particle gets; each gets between half and all of it.
    float lifetime = 0.6f;
    float speed = 3;
    float size = 0.2f;
    Vec2 gravity{0, -4};

    void Play();
    int ParticleCount() const { return static_cast<int>(particles.size()); }

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        Color color;
        float size;
        float lifetime;
        float age = 0;
    };

    void OnAnimate() override;
    void OnDisable() override { particles.clear(); }
    void Draw(DrawList& list, const Transform& worldToScreen) override;

    std::vector<Particle> particles;
};

} // namespace Velloran
