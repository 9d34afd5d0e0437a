#pragma once

#include <cassert>

namespace Velloran {

/// A part of the engine of which the running app owns exactly one. The game reaches it through the class's static
/// methods; its other methods are for the app's frame loop.
template <class T>
class Service {
public:
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    static T& Get() {
        assert(current && "no app is running");
        return static_cast<T&>(*current);
    }

protected:
    Service() {
        assert(!current && "only one app can run at a time");
        current = this;
    }
    ~Service() { current = nullptr; }

private:
    static inline Service* current = nullptr;
};

} // namespace Velloran
