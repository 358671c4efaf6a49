// The SQLite functions the engine stand-in calls, for the command kvsql
// alone: SQLite is loaded on the first of them. Only pass-through
// connections and the fixture loader reach it, which a statement run by the
// command seldom does, and loading it at each start (mapping the library,
// binding its symbols) is a large part of a short run. The command is linked
// without libsqlite3 (--as-needed drops it: these definitions come first).
#include <dlfcn.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {

void* pSymboleSQLiteKvsql(const char* pszNom) {
    static void* const h = [] {
        void* p = ::dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!p) {
            const char* psz = ::dlerror();
            std::fprintf(stderr, "kvsql: cannot load SQLite: %s\n", psz ? psz : "libsqlite3.so.0");
            std::abort();
        }
        return p;
    }();
    void* p = ::dlsym(h, pszNom);
    if (!p) {
        std::fprintf(stderr, "kvsql: SQLite has no %s\n", pszNom);
        std::abort();
    }
    return p;
}

// The library's function of the declared type of pfnDeclaree, looked up once.
template <auto pfnDeclaree>
auto pfnSQLiteKvsql(const char* pszNom) {
    using F = decltype(pfnDeclaree);
    static const F pfn = reinterpret_cast<F>(pSymboleSQLiteKvsql(pszNom));
    return pfn;
}

}  // namespace

#define KVSQL_RELAIS_SQLITE(nom) pfnSQLiteKvsql<&::nom>(#nom)

extern "C" {

int sqlite3_open(const char* f, sqlite3** pp) { return KVSQL_RELAIS_SQLITE(sqlite3_open)(f, pp); }
int sqlite3_open_v2(const char* f, sqlite3** pp, int n, const char* v) {
    return KVSQL_RELAIS_SQLITE(sqlite3_open_v2)(f, pp, n, v);
}
int sqlite3_close(sqlite3* db) { return KVSQL_RELAIS_SQLITE(sqlite3_close)(db); }
int sqlite3_exec(sqlite3* db, const char* s, int (*cb)(void*, int, char**, char**), void* p, char** pe) {
    return KVSQL_RELAIS_SQLITE(sqlite3_exec)(db, s, cb, p, pe);
}
const char* sqlite3_errmsg(sqlite3* db) { return KVSQL_RELAIS_SQLITE(sqlite3_errmsg)(db); }
void sqlite3_free(void* p) { KVSQL_RELAIS_SQLITE(sqlite3_free)(p); }
int sqlite3_prepare_v2(sqlite3* db, const char* s, int n, sqlite3_stmt** pp, const char** pt) {
    return KVSQL_RELAIS_SQLITE(sqlite3_prepare_v2)(db, s, n, pp, pt);
}
int sqlite3_step(sqlite3_stmt* st) { return KVSQL_RELAIS_SQLITE(sqlite3_step)(st); }
int sqlite3_reset(sqlite3_stmt* st) { return KVSQL_RELAIS_SQLITE(sqlite3_reset)(st); }
int sqlite3_finalize(sqlite3_stmt* st) { return KVSQL_RELAIS_SQLITE(sqlite3_finalize)(st); }
int sqlite3_bind_blob(sqlite3_stmt* st, int i, const void* p, int n, void (*d)(void*)) {
    return KVSQL_RELAIS_SQLITE(sqlite3_bind_blob)(st, i, p, n, d);
}
int sqlite3_bind_double(sqlite3_stmt* st, int i, double v) { return KVSQL_RELAIS_SQLITE(sqlite3_bind_double)(st, i, v); }
int sqlite3_bind_int64(sqlite3_stmt* st, int i, sqlite3_int64 v) {
    return KVSQL_RELAIS_SQLITE(sqlite3_bind_int64)(st, i, v);
}
int sqlite3_bind_null(sqlite3_stmt* st, int i) { return KVSQL_RELAIS_SQLITE(sqlite3_bind_null)(st, i); }
int sqlite3_bind_text(sqlite3_stmt* st, int i, const char* p, int n, void (*d)(void*)) {
    return KVSQL_RELAIS_SQLITE(sqlite3_bind_text)(st, i, p, n, d);
}
const void* sqlite3_column_blob(sqlite3_stmt* st, int i) { return KVSQL_RELAIS_SQLITE(sqlite3_column_blob)(st, i); }
int sqlite3_column_bytes(sqlite3_stmt* st, int i) { return KVSQL_RELAIS_SQLITE(sqlite3_column_bytes)(st, i); }
int sqlite3_column_count(sqlite3_stmt* st) { return KVSQL_RELAIS_SQLITE(sqlite3_column_count)(st); }
double sqlite3_column_double(sqlite3_stmt* st, int i) { return KVSQL_RELAIS_SQLITE(sqlite3_column_double)(st, i); }
sqlite3_int64 sqlite3_column_int64(sqlite3_stmt* st, int i) {
    return KVSQL_RELAIS_SQLITE(sqlite3_column_int64)(st, i);
}
const char* sqlite3_column_name(sqlite3_stmt* st, int i) { return KVSQL_RELAIS_SQLITE(sqlite3_column_name)(st, i); }
const unsigned char* sqlite3_column_text(sqlite3_stmt* st, int i) {
    return KVSQL_RELAIS_SQLITE(sqlite3_column_text)(st, i);
}
int sqlite3_column_type(sqlite3_stmt* st, int i) { return KVSQL_RELAIS_SQLITE(sqlite3_column_type)(st, i); }

}  // extern "C"
