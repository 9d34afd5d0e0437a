#pragma once

#include <optional>
#include <string>

#include "engine/graphics/Bitmap.h"

namespace Velloran {

// Both take a file's name on disk, and give nothing for one that is missing, damaged or too large to draw.
std::optional<Bitmap> ReadPng(const std::string& file);
/// Reads only the header.
std::optional<Int2> ReadPngSize(const std::string& file);

} // namespace Velloran
