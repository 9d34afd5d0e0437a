#pragma once

#include "engine/core/Node.h"

namespace Velloran {

/// The base of a manager of which one is live at a time:
///
///     void OnCreate() override {
///         if (!ClaimInstance(Lifetime::Run)) return;
///         ...
///     }
template <class T>
class SingleInstance : public Component {
public:
    /// Null when there is none, or when it has been destroyed.
    static T* Instance() { return static_cast<T*>(instance.Get()); }

protected:
    enum class Lifetime { Scene, Run };

    /// Becomes the instance, unless there is one already: then this copy destroys its node and gets no further call.
    bool ClaimInstance(Lifetime lifetime) {
        if (instance) {
            GetNode().Destroy();
            return false;
        }
        ReplaceInstance();
        if (lifetime == Lifetime::Run) GetNode().KeepAcrossScenes();
        return true;
    }

    void ReplaceInstance() { instance = this; }

private:
    static inline Ref<Component> instance;
};

} // namespace Velloran
