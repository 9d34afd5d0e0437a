#include "platform/SystemClock.h"

#include <ctime>

namespace Velloran::Platform {

using namespace std::chrono;

double SystemClock::Seconds() const {
    return duration<double>(steady_clock::now().time_since_epoch()).count();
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
