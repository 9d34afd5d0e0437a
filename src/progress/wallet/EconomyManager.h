#pragma once

#include <string_view>

#include "engine/core/SingleInstance.h"

namespace Velloran::Fizzlark {

/// The wallet. Both balances live in the enciphered store alone, so it works without the component, which is only
/// there to give a new player the starting coins. A change is not committed until somebody calls `Prefs::Save`.
class EconomyManager : public SingleInstance<EconomyManager> {
public:
    static constexpr std::string_view COINS_KEY = "Secure_Coins";
    static constexpr std::string_view DROPS_KEY = "Secure_Drops";

    /// Both carry the new total.
    static inline Event<int> OnCoinsChanged;
    static inline Event<int> OnDropsChanged;

    // An amount that is not positive is ignored, and a spend that returns false has taken nothing.
    static int GetCoins();
    static void AddCoins(int amount);
    static bool SpendCoins(int amount);

    /// The drops.
    static int GetBalance();
    static void AddDrops(int amount);
    static bool SpendDrops(int amount);
    static void SetDrops(int amount);

private:
    void OnCreate() override;
};

} // namespace Velloran::Fizzlark
