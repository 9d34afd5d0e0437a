/*
 * Shows a passing line of text and clears it with a routine on the owner.
 */
#include "progress/shops/FeedbackLine.h"

#include "engine/ui/Label.h"

namespace Velloran::Fizzlark {
namespace {

Routine ClearAfter(Ref<Label> label, float seconds) {
    co_await WaitRealtime(seconds);
    if (label) label->SetText("");
}

} // namespace

void ShowFeedbackLine(Component& owner, const Ref<Label>& label, std::string_view text, float seconds) {
    if (!label) return;
    label->SetText(text);
    // Without this, the clearing left over from an earlier text would cut the new one short.
    owner.StopRoutines();
    owner.Run(ClearAfter(label, seconds));
}

} // namespace Velloran::Fizzlark
