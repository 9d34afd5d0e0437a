/*
 * Drives the secure store, the wallet and the lives against a scripted clock, relaunching the game
 * in between to see what was kept. The fixture builds a scene that holds just the two managers,
 * records what they announce in four lists and launches. A test then acts through the managers,
 * moves the clock by steps or while the game is closed, and compares balances, lists, stored text
 * and log lines. The store tests read and write in both directions between the game's cipher and
 * the openssl tool, and a wrapped cipher call can be made to fail on demand.
 */
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <mbedtls/cipher.h>

#include "SaveKey.h"
#include "engine/core/Time.h"
#include "progress/lives/LivesManager.h"
#include "progress/store/SecureSave.h"
#include "progress/wallet/EconomyManager.h"
#include "support/TestApp.h"

namespace {
// Raised by a test to make the wrapped cipher call fail. It is global, so whoever raises it must
// lower it again before anything has to be enciphered or deciphered, in that test or a later one.
bool cipherIsBroken = false;
}

// The linker sends the game's calls of the cipher through here.
extern "C" decltype(mbedtls_cipher_crypt) __real_mbedtls_cipher_crypt;
// The linker pairs the wrapper with the real function by bare symbol name, so both need C linkage
// and exactly these prefixes.
extern "C" int __wrap_mbedtls_cipher_crypt(mbedtls_cipher_context_t* context, const unsigned char* vector,
                                           size_t vectorSize, const unsigned char* from, size_t size, unsigned char* to,
                                           size_t* used) {
    if (cipherIsBroken) return MBEDTLS_ERR_CIPHER_ALLOC_FAILED;
    return __real_mbedtls_cipher_crypt(context, vector, vectorSize, from, size, to, used);
}

namespace Velloran::Fizzlark {
namespace {

using namespace std::chrono_literals;
using Ints = std::vector<int>;

/// What the openssl tool makes of `input`, with the build's key and vector.
std::string OpenSsl(std::string_view options, std::string_view input) {
    const TempFolder folder;
    folder.Write("in", input);
    // The tool takes key and vector as hex digits. The format 02x applies to each joined byte, so
    // 16 key bytes give 32 digits; without the leading zero a byte of 5 would come out as one
    // digit and shift those after it.
    const std::string command =
        fmt::format("openssl enc {0} -aes-128-cbc -a -K {1:02x} -iv {2:02x} -in '{3}/in' -out '{3}/out'", options,
                    fmt::join(SaveKey, SaveKey + 16, ""), fmt::join(SaveVector, ""), folder.Path());
    // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns nothing.
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0);
    std::ifstream output(folder.Path() + "/out", std::ios::binary);
    return {std::istreambuf_iterator<char>(output), {}};
}

// The aliases below this class give the suites their own names on one and the same fixture.
class Progress : public testing::Test {
protected:
    Progress() {
        const auto build = [](Node& root) {
            root.AddChild("Wallet").Add<EconomyManager>();
            root.AddChild("Lives").Add<LivesManager>();
        };
        app.game.scenes = {{"Test", build}};
        // The handlers are attached before the launch, so anything the managers announced while
        // loading would be recorded as well. They go on recording across relaunches.
        EconomyManager::OnCoinsChanged.Attach(app, [this](int total) { coins.push_back(total); });
        EconomyManager::OnDropsChanged.Attach(app, [this](int total) { drops.push_back(total); });
        LivesManager::OnLivesChanged.Attach(app, [this](int count) { counts.push_back(count); });
        LivesManager::OnTimerTick.Attach(app, [this](TimeSpan left) { ticks.push_back(left); });
        app.Launch();
    }

    // Looked up on each call, since a relaunch builds the scene again and a kept reference would
    // point to the old manager.
    static LivesManager& Lives() { return *LivesManager::Instance(); }

    // Expects every spend to succeed. Where a refusal is wanted, call SpendLife directly.
    static void Spend(int count) {
        for (int i = 0; i < count; ++i) EXPECT_TRUE(Lives().SpendLife());
    }

    // Moves the wall clock while no game is running, so the managers can learn of the gap only
    // from the times they stored. A negative span puts the clock back.
    void CloseFor(TimeSpan away) {
        app.Quit();
        app.clock.utc = app.clock.utc + away;
        app.Launch();
    }

    // The texts go in through SecureSave between a quit and a launch, so they decipher properly
    // and only their content is damaged or out of range.
    void RelaunchWith(std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
        app.Quit();
        app.EditStore([&] {
            for (const auto& [key, text] : values) SecureSave::SetString(key, text);
        });
        app.Launch();
    }

    Ints coins, drops, counts;
    std::vector<TimeSpan> ticks;
    // Declared last and so destroyed first: the handlers it owns write to the lists above, which
    // must outlive it.
    TestApp app;
};

using SecureStore = Progress;
using Wallet = Progress;
using Hearts = Progress;

// Key and vector are fixed, so equal input gives equal output and the stored text can be compared
// directly with the tool's. Padding makes 15 bytes one block and 16 bytes two. The 100 bytes
// become 112, which is 152 base64 characters, broken by the tool into lines of 64, 64 and 24
// unless -A is given.
TEST_F(SecureStore, TheOpenSslToolAndTheGameReadEachOther) {
    // Around a block's end, and long enough for the tool to break its lines.
    for (const std::string& text : {std::string("-5"), std::string(15, 'a'), std::string(16, 'b'),
                                    std::string("Zoë ∞ 💡"), std::string(100, 'c')}) {
        SecureSave::SetString("Ours", text);
        EXPECT_EQ(OpenSsl("-d", Prefs::GetString("Ours") + "\n"), text);
        EXPECT_EQ(Prefs::GetString("Ours"), OpenSsl("-e -A", text));
        Prefs::SetString("Theirs", OpenSsl("-e", text));
        EXPECT_EQ(SecureSave::GetString("Theirs"), text);
    }
}

TEST_F(SecureStore, KeepsNumbersAndGivesTheDefaultForWhateverIsUnreadable) {
    SecureSave::SetInt("Key", INT_MIN);
    EXPECT_EQ(SecureSave::GetInt("Key"), INT_MIN);
    SecureSave::SetFloat("Key", -0.1f);
    EXPECT_EQ(SecureSave::GetFloat("Key"), -0.1f);
    // The first is one more than INT_MAX, and the next two begin with a number but do not end with
    // it. None may be cut down to something that fits.
    for (const char* text : {"2147483648", "1.5", "12x", ""}) {
        SecureSave::SetString("Key", text);
        EXPECT_EQ(SecureSave::GetInt("Key", 7), 7) << text;
    }
    EXPECT_EQ(Prefs::GetString("Key", "missing"), "");

    // One full block without padding. Once deciphered, its last byte is the character 6, which is
    // 54 and no valid padding length, as that lies between 1 and 16.
    const std::string badPadding = OpenSsl("-e -nopad", "1234567890123456");
    for (const std::string& stored : std::vector<std::string>{"", "9999", "not base64!", "====", "\n", badPadding}) {
        Prefs::SetString("Key", stored);
        EXPECT_EQ(SecureSave::GetString("Key", "default"), "default") << stored;
        // A failed read leaves the stored text as it was.
        EXPECT_EQ(Prefs::GetString("Key"), stored);
    }
    EXPECT_EQ(app.Problems(), "");
}

// The flag is lowered before the value is read back, since the read needs a working cipher too.
TEST_F(SecureStore, AFailedEncipheringLeavesTheStoredValueAlone) {
    SecureSave::SetInt("Key", 41);
    cipherIsBroken = true;
    SecureSave::SetInt("Key", 42);
    cipherIsBroken = false;
    EXPECT_EQ(SecureSave::GetInt("Key"), 41);
    EXPECT_EQ(app.Logged("[SecureSave] Encryption Failed: CIPHER"), 1);
}

// Adding coins does not save by itself: the 5 are lost in the kill, while the spend and the drops
// survive through the explicit save. The saved balance of 0 brings no second gift, so being new is
// not judged by an empty wallet.
TEST_F(Wallet, StartingCoinsComeOnceAndOnlyWhatWasSavedSurvivesAKill) {
    EXPECT_EQ(EconomyManager::GetCoins(), 100);
    EXPECT_EQ(coins, Ints{});
    app.Step();
    const auto balancesAfterKill = [this] {
        app.Step();
        app.Kill();
        app.Launch();
        return Ints{EconomyManager::GetCoins(), EconomyManager::GetBalance()};
    };
    EconomyManager::AddCoins(5);
    EXPECT_EQ(balancesAfterKill(), (Ints{100, 0}));

    EconomyManager::SpendCoins(100);
    EconomyManager::AddDrops(8);
    Prefs::Save();
    EXPECT_EQ(balancesAfterKill(), (Ints{0, 8}));

    EconomyManager::AddCoins(3);
    app.Restart();
    EXPECT_EQ(EconomyManager::GetCoins(), 3);
    EXPECT_EQ(app.Logged("[Economy] New player! Gave 100 starting coins."), 1);
}

// Amounts of zero or less change and announce nothing. From 100 coins the list runs 0, 20 and then
// INT_MAX, because the sum stops there instead of overflowing. A negative number of drops is set
// as 0.
TEST_F(Wallet, AnnouncesEachNewTotalAndRefusesWhatCannotBePaid) {
    for (const int amount : {0, -1, INT_MIN}) {
        EconomyManager::AddCoins(amount);
        EXPECT_FALSE(EconomyManager::SpendCoins(amount));
    }
    EXPECT_FALSE(EconomyManager::SpendCoins(101));
    EXPECT_TRUE(EconomyManager::SpendCoins(100));
    EconomyManager::AddCoins(20);
    EconomyManager::AddCoins(INT_MAX);
    EXPECT_EQ(coins, (Ints{0, 20, INT_MAX}));

    EconomyManager::AddDrops(9);
    EXPECT_TRUE(EconomyManager::SpendDrops(4));
    EconomyManager::SetDrops(-3);
    EXPECT_EQ(drops, (Ints{9, 5, 0}));
}

// The 20 coins are added to 0 and not to the debt, which would have left -480.
TEST_F(Wallet, AStoredDebtCountsAsNothing) {
    SecureSave::SetInt(EconomyManager::COINS_KEY, -500);
    EXPECT_EQ(EconomyManager::GetCoins(), 0);
    EconomyManager::AddCoins(20);
    EXPECT_EQ(coins, Ints{20});
}

// The 500 idle seconds with full lives earn nothing. From the first spend, the steps end at 20,
// 59, 60, 119, 120, 121 and 122 s: lives return at 60 and 120, and the ticks at 20, 59 and 119
// report 40, 1 and 1 s left. The second spend, at 20 s, does not restart the minute, and full
// lives stop the ticks.
TEST_F(Hearts, OneComesBackEachMinuteFromTheFirstSpendEvenWhilePaused) {
    Time::SetScale(0);
    app.StepBy(500);
    Spend(1);
    app.StepBy(20);
    Spend(1);
    for (const double seconds : {39, 1, 59, 1, 1, 1}) app.StepBy(seconds);
    EXPECT_EQ(counts, (Ints{4, 3, 4, 5}));
    EXPECT_EQ(ticks, (std::vector<TimeSpan>{40s, 1s, 1s}));
    EXPECT_EQ(Lives().TimeUntilNextLife(), 0s);
}

// Unlike coins, spent lives survive a kill with no explicit save. The second stored time is the
// earliest one there is, which stands for no window.
TEST_F(Hearts, RunOutAndStayOutAfterAKill) {
    Spend(5);
    EXPECT_FALSE(Lives().SpendLife());
    app.Step();
    app.Kill();
    app.Launch();
    EXPECT_FALSE(Lives().HasLives());
    EXPECT_EQ(SecureSave::GetString("Secure_LastLifeTime"), "2030-06-15T00:00:00.0000000Z");
    EXPECT_EQ(SecureSave::GetString("Secure_UnlimitedLivesEnd"), "0001-01-01T00:00:00.0000000");
}

// The two absences add up: 59 and 101 s make 160 s, hence two lives and 20 s to wait. Had the
// first launch restarted the minute, there would be one life.
TEST_F(Hearts, RefillWhileTheGameIsClosedOrInTheBackground) {
    Spend(5);
    CloseFor(59s);
    EXPECT_EQ(Lives().Lives(), 0);
    CloseFor(101s);
    EXPECT_EQ(Lives().Lives(), 2);
    EXPECT_EQ(Lives().TimeUntilNextLife(), 20s);

    app.Running().EnterBackground();
    app.clock.Advance(600);
    app.Running().EnterForeground();
    EXPECT_EQ(counts.back(), 5);
    EXPECT_EQ(app.Logged("[LivesManager] Application Resumed. Lives=5, HasUnlimited=False"), 1);
    EXPECT_EQ(app.Problems(), "");
}

// A laptop that sleeps, or a game stopped by a signal, gives what the same time with the game closed would.
TEST_F(Hearts, RefillAcrossASleepOfTheMachineAsAcrossAClose) {
    // Both ways start from 2 lives, and 150 s bring two more with 30 s left over.
    const std::pair<std::string_view, std::function<void()>> aways[] = {
        {"closed", [this] { CloseFor(150s); }},
        {"asleep", [this] { app.StepBy(150); }},
    };
    for (const auto& [name, goAway] : aways) {
        SCOPED_TRACE(name);
        Lives().FullRefill();
        Spend(3);
        goAway();
        EXPECT_EQ(Lives().Lives(), 4);
        EXPECT_EQ(Lives().TimeUntilNextLife(), 30s);
        app.Kill();
        app.Launch();
        EXPECT_EQ(Lives().Lives(), 4);
        EXPECT_EQ(Lives().TimeUntilNextLife(), 30s);
    }
    // Only the sleep resumes a running game; the close goes through a launch, which does not log
    // this line.
    EXPECT_EQ(app.Logged("[LivesManager] Application Resumed. Lives=4, HasUnlimited=False"), 1);
    EXPECT_EQ(app.Problems(), "");
}

// The grant announces 5 once, and nothing done inside the window announces again. The steps end at
// 9, 11 and 12 s of a 10 s window, so the closing tick carries -1 s and listeners must cope with a
// negative time. Lives are full afterwards, and the next spend counts.
TEST_F(Hearts, AWindowMakesThemFreeUntilTheTickThatClosesIt) {
    Spend(5);
    counts.clear();
    Lives().GrantUnlimitedLives(10);
    Spend(7);
    Lives().AddLife(1);
    Lives().FullRefill();
    EXPECT_EQ(counts, Ints{5});
    for (const double seconds : {9, 2, 1}) app.StepBy(seconds);
    EXPECT_EQ(ticks, (std::vector<TimeSpan>{1s, -1s}));
    Spend(1);
    EXPECT_EQ(counts, (Ints{5, 5, 4}));
}

// The clock stands still here. 90 minutes replace 30 rather than making 120, the same grant again
// changes nothing, and 60 minutes on top of 90 make 150.
TEST_F(Hearts, AGrantReplacesAShorterWindowAndLengthensALongerOne) {
    const std::pair<int, TimeSpan> grants[] = {{1800, 30min}, {5400, 90min}, {5400, 90min}, {3600, 150min}};
    for (const auto& [seconds, left] : grants) {
        Lives().GrantUnlimitedLives(seconds);
        EXPECT_EQ(Lives().TimeUntilUnlimitedEnds(), left);
    }
}

// The wait starts afresh from the earlier clock, so it is one minute and not a day. The window
// keeps the 40 minutes it had left instead of growing to 100, and one that has run out is not
// revived. Each of the three setbacks is logged.
TEST_F(Hearts, AClockSetBackNeitherStallsTheRefillNorStretchesAWindow) {
    Spend(2);
    CloseFor(-24h);
    EXPECT_EQ(Lives().Lives(), 3);
    EXPECT_EQ(Lives().TimeUntilNextLife(), 1min);

    Lives().GrantUnlimitedLives(3600);
    app.StepBy(1200);
    CloseFor(-1h);
    EXPECT_EQ(Lives().TimeUntilUnlimitedEnds(), 40min);

    CloseFor(41min);
    CloseFor(-1h);
    EXPECT_FALSE(Lives().HasUnlimitedLives());
    EXPECT_EQ(app.Logged("[LivesManager] Clock manipulation detected! Time went backward."), 3);
}

// Each kind gets one candy more than its hours, and one is used, which leaves 1, 2 and 24. Each
// window is longer than the one before and so replaces it. A candy of an unknown length is not
// kept.
TEST_F(Hearts, CandiesAreKeptAndEachBuysItsOwnWindow) {
    for (const int hours : {1, 2, 24}) {
        EXPECT_FALSE(Lives().UseInfiniteCandy(hours));
        Lives().AddInfiniteCandy(hours, hours + 1);
        EXPECT_TRUE(Lives().UseInfiniteCandy(hours));
        EXPECT_EQ(Lives().TimeUntilUnlimitedEnds(), std::chrono::hours{hours});
    }
    Lives().AddInfiniteCandy(3, 1);
    EXPECT_FALSE(Lives().UseInfiniteCandy(3));
    app.Restart();
    EXPECT_EQ((Ints{Lives().InfiniteCandies1Hr(), Lives().InfiniteCandies2Hr(), Lives().InfiniteCandies24Hr()}),
              (Ints{1, 2, 24}));
}

// Times before year 1 or after year 9999 cannot be read and count as not stored. Lives stay
// between 0 and 5, candies stop at INT_MAX, and a window stops at the last moment a time can hold,
// even when lengthened again.
TEST_F(Hearts, DamagedValuesAndHugeAmountsStayWithinBounds) {
    RelaunchWith({{"Secure_Lives", "-3"},
                  {"Secure_LastLifeTime", "0000-12-31T00:00:00.0000000Z"},
                  {"Secure_UnlimitedLivesEnd", "10000-01-01T00:00:00.0000000Z"}});
    EXPECT_EQ(Lives().Lives(), 0);
    EXPECT_EQ(Lives().TimeUntilNextLife(), 1min);

    RelaunchWith({{"Secure_Lives", "2"}, {"Secure_LastLifeTime", "9999-12-31T23:59:59.9999999Z"}});
    app.StepBy(1);
    EXPECT_EQ(Lives().Lives(), 2);
    Lives().AddLife(INT_MAX);
    Lives().AddLife(-9);
    EXPECT_EQ(counts, (Ints{5, 0}));

    RelaunchWith({{"Secure_Lives", "9"}, {"Secure_Inv_1HR", "2147483647"}});
    EXPECT_EQ(Lives().Lives(), 5);
    Lives().AddInfiniteCandy(1, 1);
    EXPECT_EQ(Lives().InfiniteCandies1Hr(), INT_MAX);
    Lives().GrantUnlimitedLives(INT64_MAX);
    Lives().GrantUnlimitedLives(3600);
    EXPECT_EQ(SecureSave::GetString("Secure_UnlimitedLivesEnd"), "9999-12-31T23:59:59.9999999Z");
}

} // namespace
} // namespace Velloran::Fizzlark
