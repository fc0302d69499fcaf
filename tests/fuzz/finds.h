#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace fuzz {

/// Keeps the first fault that is seen where throwing would be caught, for the target to throw later.
class Finds {
public:
    void Add(std::string what) {
        if (first.empty()) first = std::move(what);
    }
    void ThrowIfAny() const {
        if (!first.empty()) throw std::runtime_error(first);
    }

private:
    std::string first;
};

/// Whether the caller was called, however indirectly, from the handler of an exception that is no `Expected`.
template <class Expected>
bool HandlingOtherThan() {
    if (!std::current_exception()) return false;
    try {
        throw;
    } catch (const Expected&) {
        return false;
    } catch (...) {
        return true;
    }
}

}  // namespace fuzz
