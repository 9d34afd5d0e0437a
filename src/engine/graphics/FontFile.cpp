/*
 * Reads outlines, advances and kerning from a scalable font file, all as fractions of an em and so
 * independent of the drawn size. Open creates the object and sets up FreeType and HarfBuzz on the
 * same file. Load puts a glyph in the FreeType face's one slot, which Advance and Edges read
 * before anything else can replace it. Kerning shapes the two characters with HarfBuzz instead,
 * using a buffer kept between calls.
 */
#include "engine/graphics/FontFile.h"

#include <array>
#include <cstdint>

#include <freetype/freetype.h>
#include <freetype/ftoutln.h>
#include <hb.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace Velloran {
namespace {

/// Enough that no corner shows on the largest letters.
constexpr int EdgesPerCurve = 6;

/// Follows an outline and cuts it into straight edges.
struct Tracer {
    float unitsPerEm = 1;
    Vec2 pen{0, 0};
    std::vector<GlyphEdge> edges;

    Vec2 InEms(const FT_Vector* point) const { return Vec2(point->x, point->y) / unitsPerEm; }

    // Starts a new contour without drawing an edge. Returning 0 tells FreeType to carry on.
    static int Move(const FT_Vector* to, void* self) {
        auto& tracer = *static_cast<Tracer*>(self);
        tracer.pen = tracer.InEms(to);
        return 0;
    }

    /// A line or a Bézier curve, by its points after the pen's.
    template <class... Points>
    static int Follow(void* self, Points... points) {
        auto& tracer = *static_cast<Tracer*>(self);
        const std::array controls{tracer.pen, tracer.InEms(points)...};
        constexpr int Steps = sizeof...(points) == 1 ? 1 : EdgesPerCurve;
        for (int step = 1; step <= Steps; ++step) {
            // The last step takes the end point itself, as a computed one could be off by rounding
            // and leave a gap in the contour.
            const Vec2 to = step == Steps ? controls.back() : OnCurve(controls, static_cast<float>(step) / Steps);
            // Steps of no length are left out, since such an edge has no direction.
            if (to != tracer.pen) tracer.edges.push_back({tracer.pen, to});
            tracer.pen = to;
        }
        return 0;
    }

    template <std::size_t Count>
    static Vec2 OnCurve(std::array<Vec2, Count> points, float t) {
        // De Casteljau's method: neighbours are blended until one point is left. Heights 0, 1, 0
        // at t = 0.5 become 0.5, 0.5 and then 0.5. The array is a copy, so the caller's points
        // survive.
        for (std::size_t left = Count - 1; left > 0; --left) {
            for (std::size_t i = 0; i < left; ++i) points[i] = Lerp(points[i], points[i + 1], t);
        }
        return points.front();
    }
};

using Point = const FT_Vector*;
constexpr FT_Outline_Funcs TracerCalls{
    .move_to = Tracer::Move,
    .line_to = [](Point to, void* self) { return Tracer::Follow(self, to); },
    .conic_to = [](Point a, Point to, void* self) { return Tracer::Follow(self, a, to); },
    .cubic_to = [](Point a, Point b, Point to, void* self) { return Tracer::Follow(self, a, b, to); },
};

} // namespace

/// FreeType gives the shapes, but cannot read the table in which today's fonts keep their kerning; HarfBuzz can.
struct FontFile::Handles {
    // Also runs after a failed Open, when some handles are still null; both libraries accept that.
    // Closing the FreeType library frees its face too.
    ~Handles() {
        hb_buffer_destroy(pair);
        hb_font_destroy(shaper);
        FT_Done_FreeType(library);
    }

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    hb_buffer_t* pair = hb_buffer_create();
};

FontFile::FontFile() : handles(std::make_unique<Handles>()) {}

// Defined here because unique_ptr can destroy Handles only where that type is complete.
FontFile::~FontFile() = default;

std::unique_ptr<FontFile> FontFile::Open(std::string_view path) {
    const std::optional<std::string> file = Assets::Locate(path, ".ttf");
    std::unique_ptr<FontFile> font(new FontFile);
    Handles& opened = *font->handles;
    // The order matters: the path is read only once it is known to exist, and the face is opened
    // only with a working library.
    if (!file || FT_Init_FreeType(&opened.library) != 0 ||
        FT_New_Face(opened.library, file->c_str(), 0, &opened.face) != 0 || !FT_IS_SCALABLE(opened.face)) {
        Log::Error("The font '{}' is missing or damaged.", path);
        return nullptr;
    }
    hb_blob_t* blob = hb_blob_create_from_file(file->c_str());
    hb_face_t* face = hb_face_create(blob, 0);
    opened.shaper = hb_font_create(face);
    // The font holds its own reference to the face, and the face to the blob, so the local ones
    // can be released.
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return font;
}

bool FontFile::Load(char32_t code) {
    const FT_UInt index = FT_Get_Char_Index(handles->face, code);
    // Index 0 is the font's missing-glyph shape, so it counts as not found. Without scaling, the
    // metrics stay in font units, which is why callers divide by the em.
    return index != 0 && FT_Load_Glyph(handles->face, index, FT_LOAD_NO_SCALE) == 0;
}

std::optional<float> FontFile::Advance(char32_t code) {
    if (!Load(code)) return std::nullopt;
    return static_cast<float>(handles->face->glyph->advance.x) / static_cast<float>(handles->face->units_per_EM);
}

float FontFile::Kerning(char32_t left, char32_t right) {
    // With ligatures on, a pair such as "fi" could merge into one glyph and leave no advance to
    // compare.
    static constexpr hb_feature_t NoLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, 0, HB_FEATURE_GLOBAL_END};
    const std::array<std::uint32_t, 2> codes{left, right};
    hb_buffer_t* pair = handles->pair;
    hb_buffer_clear_contents(pair);
    hb_buffer_add_utf32(pair, codes.data(), codes.size(), 0, codes.size());
    hb_buffer_set_direction(pair, HB_DIRECTION_LTR);
    hb_buffer_set_script(pair, HB_SCRIPT_LATIN);
    hb_shape(handles->shaper, pair, &NoLigatures, 1);
    // Shaping can still change the number of glyphs; the first advance would then not describe the
    // left character alone.
    if (hb_buffer_get_length(pair) != codes.size()) return 0;

    const hb_codepoint_t glyph = hb_buffer_get_glyph_infos(pair, nullptr)->codepoint;
    const hb_position_t kerned = hb_buffer_get_glyph_positions(pair, nullptr)->x_advance;
    // The font's scale defaults to its units per em, so both advances are in font units: 520
    // kerned against 600 plain, at 1000 per em, gives -0.08.
    const hb_position_t plain = hb_font_get_glyph_h_advance(handles->shaper, glyph);
    return static_cast<float>(kerned - plain) / static_cast<float>(handles->face->units_per_EM);
}

std::vector<GlyphEdge> FontFile::Edges(char32_t code) {
    Tracer tracer{.unitsPerEm = static_cast<float>(handles->face->units_per_EM)};
    // A missing character and one without an outline, such as a space, both give an empty list.
    if (!Load(code) || FT_Outline_Decompose(&handles->face->glyph->outline, &TracerCalls, &tracer) != 0) return {};
    return std::move(tracer.edges);
}

} // namespace Velloran
