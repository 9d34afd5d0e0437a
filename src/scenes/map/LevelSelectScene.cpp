#include "scenes/map/LevelSelectScene.h"

#include <fmt/core.h>

#include "engine/graphics/Camera.h"
#include "scenes/Managers.h"
#include "scenes/Widgets.h"
#include "scenes/map/LevelRoad.h"
#include "scenes/panels/OutOfLivesPanel.h"
#include "scenes/panels/SaveTroubleNotice.h"
#include "scenes/panels/ShopPanels.h"
#include "scenes/panels/StartPanel.h"
#include "services/audio/AudioManager.h"
#include "shell/menus/LevelSelectManager.h"
#include "shell/widgets/LifeTimerKeeper.h"
#include "shell/widgets/Popup.h"
#include "shell/widgets/PopupOpener.h"

namespace Velloran::Fizzlark {
namespace {

constexpr float TopBarHeight = 150;
constexpr float CounterHeight = 84;
constexpr float CounterY = 10;
constexpr float ButtonsY = 130;

/// The opener sits on `canvas`, so that the popup opens there wherever the button is. The bars can be pressed over an
/// open shop, so `rival` makes way.
void OpenOnPress(Button& button, Node& canvas, Template popup, const Template& rival = {}) {
    auto& opener = canvas.Add<PopupOpener>();
    opener.popupPrefab = std::move(popup);
    button.Bind(opener, [&opener, &canvas, rivalName = rival.name + "(Clone)"] {
        if (Node* open = canvas.FindChild(rivalName)) ClosePanel(*open);
        if (auto* audio = AudioManager::Instance()) audio->PlayPopupOpen();
        opener.OpenPopup();
    });
}

/// A counter with a plus at its right end, inside a button that takes in its icon too and is high enough for a thumb.
/// Its figure keeps clear of the plus.
Label& AddShopBar(Node& bar, std::string name, std::string_view icon, float x, float width) {
    constexpr float IconOverhang = 28;
    constexpr float ReachHeight = 112;
    constexpr float PlusInset = 40;
    constexpr float PlusSide = 84;
    auto& reach = Box(bar, std::move(name), {{x, CounterY}, {width + IconOverhang + 10, ReachHeight}}).Add<Image>();
    reach.color = Colors::Clear;
    MakeButton(reach);

    Label& value = Counter(reach.GetNode(), "Capsule", icon, {{IconOverhang / 2 - 4, 0}, {width, CounterHeight}});
    Node& capsule = *value.GetNode().Parent();
    Node& plus =
        Picture(capsule, "Plus", "UI/round_green", {{-PlusInset, -2}, {PlusSide, PlusSide}, Anchor::Right}).GetNode();
    Picture(plus, "Glyph", "Glyphs/plus", {{0, 3}, {50, 50}});
    UiRect& figure = value.GetRect();
    const float taken = PlusInset + PlusSide / 2;
    figure.SetWidth(figure.Width() - taken);
    figure.SetAnchoredPosition(figure.AnchoredPosition() - Vec2{taken / 2, 0});
    return value;
}

// Each holds the widest that it can show: "1:00:00" as an hour of unlimited lives begins, and seven digits. Side by
// side they would not fit the narrowest phones, so the drops hang below the bar, under the coins.
constexpr float LifeBarWidth = 416;
constexpr float CoinsBarWidth = 500;
constexpr Vec2 DropsSize{404, 72};
// The drops' top is tucked behind the bar's golden edge, and the tab that they hang from reaches that far below them.
constexpr float Tuck = 10;
constexpr float TabMargin = 16;
/// From the top of the safe area to the foot of the drops' tab: the bar and the tab are drawn over the popups.
constexpr float BarDepth = TopBarHeight + DropsSize.y + TabMargin - Tuck;

void AddCounters(Node& bar, Node& canvas, LevelSelectManager& map) {
    constexpr float LifeBarX = -282;
    constexpr float CoinsBarX = 252;
    Label& lives = AddShopBar(bar, "LifeBar", "Icons/heart", LifeBarX, LifeBarWidth);
    // The count stands on the heart, and leaves the place in the capsule where it was laid out to the countdown.
    const Place room{lives.GetRect().AnchoredPosition(), lives.GetRect().Size(), Anchor::Left};
    map.lifeTimerText = Text(*lives.GetNode().Parent(), "Timer", "Full", Display(ReadingSize), room);
    lives.GetRect().SetSize({70, 70});
    lives.GetRect().SetAnchoredPosition({0.3f * CounterHeight, 4});
    map.livesText = lives;
    map.lifeTimerText->GetNode().Add<LifeTimerKeeper>().Tick.Bind(map, [&map](TimeSpan) { map.RefreshDisplays(); });
    OpenOnPress(*bar.FindChild("LifeBar")->Get<Button>(), canvas, LivesShopTemplate(), CoinsShopTemplate());

    map.coinsText = AddShopBar(bar, "CoinsBar", "Icons/coin", CoinsBarX, CoinsBarWidth);
    OpenOnPress(*bar.FindChild("CoinsBar")->Get<Button>(), canvas, CoinsShopTemplate(), LivesShopTemplate());

    // Its right end under that of the coins, and its top behind the bar's golden edge, which leaves room below it for
    // the notice that saving fails.
    const float right = CoinsBarX + 10 + CoinsBarWidth / 2;
    map.dropsText = Counter(bar, "DropsBar", "Icons/drop",
                            {{right - DropsSize.x / 2, Tuck - DropsSize.y / 2}, DropsSize, Anchor::Bottom});
    map.dropsText->GetNode().Parent()->SetSiblingIndex(bar.FindChild("Face")->SiblingIndex());
    // A tab of the bar's own, so that the counter hangs from it instead of floating over the map.
    constexpr float TabTop = 40;
    const float tabBottom = Tuck - DropsSize.y - TabMargin;
    Picture(bar, "DropsTab", "UI/tab",
            {{right - DropsSize.x / 2, (TabTop + tabBottom) / 2},
             {DropsSize.x + 2 * TabMargin, TabTop - tabBottom},
             Anchor::Bottom})
        .GetNode()
        .SetSiblingIndex(map.dropsText->GetNode().Parent()->SiblingIndex());
}

void AddPlayButton(Node& area, LevelSelectManager& map, int nextLevel) {
    constexpr int LastLevel = LevelSelectManager::ShippedLevels;
    const bool finished = nextLevel > LastLevel;
    Button& play = PillButton(area, finished ? fmt::format("Replay {}", LastLevel) : fmt::format("Level {}", nextLevel),
                              {.name = "Play Button",
                               .at = {0, ButtonsY},
                               .size = {540, 160},
                               .anchor = Anchor::Bottom,
                               .icon = "Glyphs/play"});
    if (finished) {
        // The map's own play button would offer a level that does not exist.
        play.Bind(map, [&map] { map.ChooseLevel(LastLevel); });
    } else {
        map.mainPlayButton = play;
    }
}

void AddButtons(Node& canvas, LevelSelectManager& map, int nextLevel) {
    Node& area = AddSafeArea(canvas);
    map.backButton = RoundButton(area, "home",
                                 {.name = "Back Button",
                                  .at = {116, ButtonsY},
                                  .size = {148, 148},
                                  .anchor = Anchor::BottomLeft,
                                  .look = Look::Blue});
    AddPlayButton(area, map, nextLevel);

    Button& shop =
        MakeButton(Picture(area, "Shop Button", "UI/slot", {.at = {-116, ButtonsY}, .anchor = Anchor::BottomRight}));
    shop.pressedSprite = Art("UI/slot_pressed");
    Picture(shop.GetNode(), "Icon", "Icons/shop", {{0, 20}, {112, 112}});
    Text(shop.GetNode(), "Caption", "Shop", Display(ReadingSize), {.at = {0, 18}, .anchor = Anchor::Bottom});
    OpenOnPress(shop, canvas, ItemShopTemplate());

    // Low enough to leave room above it for what the button answers.
    AddRewardedCoinButton(area, {.at = {116, -TopBarHeight - 166}, .anchor = Anchor::TopLeft});
}

} // namespace

void BuildLevelSelectScene(Node& root) {
    AddManagers(root);
    // The colour shows when the road is pulled past an end.
    root.AddChild("Main Camera").Add<Camera>().clearColor = Palette::Plum;
    auto& map = root.AddChild("LevelSelectManager").Add<LevelSelectManager>();
    map.startPanelPrefab = StartPanelTemplate();
    map.outOfLivesPanelPrefab = OutOfLivesTemplate();

    const int nextLevel = LevelSelectManager::ReachedLevel();
    Node& canvas = AddCanvas(root);
    map.levelButtonsContainer = AddLevelRoad(canvas, nextLevel);
    AddButtons(canvas, map, nextLevel);

    // Over the popups and their dimming: the balances matter most while a shop is open.
    Node& barArea = AddSafeArea(AddCanvas(root, "TopCanvas", 1));
    AddCounters(AddTopBar(barArea, TopBarHeight).GetNode(), canvas, map);
    // Below the map's button for free coins, which the notice would cover on a narrow screen.
    constexpr float NoticeTop = 420;
    RestUnderTheTop(AddSaveTroubleSpot(root, {.top = BarDepth}), NoticeTop);
}

} // namespace Velloran::Fizzlark
