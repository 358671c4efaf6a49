/* The fetch benchmark of the ODBC driver: one C client on libiodbc reads
 * every row of a query (an integer, a text of up to 30 characters, a real)
 * into bound columns, with rowsets of 1 and of 100 rows, from each data
 * source named on the command line; it prints the rows read and the rows
 * per second of each run.
 *   kvnqo_bench_fetch "<query>" <DSN> [<DSN> ...]
 * (ODBCINI and ODBCINSTINI name the manager's files.) */
#define _POSIX_C_SOURCE 200809L
#include <sql.h>
#include <sqlext.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#define TAILLE_MAX 100

static double dMaintenant(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static void Diagnostic(SQLSMALLINT nType, SQLHANDLE h, const char* pszOu) {
    SQLCHAR szEtat[6] = {0}, szMessage[512] = {0};
    SQLINTEGER nNatif = 0;
    SQLSMALLINT n = 0;
    SQLGetDiagRec(nType, h, 1, szEtat, &nNatif, szMessage, sizeof(szMessage), &n);
    fprintf(stderr, "%s: %s %s\n", pszOu, szEtat, szMessage);
}

/* The rows read, -1 on failure; *pdSecondes the time from the execution to
 * the last fetch. */
static long nLit(SQLHDBC hDbc, const char* pszRequete, SQLULEN nTaille, double* pdSecondes) {
    static SQLBIGINT tabId[TAILLE_MAX];
    static SQLCHAR tabNom[TAILLE_MAX][32];
    static SQLDOUBLE tabMontant[TAILLE_MAX];
    static SQLLEN tabInd[3][TAILLE_MAX];
    SQLULEN nLus = 0;
    long nTotal = 0;
    SQLHSTMT h = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, hDbc, &h))) return -1;
    SQLSetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, (SQLPOINTER)nTaille, 0);
    SQLSetStmtAttr(h, SQL_ATTR_ROWS_FETCHED_PTR, &nLus, 0);
    const double dDebut = dMaintenant();
    if (!SQL_SUCCEEDED(SQLExecDirect(h, (SQLCHAR*)pszRequete, SQL_NTS))) {
        Diagnostic(SQL_HANDLE_STMT, h, "SQLExecDirect");
        SQLFreeHandle(SQL_HANDLE_STMT, h);
        return -1;
    }
    SQLBindCol(h, 1, SQL_C_SBIGINT, tabId, 0, tabInd[0]);
    SQLBindCol(h, 2, SQL_C_CHAR, tabNom, sizeof(tabNom[0]), tabInd[1]);
    SQLBindCol(h, 3, SQL_C_DOUBLE, tabMontant, 0, tabInd[2]);
    for (;;) {
        const SQLRETURN r = SQLFetch(h);
        if (!SQL_SUCCEEDED(r)) break;
        nTotal += (long)nLus;
    }
    *pdSecondes = dMaintenant() - dDebut;
    SQLFreeHandle(SQL_HANDLE_STMT, h);
    return nTotal;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s \"<query>\" <DSN> [<DSN> ...]\n", argv[0]);
        return 2;
    }
    SQLHENV hEnv = SQL_NULL_HENV;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &hEnv);
    SQLSetEnvAttr(hEnv, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3, 0);
    for (int i = 2; i < argc; ++i) {
        SQLHDBC hDbc = SQL_NULL_HDBC;
        char szChaine[256];
        snprintf(szChaine, sizeof(szChaine), "DSN=%s", argv[i]);
        SQLAllocHandle(SQL_HANDLE_DBC, hEnv, &hDbc);
        if (!SQL_SUCCEEDED(SQLDriverConnect(hDbc, NULL, (SQLCHAR*)szChaine, SQL_NTS, NULL, 0, NULL,
                                            SQL_DRIVER_NOPROMPT))) {
            Diagnostic(SQL_HANDLE_DBC, hDbc, argv[i]);
            return 1;
        }
        const SQLULEN tabTailles[2] = {1, 100};
        for (int t = 0; t < 2; ++t) {
            double d = 0;
            const long n = nLit(hDbc, argv[1], tabTailles[t], &d);
            if (n < 0) return 1;
            printf("%s array %lu: %ld rows in %.3f s, %.0f rows/s\n", argv[i], (unsigned long)tabTailles[t], n, d,
                   d > 0 ? (double)n / d : 0.0);
            fflush(stdout);
        }
        SQLDisconnect(hDbc);
        SQLFreeHandle(SQL_HANDLE_DBC, hDbc);
    }
    SQLFreeHandle(SQL_HANDLE_ENV, hEnv);
    return 0;
}
