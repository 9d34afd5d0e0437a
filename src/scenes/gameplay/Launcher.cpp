#include "scenes/gameplay/Launcher.h"

#include "board/launcher/BubbleRing.h"
#include "board/launcher/Shooter.h"
#include "board/launcher/TrailOutline.h"
#include "engine/core/Time.h"
#include "scenes/Widgets.h"
#include "scenes/gameplay/BubbleTemplate.h"
#include "scenes/gameplay/GameplayLayout.h"
#include "services/audio/AudioManager.h"
#include "shell/fitting/WorldCover.h"

namespace Velloran::Fizzlark {
namespace {

// From the shoot point.
constexpr Vec2 NestAt{0, -0.42f};
constexpr Vec2 LarkAt{1.3f, -0.3f};
/// Low enough for the flattest shot of the largest bubbles to pass over it.
constexpr Vec2 HolderAt{-1.3f, -0.36f};

constexpr float NextBubbleScale = 0.82f;
constexpr Vec2 SwapArea{0.9f, 0.9f};

/// All of it lies under the bubbles.
enum Order { Nest = -7, Lark, SwapArrows, Holder, Ribbon, Barrel };

/// The lark's breathing: it rises and stretches a little.
class IdleBob : public Component {
    void OnCreate() override { rest = GetNode().LocalPosition(); }

    void OnUpdate() override {
        constexpr double RadiansPerSecond = 2.6;
        constexpr float Rise = 0.018f;
        constexpr float Stretch = 0.02f;
        const auto swing = static_cast<float>(std::sin(RadiansPerSecond * Time::Now()));
        GetNode().SetLocalPosition(rest + Vec2{0, Rise * swing});
        GetNode().SetLocalScale({1 - Stretch * swing, 1 + Stretch * swing});
    }

    Vec2 rest{0, 0};
};

/// Runs an unbroken ribbon under the trail's beads, which bunch up and leave gaps. It goes on the launcher's node,
/// after the `Shooter`, and follows the trail's two rings.
class TrailRibbon : public Component {
public:
    /// Each a unit long, pointing right.
    Ref<SpriteRenderer> firstLeg;
    Ref<SpriteRenderer> lastLeg;

private:
    void OnStart() override {
        Node* trail = GetNode().FindChild("AimTrailRoot");
        if (!trail) return;
        bounce = trail->FindChild("BounceMarker")->Get<SpriteRenderer>();
        landing = trail->FindChild("LandingMarker");
    }

    void OnLateUpdate() override {
        constexpr float RingRadius = 0.2f;
        const bool aiming = landing && landing->IsActiveInTree();
        const bool bounces = aiming && bounce->color.a > 0;
        firstLeg->color.a = bounces ? 1 : 0;
        lastLeg->color.a = aiming ? 1 : 0;
        if (!aiming) return;
        const Vec2 corner = (bounces ? bounce->GetNode() : GetNode()).Position();
        Lay(firstLeg->GetNode(), GetNode().Position(), corner, 0);
        Lay(lastLeg->GetNode(), corner, landing->Position(), RingRadius);
    }

    static void Lay(Node& leg, Vec2 from, Vec2 to, float shortBy) {
        const Vec2 way = to - from;
        const float length = std::max(Length(way) - shortBy, 0.0f);
        leg.SetPosition(from + Normalized(way) * (length / 2));
        leg.SetRotation(Degrees(std::atan2(way.y, way.x)));
        leg.SetLocalScale({length, 1});
    }

    Ref<SpriteRenderer> bounce;
    Ref<Node> landing;
};

Node& AddAnchor(Node& parent, std::string name, Vec2 at) {
    Node& node = parent.AddChild(std::move(name));
    node.SetLocalPosition(at);
    return node;
}

Node& AddPart(Node& parent, std::string name, std::string_view art, Order order, Vec2 at = {0, 0}) {
    Node& node = AddAnchor(parent, std::move(name), at);
    auto& picture = node.Add<SpriteRenderer>();
    picture.sprite = Art(art);
    picture.SetSortingLayer("Gameplay");
    picture.SetSortingOrder(order);
    return node;
}

Node& AddHolder(Node& launcher) {
    Node& holder = AddPart(launcher, "Holder", "Launcher/holder", Holder, HolderAt);
    AddPart(holder, "SwapArrows", "Launcher/swap", SwapArrows);
    holder.Add<BubbleRing>().fitsSize = 0.54f;
    return holder;
}

void AddSwapButton(Node& canvas, Node& holder, Shooter& shooter) {
    Node& node = canvas.AddChild("SwapButton");
    node.Add<Image>().color = Colors::Clear;
    node.Add<Button>().Bind(shooter, &Shooter::SwapBubbles).Bind(shooter, [] {
        if (auto* audio = AudioManager::Instance()) audio->PlayButton();
    });
    auto& cover = node.Add<WorldCover>();
    cover.target = holder;
    cover.size = SwapArea;
}

/// Unseen: what the first hint draws its rim around.
void AddLauncherArea(Node& canvas, Node& launcher) {
    auto& cover = Box(canvas, LauncherArea, {}).Add<WorldCover>();
    cover.target = AddAnchor(launcher, "Middle", {0.06f, -0.02f});
    cover.size = {4.1f, 1.6f};
}

/// A narrow, dense stream of beads, so that the path reads as a line.
void StyleTrail(Shooter& shooter) {
    shooter.bubbleTrailSprite = Art("Launcher/trail");
    // Each bead draws random numbers: another count changes the colours that a seed deals.
    shooter.trailBubbleCount = 80;
    shooter.beamSpread = 0.03f;
    shooter.trailAnimSpeed = 0.35f;
    auto& outline = shooter.GetNode().Add<TrailOutline>();
    outline.beadSprite = Art("Launcher/trail_outline");
    outline.ringSprite = Art("Launcher/trail_ring");
    // The outlines overlap, so faint ones add up, and stronger ones would hide the loaded bubble.
    outline.alphaGain = 2.2f;

    Node& launcher = shooter.GetNode();
    auto& ribbon = launcher.Add<TrailRibbon>();
    ribbon.firstLeg = AddPart(launcher, "FirstLeg", "Launcher/trail_ribbon", Ribbon).Get<SpriteRenderer>();
    ribbon.lastLeg = AddPart(launcher, "LastLeg", "Launcher/trail_ribbon", Ribbon).Get<SpriteRenderer>();
}

} // namespace

Shooter& AddLauncher(Node& root, Node& canvas) {
    Node& launcher = AddAnchor(root, "Launcher", {0, GameplayLayout::ShootPointY});
    AddPart(launcher, "Nest", "Launcher/base", Nest, NestAt);
    AddPart(launcher, "Lark", "Launcher/lark", Lark, LarkAt).Add<IdleBob>();

    auto& shooter = launcher.Add<Shooter>();
    shooter.bubblePrefab = BubbleTemplate();
    shooter.wallLayers = LayerMask::Of({"Wall"});
    shooter.topPivot = AddPart(launcher, "Barrel", "Launcher/barrel", Barrel);
    shooter.topPivot->Add<BubbleRing>();
    shooter.shootPoint = launcher.AddChild("ShootPoint");
    shooter.previewPoint = AddAnchor(launcher, "PreviewPoint", HolderAt);
    shooter.previewPoint->SetLocalScale(NextBubbleScale);
    StyleTrail(shooter);

    AddSwapButton(canvas, AddHolder(launcher), shooter);
    AddLauncherArea(canvas, launcher);
    return shooter;
}

} // namespace Velloran::Fizzlark
