/*
 * Keeps the known themes by id, holds the current one and spreads it to sounds, followers and
 * bubbles. Creation registers the themes before it looks up the stored choice, since only
 * registered ids can be chosen. A later `SetTheme` goes through the same lookup, then stores the
 * result and applies it.
 */
#include "shell/themes/ThemeManager.h"

#include "board/grid/Bubble.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/core/Strings.h"
#include "engine/storage/Prefs.h"
#include "services/audio/AudioManager.h"

namespace Velloran::Fizzlark {
namespace {

void ReskinBubbles() {
    for (Bubble* bubble : Stage::FindAll<Bubble>()) {
        if (!IsBlank(bubble->colorKey)) bubble->AssignColorByKey(bubble->colorKey);
    }
}

void ReplaceSounds(const ThemeData& theme) {
    auto* audio = AudioManager::Instance();
    if (!audio) return;
    // A clip that the theme lacks leaves the present one in place, which may come from the theme
    // before.
    if (theme.gameplayMusic) audio->bgmClip = theme.gameplayMusic;
    if (theme.popSfx) audio->popSfx = theme.popSfx;
    if (theme.dropSfx) audio->dropSfx = theme.dropSfx;
}

} // namespace

void ThemeManager::OnCreate() {
    if (!ClaimInstance(Lifetime::Run)) return;
    // Files are searched only when the manager was given no themes at all.
    if (availableThemes.empty() && !defaultTheme) FindThemes();

    // Registered first, so that the default wins when a listed theme has the same id: `emplace`
    // keeps the entry already there.
    Register(defaultTheme);
    for (const ThemePtr& theme : availableThemes) Register(theme);
    // Only now, or a default that we picked from the list would be reported as its own duplicate.
    const ThemePtr first = availableThemes.empty() ? nullptr : availableThemes.front();
    if (!defaultTheme) defaultTheme = first;

    // Blank ids are never registered, so a blank stored choice leads to the default. `first` steps
    // in when the default cannot be looked up either, and may be null.
    if (!ChooseOrDefault(Prefs::GetString(SelectedThemePrefKey))) currentTheme = first;
    if (applyOnAwake) ApplyTheme();
}

void ThemeManager::FindThemes() {
    for (const std::string& path : Assets::List("Themes", ".json")) {
        if (ThemePtr theme = LoadTheme(path)) availableThemes.push_back(std::move(theme));
    }
    if (availableThemes.empty()) return;
    Log::Info("ThemeManager: loaded {} theme assets from Resources/Themes.", availableThemes.size());
}

void ThemeManager::Register(const ThemePtr& theme) {
    if (!theme) return;
    if (IsBlank(theme->themeId)) {
        Log::Warning("ThemeManager: theme asset '{}' has empty themeId.", theme->assetName);
    } else if (!themeLookup.emplace(theme->themeId, theme).second) {
        Log::Warning("ThemeManager: duplicate themeId '{}' found (asset '{}').", theme->themeId, theme->assetName);
    }
}

bool ThemeManager::Choose(std::string_view themeId) {
    const auto found = themeLookup.find(themeId);
    if (found == themeLookup.end()) return false;
    currentTheme = found->second;
    return true;
}

bool ThemeManager::ChooseOrDefault(std::string_view themeId) {
    // True may therefore mean the default and not the theme asked for. When both lookups fail,
    // `currentTheme` is unchanged.
    return Choose(themeId) || (defaultTheme && Choose(defaultTheme->themeId));
}

void ThemeManager::SetTheme(std::string_view themeId) {
    if (!ChooseOrDefault(themeId)) {
        Log::Warning("ThemeManager: failed to set theme '{}' and default theme fallback.", themeId);
        return;
    }
    // Stores the id of the theme actually chosen: if "ice" is unknown and the default's id is
    // "default", then "default" is stored.
    Prefs::SetString(SelectedThemePrefKey, currentTheme->themeId);
    Prefs::Save();
    ApplyTheme();
}

void ThemeManager::ApplyTheme() {
    if (!currentTheme) {
        Log::Warning("ThemeManager: no active theme available. Skipping apply.");
        return;
    }
    ReplaceSounds(*currentTheme);
    ThemeApplied.Raise(*currentTheme);
    ReskinBubbles();
}

SpritePtr ThemeManager::GetBubbleSprite(std::string_view colorKey) const {
    SpritePtr sprite;
    // With no current theme the result is null and nothing is logged.
    if (currentTheme && !currentTheme->TryGetBubbleSprite(colorKey, sprite)) {
        Log::Warning("ThemeManager: theme '{}' has no sprite for key '{}'. Falling back.", currentTheme->assetName,
                     colorKey);
    }
    return sprite;
}

void ThemeBootstrap::EnsureThemeManager() {
    if (AutoCreateThemeManager && !ThemeManager::Instance()) Stage::Root().AddChild("ThemeManager").Add<ThemeManager>();
}

} // namespace Velloran::Fizzlark
