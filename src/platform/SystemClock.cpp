#include "platform/SystemClock.h"

#include <ctime>

namespace Velloran::Platform {

using namespace std::chrono;

// The monotonic clock stands still while the machine sleeps, which would make a closed lid look like a short frame.
// The boot clock counts the sleep, so that the app sees the gap and takes it for a trip to the background.
double SystemClock::Seconds() const {
    static const clockid_t source = [] {
        timespec probe{};
        return clock_gettime(CLOCK_BOOTTIME, &probe) == 0 ? CLOCK_BOOTTIME : CLOCK_MONOTONIC;
    }();
    timespec now{};
    clock_gettime(source, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

DateTime SystemClock::UtcNow() const {
    return DateTime::FromUnixTime(floor<TimeSpan>(system_clock::now().time_since_epoch()));
}

TimeSpan SystemClock::LocalOffset(DateTime utc) const {
    const std::time_t moment = floor<seconds>(utc.UnixTime()).count();
    std::tm local{};
    return localtime_r(&moment, &local) ? seconds{local.tm_gmtoff} : seconds{0};
}

} // namespace Velloran::Platform
