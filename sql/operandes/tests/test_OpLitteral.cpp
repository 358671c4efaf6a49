/*
 * Checks a literal node from its value to the forms other code takes from it: SQL text, normalized
 * text, LIKE bound, digit counts, key form, and enumeration or combination number. Small helpers
 * build typed values and a node is made around each. Some expected results are written out, while
 * others come from a second reader, such as SQLite for the SQL text and the engine's converter for
 * the keys. The bound and the converted value are computed once and kept in the node, so a test
 * that varies the arguments builds a new literal for each case. Key conversion goes through a
 * static converter that a separate fixture installs and restores.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <string>

#include "base/strings/kldstr.h"
#include "base/abi/IResolveurKL.h"
#include "base/errors/XError.h"
#include "host/db/moteur/NQUtilDB.h"
#include "host/vm/HostEnumerations.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/SQLManager.h"
#include "sql/expressions/TabValParser.h"
#include "sql/operandes/OpLitteral.h"
#include "sql/operandes/tests/FixtureOperandes.h"

namespace {

std::wstring Chaine(const CXYString<wchar_t>& s) { return s.pszGet(); }

// Either wide type code gives an owned wide text; any other code falls through to 8-bit text,
// which is also the default. The type is set before the content, since it decides how the content
// is stored.
CAny Texte(const wchar_t* psz, uint16_t w = ANYTYPE_KLDSTRA) {
    CAny cl;
    if (w == ANYTYPE_KLDSTRW || w == ANYTYPE_KLPSTRW) {
        cl.__SetType(ANYTYPE_KLDSTRW);
        cl.SetValueFromUNICODE(psz);
    } else {
        cl.__SetType(ANYTYPE_KLDSTRA);
        cl.__nSetString(psz, -1, nullptr);
    }
    return cl;
}

// SetValue receives a bare address, so the type code must agree with T in size and kind, as KLI8
// with int64_t does; the compiler cannot check the pair.
template <typename T>
CAny Nombre(uint16_t w, T v) {
    CAny cl;
    cl.__SetType(w);
    cl.SetValue(&v);
    return cl;
}

// The amount is made by casting the text 1.5, which avoids building the currency type's internal
// form by hand.
CAny Monetaire() {
    CAny cl = Texte(L"1.5", ANYTYPE_KLDSTRW);
    cl.__nCastTo(ANYTYPE_KLCY, nullptr, 0);
    return cl;
}

std::wstring Sql(const CAny& cl, int bTousUnicode = 0, int bSupLike = 0) {
    CXYString<wchar_t> s;
    COpLitteral::LiteralVersSQL(bTousUnicode, &cl, &s, nullptr, nullptr, bSupLike);
    return Chaine(s);
}

// Encodes characters up to U+FFFF in one to three bytes, for SQLite's UTF-8 interface. For example
// é (U+00E9) takes the second branch: 0xC0 | 3 gives C3 and 0x80 | 0x29 gives A9.
std::string Utf8(const std::wstring& s) {
    std::string r;
    for (wchar_t c : s) {
        const auto u = static_cast<uint32_t>(c);
        if (u < 0x80) r += static_cast<char>(u);
        else if (u < 0x800) r += {static_cast<char>(0xC0 | (u >> 6)), static_cast<char>(0x80 | (u & 63))};
        else r += {static_cast<char>(0xE0 | (u >> 12)), static_cast<char>(0x80 | ((u >> 6) & 63)),
                   static_cast<char>(0x80 | (u & 63))};
    }
    return r;
}

// Adds nothing to the common fixture; it only gives these tests their group name.
class OpLitteral : public CFixtureOperandes {};

// SQLite reads the SQL text of common values with the same type and value:
// integers, reals and quoted texts (quotes doubled).
TEST_F(OpLitteral, LeTexteSQLEstLuParSQLiteAvecLeMemeTypeEtLaMemeValeur) {
    // The texts are 8-bit and have no backslash on purpose of the comparison: the L prefix of wide
    // texts is not SQLite syntax, and a doubled backslash would be read by SQLite as two
    // characters.
    struct Cas {
        CAny cl;
        const char* pszType;
        const char* pszValeur;
    } tab[] = {
        {Nombre<int32_t>(ANYTYPE_KLI4, -42), "integer", "-42"},
        {Nombre<int64_t>(ANYTYPE_KLI8, 9000000000LL), "integer", "9000000000"},
        {Nombre<double>(ANYTYPE_KLR8, 12.5), "real", "12.5"},
        {Texte(L"it's"), "text", "it's"},
        {Texte(L"''"), "text", "''"},
        {Texte(L"abc"), "text", "abc"},
    };
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    for (const Cas& c : tab) {
        // The literal is written twice in one query, once for its type and once for its value, so
        // a number that came out quoted would show up as text even though its value looked right.
        const std::string sRequete = "SELECT typeof(" + Utf8(Sql(c.cl)) + "), " + Utf8(Sql(c.cl));
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sRequete.c_str(), -1, &st, nullptr), SQLITE_OK) << sRequete;
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), c.pszType) << sRequete;
        // Numbers are compared through their text form. The pointers SQLite returns belong to the
        // statement, so they are used before it is finalized.
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), c.pszValeur) << sRequete;
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
}

TEST_F(OpLitteral, QuotesBackslashesPrefixeLargeEtBinaire) {
    // Both the quote and the backslash are doubled: a'b\c becomes 'a''b\\c' after a leading space.
    EXPECT_EQ(Sql(Texte(L"a'b\\c")), L" 'a''b\\\\c'");
    EXPECT_EQ(Sql(Texte(L"x", ANYTYPE_KLDSTRW)), L" L'x'");
    // Asking for all texts in Unicode drops the L prefix, as there is then nothing left to tell
    // apart.
    EXPECT_EQ(Sql(Texte(L"x", ANYTYPE_KLDSTRW), 1), L" 'x'");
    // The bound marker is written after the closing quote, as an addition to the text and not as
    // part of it.
    EXPECT_EQ(Sql(Texte(L"abc"), 0, 1), L" 'abc'+hValMax");
    CAny clBin;
    clBin.__SetType(ANYTYPE_KLBIN);
    const unsigned char aby[] = {0x01, 0xAB};
    clBin.SetValue(aby, 2);
    int nPos = -1;
    unsigned nLong = 0;
    CXYString<wchar_t> s;
    // Starting with two characters already in the string shows that the position is counted from
    // the start of the whole text: it is 2, and UNHEX('01AB') is 13 characters long. Unlike texts,
    // a binary value gets no leading space.
    s.nConcat(L"x=");
    COpLitteral::LiteralVersSQL(0, &clBin, &s, &nPos, &nLong, 0);
    EXPECT_EQ(Chaine(s), L"x=UNHEX('01AB')");
    EXPECT_EQ(nPos, 2);
    EXPECT_EQ(nLong, 13u);
    // A long text goes through the heap buffer.
    std::wstring sLong(3000, L'\'');
    EXPECT_EQ(Sql(Texte(sLong.c_str())), L" '" + std::wstring(6000, L'\'') + L"'");
}

TEST_F(OpLitteral, TexteNormaliseEtPlacesDesLitteraux) {
    COpLitteral* pcl = new COpLitteral(Texte(L"ab"), 0, 1, nullptr);
    pcl->AddRef();
    CXYString<wchar_t> s;
    CTabValParser tab;
    pcl->vxNormalize(&s, &tab);
    EXPECT_EQ(Chaine(s), L" 'ab'");
    ASSERT_EQ(tab.nGetNbValeur(), 1);
    EXPECT_EQ(tab.pclGetValeur(0)->nGetPosition(), 3);  // the end of the text, less one
    // The length counts the quotes but not the leading space: 'ab' is 4 characters.
    EXPECT_EQ(tab.pclGetValeur(0)->nGetLongueur(), 4);
    CXYString<wchar_t> sParam;
    // The parameter counter lives in the flags object, so this call uses a named one that can be
    // read afterwards: {param1} is written and the next number is 2.
    CGetSqlFlags clFlags(CGetSqlFlags::FLAG_LITTERAL_PARAMETRE);
    pcl->vbGetSQL(&sParam, nullptr, clFlags);
    EXPECT_EQ(Chaine(sParam), L" {param1} ");
    EXPECT_EQ(clFlags.nProchainParametre(), 2u);
    pcl->dwRelease();
    CAny clNull;
    clNull.SetNull();
    COpLitteral clLitNull(clNull, 0, 0, nullptr);
    CXYString<wchar_t> sNull;
    clLitNull.vbGetSQL(&sNull, nullptr, CGetSqlFlags());
    EXPECT_EQ(Chaine(sNull), L" NULL ");
}

TEST_F(OpLitteral, BorneSuperieureDeLike) {
    // The second constructor argument is what marks the literal as a LIKE bound; the last case of
    // this test passes 0 and gets its plain value back.
    COpLitteral clAnsi(Texte(L"abc"), 1, 1, nullptr);
    const CAny* p = clAnsi.pclGetValeurSupLike();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->nGetTypeCode(), ANYTYPE_KLDSTRA);
    const char* psz = nullptr;
    p->nGetPCASTR(&psz);
    // The bound is the prefix followed by the highest byte, so that abc and its continuations sort
    // at or below it.
    EXPECT_EQ(std::string(psz), std::string("abc\xFF"));
    EXPECT_EQ(clAnsi.pclGetValeurSupLike(), p);  // computed once

    COpLitteral clUni(Texte(L"abc", ANYTYPE_KLDSTRW), 1, 0, nullptr);
    // The node's item type is set to Unicode before the bound is asked for; the added character is
    // then a whole wide character with all its bits set, not a single byte.
    clUni.SetTypeNQ(NQTYPE_TEXTE_UNICODE);
    const wchar_t* pszW = nullptr;
    clUni.pclGetValeurSupLike()->nGetPCWSTR(&pszW);
    EXPECT_EQ(std::wstring(pszW), std::wstring(L"abc") + static_cast<wchar_t>(0xFFFFFFFFu));

    // A prefix of 100 characters or more is its own bound; the engine's
    // key conversion of the range end takes over from there.
    std::wstring sLong(120, L'p');
    COpLitteral clLong(Texte(sLong.c_str()), 1, 1, nullptr);
    clLong.pclGetValeurSupLike()->nGetPCASTR(&psz);
    EXPECT_EQ(std::string(psz), std::string(120, 'p'));

    COpLitteral clPasBorne(Texte(L"abc"), 0, 1, nullptr);
    EXPECT_EQ(clPasBorne.pclGetValeurSupLike(), clPasBorne.pclGetValeur());
}

// The counts follow the type as much as the value. Both reals give 36 decimals, and 9.5 gives 2
// integer digits just as 12.5 does, so this is not a plain count of written digits. For integers
// the sign is left out (-12345 gives 5) and zero still has one digit. A text has no such parts and
// gives -1 for both.
TEST_F(OpLitteral, PartiesEntiereEtDecimale) {
    struct Cas {
        CAny cl;
        int nEntiere, nDecimale;
    } tab[] = {
        {Nombre<double>(ANYTYPE_KLR8, 12.5), 2, 36},
        {Nombre<double>(ANYTYPE_KLR8, 9.5), 2, 36},
        {Nombre<int32_t>(ANYTYPE_KLI4, 0), 1, 0},
        {Nombre<int32_t>(ANYTYPE_KLI4, -12345), 5, 0},
        {Nombre<uint64_t>(ANYTYPE_KLUI8, 18446744073709551615ULL), 20, 0},
        {Nombre<int64_t>(ANYTYPE_KLI8, INT64_MIN), 19, 0},
        {Monetaire(), 23, 6},
        {Texte(L"x"), -1, -1},
    };
    for (Cas& c : tab) {
        COpLitteral cl(c.cl, 0, 0, nullptr);
        cl.InitializeIntegerAndDecimalPart();
        EXPECT_EQ(cl.nGetPartieEntiere(), c.nEntiere) << c.cl.nGetTypeCode();
        EXPECT_EQ(cl.nGetPartieDecimale(), c.nDecimale) << c.cl.nGetTypeCode();
    }
}

TEST_F(OpLitteral, TaillesTypesEgaliteEtDuplication) {
    // The cast turns the temporary into something whose address can be taken; it lives until the
    // end of the statement. The size includes the terminator: 3 + 1 bytes here, and (3 + 1) * 4 =
    // 16 for the wide text below.
    EXPECT_EQ(COpLitteral::s_nGetTaillePhysique(&static_cast<const CAny&>(Texte(L"abc")), 1), 4);
    CAny clW = Texte(L"abc", ANYTYPE_KLDSTRW);
    EXPECT_EQ(COpLitteral::s_nGetTaillePhysique(&clW, 1), 16);
    CAny clI = Nombre<int32_t>(ANYTYPE_KLI4, 7);
    EXPECT_EQ(COpLitteral::s_nGetTaillePhysique(&clI, 1), 4);

    // a and b differ in their third constructor argument and are still equal, whereas c holds the
    // same number 7 in a wider type and is not.
    COpLitteral a(clI, 0, 1, nullptr), b(Nombre<int32_t>(ANYTYPE_KLI4, 7), 0, 0, nullptr),
        c(Nombre<int64_t>(ANYTYPE_KLI8, 7), 0, 0, nullptr);
    EXPECT_EQ(a.eGetTypeNQ(), NQTYPE_I4);
    EXPECT_TRUE(a.operator==(b));
    EXPECT_FALSE(a.operator==(c));  // another language type
    // Two NULLs are the same literal; NULL is not a NULL of another type
    // nor a value of its own type.
    CAny clNul, clNulI4 = clI;
    clNul.SetNull();
    clNulI4.SetNull();
    COpLitteral n1(clNul, 0, 0, nullptr), n2(clNul, 0, 0, nullptr), n3(clNulI4, 0, 0, nullptr);
    EXPECT_TRUE(n1.operator==(n2));
    EXPECT_FALSE(n1.operator==(n3));
    EXPECT_FALSE(n3.operator==(a));
    EXPECT_FALSE(a.operator==(n3));
    COpExpression* pclDup = a.Duplique(0, 0);
    pclDup->AddRef();
    EXPECT_TRUE(pclDup->operator==(a));
    EXPECT_EQ(pclDup->eGetTypeNQ(), NQTYPE_I4);
    pclDup->dwRelease();
}

TEST_F(OpLitteral, CastPourUneComparaison) {
    // A text compared with a 4-byte integer column becomes that integer.
    COpLitteral cl(Texte(L"12"), 0, 0, nullptr);
    // The cast replaces the value in use and the node's type together, so later reads see the
    // integer 12 and no longer the text.
    cl.CastPourComparaionTypeSimple(NQTYPE_I4);
    EXPECT_EQ(cl.pclGetValeur()->nGetTypeCode(), ANYTYPE_KLI4);
    int n = 0;
    cl.pclGetValeur()->nGetINT(&n);
    EXPECT_EQ(n, 12);
    EXPECT_EQ(cl.eGetTypeNQ(), NQTYPE_I4);
}

}  // namespace

namespace {

// The converted value of a literal against a column: texts folded as the
// key folds them, by the engine stand-in's conversion.
class OpLitteralConversion : public CFixtureOperandes {
protected:
    // The converter is reached through a static pointer, so the earlier one is saved here and put
    // back in TearDown, while m_util still exists.
    void SetUp() override {
        CFixtureOperandes::SetUp();
        m_piAvant = CSQLManager::ms_piNQUtil;
        CSQLManager::ms_piNQUtil = &m_util;
    }
    void TearDown() override {
        CSQLManager::ms_piNQUtil = m_piAvant;
        CFixtureOperandes::TearDown();
    }
    kvdb::CNQUtilDB m_util;
    INQUtil* m_piAvant = nullptr;
};

// The length is taken from the value and not from a terminator, because keys and wide texts
// contain zero bytes.
std::string Octets(const CAny& cl) {
    const void* p = nullptr;
    TAILLEANY n = 0;
    cl.nGetUtilDataSize(&n);
    cl.nGetDataAdr(&p);
    return std::string(static_cast<const char*>(p), static_cast<size_t>(n));
}

// Builds a new literal for each call and returns a copy of the bytes, as the converted value
// belongs to the node and dies with it.
std::string FormeCle(const CAny& clValeur, uint16_t wTypeKL, eNQTYPES eType, unsigned short wTypeCle,
                     int bTelQuel = 0) {
    COpLitteral cl(clValeur, 0, 0, nullptr);
    const CAny* p = cl.pclGetValeurConvert2(nullptr, wTypeCle, 0, bTelQuel, wTypeKL, eType);
    // The arguments differ from those of the first call and the same pointer still comes back: the
    // first conversion settles the result for the life of the node.
    EXPECT_EQ(cl.pclGetValeurConvert2(nullptr, 0, 0, 1, 0, NQTYPE_AUCUN), p);  // computed once
    return Octets(*p);
}

TEST_F(OpLitteralConversion, FormesDeCleDesTextesPliees) {
    // The folding is a set of bits: with 1 alone Émile equals éMILE but not emile, with both bits
    // it equals emile, and with 0 even the case of the first letter makes two different keys.
    const unsigned short CI = 1, AI = 2;
    const auto W = [](const wchar_t* psz) { return AnyW(psz); };
    EXPECT_EQ(FormeCle(W(L"Émile"), ANYTYPE_KLDSTRW, NQTYPE_TEXTE_UNICODE, CI | AI),
              FormeCle(W(L"emile"), ANYTYPE_KLDSTRW, NQTYPE_TEXTE_UNICODE, CI | AI));
    EXPECT_NE(FormeCle(W(L"Émile"), ANYTYPE_KLDSTRW, NQTYPE_TEXTE_UNICODE, CI),
              FormeCle(W(L"emile"), ANYTYPE_KLDSTRW, NQTYPE_TEXTE_UNICODE, CI));
    EXPECT_EQ(FormeCle(W(L"Émile"), ANYTYPE_KLDSTRW, NQTYPE_TEXTE_UNICODE, CI),
              FormeCle(W(L"éMILE"), ANYTYPE_KLDSTRW, NQTYPE_TEXTE_UNICODE, CI));
    EXPECT_NE(FormeCle(W(L"Émile"), ANYTYPE_KLDSTRW, NQTYPE_TEXTE_UNICODE, 0),
              FormeCle(W(L"émile"), ANYTYPE_KLDSTRW, NQTYPE_TEXTE_UNICODE, 0));
    // Compared as they are: the value itself.
    COpLitteral cl(W(L"Émile"), 0, 0, nullptr);
    // The fourth argument asks for the value as it is and wins over the folding: both bits are
    // set, yet the text keeps its capital and its accent.
    const CAny* p = cl.pclGetValeurConvert2(nullptr, CI | AI, 0, 1, ANYTYPE_KLDSTRW, NQTYPE_TEXTE_UNICODE);
    const wchar_t* psz = nullptr;
    p->nGetPCWSTR(&psz);
    EXPECT_STREQ(psz, L"Émile");
}

// The end of the key range of LIKE 'prefix%' over a prefix of 120
// characters: every longer text with that prefix keys at or below it, the
// next text past the prefix keys above it, on plain and folding keys, for
// 8-bit and Unicode items.
TEST_F(OpLitteralConversion, BorneDeLikeSurUnLongPrefixe) {
    // At 120 characters the prefix gets no added highest character, so the upper limit has to come
    // from the key conversion itself.
    const std::wstring sPrefixe(120, L'p');
    // Same length as the prefix with only the last letter raised, so it sorts after every text
    // that begins with the prefix and must fall outside the range.
    const std::wstring sApres = std::wstring(119, L'p') + L"q";
    struct {
        uint16_t wTypeKL;
        eNQTYPES eType;
        unsigned short wTypeCle;
    } tCas[] = {{ANYTYPE_KLDSTRA, NQTYPE_TEXTE, 0},
                {ANYTYPE_KLDSTRA, NQTYPE_TEXTE, 1},
                {ANYTYPE_KLDSTRW, NQTYPE_TEXTE_UNICODE, 0},
                {ANYTYPE_KLDSTRW, NQTYPE_TEXTE_UNICODE, 1}};
    for (const auto& c : tCas) {
        const uint16_t wAny = c.wTypeKL;
        COpLitteral clBorne(Texte(sPrefixe.c_str(), wAny), 1, 0, nullptr);
        clBorne.SetTypeNQ(c.eType);
        const std::string sBorne =
            Octets(*clBorne.pclGetValeurConvert2(nullptr, c.wTypeCle, 0, 0, c.wTypeKL, c.eType));
        // Builds the key of an ordinary text directly with the converter, without a literal node,
        // so the bound is measured against keys it had no part in making.
        const auto Cle = [&](const std::wstring& s) {
            CAny clCle;
            const CAny clTexte = Texte(s.c_str(), wAny);
            m_util.vxGetFormeCle(&clCle, &clTexte, c.eType, c.wTypeCle, 0);
            return Octets(clCle);
        };
        const std::wstring sPlusLong = sPrefixe + L"zzzz";
        const std::wstring sMajuscules = sPrefixe + L"ZZ";
        // std::string compares its characters as unsigned bytes, so these comparisons follow the
        // byte order of the keys.
        EXPECT_LE(Cle(sPrefixe), sBorne) << c.eType << " " << c.wTypeCle;
        EXPECT_LE(Cle(sPlusLong), sBorne) << c.eType << " " << c.wTypeCle;
        EXPECT_LE(Cle(sMajuscules), sBorne) << c.eType << " " << c.wTypeCle;
        EXPECT_GT(Cle(sApres), sBorne) << c.eType << " " << c.wTypeCle;
        // The same prefix as an ordinary value keys as the text itself.
        COpLitteral clValeur(Texte(sPrefixe.c_str(), wAny), 0, 0, nullptr);
        EXPECT_EQ(Octets(*clValeur.pclGetValeurConvert2(nullptr, c.wTypeCle, 0, 0, c.wTypeKL, c.eType)),
                  Cle(sPrefixe));
    }
}

// Asking for the value as it is spares the folding but not the change of type: 5 still becomes a
// boolean, and its number is then 1, the same as any other true value.
TEST_F(OpLitteralConversion, UnBooleenCompareAvecCinqEstVrai) {
    COpLitteral cl(AnyI4(5), 0, 0, nullptr);
    const CAny* p = cl.pclGetValeurConvert2(nullptr, 0, 0, 1, ANYTYPE_KLBOOL, NQTYPE_BOOLEEN);
    EXPECT_EQ(p->nGetTypeCode(), ANYTYPE_KLBOOL);
    int n = 0;
    p->nGetI4(&n);
    EXPECT_EQ(n, 1);
}

}  // namespace

namespace {

TEST_F(OpLitteral, EnumerationsEtCombinaisons) {
    // The names are numbered from 1 in the order given, so Vert is 2.
    CHostEnumerationVM clEnum({L"Rouge", L"Vert", L"Bleu"});
    CGestionErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 2, nullptr, nullptr);
    COpLitteral clVert(AnyW(L"Vert"), 0, 0, nullptr);
    clVert.SetFlagsA(static_cast<uint8_t>(clVert.nGetFlagsA() | COpExpression::FLAGA_LITTERAL_ENUMERE));
    EXPECT_TRUE(clVert.bCastToEnumeration(&clErreurs, &clEnum));
    EXPECT_EQ(clVert.eGetTypeNQ(), NQTYPE_ENUMERATION);
    EXPECT_EQ(clVert.pclGetValeur()->nGetTypeCode(), ANYTYPE_KLUI4);  // the value in use is its number
    int n = 0;
    clVert.pclGetValeur()->nGetI4(&n);
    EXPECT_EQ(n, 2);
    COpLitteral clNoir(AnyW(L"Noir"), 0, 0, nullptr);
    // An unknown name is refused and reported to the error manager. With no enumeration to check
    // against, the same literal is accepted two lines below.
    EXPECT_FALSE(clNoir.bCastToEnumeration(&clErreurs, &clEnum));
    EXPECT_TRUE(clErreurs.bErreurEnCours());
    EXPECT_TRUE(clNoir.bCastToEnumeration(&clErreurs, nullptr));
    // The check dispatches on the expected type: an enumeration without its
    // reference casts as a simple type (no error), none computes the type.
    COpLitteral clTexte(AnyW(L"12"), 0, 0, nullptr);
    EXPECT_TRUE(clTexte.bVerifie(nullptr, NQTYPE_ENUMERATION, nullptr, nullptr));
    COpLitteral clSans(AnyI4(3), 0, 0, nullptr);
    EXPECT_TRUE(clSans.bVerifie(nullptr, NQTYPE_AUCUN, nullptr, nullptr));
    // With no expected type, the type comes from the value itself: a 4-byte integer gives I4.
    EXPECT_EQ(clSans.eGetTypeNQ(), NQTYPE_I4);
    COpLitteral clBleu(AnyW(L"Bleu"), 0, 0, nullptr);
    EXPECT_TRUE(clBleu.bVerifie(nullptr, NQTYPE_ENUMERATION, &clEnum, nullptr));
    EXPECT_EQ(clBleu.eGetTypeNQ(), NQTYPE_ENUMERATION);
    COpLitteral clServeur(AnyW(L"Noir"), 0, 0, nullptr);
    // The last argument set to 1 lets an unknown name through, where the direct cast of the same
    // text above was refused.
    EXPECT_TRUE(clServeur.bVerifie(nullptr, NQTYPE_ENUMERATION, &clEnum, nullptr, 1));

    // The two sizes fall on either side of 8 bytes: 12 stays a 12-byte binary value, while 4 is
    // widened to an 8-byte unsigned integer.
    for (uint32_t nTaille : {12u, 4u}) {
        CHostCombinaisonVM clCombi({L"Gras", L"Italique"}, nTaille);
        COpLitteral clGras(AnyW(L"Gras+Italique"), 0, 0, nullptr);
        clGras.SetFlagsA(static_cast<uint8_t>(clGras.nGetFlagsA() | COpExpression::FLAGA_LITTERAL_ENUMERE));
        EXPECT_TRUE(clGras.bCastToCombinaison(nullptr, &clCombi));
        EXPECT_EQ(clGras.eGetTypeNQ(), NQTYPE_COMBINAISON);
        const CAny* p = clGras.pclGetValeur();
        EXPECT_EQ(p->nGetTypeCode(), nTaille > 8 ? ANYTYPE_KLBIN : ANYTYPE_KLUI8);
        TAILLEANY nOctets = 0;
        p->nGetUtilDataSize(&nOctets);
        EXPECT_EQ(nOctets, nTaille > 8 ? 12 : 8);
        const void* pData = nullptr;
        p->nGetDataAdr(&pData);
        // The two options take the two lowest bits, 1 | 2 = 3. For the integer form, finding them
        // in the first byte relies on a little-endian machine.
        EXPECT_EQ(*static_cast<const unsigned char*>(pData), 0x03);  // both options
    }
}

}  // namespace
