#include "engine/io/files.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

/// A draft is named for its file, with this and six letters or digits that mkstemp() chooses.
constexpr std::string_view kDraftMark = ".draft-";
constexpr std::size_t kDraftLetters = 6;
/// A writer that is still at work, in another window on the same folder, wrote its draft more recently.
constexpr auto kAbandoned = std::chrono::minutes(1);

bool IsDraftOf(std::string_view name, std::string_view file) {
    if (name.size() != file.size() + kDraftMark.size() + kDraftLetters || !name.starts_with(file))
        return false;
    name.remove_prefix(file.size());
    return name.starts_with(kDraftMark) &&
           std::ranges::all_of(name.substr(kDraftMark.size()),
                               [](unsigned char c) { return std::isalnum(c); });
}

void MakePrivateFolder(const fs::path& folder) {
    if (!folder.empty() && fs::create_directories(folder)) fs::permissions(folder, fs::perms::owner_all);
}

/// Takes over `descriptor`. The content is on the disk when this returns true.
bool WriteThrough(int descriptor, std::string_view content) {
    const std::unique_ptr<FILE, int (*)(FILE*)> file(fdopen(descriptor, "wb"), std::fclose);
    if (!file) close(descriptor);
    return file && std::fwrite(content.data(), 1, content.size(), file.get()) == content.size() &&
           std::fflush(file.get()) == 0 && fsync(descriptor) == 0;
}

fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    const passwd* user = getpwuid(getuid());
    return user ? user->pw_dir : ".";
}

}  // namespace

std::optional<std::string> ReadFile(const std::string& path, std::uintmax_t longest) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return std::nullopt;

    // Measured once open, as another process may replace the file under its name meanwhile.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
    if (size < 0 || static_cast<std::uintmax_t>(size) > longest) return std::nullopt;

    std::string content(static_cast<std::size_t>(size), '\0');
    if (!file.seekg(0).read(content.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return content;
}

void WritePrivateFile(const std::string& path, std::string_view content) {
    MakePrivateFolder(fs::path(path).parent_path());

    // A draft of its own for each write, as two windows may share a folder. It is made with mode 0600.
    std::string draft = path + std::string(kDraftMark) + std::string(kDraftLetters, 'X');
    const int descriptor = mkstemp(draft.data());
    if (descriptor < 0) throw std::system_error(errno, std::generic_category());
    if (WriteThrough(descriptor, content) && std::rename(draft.c_str(), path.c_str()) == 0) return;

    const int failure = errno;
    unlink(draft.c_str());
    throw std::system_error(failure, std::generic_category());
}

void RemoveDrafts(const std::string& path) {
    const fs::path target(path);
    const std::string file = target.filename().string();
    const auto abandonedBefore = fs::file_time_type::clock::now() - kAbandoned;
    std::error_code error;
    for (auto entry = fs::directory_iterator(target.parent_path(), error);
         !error && entry != fs::directory_iterator(); entry.increment(error)) {
        std::error_code ignored;
        if (IsDraftOf(entry->path().filename().string(), file) && entry->is_regular_file(ignored) &&
            entry->last_write_time(ignored) < abandonedBefore) {
            fs::remove(entry->path(), ignored);
        }
    }
}

std::string UserDataFolder(std::string_view name) {
    const char* chosen = std::getenv("XDG_DATA_HOME");
    const bool usable = chosen && fs::path(chosen).is_absolute();
    return (usable ? fs::path(chosen) : HomeFolder() / ".local/share") / name;
}

std::string InstalledDataFolder(std::string_view name) {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "share" / name;
}

}  // namespace engine
