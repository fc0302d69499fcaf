#pragma once

#include <mutex>
#include <optional>
#include <queue>

#include "link/package.h"

/// First in, first out, from any thread to any other.
class PackageQueue {
public:
    void Push(Package package) {
        const std::scoped_lock lock(mutex);
        packages.push(std::move(package));
    }

    std::optional<Package> Pop() {
        const std::scoped_lock lock(mutex);
        if (packages.empty()) return std::nullopt;
        Package oldest = std::move(packages.front());
        packages.pop();
        return oldest;
    }

    std::size_t Count() const {
        const std::scoped_lock lock(mutex);
        return packages.size();
    }

private:
    mutable std::mutex mutex;
    std::queue<Package> packages;
};
