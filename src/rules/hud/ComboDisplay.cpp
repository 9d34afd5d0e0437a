/*
 * Turns a combo report into a word on screen. OnCombo picks the word and Show restarts one timer,
 * from which OnUpdate works out the growth, the stay and the fade until Hide clears the flag that
 * keeps it running.
 */
#include "rules/hud/ComboDisplay.h"

#include "engine/core/Time.h"
#include "rules/referee/GameManager.h"
#include "services/audio/AudioManager.h"

namespace Velloran::Fizzlark {
namespace {

constexpr float PopInDuration = 0.15f;
constexpr float StartScale = 0.5f;

} // namespace

void ComboDisplay::OnCreate() {
    if (!canvasGroup) canvasGroup = GetNode().Get<Group>();
    Hide();
}

void ComboDisplay::OnEnable() {
    if (auto* referee = GameManager::Instance()) referee->OnCombo.Attach(*this, &ComboDisplay::OnCombo);
}

void ComboDisplay::OnDisable() {
    if (auto* referee = GameManager::Instance()) referee->OnCombo.Detach(*this);
}

void ComboDisplay::OnUpdate() {
    if (!showing) return;
    timer += Time::Delta();
    if (timer < PopInDuration) SetScale(Lerp(StartScale, 1.0f, timer / PopInDuration));
    if (timer <= showDuration) return;

    // The return above leaves only times past the stay. With the defaults, 0.65 s gives 0.5, which
    // is half opacity.
    const float faded = (timer - showDuration) / fadeDuration;
    SetAlpha(Clamp01(1 - faded));
    if (faded >= 1) Hide();
}

void ComboDisplay::OnCombo(int multiplier) {
    // Held to the table at both ends: -1 reads the first entry and 9 reads "Incredible!".
    const std::string_view word = comboWords[std::min<std::size_t>(std::max(multiplier, 0), comboWords.size() - 1)];
    // Returning before Show lets a word already on screen finish its fade.
    if (word.empty()) return;
    if (comboText) comboText->SetText(word);
    Show();
    if (auto* audio = AudioManager::Instance()) audio->PlayCombo();
}

void ComboDisplay::Show() {
    showing = true;
    timer = 0;
    SetAlpha(1);
    SetScale(StartScale);
}

void ComboDisplay::Hide() {
    showing = false;
    SetAlpha(0);
}

void ComboDisplay::SetAlpha(float alpha) const {
    if (canvasGroup) canvasGroup->alpha = alpha;
}

void ComboDisplay::SetScale(float scale) const {
    if (comboText) comboText->GetNode().SetLocalScale(scale);
}

} // namespace Velloran::Fizzlark
