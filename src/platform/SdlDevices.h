#pragma once

#include <memory>

#include "engine/core/Devices.h"

namespace Velloran::Platform {

class SdlBrowser : public Browser {
public:
    void Open(const std::string& url) override;
};

class SdlTextEntry : public TextEntry {
public:
    void SetActive(bool active) override;
};

/// The first device that can rumble; null when there is none.
std::unique_ptr<Vibrator> OpenVibrator();

} // namespace Velloran::Platform
