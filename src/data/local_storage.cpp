#include "data/local_storage.h"

#include "engine/core/log.h"
#include "engine/io/settings.h"

using engine::Settings;

namespace {

constexpr const char* kInitFlag = "InitFlag";
constexpr const char* kCookie = "Cookie";
constexpr const char* kPlayerName = "PlayerName";
constexpr const char* kServerAddress = "DefalutServer";
constexpr const char* kRoleType = "RoleType";

}  // namespace

bool LocalStorage::IsInited() {
    return Settings::Get().Has(kInitFlag) && Settings::Get().Has(kCookie);
}

bool LocalStorage::SetInitFlag(const std::string& name, const std::string& cookie) {
    Settings::Get().ChangeTogether([&] {
        Clear();
        Settings::Get().Set(kPlayerName, name);
        SetCookie(cookie);
        Settings::Get().Set(kInitFlag, 1);
        SetDefaultServerAddress(builtInServerAddress);
    });
    return Settings::Get().Saved();
}

void LocalStorage::SetDefaultServerAddress(const std::string& address) {
    Settings::Get().Set(kServerAddress, address);
    engine::LogInfo("SetServerAddress:{}", address);
}

std::string LocalStorage::GetDefalutServerAddress() {
    return Settings::Get().GetString(kServerAddress);
}

void LocalStorage::SetCookie(const std::string& cookie) {
    Settings::Get().Set(kCookie, cookie);
}

std::string LocalStorage::GetCookie() {
    return Settings::Get().GetString(kCookie);
}

void LocalStorage::SetDefaultRole(protoPB::ERoleType rType) {
    Settings::Get().Set(kRoleType, static_cast<int>(rType));
}

protoPB::ERoleType LocalStorage::GetDefaultRole() {
    if (!Settings::Get().Has(kRoleType)) SetDefaultRole(protoPB::RTHuman);
    return static_cast<protoPB::ERoleType>(Settings::Get().GetInt(kRoleType, protoPB::RTHuman));
}

std::string LocalStorage::GetPlayerName() {
    return Settings::Get().GetString(kPlayerName);
}

void LocalStorage::Clear() {
    Settings::Get().Clear();
}
