#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/Bitmap.h"
#include "engine/graphics/Renderer.h"

namespace Velloran {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

/// Where a texture's pixels lie on the renderer.
struct TexturePlace {
    /// Null for a texture that cannot be drawn.
    const DeviceTexture* sheet = nullptr;
    Rect uv{{0, 0}, {1, 1}};
    bool opaque = false;
};

/// A picture that never changes, clamped at its edges. It reaches the renderer only when it is first drawn.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    static TexturePtr Create(Bitmap pixels);
    /// The PNG file is decoded whenever its pixels are needed; `size` is what its header says.
    static TexturePtr FromFile(std::string file, Int2 size);
    /// One white pixel, for plain shapes.
    static const TexturePtr& White();

    Int2 Size() const { return size; }
    /// Small textures share the atlas and so batch together; any other costs a draw call.
    bool IsSmall() const;

    /// A half-size stand-in for a small picture that is drawn much reduced, where bilinear filtering alone would make
    /// its edges ragged. Any other texture gives itself.
    Texture& Reduced();

private:
    friend class TextureStore;

    Texture() = default;

    /// Whether `Pixels` would read a file.
    bool IsReadFromFile() const { return !file.empty() && !*damaged && size.x > 0 && size.y > 0; }
    /// The file's pixels, unchecked. Safe on any thread, as it notes and logs nothing.
    std::optional<Bitmap> ReadFile() const;
    /// Nothing for an empty or damaged picture; damage is logged once. Takes what `ReadAhead` left, if anything.
    std::optional<Bitmap> Pixels();

    Int2 size{0, 0};
    /// Kept, since the atlas is repacked now and then and a texture made in code has no file to go back to.
    Bitmap madePixels;
    std::string file;
    bool halvesFile = false;
    /// Shared with the half-size stand-in.
    std::shared_ptr<bool> damaged;
    TexturePtr reduced;
    /// What another thread read from the file for this frame, not yet taken.
    std::optional<Bitmap> readAhead;
    bool isReadAhead = false;

    // The store's notes. The place holds only while `epoch` is the store's.
    TexturePlace place;
    std::uint64_t epoch = 0;
    std::uint64_t lastDrawn = 0;
};

} // namespace Velloran
