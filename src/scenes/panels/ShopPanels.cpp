#include "scenes/panels/ShopPanels.h"

#include <algorithm>
#include <array>

#include <fmt/core.h>

#include "engine/graphics/Typeface.h"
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
constexpr float ShopWidth = 1040;
constexpr float HeaderY = -160;
constexpr float RowsTop = 226;
constexpr float OfferWidth = 940;
constexpr float RowGap = 16;
constexpr float CardFoot = 72;

/// With room for the detail to take two lines.
constexpr float AdRowHeight = 250;
/// With room around the title, its detail and the price.
constexpr float ItemRowHeight = 190;
/// Wide enough for the video sign and "Watch" at a size that reads.
constexpr Vec2 AdButtonSize{340, 112};
constexpr Vec2 PriceButtonSize{270, 112};
/// From the right edge of a row to its button's left end, and between the button and the text beside it.
constexpr float ButtonMargin = 20;
/// Where the title and its detail begin, clear of the icon's glow.
constexpr float ColumnLeft = 180;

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
    // Wide enough for seven digits.
    return Counter(card, "Balance", "Icons/coin", {{10, HeaderY}, {420, 76}, Anchor::Top});
}

/// The middle of a button of that width, from the right edge of its row.
float ButtonInset(Vec2 buttonSize) {
    return ButtonMargin + buttonSize.x / 2;
}

// The title and its detail, in the middle of the room that a row's icon and button leave.
constexpr float TitleSize = 62;
/// From the title's baseline to the top of the detail's capitals.
constexpr float TitleGap = 30;
constexpr float DetailPitch = 1.2f * ReadingSize;
constexpr int MostDetailLines = 2;

float CapitalsOf(float size) {
    return Typeface::CapHeight * size;
}

/// Leaves room on the right for a button that wide. The title and its detail, of one line or two, stand in the middle
/// of the row in the box "About", which gives its place to the line "Feedback" while that says something.
Node& Row(Node& card, int index, float height, const RowLook& look, float buttonWidth) {
    const float y = RowsTop + static_cast<float>(index) * (height + RowGap) + height / 2;
    Node& row = Well(card, look.name, {{0, -y}, {OfferWidth, height}, Anchor::Top});
    const Vec2 iconAt{ColumnLeft / 2 + 6, 0};
    Picture(row, "Glow", "UI/glow", {iconAt, Vec2{0.8f * height}, Anchor::Left});
    Picture(row, "Icon", look.icon, {iconAt, Vec2{0.6f * height}, Anchor::Left});

    const float width = OfferWidth - ColumnLeft - buttonWidth - 2 * ButtonMargin;
    Node& about = Box(row, "About", {{ColumnLeft + width / 2, 0}, {width, height}, Anchor::Left});
    TextStyle detailStyle = Ink(ReadingSize, TextAlign::Left);
    detailStyle.color = Palette::SoftPlum;
    detailStyle.wrap = true;
    Label& detail = Text(about, "Detail", look.detail, detailStyle, {.size = {width, MostDetailLines * DetailPitch}});
    const int lines = std::min(detail.Layout().LineCount(), MostDetailLines);

    // Centred from the top of the title's capitals to the detail's last baseline, which is what the eye sees.
    const float detailInk = CapitalsOf(ReadingSize) + static_cast<float>(lines - 1) * DetailPitch;
    const float block = CapitalsOf(TitleSize) + TitleGap + detailInk;
    Text(about, "Title", look.title, Ink(TitleSize, TextAlign::Left),
         {{0, (block - CapitalsOf(TitleSize)) / 2}, {width, TitleSize + 14}});
    detail.GetRect().SetHeight(static_cast<float>(lines) * DetailPitch);
    detail.GetRect().SetAnchoredPosition({0, (detailInk - block) / 2});
    return row;
}

// ---- Paid with ads

void AdRow(Node& card, int index, const RowLook& look, Ref<Button>& buy, Ref<Label>& progress) {
    Node& row = Row(card, index, AdRowHeight, look, AdButtonSize.x);
    const float inset = ButtonInset(AdButtonSize);
    buy = PillButton(
        row, "Watch",
        {.name = "Buy", .at = {-inset, 34}, .size = AdButtonSize, .anchor = Anchor::Right, .icon = "Icons/video"});
    progress = Text(row, "Progress", "", Ink(ReadingSize), {{-inset, -72}, {AdButtonSize.x, 76}, Anchor::Right});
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
    Text(card, "Intro", "Low on lives? Top up for free!", Ink(ReadingSize),
         {{0, HeaderY}, {OfferWidth, 76}, Anchor::Top});
    AdRow(card, 0, {"OneLife", "Icons/heart", "+1 Life", "1 more, " + AdsText(Shop::adsFor1Life)}, shop.buy1LifeBtn,
          shop.progress1Text);
    AdRow(card, 1, {"Refill", "Icons/hearts_full", "Full Refill", "All 5, " + AdsText(Shop::adsForRefill)},
          shop.buyFullRefillBtn, shop.progress2Text);
    AdRow(card, 2, {"Unlimited", "Icons/heart_infinite", "Unlimited", "1 hour, " + AdsText(Shop::adsForUnlimited)},
          shop.buyUnlimitedBtn, shop.progress3Text);
    shop.closeBtn = CloseButton(card);
}

// ---- Paid with coins

struct ItemOffer {
    ShopItemPurchaser::ShopItemType type;
    int price;
    RowLook look;
};

/// Hides what a row says of itself while the line that answers a purchase speaks in its place.
class GivesWayToFeedback : public Component {
public:
    Ref<Node> about;
    Ref<Label> feedback;

private:
    void OnLateUpdate() override {
        const bool answering = feedback && !feedback->Text().empty();
        if (about && about->IsActive() == answering) about->SetActive(!answering);
    }
};

void ItemRow(Node& card, int index, const ItemOffer& offer) {
    Node& row = Row(card, index, ItemRowHeight, offer.look, PriceButtonSize.x);
    auto& purchaser = row.Add<ShopItemPurchaser>();
    purchaser.itemType = offer.type;
    purchaser.price = offer.price;
    purchaser.ownedCountText =
        Text(row, "Owned", "", Display(ReadingSize), {{ColumnLeft - 54, -58}, {110, 76}, Anchor::Left});
    purchaser.buyButton = PillButton(row, "",
                                     {.name = "Buy",
                                      .at = {-ButtonInset(PriceButtonSize), 0},
                                      .size = PriceButtonSize,
                                      .anchor = Anchor::Right,
                                      .icon = "Icons/coin"});
    purchaser.priceText = row.FindChild("Buy/Caption")->Get<Label>();

    // "Not enough coins!" takes two lines there.
    Node& about = *row.FindChild("About");
    TextStyle feedback = Paragraph(ReadingSize);
    feedback.bold = true;
    feedback.color = Palette::Violet;
    feedback.align = TextAlign::Left;
    purchaser.feedbackText =
        Text(row, "Feedback", "", feedback,
             {RectOf(about).AnchoredPosition(), {RectOf(about).Width(), 2 * DetailPitch}, Anchor::Left});
    auto& turns = row.Add<GivesWayToFeedback>();
    turns.about = about;
    turns.feedback = purchaser.feedbackText;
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
    Text(node, "Amount", fmt::format("+{}", reward.coinsReward), Display(std::max(0.26f * size.y, ReadingSize)),
         {.at = {0, 0.12f * size.y}, .anchor = Anchor::Bottom});
    // Above the button, and from its left end: a button at the screen's edge has no room for it on both sides.
    constexpr Vec2 FeedbackSize{340, 72};
    TextStyle feedback = Display(ReadingSize);
    feedback.align = TextAlign::Left;
    reward.rewardText =
        Text(node, "Feedback", "", feedback, {{(FeedbackSize.x - size.x) / 2, 34}, FeedbackSize, Anchor::Top});
    return button;
}

} // namespace Velloran::Fizzlark
