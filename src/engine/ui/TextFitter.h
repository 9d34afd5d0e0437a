#pragma once

#include <string>

#include "engine/graphics/TextLayout.h"
#include "engine/ui/Label.h"

namespace Velloran {

/// Keeps its rectangle as tall as the lines of `label` need at the label's width, with `padding` above and below them:
/// a backing that grows with a text of one line or of several. Stretch the label over the rectangle, so that it never
/// has to shrink. It fits before anything is drawn in the frame in which the text changes, and as it is switched on:
/// one that has not started yet misses the late update of the frame that switches it on.
class TextFitter final : public Component {
public:
    Ref<Label> label;
    float padding = 0;

private:
    void OnEnable() override { Fit(); }
    void OnLateUpdate() override { Fit(); }
    void Fit();

    std::string fittedText;
    float fittedWidth = -1;
    TextLayout measured;
};

} // namespace Velloran
