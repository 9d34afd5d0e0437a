/*
 * Tests what a bubble does by itself: its look, its hits, its flight, its fall and its pop.
 * Bubbles come either from a level's rows, where they sit in the grid, or from `Loose`, which puts
 * them in the stage outside the grid. Timed effects are checked by stepping the game by a set
 * count of frames, so the numbers expected depend on the steps before them. A `Ref` turns false
 * once its bubble is destroyed, which is how the tests see that an effect has ended.
 */
#include <gtest/gtest.h>

#include "board/grid/Bubble.h"
#include "board/grid/IceSprite.h"
#include "board/grid/PopEffect.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "scenes/gameplay/BubbleTemplate.h"
#include "shell/themes/ThemeManager.h"
#include "support/TestGame.h"

namespace Velloran::Fizzlark {
namespace {

SpritePtr Art(const std::string& name) {
    return LoadSprite("Sprites/Bubbles/" + name);
}

SpritePtr Shown(const Ref<Node>& node) {
    return node->Get<SpriteRenderer>()->sprite;
}

Bubble& Loose(const std::string& colorKey, Vec2 position = {0, 0}) {
    Bubble& bubble = *Stage::Root().Instantiate(BubbleTemplate(), position).Get<Bubble>();
    bubble.AssignColorByKey(colorKey);
    return bubble;
}

// Needs a running level, as the scale comes from the grid. The bubble gets that scale before its
// baseline is synced, so that the baseline is the size it has on the board.
Bubble& Fly(const std::string& colorKey, Vec2 from, Vec2 velocity) {
    Bubble& shot = Loose(colorKey, from);
    shot.GetNode().SetLocalScale(GridManager::Instance()->BubbleScale());
    shot.SyncVisualBaseline();
    shot.LaunchPhysics(0.85f);
    shot.GetNode().Get<Body>()->SetType(BodyType::Dynamic);
    shot.GetNode().Get<Body>()->SetVelocity(velocity);
    return shot;
}

TEST(Bubble, WithoutAThemeItFallsBackOnItsOwnTable) {
    TestGame game = TestGame::Level({"G"});
    ThemeManager::Instance()->GetNode().Destroy();
    Bubble& bubble = Loose("B");
    EXPECT_EQ(Shown(bubble.GetNode()), Art("B"));
    // What a change of theme does to a rock.
    EXPECT_EQ(Shown(Loose(std::string(Bubble::RockKey)).GetNode()), Art("rock"));

    // Keys are matched by case: "b" is not "B", so the bubble takes the fallback's key as well as
    // its picture.
    bubble.AssignColorByKey("b");
    EXPECT_EQ(bubble.colorKey, "R");
    EXPECT_EQ(Shown(bubble.GetNode()), Art("R"));
    EXPECT_EQ(game.Logged("no sprite mapping found for key 'b'. Falling back to 'R'."), 1);

    // From here the steps build on each other. Without the first sprite there is no fallback, so
    // the bubble keeps the unknown key "Q" and goes on showing the R picture from the step before.
    // That picture also outlasts the mismatch below, where there are fewer keys than sprites.
    bubble.bubbleSprites.front() = nullptr;
    bubble.AssignColorByKey("Q");
    EXPECT_EQ(bubble.colorKey, "Q");
    EXPECT_EQ(game.Logged("key 'Q', and no fallback sprite available."), 1);

    bubble.spriteKeys.pop_back();
    bubble.AssignColorByKey("G");
    EXPECT_EQ(Shown(bubble.GetNode()), Art("R"));
    EXPECT_EQ(game.Logged("Bubble sprite mapping mismatch"), 1);

    // Without a rock sprite the kind is shown by a tint; once there is a sprite, the tint must go
    // back to white or it would darken the picture.
    bubble.SetBubbleType(BubbleType::Wood);
    EXPECT_EQ(bubble.GetSpriteRenderer()->color, (Color{0.45f, 0.42f, 0.38f, 1}));

    bubble.rockSprite = Art("rock");
    bubble.SetBubbleType(BubbleType::Wood);
    EXPECT_EQ(Shown(bubble.GetNode()), Art("rock"));
    EXPECT_EQ(bubble.GetSpriteRenderer()->color, Colors::White);
}

TEST(Bubble, ANewThemeDressesTheBoardAndLeavesRocksRocks) {
    TestGame game = TestGame::Level({"G ROCK"});
    ThemeManager::Instance()->SetTheme("candy");
    EXPECT_EQ(Shown(game.At({0, 0})->GetNode()), LoadSprite("Sprites/Candy/G"));
    EXPECT_EQ(Shown(game.At({1, 0})->GetNode()), LoadSprite("Sprites/Candy/rock"));
    EXPECT_EQ(game.At({1, 0})->colorKey, "WOOD");
    EXPECT_FALSE(game.At({1, 0})->TakeDamage());
}

TEST(Bubble, EachKindTakesItsHitsAndOnlySoapCountsItsTurns) {
    using enum BubbleType;
    struct Case {
        BubbleType type;
        int soapTurns;
        /// 0 for never.
        int hitsToBreak, turnsToBurst;
    };
    // Soap given no turns, or fewer than none, gets 5. The turns given to dust do nothing.
    const Case cases[] = {{Normal, 0, 1, 0}, {Ice, 0, 2, 0},  {Wood, 0, 0, 0},  {Dust, 4, 1, 0},
                          {Soap, 0, 1, 5},   {Soap, 3, 1, 3}, {Soap, -2, 1, 5}, {Soap, 1, 1, 1}};
    TestGame game = TestGame::Level({"G"});
    // Gives the number of the first call that returns true. Nine tries are more than the largest
    // count expected, 5, so 0 can stand for never.
    const auto count = [](const std::function<bool()>& until) {
        for (int times = 1; times <= 9; ++times) {
            if (until()) return times;
        }
        return 0;
    };
    for (const auto& [type, soapTurns, hitsToBreak, turnsToBurst] : cases) {
        SCOPED_TRACE(fmt::format("kind {}, {} turns", static_cast<int>(type), soapTurns));
        Bubble& bubble = Loose("B");
        bubble.SetBubbleType(type, soapTurns);
        // The ticks come before the hits on the same bubble, so this also shows that ticking wears
        // nothing else down: ice still needs its two hits afterwards.
        EXPECT_EQ(count([&] { return bubble.TickSoap(); }), turnsToBurst);
        if (type != Soap) {
            EXPECT_EQ(bubble.soapTurnsLeft, soapTurns);
        }
        EXPECT_EQ(count([&] { return bubble.TakeDamage(); }), hitsToBreak);
    }
}

TEST(Bubble, IceCracksFrameByFrameAndBreaksAtTheSecondHit) {
    TestGame game = TestGame::Level({"G B_ICE"});
    Bubble& ice = *game.At({1, 0});
    EXPECT_TRUE(ice.iceOverlay->IsActive());
    EXPECT_FALSE(ice.crackOverlay->IsActive() || ice.CanMatch() || game.At({0, 0})->iceOverlay->IsActive());

    // The first hit only swaps the overlays, and from then on the bubble can match.
    EXPECT_FALSE(ice.TakeDamage());
    EXPECT_TRUE(!ice.iceOverlay->IsActive() && ice.crackOverlay->IsActive() && ice.CanMatch());
    EXPECT_EQ(Shown(ice.crackOverlay), Art("crack_0"));
    game.Step(8);
    EXPECT_EQ(Shown(ice.crackOverlay), Art("crack_2"));
    // One long frame and another after it leave the last picture in place: the end of the
    // animation does not break the bubble, only the second hit does.
    game.Step(2);
    game.StepBy(0.3);
    game.Step();
    EXPECT_EQ(Shown(ice.crackOverlay), Art("crack_3"));
    EXPECT_TRUE(ice.TakeDamage());
}

TEST(Bubble, IceWithoutAnOverlayPaintsOneThatAllShare) {
    TestGame game = TestGame::Level({"G B"});
    for (Bubble* bubble : game.Grid().GetAllBubbles()) {
        bubble->iceOverlay = nullptr;
        bubble->SetBubbleType(BubbleType::Ice);
    }
    const auto* frost = game.At({0, 0})->GetNode().FindChild("IceOverlay_Runtime")->Get<SpriteRenderer>();
    EXPECT_EQ(frost->sprite, Shown(game.At({1, 0})->iceOverlay));
    EXPECT_EQ(frost->sprite->Bounds(), Art("G")->Bounds());
    EXPECT_EQ(std::pair(frost->SortingLayer(), frost->SortingOrder()), std::pair(std::string("Gameplay"), 1));

    // A half goes to the even side, so 128.5 gives 128 and 129.5 gives 130; a width of 40 is
    // raised to 64.
    for (const auto& [width, side] : {std::pair(128.5f, 128), {129.5f, 130}, {40.0f, 64}}) {
        const auto covered = std::make_shared<Sprite>(Sprite{.rect = {{0, 0}, {width, 10}}});
        EXPECT_EQ(PaintIceSprite(covered)->texture->Size(), Int2(side, side));
    }
    EXPECT_EQ(PaintIceSprite(nullptr)->Bounds().size.x, 150.0f / 350);
}

TEST(Bubble, AShotSticksToABubbleOrTheCeilingAndPassesThroughWhatFalls) {
    TestGame game = TestGame::Level({"G - - - - B"});
    game.Settle();
    const auto below = [&game](Cell cell) { return game.Grid().CellToWorld(cell) - Vec2{0, 3}; };
    // This one falls in the path of the first shot, halfway to the ceiling. If the shot stuck to
    // it, R would be missing from row 0 below.
    Loose("Y", below({3, 0}) + Vec2{0, 1.5f}).Drop();
    const Bubble& atCeiling = Fly("R", below({3, 0}), {0, 10});
    const Bubble& atBubble = Fly("P", below({5, 1}), {0, 10});
    // In flight the collider is 0.85 of its size; on the board it is back at the full 0.215.
    EXPECT_FLOAT_EQ(atBubble.GetNode().Get<CircleCollider>()->radius, 0.215f * 0.85f);
    game.Settle();

    EXPECT_EQ(game.Board(), Rows({"G - - R - B", "- - - - - P"}));
    EXPECT_EQ(atCeiling.GetNode().Get<CircleCollider>()->radius, 0.215f);
    EXPECT_EQ(game.GridFaults(), "");
}

TEST(Bubble, ADroppedOneFadesLandsSquashesAndGoes) {
    TestGame game = TestGame::Level({"G"});
    const int before = Bubble::ActiveCount();
    const Ref<Bubble> bubble = Loose("R", {0, 3});
    // A plain reference, which must not be read after the last run below, when the bubble is gone.
    // Only the `Ref` can tell that.
    const Node& node = bubble->GetNode();
    EXPECT_EQ(Bubble::ActiveCount(), before + 1);
    bubble->Drop(1);
    EXPECT_EQ(node.Get<Body>()->Velocity(), Vec2(0, -1));
    game.Run(0.5);
    EXPECT_NEAR(bubble->GetSpriteRenderer()->color.a, 0.7f, 0.01f);
    EXPECT_NEAR(node.LocalScale().x, 0.9f, 0.01f);

    ASSERT_TRUE(game.RunUntil([&] { return !bubble->isFalling; }));
    const Vec2 landedAt = node.Position();
    EXPECT_EQ(game.sound.played.back().path, "pop");
    EXPECT_FLOAT_EQ(game.sound.played.back().pitch, 0.8f);
    game.Step(4);
    // The squash widens to 1.35 and flattens to 0.65. Comparing the two axes leaves out the scale
    // that the fall has already taken off.
    EXPECT_NEAR(node.LocalScale().x / node.LocalScale().y, 1.35f / 0.65f, 0.01f);
    EXPECT_EQ(node.Position(), landedAt);
    game.Run(0.4);
    EXPECT_FALSE(bubble);
    EXPECT_EQ(Bubble::ActiveCount(), before);
}

TEST(Bubble, APopPlaysItsColoursFramesOrElseShrinks) {
    TestGame game = TestGame::Level({"G"});
    const Ref<Bubble> framed = Loose("B");
    const Ref<Bubble> plain = Loose("B");
    // The first set of a colour decides, in whatever case its key is written.
    plain->popFrameSets.insert(plain->popFrameSets.begin(), {"b", {}});
    for (const auto& bubble : {framed, plain}) game.Grid().Run(game.Grid().PopAndDestroyBubble(bubble, 1));

    // Six steps in, the plain bubble is halfway through its shrinking and fading, while the framed
    // one is still opaque and slightly swollen. The framed one fades only later, and both are gone
    // by step 13.
    game.Step(6);
    EXPECT_EQ(Shown(framed->GetNode()), Art("pop_B_2"));
    EXPECT_NEAR(framed->GetNode().LocalScale().x, 1.08f, 1e-3f);
    EXPECT_EQ(framed->GetSpriteRenderer()->color.a, 1);
    EXPECT_NEAR(plain->GetNode().LocalScale().x, 0.5f, 1e-3f);
    EXPECT_NEAR(plain->GetSpriteRenderer()->color.a, 0.5f, 1e-3f);
    game.Step(5);
    EXPECT_NEAR(framed->GetSpriteRenderer()->color.a, 1.0f / 3, 1e-3f);
    game.Step(2);
    EXPECT_FALSE(framed || plain);
}

TEST(PopEffect, BurstsInItsColourAndClearsItselfAway) {
    TestApp app([](Node&) {});
    const auto build = [](Node& node) {
        node.Add<ParticleEmitter>();
        node.Add<PopEffect>();
    };
    // An empty template must spawn nothing: the only emitter found below is the yellow one.
    PopEffect::Spawn({}, {0, 0}, Colors::Black);
    PopEffect::Spawn({"Pop", build}, {1, 2}, Colors::Yellow);
    app.Step();
    const Ref<ParticleEmitter> particles = Stage::Find<ParticleEmitter>();
    EXPECT_EQ(particles->startColor, Colors::Yellow);
    EXPECT_GT(particles->ParticleCount(), 0);
    app.Run(1.1);
    EXPECT_EQ(Stage::Root().ChildCount(), 0);
}

} // namespace
} // namespace Velloran::Fizzlark
