#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// Base of what a Ref can point at: objects and components. Main thread only.
class Referable {
public:
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;

    /// How many objects and components exist.
    static std::size_t LiveCount();

protected:
    Referable();
    ~Referable() { Expire(); }

    /// From here on every Ref to this reads as none.
    void Expire();
    bool Expired() const { return !ticket.Valid(); }

private:
    template <class T>
    friend class Ref;
    friend class Object;

    struct Ticket {
        std::uint32_t slot = 0;
        std::uint32_t generation = 0;

        bool Valid() const { return generation != 0 && generations[slot] == generation; }
    };

    [[noreturn]] static void ThrowEmpty();

    static std::vector<std::uint32_t> generations;
    Ticket ticket;
};

/// Observes an object or a component and reads as none once that is gone. Using an empty one throws.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target(target) {
        if (target) ticket = static_cast<const Referable*>(target)->ticket;
    }
    Ref(T& target) : Ref(&target) {}

    template <class Derived>
    requires(!std::same_as<Derived, T> && std::derived_from<Derived, T>) Ref(const Ref<Derived>& other)
        : Ref(other.Get()) {}

    T* Get() const { return ticket.Valid() ? target : nullptr; }
    explicit operator bool() const { return ticket.Valid(); }

    T& operator*() const {
        if (!ticket.Valid()) Referable::ThrowEmpty();
        return *target;
    }
    T* operator->() const { return &**this; }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }

private:
    T* target = nullptr;
    Referable::Ticket ticket;
};

}  // namespace engine
