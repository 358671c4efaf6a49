// The grammar's function calls, parsed from SQL text: each form's node kind,
// class and the SQL text the node writes back; the argument checks with the
// diagnostic and its position; the date-part names; the nodes' positions and
// their ownership (nothing left on the parser's lists).
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <typeinfo>

#include "base/strings/kldstr.h"
#include "sql/analyse/ParserSql.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/fonctions/FonctionAgregat.h"
#include "sql/fonctions/FonctionBit.h"
#include "sql/fonctions/FonctionCast.h"
#include "sql/fonctions/FonctionChaine.h"
#include "sql/fonctions/FonctionChaine2.h"
#include "sql/fonctions/FonctionChaineExtraction.h"
#include "sql/fonctions/FonctionChaineModifCaseReverse.h"
#include "sql/fonctions/FonctionChaineTaillePosition.h"
#include "sql/fonctions/FonctionDate.h"
#include "sql/fonctions/FonctionDatePart.h"
#include "sql/fonctions/FonctionHash.h"
#include "sql/fonctions/FonctionMath.h"
#include "sql/fonctions/FonctionMulti.h"
#include "sql/fonctions/FonctionPhonetique.h"
#include "sql/fonctions/FonctionToChar.h"
#include "sql/fonctions/FonctionUnHex.h"
#include "sql/fonctions/FonctionXML.h"
#include "sql/fonctions/StoredFunction.h"
#include "sql/langage/ConstanteKL.h"
#include "sql/langage/KLFunction.h"
#include "sql/module/ErreurSQL.h"
#include "sql/fonctions/tests/AnalyseAppels.h"
#include "sql/noeuds/tests/FixtureNoeuds.h"
#include "sql/operandes/ListesAnalyse.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/InfoSelect.h"

namespace {

// Adds nothing to the node fixture and only gives these tests their own suite name. Each test
// builds its own parser, so no parse result passes from one test to the next.
class ParserFonctions : public CFixtureNoeuds {};

using kvtest::CAnalyse;
using kvtest::sSQL;

// One row holds what a single call must produce. ChaqueFormeConstruitSonNoeud checks every field;
// LeTexteReecritGardeLaFonction uses pszAppel and eOp alone. A call form added to the grammar
// needs a row here, and both tests then cover it.
struct STForme {
    // Holds the call alone, as both loops put "SELECT " before it and " FROM T" after it. Keep it
    // ASCII, since the failure messages narrow it character by character.
    const wchar_t* pszAppel;  // the SELECT item
    // The value eGetOp() must return. It isn't unique to a row: CEIL and CEILING both give 72. One
    // word can also have two kinds, as MID does with commas (44) and with FROM (75).
    int eOp;
    // The exact dynamic class, held as std::type_index because a std::type_info can't be copied
    // into a row. A class derived from the expected one doesn't match.
    std::type_index tClasse;
    // Compared character for character, spaces included, so "COUNT(  a ) " needs both spaces
    // before a. It may differ from the input: LPAD(s, 5) gains its default ' ' pad, INSTR(s, 'b')
    // gains 1, 1, DECIMAL becomes NUMBER and string literals take an L prefix.
    const wchar_t* pszSQL;  // the text the node writes back
};

// Takes a type name, so typeid needs no object. It is undefined right after the table to keep so
// short a name out of the tests.
#define C(x) std::type_index(typeid(x))

// Every call form of the grammar: the kind and class of its node, and its
// SQL text.
const STForme TabFormes[] = {
    // Aggregates.
    {L"COUNT(*)", 31, C(CFonctionAgregat), L"COUNT( * ) "},
    {L"COUNT(a)", 31, C(CFonctionAgregat), L"COUNT(  a ) "},
    {L"COUNT(DISTINCT a)", 31, C(CFonctionAgregat), L"COUNT( DISTINCT  a ) "},
    {L"COUNT(ALL a)", 31, C(CFonctionAgregat), L"COUNT(  a ) "},
    {L"AVG(a)", 27, C(CFonctionAgregat), L"AVG(  a ) "},
    {L"SUM(DISTINCT a)", 28, C(CFonctionAgregat), L"SUM( DISTINCT  a ) "},
    {L"MIN(a)", 29, C(CFonctionAgregat), L"MIN(  a ) "},
    {L"MAX(a)", 30, C(CFonctionAgregat), L"MAX(  a ) "},
    {L"STRING_AGG(a)", 136, C(CFonctionAgregat), L"STRING_AGG(  a ) "},
    {L"STRING_AGG(a, ',')", 136, C(CFonctionAgregat), L"STRING_AGG(  a ,  L',') "},
    {L"STDDEV(a)", 137, C(CFonctionAgregat), L"STDDEV(  a ) "},
    {L"STDDEV_POP(a)", 138, C(CFonctionAgregat), L"STDDEV_POP(  a ) "},
    {L"STDDEV_SAMP(a)", 139, C(CFonctionAgregat), L"STDDEV_SAMP(  a ) "},
    {L"VARIANCE(a)", 140, C(CFonctionAgregat), L"VARIANCE(  a ) "},
    {L"VAR_POP(a)", 141, C(CFonctionAgregat), L"VAR_POP(  a ) "},
    {L"VAR_SAMP(a)", 142, C(CFonctionAgregat), L"VAR_SAMP(  a ) "},
    {L"EVERY(a)", 156, C(CFonctionAgregat), L"EVERY(  a ) "},
    // Strings.
    {L"LEFT(s, 2)", 42, C(CFonctionChaineExtraction), L"LEFT( s ,2) "},
    {L"RIGHT(s, 2)", 43, C(CFonctionChaineExtraction), L"RIGHT( s ,2) "},
    {L"MID(s, 2)", 44, C(CFonctionChaineExtraction), L"MID( s ,2) "},
    {L"MID(s, 2, 3)", 44, C(CFonctionChaineExtraction), L"MID( s ,2,3) "},
    {L"MID(s FROM 2)", 75, C(CFonctionChaineExtraction), L"MID( s  FROM 2) "},
    {L"MID(s FROM 2 FOR 3)", 75, C(CFonctionChaineExtraction), L"MID( s  FROM 2 FOR 3) "},
    {L"SUBSTR(s, 2, 3)", 50, C(CFonctionChaineExtraction), L"SUBSTR( s ,2,3) "},
    {L"SUBSTRING(s, 2)", 51, C(CFonctionChaineExtraction), L"SUBSTRING( s ,2) "},
    {L"SUBSTRING(s FROM 2 FOR 3)", 76, C(CFonctionChaineExtraction), L"SUBSTRING( s  FROM 2 FOR 3) "},
    {L"REPLACE(s, 'a', 'b')", 84, C(CFonctionChaineExtraction), L"REPLACE( s , L'a', L'b') "},
    {L"REPLACE(s, 'a')", 84, C(CFonctionChaineExtraction), L"REPLACE( s , L'a') "},
    {L"TRANSLATE(s, 'ab', 'cd')", 85, C(CFonctionChaineExtraction), L"TRANSLATE( s , L'ab', L'cd') "},
    {L"LPAD(s, 5)", 86, C(CFonctionChaineExtraction), L"LPAD( s ,5,' ') "},
    {L"RPAD(s, 5, '*')", 87, C(CFonctionChaineExtraction), L"RPAD( s ,5, L'*') "},
    {L"OVERLAY(s PLACING 'x' FROM 2)", 147, C(CFonctionChaineExtraction), L"OVERLAY( s  PLACING  L'x' FROM 2) "},
    {L"OVERLAY(s PLACING 'x' FROM 2 FOR 3)", 147, C(CFonctionChaineExtraction), L"OVERLAY( s  PLACING  L'x' FROM 2 FOR  3) "},
    {L"UPPER(s)", 45, C(CFonctionChaineModifCaseReverse), L"UPPER(  s  ) "},
    {L"LOWER(s)", 46, C(CFonctionChaineModifCaseReverse), L"LOWER(  s  ) "},
    {L"UCASE(s)", 118, C(CFonctionChaineModifCaseReverse), L"UCASE(  s  ) "},
    {L"LCASE(s)", 119, C(CFonctionChaineModifCaseReverse), L"LCASE(  s  ) "},
    {L"REVERSE(s)", 122, C(CFonctionChaineModifCaseReverse), L"REVERSE(  s  ) "},
    {L"INITCAP(s)", 145, C(CFonctionChaineModifCaseReverse), L"INITCAP(  s  ) "},
    {L"ASCII(s)", 90, C(CFonctionChaine), L"ASCII( s ) "},
    {L"BIN(n)", 91, C(CFonctionChaine), L"BIN( n ) "},
    {L"HEX(n)", 92, C(CFonctionChaine), L"HEX( n ) "},
    {L"OCT(n)", 93, C(CFonctionChaine), L"OCT( n ) "},
    {L"UNICODE(s)", 108, C(CFonctionChaine), L"UNICODE( s ) "},
    {L"SPACE(n)", 121, C(CFonctionChaine), L"SPACE( n ) "},
    {L"CHAR(n)", 150, C(CFonctionChaine), L"CHAR( n ) "},
    {L"CHR(n)", 151, C(CFonctionChaine), L"CHR( n ) "},
    {L"LTRIM(s)", 52, C(CFonctionChaineExtraction), L"LTRIM( s ) "},
    {L"RTRIM(s, 'x')", 53, C(CFonctionChaineExtraction), L"RTRIM( s ,  L'x') "},
    {L"TRIM(s)", 80, C(CFonctionChaineExtraction), L"TRIM( s ) "},
    {L"TRIM(BOTH 'x' FROM s)", 81, C(CFonctionChaineExtraction), L"TRIM(BOTH  L'x' FROM  s ) "},
    {L"TRIM(LEADING 'x' FROM s)", 82, C(CFonctionChaineExtraction), L"TRIM(LEADING  L'x' FROM  s ) "},
    {L"TRIM(TRAILING 'x' FROM s)", 83, C(CFonctionChaineExtraction), L"TRIM(TRAILING  L'x' FROM  s ) "},
    {L"BTRIM(s, 'x')", 146, C(CFonctionChaineExtraction), L"BTRIM( s ,  L'x') "},
    {L"LENGTH(s)", 54, C(CFonctionChaineTaillePosition), L"LENGTH( s ) "},
    {L"LEN(s)", 55, C(CFonctionChaineTaillePosition), L"LEN( s ) "},
    {L"CHARACTER_LENGTH(s)", 77, C(CFonctionChaineTaillePosition), L"CHARACTER_LENGTH( s ) "},
    {L"CHAR_LENGTH(s)", 78, C(CFonctionChaineTaillePosition), L"CHAR_LENGTH( s ) "},
    {L"OCTET_LENGTH(s)", 79, C(CFonctionChaineTaillePosition), L"OCTET_LENGTH( s ) "},
    {L"INSTR(s, 'b')", 56, C(CFonctionChaineTaillePosition), L"INSTR( s ,  L'b', 1, 1) "},
    {L"INSTR(s, 'b', 2, 1)", 56, C(CFonctionChaineTaillePosition), L"INSTR( s ,  L'b', 2, 1) "},
    {L"POSITION('b' IN s)", 89, C(CFonctionChaineTaillePosition), L"POSITION( L'b' IN  s , 1) "},
    {L"POSITION('b' IN s, 2)", 89, C(CFonctionChaineTaillePosition), L"POSITION( L'b' IN  s , 2) "},
    {L"FIND_IN_SET('b', s)", 148, C(CFonctionChaineTaillePosition), L"FIND_IN_SET( L'b',  s ) "},
    {L"PATINDEX('%b%', s)", 57, C(CFonctionChaineTaillePosition), L"PATINDEX( L'%b%',  s ) "},
    {L"CONCAT(s, 'x', t)", 88, C(CFonctionChaineExtraction), L"CONCAT( s , L'x', t ) "},
    {L"SOUNDEX(s)", 95, C(CFonctionPhonetique), L"SOUNDEX(  s ) "},
    {L"SOUNDEX2(s)", 96, C(CFonctionPhonetique), L"SOUNDEX2(  s ) "},
    {L"UNHEX(s)", 120, C(CFonctionUnHex), L"UNHEX(  s ) "},
    {L"REPEAT(s, 3)", 123, C(CFonctionChaine2), L"REPEAT( s , 3 )"},
    {L"SPLIT_PART(s, ',', 2)", 126, C(CFonctionChaine2), L"SPLIT_PART( s , L',', 2 )"},
    {L"CONVERT(s USING utf8)", 157, C(CFonctionChaine2), L"CONVERT( s  USING  utf8  )"},
    {L"CONVERT(s, 'utf8', 'latin1')", 158, C(CFonctionChaine2), L"CONVERT( s , L'utf8', L'latin1' )"},
    {L"MD5(s)", 127, C(CFonctionHash), L"MD5(  s ) "},
    {L"SHA(s)", 128, C(CFonctionHash), L"SHA(  s ) "},
    {L"SHA1(s)", 129, C(CFonctionHash), L"SHA1(  s ) "},
    {L"EXTRACTVALUE(s, '/a')", 130, C(CFonctionXML), L"ExtractValue(  s ,  L'/a') "},
    {L"TO_CHAR(n)", 143, C(CFonctionToChar), L"TO_CHAR(  n  ) "},
    {L"TO_CHAR(n, '999', NULL)", 143, C(CFonctionToChar), L"TO_CHAR(  n  ,  L'999' ,  NULL  ) "},
    // Mathematics.
    {L"SIN(n)", 34, C(CFonctionMath), L"SIN(  n ) "},
    {L"COS(n)", 35, C(CFonctionMath), L"COS(  n ) "},
    {L"TAN(n)", 36, C(CFonctionMath), L"TAN(  n ) "},
    {L"ACOS(n)", 37, C(CFonctionMath), L"ACOS(  n ) "},
    {L"ASIN(n)", 38, C(CFonctionMath), L"ASIN(  n ) "},
    {L"ATAN(n)", 39, C(CFonctionMath), L"ATAN(  n ) "},
    {L"ROUND(n)", 59, C(CFonctionMath), L"ROUND(  n ) "},
    {L"ROUND(n, 2)", 59, C(CFonctionMath), L"ROUND(  n ,  2) "},
    {L"SQRT(n)", 60, C(CFonctionMath), L"SQRT(  n ) "},
    {L"ABS(n)", 61, C(CFonctionMath), L"ABS(  n ) "},
    {L"EXP(n)", 62, C(CFonctionMath), L"EXP(  n ) "},
    {L"FLOOR(n, 1)", 63, C(CFonctionMath), L"FLOOR(  n ,  1) "},
    {L"LN(n)", 64, C(CFonctionMath), L"LN(  n ) "},
    {L"LOG(n, 2)", 65, C(CFonctionMath), L"LOG(  n ,  2) "},
    {L"MOD(n, 3)", 66, C(CFonctionMath), L"MOD(  n ,  3) "},
    {L"PI()", 67, C(CFonctionMath), L"PI( ) "},
    {L"POWER(n, 2)", 68, C(CFonctionMath), L"POWER(  n ,  2) "},
    {L"SIGN(n)", 69, C(CFonctionMath), L"SIGN(  n ) "},
    {L"TRUNC(n, 1)", 70, C(CFonctionMath), L"TRUNC(  n ,  1) "},
    {L"LOG10(n)", 71, C(CFonctionMath), L"LOG10(  n ) "},
    {L"CEILING(n)", 72, C(CFonctionMath), L"CEILING(  n ) "},
    {L"CEIL(n)", 72, C(CFonctionMath), L"CEILING(  n ) "},
    {L"CBRT(n)", 111, C(CFonctionMath), L"CBRT(  n ) "},
    {L"DEGREES(n)", 112, C(CFonctionMath), L"DEGREES(  n ) "},
    {L"DIV(n, 2)", 113, C(CFonctionMath), L"DIV(  n ,  2) "},
    {L"RADIANS(n)", 114, C(CFonctionMath), L"RADIANS(  n ) "},
    {L"RANDOM()", 115, C(CFonctionMath), L"RANDOM( ) "},
    {L"UUID()", 116, C(CFonctionMath), L"UUID( ) "},
    {L"LAST_INSERT_ID()", 117, C(CFonctionMath), L"LAST_INSERT_ID( ) "},
    {L"ATAN2(n, m)", 134, C(CFonctionMath), L"ATAN2(  n ,  m ) "},
    {L"RAND()", 170, C(CFonctionMath), L"RAND( ) "},
    // Dates.
    {L"SYSDATE", 97, C(CFonctionDate), L"SYSDATE "},
    {L"ADD_MONTHS(d, 1)", 98, C(CFonctionDate), L"ADD_MONTHS( d , 1 )"},
    {L"LAST_DAY(d)", 99, C(CFonctionDate), L"LAST_DAY( d  )"},
    {L"MONTHS_BETWEEN(d, e)", 100, C(CFonctionDate), L"MONTHS_BETWEEN( d , e  )"},
    {L"NEXT_DAY(d, 'MONDAY')", 101, C(CFonctionDate), L"NEXT_DAY( d , L'MONDAY' )"},
    {L"NEW_TIME(d, 'GMT', 'PST')", 102, C(CFonctionDate), L"NEW_TIME( d , L'GMT', L'PST' )"},
    {L"TO_DATE(s, 'YYYY')", 104, C(CFonctionDate), L"TO_DATE( s , L'YYYY' )"},
    {L"CURRENT_DATE", 109, C(CFonctionDate), L"CURRENT_DATE "},
    {L"DAY(d)", 159, C(CFonctionDate), L"DAY( d  )"},
    {L"DAYOFWEEK(d)", 160, C(CFonctionDate), L"DAYOFWEEK( d  )"},
    {L"DAYOFMONTH(d)", 161, C(CFonctionDate), L"DAYOFMONTH( d  )"},
    {L"DAYOFYEAR(d)", 162, C(CFonctionDate), L"DAYOFYEAR( d  )"},
    {L"CURRENT_TIMESTAMP", 163, C(CFonctionDate), L"CURRENT_TIMESTAMP "},
    {L"CURRENT_TIMESTAMP()", 164, C(CFonctionDate), L"CURRENT_TIMESTAMP()"},
    {L"CURRENT_TIMESTAMP(3)", 164, C(CFonctionDate), L"CURRENT_TIMESTAMP( 3 )"},
    {L"GETDATE()", 165, C(CFonctionDate), L"GETDATE()"},
    {L"GETUTCDATE()", 166, C(CFonctionDate), L"GETUTCDATE()"},
    {L"ISDATE(s)", 192, C(CFonctionDate), L"ISDATE( s  )"},
    {L"EOMONTH(d)", 193, C(CFonctionDate), L"EOMONTH( d  )"},
    {L"EOMONTH(d, 1)", 193, C(CFonctionDate), L"EOMONTH( d , 1 )"},
    {L"DATEFROMPARTS(y, m, j)", 198, C(CFonctionDate), L"DATEFROMPARTS( y , m , j  )"},
    {L"MONTH(d)", 200, C(CFonctionDate), L"MONTH( d  )"},
    {L"YEAR(d)", 201, C(CFonctionDate), L"YEAR( d  )"},
    {L"DATETIMEFROMPARTS(y, m, j, h, n, s, ms)", 197, C(CFonctionDate7), L"DATETIMEFROMPARTS( y , m , j , h , n , s , ms )"},
    {L"DATEADD(day, 1, d)", 194, C(CFonctionDatePart), L"DATEADD(day, 1, d )"},
    {L"DATEADD(dd, 1, d)", 194, C(CFonctionDatePart), L"DATEADD(dd, 1, d )"},
    {L"DATEDIFF(month, d, e)", 195, C(CFonctionDatePart), L"DATEDIFF(month, d , e )"},
    {L"DATEDIFF_BIG(ss, d, e)", 196, C(CFonctionDatePart), L"DATEDIFF_BIG(ss, d , e )"},
    {L"DATEPART(isowk, d)", 199, C(CFonctionDatePart), L"DATEPART(isowk, d )"},
    {L"DATEPART(qq, d)", 199, C(CFonctionDatePart), L"DATEPART(qq, d )"},
    // Users.
    {L"SYSTEM_USER", 167, C(COpExpression), L"SYSTEM_USER"},
    {L"USER_NAME()", 168, C(COpExpression), L"USER_NAME()"},
    {L"CURRENT_USER", 169, C(COpExpression), L"CURRENT_USER"},
    // Lists and CASE.
    {L"COALESCE(a, b, 0)", 103, C(CFonctionMulti), L"COALESCE( a , b , 0) "},
    {L"DECODE(a, 1, 'x', 'y')", 94, C(CFonctionMulti), L"DECODE( a , 1, L'x', L'y') "},
    {L"FIELD(s, 'a', 'b')", 124, C(CFonctionMulti), L"FIELD( s , L'a', L'b') "},
    {L"ELT(2, 'a', 'b')", 125, C(CFonctionMulti), L"ELT( 2, L'a', L'b') "},
    {L"LEAST(a, b)", 131, C(CFonctionMulti), L"LEAST( a , b ) "},
    {L"GREATEST(a, b)", 132, C(CFonctionMulti), L"GREATEST( a , b ) "},
    {L"CASE a WHEN 1 THEN 'x' ELSE 'y' END", 106, C(CFonctionMulti), L"CASE  a  WHEN  1 THEN  L'x' ELSE  L'y' END "},
    {L"CASE WHEN a THEN 'x' END", 107, C(CFonctionMulti), L"CASE WHEN  a  THEN  L'x' END "},
    // CAST, the bit functions, the two-argument operators.
    {L"CAST(a AS VARCHAR(10))", 135, C(CFonctionCast), L"CAST(  a  AS VARCHAR ( 10 ) ) "},
    {L"CAST(a AS DECIMAL(10, 2))", 135, C(CFonctionCast), L"CAST(  a  AS NUMBER ( 10  , 2 ) ) "},
    {L"CAST(a AS INTEGER UNSIGNED)", 135, C(CFonctionCast), L"CAST(  a  AS INTEGER UNSIGNED ) "},
    {L"BITAND(a, b)", 172, C(CFonctionBit), L"BITAND( a , b )"},
    {L"BITOR(a, b)", 173, C(CFonctionBit), L"BITOR( a , b )"},
    {L"BITXOR(a, b)", 174, C(CFonctionBit), L"BITXOR( a , b )"},
    {L"BITNOT(a)", 175, C(CFonctionBit), L"BITNOT( a )"},
    {L"BITANDNOT(a, b)", 176, C(CFonctionBit), L"BITANDNOT( a , b )"},
    {L"NVL(a, b)", 6, C(COpExpression), L"NVL(  a ,  b ) "},
    {L"ISNULL(a, b)", 7, C(COpExpression), L"ISNULL(  a ,  b ) "},
    {L"IFNULL(a, b)", 8, C(COpExpression), L"IFNULL(  a ,  b ) "},
    {L"NULLIF(a, b)", 183, C(COpExpression), L"NULLIF(  a ,  b ) "},
    // Calls out of SQL.
    {L"KL.MyProc(1, a)", 73, C(CKLFunction), L" KL.MyProc ( 1, a  )"},
    {L"KL.MyProc()", 73, C(CKLFunction), L" KL.MyProc ( )"},
    {L"KL.Version", 171, C(CConstanteKL), L" KL.Version"},
    {L"MyFunc(a, 1)", 74, C(CStoredFunction), L" MyFunc ( a , 1 )"},
    {L"owner.MyFunc()", 74, C(CStoredFunction), L" MyFunc ( )"},
    // Parameters and calls as arguments.
    {L"ROUND(n, {p})", 59, C(CFonctionMath), L"ROUND(  n , {p} ) "},
    {L"UPPER(LEFT(s, ?))", 45, C(CFonctionChaineModifCaseReverse), L"UPPER( LEFT( s ,?)  ) "},
};

#undef C

// Parses each row as the sole item of a SELECT, then checks the node's kind, class and text, and
// last what the parser still holds. A row that doesn't parse ends the test at its ASSERT, while a
// failed EXPECT lets the remaining rows run.
TEST_F(ParserFonctions, ChaqueFormeConstruitSonNoeud) {
    for (const STForme& st : TabFormes) {
        const std::wstring sAppel = st.pszAppel;
        // A fresh analysis for each row, so the nodes or errors of one call can't be mistaken for
        // those of the next. The row ABS(n) is parsed as SELECT ABS(n) FROM T.
        CAnalyse a(L"SELECT " + sAppel + L" FROM T");
        ASSERT_TRUE(a.bOk) << a.clErreurs.pszGetMessage() << " : " << std::string(sAppel.begin(), sAppel.end());
        COpExpression* pcl = a.pclPremierSelect();
        // Has to stop on null: the lines below call through pcl, and typeid of a dereferenced null
        // pointer to a polymorphic class throws std::bad_typeid.
        ASSERT_NE(pcl, nullptr) << std::string(sAppel.begin(), sAppel.end());
        EXPECT_EQ(pcl->eGetOp(), st.eOp) << std::string(sAppel.begin(), sAppel.end());
        // The dereference matters: typeid(*pcl) gives the class of the object itself, whereas
        // typeid(pcl) would give COpExpression* for every row.
        EXPECT_EQ(std::type_index(typeid(*pcl)), st.tClasse) << std::string(sAppel.begin(), sAppel.end());
        EXPECT_EQ(sSQL(pcl), st.pszSQL) << std::string(sAppel.begin(), sAppel.end());
        // The arguments became operands: nothing but the items' nodes is left.
        EXPECT_EQ(a.clParser.nGetNbOpExpression(), 0) << std::string(sAppel.begin(), sAppel.end());
        // Separate from the count above: ConditionEnArgument expects this to hold while one
        // expression is still in the array, so neither check replaces the other.
        EXPECT_TRUE(a.clParser.bObjetsVides()) << std::string(sAppel.begin(), sAppel.end());
    }
}

// The text a call writes back names the same function: parsed again, it
// builds a node of the same kind (a text sent to a server or passed through
// must not change function: SOUNDEX2 is not SOUNDEX).
TEST_F(ParserFonctions, LeTexteReecritGardeLaFonction) {
    // Each row goes through two parses: the call, then the text its node writes. pszSQL isn't
    // consulted, so a change of spacing in the written text doesn't matter here as long as it
    // still parses to the same kind.
    for (const STForme& st : TabFormes) {
        const std::wstring sAppel = st.pszAppel;
        const std::string sNom(sAppel.begin(), sAppel.end());
        CAnalyse a(L"SELECT " + sAppel + L" FROM T");
        ASSERT_TRUE(a.bOk) << sNom;
        // Kept as a string of its own before the second parse, so b is built from the text alone.
        const std::wstring sEcrit = sSQL(a.pclPremierSelect());
        // The written form must itself be valid input, with its spacing, L'...' literals and
        // substituted names. CAST(a AS DECIMAL(10, 2)) comes back as CAST(  a  AS NUMBER ( 10  , 2
        // ) ) and has to give 135 again.
        CAnalyse b(L"SELECT " + sEcrit + L" FROM T");
        ASSERT_TRUE(b.bOk) << sNom << " -> " << std::string(sEcrit.begin(), sEcrit.end());
        COpExpression* pcl = b.pclPremierSelect();
        ASSERT_NE(pcl, nullptr) << sNom;
        // Compares the kind alone. owner.MyFunc() is written back as MyFunc ( ) without its owner
        // and still matches with 74; the name parts are checked in PositionsEtNoms.
        EXPECT_EQ(pcl->eGetOp(), st.eOp) << sNom << " -> " << std::string(sEcrit.begin(), sEcrit.end());
    }
}

// The argument checks: the count and kind of each form's arguments, with
// the diagnostic and the position it is raised at (error 1 is the syntax
// error; 98 an unknown date part).
TEST_F(ParserFonctions, ArgumentsRefuses) {
    // These rows hold whole statements, since the expected columns count from the first character
    // of the text.
    struct {
        const wchar_t* pszSQL;
        int nErreur;
        // Zero-based columns, both ends included. In SELECT ABS() the word starts at 7 and ")" is
        // at 11, hence 11, 11; in DATEPART(fortnight, d) the nine letters of the part run from 16
        // to 24.
        int nDebut, nFin;
    } tab[] = {
        {L"SELECT ABS() FROM T", 1, 11, 11},                      // one missing: at ")"
        {L"SELECT LEFT(s) FROM T", 1, 13, 13},
        {L"SELECT ABS(a, b) FROM T", 1, 12, 12},                  // one in excess: at its comma
        {L"SELECT INSTR(s, 'a', 1, 2, 3) FROM T", 1, 25, 25},
        {L"SELECT PI(1) FROM T", 1, 10, 10},                      // none taken: at the argument
        {L"SELECT DATETIMEFROMPARTS(1, 2, 3) FROM T", 1, 32, 32},
        {L"SELECT CONVERT(a, b) FROM T", 1, 19, 19},
        {L"SELECT OVERLAY(s, 'x', 2) FROM T", 1, 16, 16},         // written with PLACING only
        {L"SELECT POSITION('b', s) FROM T", 1, 19, 19},           // written with IN only
        {L"SELECT POSITION('b' IN s, 2, 3) FROM T", 1, 27, 27},
        {L"SELECT TO_CHAR(n, f) FROM T", 1, 18, 18},              // the format is a literal
        {L"SELECT SUM(*) FROM T", 1, 11, 11},                     // (*) is COUNT's alone
        {L"SELECT STRING_AGG(DISTINCT a) FROM T", 1, 18, 25},     // DISTINCT is SQL-92's five
        {L"SELECT STRING_AGG(a, b, c) FROM T", 1, 22, 22},
        {L"SELECT COUNT(a, b) FROM T", 1, 14, 14},
        {L"SELECT DATEADD(day, d) FROM T", 1, 21, 21},
        {L"SELECT DATEPART(d) FROM T", 1, 17, 17},
        {L"SELECT DATEPART(fortnight, d) FROM T", 98, 16, 24},
        {L"SELECT DATEADD(isowk, 1, d) FROM T", 98, 15, 19},      // ISO weeks are DATEPART's alone
    };
    // The checks in this loop are all EXPECTs, so one wrong row doesn't hide the others.
    for (auto& c : tab) {
        CAnalyse a(c.pszSQL);
        const std::wstring s = c.pszSQL;
        EXPECT_FALSE(a.bOk) << std::string(s.begin(), s.end());
        // Reads the last error recorded, so a later error with another number would show up as a
        // mismatch here.
        EXPECT_EQ(a.clErreurs.nGetDerniereErreur(), c.nErreur) << std::string(s.begin(), s.end());
        // left and right serve as first and last column. The statements each sit on one line, so
        // no line number is compared.
        EXPECT_EQ(a.clErreurs.stGetPosition().left, c.nDebut) << std::string(s.begin(), s.end());
        EXPECT_EQ(a.clErreurs.stGetPosition().right, c.nFin) << std::string(s.begin(), s.end());
    }
}

// A condition is an argument of the list functions and EVERY only.
TEST_F(ParserFonctions, ConditionEnArgument) {
    // Both rows use the same text and the same positions and differ in the function word, which
    // leaves that word as the sole reason for accepting or refusing the condition.
    struct {
        const wchar_t* pszTexte;  // the call; its argument "a = 1" at columns 4 to 8
        // Passed to bAppelFonction by hand, so it needn't match the text: the second row reads ABS
        // in the text and is handled as COALESCE.
        int nToken;  // the function word read
        // The expected return of bAppelFonction, which also selects the checks made after the
        // call.
        bool bAccepte;
    } tab[] = {{L"ABS(a = 1)", MATH_ABS, false}, {L"ABS(a = 1)", SQL_COALESCE, true}};
    for (auto& c : tab) {
        // Declared before the parser, which is handed its address, so that it is destroyed after
        // it.
        CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        // No parse is run on this text. The test makes the calls itself, in the order operand,
        // argument list, function call.
        CParserSql clParser(CXYString<wchar_t>(c.pszTexte), &clErreurs, 1);
        // The comparison as the operator actions leave it: its node in the
        // array, spanning its text.
        auto* pclEgal = new COpExpression(OPEGAL, nullptr, nullptr, nullptr);
        // The same columns as stArgument below: in ABS(a = 1), a is at 4 and 1 is at 8.
        pclEgal->SetTokenExpression(CInfoToken(4, 8));
        // Comes before pvArgument, so the comparison is already in the array when the argument is
        // made. The test never deletes the node: it belongs to the parser, or to the call that
        // takes it in.
        clParser.OpExpression_OUT(pclEgal);
        // Each location reads first line, first column, last line, last column, with both columns
        // included: ABS is 0 to 2, a = 1 is 4 to 8 and ")" is at 9.
        const SQLLTYPE stMot{0, 0, 0, 2}, stArgument{0, 4, 0, 8}, stFin{0, 9, 0, 9};
        // Makes a list of one argument. The result is opaque to the test and goes straight to
        // bAppelFonction, which has to use it up whether it accepts or refuses, as the last check
        // of the loop requires.
        void* pArguments = clParser.pvArgument(nullptr, stArgument, nullptr);
        EXPECT_EQ(clParser.bAppelFonction(c.nToken, stMot, pArguments, stFin), c.bAccepte);
        if (!c.bAccepte) {
            // The same syntax error that a wrong argument count gives in ArgumentsRefuses.
            EXPECT_EQ(clErreurs.nGetDerniereErreur(), 1);
            // The error covers the whole condition, 4 to 8, and not the function word at 0 to 2 or
            // the closing parenthesis at 9.
            EXPECT_EQ(clErreurs.stGetPosition().left, 4);
            EXPECT_EQ(clErreurs.stGetPosition().right, 8);
        } else {
            // COALESCE took the comparison in.
            ASSERT_EQ(clParser.nGetNbOpExpression(), 1);
            // The count of 1 proves little by itself, as the array also held one node before the
            // call. Kind 103 shows that the comparison has given way to the COALESCE node.
            EXPECT_EQ(clParser.pclGetOpExpression(0)->eGetOp(), 103);
        }
        // Holds on both paths: a refused call must not leave its argument list behind either.
        EXPECT_TRUE(clParser.bObjetsVides());
    }
}

// A call is placed at its word and spans its arguments; an aggregate and
// a bit function as their Parts say; the name parts of a stored function.
TEST_F(ParserFonctions, PositionsEtNoms) {
    {
        // ROUND is at 7 to 11, "(" at 12, n at 14, the comma at 16, 2 at 18 and ")" at 20. The
        // extra spaces keep the boundaries apart: a span ending at the last argument would give 18
        // instead of 20.
        CAnalyse a(L"SELECT ROUND( n , 2 ) FROM T");
        ASSERT_TRUE(a.bOk);
        COpExpression* pcl = a.pclPremierSelect();
        ASSERT_NE(pcl, nullptr);
        // clGetPosition gives the function word alone, 7 to 11; clGetTokenExpression, checked
        // next, starts at the same column and runs to the closing parenthesis.
        EXPECT_EQ(pcl->clGetPosition().m_nColonneDebut, 7);
        EXPECT_EQ(pcl->clGetPosition().m_nColonneFin, 11);
        EXPECT_EQ(pcl->clGetTokenExpression().m_nColonneDebut, 7);
        EXPECT_EQ(pcl->clGetTokenExpression().m_nColonneFin, 20);
        // Its operands in the order written, each at its own place.
        ASSERT_NE(pcl->pclGetOperande2(), nullptr);
        // n is at 14, so 18 also shows that the operands weren't swapped.
        EXPECT_EQ(pcl->pclGetOperande2()->clGetPosition().m_nColonneDebut, 18);
    }
    {
        // A call made an argument is placed at its whole span.
        CAnalyse a(L"SELECT UPPER(LEFT(s, 2)) FROM T");
        ASSERT_TRUE(a.bOk);
        COpExpression* pcl = a.pclPremierSelect();
        ASSERT_NE(pcl, nullptr);
        ASSERT_NE(pcl->pclGetOperande1(), nullptr);
        EXPECT_EQ(pcl->pclGetOperande1()->clGetPosition().m_nColonneDebut, 13);
        // If the inner call were still placed at its word, as ROUND is above, this would be 16.
        EXPECT_EQ(pcl->pclGetOperande1()->clGetPosition().m_nColonneFin, 22);
    }
    {
        CAnalyse a(L"SELECT COUNT(DISTINCT a) FROM T");
        ASSERT_TRUE(a.bOk);
        // The cast gives null both for a missing node and for one of another class, so the
        // ASSERT_NE below checks the two together.
        auto* pcl = dynamic_cast<CFonctionAgregat*>(a.pclPremierSelect());
        ASSERT_NE(pcl, nullptr);
        // The span runs from the C of COUNT at 7 to ")" at 23, with DISTINCT (13 to 20) inside it.
        EXPECT_EQ(pcl->clGetTokenExpression().m_nColonneDebut, 7);
        EXPECT_EQ(pcl->clGetTokenExpression().m_nColonneFin, 23);
    }
    {
        // The database part is kept, and the call's position starts with it.
        CAnalyse a(L"SELECT base:owner.MyFunc(1) FROM T");
        ASSERT_TRUE(a.bOk);
        auto* pcl = dynamic_cast<CStoredFunction*>(a.pclPremierSelect());
        ASSERT_NE(pcl, nullptr);
        EXPECT_STREQ(pcl->pszGetBase(), L"base");
        EXPECT_STREQ(pcl->pszGetProprietaire(), L"owner");
        // An ordinary name keeps the case it was written in, unlike the SQL word used as a name in
        // the KL.left case below.
        EXPECT_STREQ(pcl->pszGetNom(), L"MyFunc");
        EXPECT_EQ(pcl->clGetTokenExpression().m_nColonneDebut, 7);
        EXPECT_EQ(pcl->clGetTokenExpression().m_nColonneFin, 26);
    }
    {
        // The owner must be recognised with no database part before it. The text written back
        // drops the owner, so the accessor is what shows that it was kept.
        CAnalyse a(L"SELECT owner.MyFunc(1) FROM T");
        ASSERT_TRUE(a.bOk);
        auto* pcl = dynamic_cast<CStoredFunction*>(a.pclPremierSelect());
        ASSERT_NE(pcl, nullptr);
        EXPECT_STREQ(pcl->pszGetProprietaire(), L"owner");
        EXPECT_STREQ(pcl->pszGetNom(), L"MyFunc");
    }
    {
        // A word of SQL names a language procedure in upper case.
        CAnalyse a(L"SELECT KL.left(s), KL.MyProc() FROM T");
        ASSERT_TRUE(a.bOk);
        auto* pcl = dynamic_cast<CKLFunction*>(a.pclPremierSelect());
        ASSERT_NE(pcl, nullptr);
        // EXPECT_STREQ is case-sensitive, so a name left as "left" would fail.
        EXPECT_STREQ(pcl->pszGetNom(), L"LEFT");
    }
    {
        // COALESCE stays open for more arguments (the USING merge adds them).
        CAnalyse a(L"SELECT COALESCE(a, b) FROM T");
        ASSERT_TRUE(a.bOk);
        auto* pcl = dynamic_cast<CFonctionMulti*>(a.pclPremierSelect());
        ASSERT_NE(pcl, nullptr);
        // Built outside the parser and never put in its expression array. AjouteArgument hands it
        // to the call, and the test doesn't delete it afterwards.
        auto* pclLitteral = new COpLitteral(AnyI4(7), 0, 0, nullptr);
        pcl->AjouteArgument(pclLitteral);
        // The added argument goes last, after a and b, and is written like a parsed one.
        EXPECT_EQ(sSQL(pcl), L"COALESCE( a , b , 7) ");
    }
}

// TraiteFonction: a plain one-operand node of the kind given, appended to
// the expression array, its operand taken in (off the array, held by the
// node alone).
TEST_F(ParserFonctions, TraiteFonction) {
    // The statement serves to provide a parser that has finished a parse; its own node isn't used
    // below.
    CAnalyse a(L"SELECT a FROM T");
    ASSERT_TRUE(a.bOk);
    // Measured rather than assumed to be zero, so the checks below don't depend on what the parse
    // left in the array.
    const int nAvant = a.clParser.nGetNbOpExpression();
    // The array now holds nAvant + 1 nodes. OpExpression_OUT returns the node, which is kept to
    // compare pointers below.
    COpExpression* pclOperande = a.clParser.OpExpression_OUT(new COpLitteral(AnyI4(7), 0, 0, nullptr));
    // 61 is the kind that ABS has in TabFormes.
    COpExpression* pcl = a.clParser.TraiteFonction(61, pclOperande);
    ASSERT_NE(pcl, nullptr);
    // The operand added one node, then the call took it off and added itself: nAvant + 1 - 1 + 1.
    // An operand left in the array would give nAvant + 2.
    ASSERT_EQ(a.clParser.nGetNbOpExpression(), nAvant + 1);
    // Indexes start at 0, so nAvant is the slot right after the nodes counted before.
    EXPECT_EQ(a.clParser.pclGetOpExpression(nAvant), pcl);
    // A parsed ABS(n) is a CFonctionMath of this same kind, while TraiteFonction builds the base
    // class itself. Kind 61 alone therefore doesn't justify a cast to CFonctionMath.
    EXPECT_EQ(std::type_index(typeid(*pcl)), std::type_index(typeid(COpExpression)));
    EXPECT_EQ(pcl->eGetOp(), 61);
    // The same pointer is expected: the operand is taken over, not copied.
    EXPECT_EQ(pcl->pclGetOperande1(), pclOperande);
    EXPECT_EQ(pcl->pclGetOperande2(), nullptr);
}

// A call in the other clauses, and a lone expression.
TEST_F(ParserFonctions, AppelsHorsDeLaListe) {
    // One call in each of three clauses: ISDATE as a whole condition with no comparison, YEAR as a
    // grouping key and LENGTH as a sort key.
    CAnalyse a(L"SELECT a FROM T WHERE ISDATE(s) GROUP BY YEAR(d) ORDER BY LENGTH(s)");
    ASSERT_TRUE(a.bOk) << a.clErreurs.pszGetMessage();
    // The calls must have left the array for the clauses that use them, just as select items do.
    EXPECT_EQ(a.clParser.nGetNbOpExpression(), 0);
    // The same analysis accepts a text with no SELECT around it. Success is all that is checked,
    // as there is no select list to take a node from.
    CAnalyse e(L"UPPER(s)");
    ASSERT_TRUE(e.bOk) << e.clErreurs.pszGetMessage();
}

}  // namespace
