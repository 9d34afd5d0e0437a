// These also make up the program that runs under ThreadSanitizer. They never wait on the service's thread, as that
// would put the two in order and hide a race.

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/HouseAdService.h"
#include "platform/HouseAdViews.h"
#include "services/ads/AdManager.h"
#include "support/TestApp.h"

namespace Velloran::Fizzlark {
namespace {

class AdThreads : public testing::Test {
protected:
    AdThreads() {
        app.game.scenes = {
            {"Gameplay", [](Node& root) { root.AddChild("Ads").Add<AdManager>().orrinTestMode = false; }}};
        app.devices.ads = &house;
        app.Launch();
    }

    /// The limit is on the wall clock, as the other thread takes no notice of the stepped one.
    bool SpinUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!done() && std::chrono::steady_clock::now() <= limit) {
            app.StepBy(Platform::HouseAdService::LoadSeconds);
            std::this_thread::yield();
        }
        return std::chrono::steady_clock::now() <= limit;
    }

    /// Asks until an ad is on screen.
    bool OpenRewarded(const AdManager::Action& onReward) {
        return SpinUntil([&] {
            AdManager::Instance()->ShowRewarded(onReward);
            return Stage::FindNode("HouseAd") != nullptr;
        });
    }

    Platform::HouseAdService house;
    TestApp app;
};

TEST_F(AdThreads, WorkFromManyThreadsRunsOnTheMainOneInOrder) {
    constexpr int Senders = 4;
    constexpr int Each = 500;
    const std::thread::id mainThread = std::this_thread::get_id();
    AdManager& broker = *AdManager::Instance();
    std::array<int, Senders> next{};
    int total = 0;

    std::vector<std::jthread> senders;
    for (int& expected : next) {
        senders.emplace_back([&] {
            for (int i = 0; i < Each; ++i) {
                broker.RunOnMainThread([&, i] {
                    EXPECT_EQ(std::this_thread::get_id(), mainThread);
                    EXPECT_EQ(expected++, i);
                    ++total;
                });
            }
        });
    }
    EXPECT_TRUE(SpinUntil([&] { return total == Senders * Each; }));
}

TEST_F(AdThreads, HouseAdsCallBackOnAnotherThreadAndPayOnceEach) {
    std::thread::id caller;
    house.Initialize([&caller] { caller = std::this_thread::get_id(); });

    int rewards = 0;
    for (int round = 1; round <= 20; ++round) {
        ASSERT_TRUE(OpenRewarded([&rewards] { ++rewards; }));
        app.Step();
        app.StepBy(Platform::HousePosterView::RewardSeconds);
        app.PressKey(Key::Escape);
        ASSERT_TRUE(SpinUntil([] { return !Input::IsCaptured(); }));
        ASSERT_EQ(rewards, round);
    }
    EXPECT_NE(caller, std::thread::id());
    EXPECT_NE(caller, std::this_thread::get_id());
}

TEST_F(AdThreads, QuittingWithCallbacksOnTheirWayReachesNobody) {
    for (const bool closeFirst : {false, true}) {
        ASSERT_TRUE(OpenRewarded([] { ADD_FAILURE() << "paid after the quit"; }));
        app.Step();
        app.StepBy(Platform::HousePosterView::RewardSeconds);

        // The service's thread is held up until the broker is gone. Relaxed, to put nothing else in order.
        const auto gone = std::make_shared<std::atomic<bool>>(false);
        house.Initialize([gone] {
            while (!gone->load(std::memory_order_relaxed)) std::this_thread::yield();
        });
        AdManager::Instance()->LoadInterstitialAd();
        app.Run(1);
        if (closeFirst) app.PressKey(Key::Escape);
        app.Restart();
        gone->store(true, std::memory_order_relaxed);
    }
    EXPECT_TRUE(OpenRewarded({}));
}

} // namespace
} // namespace Velloran::Fizzlark
