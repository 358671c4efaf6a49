// The node tests' fixture: the stand-in virtual machine's value routines
// bound as the module binds them, the module's messages, the engine
// stand-in's utility (key forms), a statement seen through ICommandeForOp,
// a checker, and builders of trees and of their normalised texts.
#pragma once
#include <cwchar>
#include <cwctype>
#include <string>

#include "base/abi/INQUtil.h"
#include "base/abi/ITableDesc.h"
#include "base/resources/accesdllres.h"
#include "base/strings/kldstr.h"
#include "base/testing/AnyVMTestOutils.h"
#include "host/db/moteur/NQUtilDB.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/OpExpression.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/SQLManager.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/OpColonne.h"
#include "sql/operandes/OpLitteral.h"
#include "sql/requetes/CommandeForOp.h"
#include "sql/requetes/QuiExecute.h"
#include "sql/testing/CorrecteurSansTable.h"

class CTableauView;
class CTStringArray;

// A statement as the nodes see it: its tables and columns, its mode.
class CRequeteNoeuds final : public ICommandeForOp {
public:
    void vAddRef() override { ++m_nReferences; }
    void vRelease() override { --m_nReferences; }
    int eGetType() override { return 1; }
    ITableManager* vpiGetTableManager() override { return nullptr; }
    bool vbIsModeSearchOptimKVREQ() override { return false; }
    bool vbIsModeSearchOptimServer() override { return false; }
    bool vbModeExecution() override { return m_bExecution; }
    bool vbOldQueryOptimizer() override { return m_bAncienOptimiseur; }
    bool vbOldQueryOptimizerWithoutLink() override { return false; }
    bool vbAvecVerifNQ() override { return m_bVerifNQ; }
    bool vbIsTousLiterauxUnicode() override { return false; }
    bool vbRequeteUnion() override { return false; }
    bool vbIsColonneUtiliseParUsingouNatural(CCorrecteurSql*, const wchar_t*, const wchar_t*, int*) override {
        return false;
    }
    void vSetCorrelation(int n) override { m_nCorrelation = n; }
    int vnGetNbTable() override { return m_nTables; }
    CInfoFrom* vpclGetTable(int) override { return nullptr; }
    const wchar_t* vpszGetNomFrom(int) override { return nullptr; }
    const wchar_t* vpszGetAliasFrom(int) override { return nullptr; }
    // The number of a table among m_apszTables (case ignored), -1 elsewhere.
    int vnNumTable(const wchar_t* psz) override {
        for (int i = 0; psz && i < 4; ++i)
            if (m_apszTables[i] && !wcscasecmp(m_apszTables[i], psz)) return i;
        return -1;
    }
    int vnNumTableParNom(const wchar_t*) override { return -1; }
    int vnNumParAliasPuisNom(const wchar_t*) override { return -1; }
    int vnGetNbColonne() override { return m_nColonnes; }
    bool vbExecuteADO() override { return false; }
    bool vbExecuteOnNexquilServer() override { return m_bServeur; }
    CTableauSousRequete* vpclGetTabSub() override { return nullptr; }
    // Column c belongs to table c / 2; the column m_nColonneArret answers -2.
    int vnNumTableAccesNQ(int c) override { return c == m_nColonneArret ? -2 : c / 2; }
    int vnGetNbColonneSELECT() override { return 0; }
    int vnGetNumColonneSELECT(const CColonne*) override { return -1; }
    int vnGetNumColonneSELECT(const COpExpression* pcl) override { return pcl == m_pclSelect ? 0 : -1; }
    bool vbIsAliasColonne(int) override { return false; }
    const wchar_t* vpszGetNomAlias(int) override { return nullptr; }
    const wchar_t* vpszGetAliasTableFromRubrique(const wchar_t*) override { return nullptr; }
    CInfoSelect* vpclGetInfoSelect(int) override { return nullptr; }
    int vnAjouteAccesNQ(const wchar_t*, const wchar_t*, int, int) override { return -1; }
    CInfoAccesNQ* vpclGetAccesNQ(int c) override { return m_ppclAcces && c >= 0 && c < m_nColonnes ? m_ppclAcces[c] : nullptr; }
    const wchar_t* vpszGetNomFromAlias(const wchar_t*, const wchar_t*) override { return nullptr; }
    ICommandeForOp* vpclGetRequetePrincipale() override { return m_piPrincipale; }
    ICommandeForOp* vpclGetRequetePrincipaleOuParente() override { return nullptr; }
    IDataAccess* pclGetDataAccess() override { return m_piAcces; }
    CCompatAnsiUnicode vclGetCompatAnsiUnicode() override { return {}; }
    CColonneAgregat* vpclRechercheColonneAgregat(eOPEXPRESSION, COpExpression*, COpExpression*) override {
        return nullptr;
    }
    void vxAjouteColonneAgregat(CColonneAgregat*) override {}
    void vAjouteSousRequete(COpSousRequete*) override {}
    ICommandeForOp* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override { return nullptr; }
    bool bGetInterfaceHashReference(ICommandeForOp**, CHashTableBounce*, unsigned) override { return false; }

    bool m_bExecution = true;
    bool m_bVerifNQ = true;
    bool m_bServeur = false;
    int m_nTables = 3;
    int m_nColonnes = 6;
    int m_nColonneArret = -1;
    const COpExpression* m_pclSelect = nullptr;
    const wchar_t* m_apszTables[4] = {};
    CInfoAccesNQ** m_ppclAcces = nullptr;
    // References taken (less those given back), the optimizer in use, the
    // outer query and the data access, the last correlated table.
    int m_nReferences = 0;
    bool m_bAncienOptimiseur = true;
    ICommandeForOp* m_piPrincipale = nullptr;
    IDataAccess* m_piAcces = nullptr;
    int m_nCorrelation = -1;
};

// A checker over an error manager, with its flags; it knows no table and
// resolves no unqualified name.
using CCorrecteurNoeuds = CCorrecteurSansTable;

// A collation that compares by code point after folding case.
class CLocaleSansCasse final : public ILocale {
public:
    static int nCompare(const wchar_t* a, const wchar_t* b) {
        for (;; ++a, ++b) {
            const wint_t x = std::towlower(static_cast<wint_t>(*a)), y = std::towlower(static_cast<wint_t>(*b));
            if (x != y) return x < y ? -1 : 1;
            if (!*a) return 0;
        }
    }
    int nCompareTexte(const wchar_t* a, const wchar_t* b) override { return nCompare(a, b); }
    int nCompareCle(const void* a, uint32_t na, const void* b, uint32_t nb) override {
        const int n = std::memcmp(a, b, na < nb ? na : nb);
        return n ? (n < 0 ? -1 : 1) : (na < nb ? -1 : na > nb ? 1 : 0);
    }
    uint32_t dwHashCle(const void*, uint32_t) override { return 0; }
    uint32_t dwHashTexte(const wchar_t*) override { return 0; }
    void vMajuscule(wchar_t*) override {}
    void vMinuscule(wchar_t*) override {}
    int nCompareUTF16(const uint16_t*, uint32_t, const uint16_t*, uint32_t) override { return 0; }
};

// A leaf standing for a column's value on the current row: its item type,
// key type and collator, a value the test changes from row to row, and the
// number of times it was evaluated.
class CFeuille final : public COpExpression {
public:
    CFeuille(const CAny& cl, eNQTYPES eType, ICommandeForOp* pi, int wCle = 0, ILocale* piLocale = nullptr)
        : COpExpression(OPCONSTANTEKL, nullptr, nullptr, pi), m_clValeur(cl), m_wCle(wCle), m_piLocale(piLocale) {
        m_eTypeNQ = eType;
    }
    void Evalue(CAny* pcl) override {
        ++m_nEvaluations;
        *pcl = m_clValeur;
    }
    bool vbConstant(int) const override { return false; }
    // Without an item type, its type is known only at evaluation.
    bool vbTypeDynamique() const override { return m_eTypeNQ == NQTYPE_AUCUN; }
    int wGetTypeCle() const override { return m_wCle; }
    ILocale* xpiGetCollator() const override { return m_piLocale; }
    CAny m_clValeur;
    int m_nEvaluations = 0;

private:
    int m_wCle;
    ILocale* m_piLocale;
};

class CFixtureNoeuds : public AnyVMTest {
protected:
    static void SetUpTestSuite() { DLLRES_bInit(nullptr, 0); }
    static void TearDownTestSuite() { DLLRES_Term(); }
    // The truth value of a boolean result: "1", "0" or "NULL".
    static std::string sBooleen(const CAny& cl) {
        if (cl.bIsNull()) return "NULL";
        int n = 0;
        cl.nGetI4(&n);
        return n ? "1" : "0";
    }
    void SetUp() override {
        AnyVMTest::SetUp();
        m_piUtilAvant = CSQLManager::ms_piNQUtil;
        CSQLManager::ms_piNQUtil = &m_util;
    }
    void TearDown() override {
        for (COpExpression* pcl : m_tabGardes) pcl->dwRelease();
        m_tabGardes.clear();
        CSQLManager::ms_piNQUtil = m_piUtilAvant;
        AnyVMTest::TearDown();
    }

    // Keeps one reference until the end of the test.
    template <typename T>
    T* Garde(T* pcl) {
        pcl->AddRef();
        m_tabGardes.push_back(pcl);
        return pcl;
    }

    static CAny Entier(int32_t n) {
        CAny cl;
        cl.__SetType(ANYTYPE_KLI4);
        cl.SetValue(&n);
        return cl;
    }
    static CAny Reel(double d) {
        CAny cl;
        cl.__SetType(ANYTYPE_KLR8);
        cl.SetValue(&d);
        return cl;
    }
    static CAny Booleen(int n) {
        CAny cl;
        cl.__SetType(ANYTYPE_KLBOOL);
        cl.SetValue(&n);
        return cl;
    }
    static CAny Null() {
        CAny cl;
        cl.SetNull();
        return cl;
    }
    static CAny Texte(const wchar_t* psz, uint16_t wType = ANYTYPE_KLDSTRW) {
        CAny cl;
        cl.__SetType(wType);
        if (wType == ANYTYPE_KLDSTRW || wType == ANYTYPE_KLPSTRW) cl.SetValueFromUNICODE(psz);
        else cl.__nSetString(psz, -1, nullptr);
        return cl;
    }
    // A text converted to a language type (decimal, currency, date ...).
    static CAny Valeur(const wchar_t* psz, uint16_t wType) {
        CAny cl = Texte(psz);
        EXPECT_LT(cl.__nCastTo(wType, nullptr, 1), 100) << std::wstring(psz).c_str();
        return cl;
    }
    static std::wstring sTexte(const CAny& cl) {
        if (cl.bIsNull()) return L"NULL";
        CXYString<wchar_t> s;
        cl.__nFillString(s, nullptr);
        return s.pszGet() ? s.pszGet() : L"";
    }

    COpLitteral* Lit(const CAny& cl) { return new COpLitteral(cl, 0, 1, &m_requete); }
    COpExpression* Op(int eOp, COpExpression* a, COpExpression* b = nullptr) {
        return new COpExpression(static_cast<eOPEXPRESSION>(eOp), a, b, &m_requete);
    }
    // A column of table nTable, of an item type.
    COpColonne* Col(const wchar_t* pszNom, eNQTYPES eType, int nTable = 0) {
        auto* pcl = new COpColonne(CColonne(pszNom), &m_requete);
        pcl->SetTypeNQ(eType);
        pcl->SetTable(m_requete.m_nTables);
        pcl->AjouteTable(nTable);
        return pcl;
    }

    // The node's value (its evaluation kept by the fixture).
    CAny Evalue(COpExpression* pcl) {
        Garde(pcl);
        CAny cl;
        pcl->Evalue(&cl);
        return cl;
    }
    static std::wstring sNormalise(const COpExpression* pcl) {
        CXYString<wchar_t> s;
        pcl->vxNormalize(&s, nullptr);
        return s.pszGet() ? s.pszGet() : L"";
    }
    // The tree prepared for execution, as a normalised text.
    std::wstring sPrepare(COpExpression* pcl) {
        Garde(pcl);
        COpExpression* pclNouveau = Garde(pcl->pclInitAnalyse(0, nullptr));
        return sNormalise(pclNouveau);
    }

    CRequeteNoeuds m_requete;
    kvdb::CNQUtilDB m_util;
    INQUtil* m_piUtilAvant = nullptr;
    std::vector<COpExpression*> m_tabGardes;
};
