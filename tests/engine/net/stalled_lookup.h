#pragma once

/// While one exists, the system's lookup of kHost hangs, as with a name server that is down. It then fails.
class StalledLookup {
public:
    static constexpr const char* kHost = "stalled.test";

    StalledLookup();
    /// Lets the lookups go, and waits until they have.
    ~StalledLookup();
    StalledLookup(const StalledLookup&) = delete;
    StalledLookup& operator=(const StalledLookup&) = delete;

    /// Whether some thread is stuck in the lookup.
    bool Pending() const;
};
