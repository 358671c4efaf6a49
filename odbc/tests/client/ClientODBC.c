/* A small C client of libiodbc for the driver's tests: connects a
 * connection string (ANSI SQLDriverConnect) the given number of times on
 * one connection handle, disconnecting between, and prints each result and
 * the first diagnostic:
 *   kvnqo_client <connection string> <times>
 * prints "<n>: <return code> <state> <message>" per connection; exit status
 * 0 when every connection succeeded. */
#include <sql.h>
#include <sqlext.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: kvnqo_client <connection string> <times>\n");
        return 2;
    }
    SQLHENV hEnv = SQL_NULL_HENV;
    SQLHDBC hDbc = SQL_NULL_HDBC;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &hEnv))) return 3;
    SQLSetEnvAttr(hEnv, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3, 0);
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, hEnv, &hDbc))) return 3;
    int nEchecs = 0;
    const int nFois = atoi(argv[2]);
    for (int i = 0; i < nFois; ++i) {
        SQLCHAR szSortie[1024];
        SQLSMALLINT nSortie = 0;
        const SQLRETURN r = SQLDriverConnect(hDbc, NULL, (SQLCHAR*)argv[1], SQL_NTS, szSortie, sizeof(szSortie),
                                             &nSortie, SQL_DRIVER_NOPROMPT);
        SQLCHAR szEtat[6] = "";
        SQLCHAR szMessage[1024] = "";
        SQLINTEGER nNatif = 0;
        SQLSMALLINT nMessage = 0;
        SQLGetDiagRec(SQL_HANDLE_DBC, hDbc, 1, szEtat, &nNatif, szMessage, sizeof(szMessage), &nMessage);
        printf("%d: %d %s %s\n", i + 1, (int)r, (const char*)szEtat, (const char*)szMessage);
        if (!SQL_SUCCEEDED(r)) ++nEchecs;
        SQLDisconnect(hDbc);
    }
    SQLFreeHandle(SQL_HANDLE_DBC, hDbc);
    SQLFreeHandle(SQL_HANDLE_ENV, hEnv);
    return nEchecs == 0 ? 0 : 1;
}
