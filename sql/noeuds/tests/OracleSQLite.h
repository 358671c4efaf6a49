// SQLite as the oracle of the node tests: its answer to an expression.
#pragma once
#include <sqlite3.h>

#include <string>

// SQLite's answer to "SELECT <expression>" as a text ("NULL" for NULL, "?"
// when SQLite rejects the expression).
inline std::string sSQLite(const std::string& sExpression) {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_stmt* st = nullptr;
    std::string s = "?";
    if (sqlite3_prepare_v2(db, ("SELECT " + sExpression).c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
        s = sqlite3_column_type(st, 0) == SQLITE_NULL ? "NULL"
                                                       : reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return s;
}
