/*
 * Checks how themes are loaded, chosen, remembered and applied, and how a level picks its
 * background. Some tests use the shipped managers and assets; others start from an empty scene and
 * add a manager with hand-made themes to reach the fallbacks. ThemeManager holds the current
 * theme, and bubbles, sounds and adapters follow it when SetTheme changes it. The choice lives in
 * Prefs, which outlasts a restart of the app, so tests restart to see what was kept. The level
 * background does not depend on the theme and is tested with its own fixture.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "board/grid/Bubble.h"
#include "board/level/LevelData.h"
#include "engine/core/Assets.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Image.h"
#include "rules/referee/GameManager.h"
#include "scenes/Game.h"
#include "scenes/Managers.h"
#include "scenes/gameplay/BubbleTemplate.h"
#include "services/audio/AudioManager.h"
#include "shell/fitting/FullscreenBackground.h"
#include "shell/themes/LevelBackgroundController.h"
#include "shell/themes/ThemeAdapters.h"
#include "shell/themes/ThemeManager.h"
#include "support/TestApp.h"

namespace Velloran::Fizzlark {
namespace {

void EmptyScene(Node& /*root*/) {}

// Dereferences the instance, so a manager must already be in the scene; the start-up hook test
// asks for the pointer itself because it expects none in one case.
ThemeManager& Themes() {
    return *ThemeManager::Instance();
}

// Only the name and the id are set. Sprites, sounds and the rest stay empty, which is what drives
// the fallbacks under test.
ThemePtr BareTheme(std::string assetName, std::string id) {
    return std::make_shared<ThemeData>(ThemeData{.assetName = std::move(assetName), .themeId = std::move(id)});
}

void AddThemeManager(ThemePtr defaultTheme, std::vector<ThemePtr> available) {
    // The fields are filled in by the callback while the node is being made, so the manager has
    // its themes when it starts. The tests read the current theme right afterwards, without a
    // step.
    Stage::Root().AddChild("ThemeManager", [&](Node& node) {
        auto& themes = node.Add<ThemeManager>();
        themes.defaultTheme = defaultTheme;
        themes.availableThemes = available;
    });
}

TEST(Themes, TheShippedOnesAreCompleteAndLoadWithoutAWarning) {
    TestApp app(AddManagers);
    EXPECT_EQ(app.Logged("ThemeManager: loaded 2 theme assets from Resources/Themes."), 1);
    EXPECT_EQ(Themes().CurrentTheme()->themeId, "default");
    for (const ThemePtr& theme : Themes().availableThemes) {
        Themes().SetTheme(theme->themeId);
        // These are the keys a theme needs to dress the coloured bubbles and the wooden one.
        for (const char* key : {"R", "G", "B", "Y", "O", "V", "P", "WOOD"}) EXPECT_TRUE(Themes().GetBubbleSprite(key));
        EXPECT_TRUE(theme->gameplayBackground && theme->gameplayMusic && theme->popSfx && theme->dropSfx);
    }
    EXPECT_EQ(app.Problems(), "");
}

TEST(Themes, TheChoiceIsRememberedAndAnUnknownOneMeansTheDefault) {
    TestApp app(AddManagers);
    app.Step();
    Themes().SetTheme("candy");
    app.Step();
    // The app is killed one frame after the choice, so the choice must have been saved by then.
    // The sound list is cleared to leave only what the new launch plays: its music first, then the
    // two effects asked for.
    app.Kill();
    app.sound.played.clear();
    app.Launch();
    AudioManager::Instance()->PlayPop();
    AudioManager::Instance()->PlayDrop();
    EXPECT_EQ(app.sound.Paths(),
              (std::vector<std::string>{"Themes/candy_music", "Themes/candy_pop", "Themes/candy_drop"}));

    // Ids are compared with regard to case, so this one is unknown; the default is applied and
    // also stored in place of the earlier choice.
    Themes().SetTheme("CANDY");
    EXPECT_EQ(Prefs::GetString("SelectedThemeId"), "default");

    // A stored id can outlive its theme, and starting up with one must give the default without a
    // warning.
    Prefs::SetString("SelectedThemeId", "withdrawn");
    app.Restart();
    EXPECT_EQ(Themes().CurrentTheme()->themeId, "default");
    EXPECT_EQ(app.Problems(), "");
}

TEST(Themes, BubblesAndRocksWearTheCurrentOneWheneverTheyWereMade) {
    TestApp app;
    app.game = DefineGame();
    // The game's own definition is kept and only its scenes are replaced, by one that holds just
    // the managers.
    app.game.scenes = {{"Test", AddManagers}};
    app.Launch();
    const auto spawn = [](BubbleType type) {
        Node& node = Stage::Root().Instantiate(BubbleTemplate());
        node.Get<Bubble>()->AssignColorByKey("G");
        node.Get<Bubble>()->SetBubbleType(type);
        return node.Get<SpriteRenderer>();
    };
    // Both are made before the theme changes, so they have to be updated in place, while the last
    // one is made afterwards and has to start out right. The rock keeps its key G but wears the
    // rock sprite because of its type.
    const auto* green = spawn(BubbleType::Normal);
    const auto* rock = spawn(BubbleType::Wood);
    EXPECT_EQ(rock->sprite, LoadSprite("Sprites/Bubbles/rock"));

    Themes().SetTheme("candy");
    EXPECT_EQ(green->sprite, LoadSprite("Sprites/Candy/G"));
    EXPECT_EQ(rock->sprite, LoadSprite("Sprites/Candy/rock"));
    EXPECT_EQ(spawn(BubbleType::Wood)->sprite, LoadSprite("Sprites/Candy/rock"));
    EXPECT_EQ(app.Problems(), "");
}

TEST(Themes, TheFirstOfTwoWithOneIdIsKeptAndWhatItLacksIsLeftAlone) {
    TestApp app([](Node& root) { root.AddChild("AudioManager").Add<AudioManager>(); });
    const ThemePtr first = BareTheme("First", "same");
    // The default is not in the list itself, yet its id is already taken, so the second theme is
    // reported and dropped. The null entry is passed over.
    AddThemeManager(first, {nullptr, BareTheme("Second", "same")});
    EXPECT_EQ(Themes().CurrentTheme(), first.get());
    EXPECT_EQ(app.Logged("ThemeManager: duplicate themeId 'same' found (asset 'Second')."), 1);
    // The theme brings no sounds, so the audio manager keeps the clip it started with.
    EXPECT_EQ(AudioManager::Instance()->popSfx, LoadAudioClip("pop"));

    auto& background = Stage::Root().AddChild("Background").Add<SpriteRenderer>();
    background.sprite = LoadSprite("Backgrounds/menu");
    background.GetNode().Add<ThemeBackgroundAdapter>();
    EXPECT_FALSE(background.GetNode().Add<ThemeBubbleAdapter>().TryApplyThemeSprite("R"));
    EXPECT_EQ(background.sprite, LoadSprite("Backgrounds/menu"));
    EXPECT_EQ(app.Logged("theme 'First' has no gameplay background. Keeping current sprite."), 1);
    EXPECT_EQ(app.Logged("ThemeManager: theme 'First' has no sprite for key 'R'. Falling back."), 1);
}

TEST(Themes, OneWithoutAnIdCanBeCurrentButNotChosenAndNoneAtAllIsHarmless) {
    TestApp app(EmptyScene);
    // An id made of a space counts as empty. With no default given, the first theme in the list
    // still becomes current.
    AddThemeManager(nullptr, {BareTheme("Nameless", " ")});
    EXPECT_EQ(Themes().CurrentTheme()->assetName, "Nameless");
    EXPECT_EQ(app.Logged("ThemeManager: theme asset 'Nameless' has empty themeId."), 1);
    // The id cannot be found and there is no default to fall back on, so the call fails and must
    // not store anything.
    Themes().SetTheme(" ");
    EXPECT_EQ(app.Logged("ThemeManager: failed to set theme ' ' and default theme fallback."), 1);
    EXPECT_FALSE(Prefs::Has("SelectedThemeId"));

    app.Restart();
    // The restart has emptied the scene, so this manager stands alone with nothing but a null
    // theme. Asking it for a sprite gives null and does not crash.
    AddThemeManager(nullptr, {nullptr});
    EXPECT_EQ(app.Logged("ThemeManager: no active theme available. Skipping apply."), 1);
    EXPECT_FALSE(Themes().GetBubbleSprite("R"));
}

TEST(Themes, TheStartUpHookMakesAManagerOnlyWhenSwitchedOn) {
    TestApp app(EmptyScene);
    app.game.beforeFirstScene = {ThemeBootstrap::EnsureThemeManager};
    // The switch is shared by the whole program and keeps the loop's last value, false, after the
    // test.
    for (const bool on : {true, false}) {
        ThemeBootstrap::AutoCreateThemeManager = on;
        app.Restart();
        EXPECT_EQ(ThemeManager::Instance() != nullptr, on);
    }
}

TEST(ThemeFile, MistakesAreReportedAndWrongTypesTakeTheirDefaults) {
    TestApp app(EmptyScene);
    // The accent colour shows three rules at once: the text takes the default 1, -1e30 is clamped
    // to 0, and the missing alpha becomes 1. The sound's path leads out of its folder and is
    // refused.
    app.WriteAsset("Themes/sloppy.json", R"({
        "themeId": " ", "gameplayBackground": 3, "popSfx": "../assets/pop",
        "uiAccentColor": [0.5, "x", -1e30], "dangerColor": "red",
        "bubbleMap": [{"colorKey": "R"}, {"colorKey": "R", "sprite": "Sprites/Bubbles/R"}, 7,
                      {"colorKey": "G", "sprite": "Sprites/Bubbles/G"}]})");
    const ThemePtr theme = LoadTheme("Themes/sloppy");
    EXPECT_EQ(theme->themeId, "default");
    EXPECT_FALSE(theme->gameplayBackground || theme->popSfx);
    EXPECT_EQ(theme->uiAccentColor, (Color{0.5f, 1, 0, 1}));
    EXPECT_EQ(theme->dangerColor, ThemeData().dangerColor);

    SpritePtr sprite;
    EXPECT_TRUE(theme->TryGetBubbleSprite("G", sprite));
    // The sprite still holds G's from the call before, so a failed lookup must also clear it. R
    // fails because its first entry, which has no sprite, is the one that is kept; g fails because
    // keys keep their case.
    for (const char* key : {"R", "g", ""}) EXPECT_FALSE(theme->TryGetBubbleSprite(key, sprite) || sprite) << key;
    for (const std::string mistake :
         {"empty themeId. Using 'default'.", "duplicate color key 'R'.", "an empty color key entry at index 2."}) {
        EXPECT_EQ(app.Logged("Theme 'sloppy' has " + mistake), 1) << mistake;
    }
}

TEST(ThemeFile, AnUnreadableOneIsSkipped) {
    TestApp app(AddManagers);
    // The three are an empty file, an unfinished text holding a byte that UTF-8 does not allow,
    // and 100,000 nested arrays, which could exhaust the stack of a parser that recurses without a
    // limit.
    for (const std::string& text : {std::string(), std::string("{\"themeId\": \"\xff"), std::string(100'000, '[')}) {
        // The name sorts before 01_default, so a broken file that was accepted would show up as
        // the first theme.
        app.WriteAsset("Themes/00_broken.json", text);
        app.log.clear();
        app.Restart();
        EXPECT_EQ(app.Logged("'Themes/00_broken' is not a JSON object"), 1);
        EXPECT_EQ(Themes().CurrentTheme()->assetName, "01_default");
    }
}

TEST(ThemeAdapters, FollowTheThemeWhileEnabled) {
    TestApp app(AddManagers);
    Node& node = Stage::Root().AddChild("Themed");
    const auto& background = node.Add<SpriteRenderer>();
    auto& frame = node.AddChild("Frame").Add<Image>();
    auto& underline = node.AddChild("Underline").Add<Image>();
    auto& title = node.AddChild("Title").Add<Label>();
    auto& adapter = node.Add<ThemeUIAdapter>();
    // The null entry must be skipped without stopping the graphics after it.
    adapter.accentGraphics = {nullptr, frame};
    adapter.textGraphics = {underline};
    adapter.tmpTexts = {title};
    node.Add<ThemeBackgroundAdapter>();
    // The adapter applies the current theme as soon as it is added, before any change of theme.
    EXPECT_EQ(background.sprite, LoadSprite("Backgrounds/bg_1"));

    Themes().SetTheme("candy");
    const ThemeData& candy = *Themes().CurrentTheme();
    EXPECT_EQ(background.sprite, LoadSprite("Backgrounds/candy"));
    EXPECT_EQ(underline.color, candy.uiTextColor);
    EXPECT_EQ(title.color, candy.uiTextColor);

    // While disabled, the adapter misses the change and the frame keeps candy's accent; enabling
    // it has to catch up with the current theme straight away.
    adapter.SetEnabled(false);
    Themes().SetTheme("default");
    EXPECT_EQ(frame.color, candy.uiAccentColor);
    adapter.SetEnabled(true);
    EXPECT_EQ(frame.color, Colors::White);
}

class LevelBackground : public testing::Test {
protected:
    TestApp app{[](Node& root) {
        root.AddChild("Camera").Add<Camera>();
        Node& background = root.AddChild("Background");
        background.Add<LevelBackgroundController>();
        background.Add<SpriteRenderer>();
        background.Add<FullscreenBackground>();
    }};
    // Declared after app because members are initialised in order and the controller exists only
    // once the app has built its scene.
    LevelBackgroundController& controller = *Stage::Find<LevelBackgroundController>();

    // The level number goes in through the stored selection, and the key and difficulty through
    // the level's data, as two separate inputs.
    SpritePtr ShownFor(int level, const std::string& key, const std::string& difficulty = "") {
        Prefs::SetInt("SelectedLevel", level);
        controller.ApplyForLevel({.background = key, .difficulty = difficulty});
        return controller.targetRenderer->sprite;
    }
};

TEST_F(LevelBackground, GoesByKeyThenNumberThenDifficultyThenTheFirstEntry) {
    controller.backgrounds = {
        {"first", LoadSprite("Backgrounds/menu")}, {"forest", LoadSprite("Backgrounds/bg_7")}, {"bg_3", nullptr}};
    controller.mediumFallback = LoadSprite("Backgrounds/bg_9");
    struct Case {
        int level;
        std::string key, difficulty, shown;
    };
    // Five levels share a picture: 5 gives (5 - 1) / 5 + 1 = 1 and 6 gives 2, while -7 is held at
    // the first. Level 11 leads to bg_3, whose entry is null, and 51 to bg_11, which cannot be
    // shown, so both go on to the difficulty. That one is trimmed and ignores case, and " Hard ",
    // with no picture of its own, ends at the medium one. Without a usable difficulty, the first
    // entry is shown.
    const Case cases[] = {
        {1, "Forest", "", "bg_7"},  {1, "candy", "", "candy"},  {5, "", "medium", "bg_1"},
        {6, "unknown", "", "bg_2"}, {-7, "", "", "bg_1"},       {11, "", " Hard ", "bg_9"},
        {11, "", "expert", "menu"}, {51, "", "medium", "bg_9"}, {51, "", "nightmare", "menu"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShownFor(c.level, c.key, c.difficulty), LoadSprite("Backgrounds/" + c.shown)) << &c - cases;
    }
    // The new sprite is fitted to the camera's 10 units of height at once, without a frame in
    // between.
    EXPECT_NEAR(controller.targetRenderer->Bounds().size.y, 10, 1e-3);

    controller.backgrounds.clear();
    // With no entries left and no difficulty given, the menu picture is still found, and the
    // medium fallback is not used.
    EXPECT_EQ(ShownFor(51, ""), LoadSprite("Backgrounds/menu"));
    EXPECT_EQ(app.Problems(), "");
}

TEST_F(LevelBackground, TheRefereesLevelCountsOverTheStoredOne) {
    Prefs::SetInt("SelectedLevel", 16);
    Stage::Root().AddChild("GameManager").Add<GameManager>();
    // The referee takes its level from the store in this step. ShownFor then stores 1, but the
    // referee still has 16, which gives (16 - 1) / 5 + 1 = 4.
    app.Step();
    EXPECT_EQ(ShownFor(1, ""), LoadSprite("Backgrounds/bg_4"));
}

TEST_F(LevelBackground, AKeyCannotReachOutsideTheAssets) {
    const TempFolder outside;
    // The file outside is a real picture, so if a key did reach it, it would load and be shown.
    outside.Write("secret.png", *Assets::Read("Backgrounds/menu", ".png"));
    const std::filesystem::path secret = outside.Path() + "/secret";
    const auto backgrounds = std::filesystem::path(*Assets::Locate("Backgrounds/menu", ".png")).parent_path();

    // The key is tried as an absolute path and as one that climbs out of the backgrounds folder.
    // Both have to be treated as unknown keys, so level 6 shows its own bg_2. The extension is
    // left off because the loader adds it.
    for (const auto& key : {secret, std::filesystem::relative(secret, backgrounds)}) {
        EXPECT_EQ(ShownFor(6, key.string()), LoadSprite("Backgrounds/bg_2")) << key;
    }
}

} // namespace
} // namespace Velloran::Fizzlark
