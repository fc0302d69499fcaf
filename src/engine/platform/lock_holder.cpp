#include "engine/platform/lock_holder.h"

#include <string>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "engine/platform/proc_files.h"

namespace engine {

namespace {

/// "08:02:131075": the device's major and minor numbers in hexadecimal, then the inode in decimal.
bool Names(std::string_view field, const FileIdentity& file) {
    const std::size_t first = field.find(':');
    const std::size_t second = field.find(':', first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos) return false;
    const auto major = WholeNumber<unsigned>(field.substr(0, first), 16);
    const auto minor = WholeNumber<unsigned>(field.substr(first + 1, second - first - 1), 16);
    const auto inode = WholeNumber<std::uint64_t>(field.substr(second + 1));
    return major == file.major && minor == file.minor && inode == file.inode;
}

}  // namespace

std::optional<FileIdentity> FileIdentity::Of(int descriptor) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0) return std::nullopt;
    return FileIdentity{major(status.st_dev), minor(status.st_dev), status.st_ino};
}

std::optional<int> FlockHolderIn(std::string_view locks, const FileIdentity& file) {
    while (!locks.empty()) {
        // "1: FLOCK  ADVISORY  WRITE 1234 08:02:131075 0 EOF"; a waiter's line has "->" after the number.
        const std::vector<std::string_view> words = WordsOf(NextLine(locks), 6);
        if (words.size() < 6 || words[1] != "FLOCK" || !Names(words[5], file)) continue;
        // A holder in a namespace of processes that this one cannot see is shown as 0 or -1.
        const auto process = WholeNumber<int>(words[4]);
        return process && *process > 0 ? process : std::nullopt;
    }
    return std::nullopt;
}

std::optional<int> FlockHolder(const FileIdentity& file) {
    const auto locks = ReadProcFile("/proc/locks");
    return locks ? FlockHolderIn(*locks, file) : std::nullopt;
}

std::optional<unsigned> UserOfProcess(int process) {
    struct stat status {};
    if (stat(("/proc/" + std::to_string(process)).c_str(), &status) != 0) return std::nullopt;
    return status.st_uid;
}

}  // namespace engine
