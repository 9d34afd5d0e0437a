/*
 * Builds the node used for each bubble, on the board as in the launcher: a sprite, a circle
 * collider, a kinematic body, a theme adapter and the `Bubble` with its ice and crack overlays.
 * The art is loaded when the template is made, not when a node is built from it. Every node built
 * from one template therefore draws on the same set.
 */
#include "scenes/gameplay/BubbleTemplate.h"

#include <fmt/core.h>

#include "board/grid/BoardTags.h"
#include "board/grid/Bubble.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "shell/themes/ThemeAdapters.h"

namespace Velloran::Fizzlark {
namespace {

// Half of the 0.43 that a bubble measures across.
constexpr float Radius = 0.215f;
constexpr int PopFrameCount = 5;
constexpr int CrackFrameCount = 4;

SpritePtr BubbleSprite(std::string_view name) {
    return LoadSprite(fmt::format("Sprites/Bubbles/{}", name));
}

// Numbering starts at 0: `Frames("crack", 4)` loads "crack_0" to "crack_3", in that order.
std::vector<SpritePtr> Frames(std::string_view name, int count) {
    std::vector<SpritePtr> frames;
    frames.reserve(count);
    for (int i = 0; i < count; ++i) frames.push_back(BubbleSprite(fmt::format("{}_{}", name, i)));
    return frames;
}

/// Looked up once for all the bubbles of a level.
struct BubbleArt {
    // Runs parallel to `sprites`: the key at an index names the picture at the same index, so both
    // lists must grow together. Each entry of `pops` carries its own key instead.
    std::vector<std::string> keys{"R", "G", "B", "Y", "O", "V", "P"};
    std::vector<SpritePtr> sprites;
    std::vector<BubblePopFramesEntry> pops;
    SpritePtr ice = BubbleSprite("ice");
    std::vector<SpritePtr> cracks = Frames("crack", CrackFrameCount);

    BubbleArt() {
        for (const std::string& key : keys) {
            sprites.push_back(BubbleSprite(key));
            pops.push_back({key, Frames("pop_" + key, PopFrameCount)});
        }
        // A change of theme colours every bubble anew by its key, rocks included.
        keys.emplace_back(Bubble::RockKey);
        // Added after the loop, so the rock has a key and a sprite but no pop frames: eight keys
        // and sprites, seven pop sets.
        sprites.push_back(BubbleSprite("rock"));
    }
};

Node& Show(Node& node, SpritePtr sprite, int order) {
    auto& renderer = node.Add<SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    renderer.SetSortingLayer("Gameplay");
    renderer.SetSortingOrder(order);
    return node;
}

void BuildBubble(Node& node, const BubbleArt& art) {
    node.SetTag(BoardTags::Bubble);
    node.SetLayer("Gameplay");
    Show(node, art.sprites.front(), 0);
    node.Add<CircleCollider>().radius = Radius;
    auto& body = node.Add<Body>(BodyType::Kinematic);
    body.gravityScale = 0;
    body.freezeRotation = true;
    node.Add<ThemeBubbleAdapter>();

    auto& bubble = node.Add<Bubble>();
    bubble.spriteKeys = art.keys;
    bubble.bubbleSprites = art.sprites;
    bubble.popFrameSets = art.pops;
    // No `rockSprite`: it would win over the theme's rock.
    bubble.crackFrames = art.cracks;
    // Order 1 puts both overlays over the bubble's own picture, which has order 0.
    bubble.iceOverlay = Show(node.AddChild("IceOverlay"), art.ice, 1);
    bubble.crackOverlay = Show(node.AddChild("CrackOverlay"), art.cracks.front(), 1);
}

} // namespace

Template BubbleTemplate() {
    // The builder shares ownership of the art, which thus outlives this call for as long as a copy
    // of the builder exists.
    return {"Bubble", [art = std::make_shared<const BubbleArt>()](Node& node) { BuildBubble(node, *art); }};
}

} // namespace Velloran::Fizzlark
