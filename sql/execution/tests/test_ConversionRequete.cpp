// The query manager's text conversions through its raw slots: wide
// literals kept as UTF-8 literals in the 8-bit form and back, code page 1252
// elsewhere, the log texts of a SELECT and the view text's refusals.
#include <gtest/gtest.h>

#include <string>

#include "base/abi/tests/AppelSlot.h"
#include "base/errors/XError.h"
#include "base/resources/accesdllres.h"
#include "base/strings/AUStringManip.h"
#include "base/strings/kldstr.h"
#include "base/testing/AnyVMTestOutils.h"
#include "host/db/ChargeurDB.h"
#include "host/db/moteur/GestionnaireTablesDB.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/RequeteManager.h"
#include "sql/testing/FixtureBaseSQL.h"

namespace test_conversionrequete {

using kvabitest::AppelSlot;

enum : int { SLOT_CONVERSION = 17, SLOT_A16_VERS_LARGE = 20, SLOT_VUE_SERVEUR = 24, SLOT_LOG = 26 };

class ConversionRequete : public CFixtureBaseSQL<> {
protected:
    void SetUp() override {
        CFixtureBaseSQL::SetUp();
        if (HasFatalFailure()) return;
        kvdb::SChargement ch;
        // A and the villes fixture's table.
        ch.sSchema =
            "table A\nitem ID 25\nitem NOM 2 20\nkey ID unique\n"
            "table Ville\nitem IDVille 25\nitem Nom 2 30\nitem Habitants 25\nkey IDVille unique\nkey Nom\n";
        ch.mapCSV[L"A"] = "ID,NOM\n1,un\n";
        ch.mapCSV[L"Ville"] = "IDVille,Nom,Habitants\n1,Lyon,522000\n2,Nantes,320000\n3,Arles,51000\n4,Brest,\n";
        ChargeTables(ch);
    }
    // The 8-bit form of a text.
    std::string sAnsi(const wchar_t* psz, int nFlags, bool bLarge, CAUStringManip* pclResultat = nullptr) {
        CXYString<wchar_t> sTexte(psz), sLarge;
        CXYString<char> sAnsi;
        CAUStringManip clResultat;
        AppelSlot(pi, SLOT_CONVERSION, &sTexte, nFlags, &sAnsi, bLarge ? &sLarge : nullptr,
                  pclResultat ? pclResultat : &clResultat);
        return std::string(sAnsi.pszGet(), static_cast<size_t>(sAnsi.nGetLength()));
    }
    std::wstring sLarge(const std::string& s, const wchar_t* pszAvant = L"") {
        CXYString<wchar_t> sSortie(pszAvant);
        AppelSlot(pi, SLOT_A16_VERS_LARGE, s.c_str(), &sSortie);
        return sSortie.pszGet();
    }

    CRequeteManager m_clManager;
    void* pi = static_cast<IRequeteManager*>(&m_clManager);
};

TEST_F(ConversionRequete, WideLiteralsTravelAsUTF8Literals) {
    // With a wide output: the wide literal's UTF-8 bytes behind "utf8", the
    // rest (a comment with é included) in code page 1252.
    const wchar_t* pszTexte = L"SELECT NOM FROM A WHERE NOM = L'é€' OR NOM = 'x' -- é";
    const std::string s = sAnsi(pszTexte, 0, true);
    EXPECT_EQ(s, "SELECT NOM FROM A WHERE NOM = utf8'\xC3\xA9\xE2\x82\xAC' OR NOM = 'x' -- \xE9");
    EXPECT_EQ(sLarge(s), pszTexte);
    // The way back appends to what the output held.
    EXPECT_EQ(sLarge("SELECT 1", L"-- "), L"-- SELECT 1");
    // Without a wide output the literal loses its prefix and goes to the
    // current code page (1252 here: € is 0x80).
    EXPECT_EQ(sAnsi(L"SELECT L'é€', N FROM A", 0, false), "SELECT '\xE9\x80', N FROM A");
}

TEST_F(ConversionRequete, TextWithoutWideLiteralIsOneCodePageConversion) {
    CAUStringManip clResultat;
    clResultat.m_byFlags = 0xFF;
    EXPECT_EQ(sAnsi(L"SELECT 'é' FROM A WHERE [co'l] = \"x'y\" -- l'été", 0, true, &clResultat),
              "SELECT '\xE9' FROM A WHERE [co'l] = \"x'y\" -- l'\xE9t\xE9");
    EXPECT_FALSE(clResultat.bEstLarge());
    // Names and comments that hold quotes do not start literals in the token
    // walk either.
    EXPECT_EQ(sAnsi(L"SELECT [l'a], L'€' -- it's", 0, true), "SELECT [l'a], utf8'\xE2\x82\xAC' -- it's");
}

TEST_F(ConversionRequete, WideOutputWithFlag40IsTheTextItself) {
    CXYString<wchar_t> sTexte(L"SELECT L'é€', 'a' FROM A -- fin"), sLargeSortie;
    CXYString<char> sAnsiSortie("intact");
    CAUStringManip clResultat;
    AppelSlot(pi, SLOT_CONVERSION, &sTexte, 0x40, &sAnsiSortie, &sLargeSortie, &clResultat);
    EXPECT_STREQ(sLargeSortie.pszGet(), sTexte.pszGet());
    EXPECT_STREQ(sAnsiSortie.pszGet(), "intact");
    EXPECT_TRUE(clResultat.bEstLarge());
    EXPECT_EQ(clResultat.pszGetLarge(), sLargeSortie.pszGet());
}

TEST_F(ConversionRequete, LogTextsOfASelectOnly) {
    struct SCas {
        const wchar_t* pszTexte;
        int nAttendu;
    } tab[] = {
        {L"SELECT ID FROM A WHERE NOM = 'un'", 1},
        {L"SELECT 1 FROM DUAL", 0},
        {L"UPDATE A SET NOM = 'x'", 0},
        {L"SELECT ID FORM A", 0},
        {L"", 0},
    };
    for (const SCas& c : tab) {
        CXYString<wchar_t> sTexte(c.pszTexte), s1(L"avant"), s2(L"avant");
        EXPECT_EQ(AppelSlot<int>(pi, SLOT_LOG, &sTexte, &s1, &s2, static_cast<ITableManager*>(m_pGestionnaire.get())),
                  c.nAttendu)
            << c.pszTexte;
        if (c.nAttendu == 0) {
            EXPECT_STREQ(s1.pszGet(), L"avant");
            EXPECT_STREQ(s2.pszGet(), L"avant");
            continue;
        }
        const std::wstring sPlain = s1.pszGet(), sMarque = s2.pszGet();
        EXPECT_NE(sPlain.find(L"'un'"), std::wstring::npos) << std::string(sPlain.begin(), sPlain.end());
        EXPECT_EQ(sMarque.find(L"'un'"), std::wstring::npos) << std::string(sMarque.begin(), sMarque.end());
    }
}

TEST_F(ConversionRequete, ViewTextRefusesWhatIsNotASelect) {
    struct SCas {
        const wchar_t* pszTexte;
        const wchar_t* pszLieu;
    } tab[] = {{L"INSERT INTO A (ID) VALUES (1)", L"=1.23"}, {L"SELECT FROM", L"=1.22"}};
    for (const SCas& c : tab) {
        CXError clErreur(&gstMyModuleInfo28);
        CXYString<wchar_t> sTexte(c.pszTexte), sSortie;
        EXPECT_EQ(AppelSlot<int>(pi, SLOT_VUE_SERVEUR, L"V", &sTexte, &sSortie,
                                 static_cast<ITableManager*>(m_pGestionnaire.get()), &clErreur),
                  0);
        EXPECT_EQ(clErreur.nGetUserErrorCode(), static_cast<unsigned>(SQLERR_REQUETE)) << c.pszTexte;
        const std::wstring sDebug = clErreur.pszGetDebugMessage() ? clErreur.pszGetDebugMessage() : L"";
        EXPECT_NE(sDebug.find(c.pszLieu), std::wstring::npos) << c.pszTexte;
    }
}

TEST_F(ConversionRequete, ViewTextForTheServer) {
    // The checked query written out over the tables' physical names, its
    // aliases and condition kept.
    CXError clErreur(&gstMyModuleInfo28);
    CXYString<wchar_t> sTexte(L"select v.Nom, Habitants from Ville v where Habitants > 100000"), sSortie(L"avant");
    ASSERT_EQ(AppelSlot<int>(pi, SLOT_VUE_SERVEUR, L"V", &sTexte, &sSortie,
                             static_cast<ITableManager*>(m_pGestionnaire.get()), &clErreur),
              1)
        << (clErreur.pszGetDebugMessage() ? std::wstring(clErreur.pszGetDebugMessage()) : std::wstring());
    // Spacing aside.
    std::wstring s;
    for (const wchar_t* p = sSortie.pszGet(); p && *p; ++p) {
        const bool bBlanc = *p == L' ' || *p == L'\r' || *p == L'\n';
        if (!bBlanc) s += *p;
        else if (!s.empty() && s.back() != L' ') s += L' ';
    }
    while (!s.empty() && s.back() == L' ') s.pop_back();
    EXPECT_EQ(s, L"SELECT v.Nom , Habitants FROM Ville v WHERE ( Habitants > 100000)");
}

}  // namespace test_conversionrequete
