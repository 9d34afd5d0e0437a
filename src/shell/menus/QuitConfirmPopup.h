#pragma once

#include "engine/core/Component.h"

namespace Velloran::Fizzlark {

/// Asks whether to leave the level. Either answer lets time run again, and neither costs a life.
class QuitConfirmPopup : public Component {
public:
    void Play();
    /// To the level map, after an interstitial if one is due.
    void Quit();

private:
    /// False when the node has no `Popup` to close.
    bool ResumeAndClose();
};

} // namespace Velloran::Fizzlark
