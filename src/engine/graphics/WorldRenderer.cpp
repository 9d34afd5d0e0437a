/*
 * Enlists a world component for drawing and turns its sorting layer's name into an index.
 */
#include "engine/graphics/WorldRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/graphics/Graphics.h"

namespace Velloran {

void WorldRenderer::OnAttach() {
    // Without a layer of that name the index falls back to 0.
    layerIndex = Stage::FindSortingLayer(layerName).value_or(0);
    Graphics::Get().Enlist(*this);
}

void WorldRenderer::SetSortingLayer(std::string_view name) {
    const auto index = Stage::FindSortingLayer(name);
    if (!index) {
        Log::Warning("There is no sorting layer '{}'", name);
        return;
    }
    layerName = name;
    layerIndex = *index;
}

} // namespace Velloran
