#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace Velloran::Fizzlark {

/// The parts of a hint's overlay that the tutorial fills in.
class TutorialUI : public Component {
public:
    Ref<Label> tutorialText;
    Ref<Button> skipButton;
    /// Covers the screen behind the hint.
    Ref<Button> darkOverlayButton;
};

} // namespace Velloran::Fizzlark
