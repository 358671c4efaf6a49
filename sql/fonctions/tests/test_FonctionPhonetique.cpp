// SOUNDEX against PostgreSQL's fuzzystrmatch (through the sql.fonctions.pg
// test, which runs the throwaway cluster) where the two codings agree, the
// worked examples where they do not (a vowel does not separate two letters
// of the same digit here), and SOUNDS LIKE as an equality of two codes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cwctype>
#include <string>

#include "base/testing/PeerTool.h"
#include "sql/fonctions/FonctionPhonetique.h"
#include "sql/fonctions/tests/FixtureFonctions.h"

namespace {

struct SCasSoundEx {
    const wchar_t* pszTexte;
    const wchar_t* pszCode;
    bool bCommeFuzzy;  // PostgreSQL's soundex gives the same code
};
const SCasSoundEx tabSoundEx[] = {
    {L"Robert", L"R163", true},   {L"Rupert", L"R163", true},   {L"Pfister", L"P236", true},
    {L"Tymczak", L"T520", false}, {L"Lee", L"L000", true},      {L"123", L"", true},
    {L"", L"", true},             {L" a", L"A000", true},       {L"Ashcraft", L"A261", false},
    {L"Washington", L"W252", true}, {L"gutierrez", L"G362", true}, {L"Jackson", L"J500", false},
    {L"O'Hara", L"O600", true},   {L"Bbbb", L"B000", true},     {L"Lloyd", L"L300", true},
};

}  // namespace

class Phonetique : public CFixtureFonctions {
protected:
    CFonctionPhonetique* S(COpExpression* a, int eOp = 95) {
        return Garde(new CFonctionPhonetique(static_cast<eOPEXPRESSION>(eOp), a, &m_requete));
    }
    std::wstring sCode(const wchar_t* psz, int eOp = 95) {
        CAny cl;
        S(Lit(Texte(psz, ANYTYPE_KLDSTRA)), eOp)->Evalue(&cl);
        EXPECT_FALSE(cl.bIsNull());
        EXPECT_TRUE(cl.nGetTypeCode() == ANYTYPE_KLPSTRA || cl.nGetTypeCode() == ANYTYPE_KLDSTRA);
        return sTexte(cl);
    }
};

TEST_F(Phonetique, WorkedExamples) {
    for (const SCasSoundEx& c : tabSoundEx) {
        EXPECT_EQ(sCode(c.pszTexte), c.pszCode) << sEtroit(c.pszTexte);
        EXPECT_EQ(sCode(c.pszTexte, 96), c.pszCode) << sEtroit(c.pszTexte);
    }
    CAny cl;
    S(Lit(Null()))->Evalue(&cl);
    EXPECT_FALSE(cl.bIsNull());
    EXPECT_EQ(sTexte(cl), L"");
    // An accented first letter keeps its accent and codes as its letter.
    if (std::iswalpha(L'\u00c9')) EXPECT_EQ(CFonctionPhonetique::s_sSoundEx(L"\u00e9mile"), L"\u00c9540");
    // Both kinds are written back as SOUNDEX.
    CXYString<wchar_t> s;
    S(Lit(Texte(L"a", ANYTYPE_KLDSTRA)), 96)->vbGetSQL(&s, nullptr, CGetSqlFlags());
    EXPECT_EQ(std::wstring(s.pszGet()).substr(0, 9), L"SOUNDEX( ");
}

// a SOUNDS LIKE b: the equality of the two codes.
TEST_F(Phonetique, SoundsLike) {
    auto Pareil = [&](const wchar_t* a, const wchar_t* b) {
        CAny cl = Evalue(Op(OPEGAL, S(Lit(Texte(a, ANYTYPE_KLDSTRA))), S(Lit(Texte(b, ANYTYPE_KLDSTRA)))));
        int n = 0;
        cl.nGetI4(&n);
        return n != 0;
    };
    EXPECT_TRUE(Pareil(L"Robert", L"Rupert"));
    EXPECT_FALSE(Pareil(L"Robert", L"Rubin"));
}

TEST_F(Phonetique, AgainstPostgreSQLFuzzystrmatch) {
    const char* pszPort = std::getenv("KV_PG_PORT");
    if (!pszPort || !*pszPort) GTEST_SKIP() << "no PostgreSQL cluster (run through the sql.fonctions.pg test)";
    std::string sRequete = "CREATE EXTENSION IF NOT EXISTS fuzzystrmatch; SELECT ";
    bool bPremier = true;
    for (const SCasSoundEx& c : tabSoundEx) {
        if (!c.bCommeFuzzy) continue;
        std::string sTexteSQL;
        for (char ch : sEtroit(c.pszTexte)) sTexteSQL += ch == '\'' ? std::string("''") : std::string(1, ch);
        if (!bPremier) sRequete += " || ' ' || ";
        sRequete += "'[' || soundex('" + sTexteSQL + "') || ']'";
        bPremier = false;
    }
    std::string sSortie;
    ASSERT_TRUE(bPeerCommande("psql -h 127.0.0.1 -p " + std::string(pszPort) + " -U postgres -At -c \"" + sRequete +
                                  "\"",
                              sSortie))
        << sRequete;
    std::string sAttendu;
    for (const SCasSoundEx& c : tabSoundEx) {
        if (!c.bCommeFuzzy) continue;
        if (!sAttendu.empty()) sAttendu += " ";
        sAttendu += "[" + sEtroit(sCode(c.pszTexte)) + "]";
    }
    // The last line holds the codes (psql writes the CREATE EXTENSION tag
    // before it).
    while (!sSortie.empty() && sSortie.back() == '\n') sSortie.pop_back();
    const std::string sLigne = sSortie.substr(sSortie.rfind('\n') == std::string::npos ? 0 : sSortie.rfind('\n') + 1);
    EXPECT_EQ(sLigne, sAttendu);
}
