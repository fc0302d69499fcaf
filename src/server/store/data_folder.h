#pragma once

#include <string>

namespace server {

/// Readies `folder` to hold the accounts, and returns the database's path. The database is readable
/// by its owner alone, and so is every folder that this creates. An existing folder is made so only if
/// it is `own`: one that the user names may be their home, whose modes are theirs to choose.
std::string AccountsFileIn(const std::string& folder, bool own);

}  // namespace server
