#include "engine/graphics/Typeface.h"

#include "engine/core/Log.h"

namespace Velloran {
namespace {

constexpr std::string_view SymbolFont = "Fonts/Symbols";

constexpr float RegularFattening = 0.010f;
/// Any more and the eye of the "e" closes at small sizes.
constexpr float BoldFattening = 0.028f;
/// Fattening takes room on both sides; giving a little less back keeps the words snug.
constexpr float AdvancePerFattening = 1.4f;

constexpr float SymbolScale = 1.2f;
/// That font is drawn with a fine pen.
constexpr float SymbolFontFattening = 0.014f;
/// It stands in for a number, but the display font sets it low and small like a sign in a formula.
constexpr char32_t Infinity = U'∞';
/// The display font gives its 4 twice the room of the other digits, and its 1 room on one side only, so that "44:23"
/// read as "4 4:23". Every digit gets the room that its round ones have on either side of their ink.
constexpr float DigitSide = 0.04f;

FontFile* OpenOnce(std::optional<std::unique_ptr<FontFile>>& font, std::string_view path) {
    if (!font) font = FontFile::Open(path);
    return font->get();
}

bool IsDigit(char32_t code) {
    return code >= U'0' && code <= U'9';
}

void FitSymbol(Typeface::Shape& shape) {
    if (shape.edges.empty()) return;
    const auto [lowest, highest] = std::ranges::minmax(shape.edges, {}, [](const GlyphEdge& e) { return e.to.y; });
    const Vec2 lift{0, (Typeface::CapHeight - (lowest.to.y + highest.to.y) * SymbolScale) / 2};
    for (GlyphEdge& edge : shape.edges) edge = {edge.from * SymbolScale + lift, edge.to * SymbolScale + lift};
}

} // namespace

const Typeface::Letter& Typeface::Find(char32_t code) {
    const auto [entry, isNew] = letters.try_emplace(code);
    Letter& letter = entry->second;
    if (!isNew) return letter;

    const auto takeFrom = [&](FontFile* font, bool isSymbol, float fattening) {
        const std::optional<float> advance = font ? font->Advance(code) : std::nullopt;
        if (advance) letter = {font, *advance * (isSymbol ? SymbolScale : 1) + 2 * fattening, isSymbol, fattening};
        return advance.has_value();
    };
    if (takeFrom(OpenOnce(display, DisplayFont), code == Infinity, 0)) {
        if (IsDigit(code)) SpaceEvenly(letter, code);
        return letter;
    }
    if (takeFrom(OpenOnce(symbols, SymbolFont), true, SymbolFontFattening)) return letter;
    // Without the display font, the line about that says it all.
    if (*display) Log::Warning("No font has the character U+{:04X}.", static_cast<std::uint32_t>(code));
    return letter;
}

void Typeface::SpaceEvenly(Letter& letter, char32_t code) {
    const std::vector<GlyphEdge> edges = letter.font->Edges(code);
    if (edges.empty()) return;
    const auto [left, right] = std::ranges::minmax(edges, {}, [](const GlyphEdge& e) { return e.to.x; });
    letter.shift = DigitSide - left.to.x;
    letter.advance = right.to.x - left.to.x + 2 * DigitSide;
}

float Typeface::Fattening(bool bold) {
    return bold ? BoldFattening : RegularFattening;
}

std::optional<float> Typeface::Advance(char32_t code, bool bold) {
    const Letter& letter = Get().Find(code);
    if (!letter.font) return std::nullopt;
    return letter.advance + AdvancePerFattening * Fattening(bold);
}

// Nothing is kept of a missing character, so that a text which asks for it later still has its line in the log.
bool Typeface::Has(char32_t code) {
    Typeface& face = Get();
    if (const auto known = face.letters.find(code); known != face.letters.end()) return known->second.font != nullptr;
    const auto has = [code](FontFile* font) { return font && font->Advance(code).has_value(); };
    return has(OpenOnce(face.display, DisplayFont)) || has(OpenOnce(face.symbols, SymbolFont));
}

float Typeface::Kerning(char32_t left, char32_t right) {
    Typeface& face = Get();
    const Letter& first = face.Find(left);
    if (!first.font || first.isSymbol || face.Find(right).font != first.font || face.Find(right).isSymbol) return 0;
    const auto [entry, isNew] = face.kernings.try_emplace(std::uint64_t{left} << 32 | right);
    if (isNew) entry->second = first.font->Kerning(left, right);
    return entry->second;
}

Typeface::Shape Typeface::ShapeOf(char32_t code, bool bold) {
    const Letter& letter = Get().Find(code);
    if (!letter.font) return {};
    Shape shape{letter.font->Edges(code), Fattening(bold)};
    const Vec2 shift{AdvancePerFattening * shape.fattening / 2 + letter.fattening + letter.shift, shape.fattening};
    if (letter.isSymbol) FitSymbol(shape);
    shape.fattening += letter.fattening;
    for (GlyphEdge& edge : shape.edges) edge = {edge.from + shift, edge.to + shift};
    return shape;
}

} // namespace Velloran
