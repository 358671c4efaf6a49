// The kinds of SQL statements, as the grammar opens them and the statement
// classes report them, and the query optimizer versions.
#pragma once
#include <cstdint>

enum eTYPEREQUETE : int32_t {
    eREQUETE_AUCUNE = 0,
    eREQUETE_SELECT = 1,
    eREQUETE_UNION = 2,
    eREQUETE_UPDATE = 3,
    eREQUETE_INSERT = 4,
    eREQUETE_DELETE = 5,
    eREQUETE_CREATE_TABLE = 6,
    eREQUETE_DROP = 7,
    eREQUETE_EXPLAIN = 8,
    eREQUETE_ALTER_TABLE = 9,
    eREQUETE_GRANT = 10,
    eREQUETE_CREATE_VIEW = 11,
    eREQUETE_TRANSACTION = 12,
    eREQUETE_DROP_INDEX = 13,
};

enum eOptimizerVersion : int32_t { eOPTIMIZER_ANCIEN = 0, eOPTIMIZER_ANCIEN_LIEN = 1, eOPTIMIZER_NOUVEAU = 2 };
