// The ON NULL clause of the JSON constructors (JSON_OBJECT, JSON_ARRAY and
// its sub-query form) and of the JSON aggregates (JSON_OBJECTAGG,
// JSON_ARRAYAGG), as the grammar stores it in their nodes.
#pragma once
#include <cstdint>

enum EJSON_OBJECT_ON_NULL : int32_t {
    JSON_ON_NULL_AUCUN = 0,   // none written: JSON_OBJECT keeps NULLs, JSON_ARRAY drops them
    JSON_ON_NULL_ABSENT = 1,  // ABSENT ON NULL
    JSON_ON_NULL_NULL = 2,    // NULL ON NULL
};

// The clause's SQL text: "ABSENT ON NULL", "NULL ON NULL", or "" for none
// (and for any other value).
inline const wchar_t* pszJSONOnNull(int32_t eClause) {
    return eClause == JSON_ON_NULL_ABSENT ? L"ABSENT ON NULL" : eClause == JSON_ON_NULL_NULL ? L"NULL ON NULL" : L"";
}

// The clause as written after the last value of a call: a blank, then the
// clause's text; nothing for none. The blank keeps a value that ends the
// text without one (a number: "1 ABSENT ON NULL") apart from the clause.
inline const wchar_t* pszJSONOnNullApresValeur(int32_t eClause) {
    return eClause == JSON_ON_NULL_ABSENT ? L" ABSENT ON NULL" : eClause == JSON_ON_NULL_NULL ? L" NULL ON NULL" : L"";
}
