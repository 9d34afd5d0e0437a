/*
 * Answers from the attached clock; local time is UTC plus the offset that holds at that moment.
 */
#include "engine/core/Clock.h"

#include "engine/core/Devices.h"

namespace Velloran::Calendar {

DateTime UtcNow() {
    return Hardware::Attached().clock->UtcNow();
}

DateTime LocalNow() {
    return ToLocal(UtcNow());
}

DateTime ToLocal(DateTime utc) {
    return utc + Hardware::Attached().clock->LocalOffset(utc);
}

} // namespace Velloran::Calendar
