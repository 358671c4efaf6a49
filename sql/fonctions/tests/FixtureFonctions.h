// The string-function tests' fixture: the node fixture, SQLite's answer to
// an expression and text helpers.
#pragma once
#include <sqlite3.h>

#include <string>

#include "base/strings/kldstr.h"
#include "sql/noeuds/tests/FixtureNoeuds.h"
#include "sql/types/GetType.h"

class CFixtureFonctions : public CFixtureNoeuds {
protected:
    // SQLite's answer to "SELECT <expression>" as a text ("NULL" for NULL).
    static std::string sSQLite(const std::string& sExpression) {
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
    // Node equality through the base class.
    static bool bEgaux(const COpExpression* a, const COpExpression* b) { return *a == *b; }
    // Bytes in lower-case hexadecimal.
    static std::string sHexa(const std::string& s) {
        static const char* h = "0123456789abcdef";
        std::string r;
        for (unsigned char c : s) {
            r += h[c >> 4];
            r += h[c & 15];
        }
        return r;
    }
    // A wide text as UTF-8.
    static std::string sEtroit(const std::wstring& s) {
        CXYString<char> u;
        u.nAffecteToUTF8(s.c_str(), static_cast<int>(s.size()));
        return std::string(u.pszGet(), static_cast<size_t>(u.nGetLength()));
    }
    static std::wstring sLargeDepuisUTF8(const std::string& s) {
        CXYString<wchar_t> w;
        w.nAffecteUTF8(s.c_str(), static_cast<int>(s.size()));
        return std::wstring(w.pszGet(), static_cast<size_t>(w.nGetLength()));
    }
};
