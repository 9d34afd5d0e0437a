#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"

namespace Velloran {

/// Calls its handlers in the order attached. A handler is a callable or a method of its owner, and goes with the
/// owner. One attached while the event is being raised waits for the next time; one detached then is not called.
template <class... Args>
class Event {
public:
    template <class Owner, class Handler>
    void Attach(Owner& owner, Handler handler) {
        Add(owner, Wrap(owner, std::move(handler)), false);
    }

    /// Attaches a handler that is part of the scene's wiring: `Detach` and `Clear` leave it alone.
    template <class Owner, class Handler>
    void Bind(Owner& owner, Handler handler) {
        Add(owner, Wrap(owner, std::move(handler)), true);
    }

    /// Detaches everything that `owner` attached.
    void Detach(const Object& owner) {
        for (auto& entry : entries) {
            if (!entry->bound && entry->owner == &owner) entry->owner = nullptr;
        }
    }

    /// Detaches everything that was attached.
    void Clear() {
        for (auto& entry : entries) {
            if (!entry->bound) entry->owner = nullptr;
        }
    }

    void Raise(Args... args) {
        const Raising raising(depth);
        for (std::size_t i = 0, count = entries.size(); i < count; ++i) {
            if (entries[i]->owner) entries[i]->call(args...);
        }
    }

    int HandlerCount() const {
        int count = 0;
        for (const auto& entry : entries) count += entry->owner ? 1 : 0;
        return count;
    }

private:
    using Call = std::function<void(Args...)>;

    struct Entry {
        Ref<const Object> owner;
        Call call;
        bool bound;
    };

    struct Raising {
        int& depth;
        explicit Raising(int& counter) : depth(++counter) {}
        ~Raising() { --depth; }
    };

    template <class Owner, class Handler>
    static Call Wrap(Owner& owner, Handler handler) {
        if constexpr (std::is_member_function_pointer_v<Handler>) {
            return [&owner, handler](Args... args) { (owner.*handler)(args...); };
        } else {
            return handler;
        }
    }

    void Add(const Object& owner, Call call, bool bound) {
        if (depth == 0) std::erase_if(entries, [](const auto& entry) { return !entry->owner; });
        entries.push_back(std::make_unique<Entry>(Entry{owner, std::move(call), bound}));
    }

    // Entries stay put on the heap, so a running handler survives the list growing under it.
    std::vector<std::unique_ptr<Entry>> entries;
    int depth = 0;
};

} // namespace Velloran
