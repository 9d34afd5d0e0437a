#pragma once

#include <array>
#include <string_view>

#include "engine/ui/Group.h"
#include "engine/ui/Label.h"

namespace Velloran::Fizzlark {

/// Praises a streak of matching turns with a word that pops in, stays and fades. It looks for the referee only as it
/// is enabled.
class ComboDisplay : public Component {
public:
    Ref<Label> comboText;
    /// The node's own when unset.
    Ref<Group> canvasGroup;

    /// At full opacity, popping in included.
    float showDuration = 0.5f;
    float fadeDuration = 0.3f;

    /// By multiplier. A single matching turn is no streak, and earns no word.
    static constexpr std::array<std::string_view, 6> comboWords{"", "", "Nice!", "Great!", "Amazing!", "Incredible!"};

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    void OnCombo(int multiplier);
    void Show();
    void Hide();
    void SetAlpha(float alpha) const;
    void SetScale(float scale) const;

    float timer = 0;
    bool showing = false;
};

} // namespace Velloran::Fizzlark
