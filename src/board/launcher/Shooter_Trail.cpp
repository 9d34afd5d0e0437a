/*
 * Draws the aim trail as a pool of beads drifting along the predicted path in five lanes, with a
 * ring at the bounce and one at the landing point. The pieces are made once and then only moved,
 * scaled and recoloured, so aiming creates no nodes. Each frame of animation reads the path
 * stretches and the beam colour that other parts of the `Shooter` have set. The sprites must exist
 * before the pool is built, since the pieces take them then.
 */
#include <array>

#include <fmt/core.h>

#include "board/launcher/Shooter.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"

namespace Velloran::Fizzlark {
namespace {

constexpr int DiscPixels = 32;
constexpr int RingPixels = 64;

/// How the pool is shared among the lanes, from one side to the other.
constexpr std::array LaneWeights{2, 4, 5, 4, 2};
// The sum of `LaneWeights`; change both together, or the lanes' shares no longer add up to the
// pool.
constexpr double TotalLaneWeight = 17;
constexpr int OutermostLane = 2;
constexpr float OwnSpriteScale = 0.35f;

constexpr int BeamOrder = 10;
constexpr int MarkerOrder = 11;
constexpr float TrailDepth = -0.1f;
constexpr float ShortestPath = 0.01f;
/// Degrees a second.
constexpr float BounceMarkerSpin = 110;

struct BeamTint {
    std::string_view key;
    Color color;
};

constexpr std::array<BeamTint, 7> BeamTints{{
    {"R", {1, 0.22f, 0.22f}},
    {"G", {0.2f, 0.85f, 0.3f}},
    {"B", {0.25f, 0.65f, 1}},
    {"Y", {1, 0.92f, 0.1f}},
    {"O", {1, 0.6f, 0.1f}},
    {"V", {0.7f, 0.3f, 1}},
    {"P", {1, 0.4f, 0.85f}},
}};

/// A soft white disc or ring, one unit across.
SpritePtr MakeCircleSprite(int size, bool ringOnly) {
    const float half = static_cast<float>(size) / 2;
    const float radius = half - 1;
    // Opacity rises from both edges towards the middle of the band. At 64 pixels the band runs
    // from about 19.2 to 31 pixels out and peaks near 0.61, so the ring is never solid.
    const auto ring = [=](float d) { return Clamp01(std::min(radius - d, d - 0.62f * radius) / (0.3f * half)); };
    // At 32 pixels the body holds 0.85 and fades over the last 2.4 pixels before the radius of 15.
    const auto disc = [=](float d) {
        return std::max(0.85f * Clamp01((radius - d) / (0.15f * half)), 0.15f * std::min(d / radius, 1.0f));
    };

    Bitmap pixels({size, size});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Measuring from pixel centres keeps the shape symmetric in an even-sized bitmap.
            const float d = Distance(Vec2(x, y) + 0.5f, {half, half});
            pixels.Set(x, y, Colors::White.WithAlpha(ringOnly ? ring(d) : disc(d)));
        }
    }
    return MakeSprite(Texture::Create(std::move(pixels)), static_cast<float>(size));
}

/// Unseen until it is first animated.
SpriteRenderer& AddPiece(Node& root, std::string name, SpritePtr sprite, int order, float scale) {
    Node& node = root.AddChild(std::move(name));
    node.SetLocalScale(scale);
    node.SetDepth(TrailDepth);
    auto& piece = node.Add<SpriteRenderer>();
    piece.sprite = std::move(sprite);
    piece.color = Colors::Clear;
    piece.SetSortingLayer("Gameplay");
    piece.SetSortingOrder(order);
    return piece;
}

void ShowPiece(SpriteRenderer& piece, Vec2 position, float scale, Color color) {
    piece.GetNode().SetPosition(position);
    piece.GetNode().SetLocalScale(scale);
    piece.color = color;
}

/// Swings between -1 and 1 at that many radians a second.
float Swing(double rate, float phase = 0) {
    return static_cast<float>(std::sin(phase + rate * Time::Now()));
}

} // namespace

void Shooter::GenerateSprites() {
    circleSprite = MakeCircleSprite(DiscPixels, false);
    ringSprite = MakeCircleSprite(RingPixels, true);
}

void Shooter::BuildTrailPool() {
    trailRoot = GetNode().AddChild("AimTrailRoot");
    int lane = -OutermostLane;
    for (const int weight : LaneWeights) {
        const int share = RoundToInt(weight / TotalLaneWeight * trailBubbleCount);
        // Rounding can miss the total. For 30 beads the lanes ask for 4, 7, 9, 7 and 4, one too
        // many, so the last lane gets 3; for 10 they ask for only 9.
        for (int i = 0; i < share && std::ssize(beamBubbles) < trailBubbleCount; ++i) AddBeamBubble(lane);
        ++lane;
    }
    bounceMarker = AddPiece(*trailRoot, "BounceMarker", ringSprite, MarkerOrder, 0.38f);
    landingMarker = AddPiece(*trailRoot, "LandingMarker", ringSprite, MarkerOrder, 0.48f);
}

void Shooter::AddBeamBubble(int lane) {
    const auto across = static_cast<float>(lane);
    BeamBubble bubble{.layer = lane};
    // Lanes lie half a `beamSpread` apart, and the random part shifts a bead by at most 0.0875 of
    // it, so neighbouring lanes stay distinct.
    bubble.sideOffset = beamSpread * ((Random::Float() - 0.5f) * 0.35f + across) * 0.5f;
    // The middle lane gets scales from 0.06 to 0.22; the outermost get 0.7 of that.
    bubble.sizeScale = (1 - 0.15f * std::abs(across)) * (0.06f + 0.16f * Random::Float());
    if (bubbleTrailSprite) bubble.sizeScale *= OwnSpriteScale;
    bubble.baseSpeed = 0.45f + 0.8f * Random::Float();
    bubble.phaseOffset = 2 * Pi * Random::Float();
    // Random starting places spread the beads over the path from the first frame.
    bubble.frac = Random::Float();
    bubble.sr = AddPiece(*trailRoot, fmt::format("Beam_{}", beamBubbles.size()), activeTrailSprite, BeamOrder,
                         bubble.sizeScale);
    beamBubbles.push_back(bubble);
}

void Shooter::SetTrailVisible(bool visible) {
    if (trailRoot) trailRoot->SetActive(visible);
}

void Shooter::UpdateBeamColor() {
    // With no key yet, the beam keeps the colour it has.
    if (currentColorKey.empty()) return;
    const auto* tint = std::ranges::find(BeamTints, ToUpper(currentColorKey), &BeamTint::key);
    // A key outside the table gets the plain colour. Case does not matter, as the key is raised to
    // capitals before the search.
    beamColor = tint == BeamTints.end() ? PlainBeamColor : tint->color;
}

void Shooter::AnimateBeam() {
    const float totalLen = Distance(pathSegA_start, pathSegA_end) + Distance(pathSegA_end, pathSegB_end);
    // Guards the divisions by the length further down; the pieces then keep their last look.
    if (totalLen < ShortestPath) return;
    for (BeamBubble& bubble : beamBubbles) AnimateBeamBubble(bubble, totalLen);
    AnimateMarkers();
}

void Shooter::AnimateBeamBubble(BeamBubble& bubble, float totalLen) const {
    // Speed counts in shares of the path, so a bead needs as long for a short path as for a long
    // one.
    bubble.frac += bubble.baseSpeed * Time::Delta() * trailAnimSpeed;
    if (bubble.frac > 1) bubble.frac = 0;

    const auto outward = static_cast<float>(std::abs(bubble.layer));
    const float wobble = (0.02f + 0.015f * outward) * Swing(1.4, bubble.phaseOffset);
    const Vec2 aside = GetPerpAt(bubble.frac, totalLen) * (bubble.sideOffset + wobble);
    const float pulse = 0.9f + 0.1f * Swing(3.5, bubble.phaseOffset);

    const float laneFade = 1 - 0.5f * std::min(outward / 3, 1.0f);
    // Zero at both ends of the path, which hides the jump from the end back to the start.
    const float endFade = std::sin(Pi * bubble.frac);
    const float flicker = 0.82f + 0.18f * Swing(2.8, bubble.phaseOffset);
    ShowPiece(*bubble.sr, GetPathPoint(bubble.frac, totalLen) + aside, bubble.sizeScale * pulse,
              beamColor.WithAlpha(laneFade * endFade * flicker * 0.96f));
}

void Shooter::AnimateMarkers() {
    if (hasBounce) {
        // Runs from 0.2 to 1, so the ring shrinks and dims but never quite vanishes while there is
        // a bounce.
        const float beat = 0.6f + 0.4f * Swing(9);
        ShowPiece(*bounceMarker, pathSegA_end, 0.3f + 0.1f * beat, beamColor.WithAlpha(0.9f * beat));
        bounceMarker->GetNode().Rotate(BounceMarkerSpin * Time::Delta());
    } else {
        // Hidden by colour and not by switching off the node, so anything that follows the piece's
        // opacity fades with it.
        bounceMarker->color = Colors::Clear;
    }

    const float breath = 0.5f + 0.5f * Swing(5);
    ShowPiece(*landingMarker, pathSegB_end, 0.38f + 0.14f * breath, beamColor.WithAlpha(0.55f * breath));
}

} // namespace Velloran::Fizzlark
