/*
 * Supplies the engine's clock from the operating system: running seconds, UTC and local offsets.
 */
#pragma once

#include "engine/core/Clock.h"

namespace Velloran::Platform {

class SystemClock : public Clock {
public:
    double Seconds() const override;
    DateTime UtcNow() const override;
    TimeSpan LocalOffset(DateTime utc) const override;
};

} // namespace Velloran::Platform
