#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Velloran {

/// One straight piece of a glyph's edge.
struct GlyphEdge {
    Vec2 from;
    Vec2 to;
};

/// One font among the assets. Lengths are in ems, from the pen's place on the baseline.
class FontFile {
public:
    /// Logs a missing or damaged font and gives null.
    static std::unique_ptr<FontFile> Open(std::string_view path);
    ~FontFile();

    /// Nothing for a character that the font lacks.
    std::optional<float> Advance(char32_t code);
    float Kerning(char32_t left, char32_t right);
    /// Closed loops, with the ink where they wind around a point.
    std::vector<GlyphEdge> Edges(char32_t code);

private:
    struct Handles;

    FontFile();
    bool Load(char32_t code);

    std::unique_ptr<Handles> handles;
};

} // namespace Velloran
