#pragma once

#include "engine/core/Component.h"

// For trying the lives by hand: put one on any button. No shipped screen has them.
namespace Velloran::Fizzlark {

/// Each click spends a life.
class DebugSpendLife : public Component {
    void OnStart() override;
};

/// Each click grants an hour of unlimited lives.
class DebugUnlimitedLives : public Component {
    void OnStart() override;
};

} // namespace Velloran::Fizzlark
