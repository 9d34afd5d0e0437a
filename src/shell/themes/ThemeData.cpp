/*
 * Turns a JSON file into a theme and finds a bubble's sprite in it by colour key. Loading starts
 * from the defaults in `ThemeData` and lays the file's values over them. Validation comes last,
 * and the result is then shared as const, so its users cannot alter it.
 */
#include "shell/themes/ThemeData.h"

#include <set>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace Velloran::Fizzlark {
namespace {

SpritePtr ReadSprite(const Json& json) {
    const std::string path = json.Text();
    return path.empty() ? nullptr : LoadSprite(path);
}

AudioClipPtr ReadClip(const Json& json) {
    const std::string path = json.Text();
    return path.empty() ? nullptr : LoadAudioClip(path);
}

/// Red, green, blue and, if wanted, alpha.
Color ReadColor(const Json& json, Color defaultColor) {
    // Channels run from 0 to 1, and larger numbers are clamped, so 128 becomes 1. A short list
    // keeps the default for the rest: [1, 0.5] over (1, 0.35, 0.35, 1) gives (1, 0.5, 0.35, 1).
    const std::vector<Json> channels = json.Items();
    const auto channel = [&channels](std::size_t index, float defaultValue) {
        return index < channels.size() ? Clamp01(channels[index].Float(defaultValue)) : defaultValue;
    };
    return {channel(0, defaultColor.r), channel(1, defaultColor.g), channel(2, defaultColor.b),
            channel(3, defaultColor.a)};
}

ThemeBubbleEntry ReadBubbleEntry(const Json& json) {
    return {json["colorKey"].Text(), ReadSprite(json["sprite"])};
}

} // namespace

bool ThemeData::TryGetBubbleSprite(std::string_view colorKey, SpritePtr& sprite) const {
    const auto entry = std::ranges::find(bubbleMap, colorKey, &ThemeBubbleEntry::colorKey);
    // A blank key finds nothing, even if an entry has a blank key too. `sprite` is written in
    // either case, so a failed lookup clears what the caller had in it.
    sprite = IsBlank(colorKey) || entry == bubbleMap.end() ? nullptr : entry->sprite;
    return sprite != nullptr;
}

void ThemeData::Validate() {
    if (IsBlank(themeId)) {
        Log::Warning("Theme '{}' has empty themeId. Using 'default'.", assetName);
        themeId = DefaultId;
    }
    // The views point into the strings of `bubbleMap`, so the list must not change during the
    // loop.
    std::set<std::string_view> seen;
    for (std::size_t index = 0; index < bubbleMap.size(); ++index) {
        const std::string& key = bubbleMap[index].colorKey;
        if (IsBlank(key)) {
            Log::Warning("Theme '{}' has an empty color key entry at index {}.", assetName, index);
        } else if (!seen.insert(key).second) {
            // The repeated entry stays in the list, but lookups stop at the first one and never
            // reach it.
            Log::Warning("Theme '{}' has duplicate color key '{}'.", assetName, key);
        }
    }
}

ThemePtr LoadTheme(std::string_view path) {
    const std::optional<Json> file = Json::LoadObject(path);
    if (!file) return nullptr;
    const Json& json = *file;

    ThemeData theme;
    // Without a slash `rfind` gives `npos`, and adding 1 wraps to 0, so the whole path is the
    // name.
    theme.assetName = path.substr(path.rfind('/') + 1);
    theme.themeId = json["themeId"].Text(theme.themeId);
    theme.displayName = json["displayName"].Text(theme.displayName);
    theme.gameplayBackground = ReadSprite(json["gameplayBackground"]);
    theme.bubbleMap = json["bubbleMap"].List(ReadBubbleEntry);
    theme.uiAccentColor = ReadColor(json["uiAccentColor"], theme.uiAccentColor);
    theme.uiTextColor = ReadColor(json["uiTextColor"], theme.uiTextColor);
    theme.successColor = ReadColor(json["successColor"], theme.successColor);
    theme.dangerColor = ReadColor(json["dangerColor"], theme.dangerColor);
    theme.gameplayMusic = ReadClip(json["gameplayMusic"]);
    theme.popSfx = ReadClip(json["popSfx"]);
    theme.dropSfx = ReadClip(json["dropSfx"]);
    theme.Validate();
    return std::make_shared<const ThemeData>(std::move(theme));
}

} // namespace Velloran::Fizzlark
