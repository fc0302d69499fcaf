#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <queue>

#include "link/package.h"

/// First in, first out, from the link's thread to the game's. It holds a bounded number of packages: the
/// filler stops once it is full and is called back as the game makes room, so that a server that sends
/// faster than the game can handle meets a slow reader rather than the client's memory.
class PackageQueue {
public:
    /// Packages. A server frame is at most 2 KiB, so this bounds the queue near half a MiB.
    static constexpr std::size_t kCapacity = 256;

    /// Takes the package even when full, so that the link's own Connect and Disconnect always arrive.
    /// False once the queue is full: the filler should then bring no more until `resume` runs. `resume` runs
    /// once, on the thread that makes room, and must not use the queue.
    bool Push(Package package, std::function<void()> resume = {}) {
        const std::scoped_lock lock(mutex);
        packages.push(std::move(package));
        if (packages.size() < kCapacity) return true;
        waiting = std::move(resume);
        return false;
    }

    std::optional<Package> Pop() {
        std::function<void()> resume;
        std::optional<Package> oldest;
        {
            const std::scoped_lock lock(mutex);
            if (packages.empty()) return std::nullopt;
            oldest = std::move(packages.front());
            packages.pop();
            // Half empty, so that the filler is not woken for each package.
            if (packages.size() <= kCapacity / 2) resume = std::exchange(waiting, nullptr);
        }
        if (resume) resume();
        return oldest;
    }

    std::size_t Count() const {
        const std::scoped_lock lock(mutex);
        return packages.size();
    }

    /// Forgets a filler that is waiting, which will not be called.
    void Unwait() {
        const std::scoped_lock lock(mutex);
        waiting = nullptr;
    }

private:
    mutable std::mutex mutex;
    std::queue<Package> packages;
    std::function<void()> waiting;
};
