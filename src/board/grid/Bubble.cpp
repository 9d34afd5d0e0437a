/*
 * Gives a bubble its kind, its colour and the damage it can take, and keeps its sprite in step
 * with them. `SetBubbleType` sets the counters that `TakeDamage` and `TickSoap` later run down.
 * Colours go through `AssignColorByKey`, which tries one source of sprites after another and then
 * takes the result as the look that animations return to.
 */
#include "board/grid/Bubble.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "shell/themes/ThemeAdapters.h"
#include "shell/themes/ThemeManager.h"

namespace Velloran::Fizzlark {
namespace {

constexpr int IceHitPoints = 2;
constexpr int Unbreakable = -1;
constexpr int DefaultSoapTurns = 5;
constexpr Color RockTint{0.45f, 0.42f, 0.38f, 1};

} // namespace

// Static values would otherwise outlive the run. A bubble disabled after this cannot bring the
// count below 0, since `OnDisable` stops there.
void Bubble::ResetForNewRun() {
    activeCount = 0;
    cachedIceSprite = nullptr;
}

void Bubble::OnCreate() {
    body = GetNode().Get<Body>();
    bubbleCollider = GetNode().Get<Collider>();
    spriteRenderer = GetNode().Get<SpriteRenderer>();
    SyncVisualBaseline();
    HideOverlays();
}

void Bubble::SetBubbleType(BubbleType type, int soapTurns) {
    bubbleType = type;
    soapTurnsLeft = soapTurns;
    hitPoints = 1;
    if (type == BubbleType::Ice) {
        hitPoints = IceHitPoints;
        ShowIceOverlay();
    } else if (type == BubbleType::Wood) {
        hitPoints = Unbreakable;
        // Replaces any colour given before, so a colour assigned after this call would take the
        // rock's key away again.
        colorKey = RockKey;
        ApplyRockLook();
    } else if (type == BubbleType::Soap && soapTurns <= 0) {
        soapTurnsLeft = DefaultSoapTurns;
    }
}

void Bubble::ApplyRockLook() {
    if (!spriteRenderer) return;
    if (rockSprite) {
        spriteRenderer->sprite = rockSprite;
        spriteRenderer->color = Colors::White;
    } else if (!TryApplyThemeSprite(RockKey)) {
        // With neither sprite to be had, the present one stays and is darkened to look like a
        // rock.
        spriteRenderer->color = RockTint;
    }
    SyncVisualBaseline();
}

bool Bubble::IsIntactIce() const {
    return bubbleType == BubbleType::Ice && hitPoints >= IceHitPoints;
}

bool Bubble::TakeDamage() {
    // Must come before the countdown: a rock's -1 would drop to -2 and count as destroyed.
    if (bubbleType == BubbleType::Wood) return false;
    // Ice goes from 2 to 1 and cracks, then to 0 and is gone. Other kinds start at 1 and go at the
    // first hit.
    if (--hitPoints <= 0) return true;
    if (bubbleType == BubbleType::Ice) ShowCracks();
    return false;
}

bool Bubble::TickSoap() {
    // The kind is tested first, so other bubbles do not count down. A soap bubble with 5 turns
    // answers true on the fifth call.
    return bubbleType == BubbleType::Soap && --soapTurnsLeft <= 0;
}

void Bubble::AssignColorByKey(std::string key) {
    colorKey = std::move(key);
    // The key is already stored, so a bubble without a renderer can still be matched by colour.
    if (!spriteRenderer) return;
    auto* adapter = GetNode().Get<ThemeBubbleAdapter>();
    if ((adapter && adapter->TryApplyThemeSprite(colorKey)) || TryApplyThemeSprite(colorKey)) {
        SyncVisualBaseline();
    } else if (bubbleSprites.size() == spriteKeys.size()) {
        ApplyTableSprite();
        SyncVisualBaseline();
    } else {
        Log::Error("Bubble sprite mapping mismatch (bubbleSprites vs spriteKeys).");
    }
}

// Leaves the sprite alone when there is no theme or it lacks the key. Callers must have checked
// `spriteRenderer`.
bool Bubble::TryApplyThemeSprite(std::string_view key) {
    const ThemeManager* themes = ThemeManager::Instance();
    const SpritePtr themed = themes ? themes->GetBubbleSprite(key) : nullptr;
    if (themed) spriteRenderer->sprite = themed;
    return themed != nullptr;
}

// Relies on the caller's check that both lists are equally long: it makes the index valid, and a
// first key certain wherever there is a first sprite.
void Bubble::ApplyTableSprite() {
    if (const auto found = std::ranges::find(spriteKeys, colorKey); found != spriteKeys.end()) {
        spriteRenderer->sprite = bubbleSprites[static_cast<std::size_t>(found - spriteKeys.begin())];
    } else if (!bubbleSprites.empty() && bubbleSprites.front()) {
        spriteRenderer->sprite = bubbleSprites.front();
        // The key changes along with the sprite, so that the bubble matches as the colour it
        // shows. A blank first key counts as "R".
        const std::string missing = std::exchange(colorKey, IsBlank(spriteKeys.front()) ? "R" : spriteKeys.front());
        Log::Warning("Bubble: no sprite mapping found for key '{}'. Falling back to '{}'.", missing, colorKey);
    } else {
        Log::Warning("Bubble: no sprite mapping found for key '{}', and no fallback sprite available.", colorKey);
    }
}

} // namespace Velloran::Fizzlark
