/*
 * Builds a template whose root is a nearly opaque black image with one empty label over it, whose
 * text shrinks when it does not fit.
 */
#include "scenes/panels/Notice.h"

#include "scenes/Widgets.h"

namespace Velloran::Fizzlark {
namespace {

constexpr Color Backing{0, 0, 0, 0.9f};

void BuildNotice(Node& root) {
    auto& band = root.Add<Image>();
    band.color = Backing;
    band.takesHits = false;
    Cover(root, "Text").Add<Label>("", TextStyle{.size = ReadingSize, .shrinkToFit = true});
}

} // namespace

Template NoticeTemplate() {
    return {"Notice", BuildNotice};
}

} // namespace Velloran::Fizzlark
