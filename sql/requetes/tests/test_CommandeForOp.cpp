// The services a statement tree shares through ICommandeForOp: the global
// collator (its locale by character set), the stored-procedure access of
// the main statement, the virtual machine reference of the top statement,
// and what a context copy takes of them; against a fake engine utility.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "base/abi/INQUtil.h"
#include "base/containers/HashTableBounce.h"
#include "base/text/STRLocale.h"
#include "sql/expressions/OpExpression.h"
#include "sql/module/SQLManager.h"
#include "sql/requetes/CommandeForOp.h"
#include "sql/requetes/VMRef.h"
#include "sql/testing/FixtureServicesSQL.h"

namespace {

// Fakes record what the shared services do, so ownership can be read from plain counters. The
// fixture puts CUtilFaux in the global CSQLManager::ms_piNQUtil, and every collator,
// stored-procedure access and virtual machine the tests see comes from it. CRequeteFausse gives
// neutral answers to the interface and leaves the services under test to ICommandeForOp itself.
// The tests chain such statements through their two parent pointers, ask for a service from a
// lower one, then compare pointers and counts before and after vTerm.
class CCollatorFaux final : public ICollator {
public:
    explicit CCollatorFaux(int& nDetruits) : m_nDetruits(nDetruits) {}
    // There is no reference count: the first release destroys the object. The counter belongs to
    // the factory, so it stays readable afterwards, but it is reached through a member and must be
    // incremented before the delete.
    void vRelease() override {
        ++m_nDetruits;
        delete this;
    }
    // Both lengths are ignored, so the texts must be null-terminated; the test passes -1 for each.
    int vnCompare(const wchar_t* a, int, const wchar_t* b, int) override { return std::wstring(a).compare(b); }
    int& m_nDetruits;
};

class CFabriqueFausse final : public ICollationFactory {
public:
    // Each call creates a new collator and appends its locale, which makes the size of m_vLocales
    // the number of creations. The options are overwritten and describe the last call only.
    ICollator* vpiCreeCollator(const wchar_t* psz, int n1, int n2, int n3) override {
        m_vLocales.emplace_back(psz);
        m_vOptions = {n1, n2, n3};
        return new CCollatorFaux(m_nDetruits);
    }
    std::vector<std::wstring> m_vLocales;
    std::vector<int> m_vOptions;
    int m_nDetruits = 0;
};

class CStoredProcFaux final : public ISQLStoredProc {
public:
    // The count starts at 0 and reaching 0 deletes nothing, because the object is a member or a
    // local of the test. The count can therefore still be checked after the last release.
    void vAddRef() override { ++m_nRef; }
    void vRelease() override { --m_nRef; }
    // The copy is returned without a reference added. The count of 1 that CopieContexte expects on
    // it is thus the one taken by the receiving statement.
    ISQLStoredProc* vxpiCopie(CHashTableBounce*, ICopyContextInfo*, unsigned) override {
        ++m_nCopies;
        return m_pclCopie;
    }
    int m_nRef = 0;
    int m_nCopies = 0;
    CStoredProcFaux* m_pclCopie = nullptr;
};

class CUtilFaux final : public INQUtil {
public:
    uint32_t vnGetTaillePhysique(int, uint32_t, int) override { return 0; }
    void vxConvertitPourComparaison(CAny*, const CAny*, int, uint16_t, int) override {}
    void vxGetFormeCle(CAny*, const CAny*, int, uint16_t, int) override {}
    void vxCopieTabItemData(IItemData**, IItemData* const*, int, CHashTableBounce*, ICopyContextInfo*,
                            unsigned) override {}
    uint32_t vdwGetIdFromObject(void*, int) override { return 1; }
    uint16_t vwFusionneTypeCle(uint16_t a, uint16_t) override { return a; }
    const wchar_t* vpszInterneTexte(const wchar_t* psz) override { return psz; }
    void vAddRefTexte(const wchar_t*) override {}
    void vReleaseTexte(const wchar_t*) override {}
    IResolveurKL* vpiGetResolveurKL(CXError*) override { return nullptr; }
    IVM* vpiGetVM(CXError*) override { return m_piVM; }
    IUnicodeManager* vpiGetUnicodeManager() override { return nullptr; }
    // The context is never null here, so a null pGetContexteVM() in ReferenceVMPartagee cannot
    // come from this fake.
    void* vpGetContexteVM(INQContextExtended*) override { return &m_nContexteVM; }
    INQItemDescription* vpiCreeItemDescription() override { return nullptr; }
    INQTableDescription* vpiCreeTableDescription() override { return nullptr; }
    void vRendId(uint32_t) override {}
    ICollationFactory* vpiGetFabriqueCollation() override { return m_bFabrique ? &m_fabrique : nullptr; }
    // The same object is handed out each time with one reference added for the caller, so a second
    // creation would show both in m_nStoredProcCrees and in m_nRef.
    ISQLStoredProc* vpiCreeSQLStoredProc() override {
        ++m_nStoredProcCrees;
        m_sp.vAddRef();
        return &m_sp;
    }
    CFabriqueFausse m_fabrique;
    bool m_bFabrique = true;
    CStoredProcFaux m_sp;
    int m_nStoredProcCrees = 0;
    IVM* m_piVM = nullptr;
    int m_nContexteVM = 0;
};

// A statement seen through the interface: its main statement and its parent.
class CRequeteFausse final : public ICommandeForOp {
public:
    // Statements live on the stack of each test, so references do not govern their lifetime; vTerm
    // and the end of the scope do.
    void vAddRef() override {}
    void vRelease() override {}
    int eGetType() override { return 1; }
    ITableManager* vpiGetTableManager() override { return nullptr; }
    bool vbIsModeSearchOptimKVREQ() override { return false; }
    bool vbIsModeSearchOptimServer() override { return false; }
    bool vbModeExecution() override { return false; }
    bool vbOldQueryOptimizer() override { return false; }
    bool vbOldQueryOptimizerWithoutLink() override { return false; }
    bool vbAvecVerifNQ() override { return true; }
    bool vbIsTousLiterauxUnicode() override { return false; }
    bool vbRequeteUnion() override { return false; }
    bool vbIsColonneUtiliseParUsingouNatural(CCorrecteurSql*, const wchar_t*, const wchar_t*, int*) override {
        return false;
    }
    void vSetCorrelation(int) override {}
    int vnGetNbTable() override { return 0; }
    CInfoFrom* vpclGetTable(int) override { return nullptr; }
    const wchar_t* vpszGetNomFrom(int) override { return nullptr; }
    const wchar_t* vpszGetAliasFrom(int) override { return nullptr; }
    int vnNumTable(const wchar_t*) override { return -1; }
    int vnNumTableParNom(const wchar_t*) override { return -1; }
    int vnNumParAliasPuisNom(const wchar_t*) override { return -1; }
    int vnGetNbColonne() override { return 0; }
    bool vbExecuteADO() override { return false; }
    bool vbExecuteOnNexquilServer() override { return false; }
    CTableauSousRequete* vpclGetTabSub() override { return nullptr; }
    int vnNumTableAccesNQ(int) override { return -2; }
    int vnGetNbColonneSELECT() override { return 0; }
    int vnGetNumColonneSELECT(const CColonne*) override { return -1; }
    int vnGetNumColonneSELECT(const COpExpression*) override { return -1; }
    bool vbIsAliasColonne(int) override { return false; }
    const wchar_t* vpszGetNomAlias(int) override { return nullptr; }
    const wchar_t* vpszGetAliasTableFromRubrique(const wchar_t*) override { return nullptr; }
    CInfoSelect* vpclGetInfoSelect(int) override { return nullptr; }
    int vnAjouteAccesNQ(const wchar_t*, const wchar_t*, int, int) override { return -1; }
    CInfoAccesNQ* vpclGetAccesNQ(int) override { return nullptr; }
    const wchar_t* vpszGetNomFromAlias(const wchar_t*, const wchar_t*) override { return nullptr; }
    // The two links are separate: the stored-procedure test sets only m_pclPrincipale and the
    // virtual machine test only m_pclParente. A null link marks the statement as the top of its
    // chain.
    ICommandeForOp* vpclGetRequetePrincipale() override { return m_pclPrincipale; }
    ICommandeForOp* vpclGetRequetePrincipaleOuParente() override { return m_pclParente; }
    IDataAccess* pclGetDataAccess() override { return nullptr; }
    CCompatAnsiUnicode vclGetCompatAnsiUnicode() override { return {}; }
    CColonneAgregat* vpclRechercheColonneAgregat(eOPEXPRESSION, COpExpression*, COpExpression*) override {
        return nullptr;
    }
    void vxAjouteColonneAgregat(CColonneAgregat*) override {}
    void vAjouteSousRequete(COpSousRequete*) override {}
    ICommandeForOp* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override { return nullptr; }
    bool bGetInterfaceHashReference(ICommandeForOp**, CHashTableBounce*, unsigned) override { return false; }

    ICommandeForOp* m_pclPrincipale = nullptr;
    ICommandeForOp* m_pclParente = nullptr;
};

class CommandeForOp : public CFixtureServicesSQL {
protected:
    void SetUp() override {
        CFixtureServicesSQL::SetUp();
        // Read after the base SetUp, so that the saved pointer is the one in force once the base
        // fixture is ready.
        m_piAvant = CSQLManager::ms_piNQUtil;
        CSQLManager::ms_piNQUtil = &m_util;
    }
    void TearDown() override {
        // Put back before the base TearDown, and before m_util is destroyed with the fixture;
        // otherwise the global would point to a dead object.
        CSQLManager::ms_piNQUtil = m_piAvant;
        CFixtureServicesSQL::TearDown();
    }
    CUtilFaux m_util;
    INQUtil* m_piAvant = nullptr;
};

TEST_F(CommandeForOp, LocaleDuCollateur) {
    struct {
        int nCharset;
        const wchar_t* psz;
    } tCas[] = {{128, L"JA\tJP\t"}, {129, L"KO\tKR\t"}, {130, L"KO\tKR\t"}, {134, L"ZH\tCN\t"}, {136, L"ZH\tTW\t"},
                {161, L"EL\tGR\t"}, {162, L"TR\tTR\t"}, {163, L"VI\tVN\t"}, {177, L"HE\tIL\t"}, {178, L"AR\tAE\t"},
                {186, L"LT\tLT\t"}, {204, L"RU\tRU\t"}, {222, L"TH\tTH\t"}, {238, L"PL\tPL\t"}, {0, L"FR\tFR\t"},
                {1, L"FR\tFR\t"},   {255, L"FR\tFR\t"}};
    // 129 and 130 share one locale, while 0, 1 and 255 give the FR one. Texts are compared by
    // content, and a failure prints the character set concerned.
    for (const auto& c : tCas) EXPECT_STREQ(ICommandeForOp::s_pszLocaleCollation(c.nCharset), c.psz) << c.nCharset;
}

// Made once per statement, with the locale of the current character set and
// the options 0, 1, 0; destroyed with the statement. Without a factory: null.
TEST_F(CommandeForOp, CollateurGlobal) {
    {
        CRequeteFausse r;
        ICollator* pi = r.piGetGlobalCollator();
        ASSERT_NE(pi, nullptr);
        EXPECT_EQ(r.piGetGlobalCollator(), pi);
        // Two requests have been made by now, so a single recorded locale proves that the second
        // was served from the statement.
        ASSERT_EQ(m_util.m_fabrique.m_vLocales.size(), 1u);
        // The expected locale is computed from the current character set, so the test does not
        // depend on the machine's settings.
        EXPECT_EQ(m_util.m_fabrique.m_vLocales[0], ICommandeForOp::s_pszLocaleCollation(STR_nGetCurrentChangeCharset()));
        EXPECT_EQ(m_util.m_fabrique.m_vOptions, (std::vector<int>{0, 1, 0}));
        EXPECT_LT(pi->vnCompare(L"a", -1, L"b", -1), 0);
        r.vTerm(1);  // the collator outlives the termination
        EXPECT_EQ(m_util.m_fabrique.m_nDetruits, 0);
    }
    EXPECT_EQ(m_util.m_fabrique.m_nDetruits, 1);
    m_util.m_bFabrique = false;
    // A new statement is needed: one that already holds a collator would return it without asking
    // the factory.
    CRequeteFausse r;
    EXPECT_EQ(r.piGetGlobalCollator(), nullptr);
}

// The stored-procedure access lives on the main statement: asked from a
// sub-query it is the main statement's, made once; termination gives it back.
TEST_F(CommandeForOp, StoredProcDeLaRequetePrincipale) {
    CRequeteFausse principale, sous, sousSous;
    sous.m_pclPrincipale = &principale;
    sousSous.m_pclPrincipale = &sous;
    // The first request comes from the lowest statement, two links down, so the access must climb
    // sousSous, sous, principale before it is created. The later requests from the other two must
    // find that same object.
    ISQLStoredProc* pi = sousSous.piGetSQLSoredProc();
    EXPECT_EQ(pi, &m_util.m_sp);
    EXPECT_EQ(principale.piGetSQLSoredProc(), pi);
    EXPECT_EQ(sous.piGetSQLSoredProc(), pi);
    EXPECT_EQ(m_util.m_nStoredProcCrees, 1);
    EXPECT_EQ(m_util.m_sp.m_nRef, 1);
    sous.vTerm(1);  // holds none of its own
    EXPECT_EQ(m_util.m_sp.m_nRef, 1);
    principale.vTerm(1);
    EXPECT_EQ(m_util.m_sp.m_nRef, 0);
}

// The virtual machine reference lives on the top statement (through the
// parents), shared, one reference per caller plus the statement's own.
TEST_F(CommandeForOp, ReferenceVMPartagee) {
    CRequeteFausse haute, parente, r;
    parente.m_pclParente = &haute;
    r.m_pclParente = &parente;
    IVMRef* pi = r.xpiGetProcVM(0);
    ASSERT_NE(pi, nullptr);
    IVMRef* pi2 = parente.xpiGetProcVM(1);  // no table manager: no context
    EXPECT_EQ(pi2, pi);
    EXPECT_EQ(pi->pGetContexteVM(), nullptr);
    // Three references exist here: the one held by haute and one for each of the two calls. Giving
    // back the callers' two leaves 2, then 1.
    EXPECT_EQ(pi->dwRelease(), 2u);
    EXPECT_EQ(pi->dwRelease(), 1u);

    // No virtual machine for the thread: null; one: handed out, thread recorded.
    EXPECT_EQ(pi->piGetIVM(nullptr, CCompatAnsiUnicode()), nullptr);
    int nVM = 0;
    // The address of a plain integer serves as the virtual machine: it may be compared but never
    // dereferenced.
    m_util.m_piVM = reinterpret_cast<IVM*>(&nVM);
    EXPECT_EQ(pi->piGetIVM(nullptr, CCompatAnsiUnicode()), m_util.m_piVM);
    EXPECT_EQ(pi->idGetThread(), std::this_thread::get_id());
    // The call runs on another thread than the one just recorded; the immediate join keeps the two
    // threads from using the reference at the same time.
    std::thread([pi] { pi->ResetIfThreadChange(); }).join();
    haute.ResetVM();
    r.ResetVM();  // holds none: nothing
    haute.vTerm(1);
    // Terminated: the next request makes a new one.
    IVMRef* pi3 = r.xpiGetProcVM(0);
    // The new reference counts 2, one for this caller and one for haute, so the release returns 1.
    EXPECT_EQ(pi3->dwRelease(), 1u);
}

// A copy records itself once in the copy table and shares the access copied
// for the source's, else has the source's access copy itself.
TEST_F(CommandeForOp, CopieContexte) {
    CRequeteFausse source, copie, copie2;
    CStoredProcFaux clCopie;
    m_util.m_sp.m_pclCopie = &clCopie;
    // Makes the source own an access before it is copied; without one, the copy would have nothing
    // to duplicate.
    ASSERT_NE(source.piGetSQLSoredProc(), nullptr);
    CHashTableBounce table;
    InitTableCopieContexte(&table);
    copie.vxCopyContext(nullptr, &source, &table, nullptr, 0);
    EXPECT_EQ(m_util.m_sp.m_nCopies, 1);
    EXPECT_EQ(copie.piGetSQLSoredProc(), &clCopie);
    EXPECT_EQ(clCopie.m_nRef, 1);
    EXPECT_EQ(table.dwGetNumElement(), 1u);
    void* pv = nullptr;
    // The table is keyed by raw address, so the source must be cast to the same interface as when
    // it was recorded.
    ASSERT_TRUE(table.bGetElement(static_cast<ICommandeForOp*>(&source), &pv, nullptr));
    EXPECT_EQ(pv, &copie);
    // The access already mapped is shared, not copied again.
    table.xAddElement(static_cast<ISQLStoredProc*>(&m_util.m_sp), static_cast<ISQLStoredProc*>(&clCopie));
    copie2.vxCopyContext(nullptr, &source, &table, nullptr, 0);
    EXPECT_EQ(m_util.m_sp.m_nCopies, 1);
    EXPECT_EQ(clCopie.m_nRef, 2);
    EXPECT_EQ(table.dwGetNumElement(), 2u);
    // clCopie is declared after the statements and so is destroyed before them. Terminating them
    // here makes them give up their references while it still exists.
    copie.vTerm(1);
    copie2.vTerm(1);
    source.vTerm(1);
    EXPECT_EQ(clCopie.m_nRef, 0);
    EXPECT_EQ(m_util.m_sp.m_nRef, 0);
}

}  // namespace
