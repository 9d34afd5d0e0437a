#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/graphics/DrawList.h"
#include "engine/graphics/Texture.h"

namespace Velloran {

/// Keeps on the renderer the textures that are being drawn, in bounded memory.
///
/// Small ones share one atlas. It only fills; when something no longer fits, it is emptied and packed afresh with what
/// that frame draws, which is how the room of dropped glyphs and of other scenes' art comes back. The rest get a sheet
/// each, which goes with its texture, or sooner when too many lie unused.
class TextureStore {
public:
    explicit TextureStore(Renderer& device);
    ~TextureStore();

    /// Once a frame: uploads whatever the runs need. Earlier places may move.
    void Prepare(std::span<const DrawList::Run> runs);
    /// For a texture of the runs last prepared.
    static const TexturePlace& PlaceOf(const Texture& texture) { return texture.place; }

private:
    struct Atlas;

    struct OwnSheet {
        std::weak_ptr<Texture> texture;
        std::unique_ptr<DeviceTexture> sheet;
    };

    void ListDrawn(std::span<const DrawList::Run> runs);
    /// Decodes the files of the textures that are drawn for the first time side by side, as a new scene brings many.
    void ReadAhead();
    bool IsPlaced(const Texture& texture) const;
    bool IsAtlasWorthEmptying() const;
    void EmptyAtlas();
    /// Packs the small textures that are drawn and have no place, as far as they fit.
    void FillAtlas();
    void PutInAtlas(Texture& texture, Int2 corner);
    void PutOnOwnSheet(Texture& texture);
    void DropIdleSheets();

    Renderer& renderer;
    std::unique_ptr<Atlas> atlas;
    std::vector<OwnSheet> ownSheets;
    /// This frame's textures, each once.
    std::vector<Texture*> drawn;
    /// Those of them whose files are read ahead.
    std::vector<Texture*> toRead;

    std::uint64_t frame = 0;
    std::uint64_t atlasEpoch = 0;
    const std::uint64_t largeEpoch;
};

} // namespace Velloran
