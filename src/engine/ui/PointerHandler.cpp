/*
 * Decides whether a control can be operated, by checking the groups from its own node up to the
 * root.
 */
#include "engine/ui/PointerHandler.h"

#include "engine/ui/Group.h"

namespace Velloran {

bool Control::IsUsable() const {
    if (!interactable || !IsLive()) return false;
    for (const Node* at = &GetNode(); at; at = at->Parent()) {
        const Group* group = at->Get<Group>();
        if (group && group->IsLive() && !group->interactable) return false;
    }
    return true;
}

} // namespace Velloran
