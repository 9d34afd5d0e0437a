#include "scenes/panels/ShopPanels.h"

#include <array>

#include <fmt/core.h>

#include "progress/shops/CoinsShopPopup.h"
#include "progress/shops/HeartsShopPopup.h"
#include "progress/shops/RewardedAdButton.h"
#include "progress/shops/ShopItemPurchaser.h"
#include "progress/shops/ShopManager.h"
#include "progress/wallet/EconomyManager.h"
#include "shell/widgets/Popup.h"

namespace Velloran::Fizzlark {
namespace {

// Every shop is a card with a line under the ribbon and then a column of rows.
constexpr float ShopWidth = 980;
constexpr float HeaderY = -160;
constexpr float RowsTop = 226;
constexpr float OfferWidth = 840;
constexpr float RowGap = 20;
constexpr float CardFoot = 72;

constexpr float AdRowHeight = 230;
/// With a line under the title and the button for what a purchase says.
constexpr float ItemRowHeight = 214;
/// From the right edge of a row to the middle of its button.
constexpr float ButtonInset = 150;

struct RowLook {
    std::string name;
    std::string_view icon;
    std::string title;
    std::string detail;
};

Node& ShopCard(Node& root, std::string title, int rows, float rowHeight) {
    root.Add<Popup>().backgroundColor = Palette::Shade;
    const float height = RowsTop + static_cast<float>(rows) * (rowHeight + RowGap) + CardFoot;
    // A little low, which keeps the tallest clear of the top bar.
    return PopupCard(root, {.title = std::move(title), .size = {ShopWidth, height}, .at = {0, -30}});
}

Label& Balance(Node& card) {
    return Counter(card, "Balance", "Icons/coin", {{10, HeaderY}, {300, 76}, Anchor::Top});
}

/// Leaves its right third free for a button. `textY` lifts the title and its detail above the middle.
Node& Row(Node& card, int index, float height, const RowLook& look, float textY = 0) {
    const float y = RowsTop + static_cast<float>(index) * (height + RowGap) + height / 2;
    Node& row = Well(card, look.name, {{0, -y}, {OfferWidth, height}, Anchor::Top});
    const Vec2 iconAt{112, 0};
    Picture(row, "Glow", "UI/glow", {iconAt, Vec2{height}, Anchor::Left});
    Picture(row, "Icon", look.icon, {iconAt, Vec2{0.76f * height}, Anchor::Left});

    // From the icon's glow to the button.
    constexpr Vec2 Column{372, 334};
    Text(row, "Title", look.title, Ink(52, TextAlign::Left), {{Column.x, textY + 32}, {Column.y, 70}, Anchor::Left});
    TextStyle detail = Ink(40, TextAlign::Left);
    detail.color = Palette::SoftPlum;
    Text(row, "Detail", look.detail, detail, {{Column.x, textY - 32}, {Column.y, 56}, Anchor::Left});
    return row;
}

// ---- Paid with ads

void AdRow(Node& card, int index, const RowLook& look, Ref<Button>& buy, Ref<Label>& progress) {
    Node& row = Row(card, index, AdRowHeight, look);
    buy = PillButton(
        row, "Watch",
        {.name = "Buy", .at = {-ButtonInset, 26}, .size = {290, 112}, .anchor = Anchor::Right, .icon = "Icons/video"});
    progress = Text(row, "Progress", "", Ink(42), {{-ButtonInset, -66}, {240, 56}, Anchor::Right});
}

std::string AdsText(const AdTally& ads) {
    return fmt::format("{} ad{}", ads.needed, ads.needed > 1 ? "s" : "");
}

RowLook CoinPack(std::string_view name, std::string_view icon, int coins, const AdTally& ads) {
    return {std::string(name), icon, fmt::format("{} Coins", coins), fmt::format("{}, {}", name, AdsText(ads))};
}

void BuildCoinsShop(Node& root) {
    using Shop = CoinsShopPopup;
    Node& card = ShopCard(root, "Coin Shop", 3, AdRowHeight);
    auto& shop = root.Add<Shop>();
    shop.coinsCountText = Balance(card);
    AdRow(card, 0, CoinPack("Basic", "Icons/coins_small", Shop::SmallCoins, Shop::adsForSmall), shop.buySmallBtn,
          shop.progress1Text);
    AdRow(card, 1, CoinPack("Mega", "Icons/coins_medium", Shop::MediumCoins, Shop::adsForMedium), shop.buyMediumBtn,
          shop.progress2Text);
    AdRow(card, 2, CoinPack("Hyper", "Icons/coins_large", Shop::LargeCoins, Shop::adsForLarge), shop.buyLargeBtn,
          shop.progress3Text);
    shop.closeBtn = CloseButton(card);
}

void BuildLivesShop(Node& root) {
    using Shop = HeartsShopPopup;
    Node& card = ShopCard(root, "Lives Shop", 3, AdRowHeight);
    auto& shop = root.Add<Shop>();
    Text(card, "Intro", "Low on lives? Top them up for free!", Ink(42), {{0, HeaderY}, {OfferWidth, 60}, Anchor::Top});
    AdRow(card, 0, {"OneLife", "Icons/heart", "+1 Life", "One more, " + AdsText(Shop::adsFor1Life)}, shop.buy1LifeBtn,
          shop.progress1Text);
    AdRow(card, 1, {"Refill", "Icons/hearts_full", "Full Refill", "All five, " + AdsText(Shop::adsForRefill)},
          shop.buyFullRefillBtn, shop.progress2Text);
    AdRow(card, 2, {"Unlimited", "Icons/heart_infinite", "Unlimited", "An hour, " + AdsText(Shop::adsForUnlimited)},
          shop.buyUnlimitedBtn, shop.progress3Text);
    shop.closeBtn = CloseButton(card);
}

// ---- Paid with coins

struct ItemOffer {
    ShopItemPurchaser::ShopItemType type;
    int price;
    RowLook look;
};

// What a purchase says runs along the foot of the row, under the title and the button alike.
void ItemRow(Node& card, int index, const ItemOffer& offer) {
    constexpr float UpperY = 26;
    Node& row = Row(card, index, ItemRowHeight, offer.look, UpperY);
    auto& purchaser = row.Add<ShopItemPurchaser>();
    purchaser.itemType = offer.type;
    purchaser.price = offer.price;
    purchaser.ownedCountText = Text(row, "Owned", "", Display(44), {{164, -52}, {100, 56}, Anchor::Left});
    purchaser.buyButton = PillButton(row, "",
                                     {.name = "Buy",
                                      .at = {-ButtonInset, UpperY + 14},
                                      .size = {270, 112},
                                      .anchor = Anchor::Right,
                                      .icon = "Icons/coin"});
    purchaser.priceText = row.FindChild("Buy/Caption")->Get<Label>();
    constexpr float FootLeft = 218;
    const float footWidth = OfferWidth - FootLeft - 20;
    purchaser.feedbackText =
        Text(row, "Feedback", "", Ink(44), {{FootLeft + footWidth / 2, -74}, {footWidth, 54}, Anchor::Left});
    purchaser.feedbackText->color = Palette::Violet;
}

void BuildItemShop(Node& root) {
    // A win pays about a hundred coins: a pin for each, the hour of lives for a good evening's play.
    using enum ShopItemPurchaser::ShopItemType;
    const std::array<ItemOffer, 5> offers{{
        {Pin, 100, {"Pin", "Icons/pin", "Pin", "Pops a bubble"}},
        {Bomb, 200, {"Bomb", "Icons/bomb", "Bomb", "Blasts a group"}},
        {Fireball, 250, {"Fireball", "Icons/fireball", "Fireball", "Burns a path"}},
        {ColorBall, 300, {"ColorBall", "Icons/color_ball", "Color Ball", "Clears a color"}},
        {UnlimitedLives, 600, {"Unlimited", "Icons/heart_infinite", "Unlimited", "Lives for 1 hour"}},
    }};

    Node& card = ShopCard(root, "Shop", offers.size(), ItemRowHeight);
    auto& shop = root.Add<ShopManager>();
    shop.coinsText = Balance(card);
    // The coin shop can be opened over this one.
    EconomyManager::OnCoinsChanged.Bind(shop, [&shop](int) { shop.RefreshCoins(); });
    for (int index = 0; const ItemOffer& offer : offers) ItemRow(card, index++, offer);
    shop.closeBtn = CloseButton(card);
}

} // namespace

Template CoinsShopTemplate() {
    return {"PanelShopCoins", BuildCoinsShop};
}

Template LivesShopTemplate() {
    return {"PanelShopLives", BuildLivesShop};
}

Template ItemShopTemplate() {
    return {"PanelShopItems", BuildItemShop};
}

Button& AddRewardedCoinButton(Node& parent, const Place& place) {
    Button& button = MakeButton(Picture(parent, "RewardedCoinButton", "UI/slot", place));
    button.pressedSprite = Art("UI/slot_pressed");
    Node& node = button.GetNode();
    const Vec2 size = RectOf(node).Size();
    Picture(node, "Icon", "Icons/coins_small", {{0, 0.07f * size.y}, 0.72f * size});
    Picture(node, "Video", "Icons/video", {-0.14f * size, 0.42f * size, Anchor::TopRight});

    auto& reward = node.Add<RewardedAdButton>();
    Text(node, "Amount", fmt::format("+{}", reward.coinsReward), Display(0.26f * size.y),
         {.at = {0, 0.12f * size.y}, .anchor = Anchor::Bottom});
    reward.rewardText = Text(node, "Feedback", "", Display(40), {{0, 36}, {230, 52}, Anchor::Top});
    return button;
}

} // namespace Velloran::Fizzlark
