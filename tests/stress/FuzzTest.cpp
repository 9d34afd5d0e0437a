/*
 * Feeds damaged level files, theme files, stored values and tagged text to the code that reads
 * them, and checks that what comes out keeps within its limits. Fuzz is the common loop: it makes
 * a Mutator from the number of the input, hands it to the test's function and stops at the first
 * failure. Most inputs go only through the reader, which is quick; a few, picked by the mutator,
 * are played in a real scene. One app serves all inputs of a test, so its store and scene carry
 * over from one to the next, while its log is emptied in between.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "board/powerups/PowerupManager.h"
#include "engine/core/Assets.h"
#include "engine/core/Strings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "progress/lives/LivesManager.h"
#include "progress/profile/ProfileManager.h"
#include "progress/shops/CoinsShopPopup.h"
#include "progress/shops/HeartsShopPopup.h"
#include "progress/store/SecureSave.h"
#include "progress/wallet/EconomyManager.h"
#include "progress/wheel/DailySpinManager.h"
#include "scenes/Managers.h"
#include "scenes/panels/PrizeWheelPanel.h"
#include "scenes/panels/ProfilePanel.h"
#include "services/audio/AudioManager.h"
#include "shell/menus/LevelSelectManager.h"
#include "shell/menus/SceneNames.h"
#include "shell/themes/ThemeManager.h"
#include "support/Mutator.h"
#include "support/Stress.h"
#include "support/TestGame.h"

namespace Velloran::Fizzlark {
namespace {

// ---- Running the inputs

/// Tries each input, made from its number alone, until one fails. tools/stress chooses the numbers of the long form.
void Fuzz(TestApp& app, const std::function<void(Mutator&)>& tryInput) {
    constexpr int ShortForm = 6000;
    // Without settings this tries the inputs 0 to 5999. With FUZZ_FIRST at 4711 and FUZZ_INPUTS at
    // 1 it tries number 4711 alone.
    const int first = Stress::Setting("FUZZ_FIRST", 0);
    const int end = first + Stress::Setting("FUZZ_INPUTS", ShortForm);
    // A fatal assertion in tryInput returns only from that function, so the loop has to ask for
    // failures itself.
    for (int number = first; number < end && !testing::Test::HasFailure(); ++number) {
        const std::string note = fmt::format("The fuzzer was at input {}.\n", number);
        // Set before the input is tried, so that the number is known even if the process does not
        // survive it.
        Stress::SetAbortNote(note);
        Mutator mutator(static_cast<std::uint64_t>(number));
        tryInput(mutator);
        // The engine catches what a component throws, and plays on.
        EXPECT_EQ(app.Logged("Exception"), 0) << app.Problems();
        // Adds the number of the input to a failure that was reported somewhere inside tryInput.
        EXPECT_FALSE(testing::Test::HasFailure()) << note;
        // The tests count messages per input, as Refusals does, so nothing may be left over from
        // the one before.
        app.log.clear();
    }
    Stress::SetAbortNote({});
}

/// Sets up a scene for one input in so many. That costs as much as reading hundreds of them.
constexpr std::size_t InputsPerScene = 400;

// Returns the contents of the files, not their paths, ready to be damaged.
std::vector<std::string> ShippedFiles(std::string_view folder) {
    std::vector<std::string> files;
    for (const std::string& path : Assets::List(folder, ".json")) files.push_back(*Assets::Read(path, ".json"));
    return files;
}

/// In long frames, and without waiting for the launcher: it may have nothing to fire.
void ShootBlindly(TestGame& game, Mutator& mutator) {
    // Ten frames of a quarter second make 2.5 seconds for a shot, in few steps. The finger goes
    // down at 60 percent of the height and anywhere from 0 to 99 percent of the width.
    constexpr double LongFrame = 0.25;
    game.StepBy(LongFrame);
    game.Press(Vec2(Screen::Size()) * Vec2{static_cast<float>(mutator.Below(100)) / 100, 0.6f});
    game.StepBy(LongFrame);
    game.Release();
    for (int frame = 0; frame < 8; ++frame) game.StepBy(LongFrame);
}

/// A file that is not taken is worth exactly one of these.
int Refusals(const TestApp& app) {
    // The tests compare this sum with 0 or 1, so a file that is refused without a message fails,
    // and so does one that is refused with two.
    return app.Logged("is not a JSON object") + app.Logged("is too large");
}

// NaN fails both comparisons and so does not count as a fraction.
bool IsFraction(float value) {
    return value >= 0 && value <= 1;
}

// ---- Levels

constexpr std::string_view LevelWords[] = {
    "R",      "b",      "G",        "-",        "_",      " ",         "ROCK", "WOOD",  "R_ICE", "_ICE", "B_DUST",
    "Y_SOAP", "R_ROCK", "clearall", "PopColor", "popice", "droprocks", "bg_2", "candy", "hard",  "../",  "<b>"};

/// Every field, and so few cells that the damage does not all land on them.
constexpr std::string_view SmallLevel = R"({"id":2,"name":"N","background":"bg_1","difficulty":"easy","tip":"T",
"grid":{"rows":2,"cols":4,"staggered":true},"layout":[{"cells":["R","R_ICE","ROCK","B_SOAP"]},{"cells":["-","B_DUST"]}],
"palette":["G"],"baseCoinsReward":5,"gemRewardFor3Stars":1,"maxMoves":1,"optimalMoves":1,"visibleRows":2,
"starThresholds":[1],"shooter":{"current":"R","next":"B"},"winConditions":[{"type":"popcolor","key":"R","count":1}]})";

TEST(Fuzz, Levels) {
    constexpr int Number = 2;
    TestGame game = TestGame::Scene(SceneNames::Gameplay);
    const std::vector<std::string> shipped = ShippedFiles("Levels");
    Fuzz(game, [&](Mutator& mutator) {
        // Mostly the small level, where a change is likely to hit a field that matters. One time
        // in 30 a shipped file is used instead.
        const std::string sound(mutator.OneIn(30) ? mutator.Pick(shipped) : SmallLevel);
        // Takes the place of level 2, so the reader and the scene find the damaged file by the
        // usual path.
        game.WriteAsset(LevelAssetPath(Number) + ".json", mutator.Json(sound, LevelWords));
        const std::optional<LevelData> level = ReadLevel(Number);
        ASSERT_EQ(Refusals(game), level ? 0 : 1);
        if (!level) return;
        // A blank colour would leave the launcher with a bubble that has no kind.
        for (const std::string& key : LauncherColors(*level)) ASSERT_FALSE(IsBlank(key));

        // Counts the cells that can be parsed, by the same function and palette, to compare with
        // the bubbles that the scene really makes.
        std::size_t bubbles = 0;
        for (const RowData& row : level->layout) {
            for (const std::string& code : row.cells) bubbles += ParseCellCode(code, level->palette).has_value();
        }
        // One input in 400 goes on, which is about 15 of the 6000 in the short form.
        if (!mutator.OneIn(InputsPerScene)) return;
        game.PlayLevel(Number);
        ASSERT_EQ(game.Grid().GetAllBubbles().size(), bubbles);
        ShootBlindly(game, mutator);
        ASSERT_GE(game.Score(), 0);
    });
}

// ---- Themes

constexpr std::string_view ThemeWords[] = {"R",
                                           "WOOD",
                                           " ",
                                           "default",
                                           "candy",
                                           "Sprites/Candy/G",
                                           "Sprites/Candy",
                                           "Backgrounds/bg_1",
                                           "pop",
                                           "Themes/candy_pop",
                                           "Themes/02_candy",
                                           "../",
                                           "./",
                                           "/",
                                           ".png",
                                           "\\u0000"};

// Three of the colours have four numbers and uiTextColor has three, so both forms are read.
constexpr std::string_view SmallTheme =
    R"({"themeId":"odd","displayName":"Odd","gameplayBackground":"Backgrounds/candy",
"bubbleMap":[{"colorKey":"R","sprite":"Sprites/Candy/R"},{"colorKey":"WOOD","sprite":"Sprites/Candy/rock"}],
"uiAccentColor":[1,0.5,0,1],"uiTextColor":[1,1,1],"successColor":[0,1,0,1],"dangerColor":[1,0,0,1],
"gameplayMusic":"pop","popSfx":"Themes/candy_pop","dropSfx":"Themes/candy_drop"})";

TEST(Fuzz, Themes) {
    TestGame game = TestGame::Level({"R R ROCK B_ICE"});
    const std::vector<std::string> shipped = ShippedFiles("Themes");
    Fuzz(game, [&](Mutator& mutator) {
        const std::string sound(mutator.OneIn(30) ? mutator.Pick(shipped) : SmallTheme);
        game.WriteAsset("Themes/odd.json", mutator.Json(sound, ThemeWords));
        const ThemePtr theme = LoadTheme("Themes/odd");
        ASSERT_EQ(Refusals(game), theme ? 0 : 1);
        if (!theme) return;
        ASSERT_FALSE(IsBlank(theme->themeId));
        // The file may hold any number for a colour, so the reader has to bring it into the range
        // from 0 to 1.
        for (const Color color : {theme->uiAccentColor, theme->uiTextColor, theme->successColor, theme->dangerColor}) {
            ASSERT_TRUE(IsFraction(color.r) && IsFraction(color.g) && IsFraction(color.b) && IsFraction(color.a));
        }

        // Rarer than for levels, as it takes a restart: one in 2000, or about three in the short
        // form.
        if (!mutator.OneIn(5 * InputsPerScene)) return;
        // Chooses the theme through the stored preference and restarts, so it is found in the way
        // a player's choice would be. Comparing the ids shows that the game did not fall back on
        // another theme.
        Prefs::SetString(ThemeManager::SelectedThemePrefKey, theme->themeId);
        game.Restart();
        ASSERT_EQ(ThemeManager::Instance()->CurrentTheme()->themeId, theme->themeId);
        ShootBlindly(game, mutator);
    });
}

// ---- Stored values

/// A manager reads the store as it is created.
template <class Manager>
Manager& Recreate() {
    // There has to be an instance already, as its node is destroyed first. A reference from an
    // earlier call must not be used after this one.
    Manager::Instance()->GetNode().Destroy();
    return Stage::Root().AddChild("Manager").Add<Manager>();
}

void UseLives() {
    auto& lives = Recreate<LivesManager>();
    ASSERT_TRUE(lives.Lives() >= 0 && lives.Lives() <= LivesManager::MAX_LIVES);
    ASSERT_TRUE(lives.TimeUntilNextLife() >= TimeSpan::zero() && lives.TimeUntilUnlimitedEnds() >= TimeSpan::zero());
    // Spends a life only if no candy could be used, so the damaged values decide which of the two
    // is tried.
    if (!lives.UseInfiniteCandy(24)) lives.SpendLife();
}

void UseWallet() {
    const int coins = Recreate<EconomyManager>().GetCoins();
    ASSERT_TRUE(coins >= 0 && EconomyManager::GetBalance() >= 0);
    EconomyManager::AddCoins(50);
    // Near the largest int, adding 50 must not wrap round to a negative balance. Spending 50 must
    // then succeed, even if the stored balance had been nonsense.
    ASSERT_GE(EconomyManager::GetCoins(), coins);
    ASSERT_TRUE(EconomyManager::SpendCoins(50));
}

void UsePowerups() {
    auto& powerups = *PowerupManager::Instance();
    for (const PowerupType type : AllPowerups) {
        powerups.AddPowerup(type, 1);
        // Whatever count was stored, one that was just added has to be usable. A negative count
        // that was merely raised by one would fail here.
        ASSERT_TRUE(powerups.UsePowerup(type)) << "what was bought is not there";
    }
}

void UseWheel() {
    auto& wheel = *Stage::Find<DailySpinManager>();
    wheel.RefreshUI();
    ASSERT_TRUE(wheel.TimeUntilNextSpin() >= TimeSpan::zero());
    // Hands over the stored prize number as it is, so GrantReward must cope with numbers that
    // belong to no prize, and with -1 when there is none.
    wheel.GrantReward(Prefs::GetInt(DailySpinManager::PENDING_PRIZE_KEY, -1));
}

void UseProfile() {
    auto& profile = *Stage::Find<ProfileManager>();
    profile.LoadProfileData();
    // A hyphen would mean that a negative number or an unformatted date had reached the label. The
    // next check wants a picture for whatever avatar was stored.
    ASSERT_FALSE(Contains(profile.memberSinceText->Text(), "-"));
    ASSERT_TRUE(profile.mainAvatarImage->sprite);
}

void UseAudio() {
    auto& audio = Recreate<AudioManager>();
    ASSERT_TRUE(IsFraction(audio.BGMVolume()) && IsFraction(audio.SFXVolume()));
    audio.PlayPop();
}

// At least, not exactly: the damaged store may already hold more stars or a higher level, and
// these calls need not lower it.
void UseProgress() {
    LevelSelectManager::SaveStars(1, 2);
    ASSERT_GE(LevelSelectManager::StoredStars(1), 2);
    LevelSelectManager::UnlockNextLevel(1);
    ASSERT_GE(LevelSelectManager::StoredUnlockedLevel(), 2);
}

struct StoredGroup {
    /// Reads these keys as the game does. Null for those that only a whole scene reads.
    void (*use)();
    std::vector<std::string_view> keys;
};

// The group without a function has to stay last, because StoredValues draws from all but the last
// one and calls what it finds.
const StoredGroup StoredGroups[] = {
    {UseLives,
     {LivesManager::LIVES_KEY, LivesManager::LAST_LIFE_KEY, LivesManager::UNLIMITED_END_KEY,
      LivesManager::LAST_KNOWN_TIME_KEY, LivesManager::INV_24HR_KEY}},
    {UseWallet, {EconomyManager::COINS_KEY, EconomyManager::DROPS_KEY, "FirstRunCoins"}},
    {UsePowerups, {"PU_Pin", "PU_Bomb", "PU_ColorBall", "PU_Fireball", "PU_StartingLootGiven"}},
    {UseWheel,
     {DailySpinManager::LAST_SPIN_KEY, DailySpinManager::ADS_WATCHED_KEY, DailySpinManager::PENDING_PRIZE_KEY}},
    {UseProfile,
     {ProfileManager::UsernameKey, ProfileManager::AvatarKey, ProfileManager::FirstLaunchKey, "Secure_Player_Wins"}},
    {UseAudio,
     {AudioManager::BGM_VOL_KEY, AudioManager::SFX_VOL_KEY, AudioManager::BGM_MUTE_KEY, AudioManager::SFX_MUTE_KEY,
      AudioManager::HAPTICS_KEY, AudioManager::VIBRATION_INTENSITY_KEY}},
    {UseProgress, {LevelSelectManager::UnlockedLevelKey, "Secure_Level_1_Stars", "Secure_Level_50_Stars"}},
    {nullptr,
     {"SelectedLevel", "AimSensitivity", ThemeManager::SelectedThemePrefKey, LevelSelectManager::ShowOutOfLivesKey,
      "OutOfLives_HintSeen", "Tutorial_State", "TutorialShown_16", "TutorialShown_Level_1", CoinsShopPopup::KEY_LARGE,
      HeartsShopPopup::KEY_REFILL}},
};

/// More often than not the value gets past the cipher and has the form of what belongs there.
void Damage(std::string_view key, Mutator& mutator) {
    // Goes by the name of the key. Two times in three such a key gets a time, otherwise a number
    // like the rest.
    const bool isTime = Contains(key, "Time") || Contains(key, "Date") || Contains(key, "End");
    const bool isEnciphered = key.starts_with("Secure_");
    std::string text = isTime && !mutator.OneIn(3) ? mutator.Time() : mutator.Number();
    if (mutator.OneIn(4)) text = mutator.Text(text);

    if (isEnciphered && !mutator.OneIn(6)) {
        // Written through the cipher, so the reader gets as far as the damaged value itself. One
        // time in six the enciphered text is then damaged too, which tries the deciphering
        // instead.
        SecureSave::SetString(key, text);
        if (mutator.OneIn(6)) Prefs::SetString(key, mutator.Text(Prefs::GetString(key)));
    } else if (mutator.OneIn(10)) {
        // Reached by plain keys, and by one in six of the enciphered ones, whose reader then meets
        // a value that was never enciphered. A plain key that is no time is deleted in 10 percent
        // of cases, gets text in 15, and an int or a float in 37.5 each. For a time, text rises to
        // 45 percent.
        Prefs::Delete(key);
    } else if (mutator.OneIn(isTime ? 2 : 6)) {
        Prefs::SetString(key, text);
    } else if (mutator.OneIn(2)) {
        Prefs::SetInt(key, mutator.Int());
    } else {
        Prefs::SetFloat(key, mutator.Float());
    }
    // No key of the game's holds an enciphered real, so this reader is tried on them all.
    SecureSave::GetFloat(key);
}

// Puts everything that the Use functions look for into one light scene: the managers, the prize
// wheel and the profile panel.
void BuildStoreReaders(Node& root) {
    AddManagers(root);
    Node& canvas = root.AddChild("Canvas");
    canvas.Add<Canvas>();
    AddPrizeWheel(canvas);
    AddProfilePanel(canvas).SetActive(true);
}

/// Launches on a store that is damaged all over, and goes through the scenes.
void PlayOnDamagedStore(TestGame& game, Mutator& mutator) {
    // Takes in the last group as well, since whole scenes are loaded here and they read those
    // keys.
    for (const StoredGroup& group : StoredGroups) {
        for (const std::string_view key : group.keys) Damage(key, mutator);
    }
    // The game is killed next, so the damage has to be committed first to be there at the launch.
    Prefs::Get().Commit();
    game.Kill();
    game.Launch();
    for (const std::string_view scene : {SceneNames::MainMenu, SceneNames::LevelSelect, SceneNames::Gameplay}) {
        Stage::LoadScene(scene);
        game.Step(2);
        game.StepBy(1);
    }
    // Whatever level number was stored, the game has to come up with a level that has bubbles in
    // it.
    ASSERT_FALSE(game.Grid().GetAllBubbles().empty());
    ShootBlindly(game, mutator);
    // Goes back to the scene with the readers, which the next input needs.
    game.Restart();
}

TEST(Fuzz, StoredValues) {
    TestGame game;
    // Placed ahead of the game's own scenes, so that a launch or restart opens this one.
    game.game.scenes.insert(game.game.scenes.begin(), {"StoreReaders", BuildStoreReaders});
    game.Launch();
    Fuzz(game, [&](Mutator& mutator) {
        if (mutator.OneIn(5 * InputsPerScene)) return PlayOnDamagedStore(game, mutator);
        // Damages one group at a time and runs only its reader, which costs far less than loading
        // scenes.
        const StoredGroup& group = StoredGroups[mutator.Below(std::size(StoredGroups) - 1)];
        for (const std::string_view key : group.keys) Damage(key, mutator);
        group.use();
        // Long enough for the timers to tick.
        if (mutator.OneIn(20)) game.StepBy(1);
    });
}

// ---- Tagged text

constexpr std::string_view TextWords[] = {"<b>",
                                          "</b>",
                                          "</color>",
                                          "<color=red>",
                                          "<color=#1a2b3c4d>",
                                          "<color=#fff>",
                                          "<color=#-1-1-1>",
                                          "<color=",
                                          "<",
                                          ">",
                                          "#",
                                          " ",
                                          "\n",
                                          "AV",
                                          "∞"};

constexpr std::string_view SoundTexts[] = {"", "Pop <b>12</b> more!", "<color=yellow>💡 <b>Tip:</b></color> aim\nhigh",
                                           "<color=#f80>a<color=#00ff0080>b</color>c</color>"};

TEST(Fuzz, TaggedText) {
    // Declared before the app so that it outlives it: the scene's builder holds a reference to it
    // and fills it in at the launch.
    Ref<Label> label;
    TestApp app;
    app.game.scenes = {{"Text", [&label](Node& root) {
                            Node& canvas = root.AddChild("Canvas");
                            canvas.Add<Canvas>();
                            label = canvas.AddChild("Label").Add<Label>();
                        }}};
    app.EnableRendering();
    app.Launch();

    // Shared by all inputs. ReadTaggedText has to replace the contents, or the size would soon
    // exceed the length of the text.
    std::vector<TaggedCharacter> characters;
    Fuzz(app, [&](Mutator& mutator) {
        const std::string text = mutator.Text(std::string(mutator.Pick(SoundTexts)), TextWords);
        ReadTaggedText(text, true, characters);
        // A character takes at least one byte and tags give none, so there can be no more
        // characters than bytes.
        ASSERT_LE(characters.size(), std::min(text.size(), MaxTextCharacters));
        ASSERT_TRUE(std::ranges::all_of(characters, [](const TaggedCharacter& character) {
            // 0x10FFFF is the last Unicode code point, so broken UTF-8 must not yield anything
            // above it. A character without a colour of its own counts as white.
            return character.code <= 0x10FFFF && IsFraction(character.color.value_or(Colors::White).r);
        }));
        ASSERT_LE(Log::ForTerminal(text, false).size(), text.size());

        label->SetText(text);
        label->SetStyle({.wrap = mutator.OneIn(2), .shrinkToFit = mutator.OneIn(4), .outlineWidth = 0.2f});
        // Widths run from 0 to 599, so the layout also has to cope with a label that has no room
        // for a single letter.
        label->GetRect().SetSize({static_cast<float>(mutator.Below(600)), 120});
        const auto letters = label->Layout().Letters();
        ASSERT_LE(letters.size(), characters.size());
        // A size of zero or a shrunken font must not end in a division that gives infinity or NaN
        // as a position.
        ASSERT_TRUE(std::ranges::all_of(
            letters, [](const auto& letter) { return std::isfinite(letter.pen.x) && std::isfinite(letter.pen.y); }));
        // The checks above need only the layout. One time in 20 a frame is run as well, with
        // rendering on, so the text gets drawn.
        if (mutator.OneIn(20)) app.Step();
    });
}

} // namespace
} // namespace Velloran::Fizzlark
