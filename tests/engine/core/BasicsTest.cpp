/*
 * Covers small parts of the engine's core that have little to do with one another: dates, asset
 * paths, random numbers, log colours and input. The date and log tests call plain functions, while
 * the others start an app with an empty scene for its folders, seed or input events.
 */
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Random.h"
#include "support/TestApp.h"

namespace Velloran {
namespace {

using namespace std::chrono_literals;

TEST(Dates, ReadAndWriteIsoText) {
    // Text with an offset is turned into UTC: 01:02 on 29 February at +02:00 is 23:02 on the day
    // before. Text with neither Z nor offset comes back without one. 2028 is a leap year and 2027
    // is not.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"0001-01-01T00:00:00.0000000", "0001-01-01T00:00:00.0000000"},
        {"9999-12-31T23:59:59.9999999Z", "9999-12-31T23:59:59.9999999Z"},
        {"2028-02-29T01:02:03.5+02:00", "2028-02-28T23:02:03.5000000Z"},
        {"2027-02-29T00:00:00Z", "unreadable"},
        {"0000-12-31T00:00:00Z", "unreadable"},
        {"10000-01-01T00:00:00Z", "unreadable"},
        {"2030-01-01T24:00:00Z", "unreadable"},
        {"2030-01-01T00:00:00.Z", "unreadable"},
        {"", "unreadable"},
    };
    for (const auto& [text, expected] : cases) {
        const auto read = ParseIsoTime(text);
        EXPECT_EQ(read ? FormatIsoTime(read->time, read->isUtc) : "unreadable", expected) << text;
    }
    // Ticks are tenths of a microsecond since the start of year 1, which gives the seven decimals
    // above.
    EXPECT_EQ(DateTime::FromUnixTime(0s).Ticks(), 621'355'968'000'000'000);
}

TEST(Dates, ArithmeticStopsAtTheEndsOfTheCalendar) {
    const DateTime today = DateTime::FromUnixTime(1'000'000s);
    // Sums beyond either end stop there instead of overflowing, and a default DateTime is the
    // lower end.
    EXPECT_EQ(FormatIsoTime(today + SpanOfSeconds(INT64_MAX), false), "9999-12-31T23:59:59.9999999");
    EXPECT_EQ(today - TimeSpan::max(), DateTime());
    // Hours are not carried into days, so they may exceed 23. A negative span counts as zero.
    EXPECT_EQ(SplitSpan(26h + 5min + 9s).hours, 26);
    EXPECT_EQ(SplitSpan(-3s).seconds, 0);
}

TEST(AssetPaths, NeverLeaveTheFolder) {
    TestApp app([](Node&) {});
    app.WriteAsset("Notes/b.txt", "bee");
    app.WriteAsset("Notes/Old/a.txt", "");
    EXPECT_EQ(Assets::Read("Notes/b", ".txt"), "bee");
    // The list goes into subfolders, drops the extension and sorts by character, which puts "Old"
    // before "b".
    EXPECT_EQ(Assets::List("Notes", ".txt"), (std::vector<std::string>{"Notes/Old/a", "Notes/b"}));

    const std::string absolute = app.settings.assetFolders[0] + "/Notes/b";
    // An absolute path, one that climbs out through its parents, and one with a null character
    // inside. The length of 12 keeps that null in the string, which would otherwise end before it.
    for (const std::string& path : {absolute, "Notes/../../" + absolute.substr(5), std::string("Notes/b.txt\0", 12)}) {
        EXPECT_FALSE(Assets::Locate(path, ".txt")) << path;
    }
}

TEST(RandomNumbers, RepeatWithTheSeedAndCoverTheirRange) {
    TestApp app([](Node&) {});
    const auto roll = [] {
        std::vector<int> counts(3);
        // The upper bound is excluded, so -1, 0 and 1 become the indices 0 to 2. A 2 would make
        // at() throw.
        for (int i = 0; i < 3000; ++i) ++counts.at(static_cast<std::size_t>(Random::Int(-1, 2) + 1));
        return counts;
    };
    const std::vector<int> first = roll();
    for (const int count : first) EXPECT_NEAR(count, 1000, 100);
    // A restart must begin the same sequence again, so the counts match exactly and not just
    // roughly.
    app.Restart();
    EXPECT_EQ(roll(), first);
}

TEST(LogText, TagsBecomeTerminalColoursOrGo) {
    const std::string_view message = "<color=lime>a</color> < <color=#123456>b";
    // A lone "<" is text and stays. The named colour becomes a terminal code, while the hex colour
    // is dropped in both modes.
    EXPECT_EQ(Log::ForTerminal(message, false), "a < b");
    EXPECT_EQ(Log::ForTerminal(message, true), "\033[92ma\033[39m < b");
}

TEST(InputState, SeesAClickWithinOneFrameAndNothingWhileCaptured) {
    TestApp app([](Node&) {});
    Input::Get().Push({.kind = InputEvent::Kind::PointerDown, .position = {3, 4}});
    app.Release();
    // Press and release fall in the same frame, so both edges show although the button is no
    // longer held.
    EXPECT_TRUE(Input::Mouse().down && Input::Mouse().up && !Input::Mouse().held);

    Input::Capture(app);
    EXPECT_FALSE(Input::Mouse().down);
    app.PressKey(Key::Escape);
    EXPECT_FALSE(Input::KeyDown(Key::Escape));
    app.Press({1, 1});
    Input::Release();
    app.Release();
    EXPECT_FALSE(Input::Mouse().up) << "the press belonged to the captor";
    app.PressKey(Key::Escape);
    EXPECT_TRUE(Input::KeyDown(Key::Escape));
}

TEST(InputState, APressJustBeforeTheBackgroundIsNotHeldAfterIt) {
    TestApp app([](Node&) {});
    Input::Get().Push({.kind = InputEvent::Kind::PointerDown});
    app.Running().EnterBackground();
    // The release may happen while the game is away and go unreported, so the press must not
    // survive the trip.
    app.Running().EnterForeground();
    app.Step();
    EXPECT_FALSE(Input::Mouse().held);
}

} // namespace
} // namespace Velloran
