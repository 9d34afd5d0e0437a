/*
 * Plays a whole session at random from one seed, with the inspector checking each frame in the
 * foreground. The seed first settles the set-up, before the launch; then actions are drawn by
 * weight until enough frames have passed, and the session ends with a walk back to the map. Each
 * action notes itself before it acts, so that a failure can tell what led to it. All chance comes
 * from the same dice, so the order of the draws is part of what a seed means.
 */
#include "support/Monkey.h"

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Ui.h"
#include "progress/lives/LivesManager.h"
#include "progress/store/SecureSave.h"
#include "progress/wallet/EconomyManager.h"
#include "shell/menus/LevelSelectManager.h"
#include "shell/menus/SceneNames.h"
#include "support/Finger.h"
#include "support/Stress.h"

namespace Velloran::Fizzlark {

// The first weight counts in play and the second everywhere else, and zero rules an action out. In
// play the weights add up to 854, of which Shoot has 300. UsePowerup needs its zero elsewhere, as
// it uses the board and a button of the level without asking whether they exist.
const Monkey::Action Monkey::Actions[] = {
    {40, 50, &Monkey::TapAnywhere},    {25, 300, &Monkey::TapButton},    {25, 30, &Monkey::Drag},
    {300, 10, &Monkey::Shoot},         {25, 0, &Monkey::PlayInEarnest},  {40, 0, &Monkey::UsePowerup},
    {0, 10, &Monkey::StartLevel},      {3, 15, &Monkey::Type},           {10, 20, &Monkey::PressBack},
    {12, 15, &Monkey::UseMouse},       {300, 300, &Monkey::Wait},        {15, 25, &Monkey::Stall},
    {3, 3, &Monkey::Resize},           {8, 10, &Monkey::GoToBackground}, {4, 8, &Monkey::SetClock},
    {10, 20, &Monkey::ChangeAds},      {1, 2, &Monkey::Relaunch},        {30, 8, &Monkey::LetBoardSettle},
    {0, 15, &Monkey::FindWayToResume}, {3, 6, &Monkey::FindWayBack},
};

Monkey::~Monkey() {
    game.Quit();
    // Otherwise the abort of a later test would tell this monkey's story.
    Stress::SetAbortNote({});
}

// ---- A life

void Monkey::Play(int frameCount) {
    // Levels and stored progress have to be written before the launch that reads them.
    Prepare();
    game.afterFrame = [this] {
        // Frames in the background are neither counted nor checked.
        if (game.Running().IsInBackground()) return;
        ++frames;
        inspector.CheckFrame();
        if (afterFrame) afterFrame();
    };
    Launch();
    while (frames < frameCount) Act();
    // These frames count as well, so a session can be longer than was asked for.
    FindWayBack();
    inspector.reached["frames"] = frames;
}

// The seed's remainders deal out the set-ups, so that a few seeds in a row have them all.
void Monkey::Prepare() {
    // Seed 18, for example, has house ads, panels in the scene and a new player, but does not
    // render.
    if (seed % 8 == 1) game.EnableRendering();
    if (seed % 4 == 2) game.UseHouseAds();
    if (seed % 5 == 3) {
        // The result is used without a test, so the gameplay scene must be in the list.
        std::ranges::find(game.game.scenes, SceneNames::Gameplay, &Template::name)->build =
            GameplayScene({.inScenePanels = true});
    }
    // Shipped levels are rarely won by chance.
    for (int level = 1; level <= LevelSelectManager::ShippedLevels; ++level) {
        // About one level in four stays as it was shipped.
        if (!dice.OneIn(4)) WriteSmallLevel(level);
    }
    // A new player.
    if (seed % 3 == 0) return;
    game.EditStore([this] {
        constexpr int Last = LevelSelectManager::ShippedLevels;
        // One player in five has every level open, and the others at least the first two.
        SecureSave::SetInt(LevelSelectManager::UnlockedLevelKey, dice.OneIn(5) ? Last : Between(2, Last));
        SecureSave::SetInt(LivesManager::LIVES_KEY, Between(0, LivesManager::MAX_LIVES));
        EconomyManager::AddCoins(Between(0, 3000));
    });
}

void Monkey::WriteSmallLevel(int number) {
    constexpr const char* Colors[] = {"R", "B", "G"};
    constexpr const char* Kinds[] = {"_ICE", "_DUST", "_SOAP"};
    // One in five hangs so low that a few misses reach the danger line.
    const bool low = dice.OneIn(5);
    const int cols = low ? Between(6, 8) : Between(8, 12);
    // R comes first among the colours, so a board of a single colour is red, and the goal below
    // asks for a colour that can be drawn.
    const auto colors = static_cast<std::size_t>(low ? 3 : Between(1, 2));
    BoardRows rows(static_cast<std::size_t>(low ? Between(6, 9) : Between(1, 2)));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // Odd rows start one column further in: with 8 columns, row 0 has 8 cells and row 1 has 7.
        for (int col = static_cast<int>(row % 2); col < cols; ++col) {
            const std::string code = Colors[dice.Below(colors)];
            // The top row never gets a rock. Elsewhere the colour has been drawn even when a rock
            // takes its place. The blank at the end parts the cells, as in "R_ICE B ".
            rows[row] += row > 0 && dice.OneIn(15) ? "ROCK " : code + (dice.OneIn(10) ? dice.Pick(Kinds) : "") + ' ';
        }
    }
    LevelOptions options{.number = number, .cols = cols, .moves = low ? 25 : Between(1, 8)};
    // A low board shows all its rows from the start, since hidden ones would not bring it nearer
    // the danger line.
    if (low) options.visibleRows = static_cast<int>(rows.size());
    if (!low && dice.OneIn(2)) options.goals = {{"popcolor", "R", Between(1, 8)}};
    game.WriteLevel(rows, options);
}

void Monkey::Launch() {
    // A relaunch gets a new seed that can still be repeated: seed 1 relaunched at frame 500 plays
    // on with 501.
    game.settings.seed = static_cast<std::uint64_t>(seed + frames);
    game.Launch();
    inspector.CheckLaunch();
}

void Monkey::Act() {
    if (dice.OneIn(20)) game.pointer = dice.OneIn(2) ? PointerDevice::Mouse : PointerDevice::Touch;
    // A pointer to a member picks the column, so the sum and the draw below are sure to use the
    // same weights.
    const auto weight = IsInPlay() ? &Action::inPlay : &Action::elsewhere;
    int total = 0;
    for (const Action& action : Actions) total += action.*weight;
    const Action* chosen = Actions;
    // With weights of 40, 25 and 25, a roll of 50 leaves 10 after the first and falls below zero
    // at the second, which is chosen. A weight of zero takes nothing off, so it is passed over.
    for (int roll = Between(1, total); (roll -= chosen->*weight) > 0;) ++chosen;
    (this->*chosen->perform)();
}

void Monkey::Note(std::string_view action) {
    constexpr std::size_t Remembered = 30;
    lastActions.push_back(fmt::format("  frame {}, {}: {}\n", frames, Stage::SceneName(), action));
    if (lastActions.size() > Remembered) lastActions.pop_front();
    // Renewed with each action, as an abort leaves no time to put the story together.
    Stress::SetAbortNote(Story());
}

std::string Monkey::Story() const {
    return fmt::format("The monkey of seed {} last did this:\n{}", seed, fmt::join(lastActions, ""));
}

Vec2 Monkey::AnyPoint() {
    constexpr int Margin = 5;
    // Drawn in a statement of its own: as two arguments, the draws could come in either order, and
    // a seed could mean different points on different compilers.
    const int x = Between(-Margin, Screen::Width() + Margin);
    return Vec2(x, Between(-Margin, Screen::Height() + Margin));
}

bool Monkey::IsInPlay() const {
    const auto* referee = GameManager::Instance();
    // Anything of the interface over the middle of the screen, such as an open panel, means that
    // this is not play.
    return referee && !referee->IsGameOver() && referee->ShotsRemaining() > 0 && Time::Scale() > 0 &&
           !Input::IsCaptured() && Ui::HitsAt(Vec2(Screen::Size()) / 2.0f).empty();
}

/// For the next frame, along with whatever else is sent by then.
void Monkey::PushTap(Vec2 at) {
    for (const auto kind : {InputEvent::Kind::PointerDown, InputEvent::Kind::PointerUp}) {
        Input::Get().Push({.kind = kind, .device = game.pointer, .position = at});
    }
}

// A pointer that is down keeps the other from the interface.
void Monkey::LetGo() {
    // Touch comes last, so it is also the pointer that is left chosen.
    for (const PointerDevice device : {PointerDevice::Mouse, PointerDevice::Touch}) {
        game.pointer = device;
        game.Release();
    }
}

// ---- What the player does

void Monkey::TapAnywhere() {
    const Vec2 at = AnyPoint();
    Note(fmt::format("tap at {}, {}", at.x, at.y));
    game.Tap(at);
}

void Monkey::TapButton() {
    if (Input::IsCaptured()) {
        Note("watch the ad, and close it");
        // The cross may not be there yet after this wait, and then the ad just goes on until a
        // later action.
        game.StepBy(Between(0, 8));
        if (const Node* cross = Stage::FindNode("HouseAdClose")) game.Tap(cross->Position());
        return;
    }
    std::vector<Control*> controls = Stage::FindAll<Control>();
    for (; !controls.empty(); controls.pop_back()) {
        // The drawn control is moved to the end, where the loop drops it if it cannot be tapped,
        // so each is tried at most once. When none is left, one frame passes.
        std::swap(controls[dice.Below(controls.size())], controls.back());
        Node& node = controls.back()->GetNode();
        const auto at = controls.back()->IsUsable() ? Finger::PointOn(node) : std::nullopt;
        if (!at) continue;
        const int manner = Between(0, 11);
        constexpr const char* Manners[] = {" twice", " twice in one frame", " as the next thing happens", ""};
        Note(fmt::format("tap '{}'{}", node.Name(), Manners[std::min(manner, 3)]));
        // Out of 12 manners, 0 taps in full and then again, 1 sends two taps into the same frame,
        // and 2 sends one without a step, so that the next action joins it. The other 9 are plain
        // taps.
        if (manner == 0) game.Tap(*at);
        if (manner == 1) PushTap(*at);
        PushTap(*at);
        if (manner != 2) game.Step();
        return;
    }
    game.Step();
}

void Monkey::Drag() {
    const Vec2 from = AnyPoint();
    const Vec2 to = AnyPoint();
    // What comes next may find the pointer still down.
    const bool letGo = !dice.OneIn(4);
    Note(fmt::format("drag from {}, {} to {}, {}{}", from.x, from.y, to.x, to.y, letGo ? "" : " and hold"));
    game.Press(from);
    game.Move(Lerp(from, to, 0.5f));
    game.Move(to);
    if (letGo) game.Release();
}

// Mostly at the lowest bubble of the loaded colour, which is enough to win a small level.
void Monkey::Shoot() {
    Vec2 at = AnyPoint();
    const Node* loaded = GameManager::Instance() ? game.Launcher().GetCurrentBubble() : nullptr;
    if (loaded && !dice.OneIn(3)) {
        const std::vector<Bubble*> alike = game.Grid().GetBubblesByColor(loaded->Get<Bubble>()->colorKey);
        // Rows count downwards, so the highest number is the lowest bubble.
        if (!alike.empty()) at = TestGame::OnScreen(std::ranges::max(alike, {}, &Bubble::row)->GetNode().Position());
    }
    Note(fmt::format("shoot at {:.0f}, {:.0f}", at.x, at.y));
    game.Press(at);
    // The press is held over two frames, so the aim is up before the release fires.
    game.StepBy(0.1);
    game.StepBy(0.1);
    game.Release();
}

void Monkey::PlayInEarnest() {
    constexpr double FlightTime = 0.8;
    // Asked before every shot, as the last one may have ended the level or opened a panel.
    for (int shots = Between(2, 6); shots > 0 && IsInPlay(); --shots) {
        Shoot();
        game.Run(FlightTime);
    }
}

void Monkey::UsePowerup() {
    const std::string name = fmt::format("{}Button", PowerupName(dice.Pick(AllPowerups)));
    const std::vector<Bubble*> bubbles = game.Grid().GetAllBubbles();
    const auto button = Finger::PointOn(*Stage::FindNode(name));
    // Given up before the note, so the story does not tell of a tap that never came.
    if (!button || bubbles.empty()) return;
    const Vec2 target = TestGame::OnScreen(dice.Pick(bubbles)->GetNode().Position());
    Note(fmt::format("tap '{}', then at {:.0f}, {:.0f}", name, target.x, target.y));
    game.Tap(*button);
    game.Step();
    game.Tap(target);
}

// Chance alone spends most of its time in the shops.
void Monkey::StartLevel() {
    if (GameManager::Instance()) return;
    Note("head for a level");
    Finger::StartLevel(game);
}

void Monkey::Type() {
    constexpr std::string_view Words[] = {"<b>", "</color>", "<size=900>", "∞", "💡", "\n", " "};
    if (const auto* field = Stage::Find<TextField>()) {
        // Without a field that can be reached, the text is sent all the same, to whatever is
        // listening.
        if (const auto at = Finger::PointOn(field->GetNode())) game.Tap(*at);
    }
    const auto key = static_cast<Key>(dice.Below(static_cast<std::size_t>(Key::Count)));
    Note(fmt::format("type, then press key {}", static_cast<int>(key)));
    if (game.textEntry.active) ++inspector.reached["name typed"];
    game.Type(dice.Text("Lark", Words));
    game.PressKey(key);
}

void Monkey::PressBack() {
    Note("back key");
    game.PressKey(Key::Escape);
}

void Monkey::UseMouse() {
    const Vec2 at = AnyPoint();
    Note(fmt::format("right click and wheel at {}, {}", at.x, at.y));
    // The mouse stays chosen after this, until another action changes the pointer.
    game.pointer = PointerDevice::Mouse;
    game.Press(at, PointerButton::Right);
    game.Release(PointerButton::Right);
    game.Send({.kind = InputEvent::Kind::Wheel, .position = at, .wheel = static_cast<float>(Between(-30, 30))});
}

void Monkey::Wait() {
    constexpr int Rates[] = {10, 20, 30, 60, 60, 144};
    const int rate = dice.Pick(Rates);
    const int count = Between(1, 20);
    Note(fmt::format("wait {} frames at {} a second", count, rate));
    // The count is of frames and not of time: 20 frames take 2 seconds at 10 a second, and a third
    // of one at 60.
    for (int i = 0; i < count; ++i) game.StepBy(1.0 / rate);
}

// ---- What the device does

void Monkey::Stall() {
    // The entry that is listed twice is twice as likely.
    constexpr double Lengths[] = {0, 0.34, 0.34, 1, 5, 70};
    const double seconds = dice.Pick(Lengths);
    Note(fmt::format("a frame of {} s", seconds));
    game.StepBy(seconds);
}

// A window keeps its shape, so a level ends on the shape that it began on. Its walls would close in past a shot.
void Monkey::Resize() {
    if (!GameManager::Instance()) {
        shape = dice.OneIn(4) ? Device{{Between(300, 1400), Between(600, 1400)}} : dice.Pick(Screens::All);
    }
    const int percent = dice.OneIn(2) ? 100 : Between(25, 200);
    // Screen and insets shrink together: 400 by 800 with 40 at the top becomes 200 by 400 with 20
    // at 50 percent.
    const Device device{shape.screen * percent / 100,
                        {shape.insets.top * percent / 100, shape.insets.bottom * percent / 100}};
    Note(fmt::format("resize to {}x{}", device.screen.x, device.screen.y));
    // Kept in the settings too, so that a relaunch starts with the size that the window has now.
    game.settings.screenSize = device.screen;
    game.settings.safeInsets = device.insets;
    game.Resize(device.screen, device.insets);
}

void Monkey::GoToBackground() {
    constexpr double Lengths[] = {0, 2, 45, 4000, 90000};
    const double seconds = dice.Pick(Lengths);
    Note(fmt::format("background for {} s", seconds));
    game.Running().EnterBackground();
    game.StepBy(seconds);
    // Now and then the clock is also changed while the game is away, so that it returns to a time
    // that does not fit its absence.
    if (dice.OneIn(4)) SetClock();
    game.Running().EnterForeground();
    game.Step();
}

void Monkey::SetClock() {
    constexpr int Minutes[] = {1, 10, 61, 25 * 60, 400 * 24 * 60};
    const int minutes = dice.Pick(Minutes);
    // Half of the jumps go back, which can make the game log the clock warning that the inspector
    // tolerates.
    const std::chrono::minutes jump{dice.OneIn(2) ? minutes : -minutes};
    Note(fmt::format("set the clock by {} minutes", jump.count()));
    game.clock.utc = game.clock.utc + jump;
    if (dice.OneIn(4)) game.clock.localOffset = std::chrono::hours{Between(-12, 14)};
}

void Monkey::ChangeAds() {
    using enum ScriptedAds::Outcome;
    // Paying and then closing is listed twice, so it comes up in two draws out of five.
    constexpr ScriptedAds::Outcome Outcomes[] = {RewardThenClose, RewardThenClose, CloseThenReward, CloseEarly,
                                                 FailToPresent};
    ScriptedAds& ads = game.ads;
    ads.outcome = dice.Pick(Outcomes);
    ads.failLoads = dice.OneIn(6);
    ads.holdOpen = dice.OneIn(5);
    Note(fmt::format("ads: outcome {}, failing to load {}, stalling {}", static_cast<int>(ads.outcome), ads.failLoads,
                     ads.holdOpen));
}

void Monkey::Relaunch() {
    const bool kill = dice.OneIn(2);
    Note(kill ? "kill" : "restart");
    ++inspector.reached[kill ? "kill" : "restart"];
    // Either way, the launch below demands the purse of the last checked frame, so a kill may not
    // lose anything either.
    if (kill) {
        game.Kill();
    } else {
        game.Quit();
    }
    game.clock.Advance(Between(0, 100));
    Launch();
}

// ---- The checks that take time

void Monkey::LetBoardSettle() {
    Note("let the board settle");
    // A tap that was sent without a step lands in this frame, before the wait for rest begins.
    game.Step();
    inspector.CheckBoardSettles();
}

void Monkey::FindWayToResume() {
    // With the clock running there is nothing to resume, and nothing is noted or counted.
    if (Time::Scale() > 0) return;
    Note("find the way to resume");
    LetGo();
    Inspector::Require(Finger::Resume(game), "a finger finds no way to resume");
    ++inspector.reached["check: way to resume"];
}

void Monkey::FindWayBack() {
    Note("find the way back to the map");
    // The finger plays by touch, and a mouse button still held would keep its taps from the
    // buttons.
    LetGo();
    Inspector::Require(Finger::GoToMap(game), "a finger finds no way back to the map");
    ++inspector.reached["check: way back to the map"];
}

} // namespace Velloran::Fizzlark
