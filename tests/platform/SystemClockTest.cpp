#include <cstdlib>
#include <ctime>
#include <string_view>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/SystemClock.h"

namespace Velloran::Platform {
namespace {

constexpr int NoTimeNamespace = 77;

bool WriteWhole(const char* path, std::string_view text) {
    const int file = open(path, O_WRONLY);
    if (file < 0) return false;
    const bool written = write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return close(file) == 0 && written;
}

double MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// In a child: a time namespace of its own, whose boot clock stands a quarter of an hour ahead of its monotonic
// clock, as after a sleep of that length. Its child reads the system clock there.
[[noreturn]] void ReadTheClockAfterASleep() {
    const std::string uidMap = "0 " + std::to_string(getuid()) + " 1";
    const std::string gidMap = "0 " + std::to_string(getgid()) + " 1";
    if (unshare(CLONE_NEWUSER | CLONE_NEWTIME) != 0 || !WriteWhole("/proc/self/setgroups", "deny") ||
        !WriteWhole("/proc/self/uid_map", uidMap) || !WriteWhole("/proc/self/gid_map", gidMap) ||
        !WriteWhole("/proc/self/timens_offsets", "boottime 900 0")) {
        _exit(NoTimeNamespace);
    }
    const pid_t reader = fork();
    if (reader == 0) _exit(SystemClock().Seconds() - MonotonicSeconds() > 600 ? 0 : 1);
    int status = 0;
    _exit(reader > 0 && waitpid(reader, &status, 0) == reader && WIFEXITED(status) ? WEXITSTATUS(status) : 2);
}

TEST(SystemClock, TheLocalOffsetIsThatOfTheMomentAskedAbout) {
    using namespace std::chrono;
    const auto offsetOn = [](sys_days date) {
        return SystemClock().LocalOffset(DateTime::FromUnixTime(date.time_since_epoch()));
    };
    // An hour ahead, and two in summer.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    EXPECT_EQ(offsetOn(2030y / January / 15), 1h);
    EXPECT_EQ(offsetOn(2030y / July / 15), 2h);
    unsetenv("TZ");
    tzset();
}

// The app takes a long gap between frames for a sleep of the machine, which only a clock that counts the sleep shows.
// This machine never sleeps, so the sleep is made by setting the boot clock ahead in a namespace.
TEST(SystemClock, CountsTheTimeThatTheMachineSlept) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) ReadTheClockAfterASleep();
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == NoTimeNamespace)
        GTEST_SKIP() << "this machine gives no time namespace to set a clock in";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the clock stood still through the sleep";
}

} // namespace
} // namespace Velloran::Platform
