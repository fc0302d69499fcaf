#include "server/store/data_folder.h"

#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <spdlog/spdlog.h>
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

/// Creates the file if missing, and takes away what others may do with it.
void MakeOwnerOnlyFile(const fs::path& file, bool create) {
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
    if (descriptor < 0) {
        if (!create && errno == ENOENT) return;
        Fail(file, "open");
    }
    const int changed = fchmod(descriptor, 0600);
    close(descriptor);
    if (changed != 0) Fail(file, "set the mode of");
}

}  // namespace

std::string AccountsFileIn(const std::string& folder, bool own) {
    const fs::path path(folder);
    CreateOwnerOnly(path);
    if (own) {
        fs::permissions(path, kOwnerOnly);
    } else if ((fs::status(path).permissions() & ~kOwnerOnly) != fs::perms::none) {
        spdlog::warn("others may look into {}; the accounts in it are for its owner alone", folder);
    }
    const fs::path database = path / "accounts.sqlite";
    MakeOwnerOnlyFile(database, true);
    // Left by a run that stopped without closing. The database gives new ones its own mode.
    for (const char* companion : {"-wal", "-shm", "-journal"})
        MakeOwnerOnlyFile(database.string() + companion, false);
    return database;
}

}  // namespace server
