/*
 * Decides when a level is won or lost and carries out what follows. A win can be noticed by the
 * end-of-turn report, by the tracker's event or by a timed scan; the three meet in TriggerWin,
 * which lets just the first through. A turn that ends without moves leads to the offer of more, or
 * to TriggerLose where no offer can be shown. Both endings pass through EndLevel, which sets
 * gameOver; GrantExtraMoves clears it after a loss, but not after a win.
 */
#include "board/grid/GridManager.h"
#include "board/level/WinConditionTracker.h"
#include "board/powerups/PowerupManager.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "progress/lives/LivesManager.h"
#include "progress/wallet/EconomyManager.h"
#include "rules/panels/GamePanelManager.h"
#include "rules/referee/GameManager.h"
#include "services/analytics/CustomAnalyticsManager.h"
#include "services/audio/AudioManager.h"
#include "shell/menus/LevelSelectManager.h"
#include "shell/menus/SceneLoader.h"
#include "shell/menus/SceneNames.h"
#include "shell/widgets/Popup.h"

namespace Velloran::Fizzlark {
namespace {

/// Time for the board to be filled before an empty one counts as a win.
constexpr double WinScanGrace = 0.8;

constexpr int FewestStars = 2;

/// -1 without a grid.
int BubblesOnBoard() {
    auto* grid = GridManager::Instance();
    // The -1 keeps a missing grid apart from an empty board, since the win checks compare the
    // count with 0.
    return grid ? static_cast<int>(grid->GetAllBubblesNonAlloc().size()) : -1;
}

int CoinReward(int levelsReward, int stars) {
    constexpr int DefaultReward = 100;
    constexpr float TwoStarShare = 0.7f;
    constexpr int Consolation = 50;

    const int base = levelsReward > 0 ? levelsReward : DefaultReward;
    // Three stars pay the full base and fewer pay 70 percent, rounded down: a base of 100 gives
    // 70. A base of 1 would round down to 0, and the consolation of 50 is paid instead.
    const int coins =
        stars == GameManager::FullStars ? base : static_cast<int>(static_cast<float>(base) * TwoStarShare);
    return coins > 0 ? coins : Consolation;
}

int DropReward(int stars, int score) {
    constexpr int PerWin = 10;
    constexpr int PerStar = 5;
    constexpr int PointsForADrop = 50;
    // Integer division drops the remainder of the score: three stars and 1240 points give 10 + 15
    // + 24 = 49.
    return PerWin + stars * PerStar + score / PointsForADrop;
}

/// The danger overlay joins the canvas after the panels do, and its glow must not lie over them.
void ShowInFront(Node& panel) {
    // A panel already open keeps its place among its siblings and is not activated a second time.
    if (panel.IsActive()) return;
    panel.MoveToFront();
    panel.SetActive(true);
}

void GrantOneOfEachPowerup() {
    auto* powerups = PowerupManager::Instance();
    if (!powerups) return;
    for (PowerupType type : {PowerupType::Bomb, PowerupType::ColorBall, PowerupType::Fireball, PowerupType::Pin}) {
        powerups->AddPowerup(type, 1);
    }
    Log::Info("[GameManager] Granted +1 to all powerups for winning the level!");
}

} // namespace

// ---- The three roads to a win

void GameManager::OnGridCleared() {
    const int gridCount = BubblesOnBoard();
    Log::Info("<color=yellow>[GameManager] OnGridCleared called. gameOver={}, gridCount={}, trackerAllMet={}</color>",
              BoolText(gameOver), gridCount, BoolText(winTracker->AllMet()));
    if (!CanBeWon()) return;
    // If this report makes the tracker announce that its conditions are met, TriggerWin runs
    // inside the call. The call further down then finds gameOver set and does nothing, so the
    // rewards are not paid twice.
    winTracker->ReportGridChanged();
    // Either is enough for a win: the tracker's conditions, or an empty board whatever the
    // conditions say.
    if (!winTracker->AllMet() && gridCount != 0) return;
    Log::Info("<color=lime>[GameManager] Triggering win! trackerAllMet={}, gridCount={}</color>",
              BoolText(winTracker->AllMet()), gridCount);
    TriggerWin();
}

void GameManager::OnAllWinConditionsMet() {
    Log::Info("<color=lime>[GameManager] OnAllWinConditionsMet called! gameOver={}</color>", BoolText(gameOver));
    TriggerWin();
}

void GameManager::ScanForWin() {
    // Runs from OnUpdate, so it catches a win that no report announced. The grace period keeps a
    // board that is still being filled from passing for a cleared one, and the timer spaces the
    // scans at least a quarter of a second apart.
    if (!CanBeWon() || Time::SinceSceneLoad() < WinScanGrace) return;
    winScanTimer += Time::Delta();
    if (winScanTimer < WIN_SCAN_INTERVAL) return;
    winScanTimer = 0;

    const int gridCount = BubblesOnBoard();
    if (!winTracker->AllMet() && gridCount != 0) return;
    Log::Info("<color=lime>[GameManager] Continuous Scan Triggered Win! gridCount={}, trackerAllMet={}</color>",
              gridCount, BoolText(winTracker->AllMet()));
    TriggerWin();
}

// ---- Winning

void GameManager::TriggerWin() {
    if (!CanBeWon()) return;
    // The flags are set before anything is announced, so a handler that leads back here is turned
    // away by CanBeWon. The rewards are stored before OnWin is raised, because a handler may read
    // CoinsEarnedThisLevel.
    won = true;
    EndLevel(0);
    if (auto* analytics = CustomAnalyticsManager::Instance()) analytics->TrackLevelCompleted(currentLevel);
    Log::Info("YOU WIN! OnWin subscriber count: {}", OnWin.HandlerCount());
    if (auto* audio = AudioManager::Instance()) audio->PlayWin();

    const int stars = CalculateStars();
    StoreRewards(stars);
    OnWin.Raise(stars);
    ShowInScenePanel(winPanel);
}

int GameManager::CalculateStars() const {
    const int optimalMoves = currentLevelData ? currentLevelData->optimalMoves : 0;
    if (optimalMoves > 0) return shotsUsed <= optimalMoves ? FullStars : FewestStars;
    // Without an optimal number the share of moves left decides. Of 30 moves with the default of
    // 0.25, 22 used leave 8 / 30 = 0.27 and earn three stars, while 23 used leave 0.23 and earn
    // two. Extra moves raise maxShots and so count in both parts of the fraction.
    const float left = maxShots > 0 ? static_cast<float>(ShotsRemaining()) / static_cast<float>(maxShots) : 0;
    return left >= Clamp01(threeStarMovesLeftPercent) ? FullStars : FewestStars;
}

void GameManager::StoreRewards(int stars) {
    GrantOneOfEachPowerup();
    LevelSelectManager::SaveStars(currentLevel, stars);
    const int coins = CoinReward(currentLevelData ? currentLevelData->baseCoinsReward : 0, stars);
    const int drops = DropReward(stars, currentScore);
    coinsEarnedThisLevel = SaturatingAdd(coins, drops);
    EconomyManager::AddCoins(coins);
    EconomyManager::AddDrops(drops);
    LevelSelectManager::UnlockNextLevel(currentLevel);
    // The wallet never saves, and a replayed level brings no new star or level that would.
    Prefs::Save();
}

// ---- Running out of moves, and losing

void GameManager::OnTurnResolved() {
    // The tracker is asked as well, so that a last shot that meets the goals is not answered with
    // an offer or a loss.
    if (gameOver || ShotsRemaining() > 0 || winTracker->AllMet()) return;
    if (!outOfMovesPanel && outOfMovesPanelPrefab) CreateOutOfMovesPanel();
    if (outOfMovesPanel) {
        ShowInFront(*outOfMovesPanel);
    } else {
        TriggerLose(false);
    }
}

void GameManager::CreateOutOfMovesPanel() {
    Log::Warning("[GameManager] outOfMovesPanel is a PREFAB ASSET. Auto-instantiating it into the Canvas...");
    const Canvas* canvas = FindMainCanvas();
    if (!canvas) {
        Log::Error("[GameManager] Could not find Canvas to instantiate OutOfMovesPanel!");
        // The reference stays unset here, so OnTurnResolved goes on to TriggerLose and the level
        // still ends.
        return;
    }
    outOfMovesPanel = canvas->GetNode().AddChild("OutofmovesPanel", outOfMovesPanelPrefab.build);
}

void GameManager::TriggerLose(bool causedByDanger) {
    if (gameOver) return;
    EndLevel(causedByDanger ? 1 : 0);
    if (auto* analytics = CustomAnalyticsManager::Instance()) {
        analytics->TrackLevelFailed(currentLevel, causedByDanger ? "danger_line" : "out_of_moves");
    }
    Log::Info("<color=red>YOU LOSE!</color>");
    if (auto* audio = AudioManager::Instance()) audio->PlayLose();
    OnLose.Raise();
    ShowInScenePanel(losePanel);
}

void GameManager::GrantExtraMoves(int extra) {
    if (won) return;
    gameOver = false;
    // Raises the limit and leaves shotsUsed as it is: 30 of 30 used plus 5 extra makes a limit of
    // 35 with 5 left. A level judged by optimalMoves therefore still counts the shots fired before
    // the offer.
    maxShots = SaturatingAdd(maxShots, extra);
    if (losePanel) losePanel->SetActive(false);
    OnShotsChanged.Raise(ShotsRemaining());
}

// ---- Either way

void GameManager::EndLevel(float danger) {
    gameOver = true;
    // An earlier turn may have opened the offer while the deciding shot was still in the air.
    if (outOfMovesPanel) outOfMovesPanel->SetActive(false);
    SetDangerIntensity(danger);
}

void GameManager::ShowInScenePanel(const Ref<Node>& panel) {
    // With a GamePanelManager in the scene these panels stay hidden, or two results would be shown
    // at once.
    if (panel && !GamePanelManager::Instance()) ShowInFront(*panel);
}

void GameManager::HideInScenePanels() {
    if (winPanel) winPanel->SetActive(false);
    if (losePanel) losePanel->SetActive(false);
}

void GameManager::RestartLevel() {
    // The speed is set back before the scene is loaded, so a game slowed or stopped by a panel
    // does not carry that over.
    Time::SetScale(1);
    Stage::LoadScene(Stage::SceneName());
}

void GameManager::QuitLevel() {
    Time::SetScale(1);
    // The life is spent before the scene change is asked for; without a LivesManager, quitting
    // costs nothing.
    if (auto* lives = LivesManager::Instance()) lives->SpendLife();
    LoadSceneAfterInterstitial(SceneNames::LevelSelect);
}

} // namespace Velloran::Fizzlark
