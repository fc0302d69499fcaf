#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "proto/protoPB.pb.h"
#include "server/store/database.h"

namespace server {

using AccountId = std::int64_t;

struct Earnings {
    int gold = 0;
    int gems = 0;
    int rank = 0;
};

/// The players' accounts. A change is committed when its call returns; a failure throws DatabaseError.
class Accounts {
public:
    /// `path` names the database file, or is ":memory:".
    explicit Accounts(const std::string& path);

    /// Opens an account and returns its login token, of which only a hash is kept.
    /// None for a name that is not valid.
    std::optional<std::string> Register(const std::string& name);
    std::optional<AccountId> FindByToken(const std::string& token);
    protoPB::RoleData Load(AccountId account);

    /// Buys a character. False, and nothing changes, if it is owned or cannot be paid for that way.
    bool Unlock(AccountId account, const protoPB::PawnCfgData& pawn, bool withGems);
    void Credit(AccountId account, const Earnings& earnings);

private:
    Database database;
};

/// 2 to 8 UTF-16 code units of valid UTF-8, with at least one assigned letter, digit, punctuation or symbol,
/// and nothing that Unicode says to show as nothing, no control or format character, and nothing private or
/// unassigned, but for joiners and variation selectors that belong to a character that draws.
bool IsValidName(const std::string& name);
bool Owns(const protoPB::RoleData& profile, protoPB::ERoleType type);

}  // namespace server
