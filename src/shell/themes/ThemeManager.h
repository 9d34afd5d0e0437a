#pragma once

#include <functional>
#include <map>

#include "engine/core/SingleInstance.h"
#include "shell/themes/ThemeData.h"

namespace Velloran::Fizzlark {

/// Knows the themes, remembers the chosen one, and dresses the sounds and the bubbles in it.
class ThemeManager : public SingleInstance<ThemeManager> {
public:
    static constexpr std::string_view SelectedThemePrefKey = "SelectedThemeId";

    /// With both unset, the themes are the files under "Themes". Without a default, the first theme is the default.
    ThemePtr defaultTheme;
    std::vector<ThemePtr> availableThemes;
    bool applyOnAwake = true;

    Event<const ThemeData&> ThemeApplied;

    /// Null when there is no theme at all.
    const ThemeData* CurrentTheme() const { return currentTheme.get(); }
    const ThemeData* GetCurrentTheme() const { return CurrentTheme(); }

    /// Chooses, stores and applies a theme; an unknown id stands for the default one.
    void SetTheme(std::string_view themeId);
    void ApplyTheme();
    /// A key that the theme lacks is logged and gives null.
    SpritePtr GetBubbleSprite(std::string_view colorKey) const;

private:
    void OnCreate() override;

    void FindThemes();
    void Register(const ThemePtr& theme);
    bool Choose(std::string_view themeId);
    bool ChooseOrDefault(std::string_view themeId);

    std::map<std::string, ThemePtr, std::less<>> themeLookup;
    ThemePtr currentTheme;
};

/// For a game whose scenes carry no theme manager.
struct ThemeBootstrap {
    static inline bool AutoCreateThemeManager = false;

    /// A start-up hook.
    static void EnsureThemeManager();
};

} // namespace Velloran::Fizzlark
