// The engine stand-in's table manager running SQL texts through the SQL
// module as the engine context's users (the ODBC driver) reach it: the
// library shop loads kv250sql64 itself from the virtual machine's directory,
// the context gives its table manager (INQContext slot 395) and the manager
// runs a text (ITableManager slot 43), each called by its raw slot.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/abi/IDataAccess.h"
#include "base/abi/INQContext.h"
#include "base/abi/ITableDesc.h"
#include "base/abi/ITableManager.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/values/Any.h"
#include "host/db/ChargeurDB.h"
#include "host/db/ContexteDB.h"
#include "host/db/moteur/GestionnaireTablesDB.h"
#include "host/driver/ModulesBoutique.h"
#include "host/kvsql/SessionSQL.h"
#include "host/services/HostServices.h"
#include "host/tests/partage/ValeursMoteurDB.h"

namespace {

template <typename R = void, typename... A>
R AppelSlotBrut(void* pi, int n, A... a) {
    using PFN = R (*)(void*, A...);
    return reinterpret_cast<PFN>((*reinterpret_cast<void***>(pi))[n])(pi, a...);
}

constexpr int kSLOT_CONTEXTE_TABLEMANAGER = 395;
constexpr int kSLOT_TABLEMANAGER_EXECUTESQL = 43;
constexpr int kSLOT_CONTEXTE_NBAFFECTES = 780;
constexpr int kSLOT_CONTEXTE_VARIABLE = 781;

// The directory of the virtual machine library this process holds.
std::string sRepertoireVMEssai() {
    Dl_info info{};
    dladdr(reinterpret_cast<void*>(kvhost::LibShop), &info);
    return std::filesystem::path(info.dli_fname).parent_path().string();
}

// The shop loads the SQL module itself, from the machine's directory, the
// first time its query manager is asked for.
TEST(GestionnaireExecuteSQL, LaBoutiqueChargeLeModuleSQL) {
    kvhost::DechargeModuleBoutique(28);
    ILibShop* piShop = kvhost::LibShop();
    ASSERT_EQ(piShop->hGetLibrairie(28), nullptr);
    void* pi = piShop->pQueryProxy(30, 28, L"RequeteManager", nullptr);
    ASSERT_NE(pi, nullptr);
    AppelSlotBrut(pi, 6);  // Release
    void* h = piShop->hGetLibrairie(28);
    ASSERT_NE(h, nullptr);
    Dl_info info{};
    ASSERT_NE(dladdr(dlsym(h, "pQueryProxy"), &info), 0);
    EXPECT_EQ(std::filesystem::path(info.dli_fname).parent_path().string(), sRepertoireVMEssai());
    EXPECT_NE(kvhost::ModuleBoutique(28), nullptr);
    kvhost::DechargeModuleBoutique(28);
}

class GestionnaireExecuteSQLBase : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string sDossier = std::string(std::getenv("TEST_TMPDIR") ? std::getenv("TEST_TMPDIR") : "/tmp") +
                                     "/gestionnaire-execute-sql";
        std::filesystem::remove_all(sDossier);
        std::filesystem::create_directories(std::filesystem::path(sDossier).parent_path());
        kvdb::SChargement ch;
        ch.sDossier = sDossier;
        ch.sSchema = "table Ville\nitem IDVille 25\nitem Nom 2 30\nitem Habitants 25\nkey IDVille unique\n";
        ch.mapCSV[L"Ville"] = "IDVille,Nom,Habitants\n1,Lyon,522000\n2,Nantes,320000\n3,Arles,51000\n4,Brest,\n";
        std::string sErreur;
        m_pBase = kvdb::pCharge(ch, &sErreur);
        ASSERT_NE(m_pBase, nullptr) << sErreur;
        m_piShop = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::LibShop();
        m_pGestionnaire = std::make_unique<kvdb::CGestionnaireTablesDB>(m_pBase);
        m_pContexte = std::make_unique<kvdb::CContexteDB>(m_pBase);
        m_pContexte->SetTableManager(m_pGestionnaire.get());
    }
    void TearDown() override {
        m_pContexte.reset();
        m_pGestionnaire.reset();
        kvhost::DechargeModuleBoutique(28);
        CInformationDLL::ms_piLibShop = m_piShop;
    }
    // The context's table manager, through its slot.
    void* piGestionnaire() {
        return AppelSlotBrut<ITableManager*>(static_cast<INQContext*>(m_pContexte.get()), kSLOT_CONTEXTE_TABLEMANAGER);
    }
    IDataAccess* piExecute(const wchar_t* pszTexte, unsigned nFlags, CXError* pclErreur) {
        return AppelSlotBrut<IDataAccess*>(piGestionnaire(), kSLOT_TABLEMANAGER_EXECUTESQL, L"SQLODBC", pszTexte,
                                           nFlags, pclErreur);
    }

    std::shared_ptr<kvdb::CBase> m_pBase;
    std::unique_ptr<kvdb::CGestionnaireTablesDB> m_pGestionnaire;
    std::unique_ptr<kvdb::CContexteDB> m_pContexte;
    ILibShop* m_piShop = nullptr;
};

std::vector<std::wstring> LignesExecuteSQL(IDataAccess* pi) {
    std::vector<std::wstring> a;
    std::vector<IItemData*> tabRubriques;
    for (unsigned i = 0;; ++i) {
        IItemData* p = pi->piGetItemDataIndice(i);
        if (!p) break;
        tabRubriques.push_back(p);
    }
    for (pi->xParseFirst(nullptr, 0); !pi->bGetHEnDehors(); pi->xParseNext(nullptr, 0, 0)) {
        std::wstring s;
        for (IItemData* p : tabRubriques) {
            CAny v;
            p->bGetValeur(&v, -1, 0);
            const auto t = kvhost::sTexteValeur(v);
            s += (s.empty() ? L"" : L"|") + (t ? *t : std::wstring(L"NULL"));
        }
        a.push_back(s);
    }
    return a;
}

TEST_F(GestionnaireExecuteSQLBase, LeContexteDonneSonGestionnaireQuiExecuteUnTexte) {
    ASSERT_EQ(piGestionnaire(), static_cast<ITableManager*>(m_pGestionnaire.get()));
    for (unsigned nFlags : {0u, 0x60000u}) {
        CXError clErreur(nullptr);
        IDataAccess* pi = piExecute(L"SELECT Nom, Habitants FROM Ville WHERE IDVille > 1 ORDER BY IDVille", nFlags,
                                    &clErreur);
        ASSERT_NE(pi, nullptr) << nFlags;
        EXPECT_EQ(LignesExecuteSQL(pi), (std::vector<std::wstring>{L"Nantes|320000", L"Arles|51000", L"Brest|NULL"}));
        pi->dwRelease();
    }
    // A statement without result set: null, no error; its change is there,
    // and the context tells how many records it wrote.
    CXError clErreur(nullptr);
    EXPECT_EQ(piExecute(L"UPDATE Ville SET Habitants = 140000 WHERE Nom = 'Brest'", 0, &clErreur), nullptr);
    EXPECT_FALSE(clErreur.bEstErreur());
    auto* piContexte = static_cast<INQContext*>(m_pContexte.get());
    EXPECT_EQ(AppelSlotBrut<int64_t>(piContexte, kSLOT_CONTEXTE_NBAFFECTES), 1);
    EXPECT_EQ(piExecute(L"DELETE FROM Ville WHERE IDVille < 3", 0, &clErreur), nullptr);
    EXPECT_EQ(AppelSlotBrut<int64_t>(piContexte, kSLOT_CONTEXTE_NBAFFECTES), 2);
    IDataAccess* pi = piExecute(L"SELECT Habitants FROM Ville WHERE IDVille = 4", 0, &clErreur);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(LignesExecuteSQL(pi), std::vector<std::wstring>{L"140000"});
    pi->dwRelease();
}

// The reads of the driver's cursor on a result (flags 0x2081): first,
// last, forward by a count, back one, a row by its number; outside the rows
// past either end; the record count.
TEST_F(GestionnaireExecuteSQLBase, LecturesPositionneesDuResultat) {
    CXError clErreur(nullptr);
    IDataAccess* pi = piExecute(L"SELECT Nom FROM Ville ORDER BY IDVille", 0, &clErreur);
    ASSERT_NE(pi, nullptr);
    IItemData* piNom = pi->piGetItemData(L"Nom");
    ASSERT_NE(piNom, nullptr);
    auto Nom = [&]() -> std::wstring {
        if (pi->bGetHEnDehors()) return L"(dehors)";
        CAny v;
        piNom->bGetValeur(&v, -1, 0);
        return kvhost::sTexteValeur(v).value_or(L"NULL");
    };
    EXPECT_EQ(pi->xllHNbEnr(1, 0), 4);
    const struct {
        int nSens;
        long n;
        const wchar_t* pszNom;
    } aPas[] = {
        {0, 0, L"Lyon"},  {2, 2, L"Arles"}, {3, 0, L"Nantes"}, {1, 0, L"Brest"},    {4, 2, L"Nantes"},
        {2, -1, L"Lyon"}, {4, 4, L"Brest"}, {2, 1, L"(dehors)"}, {4, 5, L"(dehors)"}, {4, 0, L"(dehors)"},
        {4, 1, L"Lyon"},  {3, 0, L"(dehors)"},
    };
    for (const auto& p : aPas) {
        CXError e(nullptr);
        pi->bHLitxxx(L"", static_cast<CTableE::ePARSEDIRECTION>(p.nSens), p.n, 0x2081, &e);
        EXPECT_EQ(Nom(), p.pszNom) << p.nSens << " " << p.n;
    }
    pi->dwRelease();
}

// Variable 64: the last automatic identifier, after an INSERT into a table
// whose key is automatic; other variables are refused.
TEST_F(GestionnaireExecuteSQLBase, VariableDernierIdentifiantAutomatique) {
    kvdb::CContexteDB::SetConvertisseur(&kvhosttest::gstConvertisseurEssai);
    CXError clErreur(nullptr);
    EXPECT_EQ(piExecute(L"CREATE TABLE Pays (IDPays BIGINT AUTO_INCREMENT PRIMARY KEY, Nom VARCHAR(20))", 0,
                        &clErreur),
              nullptr);
    EXPECT_FALSE(clErreur.bEstErreur()) << kvhost::sUTF8(clErreur.pszGetSystemErrorMessage() ? clErreur.pszGetSystemErrorMessage() : L"");
    EXPECT_EQ(piExecute(L"INSERT INTO Pays (Nom) VALUES ('France')", 0, &clErreur), nullptr);
    EXPECT_EQ(piExecute(L"INSERT INTO Pays (Nom) VALUES ('Chili')", 0, &clErreur), nullptr);
    auto* piContexte = static_cast<INQContext*>(m_pContexte.get());
    CAny v;
    ASSERT_TRUE(AppelSlotBrut<bool>(piContexte, kSLOT_CONTEXTE_VARIABLE, 64, &v));
    EXPECT_EQ(kvhost::sTexteValeur(v).value_or(L"NULL"), L"2");
    EXPECT_FALSE(AppelSlotBrut<bool>(piContexte, kSLOT_CONTEXTE_VARIABLE, 63, &v));
    kvdb::CContexteDB::SetConvertisseur(nullptr);
}

TEST_F(GestionnaireExecuteSQLBase, UnTexteRefuseRemplitLErreur) {
    CXError clErreur(nullptr);
    EXPECT_EQ(piExecute(L"SELEC Nom FROM Ville", 0, &clErreur), nullptr);
    EXPECT_TRUE(clErreur.bEstErreur() || clErreur.nGetUserErrorCode() != 0);
    // Without a library shop the manager says the module is missing.
    CInformationDLL::ms_piLibShop = nullptr;
    CXError clSansBoutique(nullptr);
    EXPECT_EQ(piExecute(L"SELECT Nom FROM Ville", 0, &clSansBoutique), nullptr);
    EXPECT_NE(clSansBoutique.nGetUserErrorCode(), 0u);
}

}  // namespace
