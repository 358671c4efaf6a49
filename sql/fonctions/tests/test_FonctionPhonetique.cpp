// SOUNDEX against PostgreSQL's fuzzystrmatch (through the sql.fonctions.pg
// test, which runs the throwaway cluster) where the two codings agree, the
// worked examples where they do not (a vowel does not separate two letters
// of the same digit here), and SOUNDS LIKE as an equality of two codes.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "base/testing/PeerTool.h"
#include "sql/expressions/TabValParser.h"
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
    std::wstring sCode(const wchar_t* psz, int eOp = 95, uint16_t wType = ANYTYPE_KLDSTRA) {
        CAny cl;
        S(Lit(Texte(psz, wType)), eOp)->Evalue(&cl);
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
    // Each kind is written back under its own name, in both text forms.
    for (int eOp : {95, 96}) {
        const std::wstring sNom = eOp == 96 ? L"SOUNDEX2" : L"SOUNDEX";
        CXYString<wchar_t> s, sNormal;
        COpExpression* pcl = S(Lit(Texte(L"a", ANYTYPE_KLDSTRA)), eOp);
        pcl->vbGetSQL(&s, nullptr, CGetSqlFlags());
        EXPECT_EQ(std::wstring(s.pszGet()).substr(0, sNom.size() + 2), sNom + L"( ");
        CTabValParser clValeurs;
        pcl->vxNormalize(&sNormal, &clValeurs);
        EXPECT_EQ(std::wstring(sNormal.pszGet()).substr(0, sNom.size() + 2), L" " + sNom + L"(");
    }
}

// An accented first letter is a letter whatever the process locale: it is
// written in upper case with its accent and codes as its unaccented letter
// (Ç codes 2, so the ç after it writes nothing), in 8-bit and wide text.
TEST_F(Phonetique, AccentedFirstLetterWhateverTheLocale) {
    struct SCas {
        const wchar_t* pszTexte;
        const wchar_t* pszCode;
    };
    const SCas tab[] = {
        {L"\u00e9mile", L"\u00c9540"},      {L"\u00c7i\u00e7ek", L"\u00c7000"}, {L" '\u00c9lodie", L"\u00c9430"},
        {L"\u00c5ngstr\u00f6m", L"\u00c5523"}, {L"\u0152uvre", L"\u0152160"},     {L"\u017dofie", L"\u017d100"},
        {L"\u00fcber", L"\u00dc160"},        {L"1 \u00e0 Z", L"\u00c0200"},
    };
    const std::string sAvant = std::setlocale(LC_ALL, nullptr);
    for (const char* pszLocale : {"C", "C.UTF-8"}) {
        if (!std::setlocale(LC_ALL, pszLocale)) continue;
        for (const SCas& c : tab)
            for (uint16_t wType : {uint16_t(ANYTYPE_KLDSTRA), uint16_t(ANYTYPE_KLDSTRW)})
                for (int eOp : {95, 96})
                    EXPECT_EQ(sCode(c.pszTexte, eOp, wType), c.pszCode)
                        << pszLocale << " " << sEtroit(c.pszTexte) << " type " << wType << " kind " << eOp;
    }
    std::setlocale(LC_ALL, sAvant.c_str());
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
