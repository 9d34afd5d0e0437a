/*
 * Spawns a tinted copy of an effect template, plays its particles on start and removes it after a
 * set time.
 */
#include "board/grid/PopEffect.h"

#include "engine/core/Stage.h"
#include "engine/graphics/ParticleEmitter.h"

namespace Velloran::Fizzlark {

void PopEffect::Spawn(const Template& effect, Vec2 position, Color color) {
    if (!effect) return;
    Node& copy = Stage::Root().Instantiate(effect, position);
    // Drops any rotation that came with the template.
    copy.SetRotation(0);
    if (auto* pop = copy.Get<PopEffect>()) pop->SetColor(color);
}

void PopEffect::SetColor(Color color) {
    if (auto* particles = GetNode().Get<ParticleEmitter>()) particles->startColor = color;
}

void PopEffect::OnStart() {
    if (auto* particles = GetNode().Get<ParticleEmitter>()) particles->Play();
    // Runs even without an emitter. A burst longer than autoDestroyTime is cut off.
    GetNode().DestroyAfter(autoDestroyTime);
}

} // namespace Velloran::Fizzlark
