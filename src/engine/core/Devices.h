#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Service.h"

namespace Velloran {

class AdService;
class Clock;
class Renderer;
class SoundOutput;
class StoreFiles;

class Vibrator {
public:
    virtual ~Vibrator() = default;

    /// One pulse at an amplitude from 1 to 255. Throws when the device cannot shape a pulse.
    virtual void Pulse(std::int64_t milliseconds, int amplitude) = 0;
    /// The device's plain buzz; never throws.
    virtual void Buzz() = 0;
};

class Browser {
public:
    virtual ~Browser() = default;

    virtual void Open(const std::string& url) = 0;
};

/// Turns typing on while a text field is being edited.
class TextEntry {
public:
    virtual ~TextEntry() = default;

    virtual void SetActive(bool active) = 0;
};

/// The devices handed to an app, which must outlive it. All but the clock may be absent.
struct Devices {
    Clock* clock = nullptr;
    Renderer* renderer = nullptr;
    SoundOutput* sound = nullptr;
    Vibrator* vibrator = nullptr;
    Browser* browser = nullptr;
    TextEntry* textEntry = nullptr;
    AdService* ads = nullptr;
    /// What the preference store does with whole files; the system's own when absent.
    StoreFiles* storeFiles = nullptr;
};

class Hardware : public Service<Hardware> {
public:
    /// The running app's devices.
    static const Devices& Attached() { return Get().devices; }

    explicit Hardware(const Devices& attached) : devices(attached) {}

private:
    Devices devices;
};

} // namespace Velloran
