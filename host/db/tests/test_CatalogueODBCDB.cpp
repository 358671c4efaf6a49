// What the ODBC driver's catalogue asks of the engine context, each through
// its raw slot: the item list (785) and the key list (786) of a declared
// data file, with array items as one item of their dimension, and the key
// tests 29, 30 and 33 of the item descriptions of a declared file (261).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/abi/INQDataSourceDescription.h"
#include "base/abi/INQUtil.h"
#include "base/abi/tests/AppelSlot.h"
#include "host/db/ContexteDB.h"
#include "host/db/tests/DossierDB.h"
#include "host/db/tests/FichierChargeDB.h"

using namespace kvdb;
using kvabitest::AppelSlot;

namespace kvcatalogueodbcdbtest {

TEST(CatalogueODBCDBSlots, OperationsAtTheirSlots) {
    using kvabitest::nSlotDe;
    const std::vector<kvabitest::STSlot> tab = {
        {"vbHListeRubrique", 785, nSlotDe(&INQContext::vbHListeRubrique)},
        {"vbHListeCle", 786, nSlotDe(&INQContext::vbHListeCle)},
        {"INQItemDescription::vbEstCleUnique", 29, nSlotDe(&INQItemDescription::vbEstCleUnique)},
        {"INQItemDescription::vbEstCleSimple", 30, nSlotDe(&INQItemDescription::vbEstCleSimple)},
        {"INQItemDescription::vbCleCroissante", 33, nSlotDe(&INQItemDescription::vbCleCroissante)},
        {"INQItemDescription::vbSetNomRubrique", 42, nSlotDe(&INQItemDescription::vbSetNomRubrique)},
    };
    EXPECT_EQ(kvabitest::sEcarts(tab), "");
}

// A client file: a unique identifier, a key with duplicates that descends,
// a plain text, an array item of dimension 3, a composite key and a lone
// element past a gap.
const char* const kszSchema =
    "table CLIENT\n"
    "item IDClient 24\n"
    "item Nom 39 40\n"
    "item Ville 39 30\n"
    "item Note_1 5\n"
    "item Note_2 5\n"
    "item Note_3 5\n"
    "item Code_2 5\n"
    "key IDClient unique\n"
    "key Ville desc\n"
    "key NomVille Nom+Ville\n";
const char* const kszCSV = "IDClient,Nom,Ville,Note_1,Note_2,Note_3,Code_2\n1,Zo\xc3\xa9,Lyon,1,2,3,4\n";

class CatalogueODBCDB : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(kvdbtest::sChargeFichierDB(m_clDossier, kszSchema, L"CLIENT", kszCSV, "client.fic", &m_pBase, &m_pc,
                                             nullptr),
                  "");
    }
    void* pi() { return static_cast<INQContext*>(m_pc.get()); }
    // The text of list slot n for a file; "!" when the slot fails.
    std::wstring sListe(int n, const wchar_t* pszFichier) {
        wchar_t* psz = nullptr;
        if (!AppelSlot<bool, wchar_t**, const wchar_t*, int>(pi(), n, &psz, pszFichier, 128)) return L"!";
        std::wstring s = psz ? psz : L"";
        AppelSlot<void, wchar_t*>(pi(), 10, psz);
        return s;
    }
    CDossierDB m_clDossier;
    std::shared_ptr<CBase> m_pBase;
    std::unique_ptr<CContexteDB> m_pc;
};

TEST_F(CatalogueODBCDB, ItemAndKeyLists) {
    // Name, key kind, engine type, size, dimension, caption; the lone
    // element past a gap is no item (as the file's descriptions say).
    EXPECT_EQ(sListe(785, L"CLIENT"),
              L"IDClient\t1\t1\t0\t0\t\r\n"
              L"Nom\t0\t29\t40\t0\t\r\n"
              L"Ville\t2\t29\t30\t0\t\r\n"
              L"Note\t0\t5\t0\t3\t");
    // Name, engine type, key kind, items.
    EXPECT_EQ(sListe(786, L"CLIENT"),
              L"IDClient\t1\t1\tIDClient\r\n"
              L"Ville\t29\t2\tVille\r\n"
              L"NomVille\t2\t2\tNom+Ville");
    EXPECT_EQ(sListe(785, L"client"), sListe(785, L"CLIENT"));
    // An unknown file: the slot fails with the context's last error.
    EXPECT_EQ(sListe(785, L"ABSENT"), L"!");
    EXPECT_EQ(AppelSlot<int>(pi(), 46), CContexteDB::nERREUR_FICHIER);
    EXPECT_EQ(sListe(786, L"ABSENT"), L"!");
    EXPECT_EQ(sListe(786, nullptr), L"!");
    EXPECT_FALSE((AppelSlot<bool, wchar_t**, const wchar_t*, int>(pi(), 785, nullptr, L"CLIENT", 128)));
}

// The file list with option 1024 names the database's views, with 256 the
// declared data files.
TEST_F(CatalogueODBCDB, ViewsOfTheFileList) {
    auto sFichiers = [&](int nOptions) {
        wchar_t* psz = nullptr;
        if (!AppelSlot<bool, wchar_t**, int>(pi(), 753, &psz, nOptions)) return std::wstring(L"!");
        std::wstring s = psz ? psz : L"";
        AppelSlot<void, wchar_t*>(pi(), 10, psz);
        return s;
    };
    EXPECT_EQ(sFichiers(1024), L"");
    std::string sErreur;
    ASSERT_TRUE(m_pBase->bEcritVue({L"V_Lyon", L"", false, true, false, L"SELECT * FROM CLIENT WHERE Ville='Lyon'",
                                    {L"CLIENT"}},
                                   false, &sErreur))
        << sErreur;
    ASSERT_TRUE(m_pBase->bEcritVue({L"V_Noms", L"", false, true, false, L"SELECT Nom FROM CLIENT", {L"CLIENT"}}, false,
                                   &sErreur))
        << sErreur;
    EXPECT_EQ(sFichiers(1024), L"V_Lyon\r\nV_Noms");
    EXPECT_EQ(sFichiers(256), L"CLIENT");
}

TEST_F(CatalogueODBCDB, KeyTestsOfItemDescriptions) {
    auto* pd = AppelSlot<INQDataSourceDescription*, const wchar_t*>(pi(), 261, L"CLIENT");
    ASSERT_NE(pd, nullptr);
    struct Attendu {
        const wchar_t* pszNom;
        bool b29, b30, b33;
        int nElements;
    };
    // Items by index: the array's later elements and the lone element have
    // no item of their own.
    const Attendu attendus[] = {
        {L"IDClient", true, true, true, 1}, {L"Nom", false, false, false, 1}, {L"Ville", false, true, false, 1},
        {L"Note", false, false, false, 3},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto* pr = AppelSlot<INQItemDescription*, int>(pd, 19, i);
        ASSERT_NE(pr, nullptr);
        EXPECT_STREQ(attendus[i].pszNom, AppelSlot<const wchar_t*>(pr, 10));
        EXPECT_EQ(attendus[i].b29, AppelSlot<bool>(pr, 29));
        EXPECT_EQ(attendus[i].b30, AppelSlot<bool>(pr, 30));
        EXPECT_EQ(attendus[i].b33, (AppelSlot<bool, int>(pr, 33, 1)));
        EXPECT_FALSE((AppelSlot<bool, int>(pr, 33, 0)));
        EXPECT_EQ(attendus[i].nElements, AppelSlot<int>(pr, 14));
        AppelSlot<void>(pr, 9);
    }
    AppelSlot<void>(pd, 9);
}

}  // namespace kvcatalogueodbcdbtest
