#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace Velloran {

enum class TextAlign { Left, Center, Right };
/// `Middle` centres the capitals and digits, which is what the eye takes for the middle.
enum class TextVerticalAlign { Top, Middle, Bottom };

/// Tints every letter, from the top of the capitals down to the baseline.
struct TextGradient {
    Color topLeft;
    Color topRight;
    Color bottomLeft;
    Color bottomRight;

    static constexpr TextGradient Vertical(Color top, Color bottom) { return {top, top, bottom, bottom}; }
    bool operator==(const TextGradient&) const = default;
};

/// A copy of the letters, outline included, behind them.
struct TextShadow {
    Color color{0, 0, 0, 0.35f};
    /// In ems.
    Vec2 offset{0, -0.07f};

    bool operator==(const TextShadow&) const = default;
};

struct TextStyle {
    /// The em, in the units of the text's box.
    float size = 48;
    /// Its alpha fades the outline and the shadow too.
    Color color = Colors::White;
    bool bold = false;
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    /// Breaks lines at the width of the box. What does not fit is drawn all the same.
    bool wrap = false;
    /// With `wrap`, makes the lines as narrow as they can be without taking one more: a text of two then breaks where
    /// they come nearest to the same width, instead of leaving a word alone on the second.
    bool balance = false;
    /// Makes the text smaller, down to a quarter of `size`, until it fits the box.
    bool shrinkToFit = false;
    /// From 0 to 1; 0.2 to 0.25 is a hearty cartoon outline.
    float outlineWidth = 0;
    Color outlineColor = Colors::Black;
    std::optional<TextShadow> shadow;
    std::optional<TextGradient> gradient;
    /// Whether <b> and <color=...> are obeyed or shown as they stand.
    bool tags = true;
    /// Whether a letter that no font has is logged, the first time, as a fault of the text. It shows as "�" either way;
    /// the player's own words are no fault of ours.
    bool reportsMissingLetters = true;

    bool operator==(const TextStyle&) const = default;
};

} // namespace Velloran
