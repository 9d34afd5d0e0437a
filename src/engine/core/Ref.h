#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

namespace Velloran {

/// Something that a `Ref` can point at and that can own event handlers.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *alive = false; }

    bool IsAlive() const { return *alive; }

protected:
    /// From here on every `Ref` to this object tests as absent, though its memory is still there.
    void EndLife() { *alive = false; }

private:
    template <class>
    friend class Ref;

    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

[[noreturn]] void ThrowAbsentRef();

/// Points at an object without owning it, and tests as absent once that object is destroyed.
/// Going through an absent one throws, which the engine logs.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : target(object), alive(object ? static_cast<const Object*>(object)->alive : nullptr) {}
    Ref(T& object) : Ref(&object) {}

    /// The target, or null when it is absent.
    T* Get() const { return alive && *alive ? target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    T& operator*() const {
        T* object = Get();
        if (!object) ThrowAbsentRef();
        return *object;
    }
    T* operator->() const { return &**this; }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* target = nullptr;
    std::shared_ptr<const bool> alive;
};

} // namespace Velloran
