#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace server {

class DatabaseError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// An SQLite file. Every operation throws DatabaseError when it fails.
class Database {
public:
    using Value = std::variant<std::int64_t, std::string>;
    using Row = std::vector<Value>;

    /// Creates the file if it is missing, and changes nothing in one that exists. `path` has no link on the
    /// way, nor in its last name: the file is not opened through one.
    explicit Database(const std::string& path);

    const std::string& Path() const { return path; }

    /// Runs and commits one statement, with `parameters` bound to ?1, ?2 and so on. Returns its rows.
    std::vector<Row> Run(const char* sql, std::initializer_list<Value> parameters = {});

private:
    void Check(int status) const;

    std::string path;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> handle;
};

}  // namespace server
