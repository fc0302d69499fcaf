#pragma once

#include <stdexcept>

namespace engine {

/// Base of a system that the running Engine owns exactly once and that anyone may reach with `T::Get()`.
template <class T>
class Service {
public:
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    static T& Get() {
        if (!current) throw std::logic_error("no engine is running");
        return static_cast<T&>(*current);
    }

protected:
    Service() {
        if (current) throw std::logic_error("an engine is already running");
        current = this;
    }
    ~Service() { current = nullptr; }

private:
    static inline Service* current = nullptr;
};

}  // namespace engine
