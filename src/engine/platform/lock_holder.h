#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

/// A file as the system knows it, whatever its names: the device that holds it and its number there.
struct FileIdentity {
    unsigned major = 0;
    unsigned minor = 0;
    std::uint64_t inode = 0;

    /// The identity of an open file; none if the system does not tell.
    static std::optional<FileIdentity> Of(int descriptor);
};

/// The process that holds a flock on `file`, as the text of /proc/locks tells: none if no process does, or
/// if the one that does is not to be seen from here. A waiter for the lock does not hold it, nor does a
/// file of the same number on another device.
std::optional<int> FlockHolderIn(std::string_view locks, const FileIdentity& file);

/// The same, as the system tells now. None also where it does not tell.
std::optional<int> FlockHolder(const FileIdentity& file);

/// The user whose process `process` is; none if it is not to be seen from here.
std::optional<unsigned> UserOfProcess(int process);

}  // namespace engine
