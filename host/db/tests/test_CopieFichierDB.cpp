// What the groupware's structure update asks of the context, by raw slot: a
// data file's description read from its path (795), whether one of its keys
// accepts duplicates (796), and the data file copied with its records to
// another path (797), whole or not at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/abi/INQDataSourceDescription.h"
#include "base/abi/tests/AppelSlot.h"
#include "host/db/ContexteDB.h"
#include "host/db/FichierDB.h"
#include "host/db/tests/DossierDB.h"

using namespace kvdb;
using kvabitest::AppelSlot;

namespace {

// "Login" and "Configuration" texts; a key on "Login" with duplicates and the
// composite key "Login_Configuration", unique or not.
STable TableConfigurations(bool bUnique) {
    STable t;
    for (const wchar_t* psz : {L"Login", L"Configuration"}) {
        SRubrique r;
        r.sNom = psz;
        r.nType = nTypeDepuisTypeMoteur(29);
        r.nTaille = 255;
        t.tabRubriques.push_back(r);
    }
    SCle k;
    k.sNom = L"Login";
    k.tabRubriques = {0};
    k.tabDescendant = {false};
    t.tabCles.push_back(k);
    k.sNom = L"Login_Configuration";
    k.tabRubriques = {0, 1};
    k.tabDescendant = {false, false};
    k.bUnique = bUnique;
    t.tabCles.push_back(k);
    return t;
}

SValeur T(const wchar_t* psz) { return SValeur::Texte(EGenre::TexteW, psz); }

std::vector<std::wstring> Logins(const std::string& sChemin) {
    std::string s;
    auto p = CFichierDB::Ouvre(sChemin, &s);
    std::vector<std::wstring> tab;
    uint64_t n = 0;
    if (!p || !p->bExtremite(-1, false, &n)) return {L"<unreadable>"};
    while (n != 0) {
        std::vector<SValeur> v;
        p->ValeursCourantes(&v);
        tab.push_back(v[0].sTexte + L"/" + v[1].sTexte);
        if (!p->bPasCle(true, &n)) return {L"<unreadable>"};
    }
    return tab;
}

class CopieFichierTest : public CDossierClientTest {
protected:
    void SetUp() override {
        CDossierClientTest::SetUp();
        std::string s;
        auto p = CFichierDB::Cree(m_sSource, TableConfigurations(true), &s);
        ASSERT_TRUE(p) << s;
        for (const wchar_t* psz : {L"ANNE", L"MARC", L"ZOE"}) {
            uint64_t n = 0;
            ASSERT_TRUE(p->bAjoute({T(psz), T(L"Compta")}, &n, false)) << p->sErreur();
        }
    }
    std::wstring W(const std::string& s) { return std::wstring(s.begin(), s.end()); }
    const std::string m_sSource = m_sDossier + "/gpwutilisateurconfiguration.fic";
    const std::string m_sCopie = m_sDossier + "/gpwutilisateurconfiguration_old.fic";
    CContexteDB m_ctx{nullptr};
    INQContext* m_pi = &m_ctx;
};

TEST_F(CopieFichierTest, DescriptionFromThePathAndItsKeys) {
    auto* pd = AppelSlot<INQDataSourceDescription*>(m_pi, 795, W(m_sSource).c_str(), L"");
    ASSERT_NE(pd, nullptr);
    EXPECT_EQ(pd->vnGetNbRubrique(), 2);
    EXPECT_EQ(pd->vnGetNbCleComposee(), 1);
    EXPECT_STREQ(pd->vpszGetCleComposee(0), L"Login_Configuration");
    const struct {
        const wchar_t* pszCle;
        bool bOk;
        int bDoublons;
    } tab[] = {{L"Login_Configuration", true, 0}, {L"login_configuration", true, 0}, {L"Login", true, 1},
               {L"Configuration", false, 0}, {L"Absente", false, 0}};
    for (const auto& c : tab) {
        int b = -1;
        EXPECT_EQ(AppelSlot<bool>(m_pi, 796, &b, pd, c.pszCle), c.bOk) << c.pszCle;
        if (c.bOk) EXPECT_EQ(b, c.bDoublons) << c.pszCle;
        else EXPECT_EQ(AppelSlot<int>(m_pi, 46), CContexteDB::nERREUR_SANS_CLE) << c.pszCle;
    }
    AppelSlot<void>(pd, 9);
    // No file there; a description the engine did not make.
    EXPECT_EQ(AppelSlot<INQDataSourceDescription*>(m_pi, 795, W(m_sDossier + "/absent.fic").c_str(), L""), nullptr);
    EXPECT_EQ(AppelSlot<int>(m_pi, 46), CContexteDB::nERREUR_INTROUVABLE);
    int b = 0;
    EXPECT_FALSE(AppelSlot<bool>(m_pi, 796, &b, static_cast<INQDataSourceDescription*>(nullptr), L"Login"));
}

// Copying the header alone would leave the copy naming the source's table:
// the copy is a data file of its own, which outlives the source's re-creation.
TEST_F(CopieFichierTest, CopyHoldsTheRecordsAfterTheSourceIsMadeAgain) {
    ASSERT_TRUE(AppelSlot<bool>(m_pi, 797, W(m_sSource).c_str(), W(m_sCopie).c_str(), L""));
    std::string s;
    ASSERT_TRUE(CFichierDB::Cree(m_sSource, TableConfigurations(false), &s)) << s;
    EXPECT_EQ(Logins(m_sSource), std::vector<std::wstring>{});
    EXPECT_EQ(Logins(m_sCopie), (std::vector<std::wstring>{L"ANNE/Compta", L"MARC/Compta", L"ZOE/Compta"}));
    // The copy keeps the source's layout: its composite key stays unique.
    auto p = CFichierDB::Ouvre(m_sCopie, &s);
    ASSERT_TRUE(p);
    uint64_t n = 0;
    EXPECT_FALSE(p->bAjoute({T(L"ANNE"), T(L"Compta")}, &n, false));
    // And back: the copy copied over the source made again.
    ASSERT_TRUE(AppelSlot<bool>(m_pi, 797, W(m_sCopie).c_str(), W(m_sSource).c_str(), L""));
    EXPECT_EQ(Logins(m_sSource).size(), 3u);
}

TEST_F(CopieFichierTest, RefusedAndFailedCopiesLeaveTheSource) {
    const struct {
        std::string sSource, sDestination;
        int nCode;
    } tab[] = {{m_sDossier + "/absent.fic", m_sCopie, CContexteDB::nERREUR_INTROUVABLE},
               {m_sSource, m_sSource, CContexteDB::nERREUR_FICHIER},
               {m_sSource, m_sDossier + "/../" + m_sDossier.substr(m_sDossier.rfind('/') + 1) +
                               "/gpwutilisateurconfiguration.fic",
                CContexteDB::nERREUR_FICHIER},
               {m_sSource, m_sDossier + "/absent/copie.fic", CContexteDB::nERREUR_FICHIER}};
    for (const auto& c : tab) {
        EXPECT_FALSE(AppelSlot<bool>(m_pi, 797, W(c.sSource).c_str(), W(c.sDestination).c_str(), L""))
            << c.sDestination;
        EXPECT_EQ(AppelSlot<int>(m_pi, 46), c.nCode) << c.sDestination;
    }
    // The second record's copy fails: the copy holds none, the source all.
    m_ctx.SimuleErreur(797, 70003, 1, 1);
    EXPECT_FALSE(AppelSlot<bool>(m_pi, 797, W(m_sSource).c_str(), W(m_sCopie).c_str(), L""));
    EXPECT_EQ(AppelSlot<int>(m_pi, 46), 70003);
    EXPECT_EQ(Logins(m_sCopie), std::vector<std::wstring>{});
    EXPECT_EQ(Logins(m_sSource).size(), 3u);
    // The failure was used up: the next copy goes through.
    EXPECT_TRUE(AppelSlot<bool>(m_pi, 797, W(m_sSource).c_str(), W(m_sCopie).c_str(), L""));
    EXPECT_EQ(Logins(m_sCopie).size(), 3u);
}

}  // namespace
