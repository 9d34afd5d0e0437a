#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Service.h"

namespace Velloran {

class Component;
class Node;

/// A started routine and what it is waiting for.
struct RoutineTask {
    Routine routine;
    Ref<Component> owner;
    /// The owner stops all its routines at once by moving on to a new epoch.
    unsigned epoch = 0;
    bool ended = false;

    std::coroutine_handle<> resumePoint;
    Delay::Kind waitKind = Delay::Kind::Real;
    int waitFrame = 0;
    double wakeTime = 0;

    bool IsRunning() const;
};

/// Resumes routines, and destroys nodes, when their time has come.
class Scheduler : public Service<Scheduler> {
public:
    ~Scheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void DestroyLater(Node& node, float seconds);

    void RunDue();
    void RunEndOfFrame();
    /// Frees the routines that have ended; none may be running.
    void Sweep();

private:
    struct Doomed {
        Ref<Node> node;
        double time;
    };

    static void Resume(RoutineTask& task);

    std::vector<std::shared_ptr<RoutineTask>> tasks;
    std::vector<Doomed> doomed;
};

} // namespace Velloran
