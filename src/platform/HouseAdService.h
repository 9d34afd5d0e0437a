#pragma once

#include <memory>
#include <vector>

#include "engine/core/AdService.h"
#include "engine/core/Node.h"
#include "platform/CallbackThread.h"

namespace Velloran::Platform {

/// Advertises the game's own powerups and prize wheel. It behaves as an ad network would: loads take a moment, and
/// callbacks come on another thread, which touches nothing else. As an ad goes up, the next of its kind is made
/// ready, and a load then answers at once, on the caller's thread: a player who asks again as soon as an ad has closed
/// is shown one.
class HouseAdService : public AdService {
public:
    static constexpr float LoadSeconds = 0.5f;

    void Initialize(std::function<void()> done) override;
    void Load(AdFormat format, const std::string& unitId, std::function<void(AdLoadResult)> done) override;
    std::unique_ptr<BannerAd> LoadBanner(const std::string& unitId) override;

    /// Returns once every callback that is on its way has run.
    void Flush() { callbacks.Flush(); }

private:
    class Ad;
    using LoadDone = std::function<void(AdLoadResult)>;

    /// The ads of one kind on their way.
    struct Shelf {
        std::shared_ptr<Ad> ready;
        std::vector<LoadDone> waiting;
        bool preparing = false;
    };

    /// The long-lived node of the running app under which the ads are shown and loaded.
    Component& Host();
    Shelf& ShelfOf(AdFormat format) { return format == AdFormat::Rewarded ? rewarded : interstitials; }
    void Prepare(AdFormat format);
    void OnPrepared(AdFormat format);
    void Restock(AdFormat format);
    void Present(AdFormat format, const AdListener& listener);

    Shelf interstitials;
    Shelf rewarded;
    Ref<Component> host;
    Ref<Node> onScreen;
    CallbackThread callbacks;
};

} // namespace Velloran::Platform
