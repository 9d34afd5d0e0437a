/*
 * Plays whole games, or bare apps with little more than a canvas, frame by frame and checks what
 * the HUD, the combo word and the danger overlay then show. A test acts by shooting, clicking or
 * raising the referee's events directly, lets frames pass, and reads the result from the live
 * scene by node name. Whatever is animated needs those frames between the act and the check. The
 * small helpers boil the scene down to one figure, such as the bar's fill or the number of lit
 * stars. Tests that need unusual settings or canvases build their own scene, so that one change
 * can be judged alone.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "rules/hud/ComboDisplay.h"
#include "rules/hud/DangerWarningOverlay.h"
#include "rules/hud/HUDManager.h"
#include "scenes/Widgets.h"
#include "services/audio/AudioManager.h"
#include "support/Allocations.h"
#include "support/Lookups.h"
#include "support/TestGame.h"

namespace Velloran::Fizzlark {
namespace {

constexpr float Tolerance = 1e-3f;
/// Long enough for the fill to arrive and the last sparkle to go.
constexpr double Calm = 2;

// Looked up afresh on each call, so it still finds the right HUD after a test has loaded another
// level.
HUDManager& Hud() {
    return Named<HUDManager>("HUD");
}

float Fill() {
    // The fill is seen through a mask that widens, so its share is mask width over bar width. This
    // holds only in mask mode with the HUD's own mask; the test of the other modes reads its
    // figures elsewhere.
    return Named<UiRect>("BarFillMask").Width() / Named<UiRect>("StarBar").Width();
}

int LitStars() {
    // Any colour but the locked one counts as lit, so a star counts from the first frame its
    // colour changes.
    const auto isLit = [](const Ref<Image>& star) { return star->color != Hud().starLockedColor; };
    return static_cast<int>(std::ranges::count_if(Hud().scoreStars, isLit));
}

int CountNodes(std::string_view name) {
    const auto isNamed = [name](const UiRect* rect) { return rect->GetNode().Name() == name; };
    return static_cast<int>(std::ranges::count_if(Stage::FindAll<UiRect>(), isNamed));
}

int Sparkles() {
    return CountNodes("ScoreSparkle(Clone)");
}

// ---- Moves, score and sound

TEST(Hud, TheMovesPopAsTheyChangeAndWarnFromFive) {
    TestGame game = TestGame::Level({"R G B"}, {.moves = 7});
    game.Run(0.5);
    Label& moves = *Hud().movesText;
    EXPECT_EQ(moves.Text(), "7");

    // Text, resting colour, peak scale and lowest alpha. Six is still an ordinary figure; five is
    // the first to turn red, grow further and blink.
    const std::tuple<std::string, Color, float, float> cases[] = {{"6", Colors::White, 1.25f, 1},
                                                                  {"5", {1, 0.2f, 0.2f, 1}, 1.4f, 0.4f}};
    for (const auto& [text, color, peak, dimmest] : cases) {
        SCOPED_TRACE(text);
        game.Referee().OnBubbleFired();
        EXPECT_EQ(moves.Text(), text);
        // The pop is caught at its peak after six frames and the blink at its dimmest five frames
        // later, so changing either animation's timing means changing these counts.
        game.Step(6);
        EXPECT_NEAR(moves.GetNode().LocalScale().x, peak, 0.02f);
        game.Step(5);
        EXPECT_NEAR(moves.color.a, dimmest, 0.01f);
        game.Run(0.3);
        EXPECT_EQ(moves.color, color);
        EXPECT_EQ(moves.GetNode().LocalScale().x, 1);
    }

    game.Referee().OnShotsChanged.Raise(5);
    game.Step(6);
    EXPECT_EQ(moves.GetNode().LocalScale().x, 1) << "the same figure does not pop again";

    // This takes the count to 4 and starts a new blink, which the jump to 9 interrupts after three
    // frames. The colour comparison includes alpha, so a blink left running would show.
    game.Referee().OnBubbleFired();
    game.Step(3);
    game.Referee().OnShotsChanged.Raise(9);
    game.Step(8);
    EXPECT_EQ(moves.color, Colors::White) << "the warning's blink has stopped";
}

TEST(Hud, TheMuteButtonSwitchesAllSoundAndShowsHowItIs) {
    TestGame game = TestGame::Level({"R G B"});
    AudioManager& audio = *AudioManager::Instance();
    const Image& glyph = *Stage::FindNode("MuteButton")->FindChild("Glyph")->Get<Image>();
    // Kept to show at the end that clicking the button does not also fire a bubble.
    const int moves = game.Referee().ShotsRemaining();

    game.Click("MuteButton");
    EXPECT_TRUE(audio.BGMMuted() && audio.SFXMuted());
    EXPECT_EQ(glyph.sprite, Art("Glyphs/sound_off"));

    // Now only the effects are muted, and the glyph must show sound as on. The opposite mix
    // follows, music muted and effects on, where a click must unmute both rather than mute the
    // rest.
    audio.SetBGMMuted(false);
    game.Step();
    EXPECT_EQ(glyph.sprite, Art("Glyphs/sound_on"));

    audio.SetBGMMuted(true);
    audio.SetSFXMuted(false);
    game.Click("MuteButton");
    EXPECT_FALSE(audio.BGMMuted() || audio.SFXMuted());
    EXPECT_EQ(game.Referee().ShotsRemaining(), moves);
}

// ---- The star bar

TEST(Hud, TheBarShowsTheShareOfTheStartingBubblesThatIsGone) {
    // The two R go with the shot, and the B hanging below them drops: 3 of 10 gone, a fill of 0.3
    // * 0.76 = 0.228. The shot bubble itself adds nothing to the share. Eleven cells are filled
    // here, yet the total expected is ten.
    TestGame game = TestGame::Level({"R R - G G - Y Y_ICE _ICE P P", "B - - - - - - - - ROCK"});
    game.Shoot("R", {2, 0});
    game.Settle();
    game.Run(Calm);
    EXPECT_NEAR(Fill(), 0.3f * 0.76f, Tolerance) << "two popped and one dropped, of ten";
    EXPECT_EQ(LitStars(), 0);
    EXPECT_EQ(Hud().scoreText->Text(), "50");
    EXPECT_FALSE(Hud().scoreText->GetNode().IsActive());

    // Two G bring the share to 5 of 10, so the fill heads for 0.38. It passes the first star at
    // 0.36 on the way, which is why the star is awaited and the fill read in that very frame.
    game.Shoot("G", {5, 0});
    ASSERT_TRUE(game.RunUntil([] { return LitStars() == 1; }));
    EXPECT_NEAR(Fill(), 0.36f, 0.01f);
    EXPECT_EQ(CountNodes("StarGlowBurst"), 1);
    game.Run(Calm);
    EXPECT_NEAR(Fill(), 0.5f * 0.76f, Tolerance);
    EXPECT_EQ(CountNodes("StarGlowBurst"), 0);

    // Shots that stick put bubbles back, but take no progress away.
    for (const int column : {0, 1, 2}) game.Shoot(column == 1 ? "B" : "R", {column, 0});
    game.Settle();
    // Reports a match without removing anything, so the HUD has cause to work out its progress
    // again while the grid is fuller than before.
    game.Referee().OnBubblesMatched(3, {0, 0});
    game.Run(Calm);
    EXPECT_NEAR(Fill(), 0.5f * 0.76f, Tolerance);
}

// Four bubbles are on the grid and the shot clears two of them, so half of 0.76 is expected, or
// 0.38.
TEST(Hud, WithoutTheLevelsOwnRecordTheGridIsCounted) {
    TestGame game = TestGame::Level({"R R - G B"});
    // No such level exists, so the first stands in for it.
    game.PlayLevel(999);
    game.Shoot("R", {2, 0});
    game.Run(Calm);
    EXPECT_NEAR(Fill(), 0.5f * 0.76f, Tolerance);
}

TEST(Hud, SparklesGoByThePointsAndFlyFromTheGroupToTheFillsEnd) {
    TestGame game = TestGame::Level(BoardRows(3, "R G B Y R G B Y R G"));
    const Vec2 group{1, 0.5f};
    for (const auto& [dropped, sparkles] : {std::pair{1, 3}, {7, 4}, {30, 10}}) {
        SCOPED_TRACE(dropped);
        // Read before the drop is reported, since this is the point the sparkles are expected to
        // fly to.
        const float fillEnd = Named<UiRect>("BarFillMask").ScreenRect().Max().x;
        game.Referee().OnBubblesUnsupportedDropped(dropped, group);
        EXPECT_EQ(Sparkles(), sparkles);

        // The reference turns false once the node is destroyed, so `at` keeps the last position
        // seen while the sparkle lived. That is compared with the fill's end below.
        const Ref<Node> sparkle = Stage::FindNode("ScoreSparkle(Clone)");
        Vec2 at = sparkle->Position();
        EXPECT_LT(Distance(at, TestGame::OnScreen(group)), 40);
        ASSERT_TRUE(game.RunUntil([&] {
            if (sparkle) at = sparkle->Position();
            return Sparkles() == 0;
        }));
        EXPECT_LT(Distance(at, {fillEnd, Named<UiRect>("StarBar").ScreenRect().Center().y}), 0.5f);
        game.Run(Calm);
    }

    // The score must rise before the pop is reported, because the burst is sized by the points
    // gained. Three bubbles give 3 sparkles in the win test below; with 200 points behind them
    // they give 5.
    game.Referee().OnScoreChanged.Raise(game.Score() + 200);
    game.Referee().OnBubblesPopped.Raise(3, group);
    EXPECT_EQ(Sparkles(), 5) << "a streak's points count, not the bubbles";
}

TEST(Hud, AWinFillsTheBarToTheStarsEarned) {
    // Two moves are spent in both cases, one by the bare fired event and one by the real shot.
    // Against an optimum of 2 that earns three stars and a full bar; against 1 it earns two stars
    // and 0.76.
    for (const auto& [optimalMoves, stars, fill] : {std::tuple{2, 3, 1.0f}, {1, 2, 0.76f}}) {
        SCOPED_TRACE(stars);
        TestGame game = TestGame::Level({"R R - G G B B Y Y"},
                                        {.moves = 12, .optimalMoves = optimalMoves, .goals = {{"popcolor", "R", 2}}});
        game.Referee().OnBubbleFired();
        game.Shoot("R", {2, 0});
        ASSERT_TRUE(game.RunUntil([&] { return game.Referee().IsGameOver(); }));
        // Time for six of the leftover moves, at 0, 0.1 and so on to 0.5 s, with three sparkles
        // each. With the group's three that makes 21, all still in flight, and the stars are not
        // yet all lit.
        game.Run(0.55);
        EXPECT_EQ(Sparkles(), 3 + 6 * 3) << "the group's burst, then one for each of the ten moves left, 0.1 s apart";
        EXPECT_LT(LitStars(), stars);
        game.Run(Calm);
        EXPECT_NEAR(Fill(), fill, Tolerance);
        EXPECT_EQ(LitStars(), stars);
    }
}

// ---- Layout

TEST(Hud, TheTopBarHoldsEverythingSideBySideOnEveryScreen) {
    TestGame game = TestGame::Level({"R G B"});
    for (const Device& device : {Screens::Tablet, Screens::NotchedPhone, Screens::Phone}) {
        SCOPED_TRACE(device.screen.y);
        game.Resize(device.screen, device.insets);
        const Rect top = Named<UiRect>("TopBar").ScreenRect();
        // The right end of the widget before. Each next one must start beyond it, which checks
        // both the order and that none overlap.
        float edge = top.min.x;
        for (const auto* name : {"MovesBadge", "StarBar", "MuteButton"}) {
            const Rect rect = Named<UiRect>(name).ScreenRect();
            EXPECT_GT(rect.min.x, edge) << name;
            EXPECT_TRUE(top.Contains(rect.min) && top.Contains(rect.Max())) << name;
            edge = rect.Max().x;
        }

        const Rect bar = Named<UiRect>("StarBar").ScreenRect();
        EXPECT_NEAR(bar.size.x, Hud().compactBarWidthPercent * top.size.x, 0.01f);
        const float steps[] = {Hud().firstStarStep, Hud().secondStarStep};
        for (std::size_t i = 0; i < std::size(steps); ++i) {
            const Vec2 fillEnd{bar.min.x + steps[i] * bar.size.x, bar.Center().y};
            EXPECT_TRUE(Hud().scoreStars[i]->GetRect().ContainsScreenPoint(fillEnd)) << "lights as the fill gets there";
        }
    }
}

/// A HUD with its default settings, no referee and no grid, on a canvas of the reference size.
class BareHud : public TestApp {
public:
    explicit BareHud(const std::function<void(HUDManager&)>& change, Int2 artSize = {1200, 120}) {
        // Captures by value, so the scene builder owns its copy of `change` and does not depend on
        // the constructor's arguments.
        const auto build = [=](Node& root) {
            Node& canvas = AddCanvas(root);
            auto& hud = Cover(canvas, "HUD").Add<HUDManager>();
            Node& bar = Box(canvas, "StarBar", {});
            const SpritePtr art = MakeSprite(Texture::Create(Bitmap(artSize)));
            bar.AddChild("BarBG").Add<Image>().sprite = art;
            hud.scoreBarFill = bar.AddChild("Fill").Add<Image>();
            for (int i = 0; i < 3; ++i) hud.scoreStars.emplace_back(canvas.AddChild("Star").Add<Image>());
            hud.scoreText = canvas.AddChild("Score").Add<Label>();
            // Runs last, so a test can alter or replace any part built above before the first
            // frame lays out the bar.
            change(hud);
        };
        game.scenes = {{"Test", build}};
        Launch();
        // The inset lets the tests tell a bar that makes room for the notch from one that does
        // not.
        Resize({1350, 2400}, {100, 0});
    }
};

TEST(HudLayout, TheSettingsGiveTheBarAndItsStarsTheirSizes) {
    struct Case {
        std::function<void(HUDManager&)> change;
        Vec2 bar;
        float top;
        float star;
    };
    const auto freeHeight = [](float height) {
        return [height](HUDManager& hud) {
            hud.preserveSpriteAspectRatio = false;
            hud.compactBarHeight = height;
        };
    };
    // Change, bar size, distance from the top and star width. The widths fit a canvas 1080 units
    // wide: 702 is 0.65 of it, and asking for 0.3 gives 378, which is 0.35. The art is 10:1, so
    // 378 gives a height of 37.8, while 702 would give 70.2 and is held to 50. A height set freely
    // may pass 50 but not fall below 18. Stars are half the bar's height, kept from 20 to 70, so
    // 37.8 gives 20 and not 18.9.
    const Case cases[] = {
        {[](HUDManager&) {}, {702, 50}, 63.4f, 25},
        {[](HUDManager& hud) { hud.compactBarWidthPercent = 0.3f; }, {378, 37.8f}, 63.4f, 20},
        {[](HUDManager& hud) { hud.useCompactLayoutPreset = false; }, {820.8f, 50}, 79.4f, 25},
        {[](HUDManager& hud) { hud.useSafeAreaTopInset = false; }, {702, 50}, 41, 25},
        {[](HUDManager& hud) { hud.starsScaleToBarHeight = 3; }, {702, 50}, 63.4f, 70},
        {[](HUDManager&) { Named<Image>("BarBG").sprite = nullptr; }, {702, 36}, 63.4f, 20},
        {freeHeight(80), {702, 80}, 63.4f, 40},
        {freeHeight(10), {702, 18}, 63.4f, 20},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(&one - cases);
        const BareHud app(one.change);
        const UiRect& bar = Named<UiRect>("StarBar");
        EXPECT_LT(Distance(bar.Size(), one.bar), Tolerance);
        EXPECT_NEAR(bar.AnchoredPosition().y, -one.top, Tolerance);
        EXPECT_EQ(Named<UiRect>("BarBG").Size(), bar.Size());
        EXPECT_EQ(Named<UiRect>("Fill").Size(), bar.Size());
        EXPECT_NEAR(Named<UiRect>("Star").Width(), one.star, Tolerance);
        EXPECT_EQ(app.Problems(), "");
    }
}

TEST(HudLayout, StarsAndScoreArePlacedAgainstTheBarAndPlainArtGetsEnds) {
    const BareHud app(
        [](HUDManager& hud) {
            // Steps out of order on purpose: the first is brought down to 0.7 and the second
            // raised to 0.8, as the expected steps below show.
            hud.firstStarStep = 0.8f;
            hud.secondStarStep = 0.5f;
            hud.hideNumericScoreText = false;
            hud.maxBarHeight = 20;
        },
        {200, 40});
    const auto offBy = [](const Component& part, Vec2 onBar) {
        return Distance(Stage::FindNode("StarBar")->ToLocal(part.GetNode().Position()), onBar);
    };
    const float steps[] = {0.7f, 0.8f, 1};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        // Measured from the bar's centre. The steps span the middle four fifths of the bar, so 0.7
        // lies at 702 * 0.16 = 112.3 and the last star at 702 * 0.4 = 280.8.
        EXPECT_LT(offBy(*Hud().scoreStars[i], {702 * (0.8f * steps[i] - 0.4f), 14}), 0.01f) << i;
    }
    EXPECT_LT(offBy(*Hud().scoreText, {0, -58}), 0.01f);

    const Image& back = Named<Image>("BarBG");
    EXPECT_EQ(back.mode, Image::Mode::Sliced);
    EXPECT_FLOAT_EQ(back.sprite->border.left, 22);
    EXPECT_FLOAT_EQ(back.sprite->border.top, 4.8f);
    EXPECT_FLOAT_EQ(back.pixelsPerUnitMultiplier, 2);
}

TEST(HudLayout, TheFillShowsThroughTheScenesOwnMaskOrAsAFilledImage) {
    // The referee joins a HUD that is already running, and a frame must pass before the HUD hears
    // its events. With no grid and the level record switched off there is no bubble total, so a
    // pop can only log the problem. A win needs no total: two stars still fill the bar to 0.76.
    // Neither mode may add a mask of the HUD's own.
    const auto winLate = [](TestApp& app) {
        auto& referee = Stage::Root().AddChild("Referee").Add<GameManager>();
        app.Step();
        referee.OnBubblesPopped.Raise(3, {0, 0});
        EXPECT_EQ(app.Logged("[HUD] Score bar fill stuck: initialBubbleCount=-1. GridManager exists=False"), 1);
        referee.OnWin.Raise(2);
        app.Run(Calm);
        EXPECT_EQ(CountNodes("BarFillMask"), 0);
    };
    const auto skipRecord = [](HUDManager& hud) { hud.deriveInitialBubbleCountFromLevelLayout = false; };
    {
        // The inner block ends this app before the next one starts, so lookups by name cannot meet
        // two HUDs.
        BareHud app([&](HUDManager& hud) {
            skipRecord(hud);
            hud.scoreBarRoot = Named<UiRect>("StarBar");
            Node& mask = hud.scoreBarRoot->GetNode().AddChild("OwnMask");
            mask.Add<RectMask>();
            hud.scoreBarFill->GetNode().SetParent(&mask, Keep::Local);
        });
        winLate(app);
        EXPECT_FLOAT_EQ(Named<UiRect>("OwnMask").Width(), 0.76f * 702);
    }
    BareHud app([&](HUDManager& hud) {
        skipRecord(hud);
        hud.useMaskFill = false;
    });
    winLate(app);
    EXPECT_EQ(Hud().scoreBarFill->mode, Image::Mode::Filled);
    EXPECT_FLOAT_EQ(Hud().scoreBarFill->fillAmount, 0.76f);
}

// ---- Combo words

TEST(ComboWords, EachStreakHasItsWordWhichStaysAndFades) {
    TestGame game = TestGame::Level({"R G B"});
    const Group& group = Named<Group>("ComboWord");
    // Streaks below two have no word, no sound and leave the group invisible; 7 stands for streaks
    // beyond the last word of its own.
    const std::pair<int, std::string> cases[] = {{-1, ""},      {1, ""},         {2, "Nice!"},
                                                 {3, "Great!"}, {4, "Amazing!"}, {7, "Incredible!"}};
    for (const auto& [multiplier, word] : cases) {
        SCOPED_TRACE(multiplier);
        game.Run(0.3);
        game.sound.played.clear();
        game.Referee().OnCombo.Raise(multiplier);
        EXPECT_EQ(Named<Label>("ComboWord").Text(), word);
        EXPECT_EQ(group.alpha, word.empty() ? 0 : 1);
        EXPECT_EQ(game.sound.Count(AudioManager::Instance()->comboSfx->path), word.empty() ? 0 : 1);
    }
    // The last word has just been raised and no frame has passed, so it is still at its starting
    // scale. It grows while fully opaque, then fades: half gone at frame 39 and fully at frame 49.
    EXPECT_EQ(group.GetNode().LocalScale().x, 0.5f);
    game.Step(29);
    EXPECT_GT(group.GetNode().LocalScale().x, 0.9f);
    EXPECT_EQ(group.alpha, 1);
    game.Step(10);
    EXPECT_NEAR(group.alpha, 0.5f, Tolerance);
    game.Step(10);
    EXPECT_EQ(group.alpha, 0);
}

// ---- The danger overlay

void SetDanger(const TestGame& game, float intensity) {
    GameManager& referee = game.Referee();
    // Works backwards from the intensity wanted to a height. 0 gives the row count where the
    // warning starts, 1 the critical one and 0.5 the midpoint, each measured in rows above the
    // danger line.
    const float rows = Lerp(referee.warningRowsAboveDanger, referee.criticalRowsAboveDanger, intensity);
    referee.CheckDangerLine(referee.dangerLine->Position().y + rows * RowHeight(game.Grid().bubbleSize));
}

RawImage& Glow() {
    return Named<RawImage>(DangerWarningOverlay::OverlayName);
}

TEST(DangerOverlay, GlowAndShakeFollowTheDangerEvenWhilePaused) {
    TestGame game = TestGame::Level({"R G B"});
    const Node& camera = Camera::Main()->GetNode();
    EXPECT_FALSE(Glow().IsEnabled());
    // With game time stopped, glow and shake can only move on if they run on unscaled time.
    Time::SetScale(0);

    // The camera trails its goal, and so swings less than the full 0.03.
    for (const auto& [danger, swing] : {std::pair{0.5f, 0.0f}, {0.96f, 0.0095f}, {1.0f, 0.019f}}) {
        SCOPED_TRACE(danger);
        SetDanger(game, danger);
        game.Run(0.5);
        std::vector<float> alphas;
        float farthest = 0;
        // The window must hold a whole pulse, as both its lowest and highest alpha are checked. At
        // danger 0.5 those are 0.147 and 0.21. The shake is absent at 0.5 and at 0.96 has half the
        // swing it has at 1.
        for (int frame = 0; frame < 120; ++frame) {
            game.Step();
            alphas.push_back(Glow().color.a);
            farthest = std::max(farthest, std::abs(camera.Position().y));
        }
        EXPECT_NEAR(std::ranges::min(alphas), danger * 0.294f, Tolerance);
        EXPECT_NEAR(std::ranges::max(alphas), danger * 0.42f, Tolerance);
        EXPECT_NEAR(farthest, swing, 0.002f);
    }
    EXPECT_TRUE(Glow().IsEnabled());
    game.Click("MuteButton");

    SetDanger(game, 0);
    // After three frames the glow must still be strong, which shows that it fades out instead of
    // vanishing with the danger.
    game.Step(3);
    EXPECT_GT(Glow().color.a, 0.15f);
    game.Run(1);
    EXPECT_FALSE(Glow().IsEnabled());
    EXPECT_LT(Length(camera.Position()), 1e-5f);

    SetDanger(game, 1);
    game.Run(0.5);
    // Switching the overlay off in mid-shake must put the camera back exactly, not let it drift
    // home, and must drop its subscription. Switching it on again must subscribe once only.
    Glow().GetNode().SetActive(false);
    EXPECT_EQ(camera.Position(), Vec2(0, 0));
    EXPECT_EQ(game.Referee().OnDangerChanged.HandlerCount(), 0u);
    Glow().GetNode().SetActive(true);
    EXPECT_EQ(game.Referee().OnDangerChanged.HandlerCount(), 1u);

    // A restart at full danger: the new level gets one overlay of its own, which follows its referee.
    game.Referee().RestartLevel();
    game.Run(0.5);
    EXPECT_EQ(CountNodes(DangerWarningOverlay::OverlayName), 1);
    EXPECT_EQ(game.Referee().OnDangerChanged.HandlerCount(), 1u);
    EXPECT_FALSE(Glow().IsEnabled());
}

TEST(DangerOverlay, EachSceneWithACanvasGetsOneOnItsMainCanvas) {
    // Canvases in order of creation, then the one expected. One named "Canvas" wins even when it
    // comes second; failing that, the first active one is taken. With only an inactive canvas
    // there is no overlay.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"Other", "Canvas"}, "Canvas"}, {{"Off", "First", "Second"}, "First"}, {{"Off"}, ""}};
    for (const auto& [canvases, chosen] : cases) {
        SCOPED_TRACE(chosen);
        TestApp app;
        app.game.scenes = {{"Test", [names = canvases](Node& root) {
                                for (const std::string& name : names) AddCanvas(root, name).SetActive(name != "Off");
                            }}};
        app.game.beforeFirstScene = {DangerWarningOverlay::RegisterSceneHook};
        app.Launch();
        // The scene is loaded a second time and EnsureExists called on top of the hook, so a
        // duplicate overlay would show up in the count.
        Stage::LoadScene("Test");
        app.Step(2);
        DangerWarningOverlay::EnsureExists();
        ASSERT_EQ(CountNodes(DangerWarningOverlay::OverlayName), chosen.empty() ? 0 : 1);
        if (chosen.empty()) continue;
        EXPECT_EQ(Glow().GetNode().Parent()->Name(), chosen);
        EXPECT_FALSE(Glow().IsEnabled());
    }
}

// The busy parts are over before counting starts: shot, sparkles and bar have come to rest. Full
// danger keeps the glow and shake running, and rendering is on, so the 30 frames counted still do
// real work. Two of three bubbles gone gives a fill of about 0.51, hence the one lit star.
TEST(Hud, ASteadyFrameAllocatesNothing) {
    TestGame game = TestGame::Level({"R R - G"}, {.launch = {.render = true}});
    game.Shoot("R", {2, 0});
    game.Settle();
    SetDanger(game, 1);
    game.Run(Calm);
    ASSERT_EQ(LitStars(), 1);
    EXPECT_EQ(CountAllocations([&] { game.Step(30); }), 0);
}

} // namespace
} // namespace Velloran::Fizzlark
