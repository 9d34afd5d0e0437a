#pragma once

#include "engine/core/DateTime.h"

namespace Velloran {

/// The device that tells the time.
class Clock {
public:
    virtual ~Clock() = default;

    /// From any fixed moment; never goes back, whatever is done to the date, and counts the time that the machine
    /// sleeps.
    virtual double Seconds() const = 0;
    virtual DateTime UtcNow() const = 0;
    /// How far the local clock is ahead of UTC at that moment.
    virtual TimeSpan LocalOffset(DateTime utc) const = 0;
};

/// The date and time of day, from the running app's clock.
namespace Calendar {
DateTime UtcNow();
DateTime LocalNow();
DateTime ToLocal(DateTime utc);
} // namespace Calendar

} // namespace Velloran
