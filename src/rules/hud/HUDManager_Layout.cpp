/*
 * Prepares the bar's art and places the bar, its stars and the score figure on the canvas.
 * EnsureScoreBarImageConfigured and SetupFillMask run once at the start, and LayOut runs then and
 * whenever the HUD's own size changes. LayOut goes from the bar to the stars and the figure,
 * because these are placed from the bar's rectangle. ApplyFillDisplay shows the progress, either
 * by the width of the mask or by the image's fill amount, and has to run again after the bar's
 * width changes.
 */
#include "engine/core/Screen.h"
#include "engine/core/Strings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "rules/hud/HUDManager.h"

namespace Velloran::Fizzlark {
namespace {

// As shares of the canvas's width.
constexpr float NarrowestBar = 0.35f;
constexpr float WidestBar = 0.95f;
constexpr float LowestBar = 18;
constexpr Vec2 TopCenter{0.5f, 1};

/// The share of the bar that is kept free of stars at each end.
constexpr float StarMargin = 0.1f;
constexpr float SmallestStar = 20;
// As shares of the bar's height.
constexpr float SmallestStarShare = 0.5f;
constexpr float LargestStarShare = 1.4f;

/// Gives bar art that has no borders some that hold its round ends, so that those do not stretch.
SpritePtr RebuildWithCapBordersIfNeeded(const SpritePtr& src) {
    constexpr float NarrowestSide = 6;
    constexpr float SideShareOfWidth = 0.4f;
    constexpr float SideShareOfHeight = 0.55f;
    constexpr float ThinnestCap = 3;
    constexpr float CapShareOfHeight = 0.12f;

    // Art with borders of its own is kept as it is.
    if (!src || !src->texture || src->border != Border{}) return src;
    const Vec2 size = src->rect.size;
    // Art of 200 by 40 gets sides of 22, the lesser of 80 and 22, and caps of 4.8.
    const float side = std::max(NarrowestSide, std::min(SideShareOfWidth * size.x, SideShareOfHeight * size.y));
    const float cap = std::max(ThinnestCap, CapShareOfHeight * size.y);
    // Works on a copy, since other images may share the sprite.
    auto rebuilt = std::make_shared<Sprite>(*src);
    rebuilt->border = {side, cap, side, cap};
    return rebuilt;
}

void MakeSliced(Image& image, float alpha) {
    image.sprite = RebuildWithCapBordersIfNeeded(image.sprite);
    image.mode = Image::Mode::Sliced;
    image.preserveAspect = false;
    image.SetAlpha(alpha);
}

/// In pixels; zero without a sprite.
Vec2 ArtSize(const Image& image) {
    return image.sprite ? image.sprite->rect.size : Vec2{0, 0};
}

void CoverParent(UiRect& rect) {
    rect.SetPivot(UiRect::Middle);
    rect.Stretch();
}

/// At its parent's full height, with no width yet.
void HangFromLeftEdge(UiRect& rect) {
    rect.SetAnchors({0, 0}, {0, 1});
    rect.SetPivot({0, 0.5f});
    rect.SetSizeOffset({0, 0});
    rect.SetAnchoredPosition({0, 0});
}

/// False, with nothing moved, when the rectangle's parent is no interface element.
bool CenterAtWorld(UiRect& rect, Vec2 worldPos) {
    if (!rect.ParentRect()) return false;
    rect.SetAnchor(UiRect::Middle);
    rect.SetPivot(UiRect::Middle);
    // Set after the pivot, so that the middle of the rectangle lands on the point.
    rect.GetNode().SetPosition(worldPos);
    return true;
}

} // namespace

void HUDManager::CacheCanvasReferences() {
    const Canvas* canvas = scoreBarFill ? scoreBarFill->GetNode().GetInParents<Canvas>() : nullptr;
    if (!canvas) canvas = GetNode().GetInParents<Canvas>();
    if (canvas) hudCanvasRect = canvas->GetRect();
    // Has to happen before SetupFillMask, which puts the mask between the fill and the bar: from
    // then on the fill's parent is the mask. A root already set is kept.
    if (!scoreBarRoot && scoreBarFill) scoreBarRoot = scoreBarFill->GetRect().ParentRect();
}

std::vector<Image*> HUDManager::BarImages() const {
    return scoreBarRoot ? scoreBarRoot->GetNode().GetAllInTree<Image>(Search::All) : std::vector<Image*>();
}

std::vector<Image*> HUDManager::BarBackgrounds() const {
    std::vector<Image*> images = BarImages();
    std::erase_if(images, [this](const Image* image) {
        // The fill is left out even if its own name has "bg" in it. Letter case does not matter.
        return scoreBarFill == image || !Contains(ToLower(image->GetNode().Name()), "bg");
    });
    return images;
}

void HUDManager::EnsureScoreBarImageConfigured() const {
    for (Image* image : BarImages()) image->takesHits = false;
    for (Image* background : BarBackgrounds()) MakeSliced(*background, barBgAlpha);

    if (!scoreBarFill || !(useMaskFill || forceFilledBarImage)) return;
    scoreBarFill->takesHits = false;
    if (useMaskFill) {
        MakeSliced(*scoreBarFill, barFillAlpha);
    } else {
        scoreBarFill->mode = Image::Mode::Filled;
    }
}

void HUDManager::SetupFillMask() {
    // Stays null when no mask can be set up, and ApplyFillDisplay then uses the fill amount.
    fillMaskRect = nullptr;
    if (!useMaskFill || !scoreBarFill || !scoreBarRoot) return;
    Node& fill = scoreBarFill->GetNode();
    // A mask already above the fill is used again, so no second one is nested inside it.
    if (!fill.GetInParents<RectMask>()) {
        if (!scoreBarFill->GetRect().ParentRect()) return;
        Node& mask = fill.Parent()->AddChild("BarFillMask");
        mask.Add<RectMask>();
        // The mask takes the fill's place among its siblings, which keeps the drawing order.
        mask.SetSiblingIndex(fill.SiblingIndex());
        fill.SetParent(&mask, Keep::Local);
    }
    fillMaskRect = fill.GetInParents<RectMask>()->GetRect();
    ConfigureFillInsideMask();
}

// Both start at the same left edge, so widening the mask uncovers the fill from the left while the
// fill itself stays put.
void HUDManager::ConfigureFillInsideMask() const {
    HangFromLeftEdge(*fillMaskRect);
    HangFromLeftEdge(scoreBarFill->GetRect());
}

void HUDManager::ApplyFillDisplay(float amount) const {
    if (!scoreBarFill) return;
    if (!IsFillMasked()) {
        scoreBarFill->fillAmount = Clamp01(amount);
        return;
    }
    // A bar that has no width yet counts as 1 wide.
    const float width = scoreBarRoot->Width() > 0 ? scoreBarRoot->Width() : 1;
    // For a bar 400 wide and an amount of 0.25, the mask is 100 wide and the fill stays 400, so
    // its art is not squeezed.
    fillMaskRect->SetWidth(Clamp01(amount) * width);
    scoreBarFill->GetRect().SetWidth(width);
}

void HUDManager::LayOut() {
    CacheCanvasReferences();
    if (!scoreBarRoot) return;
    AutoLayoutScoreBar();
    LayoutStarsOnBar();
    AutoLayoutHudTexts();
}

void HUDManager::AutoLayoutScoreBar() const {
    // If the root is the canvas itself, sizing it as a bar would resize the canvas.
    if (!autoLayoutForDevice || !scoreBarFill || !hudCanvasRect || scoreBarRoot == hudCanvasRect) return;
    const float share = useCompactLayoutPreset ? compactBarWidthPercent : barWidthPercent;
    const float margin = useCompactLayoutPreset ? compactTopMargin : topMargin;
    // A canvas 1080 wide gives a bar of 702 at the compact share of 0.65.
    const float width = std::clamp(share, NarrowestBar, WidestBar) * hudCanvasRect->Width();
    const float height = BarHeightFor(width);

    UiRect& bar = *scoreBarRoot;
    bar.SetAnchor(TopCenter);
    bar.SetPivot(TopCenter);
    // Negative because the bar hangs down from the top edge: the compact margin of 40 and the
    // extra 1 make -41 without a notch.
    bar.SetAnchoredPosition({0, -(std::max(margin, 0.0f) + SafeAreaInset() + std::max(safeAreaExtraTop, 0.0f))});
    bar.SetSize({width, height});

    for (const Image* background : BarBackgrounds()) {
        // A background deeper in the tree would cover its own parent, not the bar, so it is left
        // alone.
        if (background->GetRect().ParentRect() == &bar) CoverParent(background->GetRect());
    }
    // Under a mask the fill has to keep its left-edge placing.
    if (!IsFillMasked()) CoverParent(scoreBarFill->GetRect());
    // The mask's width is a length, not a share, so it is worked out again for the new bar.
    ApplyFillDisplay(displayedFillAmount);
    SyncSlicedImagePPU(height);
}

float HUDManager::BarHeightFor(float width) const {
    const float preset = useCompactLayoutPreset ? compactBarHeight : barHeight;
    if (!preserveSpriteAspectRatio) return std::max(preset, LowestBar);
    const float aspect = GetBarSpriteNativeAspectRatio();
    // At 702 wide, art ten times as wide as high asks for 70.2 and gets the limit of 50. The upper
    // bound is raised to the lower one if need be, as std::clamp requires.
    return std::clamp(aspect > 0 ? width / aspect : preset, LowestBar, std::max(maxBarHeight, LowestBar));
}

float HUDManager::SafeAreaInset() const {
    if (!useSafeAreaTopInset) return 0;
    const auto screenHeight = static_cast<float>(Screen::Height());
    const float notch = std::max(screenHeight - Screen::SafeArea().Max().y, 0.0f);
    // Turns pixels into canvas units, then weighs them: a notch of 100 on a screen 2400 high is 50
    // on a canvas 1200 high, and 14 at a weight of 0.28.
    return notch * hudCanvasRect->Height() / screenHeight * Clamp01(safeAreaTopInsetWeight);
}

// Width over height of the first art found, backgrounds before the fill; 0 when there is none. The
// caller must have checked that the fill is set.
float HUDManager::GetBarSpriteNativeAspectRatio() const {
    std::vector<Image*> candidates = BarBackgrounds();
    candidates.push_back(scoreBarFill.Get());
    for (const Image* image : candidates) {
        const Vec2 art = ArtSize(*image);
        if (art.y > 0) return art.x / art.y;
    }
    return 0;
}

// The round ends shrink with a bar that is lower than its art; they never grow.
void HUDManager::SyncSlicedImagePPU(float renderedHeight) const {
    for (Image* image : BarImages()) {
        const float pixels = ArtSize(*image).y;
        // An image without a sprite has a height of 0 and stops here, before its sprite is read
        // below.
        if (image->mode != Image::Mode::Sliced || pixels <= 0) continue;
        const float artHeight = pixels * Canvas::ReferencePixelsPerUnit / std::max(image->sprite->pixelsPerUnit, 1.0f);
        // Art that would stand 72 high in a bar of 36 gives 2, which halves its borders. In a bar
        // of 90 the result of 0.8 is raised to 1.
        image->pixelsPerUnitMultiplier = std::max(artHeight / renderedHeight, 1.0f);
    }
}

void HUDManager::LayoutStarsOnBar() const {
    if (!autoPositionStars || !scoreBarFill) return;
    const Rect bar = scoreBarRoot->LocalRect();
    const float wanted = bar.size.y * std::max(starsScaleToBarHeight, SmallestStarShare);
    // The smallest size wins over the share: a bar of 36 wants 18 and gets 20, while a bar of 50
    // gets 25.
    const float side = wanted < SmallestStar ? SmallestStar : std::min(wanted, LargestStarShare * bar.size.y);

    for (std::size_t i = 0; i < StarCount; ++i) {
        Image* star = Star(i);
        // On a bar 400 wide that starts at -200, a step of 0 lands at -160 and a step of 0.5 at 0.
        const float x = bar.min.x + bar.size.x * Lerp(StarMargin, 1 - StarMargin, normalizedStarSteps[i]);
        // Goes through world space because a star may hang under another parent than the bar. A
        // star that is unset, or whose parent is no interface element, is skipped.
        if (!star || !CenterAtWorld(star->GetRect(), scoreBarRoot->GetNode().ToWorld({x, starsYOffset}))) continue;
        star->GetRect().SetSize({side, side});
        star->GetNode().SetLocalScale(1);
        // Keeps a mask above the star from clipping it.
        star->maskable = false;
        star->GetNode().MoveToFront();
    }
}

void HUDManager::AutoLayoutHudTexts() const {
    if (!autoLayoutHudTexts || !scoreText) return;
    scoreText->GetNode().SetActive(!hideNumericScoreText);
    if (hideNumericScoreText) return;
    // Measured from the bar's pivot, so the bar must have been placed first.
    CenterAtWorld(scoreText->GetRect(), scoreBarRoot->GetNode().ToWorld(scoreTextOffsetFromBar));
}

} // namespace Velloran::Fizzlark
