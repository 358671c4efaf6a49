// The context's filter between two values (700), the filter state (701),
// comparisons in an item's order (702) and the searches of the first or
// last equal record with their options (93, 94, 111), called by slot.
// Orders and the records kept are checked against SQLite on the loader's
// copy of the same data.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "host/db/ChargeurDB.h"
#include "host/db/ContexteDB.h"
#include "host/db/EnteteFichierDB.h"
#include "host/db/tests/DossierDB.h"
#include "host/db/tests/FichierChargeDB.h"

using namespace kvdb;

namespace kvfiltrebornestest {

using kvabitest::AppelSlot;

// A value as CAny is opaque to the stand-in: a std::wstring stands where
// the CAny would, read by the converter as text.
const CContexteDB::SConvertisseur gstConvertisseurBornes = {
    [](CAny* p, const wchar_t* psz) { *reinterpret_cast<std::wstring*>(p) = psz; },
    [](const CAny* p, std::wstring* ps) {
        *ps = *reinterpret_cast<const std::wstring*>(p);
        return true;
    },
};
const CAny* pAny(const std::wstring& s) { return reinterpret_cast<const CAny*>(&s); }

class FiltreBornesDB : public ::testing::Test {
protected:
    void SetUp() override {
        CContexteDB::SetConvertisseur(&gstConvertisseurBornes);
        ASSERT_EQ(kvdbtest::sChargeFichierDB(m_clDossier, sSchema(), L"CLIENT", sCSV(), "client.fic", &m_pBase, &m_pc, &m_pdb), "");
    }
    virtual std::string sSchema() { return sSchemaClients(); }
    virtual std::string sCSV() { return sCSVClients(2000, 7); }
    void TearDown() override {
        if (m_pdb) sqlite3_close(m_pdb);
        CContexteDB::SetConvertisseur(nullptr);
    }
    INQContext* pi() { return m_pc.get(); }
    std::vector<int64_t> Rangs(const std::string& sRequete) {
        std::vector<int64_t> tab;
        sqlite3_stmt* pst = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_pdb, sRequete.c_str(), -1, &pst, nullptr), SQLITE_OK) << sRequete;
        while (pst && sqlite3_step(pst) == SQLITE_ROW) tab.push_back(sqlite3_column_int64(pst, 0));
        sqlite3_finalize(pst);
        return tab;
    }
    std::wstring sTexteSQLite(const std::string& sRequete) {
        std::wstring s;
        sqlite3_stmt* pst = nullptr;
        if (sqlite3_prepare_v2(m_pdb, sRequete.c_str(), -1, &pst, nullptr) == SQLITE_OK &&
            sqlite3_step(pst) == SQLITE_ROW)
            bDepuisUTF8(reinterpret_cast<const char*>(sqlite3_column_text(pst, 0)), &s);
        sqlite3_finalize(pst);
        return s;
    }
    static std::string sUTF8(const std::wstring& s) {
        std::string r;
        bVersUTF8(s, &r);
        return r;
    }
    int64_t nCourant() {
        int64_t n = 0;
        EXPECT_TRUE((AppelSlot<bool>(pi(), 99, &n, L"CLIENT")));
        return n;
    }
    int nEtat(int nSlot) {
        int b = -1;
        EXPECT_TRUE((AppelSlot<bool>(pi(), nSlot, &b, L"CLIENT")));
        return b;
    }
    bool bEnDehors() { return nEtat(45) != 0; }
    int nFiltreActif(int nMode) {
        int b = -1;
        EXPECT_TRUE((AppelSlot<bool>(pi(), 701, &b, L"CLIENT", nMode)));
        return b;
    }
    // The records met from the current one by steps through slot nSlot.
    std::vector<int64_t> Suite(int nSlot, const wchar_t* pszRubrique) {
        std::vector<int64_t> tab;
        while (!bEnDehors()) {
            tab.push_back(nCourant());
            if (!AppelSlot<bool>(pi(), nSlot, L"CLIENT", pszRubrique, uint64_t{128})) break;
        }
        return tab;
    }
    bool bFiltre(const wchar_t* pszRubrique, const std::wstring& sMin, const std::wstring& sMax) {
        wchar_t* psz = nullptr;
        const bool b = AppelSlot<bool>(pi(), 700, &psz, L"CLIENT", pszRubrique, pAny(sMin), pAny(sMax), uint64_t{0});
        if (psz) AppelSlot<void>(pi(), 10, psz);
        return b;
    }

    CDossierDB m_clDossier;
    std::shared_ptr<CBase> m_pBase;
    std::unique_ptr<CContexteDB> m_pc;
    sqlite3* m_pdb = nullptr;
};

// A wide text's beginning as bounds (the value, and the value followed by
// the highest character): the walks from either end and along another key
// meet exactly the records whose item begins with it.
TEST_F(FiltreBornesDB, WalksMeetTheRecordsBetweenTheBounds) {
    const std::wstring sNom = sTexteSQLite("SELECT Nom FROM CLIENT ORDER BY Nom, rowid LIMIT 1 OFFSET 1000");
    ASSERT_GE(sNom.size(), 2u);
    const std::wstring sDebut = sNom.substr(0, 2);
    std::wstring sMax = sDebut;
    sMax += static_cast<wchar_t>(0xFFFFFFFFu);
    const std::string sOu = "WHERE substr(Nom, 1, 2) = '" + sUTF8(sDebut) + "'";
    const std::vector<int64_t> tabNom = Rangs("SELECT rowid FROM CLIENT " + sOu + " ORDER BY Nom, rowid");
    ASSERT_GT(tabNom.size(), 1u);
    ASSERT_LT(tabNom.size(), 2000u);
    ASSERT_TRUE(bFiltre(L"Nom", sDebut, sMax));
    EXPECT_EQ(nFiltreActif(0), 1);

    ASSERT_TRUE((AppelSlot<bool>(pi(), 678, L"CLIENT", L"Nom", uint64_t{128})));
    EXPECT_EQ(Suite(95, L"Nom"), tabNom);
    // Back from past the end: the last record kept.
    ASSERT_TRUE((AppelSlot<bool>(pi(), 91, L"CLIENT", L"Nom", uint64_t{128})));
    EXPECT_EQ(nCourant(), tabNom.back());
    ASSERT_TRUE((AppelSlot<bool>(pi(), 679, L"CLIENT", L"Nom", uint64_t{8320})));
    EXPECT_EQ(Suite(91, L"Nom"), std::vector<int64_t>(tabNom.rbegin(), tabNom.rend()));
    // Along another key the records outside are stepped over, each tested
    // by its filter item alone (one value decoded a record, not all three;
    // those kept are read whole).
    const uint64_t nDecodees = m_pc->nValeursDecodees(L"CLIENT");
    ASSERT_TRUE((AppelSlot<bool>(pi(), 678, L"CLIENT", L"IDClient", uint64_t{128})));
    EXPECT_EQ(Suite(95, L"IDClient"), Rangs("SELECT rowid FROM CLIENT " + sOu + " ORDER BY IDClient"));
    EXPECT_LE(m_pc->nValeursDecodees(L"CLIENT") - nDecodees, 2000u + 3 * tabNom.size() + 2);
    // Counted skips stop at the last record kept.
    ASSERT_TRUE((AppelSlot<bool>(pi(), 678, L"CLIENT", L"Nom", uint64_t{128})));
    int64_t nDeplaces = 0;
    ASSERT_TRUE((AppelSlot<bool>(pi(), 681, &nDeplaces, L"CLIENT", L"Nom", INT64_MAX, uint64_t{128})));
    EXPECT_EQ(nDeplaces, static_cast<int64_t>(tabNom.size()) - 1);

    // Its item and bounds.
    wchar_t* pszRubrique = nullptr;
    ASSERT_TRUE((AppelSlot<bool>(pi(), 41, &pszRubrique, L"CLIENT")));
    ASSERT_NE(pszRubrique, nullptr);
    EXPECT_STREQ(pszRubrique, L"Nom");
    AppelSlot<void>(pi(), 10, pszRubrique);
    std::wstring sLu;
    ASSERT_TRUE((AppelSlot<bool>(pi(), 291, reinterpret_cast<CAny*>(&sLu), L"CLIENT", -1, 103)));
    EXPECT_EQ(sLu, sDebut);
    ASSERT_TRUE((AppelSlot<bool>(pi(), 291, reinterpret_cast<CAny*>(&sLu), L"CLIENT", -1, 104)));
    EXPECT_EQ(sLu, sMax);

    // Suspended: set but not applied, the whole file walked.
    ASSERT_TRUE((AppelSlot<bool>(pi(), 42, L"CLIENT", L"Nom")));
    EXPECT_EQ(nFiltreActif(0), 0);
    EXPECT_EQ(nFiltreActif(1), 1);
    ASSERT_TRUE((AppelSlot<bool>(pi(), 678, L"CLIENT", L"Nom", uint64_t{128})));
    EXPECT_EQ(Suite(95, L"Nom").size(), 2000u);
    ASSERT_TRUE((AppelSlot<bool>(pi(), 43, L"CLIENT", L"Nom")));
    EXPECT_EQ(nFiltreActif(0), 1);
    // Removed.
    ASSERT_TRUE((AppelSlot<bool>(pi(), 40, L"CLIENT", 0)));
    EXPECT_EQ(nFiltreActif(1), 0);
    EXPECT_FALSE((AppelSlot<bool>(pi(), 291, reinterpret_cast<CAny*>(&sLu), L"CLIENT", -1, 103)));
}

TEST_F(FiltreBornesDB, NumericBoundsAndRefusals) {
    ASSERT_TRUE(bFiltre(L"IDClient", L"10", L"20"));
    ASSERT_TRUE((AppelSlot<bool>(pi(), 678, L"CLIENT", L"IDClient", uint64_t{128})));
    EXPECT_EQ(Suite(95, L"IDClient"),
              Rangs("SELECT rowid FROM CLIENT WHERE IDClient BETWEEN 10 AND 20 ORDER BY IDClient"));
    // 70202: no key begins with the item; 70034: a value its type cannot hold.
    EXPECT_FALSE(bFiltre(L"Ville", L"a", L"b"));
    EXPECT_EQ(pi()->vnGetLastErrorCode(), CContexteDB::nERREUR_SANS_CLE);
    EXPECT_FALSE(bFiltre(L"IDClient", L"dix", L"20"));
    EXPECT_EQ(pi()->vnGetLastErrorCode(), CContexteDB::nERREUR_CONVERSION);
}

// 94 and 93 read the first and last equal record by the value's bytes,
// within the filter; 0x2000 takes a text as a beginning; 0x4000 stays on
// the next record when none matches.
TEST_F(FiltreBornesDB, SearchesByBytesWithOptions) {
    const std::wstring sNom = sTexteSQLite("SELECT Nom FROM CLIENT ORDER BY Nom, rowid LIMIT 1 OFFSET 700");
    const std::string sNomU = sUTF8(sNom);
    const std::vector<int64_t> tabEgaux = Rangs("SELECT rowid FROM CLIENT WHERE Nom = '" + sNomU + "' ORDER BY rowid");
    ASSERT_FALSE(tabEgaux.empty());
    const int nOctets = static_cast<int>(sNom.size() * sizeof(wchar_t));
    ASSERT_TRUE((AppelSlot<bool>(pi(), 94, L"CLIENT", L"Nom", static_cast<const void*>(sNom.c_str()), nOctets,
                                 uint64_t{0})));
    EXPECT_EQ(nCourant(), tabEgaux.front());
    EXPECT_EQ(nEtat(130), 1);
    ASSERT_TRUE((AppelSlot<bool>(pi(), 93, L"CLIENT", L"Nom", static_cast<const void*>(sNom.c_str()), nOctets,
                                 uint64_t{0})));
    EXPECT_EQ(nCourant(), tabEgaux.back());
    // A beginning (the name without its last character).
    const std::wstring sDebut = sNom.substr(0, sNom.size() - 1);
    const int64_t nPremierDebut =
        Rangs("SELECT rowid FROM CLIENT WHERE substr(Nom, 1, " + std::to_string(sDebut.size()) + ") = '" +
              sUTF8(sDebut) + "' ORDER BY Nom, rowid LIMIT 1")
            .at(0);
    ASSERT_TRUE((AppelSlot<bool>(pi(), 94, L"CLIENT", L"Nom", static_cast<const void*>(sDebut.c_str()), -1,
                                 uint64_t{0x2000})));
    EXPECT_EQ(nCourant(), nPremierDebut);
    // No match: out, or (0x4000) on the next record in the key's order.
    const std::wstring sAbsent = sNom + L"\x0001";
    const int64_t nSuivant =
        Rangs("SELECT rowid FROM CLIENT WHERE Nom > '" + sNomU + "' ORDER BY Nom, rowid LIMIT 1").at(0);
    ASSERT_TRUE((AppelSlot<bool>(pi(), 94, L"CLIENT", L"Nom", static_cast<const void*>(sAbsent.c_str()), -1,
                                 uint64_t{0})));
    EXPECT_TRUE(bEnDehors());
    ASSERT_TRUE((AppelSlot<bool>(pi(), 94, L"CLIENT", L"Nom", static_cast<const void*>(sAbsent.c_str()), -1,
                                 uint64_t{0x7000})));
    EXPECT_FALSE(bEnDehors());
    EXPECT_EQ(nEtat(130), 0);
    EXPECT_EQ(nCourant(), nSuivant);
    // An integer by its 8 bytes.
    const int64_t nID = 1234;
    ASSERT_TRUE((AppelSlot<bool>(pi(), 94, L"CLIENT", L"IDClient", static_cast<const void*>(&nID), 8, uint64_t{0})));
    EXPECT_EQ(nCourant(), Rangs("SELECT rowid FROM CLIENT WHERE IDClient = 1234").at(0));
    // Within the filter: a record outside it is not found, suspended it is.
    ASSERT_TRUE(bFiltre(L"IDClient", L"1", L"100"));
    ASSERT_TRUE((AppelSlot<bool>(pi(), 94, L"CLIENT", L"IDClient", static_cast<const void*>(&nID), 8, uint64_t{0})));
    EXPECT_TRUE(bEnDehors());
    ASSERT_TRUE((AppelSlot<bool>(pi(), 42, L"CLIENT", L"IDClient")));
    const int nSuspendues = m_pc->nRecherchesFiltreSuspendu();
    ASSERT_TRUE((AppelSlot<bool>(pi(), 94, L"CLIENT", L"IDClient", static_cast<const void*>(&nID), 8, uint64_t{0})));
    EXPECT_FALSE(bEnDehors());
    EXPECT_EQ(m_pc->nRecherchesFiltreSuspendu(), nSuspendues + 1);
}

TEST_F(FiltreBornesDB, ComparisonsInTheItemsOrder) {
    std::wstring sMax = L"Ab";
    sMax += static_cast<wchar_t>(0xFFFFFFFFu);
    const struct {
        const wchar_t* pszRubrique;
        std::wstring a, b;
        int nOrdre;
    } cas[] = {
        {L"Nom", L"Abc", L"Ab", 1},         {L"Nom", L"Abz", sMax, -1},   {L"Nom", L"Ac", sMax, 1},
        {L"Nom", L"\x00C9mile", L"Zo", 1},  // code point order, no folding on this key
        {L"IDClient", L"9", L"12", -1},     {L"IDClient", L"12", L"12", 0},
        {L"Ville", L"Lyon", L"Nice", -1},   // an item without a key: its type's order
    };
    for (const auto& c : cas) {
        int n = 99;
        ASSERT_TRUE((AppelSlot<bool>(pi(), 702, &n, L"CLIENT", c.pszRubrique, pAny(c.a), pAny(c.b))));
        EXPECT_EQ(n, c.nOrdre);
    }
    int n = 0;
    EXPECT_FALSE((AppelSlot<bool>(pi(), 702, &n, L"CLIENT", L"Absent", pAny(L"a"), pAny(L"b"))));
}

// The same file with a descending key on Ville, an 8-bit text key Code and
// a real key Prix.
class FiltreBornesAutresCles : public FiltreBornesDB {
protected:
    std::string sSchema() override {
        return "table CLIENT\n"
               "item IDClient 5\n"
               "item Ville 39 30\n"
               "item Code 2 10\n"
               "item Prix 7\n"
               "key IDClient unique\n"
               "key Ville desc\n"
               "key Code\n"
               "key Prix\n";
    }
    std::string sCSV() override {
        static const char* const kaszVilles[] = {"Lyon", "Paris", "Saint-Etienne", "S\xC3\xA8te", "Nice", "Sedan"};
        std::string s = "IDClient,Ville,Code,Prix\n";
        for (int i = 1; i <= 300; ++i)
            s += std::to_string(i) + "," + kaszVilles[(i * 7) % 6] + ",C" + std::to_string(i % 37) + "," +
                 std::to_string(i % 50) + ".5\n";
        return s;
    }
};

// Along a descending key the bounds keep what they keep along an ascending
// one: from either end, walking either way.
TEST_F(FiltreBornesAutresCles, DescendingKeyKeepsTheRecordsBetweenTheBounds) {
    std::wstring sMax = L"S";
    sMax += static_cast<wchar_t>(0xFFFFFFFFu);
    ASSERT_TRUE(bFiltre(L"Ville", L"S", sMax));
    std::vector<int64_t> tabAttendu = Rangs("SELECT rowid FROM CLIENT WHERE substr(Ville, 1, 1) = 'S' ORDER BY rowid");
    ASSERT_GT(tabAttendu.size(), 100u);
    ASSERT_TRUE((AppelSlot<bool>(pi(), 678, L"CLIENT", L"Ville", uint64_t{128})));
    std::vector<int64_t> tabAvant = Suite(95, L"Ville");
    // The order is the key's: Villes descending.
    std::vector<std::wstring> tabVilles;
    for (int64_t n : tabAvant)
        tabVilles.push_back(sTexteSQLite("SELECT Ville FROM CLIENT WHERE rowid = " + std::to_string(n)));
    EXPECT_TRUE(std::is_sorted(tabVilles.rbegin(), tabVilles.rend()));
    std::vector<int64_t> tabTrie = tabAvant;
    std::sort(tabTrie.begin(), tabTrie.end());
    EXPECT_EQ(tabTrie, tabAttendu);
    ASSERT_TRUE((AppelSlot<bool>(pi(), 679, L"CLIENT", L"Ville", uint64_t{8320})));
    EXPECT_EQ(Suite(91, L"Ville"), std::vector<int64_t>(tabAvant.rbegin(), tabAvant.rend()));
    // Along another key too.
    ASSERT_TRUE((AppelSlot<bool>(pi(), 678, L"CLIENT", L"IDClient", uint64_t{128})));
    EXPECT_EQ(Suite(95, L"IDClient"), tabAttendu);
}

// A bound an 8-bit item cannot hold fails (no '?' filter); a real searched
// by bytes is read on 4 or 8 bytes only.
TEST_F(FiltreBornesAutresCles, RefusesWhatTheItemCannotHold) {
    EXPECT_FALSE(bFiltre(L"Code", L"\x0416", L"\x0416"));
    EXPECT_EQ(pi()->vnGetLastErrorCode(), CContexteDB::nERREUR_CONVERSION);
    std::wstring sMax = L"C1";
    sMax += static_cast<wchar_t>(0xFFFFFFFFu);
    ASSERT_TRUE(bFiltre(L"Code", L"C1", sMax));
    ASSERT_TRUE((AppelSlot<bool>(pi(), 678, L"CLIENT", L"IDClient", uint64_t{128})));
    EXPECT_EQ(Suite(95, L"IDClient"),
              Rangs("SELECT rowid FROM CLIENT WHERE substr(Code, 1, 2) = 'C1' ORDER BY IDClient"));
    ASSERT_TRUE((AppelSlot<bool>(pi(), 40, L"CLIENT", 0)));
    const std::wstring sJe = L"C\x0416";
    EXPECT_FALSE((AppelSlot<bool>(pi(), 94, L"CLIENT", L"Code", static_cast<const void*>(sJe.c_str()), -1,
                                  uint64_t{0})));
    EXPECT_EQ(pi()->vnGetLastErrorCode(), CContexteDB::nERREUR_CONVERSION);

    const double d = 12.5;
    const float f = 12.5f;
    const int64_t nAttendu = Rangs("SELECT rowid FROM CLIENT WHERE Prix = 12.5 ORDER BY rowid").at(0);
    const struct {
        int nSlot;
        const void* p;
        int nTaille;
        bool bBon;
    } cas[] = {
        {94, &d, 8, true}, {94, &d, -1, true}, {94, &f, 4, true}, {94, &d, 2, false},
        {93, &d, 16, false}, {111, &d, 0, false}, {94, &d, 1 << 20, false},
    };
    for (const auto& c : cas) {
        const bool b = AppelSlot<bool>(pi(), c.nSlot, L"CLIENT", L"Prix", c.p, c.nTaille, uint64_t{0});
        EXPECT_EQ(b, c.bBon) << c.nSlot << " " << c.nTaille;
        if (b && c.nSlot == 94) EXPECT_EQ(nCourant(), nAttendu);
        if (!b) EXPECT_EQ(pi()->vnGetLastErrorCode(), CContexteDB::nERREUR_CONVERSION);
    }
}

}  // namespace kvfiltrebornestest
