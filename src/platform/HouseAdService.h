#pragma once

#include "engine/core/AdService.h"
#include "engine/core/Node.h"
#include "platform/CallbackThread.h"

namespace Velloran::Platform {

/// Advertises the game's own powerups and prize wheel. It behaves as an ad network would: loads take a moment, and
/// every callback comes on another thread, which touches nothing else.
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

    /// The long-lived node of the running app under which the ads are shown.
    Component& Host();
    void Present(AdFormat format, const AdListener& listener);

    Ref<Component> host;
    Ref<Node> onScreen;
    CallbackThread callbacks;
};

} // namespace Velloran::Platform
