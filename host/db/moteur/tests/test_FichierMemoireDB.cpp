// The in-memory data files that the ODBC catalogue describes in the engine
// context and refills on each call, every step through its raw slot: the
// file and item descriptions (proxies 74 and 75: kind 94, name 42, setting
// 45; reset 85, name 42, type 43, identifier 83, options 81, size 45, no
// default 46), the context's
// add-item 258 and add-file 257, its table manager 395, the manager's data
// access of the file by name (32), the access emptied (66 with 2, 0, 0, 1),
// the file started again (530), records written through the items and read
// back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/abi/INQDataSourceDescription.h"
#include "base/abi/INQUtil.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "host/db/DescriptionFichierDB.h"
#include "host/db/moteur/GestionnaireTablesDB.h"
#include "host/db/moteur/tests/FixtureMoteurDB.h"

using kvabitest::AppelSlot;

namespace kvfichiermemoiredbtest {

TEST(FichierMemoireDBSlots, OperationsAtTheirSlots) {
    using kvabitest::nSlotDe;
    const std::vector<kvabitest::STSlot> tab = {
        {"INQContext::vpiGetTableManager", 395, nSlotDe(&INQContext::vpiGetTableManager)},
        {"INQContext::vbHRepartFichier", 530, nSlotDe(&INQContext::vbHRepartFichier)},
        {"ITableManager::vpiGetAccesFichier", 32, nSlotDe(&ITableManager::vpiGetAccesFichier)},
        {"INQDataSourceDescription::vbSetNom", 42, nSlotDe(&INQDataSourceDescription::vbSetNom)},
        {"INQDataSourceDescription::vbSetReglage45", 45, nSlotDe(&INQDataSourceDescription::vbSetReglage45)},
        {"INQDataSourceDescription::vbSetGenre", 94, nSlotDe(&INQDataSourceDescription::vbSetGenre)},
        {"INQItemDescription::vbSetValeurNulle", 46, nSlotDe(&INQItemDescription::vbSetValeurNulle)},
        {"INQItemDescription::vbSetOptions", 81, nSlotDe(&INQItemDescription::vbSetOptions)},
        {"INQItemDescription::vbSetIdentifiant", 83, nSlotDe(&INQItemDescription::vbSetIdentifiant)},
        {"INQItemDescription::vbReinitialise", 85, nSlotDe(&INQItemDescription::vbReinitialise)},
        {"INQItemDescription::vSetDefinitionTexte", 88, nSlotDe(&INQItemDescription::vSetDefinitionTexte)},
        {"INQItemDescription::vbSetComposantesCle", 89, nSlotDe(&INQItemDescription::vbSetComposantesCle)},
        {"IDataAccess::bHOuvre", 66, nSlotDe(&IDataAccess::bHOuvre)},
    };
    EXPECT_EQ(kvabitest::sEcarts(tab), "");
}

class FichierMemoireDB : public kvdbtest::FixtureMoteurDB {
protected:
    void SetUp() override {
        kvdbtest::FixtureMoteurDB::SetUp();
        m_pGestionnaire = std::make_unique<kvdb::CGestionnaireTablesDB>(m_pBase);
        m_pc = m_pGestionnaire->vpiGetContexte();
    }
    void TearDown() override {
        m_pGestionnaire.reset();
        kvdbtest::FixtureMoteurDB::TearDown();
    }
    struct Colonne {
        const wchar_t* pszNom;
        int nType;
        int nTaille;
    };
    // Describes an in-memory data file as the catalogue does, through the
    // descriptions' and the context's slots.
    bool bDecrit(const wchar_t* pszNom, const std::vector<Colonne>& tab) {
        auto* pf = kvdb::pNouvelleDescriptionFichierDB();
        auto* pr = kvdb::pNouvelleDescriptionRubriqueDB();
        AppelSlot<void>(pf, 8);
        AppelSlot<void>(pr, 8);
        bool b = AppelSlot<bool, int>(pf, 94, 1) && AppelSlot<bool, const wchar_t*>(pf, 42, pszNom) &&
                 AppelSlot<bool, int>(pf, 45, 55);
        for (const Colonne& c : tab) {
            // One description for every column, reset before each (85).
            b = b && AppelSlot<bool, int, int>(pr, 85, 0, 0) && AppelSlot<bool, const wchar_t*>(pr, 42, c.pszNom) &&
                AppelSlot<bool, int>(pr, 43, c.nType) &&
                AppelSlot<bool, const wchar_t*>(pr, 83, L"4B564E514F0000000000000000000000");
            if (c.nType == 29) b = b && AppelSlot<bool, const wchar_t*>(pr, 81, L"##FASTSORT##");
            if (c.nType == 2 || c.nType == 29) b = b && AppelSlot<bool, int>(pr, 45, c.nTaille);
            b = b && AppelSlot<bool, int>(pr, 46, -1);
            b = b && (AppelSlot<bool, INQDataSourceDescription*, INQItemDescription*>(m_pc, 258, pf, pr));
        }
        b = b && AppelSlot<bool, INQDataSourceDescription*>(m_pc, 257, pf);
        AppelSlot<void>(pr, 9);
        AppelSlot<void>(pf, 9);
        return b;
    }
    IDataAccess* piAcces(const wchar_t* pszNom, IDataAccess* piCache, CXError* pclErreur) {
        auto* pi = AppelSlot<ITableManager*>(m_pc, 395);
        return pi ? AppelSlot<IDataAccess*, const wchar_t*, IDataAccess*, CXError*>(pi, 32, pszNom, piCache, pclErreur)
                  : nullptr;
    }
    // Empties the file and starts it again, as each catalogue call does.
    bool bVide(IDataAccess* pi, const wchar_t* pszNom, CXError* pclErreur) {
        return AppelSlot<bool, int, unsigned, const wchar_t*, int, CXError*>(pi, 66, 2, 0u, nullptr, 1, pclErreur) &&
               AppelSlot<bool, const wchar_t*>(m_pc, 530, pszNom);
    }
    // One record: its values set on the items, then added (slot 26).
    void Ajoute(IDataAccess* pi, const std::vector<std::pair<const wchar_t*, CAny>>& tab) {
        for (const auto& [psz, v] : tab) {
            IItemData* pItem = AppelSlot<IItemData*>(pi, 3, psz);
            ASSERT_NE(pItem, nullptr);
            EXPECT_TRUE((AppelSlot<bool, int, const CAny*>(pItem, 4, -1, &v)));
        }
        AppelSlot<void, unsigned long, void*, void*>(pi, 26, 0ul, nullptr, nullptr);
    }
    static CAny Texte(const wchar_t* psz) {
        CAny v;
        v.SetPSTRX(psz);
        return v;
    }
    static CAny Entier(int32_t n) {
        CAny v;
        v.__SetType(ANYTYPE_KLI4);
        v.SetValue(&n);
        return v;
    }
    std::unique_ptr<kvdb::CGestionnaireTablesDB> m_pGestionnaire;
    INQContextExtended* m_pc = nullptr;
};

TEST_F(FichierMemoireDB, DescribedEmptiedAndRefilled) {
    ASSERT_EQ(AppelSlot<ITableManager*>(m_pc, 395), m_pGestionnaire.get());
    const std::vector<Colonne> colonnes = {
        {L"TABLE_NAME", 29, 512}, {L"TABLE_TYPE", 29, 512}, {L"REMARKS", 2, 512}, {L"ORDINAL", 5, 0}, {L"SEQ", 3, 0}};
    ASSERT_TRUE(bDecrit(L"__ODBC_SQL_TABLES__", colonnes));
    // Not a data file of the database: no file list entry, no disk file.
    wchar_t* pszListe = nullptr;
    ASSERT_TRUE((AppelSlot<bool, wchar_t**, int>(m_pc, 753, &pszListe, 0)));
    EXPECT_EQ(std::wstring(pszListe ? pszListe : L"").find(L"__ODBC"), std::wstring::npos);
    AppelSlot<void, wchar_t*>(m_pc, 10, pszListe);

    CXError clErreur(static_cast<const _stMyModuleInfo*>(nullptr));
    IDataAccess* pi = piAcces(L"__odbc_sql_tables__", nullptr, &clErreur);
    ASSERT_NE(pi, nullptr);
    ASSERT_TRUE(bVide(pi, L"__ODBC_SQL_TABLES__", &clErreur));
    ASSERT_NO_FATAL_FAILURE(Ajoute(pi, {{L"TABLE_NAME", Texte(L"Client")}, {L"TABLE_TYPE", Texte(L"TABLE")},
                                        {L"ORDINAL", Entier(1)}, {L"SEQ", Entier(7)}}));
    ASSERT_NO_FATAL_FAILURE(Ajoute(pi, {{L"TABLE_NAME", Texte(L"Zo\u00e9")}, {L"TABLE_TYPE", Texte(L"VIEW")}}));
    EXPECT_EQ(tabLignes(pi, {L"TABLE_NAME", L"TABLE_TYPE", L"REMARKS", L"ORDINAL", L"SEQ"}),
              (std::vector<std::string>{"Client|TABLE|NULL|1|7", "Zo\xc3\xa9|VIEW|NULL|NULL|NULL"}));

    // The next call hands its cached access back and gets the same one,
    // emptied and refilled; the first caller's reference still reads it.
    IDataAccess* pi2 = piAcces(L"__ODBC_SQL_TABLES__", pi, &clErreur);
    ASSERT_EQ(pi2, pi);
    ASSERT_TRUE(bVide(pi2, L"__ODBC_SQL_TABLES__", &clErreur));
    EXPECT_TRUE(tabLignes(pi2, {L"TABLE_NAME"}).empty());
    ASSERT_NO_FATAL_FAILURE(Ajoute(pi2, {{L"TABLE_NAME", Texte(L"Commande")}}));
    EXPECT_EQ(tabLignes(pi, {L"TABLE_NAME", L"TABLE_TYPE"}), (std::vector<std::string>{"Commande|NULL"}));
    EXPECT_GE(pi2->dwRelease(), 1u);
    EXPECT_GE(pi->dwRelease(), 1u);  // the manager keeps its own

    // Described again with other items (the next connection): a new access.
    ASSERT_TRUE(bDecrit(L"__ODBC_SQL_TABLES__", {{L"AUTRE", 5, 0}}));
    IDataAccess* pi3 = piAcces(L"__ODBC_SQL_TABLES__", nullptr, &clErreur);
    ASSERT_NE(pi3, nullptr);
    EXPECT_NE(AppelSlot<IItemData*>(pi3, 3, L"AUTRE"), nullptr);
    pi3->dwRelease();
}

TEST_F(FichierMemoireDB, RefusedDescriptionsAndUnknownFiles) {
    // No name, an item type without a stand-in form.
    EXPECT_FALSE(bDecrit(L"", {{L"A", 5, 0}}));
    EXPECT_FALSE(bDecrit(L"T", {{L"A", 99, 0}}));
    auto* pf = kvdb::pNouvelleDescriptionFichierDB();
    AppelSlot<void>(pf, 8);
    EXPECT_FALSE((AppelSlot<bool, int>(pf, 94, 7)));
    AppelSlot<void>(pf, 9);
    // Unknown name: null with the error; 530 on it fails too.
    CXError clErreur(static_cast<const _stMyModuleInfo*>(nullptr));
    EXPECT_EQ(piAcces(L"__ABSENT__", nullptr, &clErreur), nullptr);
    EXPECT_EQ(clErreur.nGetUserErrorCode(), static_cast<unsigned>(kvdb::CContexteDB::nERREUR_FICHIER));
    EXPECT_FALSE((AppelSlot<bool, const wchar_t*>(m_pc, 530, L"__ABSENT__")));
    // A file described without items has no access.
    ASSERT_TRUE(bDecrit(L"VIDE", {}));
    EXPECT_EQ(piAcces(L"VIDE", nullptr, &clErreur), nullptr);
    // A data file of the database is reached as a table access.
    IDataAccess* pi = piAcces(L"Client", nullptr, &clErreur);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(tabLignes(pi, {L"Nom"}).size(), 8u);
    pi->dwRelease();
    // A context of its own belongs to no table manager.
    kvdb::CContexteDB c(m_pBase);
    EXPECT_EQ(AppelSlot<ITableManager*>(static_cast<INQContext*>(&c), 395), nullptr);
}

}  // namespace kvfichiermemoiredbtest
