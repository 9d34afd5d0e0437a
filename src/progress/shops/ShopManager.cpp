/*
 * Shows the balance whenever the panel is enabled and closes the panel on a click; the coins are
 * read afresh from `EconomyManager`.
 */
#include "progress/shops/ShopManager.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "progress/wallet/EconomyManager.h"
#include "services/audio/AudioManager.h"
#include "shell/widgets/Popup.h"

namespace Velloran::Fizzlark {

void ShopManager::OnEnable() {
    RefreshCoins();
    if (!closeBtn) return;
    // Enabling can happen again and again, so the old handlers go first; otherwise one click would
    // run `Close` several times.
    closeBtn->Clicked.Clear();
    closeBtn->Clicked.Attach(*this, &ShopManager::Close);
}

void ShopManager::RefreshCoins() {
    if (coinsText) coinsText->SetText(std::to_string(EconomyManager::GetCoins()));
}

void ShopManager::Close() {
    Log::Info("[ShopManager] Close clicked!");
    if (auto* audio = AudioManager::Instance()) audio->PlayButton();
    ClosePanel(GetNode());
}

} // namespace Velloran::Fizzlark
