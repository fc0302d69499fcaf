#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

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

    /// The database's path, with no link on the way: the database refuses a link anywhere in it.
    const std::string& AccountsFile() const { return accounts; }

    /// Writes `address`, the address service's "host:port", into the held file for whoever finds the folder
    /// held: a second server, or the script that looks for a running one. Until then, the files that this
    /// made are taken away again with it: a start that fails leaves the folder as it found it.
    void Announce(const std::string& address);

private:
    struct Descriptor {
        Descriptor() = default;
        Descriptor(const Descriptor&) = delete;
        Descriptor& operator=(const Descriptor&) = delete;
        ~Descriptor();
        void Reset(int to);
        int number = -1;
    };

    /// Files that this made, by their paths and what they were made as.
    class Trail {
    public:
        Trail() = default;
        Trail(const Trail&) = delete;
        Trail& operator=(const Trail&) = delete;
        /// Takes away each that is still there as it was made: one put in its place since is not this one's.
        ~Trail();
        void Add(const std::string& path, int descriptor);
        void Keep() { files.clear(); }

    private:
        struct File {
            std::string path;
            dev_t device;
            ino_t number;
        };
        std::vector<File> files;
    };

    std::string heldFile;  ///< As the user knows it, for messages.
    Descriptor held;
    std::string accounts;
    Trail made;  ///< Gone before the held file is let go of, so that no other takes the folder meanwhile.
};

}  // namespace server
