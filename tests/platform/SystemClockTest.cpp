#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

#include "platform/SystemClock.h"

namespace Velloran::Platform {
namespace {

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

} // namespace
} // namespace Velloran::Platform
