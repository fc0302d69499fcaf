#include "data/local_storage.h"

#include <fmt/format.h>

#include "data/global.h"
#include "engine/core/log.h"
#include "engine/io/settings.h"

using engine::Settings;

namespace {

constexpr std::string_view kInitFlag = "InitFlag";
constexpr std::string_view kCookie = "Cookie";
constexpr std::string_view kPlayerName = "PlayerName";
constexpr std::string_view kServerAddress = "DefalutServer";
constexpr std::string_view kRoleType = "RoleType";
/// The server whose login has the plain names.
constexpr std::string_view kHomeServer = "HomeServer";

/// The name under which the home login is kept, as every file has kept it.
const std::string kHome{LocalStorage::kBuiltInServerAddress};

/// The name under which the server of this run keeps its login: kHome for the folder's own, else its address.
std::string running = kHome;
/// Where the server of this run was asked for.
std::string runningAddress = kHome;

/// The server that the plain names belong to: the home one while they are free. A file from before this was
/// recorded holds its registration's address in "DefalutServer", and the lookup of a server names itself.
std::string HomeServer() {
    const Settings& settings = Settings::Get();
    if (settings.Has(kHomeServer)) return settings.GetString(kHomeServer);
    if (settings.Has(kInitFlag) || settings.Has(kCookie)) return settings.GetString(kServerAddress);
    return kHome;
}

/// Where a server's value of a login setting is kept.
std::string KeyOf(std::string_view name, const std::string& server = running) {
    if (HomeServer() == server) return std::string(name);
    return fmt::format("{}@{}", name, server);
}

bool HasLogin(const std::string& server) {
    return Settings::Get().Has(KeyOf(kInitFlag, server)) && Settings::Get().Has(KeyOf(kCookie, server));
}

void SetOwn(std::string_view name, Settings::Value value) {
    Settings& settings = Settings::Get();
    const std::string key = KeyOf(name);
    settings.ChangeTogether([&] {
        // With the first plain value, before a lookup can make "DefalutServer" look like another server's.
        if (key == name && !settings.Has(kHomeServer)) settings.Set(std::string(kHomeServer), running);
        settings.Set(key, std::move(value));
    });
}

}  // namespace

void LocalStorage::SetBuiltInServerAddress(std::string address) {
    runningAddress = address;
    // At the address where the home login is kept, it is some other server's, such as another user's.
    running = address == kHome ? "another@" + address : std::move(address);
}

void LocalStorage::PlayOnHomeServer(const std::string& namedAs) {
    running = runningAddress = kHome;
    const std::string& alsoAt = namedAs;
    if (alsoAt.empty() || alsoAt == running || HasLogin(running) || !HasLogin(alsoAt)) return;
    // The same server's login, kept under the other address: this server's from now on, wherever it listens.
    // Only what this server lacks is written, and the other address keeps its own.
    Settings& settings = Settings::Get();
    settings.ChangeTogether([&] {
        for (const std::string_view name : {kInitFlag, kCookie, kPlayerName, kServerAddress, kRoleType}) {
            const std::string from = KeyOf(name, alsoAt);
            if (!settings.Has(from) || settings.Has(KeyOf(name))) continue;
            const bool number = name == kInitFlag || name == kRoleType;
            SetOwn(name, number ? Settings::Value(settings.GetInt(from)) : settings.GetString(from));
        }
    });
    engine::LogInfo("The login kept for {} is taken as that of {}, the same server", alsoAt, running);
}

bool LocalStorage::IsInited() {
    return HasLogin(running);
}

bool LocalStorage::SetInitFlag(const std::string& name, const std::string& cookie) {
    Settings::Get().ChangeTogether([&] {
        SetOwn(kPlayerName, name);
        SetCookie(cookie);
        SetOwn(kInitFlag, 1);
        SetDefaultServerAddress(runningAddress);
    });
    return Settings::Get().Saved();
}

void LocalStorage::SetDefaultServerAddress(const std::string& address) {
    SetOwn(kServerAddress, address);
    engine::LogInfo("SetServerAddress:{}", address);
}

std::string LocalStorage::GetDefalutServerAddress() {
    return Settings::Get().GetString(KeyOf(kServerAddress));
}

void LocalStorage::SetCookie(const std::string& cookie) {
    SetOwn(kCookie, cookie);
}

std::string LocalStorage::GetCookie() {
    return Settings::Get().GetString(KeyOf(kCookie));
}

void LocalStorage::SetDefaultRole(protoPB::ERoleType rType) {
    SetOwn(kRoleType, static_cast<int>(rType));
}

protoPB::ERoleType LocalStorage::GetDefaultRole() {
    if (!Settings::Get().Has(KeyOf(kRoleType))) SetDefaultRole(protoPB::RTHuman);
    const auto chosen =
        static_cast<protoPB::ERoleType>(Settings::Get().GetInt(KeyOf(kRoleType), protoPB::RTHuman));
    const auto& account = Global::Instance().RoleInfo;
    return !account || account->HasRoleType(chosen) ? chosen : protoPB::RTHuman;
}

std::string LocalStorage::GetPlayerName() {
    return Settings::Get().GetString(KeyOf(kPlayerName));
}

void LocalStorage::Clear() {
    Settings::Get().Clear();
}
