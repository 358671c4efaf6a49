// What the ODBC driver says of itself: the information values of
// SQLGetInfoW (a fixed table, a few values taken from the connection) and
// the functions SQLGetFunctions reports as supported. The entry points turn
// these answers into their return codes and diagnostics; the connection
// hands over what it knows through STInfoConnexionODBC.
#pragma once
#include <cstdint>

// What SQLGetInfoW takes from the connection.
struct STInfoConnexionODBC {
    const wchar_t* pszDSN = nullptr;        // the "DSN" value; null when none
    const wchar_t* pszCatalogue = nullptr;  // the connection's catalogue name
    const wchar_t* pszDBMS = nullptr;       // the data source's entry of "ODBC Data Sources"
    bool bServeur = false;                  // connected to a database server
};

// Result of NQO_eGetInfo.
enum eNQOINFO : int {
    NQOINFO_OK = 0,
    NQOINFO_TRONQUE = 1,  // a text answer cut to fit the buffer (01004)
    NQOINFO_INCONNU = 2,  // an information type the driver does not answer (S1C00)
};

// The answer to information type nType into pValeur: a text (wide, cut to
// fit nTailleOctets bytes with its terminator, the whole text's byte length
// through pnLongueur) or a number of the width the type has in the ODBC
// standard (2 or 4 bytes, its width through pnLongueur). pValeur and
// pnLongueur may be null. An unknown type writes nothing.
eNQOINFO NQO_eGetInfo(int nType, const STInfoConnexionODBC& clConnexion, void* pValeur, int nTailleOctets,
                      int16_t* pnLongueur);

// The text of a text answer (null for the others and unknown types).
const wchar_t* NQO_pszInfoTexte(int nType, const STInfoConnexionODBC& clConnexion);

// ---- Functions ----
constexpr int NQO_API_ALL_FUNCTIONS = 0;         // SQL_API_ALL_FUNCTIONS
constexpr int NQO_API_ODBC3_ALL_FUNCTIONS = 999;  // SQL_API_ODBC3_ALL_FUNCTIONS
constexpr int NQO_API_ODBC3_ALL_FUNCTIONS_SIZE = 250;

// 1 when the function number is reported as supported, else 0.
int SQLGetFunctionUnique(int nFonction);
// SQLGetFunctions' answer into pnSupporte: for 0, 100 flags (entry i for
// function i); for 999, the 250-word bitmap of functions 0 to 1025 (bit
// n % 16 of word n / 16); for any other number, its one flag. Null
// pnSupporte writes nothing.
void NQO_GetFunctions(int nFonction, uint16_t* pnSupporte);
