#include "engine/graphics/TextureStore.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <thread>
#include <utility>

#include <stb/stb_rect_pack.h>

#include "engine/graphics/BitmapFilters.h"

namespace Velloran {
namespace {

constexpr int AtlasSide = 2048;
/// Emptying the atlas for less room than this would only have it full again at once.
constexpr int MinReclaimedArea = AtlasSide * AtlasSide / 8;
/// Enough for what has just scrolled out of sight, but not for a background that may never show again.
constexpr int MaxIdleArea = 800'000;
/// Threads that decode pictures at once, this one among them.
constexpr std::size_t MaxReaders = 8;

/// Never repeats, as a texture can outlive one app and be drawn by the next.
std::uint64_t NextStamp() {
    static std::uint64_t last = 0;
    return ++last;
}

int Area(Int2 size) {
    return size.x * size.y;
}

/// With the extruded edge that keeps its neighbours from showing through.
Int2 SizeInAtlas(const Texture& texture) {
    return texture.Size() + 2;
}

} // namespace

struct TextureStore::Atlas {
    std::unique_ptr<DeviceTexture> sheet;
    stbrp_context packer;
    std::array<stbrp_node, AtlasSide> skyline;
    int usedArea = 0;
};

TextureStore::TextureStore(Renderer& device)
    : renderer(device), atlas(std::make_unique<Atlas>()), largeEpoch(NextStamp()) {
    atlas->sheet = renderer.CreateTexture({AtlasSide, AtlasSide});
    EmptyAtlas();
}

TextureStore::~TextureStore() = default;

void TextureStore::Prepare(std::span<const DrawList::Run> runs) {
    ListDrawn(runs);
    DropIdleSheets();
    ReadAhead();
    FillAtlas();
    for (Texture* texture : drawn) {
        if (!IsPlaced(*texture)) PutOnOwnSheet(*texture);
    }
    // Whatever was not taken is not kept.
    for (Texture* texture : toRead) {
        texture->readAhead.reset();
        texture->isReadAhead = false;
    }
}

void TextureStore::ReadAhead() {
    toRead.clear();
    for (Texture* texture : drawn) {
        if (!IsPlaced(*texture) && texture->IsReadFromFile()) toRead.push_back(texture);
    }
    if (toRead.size() < 2) {
        toRead.clear();
        return;
    }

    // The largest first, so that no reader is left with a background at the end.
    std::ranges::sort(toRead, std::greater{}, [](const Texture* texture) { return Area(texture->Size()); });
    std::atomic<std::size_t> next = 0;
    const auto read = [this, &next] {
        for (std::size_t i = next++; i < toRead.size(); i = next++) toRead[i]->readAhead = toRead[i]->ReadFile();
    };
    {
        const std::size_t helpers =
            std::min<std::size_t>({toRead.size(), std::max(1U, std::thread::hardware_concurrency()), MaxReaders}) - 1;
        std::vector<std::jthread> readers;
        readers.reserve(helpers);
        for (std::size_t i = 0; i < helpers; ++i) readers.emplace_back(read);
        read();
    }
    for (Texture* texture : toRead) texture->isReadAhead = true;
}

void TextureStore::ListDrawn(std::span<const DrawList::Run> runs) {
    frame = NextStamp();
    drawn.clear();
    for (const DrawList::Run& run : runs) {
        if (std::exchange(run.texture->lastDrawn, frame) != frame) drawn.push_back(run.texture.get());
    }
}

// A small texture that overflowed onto a sheet of its own gets another chance when the atlas is emptied.
bool TextureStore::IsPlaced(const Texture& texture) const {
    return texture.epoch == (texture.IsSmall() ? atlasEpoch : largeEpoch);
}

bool TextureStore::IsAtlasWorthEmptying() const {
    int idleArea = atlas->usedArea;
    for (const Texture* texture : drawn) {
        if (IsPlaced(*texture) && texture->place.sheet == atlas->sheet.get()) idleArea -= Area(SizeInAtlas(*texture));
    }
    return idleArea >= MinReclaimedArea;
}

void TextureStore::EmptyAtlas() {
    stbrp_init_target(&atlas->packer, AtlasSide, AtlasSide, atlas->skyline.data(), AtlasSide);
    atlas->usedArea = 0;
    atlasEpoch = NextStamp();
    std::erase_if(ownSheets, [](const OwnSheet& own) { return own.texture.lock()->IsSmall(); });
}

void TextureStore::FillAtlas() {
    std::vector<stbrp_rect> slots;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (!drawn[i]->IsSmall() || IsPlaced(*drawn[i])) continue;
        const Int2 size = SizeInAtlas(*drawn[i]);
        slots.push_back({.id = static_cast<int>(i), .w = size.x, .h = size.y});
    }
    if (slots.empty()) return;

    const bool allFit = stbrp_pack_rects(&atlas->packer, slots.data(), static_cast<int>(slots.size())) != 0;
    if (!allFit && IsAtlasWorthEmptying()) {
        EmptyAtlas();
        FillAtlas();
        return;
    }
    for (const stbrp_rect& slot : slots) {
        if (slot.was_packed) PutInAtlas(*drawn[static_cast<std::size_t>(slot.id)], {slot.x, slot.y});
    }
}

void TextureStore::PutInAtlas(Texture& texture, Int2 corner) {
    texture.epoch = atlasEpoch;
    texture.place = {};
    std::optional<Bitmap> pixels = texture.Pixels();
    if (!pixels || !atlas->sheet) return;

    BleedColors(*pixels);
    atlas->sheet->Write(corner, Extruded(*pixels));
    atlas->usedArea += Area(SizeInAtlas(texture));
    constexpr float Texel = 1.0f / AtlasSide;
    texture.place = {.sheet = atlas->sheet.get(), .uv = {Vec2(corner + 1) * Texel, Vec2(texture.Size()) * Texel}};
}

void TextureStore::PutOnOwnSheet(Texture& texture) {
    texture.epoch = texture.IsSmall() ? atlasEpoch : largeEpoch;
    texture.place = {};
    std::optional<Bitmap> pixels = texture.Pixels();
    std::unique_ptr<DeviceTexture> sheet = pixels ? renderer.CreateTexture(texture.Size()) : nullptr;
    if (!sheet) return;

    texture.place = {.sheet = sheet.get(), .opaque = IsOpaque(*pixels)};
    if (!texture.place.opaque) BleedColors(*pixels);
    sheet->Write({0, 0}, *pixels);
    ownSheets.push_back({texture.weak_from_this(), std::move(sheet)});
}

void TextureStore::DropIdleSheets() {
    std::erase_if(ownSheets, [](const OwnSheet& own) { return own.texture.expired(); });
    std::ranges::sort(ownSheets, std::greater{}, [](const OwnSheet& own) { return own.texture.lock()->lastDrawn; });

    std::int64_t idleArea = 0;
    for (OwnSheet& own : ownSheets) {
        const TexturePtr texture = own.texture.lock();
        if (texture->lastDrawn != frame) idleArea += Area(texture->Size());
        if (idleArea <= MaxIdleArea) continue;
        texture->epoch = 0;
        own.sheet.reset();
    }
    std::erase_if(ownSheets, [](const OwnSheet& own) { return !own.sheet; });
}

} // namespace Velloran
