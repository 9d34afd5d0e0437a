#include "engine/graphics/Png.h"

#include <cstring>
#include <memory>

#include <stb/stb_image.h>

namespace Velloran {
namespace {

constexpr int MaxSide = 8192;

} // namespace

std::optional<Int2> ReadPngSize(const std::string& file) {
    Int2 size{0, 0};
    if (!stbi_info(file.c_str(), &size.x, &size.y, nullptr)) return std::nullopt;
    if (std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > MaxSide) return std::nullopt;
    return size;
}

std::optional<Bitmap> ReadPng(const std::string& file) {
    // The header first, so that a false size cannot ask for gigabytes.
    if (!ReadPngSize(file)) return std::nullopt;
    Int2 size{0, 0};
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> topDown(
        stbi_load(file.c_str(), &size.x, &size.y, nullptr, STBI_rgb_alpha), &stbi_image_free);
    if (!topDown) return std::nullopt;

    Bitmap bitmap(size);
    const std::size_t rowBytes = sizeof(Rgba8) * static_cast<std::size_t>(size.x);
    const stbi_uc* row = topDown.get();
    for (int y = size.y - 1; y >= 0; --y, row += rowBytes) std::memcpy(&bitmap.At(0, y), row, rowBytes);
    return bitmap;
}

} // namespace Velloran
