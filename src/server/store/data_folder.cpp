#include "server/store/data_folder.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace server {
namespace {

namespace fs = std::filesystem;

constexpr auto kOwnerOnly = fs::perms::owner_all;

[[noreturn]] void Fail(const std::string& file, const std::string& what, int error = errno) {
    throw std::system_error(error, std::generic_category(), "cannot " + what + " " + file);
}

[[noreturn]] void Refuse(const std::string& file, const std::string& why) {
    throw std::runtime_error(file + " " + why);
}

void CreateOwnerOnly(const fs::path& folder) {
    if (fs::exists(folder)) return;
    if (folder.has_parent_path() && folder.parent_path() != folder) CreateOwnerOnly(folder.parent_path());
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) Fail(folder, "create the folder");
}

/// The data folder, where it lies and as the user named it, which is what messages say.
struct Folder {
    fs::path real;  ///< Without links, so that a file in it is followed through a link only by its own name.
    fs::path named;

    fs::path File(const std::string& name) const { return real / name; }
    std::string Named(const std::string& name) const { return (named / name).string(); }
};

/// Creates the folder if missing, and finds where it lies. Links on the way to it are the user's to make,
/// such as a home under a linked /home.
Folder Ready(const fs::path& named, bool own) {
    CreateOwnerOnly(named);
    const std::unique_ptr<char, decltype(&std::free)> found(realpath(named.c_str(), nullptr), std::free);
    if (!found) Fail(named, "find the folder");
    const fs::path real = found.get();
    if (!fs::is_directory(real)) Refuse(named, "is not a folder");
    if (own) {
        fs::permissions(real, kOwnerOnly);
    } else if ((fs::status(real).permissions() & ~kOwnerOnly) != fs::perms::none) {
        spdlog::warn("others may look into {}; the accounts in it are for its owner alone", named.string());
    }
    return {real, named};
}

/// Why the server does not take the file that `status` tells of, or nothing for a plain file with no other
/// name. Through a link or another name, or into a pipe or a device, the server would write what is not its
/// own.
std::optional<std::string> Refusal(const struct stat& status) {
    if (S_ISLNK(status.st_mode)) return "is a link, which the server does not follow";
    if (S_ISDIR(status.st_mode)) return "is a folder, where the server keeps a plain file";
    if (S_ISFIFO(status.st_mode)) return "is a pipe, where the server keeps a plain file";
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return "is a device, where the server keeps a plain file";
    if (!S_ISREG(status.st_mode)) return "is not a plain file, which the server keeps there";
    if (status.st_nlink > 1)
        return "has another name elsewhere, through which the server would write what is not its own";
    return std::nullopt;
}

/// Throws if the file is there and not one that the server takes. Nothing is opened: opening a device may
/// be enough to set it going. Returns whether the file is there.
bool Check(const Folder& folder, const std::string& name) {
    struct stat status {};
    if (lstat(folder.File(name).c_str(), &status) != 0) {
        if (errno != ENOENT) Fail(folder.Named(name), "look at");
        return false;
    }
    if (const auto why = Refusal(status)) Refuse(folder.Named(name), *why);
    return true;
}

/// A file of the folder, open, and whether opening it made it.
struct Opened {
    int descriptor;
    bool made;
};

/// Opens a file of the folder as `flags` say, having checked it. The descriptor is -1 for a missing file that
/// `flags` do not create.
Opened OpenOwnFile(const Folder& folder, const std::string& name, int flags) {
    const bool there = Check(folder, name);
    if (!there && (flags & O_CREAT) == 0) return {-1, false};
    // Should the file have been swapped since, a link is not followed, nor does a pipe hold up the start.
    const int descriptor = open(
        folder.File(name).c_str(),
        (there ? flags & ~O_CREAT : flags | O_EXCL) | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    // The file came or went since it was checked: another server made it or took it away as it started.
    if (descriptor < 0 && errno == (there ? ENOENT : EEXIST) && (flags & O_CREAT) != 0)
        return OpenOwnFile(folder, name, flags);
    if (descriptor < 0) Fail(folder.Named(name), "open");
    struct stat status {};
    const auto why = fstat(descriptor, &status) == 0 ? Refusal(status) : "could not be looked at";
    if (why) {
        close(descriptor);
        Refuse(folder.Named(name), *why);
    }
    return {descriptor, !there};
}

/// Takes away what others may do with the file, if there is one, and closes it.
void MakeOwnerOnly(int descriptor, const std::string& named) {
    if (descriptor < 0) return;
    const int changed = fchmod(descriptor, 0600) == 0 ? 0 : errno;
    close(descriptor);
    if (changed != 0) Fail(named, "set the mode of", changed);
}

/// What the holder of the folder has announced: the whole of a short line of an address's characters, or
/// nothing while it has yet to write one. The file is the user's, so anything else is nothing too.
std::optional<std::string> Announcement(int held) {
    std::array<char, 128> bytes{};
    const ssize_t size = pread(held, bytes.data(), bytes.size(), 0);
    if (size < 2 || bytes[size - 1] != '\n') return std::nullopt;
    std::string address(bytes.data(), size - 1);
    if (address.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:[]") !=
        std::string::npos)
        return std::nullopt;
    return address;
}

/// Takes the lock, or throws naming the holder's address. A holder that has only just started takes a
/// moment to listen; one that ends meanwhile leaves the folder free. Returns false if `file` no longer leads
/// to the held file by then, as a holder that failed to start takes away the file that it made.
bool Hold(int held, const fs::path& folder, const fs::path& file) {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    bool waiting = false;
    while (flock(held, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) Fail(folder / DataFolder::kHeldFile, "lock");
        if (const auto address = Announcement(held))
            throw std::runtime_error("another server uses " + folder.string() + ", and listens on " +
                                     *address);
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("another program holds " + (folder / DataFolder::kHeldFile).string() +
                                     " and says nothing of where it listens");
        if (!waiting)
            spdlog::info("waiting for the server that uses {} to say where it listens", folder.string());
        waiting = true;
        std::this_thread::sleep_for(20ms);
    }
    struct stat locked {};
    struct stat named {};
    if (fstat(held, &locked) != 0 || lstat(file.c_str(), &named) != 0 || locked.st_dev != named.st_dev ||
        locked.st_ino != named.st_ino)
        return false;
    // What is left there was said by a server that has ended.
    if (ftruncate(held, 0) != 0) Fail(folder / DataFolder::kHeldFile, "empty");
    return true;
}

}  // namespace

DataFolder::Descriptor::~Descriptor() {
    if (number >= 0) close(number);
}

void DataFolder::Descriptor::Reset(int to) {
    if (number >= 0) close(number);
    number = to;
}

DataFolder::Trail::~Trail() {
    // Newest first, by hand: the checks run Clang 14, which cannot compile a reverse view.
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        struct stat now {};
        if (lstat(file->path.c_str(), &now) == 0 && now.st_dev == file->device && now.st_ino == file->number)
            unlink(file->path.c_str());
    }
}

void DataFolder::Trail::Add(const std::string& path, int descriptor) {
    struct stat made {};
    if (fstat(descriptor, &made) == 0) files.push_back({path, made.st_dev, made.st_ino});
}

DataFolder::DataFolder(const std::string& named, bool own) {
    const Folder folder = Ready(named, own);
    heldFile = folder.Named(kHeldFile);
    const std::string database = kAccountsFile;
    const std::string companions[] = {database + "-wal", database + "-shm", database + "-journal"};
    // All are checked before any is made, so that a refusal leaves nothing of the server's behind.
    for (const std::string& name : {std::string(kHeldFile), database}) Check(folder, name);
    for (const std::string& name : companions) Check(folder, name);

    const auto open = [&](const std::string& name, int flags) {
        const Opened file = OpenOwnFile(folder, name, flags);
        if (file.made) made.Add(folder.File(name), file.descriptor);
        return file.descriptor;
    };
    do held.Reset(open(kHeldFile, O_RDWR | O_CREAT));
    while (!Hold(held.number, named, folder.File(kHeldFile)));
    MakeOwnerOnly(open(kAccountsFile, O_RDONLY | O_CREAT), folder.Named(kAccountsFile));
    // Left by a run that stopped without closing. The database gives new ones its own mode.
    for (const std::string& name : companions) MakeOwnerOnly(open(name, O_RDONLY), folder.Named(name));
    accounts = folder.File(kAccountsFile);
}

DataFolder::~DataFolder() {
    // The address would be read as a server's that has ended, the next time the folder is held.
    if (ftruncate(held.number, 0) != 0) spdlog::warn("cannot empty {}", heldFile);
}

void DataFolder::Announce(const std::string& address) {
    const std::string line = address + '\n';
    if (ftruncate(held.number, 0) != 0 ||
        pwrite(held.number, line.data(), line.size(), 0) != std::ssize(line))
        Fail(heldFile, "write");
    made.Keep();
}

}  // namespace server
