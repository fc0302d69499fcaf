/*
 * Wraps one SQLite connection: each call to Run compiles a statement, binds its values, collects
 * its rows and turns a failure into a DatabaseError.
 */
#include "server/store/database.h"

#include <sqlite3.h>

namespace server {
namespace {

int Bind(sqlite3_stmt* statement, int index, const Database::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        // The null destructor means SQLite keeps a pointer instead of a copy, so the text must
        // outlive the statement; Run's parameters do, as it finalizes before returning.
        return sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), nullptr);
    }
    return sqlite3_bind_int64(statement, index, std::get<std::int64_t>(value));
}

Database::Row ReadRow(sqlite3_stmt* statement) {
    Database::Row row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        // Anything but text is read as an integer, so a NULL becomes 0.
        if (sqlite3_column_type(statement, column) == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            row.emplace_back(std::string(text, sqlite3_column_bytes(statement, column)));
        } else {
            row.emplace_back(std::int64_t{sqlite3_column_int64(statement, column)});
        }
    }
    return row;
}

}  // namespace

Database::Database(const std::string& path) : path(path), handle(nullptr, sqlite3_close) {
    sqlite3* opened = nullptr;
    // A link anywhere on the way to the file is refused, so a path is handed over without any: the server
    // resolves its folder, and what it checked there is not swapped for a link unseen.
    const int status = sqlite3_open_v2(
        path.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    // Owned before the check, since a failed open usually still yields a handle, which holds the
    // message and needs closing.
    handle.reset(opened);
    Check(status);
}

std::vector<Database::Row> Database::Run(const char* sql, std::initializer_list<Value> parameters) {
    sqlite3_stmt* prepared = nullptr;
    Check(sqlite3_prepare_v2(handle.get(), sql, -1, &prepared, nullptr));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(prepared, sqlite3_finalize);

    int index = 0;
    // SQLite counts parameters from 1, so the first value goes to ?1.
    for (const Value& parameter : parameters) Check(Bind(statement.get(), ++index, parameter));

    std::vector<Row> rows;
    int status = SQLITE_OK;
    while ((status = sqlite3_step(statement.get())) == SQLITE_ROW) rows.push_back(ReadRow(statement.get()));
    // The loop also ends on an error; the rows read so far are then dropped with the throw.
    Check(status);
    return rows;
}

void Database::Check(int status) const {
    if (status != SQLITE_OK && status != SQLITE_DONE) {
        throw DatabaseError(path + ": " + sqlite3_errmsg(handle.get()));
    }
}

}  // namespace server
