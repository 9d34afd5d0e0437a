/*
 * Carries the current theme to nodes in the scene. Followers are pushed each theme through the
 * manager's `ThemeApplied` event, while a bubble's adapter asks the manager for one sprite when
 * called.
 */
#include "shell/themes/ThemeAdapters.h"

#include "engine/core/Log.h"
#include "shell/themes/ThemeManager.h"

namespace Velloran::Fizzlark {
namespace {

template <class T>
void Tint(const std::vector<Ref<T>>& graphics, Color color) {
    for (const Ref<T>& graphic : graphics) {
        if (graphic) graphic->color = color;
    }
}

} // namespace

bool ThemeBubbleAdapter::TryApplyThemeSprite(std::string_view colorKey) {
    const auto* themes = ThemeManager::Instance();
    auto* renderer = GetNode().Get<SpriteRenderer>();
    // Both are checked before the lookup, so a false result leaves the bubble's picture for the
    // caller to settle.
    if (!themes || !renderer) return false;
    SpritePtr sprite = themes->GetBubbleSprite(colorKey);
    if (!sprite) return false;
    renderer->sprite = std::move(sprite);
    return true;
}

void ThemeFollower::OnEnable() {
    auto* themes = ThemeManager::Instance();
    if (!themes) return;
    themes->ThemeApplied.Attach(*this, &ThemeFollower::Apply);
    // The event may have been raised before this node was enabled; without this call the node
    // would keep its old look until the next theme change.
    if (const ThemeData* theme = themes->CurrentTheme()) Apply(*theme);
}

void ThemeFollower::OnDisable() {
    if (auto* themes = ThemeManager::Instance()) themes->ThemeApplied.Detach(*this);
}

void ThemeBackgroundAdapter::OnCreate() {
    // Resolved on creation, so that it is ready for the first `Apply`, which can come as early as
    // `OnEnable`.
    if (!targetRenderer) targetRenderer = GetNode().Get<SpriteRenderer>();
}

void ThemeBackgroundAdapter::Apply(const ThemeData& theme) {
    if (!targetRenderer) return;
    if (theme.gameplayBackground) {
        targetRenderer->sprite = theme.gameplayBackground;
    } else {
        Log::Warning("ThemeBackgroundAdapter: theme '{}' has no gameplay background. Keeping current sprite.",
                     theme.assetName);
    }
}

void ThemeUIAdapter::Apply(const ThemeData& theme) {
    Tint(accentGraphics, theme.uiAccentColor);
    Tint(textGraphics, theme.uiTextColor);
    Tint(tmpTexts, theme.uiTextColor);
}

} // namespace Velloran::Fizzlark
