/*
 * Moves the current state's progress on with each frame and hands it to that state's pose
 * function; triggers and enabling both go through Play.
 */
#include "engine/ui/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace Velloran {

void Animator::AddTrigger(std::string trigger, std::string stateName) {
    triggers.push_back({std::move(trigger), std::move(stateName)});
}

void Animator::Play(std::string_view name) {
    const State* wanted = Find(name);
    if (!wanted) {
        Log::Warning("The animator of '{}' has no state '{}'.", GetNode().Name(), name);
        return;
    }
    current = wanted;
    // Without a duration the state is over at once, which also keeps OnAnimate from dividing by
    // zero.
    Pose(wanted->duration > 0 ? 0 : 1);
}

void Animator::SetTrigger(std::string_view trigger) {
    const auto found = std::ranges::find(triggers, trigger, &Trigger::name);
    if (found == triggers.end()) {
        Log::Warning("The animator of '{}' has no trigger '{}'.", GetNode().Name(), trigger);
        return;
    }
    Play(found->state);
}

void Animator::OnEnable() {
    if (!entryState.empty()) Play(entryState);
}

void Animator::OnAnimate() {
    if (!current || progress == 1) return;
    const float next = progress + (realTime ? Time::RealDelta() : Time::Delta()) / current->duration;
    // From 0.9, a step of 0.2 gives 0.1 when looping and 1 otherwise, after which OnAnimate does
    // nothing more.
    Pose(current->loops ? next - std::floor(next) : Clamp01(next));
}

const Animator::State* Animator::Find(std::string_view name) const {
    const auto found = std::ranges::find(states, name, &State::name);
    return found == states.end() ? nullptr : &*found;
}

void Animator::Pose(float t) {
    // Stored first, so that a pose function that calls Play keeps the new state's progress.
    progress = t;
    if (current->pose) current->pose(t);
}

} // namespace Velloran
