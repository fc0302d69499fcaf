#pragma once

#include <string>

namespace server {

/// The folder of the accounts, held by this process alone while the object lives, as two servers on one
/// folder would write one account table. The hold is an advisory lock on `kHeldFile`, which the system lets
/// go of when the process ends, however it ends; the file also says where its holder listens.
class DataFolder {
public:
    static constexpr const char* kHeldFile = "server.lock";
    static constexpr const char* kAccountsFile = "accounts.sqlite";

    /// Readies `folder` and the database in it, readable by its owner alone as is every folder that this
    /// creates. An existing folder is made so only if it is `own`: one that the user names may be their
    /// home, whose modes are theirs to choose. The folder may lie anywhere, links on the way included; the
    /// files in it are taken only as plain files of its own. Throws if another process holds the folder,
    /// naming where that one listens; one that has only just started is given a few seconds to say so.
    DataFolder(const std::string& folder, bool own);
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    /// The database, by a path without links, where the database opens nothing through a link.
    const std::string& AccountsFile() const { return accounts; }

    /// Writes `address`, the address service's "host:port", into the held file for whoever finds the folder
    /// held: a second server, or the script that looks for a running one.
    void Announce(const std::string& address) const;

private:
    struct Descriptor {
        Descriptor() = default;
        Descriptor(const Descriptor&) = delete;
        Descriptor& operator=(const Descriptor&) = delete;
        ~Descriptor();
        int number = -1;
    };

    std::string heldFile;  ///< As the user knows it, for messages.
    Descriptor held;
    std::string accounts;
};

}  // namespace server
