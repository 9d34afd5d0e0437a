/*
 * Watches for a new touch or mouse press in each update, asks the interface what lies at that
 * point and logs the hits as a numbered list, top element first. It only reads input and hits, and
 * logs a separate hint when nothing was hit.
 */
#include "services/diagnostics/UIClickDebugger.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/ui/Ui.h"

namespace Velloran::Fizzlark {
namespace {

void LogHits(const std::vector<Node*>& hits) {
    if (hits.empty()) {
        Log::Info(
            "[ClickDebugger] Clicked, but hit NO UI elements. (Check if GraphicRaycaster is missing on the Canvas!)");
        return;
    }
    std::string list;
    int place = 0;
    for (const Node* hit : hits) {
        // Numbering starts at 1, and a node without a parent gets an empty name in the brackets.
        list += fmt::format("{}. {} (Parent: {})\n", ++place, hit->Name(), hit->Parent() ? hit->Parent()->Name() : "");
    }
    Log::Info(
        "[ClickDebugger] Clicked on {} UI elements.\n"
        "The TOP element blocking the click is: <color=yellow><b>{}</b></color>\n"
        "Full list of elements hit (Top to Bottom):\n{}",
        hits.size(), hits.front()->Name(), list);
}

} // namespace

void UIClickDebugger::AutoStart() {
    Stage::LongLivedRoot().AddChild("UIClickDebugger").Add<UIClickDebugger>();
}

// Not through the input router: asking that one about a press changes which device it follows.
void UIClickDebugger::OnUpdate() {
    // Touch is tested first and excludes the mouse, so a frame that reports both is logged once,
    // at the touch position.
    if (Input::Touch().down) {
        LogHits(Ui::HitsAt(Input::TouchPosition()));
    } else if (Input::Mouse().down) {
        LogHits(Ui::HitsAt(Input::MousePosition()));
    }
}

} // namespace Velloran::Fizzlark
