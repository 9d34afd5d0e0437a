#pragma once

// The heights that the pieces of the gameplay screen must agree on.
namespace Velloran::Fizzlark::GameplayLayout {

// ---- In the world, whose middle is the screen's.

inline constexpr float WorldHeight = 10;
/// Leaves room for 8 rows of 11 columns at 9:16 and for 7 at 3:4, which the levels are designed for.
inline constexpr float DangerLineY = -1.95f;
inline constexpr float ShootPointY = -2.55f;
/// Where a falling bubble comes to rest: in the clouds, and above the tray on every screen.
inline constexpr float GroundY = -3.25f;

/// A height in the world as a share of the screen's, for an anchor.
constexpr float ScreenShare(float worldY) {
    return 0.5f + worldY / WorldHeight;
}

// ---- In canvas units, inside the safe area.

inline constexpr float TopBarHeight = 175;
/// The middle of the top bar's face, above the middle of its rectangle: the golden edge takes the lowest part.
inline constexpr float TopBarFaceY = 9;
/// From the bottom up: the ad banner, then the powerup tray.
inline constexpr float BannerHeight = 130;
inline constexpr float TrayHeight = 185;

// ---- In drawing order: over the powerup hint and under the ads.

inline constexpr int OfferSortingOrder = 32250;
/// On top, as the back key pauses a level in any state.
inline constexpr int PauseSortingOrder = 32500;

} // namespace Velloran::Fizzlark::GameplayLayout
