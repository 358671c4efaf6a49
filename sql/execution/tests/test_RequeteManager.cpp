// The query manager over tables of the engine stand-in: its slots called
// raw, the run of a text (statements skipped or run, errors with their
// internal location, line and column, the end of query on every way out),
// preparation, the flag rules and the DUAL access of the table supplier.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/abi/ICommandeSql.h"
#include "base/abi/IDataAccess.h"
#include "base/abi/ITTableau.h"
#include "base/abi/ITableDesc.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "base/resources/accesdllres.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "base/testing/AnyVMTestOutils.h"
#include "base/utilitaires/CompatAnsiUnicode.h"
#include "host/db/ChargeurDB.h"
#include "host/db/moteur/GestionnaireTablesDB.h"
#include "host/db/moteur/NQUtilDB.h"
#include "host/services/HostVM.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/RequeteManager.h"
#include "sql/module/SQLManager.h"
#include "sql/planner/JoinPlanifier.h"
#include "sql/planner/OptimizerTree.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/testing/FixtureBaseSQL.h"
#include "sql/testing/LectureAccesSQL.h"

namespace {

using kvabitest::AppelSlot;

// The engine stand-in's table manager, counting its ends of query; it can
// refuse memory accesses.
class CGestionnaireTest final : public kvdb::CGestionnaireTablesDB {
public:
    using CGestionnaireTablesDB::CGestionnaireTablesDB;
    void vFinRequete() override {
        ++nFin;
        CGestionnaireTablesDB::vFinRequete();
    }
    IDataAccess* vpiCreeAccesMemoire(INQTableDescription* pi, int n) override {
        return bRefuseMemoire ? nullptr : CGestionnaireTablesDB::vpiCreeAccesMemoire(pi, n);
    }
    // A refusal that the engine tells by its own error code only.
    IDataAccess* vpiOuvreTable(const wchar_t* pszTable, const CTableauView* pclVues, int n1, int n2, int n3,
                               int nOption, int bServeur, CXError* pclErreur) override {
        if (!bRefuseTable)
            return CGestionnaireTablesDB::vpiOuvreTable(pszTable, pclVues, n1, n2, n3, nOption, bServeur, pclErreur);
        pclErreur->SetUserError(&gstMyModuleInfo28, 70000123);
        return nullptr;
    }
    // The names statements are executed under, in order.
    bool vbExecuteRequete(IDataAccess** ppiSortie, ICommandeSql* piRequete, const wchar_t* pszNom,
                          const wchar_t* pszTexte, unsigned nFlags, IDataAccess* piSource, int bGroupe,
                          CXError* pclErreur) override {
        tabNoms.emplace_back(pszNom ? pszNom : L"");
        return CGestionnaireTablesDB::vbExecuteRequete(ppiSortie, piRequete, pszNom, pszTexte, nFlags, piSource,
                                                       bGroupe, pclErreur);
    }
    int nFin = 0;
    bool bRefuseMemoire = false;
    bool bRefuseTable = false;
    std::vector<std::wstring> tabNoms;
};

// The internal location of a module error ("IEKV250SQL=1.14").
std::wstring sLieu(const CXError& e) {
    const wchar_t* psz = e.pszGetDebugMessage();
    if (!psz) return L"";
    std::wstring s(psz);
    const size_t a = s.find(L'=');
    const size_t b = s.find(L'\r');
    return a == std::wstring::npos ? L"" : s.substr(a + 1, b == std::wstring::npos ? std::wstring::npos : b - a - 1);
}

std::wstring sMessage(const CXError& e) { return e.pszGetUserMessage() ? e.pszGetUserMessage() : L""; }

// A statement's text as it writes it again.
std::wstring sSQL(ICommandeSql* pi) {
    CXYString<wchar_t> s;
    pi->vbGetSQL(&s, 0);
    return std::wstring(s.pszGet() ? s.pszGet() : L"");
}

// Parameter values given by position.
class CValeurs final : public ITTableau<CAny&> {
public:
    int vnGetVersionITTableau() override { return 1; }
    void vRelease() override {}
    int vnGetNbElement() override { return static_cast<int>(m_tab.size()); }
    CAny& vGetElement(int i) override { return m_tab[static_cast<size_t>(i)]; }
    std::vector<CAny> m_tab;
};

class RequeteManager : public CFixtureBaseSQL<CGestionnaireTest> {
protected:
    void SetUp() override {
        CFixtureBaseSQL::SetUp();
        if (HasFatalFailure()) return;
        ChargeTable("table A\nitem ID 25\nitem NOM 2 20\nkey ID unique\n", L"A", "ID,NOM\n1,un\n2,deux\n3,trois\n");
    }

    // Runs a text through slot 10 (the text passed by address, as a class
    // with a destructor is); the error is left in m_clErreur.
    IDataAccess* Execute(const std::wstring& sTexte, int nFlags = 0) {
        m_clErreur.RAZ();
        CXYString<wchar_t> s(sTexte.c_str());
        return AppelSlot<IDataAccess*>(static_cast<IRequeteManager*>(&m_clManager), 10, &m_clErreur, L"REQ", nFlags,
                                       &CCompatAnsiUnicode::Unicode, static_cast<ITableManager*>(m_pGestionnaire.get()),
                                       &s, static_cast<INAQueryParametersValue*>(nullptr),
                                       static_cast<const IQueryExecution*>(nullptr));
    }

    CRequeteManager m_clManager;
    CXError m_clErreur{&gstMyModuleInfo28};
};

TEST_F(RequeteManager, FixedSlotsAnswerTheirConstants) {
    void* pi = static_cast<IRequeteManager*>(&m_clManager);
    EXPECT_EQ(AppelSlot<int>(pi, 0), 2);
    EXPECT_EQ(AppelSlot<int>(pi, 1), 2);
    EXPECT_EQ(AppelSlot<int>(pi, 2), 28);
    EXPECT_EQ(AppelSlot<int>(pi, 7), 1);
    EXPECT_EQ(AppelSlot<void*>(pi, 8, 30), nullptr);
    EXPECT_EQ(AppelSlot<int>(pi, 9), 1);
    EXPECT_EQ(AppelSlot<void*>(pi, 27, nullptr, nullptr, nullptr), nullptr);  // vpiRechercheOptimisation
}

// Each failure answers null with 28000002 at its location, and the end of
// query is called once per run whatever the way out.
TEST_F(RequeteManager, TextRunErrorsCarryTheirLocationAndEndTheQuery) {
    struct SCas {
        const wchar_t* pszTexte;
        unsigned nCode;
        const wchar_t* pszLieu;
    } tab[] = {
        {L"", SQLERR_REQUETE, L"1.14"},
        {L"   \n  ", SQLERR_REQUETE, L"1.14"},
        {L"SELECT ID FORM A", SQLERR_REQUETE, L"1.7"},
        // A parameter without values given.
        {L"SELECT ID FROM A WHERE ID = {p}", SQLERR_REQUETE, L"1.7"},
        // The statements run are told by their answers: a SELECT or
        // EXPLAIN that is not last is skipped, any other statement runs in
        // its turn (a DROP of a missing table fails its check, a GRANT on local
        // files is refused at its check).
        {L"SELECT ID FROM A; DROP TABLE Z", SQLERR_REQUETE, L"1.12"},
        {L"DROP TABLE Z; SELECT ID FROM A", SQLERR_REQUETE, L"1.12"},
        {L"GRANT SELECT ON A TO U; SELECT ID FROM A", SQLERR_REQUETE, L"1.12"},
    };
    int nFin = 0;
    for (const SCas& c : tab) {
        EXPECT_EQ(Execute(c.pszTexte), nullptr) << c.pszTexte;
        EXPECT_EQ(m_clErreur.nGetUserErrorCode(), c.nCode) << c.pszTexte;
        if (c.pszLieu) EXPECT_EQ(sLieu(m_clErreur), c.pszLieu) << c.pszTexte;
        EXPECT_EQ(m_pGestionnaire->nFin, ++nFin) << c.pszTexte;
    }
}

// A SELECT runs through the local path: its rows in ORDER BY order, the
// end of query called once; of several statements the last SELECT runs.
TEST_F(RequeteManager, SelectRunsLocally) {
    ActivePlanificateur();
    struct SCas {
        const wchar_t* pszTexte;
        const wchar_t* pszColonne;
        std::vector<std::wstring> tabLignes;
    } tab[] = {
        {L"SELECT ID FROM A ORDER BY ID DESC", L"ID", {L"3", L"2", L"1"}},
        {L"EXPLAIN SELECT ID FROM A; SELECT NOM FROM A ORDER BY NOM", L"NOM", {L"deux", L"trois", L"un"}},
    };
    int nFin = 0;
    for (const SCas& c : tab) {
        IDataAccess* pi = Execute(c.pszTexte);
        EXPECT_EQ(m_pGestionnaire->nFin, ++nFin) << c.pszTexte;
        ASSERT_NE(pi, nullptr) << c.pszTexte << ": " << sMessage(m_clErreur).size();
        IItemData* piItem = pi->piGetItemData(c.pszColonne);
        ASSERT_NE(piItem, nullptr);
        EXPECT_EQ(tabLitItem(pi, piItem), c.tabLignes) << c.pszTexte;
        pi->dwRelease();
    }
}

// Each UNION part runs under "UNION_SRC<n>_<part>", n from 1 in the order
// written, before the statement itself runs as "UNION_SRC0_<statement>".
TEST_F(RequeteManager, UnionPartsRunUnderTheirNames) {
    ActivePlanificateur();
    IDataAccess* pi = Execute(L"SELECT ID FROM A UNION ALL SELECT ID FROM A WHERE ID > 1 UNION ALL SELECT ID FROM A "
                              L"WHERE ID = 3");
    ASSERT_NE(pi, nullptr) << m_clErreur.nGetUserErrorCode() << " " << sLieu(m_clErreur).size();
    int n = 0;
    for (pi->xParseFirst(nullptr, 0); !pi->bGetHEnDehors(); pi->xParseNext(nullptr, 0, 0)) ++n;
    EXPECT_EQ(n, 6);
    pi->dwRelease();
    const std::vector<std::wstring>& tab = m_pGestionnaire->tabNoms;
    ASSERT_GE(tab.size(), 3u);
    EXPECT_EQ(tab[0].rfind(L"UNION_SRC1_", 0), 0u) << tab[0];
    EXPECT_EQ(tab[1].rfind(L"UNION_SRC2_", 0), 0u) << tab[1];
    EXPECT_EQ(tab[2].rfind(L"UNION_SRC0_", 0), 0u) << tab[2];
    EXPECT_NE(tab[0], tab[1]);
}

// A table the engine refuses to open is its error, even told by its code
// alone; a table it does not know is no access.
TEST_F(RequeteManager, TableRefusedByTheEngineIsAnError) {
    EXPECT_EQ(CRequeteManager::xpiGetNewDataAccess(m_pGestionnaire.get(), nullptr, L"Absente", nullptr, nullptr, 0, 1,
                                                   0),
              nullptr);
    m_pGestionnaire->bRefuseTable = true;
    EXPECT_THROW(CRequeteManager::xpiGetNewDataAccess(m_pGestionnaire.get(), nullptr, L"A", nullptr, nullptr, 0, 1, 0),
                 _CXErrorModule28);
}

TEST_F(RequeteManager, ParseErrorGivesLineAndColumnUnlessAskedNot) {
    // The line message in the module's language (French or English).
    const auto bLigne3 = [](const std::wstring& s) {
        return s.find(L"Ligne 3, colonne 12") != std::wstring::npos || s.find(L"Line 3, column 12") != std::wstring::npos;
    };
    const std::wstring sTexte = L"SELECT ID\nFROM A\nWHERE ID = = 3";
    EXPECT_EQ(Execute(sTexte), nullptr);
    EXPECT_TRUE(bLigne3(sMessage(m_clErreur))) << testing::PrintToString(sMessage(m_clErreur));
    EXPECT_NE(sMessage(m_clErreur).find(L"<REQ>"), std::wstring::npos);
    EXPECT_EQ(Execute(sTexte, 0x800000), nullptr);
    EXPECT_FALSE(bLigne3(sMessage(m_clErreur))) << sMessage(m_clErreur);
}

// Two statements past 70 000 characters: the long SELECT first is skipped,
// the second is cut out of the text and run.
TEST_F(RequeteManager, LongTextWithTwoStatements) {
    std::wstring s = L"SELECT ID FROM A WHERE ID IN (0";
    for (int i = 1; s.size() < 70000; ++i) s += L"," + std::to_wstring(i);
    s += L");\nDROP TABLE Z";
    ASSERT_GT(s.size(), 70000u);
    EXPECT_EQ(Execute(s), nullptr);
    // The DROP ran: its missing table fails the check.
    EXPECT_EQ(m_clErreur.nGetUserErrorCode(), SQLERR_REQUETE);
    EXPECT_EQ(sLieu(m_clErreur), L"1.12");
    EXPECT_EQ(m_pGestionnaire->nFin, 1);
}

TEST_F(RequeteManager, PrepareChecksTheFirstStatement) {
    CXError clErreur(&gstMyModuleInfo28);
    ICommandeSql* pi = m_clManager.piPrepare(m_pGestionnaire.get(), L"P", CXYString<wchar_t>(L"SELECT ID, NOM FROM A"),
                                             0, &clErreur);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->eGetType(), 1);
    pi->dwExternalRelease();
    const struct {
        const wchar_t* pszTexte;
        const wchar_t* pszLieu;
    } tab[] = {{L"SELECT ID FROM", L"1.19"}, {L"", L"1.20"}};
    for (const auto& c : tab) {
        clErreur.RAZ();
        EXPECT_EQ(m_clManager.piPrepare(m_pGestionnaire.get(), L"P", CXYString<wchar_t>(c.pszTexte), 0, &clErreur),
                  nullptr);
        EXPECT_EQ(clErreur.nGetUserErrorCode(), SQLERR_REQUETE) << c.pszTexte;
        EXPECT_EQ(sLieu(clErreur), c.pszLieu) << c.pszTexte;
    }
}

TEST_F(RequeteManager, EditorAnalysisHoldsEveryStatement) {
    CXError clErreur(&gstMyModuleInfo28);
    ITTableau<ICommandeSql*>* pi = m_clManager.piStartAnalyseEdition(
        &clErreur, m_pGestionnaire.get(), CXYString<wchar_t>(L"SELECT ID FROM A; DROP TABLE A"), 0);
    ASSERT_NE(pi, nullptr);
    ASSERT_EQ(pi->vnGetNbElement(), 2);
    EXPECT_EQ(pi->vGetElement(0)->eGetType(), 1);
    EXPECT_EQ(pi->vGetElement(1)->eGetType(), 7);
    pi->vRelease();
    for (const auto& c : {std::pair{L"SELECT FROM", L"1.10"}, std::pair{L"", L"1.18"}}) {
        clErreur.RAZ();
        EXPECT_EQ(m_clManager.piStartAnalyseEdition(&clErreur, m_pGestionnaire.get(), CXYString<wchar_t>(c.first), 0),
                  nullptr);
        EXPECT_EQ(sLieu(clErreur), c.second) << c.first;
    }
}

// Values go into a duplicate of a SELECT; without values, or for a
// statement without parameters to replace, the statement itself comes back.
TEST_F(RequeteManager, ParameterValuesGoIntoADuplicate) {
    CValeurs clValeurs;
    CXError clErreur(&gstMyModuleInfo28);
    ITTableau<ICommandeSql*>* piTab = m_clManager.piStartAnalyseEdition(
        &clErreur, m_pGestionnaire.get(), CXYString<wchar_t>(L"SELECT NOM FROM A WHERE ID = ?; DROP TABLE A"), 0);
    ASSERT_NE(piTab, nullptr);
    ICommandeSql* piSelect = piTab->vGetElement(0);
    ICommandeSql* piDrop = piTab->vGetElement(1);
    ICommandeSql* pi = m_clManager.vpiRemplaceParameters(piSelect, clValeurs, clErreur);
    EXPECT_EQ(pi, piSelect);
    pi->dwExternalRelease();
    clValeurs.m_tab.push_back(AnyI4(2));
    pi = m_clManager.vpiRemplaceParameters(piSelect, clValeurs, clErreur);
    ASSERT_NE(pi, nullptr);
    EXPECT_NE(pi, piSelect);
    EXPECT_EQ(pi->eGetType(), 1);
    EXPECT_NE(sSQL(piSelect), sSQL(pi));
    pi->dwExternalRelease();
    pi = m_clManager.vpiRemplaceParameters(piDrop, clValeurs, clErreur);
    EXPECT_EQ(pi, piDrop);
    pi->dwExternalRelease();
    piTab->vRelease();
}

// The values of a write statement go into its duplicate: an INSERT column
// whose only value is a parameter without value goes, an UPDATE left with
// no SET entry is refused (89), a DELETE takes its WHERE value; the
// statement analysed keeps its parameters.
TEST_F(RequeteManager, ParameterValuesGoIntoWriteDuplicates) {
    CXError clErreur(&gstMyModuleInfo28);
    // Each statement analysed on its own, so that its parameters count from 1.
    std::vector<ITTableau<ICommandeSql*>*> tabAnalyses;
    auto piAnalyse = [&](const wchar_t* pszTexte) -> ICommandeSql* {
        ITTableau<ICommandeSql*>* pi = m_clManager.piStartAnalyseEdition(&clErreur, m_pGestionnaire.get(),
                                                                         CXYString<wchar_t>(pszTexte), 0);
        if (!pi) return nullptr;
        tabAnalyses.push_back(pi);
        return pi->vGetElement(0);
    };
    ICommandeSql* piInsert = piAnalyse(L"INSERT INTO A (ID, NOM) VALUES (?, ?)");
    ICommandeSql* piUpdate = piAnalyse(L"UPDATE A SET NOM = ? WHERE ID = 1");
    ICommandeSql* piDelete = piAnalyse(L"DELETE FROM A WHERE ID = ?");
    ASSERT_TRUE(piInsert && piUpdate && piDelete) << sMessage(clErreur);
    const std::wstring sInsertAvant = sSQL(piInsert);

    CValeurs clValeurs;
    clValeurs.m_tab.push_back(AnyI4(4));
    clValeurs.m_tab.emplace_back();  // no value
    ICommandeSql* pi = m_clManager.vpiRemplaceParameters(piInsert, clValeurs, clErreur);
    ASSERT_NE(pi, nullptr) << sMessage(clErreur);
    EXPECT_NE(pi, piInsert);
    EXPECT_EQ(pi->eGetType(), 4);
    const std::wstring sInsert = sSQL(pi);
    EXPECT_EQ(sInsert.find(L"NOM"), std::wstring::npos) << std::string(sInsert.begin(), sInsert.end());
    EXPECT_NE(sInsert.find(L"4"), std::wstring::npos) << std::string(sInsert.begin(), sInsert.end());
    EXPECT_EQ(sSQL(piInsert), sInsertAvant);
    pi->dwExternalRelease();

    // Both values given: both columns stay.
    clValeurs.m_tab[1] = AnyI4(7);
    pi = m_clManager.vpiRemplaceParameters(piInsert, clValeurs, clErreur);
    ASSERT_NE(pi, nullptr);
    EXPECT_NE(sSQL(pi).find(L"NOM"), std::wstring::npos);
    pi->dwExternalRelease();

    CValeurs clUpdate;
    clUpdate.m_tab.emplace_back();
    clErreur.RAZ();
    EXPECT_EQ(m_clManager.vpiRemplaceParameters(piUpdate, clUpdate, clErreur), nullptr);
    EXPECT_EQ(clErreur.nGetUserErrorCode(), static_cast<unsigned>(SQLERR_REQUETE));
    EXPECT_EQ(sLieu(clErreur), L"1.7");
    clUpdate.m_tab[0] = AnyI4(9);
    pi = m_clManager.vpiRemplaceParameters(piUpdate, clUpdate, clErreur);
    ASSERT_NE(pi, nullptr) << sMessage(clErreur);
    EXPECT_EQ(pi->eGetType(), 3);
    EXPECT_NE(sSQL(pi).find(L"9"), std::wstring::npos);
    pi->dwExternalRelease();

    CValeurs clDelete;
    clDelete.m_tab.push_back(AnyI4(3));
    pi = m_clManager.vpiRemplaceParameters(piDelete, clDelete, clErreur);
    ASSERT_NE(pi, nullptr) << sMessage(clErreur);
    EXPECT_NE(pi, piDelete);
    EXPECT_EQ(pi->eGetType(), 5);
    EXPECT_NE(sSQL(pi).find(L"3"), std::wstring::npos);
    EXPECT_EQ(sSQL(piDelete).find(L"3"), std::wstring::npos);
    pi->dwExternalRelease();
    for (auto* piTab : tabAnalyses) piTab->vRelease();
}

// A database NULL given for a parameter is the SQL NULL: the statement
// written with its values holds NULL where the marker was, in a condition,
// an assignment and an INSERT value alike, whereas the language's NULL is
// no value (the condition or the INSERT column goes, an assignment is
// refused). The texts are compared without their spaces and line ends.
TEST_F(RequeteManager, DatabaseNullParameterIsWrittenAsNull) {
    CAny clNullBD;
    clNullBD.SetNullBD();
    CAny clNull;
    clNull.SetNull();
    const struct {
        const wchar_t* pszTexte;
        CAny clValeur;
        const wchar_t* pszEcrit;  // null: refused
    } tab[] = {
        {L"DELETE FROM A WHERE ID = ?", clNullBD, L"DELETEFROMAWHERE(ID=NULL)"},
        {L"DELETE FROM A WHERE ID = ?", clNull, L"DELETEFROMA"},
        {L"UPDATE A SET NOM = ? WHERE ID = 1", clNullBD, L"UPDATEASETA.NOM=NULLWHERE(ID=1)"},
        {L"UPDATE A SET NOM = ? WHERE ID = 1", clNull, nullptr},
        {L"INSERT INTO A (ID, NOM) VALUES (4, ?)", clNullBD, L"INSERTINTOA(ID,NOM)VALUES(4,NULL)"},
        {L"INSERT INTO A (ID, NOM) VALUES (4, ?)", clNull, L"INSERTINTOA(ID)VALUES(4)"},
        {L"SELECT NOM FROM A WHERE ID = ? OR NOM = 'x'", clNullBD, L"SELECTNOMFROMAWHERE((ID=NULL)OR(NOM='x'))"},
    };
    for (const auto& c : tab) {
        SCOPED_TRACE(std::string(c.pszTexte, c.pszTexte + std::wcslen(c.pszTexte)) + (c.clValeur.bIsNull() ? " NULL" : " NULLBD"));
        CXError clErreur(&gstMyModuleInfo28);
        ICommandeSql* piPrepare =
            m_clManager.piPrepare(m_pGestionnaire.get(), L"P", CXYString<wchar_t>(c.pszTexte), 64, &clErreur);
        ASSERT_NE(piPrepare, nullptr) << sMessage(clErreur);
        CValeurs clValeurs;
        clValeurs.m_tab.push_back(c.clValeur);
        ICommandeSql* pi = m_clManager.vpiRemplaceParameters(piPrepare, clValeurs, clErreur);
        if (!c.pszEcrit) {
            EXPECT_EQ(pi, nullptr);
        } else {
            ASSERT_NE(pi, nullptr) << sMessage(clErreur);
            std::wstring sEcrit = sSQL(pi);
            std::erase_if(sEcrit, [](wchar_t ch) { return ch == L' ' || ch == L'\r' || ch == L'\n'; });
            EXPECT_EQ(sEcrit, c.pszEcrit);
            pi->dwExternalRelease();
        }
        piPrepare->dwExternalRelease();
    }
}

// Writes without integrity checks are warned of when the virtual machine
// asks for it, unless the flags suppress the warning of that write.
TEST_F(RequeteManager, WritesWithoutIntegrityAreWarned) {
    kvhost::CHostVM vm;
    m_util.SetVM(&vm);
    const struct {
        const wchar_t* pszTexte;
        int nFlags;
        bool bVoulus;
        unsigned nAttendu;  // 0: no warning
    } tab[] = {
        {L"INSERT INTO A (ID) VALUES (9)", 0, true, 84000003},
        {L"INSERT INTO A (ID) VALUES (9)", 0x20000, true, 84000003},
        {L"INSERT INTO A (ID) VALUES (9)", 0x60000, true, 0},
        {L"DELETE FROM A WHERE ID = 1", 0, true, 84000004},
        {L"DELETE FROM A WHERE ID = 1", 0x40000, true, 0},
        {L"UPDATE A SET NOM = 'x'", 0, true, 84000003},
        {L"INSERT INTO A (ID) VALUES (9)", 0, false, 0},
        {L"SELECT ID FROM A", 0, true, 0},
    };
    size_t nAvant = 0;
    for (const auto& c : tab) {
        vm.SetAvertissementsIntegrite(c.bVoulus);
        Execute(c.pszTexte, c.nFlags);
        const auto tabAvertissements = vm.Avertissements();
        ASSERT_EQ(tabAvertissements.size(), nAvant + (c.nAttendu ? 1 : 0)) << c.pszTexte << " " << c.nFlags;
        if (c.nAttendu) EXPECT_EQ(tabAvertissements.back().nCode, c.nAttendu) << c.pszTexte;
        nAvant = tabAvertissements.size();
    }
    m_util.SetVM(nullptr);
}

TEST(RequeteManagerFlags, OptimizerVersionAndViewMode) {
    const struct {
        int nFlags, nVersion, nVue;
    } tab[] = {
        {0, 2, 0},
        {0x80 | 0x4000000, 0, 0},
        {0x4000000, 1, 0},
        {0x2 | 0x100, 2, 0x40 | 0x800000},
        {0x2000 | 0x80000 | 0x10000 | 0x4000 | 0x1, 2, 0x2000 | 0x80000 | 0x10000},
    };
    for (const auto& c : tab) {
        EXPECT_EQ(CRequeteManager::s_nVersionOptimiseur(c.nFlags), c.nVersion) << std::hex << c.nFlags;
        EXPECT_EQ(CRequeteManager::s_xnConvertQueryModeToViewMode(c.nFlags), c.nVue) << std::hex << c.nFlags;
    }
}

// DUAL: one row whose only column "dummy" holds "X"; a real table named
// DUAL wins over it, "###DUAL0###" never does.
TEST_F(RequeteManager, DualAccessHasOneRowX) {
    for (const wchar_t* psz : {L"DUAL", L"dual", L"###DUAL0###"}) {
        IDataAccess* pi = CRequeteManager::xpiGetNewDataAccess(m_pGestionnaire.get(), nullptr, psz, nullptr, nullptr,
                                                               0, 0, 0);
        ASSERT_NE(pi, nullptr) << psz;
        int n = 0;
        for (pi->xParseFirst(nullptr, 0); !pi->bGetHEnDehors(); pi->xParseNext(nullptr, 0, 0)) {
            IItemData* piDummy = pi->piGetItemData(L"dummy");
            ASSERT_NE(piDummy, nullptr);
            CAny v;
            piDummy->bGetValeur(&v, -1, 0);
            EXPECT_EQ(sTexte(v), L"X");
            ++n;
        }
        EXPECT_EQ(n, 1) << psz;
        pi->dwRelease();
    }
    EXPECT_EQ(CRequeteManager::xpiGetNewDataAccess(m_pGestionnaire.get(), nullptr, L"Absente", nullptr, nullptr, 0, 0, 0),
              nullptr);
}

// The engine refusing the DUAL access is raised, not handed on as a null
// access.
TEST_F(RequeteManager, DualAccessRefusedByTheEngineIsAnError) {
    m_pGestionnaire->bRefuseMemoire = true;
    EXPECT_THROW(CRequeteManager::xpiGetNewDataAccess(m_pGestionnaire.get(), nullptr, L"DUAL", nullptr, nullptr, 0, 0,
                                                      0),
                 _CXErrorModule28);
    CSQLManager::ms_piNQUtil = nullptr;
    EXPECT_THROW(CRequeteManager::__piGetDualDataAccess(m_pGestionnaire.get()), _CXErrorModule28);
}

std::string sLitFichier(const std::string& sChemin) {
    std::string s;
    if (FILE* f = std::fopen(sChemin.c_str(), "rb")) {
        char buf[256];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
        std::fclose(f);
    }
    return s;
}

TEST(RequeteManagerRapport, AllocationReportIsAppended) {
    char szDossier[] = "/tmp/kvsqlXXXXXX";
    ASSERT_NE(mkdtemp(szDossier), nullptr);
    const std::string sFichier = std::string(szDossier) + "/rapport \xC3\xA9.txt";
    const std::wstring wFichier = std::wstring(szDossier, szDossier + std::strlen(szDossier)) + L"/rapport \u00E9.txt";
    CRequeteManager clManager;
    clManager.vXAllocCountDump(wFichier.c_str());
    clManager.vXAllocCountDump(wFichier.c_str());
    const std::string sLignes = "## KV250SQL 25.0.480.1\n## XAllocCount disabled\n";
    ASSERT_EQ(sLignes.size(), 47u);
    EXPECT_EQ(sLitFichier(sFichier), sLignes + sLignes);
    std::remove(sFichier.c_str());

    // A file that cannot be created: the module's error with the path and
    // the system's error number.
    DLLRES_bInit(nullptr, 0);
    const std::wstring wAbsent = std::wstring(szDossier, szDossier + std::strlen(szDossier)) + L"/absent/r.txt";
    try {
        clManager.vXAllocCountDump(wAbsent.c_str());
        ADD_FAILURE() << "no error";
    } catch (_CXErrorModule28& e) {
        EXPECT_EQ(e.dwGetSystemErrorCode(), ENOENT);
        ASSERT_NE(e.pszGetUserMessage(), nullptr);
        EXPECT_NE(std::wstring(e.pszGetUserMessage()).find(wAbsent), std::wstring::npos);
        EXPECT_EQ(e.nGetOwnerModule(), 28u);
    }
    DLLRES_Term();
    rmdir(szDossier);
}

}  // namespace

namespace {

// A prepared statement run with values, three times, each time over new
// data accesses: the duplicates that take the values share the aggregate
// columns, whose argument must read the records of the run it is in, not
// those (since released) it was bound to the first time.
TEST_F(RequeteManager, PreparedAggregateReadsEachRunsRecords) {
    CXError clErreur(&gstMyModuleInfo28);
    const CXYString<wchar_t> sTexte(L"SELECT SUM(ID) AS S FROM A WHERE ID >= ?");
    ICommandeSql* piPrepare = m_clManager.piPrepare(m_pGestionnaire.get(), L"P", sTexte, 0, &clErreur);
    ASSERT_NE(piPrepare, nullptr) << sMessage(clErreur);
    const auto sSomme = [&](ICommandeSql* pi) {
        auto* pcl = dynamic_cast<CCommandeSql*>(pi);
        std::wstring s = L"?";
        try {
            IDataAccess* piAcces = m_clManager.xpclGetTableAccesQuery(L"P", sTexte, 0, m_pGestionnaire.get(), pcl,
                                                                      CRequeteManager::OPTION_RACINE, nullptr, nullptr);
            if (!piAcces) return s;
            const std::vector<std::wstring> v = tabLitItem(piAcces, piAcces->piGetItemData(L"S"));
            if (v.size() == 1) s = v[0];
            piAcces->dwRelease();
        } catch (CXError& e) {
            s = L"error " + sMessage(e);
        }
        pcl->vTerm(1);
        return s;
    };
    const std::pair<int, const wchar_t*> tab[] = {{2, L"5"}, {3, L"3"}, {1, L"6"}};
    for (const auto& [nValeur, pszSomme] : tab) {
        CValeurs clValeurs;
        clValeurs.m_tab.push_back(AnyI4(nValeur));
        ICommandeSql* pi = m_clManager.vpiRemplaceParameters(piPrepare, clValeurs, clErreur);
        ASSERT_NE(pi, nullptr) << sMessage(clErreur);
        EXPECT_EQ(sSomme(pi), pszSomme) << nValeur;
        pi->dwExternalRelease();
    }
    piPrepare->dwExternalRelease();
}

// SQLite's rows of a text over an in-memory copy of table A, each row's
// columns joined by "|".
std::vector<std::wstring> tabSQLiteA(const char* pszTexte, int nValeur) {
    std::vector<std::wstring> tab;
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) return tab;
    sqlite3_exec(db, "CREATE TABLE A (ID INTEGER, NOM TEXT); INSERT INTO A VALUES (1, 'un'), (2, 'deux'), (3, 'trois');",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, pszTexte, -1, &st, nullptr) == SQLITE_OK) {
        for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i) sqlite3_bind_int(st, i, nValeur);
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string s;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const unsigned char* p = sqlite3_column_text(st, i);
                s += (i ? "|" : "") + (p ? std::string(reinterpret_cast<const char*>(p)) : std::string("NULL"));
            }
            tab.emplace_back(s.begin(), s.end());
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return tab;
}

// Each form prepared once and given several values, each run over new data
// accesses: aggregates of plain and computed arguments, parameters inside an
// aggregate, a SELECT item and a GROUP BY entry, a text argument, grouping
// with HAVING, FROM sub-queries with and without their own parameter, an IN
// sub-query and a value sub-query item. Every run gives SQLite's rows for the
// same values, and so does the text the statement with its values writes.
TEST_F(RequeteManager, PreparedStatementsMatchSQLiteOnEachRun) {
    ActivePlanificateur();
    struct SForme {
        const wchar_t* pszTexte;
        const char* pszSQLite;
        std::vector<const wchar_t*> tabItems;
    };
    const SForme tab[] = {
        {L"SELECT COUNT(*) AS C, SUM(ID) AS S FROM A WHERE ID >= ?",
         "SELECT COUNT(*), SUM(ID) FROM A WHERE ID >= ?", {L"C", L"S"}},
        {L"SELECT SUM(ID * 2) AS S, MIN(ID + 10) AS M FROM A WHERE ID <= ?",
         "SELECT SUM(ID * 2), MIN(ID + 10) FROM A WHERE ID <= ?", {L"S", L"M"}},
        {L"SELECT SUM(ID + ?) AS S FROM A", "SELECT SUM(ID + ?) FROM A", {L"S"}},
        {L"SELECT ID * 2 AS S FROM A WHERE ID >= ? ORDER BY 1", "SELECT ID * 2 FROM A WHERE ID >= ? ORDER BY 1", {L"S"}},
        {L"SELECT MAX(NOM) AS N, COUNT(NOM) AS C FROM A WHERE ID <> ?",
         "SELECT MAX(NOM), COUNT(NOM) FROM A WHERE ID <> ?", {L"N", L"C"}},
        {L"SELECT NOM AS G, SUM(ID) AS S FROM A WHERE ID >= ? GROUP BY NOM HAVING SUM(ID) > 1 ORDER BY 1",
         "SELECT NOM, SUM(ID) FROM A WHERE ID >= ? GROUP BY NOM HAVING SUM(ID) > 1 ORDER BY 1", {L"G", L"S"}},
        {L"SELECT ID + ? AS G, COUNT(*) AS C FROM A GROUP BY ID + ? HAVING MAX(ID * ?) > 2 ORDER BY 1",
         "SELECT ID + ?, COUNT(*) FROM A GROUP BY ID + ? HAVING MAX(ID * ?) > 2 ORDER BY 1", {L"G", L"C"}},
        {L"SELECT SUM(X.ID) AS S FROM (SELECT ID FROM A WHERE ID >= 2) X WHERE X.ID <> ?",
         "SELECT SUM(X.ID) FROM (SELECT ID FROM A WHERE ID >= 2) X WHERE X.ID <> ?", {L"S"}},
        {L"SELECT X.ID AS S FROM (SELECT ID FROM A WHERE ID >= ?) X",
         "SELECT X.ID FROM (SELECT ID FROM A WHERE ID >= ?) X", {L"S"}},
        {L"SELECT SUM(ID) AS S FROM A WHERE ID IN (SELECT ID FROM A WHERE ID >= 2) AND ID <> ?",
         "SELECT SUM(ID) FROM A WHERE ID IN (SELECT ID FROM A WHERE ID >= 2) AND ID <> ?", {L"S"}},
        {L"SELECT SUM(ID) AS S FROM A WHERE ID IN (SELECT ID FROM A WHERE ID >= ?)",
         "SELECT SUM(ID) FROM A WHERE ID IN (SELECT ID FROM A WHERE ID >= ?)", {L"S"}},
        {L"SELECT SUM(X.ID) AS S FROM (SELECT ID FROM A WHERE ID >= ?) X",
         "SELECT SUM(X.ID) FROM (SELECT ID FROM A WHERE ID >= ?) X", {L"S"}},
        {L"SELECT ID AS S, (SELECT MAX(B.ID) FROM A B) AS M FROM A WHERE ID >= ? ORDER BY 1",
         "SELECT ID, (SELECT MAX(B.ID) FROM A B) FROM A WHERE ID >= ? ORDER BY 1", {L"S", L"M"}},
    };
    for (const SForme& f : tab) {
        SCOPED_TRACE(f.pszSQLite);
        CXError clErreur(&gstMyModuleInfo28);
        const CXYString<wchar_t> sTexte(f.pszTexte);
        ICommandeSql* piPrepare = m_clManager.piPrepare(m_pGestionnaire.get(), L"P", sTexte, 0, &clErreur);
        ASSERT_NE(piPrepare, nullptr) << sMessage(clErreur);
        for (int nValeur : {2, 3, 1, 2}) {
            CValeurs clValeurs;
            for (size_t n = std::count(f.pszSQLite, f.pszSQLite + std::strlen(f.pszSQLite), '?'); n > 0; --n)
                clValeurs.m_tab.push_back(AnyI4(nValeur));
            ICommandeSql* pi = m_clManager.vpiRemplaceParameters(piPrepare, clValeurs, clErreur);
            ASSERT_NE(pi, nullptr) << sMessage(clErreur);
            auto* pcl = dynamic_cast<CCommandeSql*>(pi);
            // The text the statement writes (what a driver sends on) has the
            // values in place: SQLite reads it as the statement with them.
            const std::wstring sEcrit = sSQL(pi);
            const std::string sTexteEcrit(sEcrit.begin(), sEcrit.end());
            EXPECT_EQ(sTexteEcrit.find('?'), std::string::npos) << sTexteEcrit;
            EXPECT_EQ(tabSQLiteA(sTexteEcrit.c_str(), 0), tabSQLiteA(f.pszSQLite, nValeur)) << sTexteEcrit;
            std::vector<std::wstring> tabLu;
            try {
                IDataAccess* piAcces = m_clManager.xpclGetTableAccesQuery(
                    L"P", sTexte, 0, m_pGestionnaire.get(), pcl, CRequeteManager::OPTION_RACINE, nullptr, nullptr);
                ASSERT_NE(piAcces, nullptr);
                std::vector<std::vector<std::wstring>> tabColonnes;
                for (const wchar_t* pszItem : f.tabItems) {
                    IItemData* piItem = piAcces->piGetItemData(pszItem);
                    ASSERT_NE(piItem, nullptr);
                    tabColonnes.push_back(tabLitItem(piAcces, piItem));
                }
                for (size_t r = 0; !tabColonnes.empty() && r < tabColonnes[0].size(); ++r) {
                    std::wstring s;
                    for (size_t c = 0; c < tabColonnes.size(); ++c) s += (c ? L"|" : L"") + tabColonnes[c][r];
                    tabLu.push_back(s);
                }
                piAcces->dwRelease();
            } catch (CXError& e) {
                tabLu = {L"error " + std::to_wstring(e.nGetUserErrorCode()) + L" " + sLieu(e) + L" " + sMessage(e)};
            }
            pcl->vTerm(1);
            EXPECT_EQ(tabLu, tabSQLiteA(f.pszSQLite, nValeur)) << nValeur;
            pi->dwExternalRelease();
        }
        piPrepare->dwExternalRelease();
    }
}

}  // namespace

namespace {

// A statement gathers the parameters of its FROM sub-query at each check:
// checked again (prepared, then run), with or without parameters of its
// own, it does not take the gathered ones for its own (they are released
// by the sub-query alone: ASan tells a second release), its sub-query stays
// one FROM item, and given its values it reads SQLite's rows.
TEST_F(RequeteManager, SecondCheckKeepsSubQueryParametersTheirs) {
    CXError clErreur(&gstMyModuleInfo28);
    for (const wchar_t* psz : {L"SELECT S.ID FROM (SELECT ID FROM A WHERE ID >= ?) S",
                               L"SELECT S.ID FROM (SELECT ID FROM A WHERE ID >= ?) S WHERE S.ID <> ?"}) {
        SCOPED_TRACE(std::string(psz, psz + std::wcslen(psz)));
        ICommandeSql* pi = m_clManager.piPrepare(m_pGestionnaire.get(), L"P", CXYString<wchar_t>(psz), 0, &clErreur);
        ASSERT_NE(pi, nullptr) << sMessage(clErreur);
        auto* pclRub = dynamic_cast<CCommandeSqlRub*>(pi);
        ASSERT_NE(pclRub, nullptr);
        const int nPropres = pclRub->nGetNbParamPropre();
        for (int i = 0; i < 2; ++i) {
            CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
            CCorrecteurSqlNQExec clCorrecteur(&clErreurs, m_pGestionnaire.get());
            EXPECT_TRUE(pclRub->bVerification(&clCorrecteur))
                << (clErreurs.pszGetMessage() ? CWString_To_UTF8(clErreurs.pszGetMessage()).pszGet() : "");
            EXPECT_EQ(pclRub->nGetNbParamPropre(), nPropres);
        }
        EXPECT_EQ(pclRub->vnGetNbTable(), 1);
        // Given its values after the checks, it reads SQLite's rows.
        CValeurs clValeurs;
        for (const wchar_t* p = psz; *p; ++p)
            if (*p == L'?') clValeurs.m_tab.push_back(AnyI4(2));
        ICommandeSql* piValeurs = m_clManager.vpiRemplaceParameters(pi, clValeurs, clErreur);
        ASSERT_NE(piValeurs, nullptr) << sMessage(clErreur);
        auto* pclValeurs = dynamic_cast<CCommandeSql*>(piValeurs);
        std::vector<std::wstring> tabLu;
        try {
            IDataAccess* piAcces = m_clManager.xpclGetTableAccesQuery(L"P", CXYString<wchar_t>(psz), 0,
                                                                      m_pGestionnaire.get(), pclValeurs,
                                                                      CRequeteManager::OPTION_RACINE, nullptr, nullptr);
            ASSERT_NE(piAcces, nullptr);
            tabLu = tabLitItem(piAcces, piAcces->piGetItemData(L"ID"));
            piAcces->dwRelease();
        } catch (CXError& e) {
            tabLu = {L"error " + sMessage(e)};
        }
        pclValeurs->vTerm(1);
        piValeurs->dwExternalRelease();
        const std::string sTexte(psz, psz + std::wcslen(psz));
        EXPECT_EQ(tabLu, tabSQLiteA(sTexte.c_str(), 2));
        pi->dwExternalRelease();
    }
}

}  // namespace

namespace {

// A prepared statement without parameters is handed back itself at each
// run (no duplicate takes values): each run builds new data accesses and
// releases them at its end, so the columns of its WHERE, its select list
// and its sub-queries must read the records of the run they are in, not
// those of the run before (released: ASan tells the use). Correlated
// sub-queries read the outer row of their own run. Every run gives
// SQLite's rows.
TEST_F(RequeteManager, PreparedStatementWithoutParametersRunsAgain) {
    ActivePlanificateur();
    struct SForme {
        const wchar_t* pszTexte;
        const char* pszSQLite;
        std::vector<const wchar_t*> tabItems;
    };
    const SForme tab[] = {
        {L"SELECT ID, NOM FROM A WHERE ID >= 2 ORDER BY 1", "SELECT ID, NOM FROM A WHERE ID >= 2 ORDER BY 1",
         {L"ID", L"NOM"}},
        {L"SELECT ID * 2 AS S FROM A WHERE NOM <> 'deux' ORDER BY 1",
         "SELECT ID * 2 FROM A WHERE NOM <> 'deux' ORDER BY 1", {L"S"}},
        {L"SELECT COUNT(*) AS C, SUM(ID) AS S FROM A WHERE ID < 3", "SELECT COUNT(*), SUM(ID) FROM A WHERE ID < 3",
         {L"C", L"S"}},
        {L"SELECT A.ID AS I, B.NOM AS N FROM A, A B WHERE A.ID = B.ID AND B.ID <> 2 ORDER BY 1",
         "SELECT A.ID, B.NOM FROM A, A B WHERE A.ID = B.ID AND B.ID <> 2 ORDER BY 1", {L"I", L"N"}},
        {L"SELECT SUM(ID) AS S FROM A WHERE ID IN (SELECT ID FROM A WHERE ID >= 2)",
         "SELECT SUM(ID) FROM A WHERE ID IN (SELECT ID FROM A WHERE ID >= 2)", {L"S"}},
        {L"SELECT ID FROM A WHERE EXISTS (SELECT 1 FROM A B WHERE B.ID = A.ID + 1) ORDER BY 1",
         "SELECT ID FROM A WHERE EXISTS (SELECT 1 FROM A B WHERE B.ID = A.ID + 1) ORDER BY 1", {L"ID"}},
        {L"SELECT ID AS S, (SELECT MAX(B.ID) FROM A B WHERE B.ID < A.ID) AS M FROM A WHERE ID >= 2 ORDER BY 1",
         "SELECT ID, (SELECT MAX(B.ID) FROM A B WHERE B.ID < A.ID) FROM A WHERE ID >= 2 ORDER BY 1", {L"S", L"M"}},
        {L"SELECT X.ID AS S FROM (SELECT ID FROM A WHERE ID >= 2) X WHERE X.ID <> 3",
         "SELECT X.ID FROM (SELECT ID FROM A WHERE ID >= 2) X WHERE X.ID <> 3", {L"S"}},
    };
    for (const SForme& f : tab) {
        SCOPED_TRACE(f.pszSQLite);
        CXError clErreur(&gstMyModuleInfo28);
        const CXYString<wchar_t> sTexte(f.pszTexte);
        ICommandeSql* piPrepare = m_clManager.piPrepare(m_pGestionnaire.get(), L"P", sTexte, 0, &clErreur);
        ASSERT_NE(piPrepare, nullptr) << sMessage(clErreur);
        for (int nRun = 0; nRun < 3; ++nRun) {
            CValeurs clAucune;
            ICommandeSql* pi = m_clManager.vpiRemplaceParameters(piPrepare, clAucune, clErreur);
            ASSERT_EQ(pi, piPrepare);
            auto* pcl = dynamic_cast<CCommandeSql*>(pi);
            std::vector<std::wstring> tabLu;
            try {
                IDataAccess* piAcces = m_clManager.xpclGetTableAccesQuery(
                    L"P", sTexte, 0, m_pGestionnaire.get(), pcl, CRequeteManager::OPTION_RACINE, nullptr, nullptr);
                ASSERT_NE(piAcces, nullptr);
                std::vector<std::vector<std::wstring>> tabColonnes;
                for (const wchar_t* pszItem : f.tabItems) {
                    IItemData* piItem = piAcces->piGetItemData(pszItem);
                    ASSERT_NE(piItem, nullptr);
                    tabColonnes.push_back(tabLitItem(piAcces, piItem));
                }
                for (size_t r = 0; !tabColonnes.empty() && r < tabColonnes[0].size(); ++r) {
                    std::wstring s;
                    for (size_t c = 0; c < tabColonnes.size(); ++c) s += (c ? L"|" : L"") + tabColonnes[c][r];
                    tabLu.push_back(s);
                }
                piAcces->dwRelease();
            } catch (CXError& e) {
                tabLu = {L"error " + std::to_wstring(e.nGetUserErrorCode()) + L" " + sLieu(e) + L" " + sMessage(e)};
            }
            EXPECT_EQ(tabLu, tabSQLiteA(f.pszSQLite, 0)) << "run " << nRun;
            pi->dwExternalRelease();
        }
        // Ended once, when it is let go (the end drops its clauses).
        dynamic_cast<CCommandeSql*>(piPrepare)->vTerm(1);
        piPrepare->dwExternalRelease();
    }
}

}  // namespace

namespace {

// The rows a statement reads over a new data access, the items' values of
// each row joined by "|", or the error it raised.
std::vector<std::wstring> tabLitRequete(CRequeteManager& clManager, ITableManager* piGestionnaire,
                                        const CXYString<wchar_t>& sTexte, CCommandeSql* pcl,
                                        const std::vector<const wchar_t*>& tabItems) {
    std::vector<std::wstring> tabLu;
    try {
        IDataAccess* piAcces = clManager.xpclGetTableAccesQuery(L"P", sTexte, 0, piGestionnaire, pcl,
                                                                CRequeteManager::OPTION_RACINE, nullptr, nullptr);
        if (!piAcces) return {L"no access"};
        std::vector<std::vector<std::wstring>> tabColonnes;
        for (const wchar_t* pszItem : tabItems) {
            IItemData* piItem = piAcces->piGetItemData(pszItem);
            tabColonnes.push_back(piItem ? tabLitItem(piAcces, piItem) : std::vector<std::wstring>{L"no item"});
        }
        for (size_t r = 0; !tabColonnes.empty() && r < tabColonnes[0].size(); ++r) {
            std::wstring s;
            for (size_t c = 0; c < tabColonnes.size(); ++c)
                s += (c ? L"|" : L"") + (r < tabColonnes[c].size() ? tabColonnes[c][r] : L"?");
            tabLu.push_back(s);
        }
        piAcces->dwRelease();
    } catch (CXError& e) {
        tabLu = {L"error " + std::to_wstring(e.nGetUserErrorCode()) + L" " + sLieu(e) + L" " + sMessage(e)};
    }
    return tabLu;
}

// A prepared statement ended (vTerm) after each run, as the query manager
// ends every statement it runs, keeps its clauses for the next run: its
// WHERE and HAVING still filter, with and without parameter values (the
// values go into a duplicate; without values the statement itself runs),
// and a correlated value sub-query, as an item or an aggregate's argument,
// reads the rows of its own run (a duplicate's aggregate over a sub-query
// has a column of its own, not the prepared statement's). Every run
// gives SQLite's rows, and the statement's last release ends it whole (the
// fixture counts the objects left).
TEST_F(RequeteManager, PreparedStatementEndedBetweenRunsKeepsItsClauses) {
    ActivePlanificateur();
    struct SForme {
        const wchar_t* pszTexte;
        const char* pszSQLite;
        std::vector<const wchar_t*> tabItems;
    };
    const SForme tab[] = {
        {L"SELECT ID, NOM FROM A WHERE ID >= 2 ORDER BY 1", "SELECT ID, NOM FROM A WHERE ID >= 2 ORDER BY 1",
         {L"ID", L"NOM"}},
        {L"SELECT NOM AS G, SUM(ID) AS S FROM A GROUP BY NOM HAVING SUM(ID) > 1 ORDER BY 1",
         "SELECT NOM, SUM(ID) FROM A GROUP BY NOM HAVING SUM(ID) > 1 ORDER BY 1", {L"G", L"S"}},
        {L"SELECT ID FROM A WHERE ID >= ? ORDER BY 1", "SELECT ID FROM A WHERE ID >= ? ORDER BY 1", {L"ID"}},
        {L"SELECT NOM AS G, SUM(ID) AS S FROM A WHERE ID <> ? GROUP BY NOM HAVING SUM(ID) > 1 ORDER BY 1",
         "SELECT NOM, SUM(ID) FROM A WHERE ID <> ? GROUP BY NOM HAVING SUM(ID) > 1 ORDER BY 1", {L"G", L"S"}},
        {L"SELECT SUM((SELECT COUNT(*) FROM A B WHERE B.ID <= A.ID)) AS S FROM A WHERE ID >= ?",
         "SELECT SUM((SELECT COUNT(*) FROM A B WHERE B.ID <= A.ID)) FROM A WHERE ID >= ?", {L"S"}},
        {L"SELECT ID AS S, (SELECT MAX(B.ID) FROM A B WHERE B.ID <= A.ID) AS M FROM A WHERE ID >= ? ORDER BY 1",
         "SELECT ID, (SELECT MAX(B.ID) FROM A B WHERE B.ID <= A.ID) FROM A WHERE ID >= ? ORDER BY 1", {L"S", L"M"}},
        // Without values the statement itself runs again: the aggregate's
        // argument is evaluated through a duplicate of its sub-query, whose
        // inner statement runs in the next run and goes with the duplicate
        // (its result, held by its own filter, is not left behind).
        {L"SELECT SUM((SELECT MAX(B.ID) FROM A B WHERE B.ID <= A.ID)) AS S FROM A",
         "SELECT SUM((SELECT MAX(B.ID) FROM A B WHERE B.ID <= A.ID)) FROM A", {L"S"}},
        {L"SELECT SUM(CASE WHEN EXISTS (SELECT 1 FROM A B WHERE B.ID = A.ID + 1) THEN ID ELSE 0 END) AS S FROM A",
         "SELECT SUM(CASE WHEN EXISTS (SELECT 1 FROM A B WHERE B.ID = A.ID + 1) THEN ID ELSE 0 END) FROM A", {L"S"}},
    };
    for (const SForme& f : tab) {
        SCOPED_TRACE(f.pszSQLite);
        CXError clErreur(&gstMyModuleInfo28);
        const CXYString<wchar_t> sTexte(f.pszTexte);
        ICommandeSql* piPrepare = m_clManager.piPrepare(m_pGestionnaire.get(), L"P", sTexte, 0, &clErreur);
        ASSERT_NE(piPrepare, nullptr) << sMessage(clErreur);
        const size_t nValeurs = static_cast<size_t>(std::count(f.pszSQLite, f.pszSQLite + std::strlen(f.pszSQLite), '?'));
        for (int nValeur : {2, 3, 1}) {
            CValeurs clValeurs;
            for (size_t n = 0; n < nValeurs; ++n) clValeurs.m_tab.push_back(AnyI4(nValeur));
            ICommandeSql* pi = m_clManager.vpiRemplaceParameters(piPrepare, clValeurs, clErreur);
            ASSERT_NE(pi, nullptr) << sMessage(clErreur);
            auto* pcl = dynamic_cast<CCommandeSql*>(pi);
            EXPECT_EQ(tabLitRequete(m_clManager, m_pGestionnaire.get(), sTexte, pcl, f.tabItems),
                      tabSQLiteA(f.pszSQLite, nValeur))
                << nValeur;
            pcl->vTerm(1);
            pi->dwExternalRelease();
        }
        dynamic_cast<CCommandeSql*>(piPrepare)->vTerm(1);
        piPrepare->dwExternalRelease();
    }
}

}  // namespace

namespace {

// SQLite's rows of table A ("ID|NOM", by ID) after writes over an
// in-memory copy of it, each given the value for its parameter.
std::vector<std::wstring> tabSQLiteApres(const std::vector<const char*>& tabEcritures, int nValeur) {
    std::vector<std::wstring> tab;
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) return tab;
    sqlite3_exec(db, "CREATE TABLE A (ID INTEGER, NOM TEXT); INSERT INTO A VALUES (1, 'un'), (2, 'deux'), (3, 'trois');",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    for (const char* psz : tabEcritures) {
        if (sqlite3_prepare_v2(db, psz, -1, &st, nullptr) == SQLITE_OK) {
            for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i) sqlite3_bind_int(st, i, nValeur);
            sqlite3_step(st);
        }
        sqlite3_finalize(st);
    }
    if (sqlite3_prepare_v2(db, "SELECT ID, NOM FROM A ORDER BY ID", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) {
            const std::string s = std::to_string(sqlite3_column_int(st, 0)) + "|" +
                                  reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            tab.emplace_back(s.begin(), s.end());
        }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return tab;
}

// A prepared UPDATE or DELETE over a FROM sub-query, given a value: its
// duplicate has the sub-query of its own (its FROM item names the
// duplicate's copy), so the write reaches the table through it and does
// what SQLite does to the table with the sub-query's condition written out.
TEST_F(RequeteManager, PreparedWriteDuplicatesCopyTheirFromSubQueries) {
    ActivePlanificateur();
    const std::pair<const wchar_t*, const char*> tab[] = {
        {L"UPDATE (SELECT ID, NOM FROM A WHERE ID >= 2) S SET NOM = 'x' WHERE S.ID <> ?",
         "UPDATE A SET NOM = 'x' WHERE ID >= 2 AND ID <> ?"},
        {L"DELETE FROM (SELECT ID, NOM FROM A WHERE ID >= 2) S WHERE S.ID <> ?",
         "DELETE FROM A WHERE ID >= 2 AND ID <> ?"},
    };
    // The cases write one after the other, SQLite's copy too.
    std::vector<const char*> tabFaites;
    for (const auto& [pszTexte, pszSQLite] : tab) {
        SCOPED_TRACE(pszSQLite);
        tabFaites.push_back(pszSQLite);
        CXError clErreur(&gstMyModuleInfo28);
        const CXYString<wchar_t> sTexte(pszTexte);
        ICommandeSql* piPrepare = m_clManager.piPrepare(m_pGestionnaire.get(), L"P", sTexte, 0, &clErreur);
        ASSERT_NE(piPrepare, nullptr) << sMessage(clErreur);
        CValeurs clValeurs;
        clValeurs.m_tab.push_back(AnyI4(3));
        ICommandeSql* pi = m_clManager.vpiRemplaceParameters(piPrepare, clValeurs, clErreur);
        ASSERT_NE(pi, nullptr) << sMessage(clErreur);
        EXPECT_NE(pi, piPrepare);
        auto* pcl = dynamic_cast<CCommandeSql*>(pi);
        try {
            IDataAccess* piAcces = m_clManager.xpclGetTableAccesQuery(L"P", sTexte, 0, m_pGestionnaire.get(), pcl,
                                                                      CRequeteManager::OPTION_RACINE, nullptr, nullptr);
            if (piAcces) piAcces->dwRelease();
        } catch (CXError& e) {
            ADD_FAILURE() << "error " << e.nGetUserErrorCode() << " " << sMessage(e);
        }
        pcl->vTerm(1);
        pi->dwExternalRelease();
        piPrepare->dwExternalRelease();
        const CXYString<wchar_t> sLecture(L"SELECT ID, NOM FROM A ORDER BY ID");
        IDataAccess* piLu = m_clManager.piGetDataAccess(&clErreur, L"L", 0, CCompatAnsiUnicode::Unicode,
                                                        m_pGestionnaire.get(), sLecture, nullptr, nullptr);
        ASSERT_NE(piLu, nullptr) << sMessage(clErreur);
        const std::vector<std::wstring> tabId = tabLitItem(piLu, piLu->piGetItemData(L"ID"));
        const std::vector<std::wstring> tabNom = tabLitItem(piLu, piLu->piGetItemData(L"NOM"));
        piLu->dwRelease();
        std::vector<std::wstring> tabLu;
        for (size_t i = 0; i < tabId.size() && i < tabNom.size(); ++i) tabLu.push_back(tabId[i] + L"|" + tabNom[i]);
        EXPECT_EQ(tabLu, tabSQLiteApres(tabFaites, 3));
    }
}

}  // namespace
