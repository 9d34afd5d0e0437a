#include "scenes/map/LevelSelectScene.h"

#include <fmt/core.h>

#include "engine/graphics/Camera.h"
#include "scenes/Managers.h"
#include "scenes/Widgets.h"
#include "scenes/map/LevelRoad.h"
#include "scenes/panels/OutOfLivesPanel.h"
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
/// Its figure goes to `figure`, measured from the capsule's left end.
Label& AddShopBar(Node& bar, std::string name, std::string_view icon, float x, float width, const Place& figure) {
    constexpr float IconOverhang = 28;
    constexpr float ReachHeight = 112;
    auto& reach = Box(bar, std::move(name), {{x, CounterY}, {width + IconOverhang + 10, ReachHeight}}).Add<Image>();
    reach.color = Colors::Clear;
    MakeButton(reach);

    Label& value = Counter(reach.GetNode(), "Capsule", icon, {{IconOverhang / 2 - 4, 0}, {width, CounterHeight}});
    value.GetRect().SetAnchor(Anchor::Left);
    value.GetRect().SetSize(figure.size);
    value.GetRect().SetAnchoredPosition(figure.at);
    Node& capsule = *value.GetNode().Parent();
    Node& plus = Picture(capsule, "Plus", "UI/round_green", {{-40, -2}, {84, 84}, Anchor::Right}).GetNode();
    Picture(plus, "Glyph", "Glyphs/plus", {{0, 3}, {50, 50}});
    return value;
}

void AddCounters(Node& bar, Node& canvas, LevelSelectManager& map) {
    map.livesText = AddShopBar(bar, "LifeBar", "Icons/heart", -332, 336, {{25, 4}, {70, 70}});
    map.lifeTimerText = Text(*map.livesText->GetNode().Parent(), "Timer", "Full", Display(ReadingSize),
                             {{168, 0}, {168, CounterHeight}, Anchor::Left});
    map.lifeTimerText->GetNode().Add<LifeTimerKeeper>().Tick.Bind(map, [&map](TimeSpan) { map.RefreshDisplays(); });
    OpenOnPress(*bar.FindChild("LifeBar")->Get<Button>(), canvas, LivesShopTemplate(), CoinsShopTemplate());

    map.coinsText = AddShopBar(bar, "CoinsBar", "Icons/coin", 52, 320, {{160, 0}, {152, CounterHeight}});
    OpenOnPress(*bar.FindChild("CoinsBar")->Get<Button>(), canvas, CoinsShopTemplate(), LivesShopTemplate());

    map.dropsText = Counter(bar, "DropsBar", "Icons/drop", {{394, CounterY}, {232, CounterHeight}});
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
}

} // namespace Velloran::Fizzlark
