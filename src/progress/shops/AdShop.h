#pragma once

#include "engine/core/Component.h"
#include "progress/shops/AdTally.h"

namespace Velloran {
class Button;
}

namespace Velloran::Fizzlark {

/// A shop whose three offers are paid for with rewarded ads.
class AdShop : public Component {
public:
    Ref<Label> progress1Text;
    Ref<Label> progress2Text;
    Ref<Label> progress3Text;
    Ref<Button> closeBtn;

    void Close();

protected:
    struct Offer {
        AdTally ads;
        /// Must not need the shop, which may be gone by then. False when there was nobody to grant it.
        bool (*grant)();
        bool closesShop = false;
    };

    /// Shows an ad and counts it; the one that completes the offer pays it.
    void WatchAdFor(const Offer& offer);

private:
    virtual void RefreshAllProgress() = 0;
    virtual void PlayRewardSound() const = 0;

    void OnEnable() final { RefreshAllProgress(); }
    static void CountAd(const Offer& offer, const Ref<AdShop>& shop);
};

} // namespace Velloran::Fizzlark
