// Descriptor records: the type tables of the column descriptions, and the
// data-at-execution value a parameter receives piece by piece, its lengths
// taken as bytes, SQL_NTS measured, SQL_NULL_DATA a NULL, other negative
// lengths refused.
#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <string>

#include "base/testing/AnyVMTestOutils.h"
#include "odbc/descripteur/ODBCDescriptorRecord.h"

namespace {

using ODBCDescriptorRecord = AnyVMTest;

TEST_F(ODBCDescriptorRecord, TablesDesTypes) {
    const struct {
        int nRubrique;
        SQLSMALLINT nSQL3, nSQL2;
        int nPrecision, nEchelle;
        bool bNonSigne;
    } aCas[] = {
        {1, SQL_BIGINT, SQL_BIGINT, 19, 0, true},       {25, SQL_BIGINT, SQL_BIGINT, 3, 0, true},
        {19, SQL_BIGINT, SQL_BIGINT, 19, 0, false},     {3, SQL_SMALLINT, SQL_SMALLINT, 5, 0, false},
        {4, SQL_TINYINT, SQL_TINYINT, 3, 0, false},     {8, SQL_INTEGER, SQL_INTEGER, 19, 0, true},
        {38, SQL_INTEGER, SQL_INTEGER, 40, 0, true},    {6, SQL_FLOAT, SQL_FLOAT, 7, 0, false},
        {17, SQL_DOUBLE, SQL_DOUBLE, 15, 6, false},     {14, SQL_TYPE_DATE, SQL_DATE, 0, 0, true},
        {11, SQL_TYPE_TIME, SQL_TIME, 0, 0, true},      {24, SQL_TYPE_TIMESTAMP, SQL_TIMESTAMP, 3, 0, true},
        {29, SQL_LONGVARCHAR, SQL_LONGVARCHAR, 40, 0, true}, {16, SQL_LONGVARBINARY, SQL_LONGVARBINARY, 10, 0, true},
        {31, SQL_DECIMAL, SQL_DECIMAL, 15, 0, false},   {34, SQL_GUID, SQL_GUID, 40, 0, true},
        {47, SQL_BINARY, SQL_BINARY, 40, 0, true},      {2, SQL_CHAR, SQL_CHAR, 40, 0, true},
        {99, SQL_CHAR, SQL_CHAR, 40, 0, true},
    };
    for (const auto& c : aCas) {
        CODBCDescriptorRecord r;
        r.m_nTypeRubrique = c.nRubrique;
        r.m_nTailleColonne = 40;
        EXPECT_EQ(nTradNqSql(c.nRubrique, true), c.nSQL3) << c.nRubrique;
        EXPECT_EQ(nTradNqSql(c.nRubrique, false), c.nSQL2) << c.nRubrique;
        EXPECT_EQ(r.nGetPrecision(), c.nPrecision) << c.nRubrique;
        EXPECT_EQ(r.nGetScale(), c.nEchelle) << c.nRubrique;
        EXPECT_EQ(r.bUnsigned(), c.bNonSigne) << c.nRubrique;
    }
    EXPECT_EQ(nGetDisplaySize(4, SQL_INTEGER), 16);
    EXPECT_EQ(nGetDisplaySize(8, SQL_TYPE_DATE), 10);
    EXPECT_EQ(nGetDisplaySize(4, SQL_TYPE_TIME), 5);
    EXPECT_EQ(nGetDisplaySize(6, SQL_TIME), 8);
    EXPECT_EQ(nGetDisplaySize(9, SQL_TIME), 12);
    EXPECT_EQ(nGetDisplaySize(17, SQL_TYPE_TIMESTAMP), 23);
    EXPECT_EQ(nGetDisplaySize(16, SQL_GUID), 37);
    EXPECT_EQ(nGetDisplaySize(30, SQL_VARCHAR), 30);
    EXPECT_STREQ(pszGetTypeName(SQL_GUID), L"UUID");
    EXPECT_STREQ(pszGetTypeName(SQL_TYPE_TIMESTAMP), L"TIMESTAMP");
    EXPECT_STREQ(pszGetTypeName(SQL_WVARCHAR), L"");
    EXPECT_STREQ(pszGetPrefix(SQL_VARCHAR), L"'");
    EXPECT_STREQ(pszGetPrefix(SQL_INTEGER), L"");
    const int aAnalyse[][2] = {{2, 2},   {11, 11}, {12, 26}, {13, 13}, {18, 18}, {19, 0},  {23, 21}, {24, 1},
                               {29, 15}, {33, 8},  {34, 24}, {40, 0},  {45, 36}, {46, 35}, {47, 37}, {48, 0},
                               {1, 0},   {-3, 0}};
    for (const auto& c : aAnalyse) EXPECT_EQ(eItemType2KL(c[0]), c[1]) << c[0];
}

TEST_F(ODBCDescriptorRecord, ValeurMiseEnPlusieursFois) {
    CODBCDescriptorRecord r;
    SQLLEN nIndicateur = SQL_DATA_AT_EXEC;
    r.m_pnIndicateur = &nIndicateur;
    r.m_nTypeBuffer = SQL_C_CHAR;
    EXPECT_TRUE(r.bNeedData());
    nIndicateur = SQL_LEN_DATA_AT_EXEC(10);
    EXPECT_TRUE(r.bNeedData());
    char szEtat[6] = {};
    // Pieces: a byte count (the bytes after it are not data), a text to its
    // terminator, an empty piece; a quote and a "?" stay bytes of the value.
    ASSERT_TRUE(r.bSetParameterValue("'; DEL", 2, szEtat));
    ASSERT_TRUE(r.bSetParameterValue(" DELETE FROM T; --?", SQL_NTS, szEtat));
    ASSERT_TRUE(r.bSetParameterValue("ignored", 0, szEtat));
    EXPECT_FALSE(r.bNeedData());
    EXPECT_EQ(r.nGetParameterValueSize(), 21);
    EXPECT_EQ(std::string(static_cast<const char*>(r.pGetParameterValue()), 21), "'; DELETE FROM T; --?");
    EXPECT_FALSE(r.bSetParameterValue("x", -5, szEtat));
    EXPECT_STREQ(szEtat, "HY090");
    EXPECT_EQ(r.nGetParameterValueSize(), 21);
    // A copy shares the value; a reset empties the original only.
    CODBCDescriptorRecord copie;
    copie.Copy(r);
    r.ResetParameterValue();
    EXPECT_TRUE(r.bNeedData());
    EXPECT_EQ(copie.nGetParameterValueSize(), 21);
    // NULL, and a wide text measured in 4-byte characters.
    ASSERT_TRUE(r.bSetParameterValue(nullptr, SQL_NULL_DATA, szEtat));
    EXPECT_EQ(r.nGetParameterValueSize(), SQL_NULL_DATA);
    r.ResetParameterValue();
    r.m_nTypeBuffer = SQL_C_WCHAR;
    ASSERT_TRUE(r.bSetParameterValue(L"héllo", SQL_NTS, szEtat));
    EXPECT_EQ(r.nGetParameterValueSize(), 20);
    EXPECT_EQ(std::memcmp(r.pGetParameterValue(), L"héllo", 20), 0);
    // Without a put value: the bound data and its indicator, else SQL_NTS.
    CODBCDescriptorRecord b;
    int32_t n = 7;
    b.m_pData = &n;
    EXPECT_EQ(b.pGetParameterValue(), &n);
    EXPECT_EQ(b.nGetParameterValueSize(), SQL_NTS);
    EXPECT_FALSE(b.bNeedData());
    SQLLEN nQuatre = 4;
    b.m_pnIndicateur = &nQuatre;
    EXPECT_EQ(b.nGetParameterValueSize(), 4);
}

}  // namespace
