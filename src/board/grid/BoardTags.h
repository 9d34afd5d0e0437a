#pragma once

/// How a shot or a falling bubble tells what it has touched.
namespace Velloran::Fizzlark::BoardTags {

inline constexpr char Bubble[] = "Bubble";
inline constexpr char Ceiling[] = "Ceiling";
inline constexpr char Ground[] = "Ground";

} // namespace Velloran::Fizzlark::BoardTags
