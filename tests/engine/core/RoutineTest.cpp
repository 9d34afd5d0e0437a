/*
 * Checks coroutines run by a component: which clock they wait on, what stops them, and how
 * exceptions and tweens behave. The routines write frame numbers to a shared list, so a test steps
 * the app a known number of frames and compares the list. A plain step is a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "support/TestApp.h"

namespace Velloran {
namespace {

class Routines : public testing::Test {
protected:
    // The order of these fields matters: the app fills the stage that host is looked up on, and
    // the list outlives the app whose routines write to it.
    std::vector<int> marks;
    TestApp app{[](Node& root) { root.AddChild("Host").Add<Component>(); }};
    Component& host = *Stage::Find<Component>();

    Routine MarkAfter(Delay delay) {
        co_await delay;
        marks.push_back(Time::Frame());
    }

    Routine MarkEveryFrame() {
        while (true) co_await MarkAfter(NextFrame());
    }

    Routine MarkAfterRoutine(Routine other) {
        co_await other;
        // Negative, to tell the caller's mark from that of the routine it waited for.
        marks.push_back(-Time::Frame());
    }

    Routine DestroyHostAndGoOn() {
        co_await NextFrame();
        host.GetNode().Destroy();
        // Destruction waits, so the component can still be counted here; the mark after the next
        // wait never comes.
        marks.push_back(host.GetNode().ComponentCount());
        co_await MarkAfter(EndOfFrame());
    }

    static Routine Throw() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }

    Routine MarkAfterThrow() {
        co_await Throw();
        marks.push_back(0);
    }

    Routine Sample(Routine (*tween)(float, TweenStep), int stopAt) {
        const auto held = std::make_shared<int>(stopAt);
        const auto sample = [this, held](float t) {
            marks.push_back(RoundToInt(t * 100));
            return marks.back() < *held;
        };
        co_await tween(1, sample);
    }
};

TEST_F(Routines, WaitOnTheRightClock) {
    host.Run(MarkAfter(Wait(0.5f)));
    host.Run(MarkAfter(WaitRealtime(0.5f)));
    host.Run(MarkAfter(Wait(0)));
    host.Run(MarkAfterRoutine(MarkAfter(Wait(0.1f))));
    app.Step(10);
    Time::SetScale(0);
    app.Step(100);
    Time::SetScale(1);
    app.Step(100);
    // Half a second is 30 frames. Ten pass before the scale drops to 0 and 100 while it is 0, so
    // the scaled wait needs 20 more and ends at 130.
    EXPECT_EQ(marks, (std::vector{1, 6, -6, 30, 130}));
}

TEST_F(Routines, ALongFrameIsCappedForScaledTimeOnly) {
    host.Run(MarkAfter(WaitRealtime(4)));
    host.CallAfter(0.5f, [this] { marks.push_back(-Time::Frame()); });
    app.StepBy(5);
    app.StepBy(5);
    // A frame of 5 seconds adds less than 0.5 to scaled time, but two of them reach it.
    EXPECT_EQ(marks, (std::vector{1, -2}));
}

TEST_F(Routines, StopWithTheNodeButNotWithTheComponent) {
    const RoutineHandle handle = host.Run(MarkEveryFrame());
    host.SetEnabled(false);
    app.Step(2);
    host.GetNode().SetActive(false);
    // On an inactive node a routine does not even begin, and switching the node on again revives
    // none.
    EXPECT_FALSE(host.Run(MarkEveryFrame()).IsRunning());
    host.GetNode().SetActive(true);
    app.Step(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(marks, (std::vector{1, 2}));
}

TEST_F(Routines, OneThatDestroysItsNodeRunsToItsNextWait) {
    host.Run(DestroyHostAndGoOn());
    app.Step(3);
    EXPECT_EQ(marks, std::vector{1});
}

TEST_F(Routines, AnExceptionEndsTheCallersTooAndIsLoggedOnce) {
    host.Run(MarkAfterThrow());
    app.Step(3);
    EXPECT_TRUE(marks.empty());
    EXPECT_EQ(app.Problems(), "Exception on 'Host': std::runtime_error: boom\n");
}

TEST_F(Routines, TweensSampleAsPromised) {
    const auto samples = [this](auto tween, int stopAt) {
        app.StepBy(0.3);
        host.Run(Sample(tween, stopAt));
        for (int i = 0; i < 6; ++i) app.StepBy(0.3);
        return std::exchange(marks, {});
    };
    // Tween ends on exactly 1; TweenFromZero begins at 0 and stops short of 1. No sample reaches
    // 999, so nothing ends these early, while 60 ends the last one at its second sample.
    EXPECT_EQ(samples(Tween, 999), (std::vector{30, 60, 90, 100}));
    EXPECT_EQ(samples(TweenFromZero, 999), (std::vector{0, 30, 60, 90}));
    Time::SetScale(0);
    EXPECT_EQ(samples(TweenRealtime, 60), (std::vector{30, 60}));
}

TEST_F(Routines, DelayedDestructionReachesAnInactiveNode) {
    const Ref<Node> node = host.GetNode();
    node->DestroyAfter(1);
    node->SetActive(false);
    app.Step(59);
    EXPECT_TRUE(node);
    app.Step();
    EXPECT_FALSE(node);
}

} // namespace
} // namespace Velloran
