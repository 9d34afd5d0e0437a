#pragma once

#include "engine/ui/Group.h"

namespace Velloran::Fizzlark {

/// Fades a hint's overlay in. Until then its buttons are deaf, so that a tap meant for the game does not dismiss it.
class HintEntrance : public Component {
public:
    /// The hint's text is in place and nothing shows yet: the moment to lay the overlay out around it.
    Event<> Preparing;

private:
    void OnCreate() override;
    void OnStart() override { Run(Enter()); }
    Routine Enter();

    Ref<Group> group;
};

} // namespace Velloran::Fizzlark
