/*
 * Collects a frame's quads in one draw list, then sends them to the device in batches. BeginFrame
 * empties the list, DrawWorld fills it from the live world renderers, and Present readies the
 * textures and draws. The list is left as it is after Present, so it can be read until the next
 * BeginFrame.
 */
#include "engine/graphics/Graphics.h"

#include <tuple>

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/TextureStore.h"
#include "engine/graphics/WorldRenderer.h"

namespace Velloran {
namespace {

Blend BlendFor(const TexturePlace& place, std::span<const DeviceVertex> vertices) {
    const auto isSolid = [](const DeviceVertex& vertex) { return vertex.color.a == 255; };
    return place.opaque && std::ranges::all_of(vertices, isSolid) ? Blend::None : Blend::Alpha;
}

} // namespace

Graphics::Graphics(Renderer* device)
    : renderer(device), textures(device ? std::make_unique<TextureStore>(*device) : nullptr) {}

Graphics::~Graphics() = default;

DrawList& Graphics::BeginFrame() {
    list.Reset(Screen::Size());
    return list;
}

void Graphics::Enlist(WorldRenderer& added) {
    world.push_back({added, nextSerial++});
}

void Graphics::SortWorld() {
    // Entries whose renderer is gone must go first, because the ranking dereferences those that
    // remain.
    std::erase_if(world, [](const WorldEntry& entry) { return !entry.renderer; });
    const auto rank = [](const WorldEntry& entry) {
        const WorldRenderer& drawn = *entry.renderer;
        // Depth is negated, so within one layer and order a node of depth 5 draws before, and so
        // beneath, one of depth 2. The serial settles ties by order of enlisting.
        return std::tuple(drawn.layerIndex, drawn.order, -drawn.GetNode().Depth(), entry.serial);
    };
    if (!std::ranges::is_sorted(world, {}, rank)) std::ranges::sort(world, {}, rank);
}

void Graphics::DrawWorld(DrawList& into) {
    SortWorld();
    const Camera* camera = Camera::Main();
    if (!camera) return;
    const Transform worldToScreen = camera->WorldToScreenTransform();
    for (const WorldEntry& entry : world) {
        if (entry.renderer->IsLive()) entry.renderer->Draw(into, worldToScreen);
    }
}

void Graphics::Present() {
    if (!renderer) return;
    textures->Prepare(list.Runs());
    const Camera* camera = Camera::Main();
    renderer->Clear(Rgba8::From(camera ? camera->clearColor.WithAlpha(1) : Colors::Black));
    DrawBatches();
    renderer->Present();
}

void Graphics::DrawBatches() {
    const DeviceTexture* sheet = nullptr;
    Blend blend = Blend::Alpha;
    const auto flush = [&] {
        if (!batch.empty()) renderer->Draw(*sheet, batch, blend);
        batch.clear();
    };

    std::span<const DeviceVertex> rest = list.Vertices();
    for (const DrawList::Run& run : list.Runs()) {
        const auto vertices = rest.first(run.vertexCount);
        // Moves on even for a run that is then skipped, or the later runs would take the wrong
        // vertices.
        rest = rest.subspan(run.vertexCount);
        const TexturePlace& place = TextureStore::PlaceOf(*run.texture);
        if (!place.sheet) continue;

        const Blend needed = BlendFor(place, vertices);
        // The batch must go out under the old sheet and blend before they change. On the first
        // flush it is empty, so the null sheet is not dereferenced.
        if (place.sheet != sheet || needed != blend) flush();
        sheet = place.sheet;
        blend = needed;
        for (const DeviceVertex& vertex : vertices) {
            batch.push_back({vertex.position, place.uv.min + vertex.uv * place.uv.size, vertex.color});
        }
    }
    flush();
}

} // namespace Velloran
