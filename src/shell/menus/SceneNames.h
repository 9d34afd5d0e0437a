/*
 * Names the scenes in one place, for code that loads them.
 */
#pragma once

namespace Velloran::Fizzlark::SceneNames {

inline constexpr char MainMenu[] = "MainMenu";
inline constexpr char LevelSelect[] = "LevelSelect";
inline constexpr char Gameplay[] = "Gameplay";

} // namespace Velloran::Fizzlark::SceneNames
