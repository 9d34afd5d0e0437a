#include "engine/ui/TextFitter.h"

#include <limits>

namespace Velloran {

void TextFitter::Fit() {
    if (!label) return;
    const float width = label->GetRect().Width();
    if (label->Text() == fittedText && width == fittedWidth) return;
    fittedText = label->Text();
    fittedWidth = width;
    // With no bound on the height: a text that has shrunk to fit the rectangle as it is would measure short.
    measured.Arrange(fittedText, label->Style(), {width, std::numeric_limits<float>::max()});
    GetNode().GetOrAdd<UiRect>().SetHeight(measured.Size().y + 2 * padding);
}

} // namespace Velloran
