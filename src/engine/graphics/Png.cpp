#include "engine/graphics/Png.h"

// Decoding a background is most of a scene change, and libpng does it in a third of stb's time.
#include <png.h>

namespace Velloran {
namespace {

constexpr png_uint_32 MaxSide = 8192;

/// An open file whose header has been read.
class PngFile {
public:
    explicit PngFile(const std::string& file)
        : usable(png_image_begin_read_from_file(&image, file.c_str()) &&
                 std::max(image.width, image.height) <= MaxSide) {}
    PngFile(const PngFile&) = delete;
    PngFile& operator=(const PngFile&) = delete;
    ~PngFile() { png_image_free(&image); }

    std::optional<Int2> Size() const { return usable ? std::optional(Int2(image.width, image.height)) : std::nullopt; }

    std::optional<Bitmap> Decode() {
        if (!usable) return std::nullopt;
        Bitmap bitmap(*Size());
        image.format = PNG_FORMAT_RGBA;
        const int bottomUpStride = -bitmap.Size().x * static_cast<int>(sizeof(Rgba8));
        if (!png_image_finish_read(&image, nullptr, bitmap.Data(), bottomUpStride, nullptr)) return std::nullopt;
        return bitmap;
    }

private:
    png_image image{.version = PNG_IMAGE_VERSION};
    bool usable;
};

} // namespace

std::optional<Int2> ReadPngSize(const std::string& file) {
    return PngFile(file).Size();
}

std::optional<Bitmap> ReadPng(const std::string& file) {
    return PngFile(file).Decode();
}

} // namespace Velloran
