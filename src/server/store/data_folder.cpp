#include "server/store/data_folder.h"

#include <array>
#include <chrono>
#include <filesystem>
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

void Fail(const fs::path& path, const std::string& what) {
    throw std::system_error(errno, std::generic_category(), "cannot " + what + " " + path.string());
}

void CreateOwnerOnly(const fs::path& folder) {
    if (fs::exists(folder)) return;
    if (folder.has_parent_path() && folder.parent_path() != folder) CreateOwnerOnly(folder.parent_path());
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) Fail(folder, "create the folder");
}

/// Opens a file of the folder as `flags` say, or throws naming it, having written nothing. Only a plain file
/// with no other name is taken: through a link, or into a pipe or a device, the server would write what is
/// not its own.
/// Returns -1 for a missing file that `flags` do not create.
int OpenPlainFile(const fs::path& file, int flags) {
    // Without blocking, so that a pipe with no other end cannot hold up the start.
    const int descriptor = open(file.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (descriptor < 0 && errno == ENOENT && (flags & O_CREAT) == 0) return -1;
    if (descriptor < 0 && errno == ELOOP)
        throw std::runtime_error(file.string() + " is a link, which the server does not follow");
    struct stat status {};
    const bool plain = descriptor >= 0 && fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    if (plain && status.st_nlink > 1) {
        close(descriptor);
        throw std::runtime_error(file.string() +
                                 " has another name elsewhere, through which the server would " +
                                 "write what is not its own");
    }
    if (descriptor >= 0 && !plain) close(descriptor);
    if ((descriptor >= 0 && !plain) || (descriptor < 0 && errno == EISDIR))
        throw std::runtime_error(file.string() + " is not a plain file, which the server would need there");
    if (descriptor < 0) Fail(file, "open");
    return descriptor;
}

/// Creates the file if missing, and takes away what others may do with it.
void MakeOwnerOnlyFile(const fs::path& file, bool create) {
    const int descriptor = OpenPlainFile(file, O_RDONLY | (create ? O_CREAT : 0));
    if (descriptor < 0) return;
    const int changed = fchmod(descriptor, 0600);
    close(descriptor);
    if (changed != 0) Fail(file, "set the mode of");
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
/// moment to listen; one that ends meanwhile leaves the folder free.
void Hold(int held, const fs::path& folder) {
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
    // What is left there was said by a server that has ended.
    if (ftruncate(held, 0) != 0) Fail(folder / DataFolder::kHeldFile, "empty");
}

/// Readies the folder, and opens the file that is held.
int OpenHeldFile(const fs::path& folder, bool own) {
    CreateOwnerOnly(folder);
    if (own) {
        fs::permissions(folder, kOwnerOnly);
    } else if ((fs::status(folder).permissions() & ~kOwnerOnly) != fs::perms::none) {
        spdlog::warn("others may look into {}; the accounts in it are for its owner alone", folder.string());
    }
    const fs::path file = folder / DataFolder::kHeldFile;
    return OpenPlainFile(file, O_RDWR | O_CREAT);
}

}  // namespace

DataFolder::Descriptor::~Descriptor() {
    close(number);
}

DataFolder::DataFolder(const std::string& folder, bool own)
    : heldFile(fs::path(folder) / kHeldFile), held{OpenHeldFile(folder, own)} {
    const fs::path path(folder);
    Hold(held.number, path);

    const fs::path database = path / "accounts.sqlite";
    MakeOwnerOnlyFile(database, true);
    // Left by a run that stopped without closing. The database gives new ones its own mode.
    for (const char* companion : {"-wal", "-shm", "-journal"})
        MakeOwnerOnlyFile(database.string() + companion, false);
    accounts = database;
}

DataFolder::~DataFolder() {
    // The address would be read as a server's that has ended, the next time the folder is held.
    if (ftruncate(held.number, 0) != 0) spdlog::warn("cannot empty {}", heldFile);
}

void DataFolder::Announce(const std::string& address) const {
    const std::string line = address + '\n';
    if (ftruncate(held.number, 0) != 0 ||
        pwrite(held.number, line.data(), line.size(), 0) != std::ssize(line))
        Fail(heldFile, "write");
}

}  // namespace server
