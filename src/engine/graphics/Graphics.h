#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Service.h"
#include "engine/graphics/DebugDraw.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/SpriteLibrary.h"

namespace Velloran {

class Camera;
class TextureStore;
class WorldRenderer;

/// Gathers each frame's drawing into one list and hands it to the renderer in as few calls as it can.
class Graphics : public Service<Graphics> {
public:
    /// What the last frame drew.
    static const DrawList& LastFrame() { return Get().list; }

    // ---- For the app

    /// Without a renderer the list is still built, but no picture is ever decoded.
    explicit Graphics(Renderer* device);
    ~Graphics();

    DrawList& BeginFrame();
    void DrawWorld(DrawList& into);
    void DrawDebugShapes(DrawList& into) { debugDraw.Flush(into); }
    void Present();

private:
    friend class Camera;
    friend class WorldRenderer;

    struct WorldEntry {
        Ref<WorldRenderer> renderer;
        std::uint64_t serial = 0;
    };

    void Enlist(WorldRenderer& added);
    void SortWorld();
    void DrawBatches();

    Renderer* renderer;
    std::unique_ptr<TextureStore> textures;
    SpriteLibrary sprites;
    DebugDraw debugDraw;

    std::vector<Ref<Camera>> cameras;
    /// Kept in drawing order, which seldom changes from one frame to the next.
    std::vector<WorldEntry> world;
    std::uint64_t nextSerial = 0;

    DrawList list;
    std::vector<DeviceVertex> batch;
};

} // namespace Velloran
