// Value conversions of the ODBC driver: engine values (CAny) written into
// the application's buffers (columns read by SQLGetData and bound columns,
// piece by piece for texts and binary values), and application buffers read
// into engine values (parameters at execution), with the default buffer type
// of each SQL type. Every function reports its SQLSTATE into a six-byte state
// buffer (five characters and a terminator) that may be absent; the caller
// records it as the statement's diagnostic.
#pragma once
#include <sqltypes.h>

#include <cstdint>

class CAny;

// Writes clValeur into pBuffer (nLongueur bytes) as buffer type nTypeC.
// *pnOffset (may be null: 0) is the part of a text or binary value already
// delivered, in bytes, and is advanced; *pnIndicateur (may be null) receives
// the length, or SQL_NULL_DATA for a NULL value. Answers SQL_SUCCESS,
// SQL_SUCCESS_WITH_INFO (01004 truncated, 01S07 fraction dropped),
// SQL_NO_DATA (HY000: nothing left to read) or SQL_ERROR (HY090 a negative
// length or a value that is no date, 22003 out of the type's range, 22018
// not convertible, HY000 a buffer type without conversion, SQL_C_NUMERIC
// among them). Never writes past nLongueur bytes, nor past the fixed size of
// a fixed type.
SQLRETURN ConvertAny2ODBC(const CAny& clValeur, SQLPOINTER pBuffer, SQLLEN nLongueur, SQLSMALLINT nTypeC,
                          uint32_t* pnOffset, SQLLEN* pnIndicateur, char* pszEtat);

// Reads the application's value at pData (nLongueur bytes, SQL_NTS for a
// terminated text, SQL_NULL_DATA for NULL) of buffer type nTypeC, for a
// parameter of SQL type nTypeSQL, into *pValeur. Answers SQL_SUCCESS,
// SQL_NO_DATA (HY000: a date or time text too short) or SQL_ERROR (HY090 a
// negative length other than the markers, HY000 a buffer type without
// conversion). Reads at most nLongueur bytes of a text (up to its terminator
// for SQL_NTS) and exactly the size of a fixed type.
SQLRETURN ConvertODBC2Any(const void* pData, SQLLEN nLongueur, SQLSMALLINT nTypeSQL, SQLSMALLINT nTypeC,
                          CAny* pValeur, char* pszEtat);

// The buffer type SQL_C_DEFAULT stands for with a column or parameter of SQL
// type nTypeSQL.
SQLSMALLINT nTradSqlC(SQLSMALLINT nTypeSQL);

// The size of one element of buffer type nTypeC in a column-wise rowset: the
// larger of the buffer length and the fixed size of the type (0 for the
// character types and the types without one, so that the length rules).
SQLLEN nGetTailleType(SQLSMALLINT nTypeC, SQLLEN nLongueur);

// The date, time and timestamp text readers of parameters (8-bit texts of
// nLongueur bytes; the wide forms take nLongueur bytes of 4-byte characters,
// each character taken as one byte, at most 100 of them). Answers as
// ConvertODBC2Any.
SQLRETURN __ConvertODBCStringDate2Any(const char* psz, SQLLEN nLongueur, CAny* pValeur, char* pszEtat);
SQLRETURN __ConvertODBCStringTime2Any(const char* psz, SQLLEN nLongueur, CAny* pValeur, char* pszEtat);
SQLRETURN __ConvertODBCStringTimeStamp2Any(const char* psz, SQLLEN nLongueur, CAny* pValeur, char* pszEtat);
SQLRETURN __ConvertODBCWStringDate2Any(const wchar_t* psz, SQLLEN nLongueur, CAny* pValeur, char* pszEtat);
SQLRETURN __ConvertODBCWStringTime2Any(const wchar_t* psz, SQLLEN nLongueur, CAny* pValeur, char* pszEtat);
SQLRETURN __ConvertODBCWStringTimeStamp2Any(const wchar_t* psz, SQLLEN nLongueur, CAny* pValeur, char* pszEtat);
