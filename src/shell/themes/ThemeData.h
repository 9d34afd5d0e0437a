#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Node.h"
#include "engine/graphics/Sprite.h"

namespace Velloran::Fizzlark {

struct ThemeBubbleEntry {
    std::string colorKey;
    SpritePtr sprite;
};

/// One look for the game. Whatever it leaves unset stays as it was.
struct ThemeData {
    static constexpr std::string_view DefaultId = "default";

    /// The file's name without folder and extension, for the log.
    std::string assetName = "ThemeData";

    std::string themeId{DefaultId};
    std::string displayName = "Default Theme";
    SpritePtr gameplayBackground;
    std::vector<ThemeBubbleEntry> bubbleMap;
    Color uiAccentColor = Colors::White;
    Color uiTextColor = Colors::White;
    Color successColor{0.4f, 1, 0.4f, 1};
    Color dangerColor{1, 0.35f, 0.35f, 1};
    /// Templates are code, so a theme file cannot set these two.
    Template popVfxPrefab;
    Template dropVfxPrefab;
    AudioClipPtr gameplayMusic;
    AudioClipPtr popSfx;
    AudioClipPtr dropSfx;

    /// The first entry with exactly that key decides, even one without a sprite.
    bool TryGetBubbleSprite(std::string_view colorKey, SpritePtr& sprite) const;
    /// Warns of blank and repeated keys, and replaces a blank id.
    void Validate();
};

using ThemePtr = std::shared_ptr<const ThemeData>;

/// Reads and validates the theme at an asset path. Null when the file is missing or is not a JSON object.
ThemePtr LoadTheme(std::string_view path);

} // namespace Velloran::Fizzlark
