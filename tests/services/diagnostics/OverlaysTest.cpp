/*
 * Tests two debugging aids by what they show or log. The performance overlay is fed frames of
 * chosen length, so its figures, colours and spike warnings follow directly from the steps. The
 * click debugger is started by hand and must write one log entry per press, listing the nodes
 * under the pointer.
 */
#include <gtest/gtest.h>

#include "engine/core/Strings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "services/diagnostics/PerformanceDebugOverlay.h"
#include "services/diagnostics/UIClickDebugger.h"
#include "support/TestApp.h"

namespace Velloran::Fizzlark {
namespace {

void AddOverlay(Node& root) {
    root.AddChild("Overlay").Add<PerformanceDebugOverlay>().logSpikes = true;
}

TEST(PerformanceOverlay, ReportsTheLastHundredAndTwentyFrames) {
    TestApp app(AddOverlay);
    EXPECT_EQ(Screen::FrameCap(), 60);
    EXPECT_FALSE(Screen::VSync());
    const std::string& text = PerformanceDebugOverlay::Instance()->OverlayText();

    // The rate comes from the latest frame, 1 / 0.2 = 5.0, while the average covers both: (100 +
    // 200) / 2 = 150 ms.
    app.StepBy(0.1);
    app.StepBy(0.2);
    EXPECT_PRED2(Contains, text, "<b>PERF DEBUG</b>\nFPS <color=#FF7A7A>5.0</color> | Avg 150.0ms | Worst 200.0ms\n");
    EXPECT_PRED2(Contains, text, " MB\nCap 60 | VSync off\nSpikes warn | Press ` to toggle");

    // A night in the background leaves no trace once it is out of the window.
    app.StepBy(40000);
    for (const auto& [seconds, line] : {std::pair{0.016, "#7CFF8A>62.5</color> | Avg 16.0ms | Worst 16.0ms"},
                                        {0.02, "#FFD36B>50.0</color> | Avg 20.0ms | Worst 20.0ms"}}) {
        // 140 frames are more than the window of 120 holds, so the huge frame, and in the second
        // round the 0.016 s frames, no longer count.
        for (int i = 0; i < 140; ++i) app.StepBy(seconds);
        EXPECT_PRED2(Contains, text, line);
    }
}

TEST(PerformanceOverlay, SpikeWarningsHaveACooldown) {
    TestApp app(AddOverlay);
    // The counts are running totals. The second spike ends 1.0 s after the first and stays silent,
    // the third ends 1.6 s after it and warns again.
    for (const auto& [calm, warnings] : {std::pair{0.0, 1}, {0.7, 1}, {0.3, 2}}) {
        app.Run(calm);
        app.StepBy(0.3);
        EXPECT_EQ(app.Logged("[Perf] Severe frame spike 300.0ms at scene 'Test'."), warnings);
    }
}

TEST(PerformanceOverlay, TheBackquoteKeyShowsAndHidesTheBox) {
    TestApp app;
    app.game.scenes = {{"Test", AddOverlay}};
    // Needed because the check counts draw calls. The overlay is the scene's only content, so zero
    // calls means that the box is hidden.
    app.EnableRendering();
    app.Launch();
    for (const bool shown : {true, false}) {
        app.PressKey(Key::Backquote);
        EXPECT_EQ(app.DrawCalls() > 0, shown);
    }
}

TEST(ClickDebugger, ListsWhatIsUnderAPressTopFirst) {
    TestApp app([](Node& root) {
        Node& card = root.AddChild("Canvas").Add<Canvas>().GetNode().AddChild("Card");
        card.Add<Image>();
        card.AddChild("Icon").Add<Image>();
    });
    UIClickDebugger::AutoStart();
    // The first tap misses Card, the second is a touch that hits both images. Icon is listed first
    // because a child is drawn over its parent.
    app.Tap({5, 5});
    app.pointer = PointerDevice::Touch;
    app.Tap({270, 480});
    ASSERT_EQ(app.log.size(), 2u);
    EXPECT_PRED2(Contains, app.log[0].text, "hit NO UI elements");
    EXPECT_EQ(app.log[1].text,
              "[ClickDebugger] Clicked on 2 UI elements.\n"
              "The TOP element blocking the click is: <color=yellow><b>Icon</b></color>\n"
              "Full list of elements hit (Top to Bottom):\n"
              "1. Icon (Parent: Card)\n"
              "2. Card (Parent: Canvas)\n");
}

} // namespace
} // namespace Velloran::Fizzlark
