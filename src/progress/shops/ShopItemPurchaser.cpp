/*
 * Sells one shop item for coins. OnBuy has Charge make every check and take the price, and only
 * then grants the item, so a refusal leaves both the balance and the goods untouched. The table of
 * items decides what is granted: a row with a powerup goes to PowerupManager, the one without to
 * LivesManager. After a purchase the owned count and the coins of the surrounding ShopManager are
 * refreshed.
 */
#include "progress/shops/ShopItemPurchaser.h"

#include <array>
#include <optional>

#include "board/powerups/PowerupManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "progress/lives/LivesManager.h"
#include "progress/shops/FeedbackLine.h"
#include "progress/shops/ShopManager.h"
#include "progress/wallet/EconomyManager.h"
#include "services/audio/AudioManager.h"

namespace Velloran::Fizzlark {
namespace {

constexpr float FeedbackSeconds = 2;
constexpr std::string_view PurchaseFailed = "Purchase failed!";

struct Item {
    std::string_view name;
    /// None for unlimited lives.
    std::optional<PowerupType> powerup;
    std::string_view feedback;
};

// The rows are found by the number of the enum value, so their order must follow ShopItemType. A
// value past the last row makes at() throw.
const Item& ItemOf(ShopItemPurchaser::ShopItemType type) {
    static constexpr std::array<Item, 5> Items{{
        {"Pin", PowerupType::Pin, "+ 1 Pin!"},
        {"Bomb", PowerupType::Bomb, "+ 1 Bomb!"},
        {"ColorBall", PowerupType::ColorBall, "+ 1 Color Ball!"},
        {"Fireball", PowerupType::Fireball, "+ 1 Fireball!"},
        {"UnlimitedLives", std::nullopt, "∞ Lives for 1hr!"},
    }};
    return Items.at(static_cast<std::size_t>(type));
}

// Lets Charge find out that the needed manager is absent before any coins are taken.
bool CanGrant(const Item& item) {
    return item.powerup ? PowerupManager::Instance() != nullptr : LivesManager::Instance() != nullptr;
}

void Grant(const Item& item) {
    if (item.powerup) {
        if (auto* powerups = PowerupManager::Instance()) powerups->AddPowerup(*item.powerup, 1);
    } else if (auto* lives = LivesManager::Instance()) {
        lives->GrantUnlimitedLives(LivesManager::OneHour);
    }
}

} // namespace

void ShopItemPurchaser::OnEnable() {
    // Enabling can happen many times, and a second Attach could make one click buy twice. The flag
    // keeps it to one.
    if (!listenersAdded && buyButton) {
        buyButton->Clicked.Attach(*this, &ShopItemPurchaser::OnBuy);
        listenersAdded = true;
        Log::Info("[ShopItem] Wired buy button for {}", ItemOf(itemType).name);
    }
    if (priceText) priceText->SetText(std::to_string(price));
    RefreshOwnedCount();
}

void ShopItemPurchaser::RefreshOwnedCount() {
    if (!ownedCountText) return;
    const auto* powerups = PowerupManager::Instance();
    const auto powerup = ItemOf(itemType).powerup;
    // Blank for unlimited lives, which have no count to own, and when there is no PowerupManager.
    ownedCountText->SetText(powerups && powerup ? fmt::format("x{}", powerups->GetCount(*powerup)) : "");
}

void ShopItemPurchaser::OnBuy() {
    const Item& item = ItemOf(itemType);
    Log::Info("[ShopItem] Buy clicked! Type={}, Price={}, Coins={}", item.name, price, EconomyManager::GetCoins());
    if (!Charge()) return;

    if (auto* audio = AudioManager::Instance()) audio->PlayButton();
    Grant(item);
    ShowFeedback(item.feedback);
    RefreshOwnedCount();
    // The item may stand outside a ShopManager, in which case there is no balance to refresh.
    if (auto* shop = GetNode().GetInParents<ShopManager>()) shop->RefreshCoins();
    Log::Info("[ShopItem] Purchase complete! Coins left={}", EconomyManager::GetCoins());
}

// Each refusal tells the player and returns false. SpendCoins comes last because it is the step
// that takes the coins; the checks before it only look.
bool ShopItemPurchaser::Charge() {
    const auto refuse = [this](std::string_view feedback) {
        ShowFeedback(feedback);
        return false;
    };
    // Has to be caught here, since the balance check would let it through: 20 coins are not fewer
    // than -5. A price of zero goes on to the next checks.
    if (price < 0) {
        Log::Error("[ShopItem] Invalid price: {}", price);
        return refuse(PurchaseFailed);
    }
    if (EconomyManager::GetCoins() < price) {
        Log::Info("[ShopItem] NOT ENOUGH COINS!");
        return refuse("Not enough coins!");
    }
    if (!CanGrant(ItemOf(itemType))) {
        Log::Error("[ShopItem] No manager to grant {}!", ItemOf(itemType).name);
        return refuse(PurchaseFailed);
    }
    // The balance was enough above, but the wallet has the final say, and nothing is granted if it
    // declines.
    if (!EconomyManager::SpendCoins(price)) {
        Log::Error("[ShopItem] SpendCoins failed!");
        return refuse(PurchaseFailed);
    }
    return true;
}

void ShopItemPurchaser::ShowFeedback(std::string_view message) {
    // Each message restarts the two seconds, so quick clicks leave the latest one readable for its
    // full time.
    ShowFeedbackLine(*this, feedbackText, message, FeedbackSeconds);
}

} // namespace Velloran::Fizzlark
