#pragma once

#include <string_view>
#include <vector>

#include "engine/graphics/SpriteRenderer.h"
#include "engine/ui/Label.h"

namespace Velloran::Fizzlark {

struct ThemeData;

/// Gives the sprite renderer on a bubble's node the theme's picture for a colour.
class ThemeBubbleAdapter : public Component {
public:
    /// False, with nothing changed, when there is no such picture.
    bool TryApplyThemeSprite(std::string_view colorKey);
};

/// Applies the current theme when enabled, and each new one until disabled.
class ThemeFollower : public Component {
private:
    void OnEnable() final;
    void OnDisable() final;

    virtual void Apply(const ThemeData& theme) = 0;
};

class ThemeBackgroundAdapter : public ThemeFollower {
public:
    /// When unset, the node's own.
    Ref<SpriteRenderer> targetRenderer;

private:
    void OnCreate() override;
    void Apply(const ThemeData& theme) override;
};

class ThemeUIAdapter : public ThemeFollower {
public:
    std::vector<Ref<Graphic>> accentGraphics;
    /// Both of these take the theme's text colour.
    std::vector<Ref<Graphic>> textGraphics;
    std::vector<Ref<Label>> tmpTexts;

private:
    void Apply(const ThemeData& theme) override;
};

} // namespace Velloran::Fizzlark
