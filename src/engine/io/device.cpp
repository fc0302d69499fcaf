#include "engine/io/device.h"

#include <algorithm>
#include <random>
#include <string_view>
#include <system_error>
#include <utility>

#include <SDL.h>
#include <sys/utsname.h>

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace engine {
namespace {

constexpr std::size_t kIdLength = 32;
constexpr std::string_view kIdDigits = "0123456789abcdef";

std::string RandomId() {
    std::random_device random;
    std::string id(kIdLength, '0');
    for (char& digit : id) digit = kIdDigits[random() % kIdDigits.size()];
    return id;
}

bool IsId(std::string_view text) {
    return text.size() == kIdLength && text.find_first_not_of(kIdDigits) == std::string_view::npos;
}

std::string StoredId(const std::string& file) {
    // Anything longer is no identifier, and is replaced unread.
    if (const auto stored = ReadFile(file, kIdLength); stored && IsId(*stored)) return *stored;

    std::string id = RandomId();
    try {
        WritePrivateFile(file, id);
    } catch (const std::system_error& error) {
        LogError("cannot save {}: {}", file, error.code().message());
    }
    return id;
}

utsname SystemNames() {
    utsname names{};
    uname(&names);
    return names;
}

bool IsWebAddress(const std::string& url) {
    const auto startsWith = [&](std::string_view scheme) {
        return url.size() > scheme.size() && SDL_strncasecmp(url.c_str(), scheme.data(), scheme.size()) == 0;
    };
    const bool printable =
        std::all_of(url.begin(), url.end(), [](unsigned char byte) { return byte >= ' '; });
    return printable && (startsWith("http://") || startsWith("https://"));
}

}  // namespace

Device::Device(std::string folder) : dataFolder(std::move(folder)) {
    if (!dataFolder.empty()) RemoveDrafts(IdFile());
}

const std::string& Device::Id() {
    if (id.empty()) id = dataFolder.empty() ? RandomId() : StoredId(IdFile());
    return id;
}

std::string Device::Name() {
    return SystemNames().nodename;
}

std::string Device::Model() {
    const utsname names = SystemNames();
    return fmt::format("{} {}", names.sysname, names.machine);
}

void Device::OpenUrl(const std::string& url) const {
    if (!IsWebAddress(url)) {
        LogError("not opening an address that is not http or https: {}", url);
    } else if (browser) {
        browser(url);
    } else if (SDL_OpenURL(url.c_str()) != 0) {
        LogError("cannot open {}: {}", url, SDL_GetError());
    }
}

void Device::KeepScreenAwake() {
    keepsScreenAwake = true;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_DisableScreenSaver();
}

}  // namespace engine
