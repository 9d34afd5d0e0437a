/*
 * Keeps coins and drops through one shared `Balance` type, which reads the stored total for each
 * operation and caches nothing. Every change made through it ends in `Set`, which stores the total
 * and then tells the listeners.
 */
#include "progress/wallet/EconomyManager.h"

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "progress/store/SecureSave.h"

namespace Velloran::Fizzlark {
namespace {

constexpr std::string_view FirstRunKey = "FirstRunCoins";
constexpr int StartingCoins = 100;

// Holds only a key and a reference to an event, so a `Balance` can be a constant while the amount
// itself stays in the store.
struct Balance {
    std::string_view key;
    Event<int>& changed;

    // Nothing stores a debt, so one can only be damage.
    int Get() const { return std::max(SecureSave::GetInt(key), 0); }

    void Set(int total) const {
        // Stored before the event is raised, so a listener that reads the balance sees the new
        // total.
        SecureSave::SetInt(key, total);
        changed.Raise(total);
    }

    void Add(int amount) const {
        if (amount > 0) Set(SaturatingAdd(Get(), amount));
    }

    bool Spend(int amount) const {
        const int total = Get();
        // With 100 coins, a price of 150 is refused and a price of 100 leaves 0. Without the first
        // test, a negative amount would add to the balance.
        if (amount <= 0 || total < amount) return false;
        Set(total - amount);
        return true;
    }
};

constexpr Balance Coins{EconomyManager::COINS_KEY, EconomyManager::OnCoinsChanged};
constexpr Balance Drops{EconomyManager::DROPS_KEY, EconomyManager::OnDropsChanged};

} // namespace

int EconomyManager::GetCoins() {
    return Coins.Get();
}

void EconomyManager::AddCoins(int amount) {
    Coins.Add(amount);
}

bool EconomyManager::SpendCoins(int amount) {
    return Coins.Spend(amount);
}

int EconomyManager::GetBalance() {
    return Drops.Get();
}

void EconomyManager::AddDrops(int amount) {
    Drops.Add(amount);
}

bool EconomyManager::SpendDrops(int amount) {
    return Drops.Spend(amount);
}

void EconomyManager::SetDrops(int amount) {
    Drops.Set(std::max(amount, 0));
}

void EconomyManager::OnCreate() {
    if (!ClaimInstance(Lifetime::Run) || Prefs::GetInt(FirstRunKey) != 0) return;
    // Goes straight to the store, so `OnCoinsChanged` is not raised for the starting coins.
    SecureSave::SetInt(COINS_KEY, StartingCoins);
    // Coins and flag share one commit, so the gift is not saved without the mark that stops a
    // second one.
    Prefs::SetInt(FirstRunKey, 1);
    Prefs::Save();
    Log::Info("[Economy] New player! Gave {} starting coins.", StartingCoins);
}

} // namespace Velloran::Fizzlark
