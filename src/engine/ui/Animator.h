#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace Velloran {

/// Plays one named state at a time. A state that has ended stays the current one, and leaves its last pose alone.
class Animator final : public Component {
public:
    struct State {
        std::string name;
        float duration = 0;
        /// Puts things as they are at that share of the duration, 0 to 1.
        std::function<void(float t)> pose;
        /// Starts over instead of ending.
        bool loops = false;
    };

    /// Played each time the animator is enabled; empty for none.
    std::string entryState;
    /// Whether it keeps going while the game is paused.
    bool realTime = false;

    void AddState(State added) { states.push_back(std::move(added)); }
    void AddTrigger(std::string trigger, std::string stateName);
    bool HasState(std::string_view name) const { return Find(name) != nullptr; }

    /// From its beginning, with the first pose taken at once.
    void Play(std::string_view name);
    /// Plays the state that the trigger leads to.
    void SetTrigger(std::string_view trigger);

    /// Empty before the first one.
    std::string_view CurrentState() const { return current ? current->name : std::string_view{}; }
    /// The share of the current state that has been played: 1 once it has ended.
    float NormalizedTime() const { return progress; }

private:
    struct Trigger {
        std::string name;
        std::string state;
    };

    void OnEnable() override;
    void OnAnimate() override;

    const State* Find(std::string_view name) const;
    void Pose(float t);

    // A deque, so that the current state stays put while others are added.
    std::deque<State> states;
    std::vector<Trigger> triggers;
    const State* current = nullptr;
    float progress = 0;
};

} // namespace Velloran
