#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Velloran {

enum class AdFormat { Interstitial, Rewarded };

/// Hears how a showing goes: `failedToPresent` alone, or `opened` and later `closed`. A rewarded ad that was watched
/// to the end also reports `rewarded`, before or after it closes.
struct AdListener {
    std::function<void()> opened;
    std::function<void()> rewarded;
    std::function<void()> closed;
    std::function<void(const std::string& error)> failedToPresent;
};

/// A loaded ad, good for one showing. It may be let go on any thread, which does not end a showing.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;

    virtual bool CanShow() const = 0;
    virtual void Show(AdListener listener) = 0;
};

/// A strip at the bottom of the screen, shown from when it has loaded until it is hidden or let go.
class BannerAd {
public:
    virtual ~BannerAd() = default;

    virtual void SetVisible(bool visible) = 0;
};

struct AdLoadResult {
    std::shared_ptr<FullScreenAd> ad;
    /// Empty when there was none.
    std::string error;
};

/// The device that supplies ads. It is called on the main thread, but runs and frees its callbacks on any thread,
/// even after the app has quit.
class AdService {
public:
    virtual ~AdService() = default;

    virtual void Initialize(std::function<void()> done) = 0;
    virtual void Load(AdFormat format, const std::string& unitId, std::function<void(AdLoadResult)> done) = 0;
    virtual std::unique_ptr<BannerAd> LoadBanner(const std::string& unitId) = 0;
};

} // namespace Velloran
