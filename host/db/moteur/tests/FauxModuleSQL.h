// Small hand-written stand-ins of the SQL module's interfaces, as the engine
// sees them: a record filter with ranges of intervals and a verdict, an
// evaluable expression, result columns (IInfoRubrique) and a description
// (IEnumInfoRubrique). Each answers what the test sets and counts what the
// engine asks.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/abi/ICommandeSql.h"
#include "base/abi/IExpEvaluable.h"
#include "base/abi/ISQLFilter.h"
#include "base/abi/ISQLManager.h"
#include "base/abi/ITableDesc.h"
#include "base/containers/Tableau.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"

namespace kvdbtest {

// Throws by value, so handlers catch it as CXError&, as CFauxEvaluable::bEvalue does.
[[noreturn]] inline void xLeve(const wchar_t* psz) {
    CXError e(nullptr);
    e.SetSystemErrorMessage(psz);
    throw e;
}

// An interval of key values; the count starts at 1 for its creator.
class CFauxIntervalle final : public ISQLInterval, public CKVUnknown {
public:
    // An absent bound leaves that side open. The count of 1 belongs to the filter that creates the
    // interval in Charge and is given back in Vide.
    CFauxIntervalle(std::optional<CAny> min, bool bMinIn, std::optional<CAny> max, bool bMaxIn)
        : CKVUnknown(1), m_min(std::move(min)), m_max(std::move(max)), m_bMinIn(bMinIn), m_bMaxIn(bMaxIn) {}
    // Points into the interval itself, so it holds only while the interval lives: changing the
    // filter's range can end it.
    CAny* pclGetValMin() override { return m_min ? &*m_min : nullptr; }
    bool bIsMinIn() override { return m_bMinIn; }
    CAny* pclGetValMax() override { return m_max ? &*m_max : nullptr; }
    bool bIsMaxIn() override { return m_bMaxIn; }
    bool bIsActif() override { return true; }
    // There is no per-context copy: the same interval serves every context.
    ISQLInterval* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override { return this; }
    bool bGetInterfaceHashReference(ISQLInterval**, CHashTableBounce*, unsigned) override { return false; }

private:
    std::optional<CAny> m_min, m_max;
    bool m_bMinIn, m_bMaxIn;
};

// The type is set first because SetValue receives a bare address and needs the type to know what
// lies there.
inline CAny Entier(int64_t n) {
    CAny a;
    a.__SetType(ANYTYPE_KLI8);
    a.SetValue(&n);
    return a;
}
inline CAny Texte(const wchar_t* psz) {
    CAny a;
    a.SetPSTRX(psz);
    return a;
}
// A NULL is the empty type with ANY_FLAGS added. ValeurDe returns the same value for an item it
// cannot read.
inline CAny Nul() {
    CAny a;
    a.__SetType(ANYTYPE_VIDE);
    a.AjouteFlags(ANY_FLAGS);
    return a;
}

// With no val the side is unbounded. A bound is inclusive unless the test says otherwise.
struct SBorne {
    std::optional<CAny> val;
    bool bIn = true;
};
// A min of 5 and a max of 10 with bIn false stand for 5 up to but not including 10. Left as built,
// it is open on both sides.
struct SIntervalleFaux {
    SBorne min, max;
};

// A record filter: a browse key, ranges of intervals and a verdict on the
// current record. Created with one reference for the test.
class CFauxFiltre final : public ISQLFilter {
public:
    // bReference: one reference for the test (the module's filter manager
    // hands its filters out without one).
    explicit CFauxFiltre(bool bReference = true) : m_tab(1) {
        if (bReference) AddRef();
    }
    // Gives back the intervals of the range still loaded.
    ~CFauxFiltre() override { Vide(); }

    // Set by the test, or by the engine through xSetParseKey and xInit.
    std::wstring sCle;
    std::vector<std::vector<SIntervalleFaux>> tabPlages;  // empty: one range, no interval
    // Without a function each record is accepted. The function takes no argument, so it must
    // capture the access it reads.
    std::function<bool()> fnVerdict;
    std::function<void()> fnReset;  // rebuilds the ranges (a join's outer value)
    // Plain answers to bAucunEnreg, vbSequentialScan and bDuplicateRecord; the filter does not act
    // on them itself.
    bool bAucun = false, bSequentiel = false, bDoublons = false;
    int nEvaluations = 0, nResets = 0;
    int nResetsValeur = 0;  // those of them that came with the outer value
    CAny clDerniereValeur;
    std::wstring sConditionRecue;

    const wchar_t* pszGetParseKey() override { return sCle.c_str(); }
    // The array is the filter's own and is refilled in place by each change of range. It is empty
    // until the engine has loaded one, for instance with xPremierePlage.
    CTTableau<ISQLInterval*>* pclGetTabInterval() override { return &m_tab; }
    int nGetNbInterval() override { return m_tab.nGetNbElement(); }
    INQFilter* piGetNQFilter() override { return nullptr; }
    int bDuplicateRecord() override { return bDoublons; }
    // An empty tabPlages still counts as one range, so that the engine makes one pass, without
    // bounds.
    int nGetNbPlage() override { return tabPlages.empty() ? 1 : static_cast<int>(tabPlages.size()); }
    int nGetPlageEnCours() override { return m_nPlage; }
    // With ranges set, a number outside them throws std::out_of_range from Charge.
    void xChangePlage(int n) override { Charge(n); }
    void xPremierePlage() override { Charge(0); }
    void xDernierePlage() override { Charge(nGetNbPlage() - 1); }
    // At the last range it answers false and leaves that range loaded. With two ranges, the first
    // call moves from 0 to 1 and the second refuses, since 1 + 1 reaches 2.
    bool xbPlageSuivante() override {
        if (m_nPlage + 1 >= nGetNbPlage()) return false;
        Charge(m_nPlage + 1);
        return true;
    }
    // The mirror of xbPlageSuivante: at range 0 nothing moves.
    bool xbPlagePrecedente() override {
        if (m_nPlage <= 0) return false;
        Charge(m_nPlage - 1);
        return true;
    }
    // fnReset may rewrite tabPlages, but the intervals already loaded stay in m_tab until the next
    // change of range. The engine has to load a range again to see the new bounds.
    void xReset(int) override {
        ++nResets;
        if (fnReset) fnReset();
    }
    bool bAucunEnreg() override { return bAucun; }
    bool bConditionDansFiltre() override { return false; }
    bool xbEvalue(int) override {
        // Counted before the verdict, and also when there is none, so a test can tell how many
        // times the engine asked.
        ++nEvaluations;
        return !fnVerdict || fnVerdict();
    }
    void SwitchFilter(const wchar_t*, int) override {}
    // The handle is the index of the saved entry: 0 for the first save, 1 for the next. Entries
    // are not removed, so a handle stays good after its release. What is saved is the range
    // number, not the record.
    int xnSauvePosition() override {
        m_tabPositions.push_back(m_nPlage);
        return static_cast<int>(m_tabPositions.size()) - 1;
    }
    // Reloading the range builds new intervals, so pointers taken from the array before this call
    // must not be used again.
    void xRestaurePosition(int n, int bLibere) override {
        Charge(m_tabPositions.at(static_cast<size_t>(n)));
        if (bLibere) ++nLiberees;
    }
    ISQLFilter* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override { return this; }
    bool bGetInterfaceHashReference(ISQLFilter**, CHashTableBounce*, unsigned) override { return false; }
    bool bPlageVide() override { return false; }
    // A null key is stored as an empty text, so pszGetParseKey does not return null.
    void xSetParseKey(const wchar_t* psz) override { sCle = psz ? psz : L""; }
    int nGetVersionInterface() override { return 1; }
    // Refuses, so the engine has to find its place by its other means.
    bool bRepositionneDansPlage(ISQLFilter*, const CAny&, int*) override { return false; }
    void AddRefPosition(int) override {}
    void ReleasePosition(int) override { ++nLiberees; }
    void ReleasePosition(int, unsigned) override {}
    void AddRefPositionCopyOfContext(CContext*, CHashTableBounce*, ICopyContextInfo*, ISQLFilter*, int) override {}
    uint32_t dwGetIdFromObject() override { return 0; }
    void GetSQLCode(CXYString<wchar_t>*, IDataAccess*) override {}
    int vnIgnoreCondition(IDataAccess*) override { return 0; }
    bool vbGlobalParseOnOrderBy(IDataAccess*, IItem*, ECmpSortOrder*) override { return false; }
    bool vbPlageParseOnOrderBy(IDataAccess*, IItem*, ECmpSortOrder*) override { return false; }
    void vRemplitTabItemDataRestant() override {}
    bool vbSequentialScan() override { return bSequentiel; }
    // Resets counted with xReset's, the value handed over kept.
    bool xbResetJointureValeur(IItemData*, const CAny& clValeur) override {
        ++nResetsValeur;
        // Kept before xReset runs, so that fnReset can build the ranges from the new outer value.
        // One call here adds one to both nResetsValeur and nResets.
        clDerniereValeur = clValeur;
        xReset(1);
        return true;
    }
    uint32_t dwGetVersionParcours() override { return 0; }
    // The engine's application filter: the text and the key it hands over.
    void xInit(const CXYString<wchar_t>& s, int, const wchar_t* pszCle) override {
        sConditionRecue = s.pszGet() ? s.pszGet() : L"";
        // The text "bad" plays a condition that does not parse. It throws before the key is
        // stored, so sCle keeps its former value while sConditionRecue already holds "bad".
        if (sConditionRecue == L"bad") xLeve(L"syntax error in the filter");
        // A null key leaves the one already set.
        if (pszCle) sCle = pszCle;
    }
    void xInit(const wchar_t*, const CAny*, int, const CAny*, int, const CXYString<wchar_t>&, int) override {}

    // Counts positions given back, either by ReleasePosition with one argument or by a restore
    // that frees. A test can set it against the number of saves.
    int nLiberees = 0;

private:
    // Drops the filter's reference on each interval, then empties the array; an interval that
    // someone else still holds lives on. The downcast is right because Charge alone fills the
    // array, and with CFauxIntervalle objects.
    void Vide() {
        for (int i = 0; i < m_tab.nGetNbElement(); ++i) static_cast<CFauxIntervalle*>(m_tab[i])->dwRelease();
        m_tab.Supprime(0, m_tab.nGetNbElement());
    }
    void Charge(int n) {
        // The former intervals go first, even when no range is set, so bounds of two ranges are
        // never mixed.
        Vide();
        m_nPlage = n;
        // With no ranges any number is accepted and the array stays empty.
        if (tabPlages.empty()) return;
        for (const auto& iv : tabPlages.at(static_cast<size_t>(n)))
            m_tab.xAjoute(new CFauxIntervalle(iv.min.val, iv.min.bIn, iv.max.val, iv.max.bIn));
    }
    // Holds raw pointers, each with the reference its interval was created with.
    CTTableau<ISQLInterval*> m_tab;
    int m_nPlage = 0;
    // The range numbers saved by xnSauvePosition, in order of saving.
    std::vector<int> m_tabPositions;
};

// The module's filter manager: new filters without a reference.
class CFauxGestionnaireFiltres final : public ISQLFilterManager {
public:
    // Counts requests made with an access; the overload without arguments is not counted.
    int nDemandes = 0;
    IDataAccess* piDernierAcces = nullptr;
    int nGetVersion() override { return 1; }
    int nGetCompatSince() override { return 1; }
    int nGetDllNum_OBSOLETE() override { return 28; }
    // No counting here: the test owns the manager and decides how long it lives.
    void Release() override {}
    int AddRef() override { return 1; }
    void* pQueryProxy(int) override { return nullptr; }
    int nVersion() override { return 1; }
    ISQLFilter* piGetNewSQLFilter(ITableManager*, IDataAccess* pi) override {
        ++nDemandes;
        piDernierAcces = pi;
        // Handed out without the test's reference, so the engine's own AddRef is what keeps the
        // filter alive.
        return new CFauxFiltre(false);
    }
    ISQLFilter* piGetNewSQLFilter() override { return new CFauxFiltre(false); }
    ISQLParserInformation* pGetNewSQLParserInformation() override { return nullptr; }
};

// An evaluable expression over whatever the test's function reads; one
// reference for its creator.
class CFauxEvaluable final : public IExpEvaluable {
public:
    // The type is only what eGetTypeNQ answers; the value returned by fn is not checked against
    // it.
    explicit CFauxEvaluable(std::function<CAny()> fn, int nType = 0) : m_fn(std::move(fn)), m_nType(nType) { AddRef(); }
    int nAppels = 0;
    // Turns an error thrown by the test's function into false plus a stored error. Only CXError is
    // caught: any other exception passes through to the caller.
    bool bEvalue(CAny* pclResultat) override {
        ++nAppels;
        try {
            CAny v = m_fn();
            *pclResultat = v;
            return true;
        } catch (CXError& e) {
            // Copied because the caught object ends with the handler, while the engine asks for
            // the error afterwards through vpclGetEvaluationError.
            m_pErreur = std::make_unique<CXError>(e);
            return false;
        }
    }
    void xInit() override {}
    // The copy is the expression itself unless fnCopie makes one.
    IExpEvaluable* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override {
        // With fnCopie set, a test can give each context its own expression and watch which one is
        // evaluated.
        return fnCopie ? fnCopie() : this;
    }
    bool bGetInterfaceHashReference(IExpEvaluable**, CHashTableBounce*, unsigned) override { return false; }
    void xInit(IDataAccessSqlOp* pi) override {
        // Tells the test which access the engine bound the expression to; nothing is kept here.
        if (fnLie) fnLie(pi);
    }
    std::function<IExpEvaluable*()> fnCopie;
    std::function<void(IDataAccessSqlOp*)> fnLie;  // the access it is bound to
    // Never declared constant, so the engine has no ground to evaluate once and reuse the value.
    bool vbConstant(int) const override { return false; }
    // Null until an evaluation has failed. A later success does not clear it, so it is to be read
    // right after bEvalue has answered false.
    CXError* vpclGetEvaluationError() override { return m_pErreur.get(); }
    const wchar_t* vpszGetNomFullText() override { return nullptr; }
    bool vbGetSQL(CXYString<wchar_t>*) override { return false; }
    bool vbDeterministic() const override { return true; }
    bool vbPrecise() const override { return true; }
    int eGetTypeNQ() const override { return m_nType; }
    int vnGetIntegerPart() const override { return 0; }
    int vnGetDecimalPart() const override { return 0; }
    int vnGetTaillePhysique() const override { return 0; }
    IEnumerationVM* vpiGetEnumerationVM() const override { return nullptr; }
    ICombinaisonVM* vpiGetCombinaisonVM() const override { return nullptr; }
    void vRemplitTabItemDataRestant() override {
        if (fnRemplit) fnRemplit();
    }
    // Called when the engine asks for the remaining items to be filled; CFausseRubrique hooks its
    // counter here.
    std::function<void()> fnRemplit;

private:
    std::function<CAny()> m_fn;
    int m_nType;
    std::unique_ptr<CXError> m_pErreur;
};

// The value of a named item of an access (NULL when it gives none).
inline CAny ValeurDe(IDataAccess* pi, const wchar_t* pszFichier, const wchar_t* pszNom) {
    // Searches at level 0. The item belongs to the access and is only read.
    IItemData* it = pi->vpiQuery_GetItemData(pszFichier, pszNom, static_cast<IDataAccessE::eITEMSEARCHLEVEL>(0));
    CAny v;
    // The null test comes first so that a missing item is not read. Both a missing item and a
    // failed read end as NULL, which a caller cannot tell from a stored NULL.
    if (!it || !it->bGetValeur(&v, -1, 0)) v = Nul();
    return v;
}

// A result column: a column of the source (file and item), or computed
// (fnCalcul over the source access), or an aggregate (nOp) of one.
class CFausseRubrique final : public IInfoRubrique {
public:
    std::wstring sFichier, sNom, sAlias;
    // nOp below 0 means no aggregate; 0 and above is the operation reported to the engine.
    int nType = 0, nOp = -1, nOption = 1, nJSONOnNull = 0;
    bool bInvisible = false, bCountDistinct = false;
    // fnCalcul makes the column computed; fnArg2 gives the second argument of an aggregate. Each
    // receives the source access.
    std::function<CAny(IDataAccess*)> fnCalcul, fnArg2;
    // The first counts the expressions the engine had made, the second the fill requests they
    // received, added up over all of them.
    int nCalculsCrees = 0, nRemplissages = 0;

    CFausseRubrique(std::wstring f, std::wstring n, int t = 0) : sFichier(std::move(f)), sNom(std::move(n)), nType(t) {}
    const wchar_t* pszGetNomFichier() override { return sFichier.c_str(); }
    const wchar_t* pszGetNomRubrique() override { return sNom.c_str(); }
    const wchar_t* pszGetNomRubriqueOriginale() override { return sNom.c_str(); }
    int nGetIndice() override { return -1; }
    int nGetTaillePhysique(IDataAccess*) override { return 0; }
    int eGetTypeNQ(IDataAccess*) override { return nType; }
    // An unset alias is an empty text, not null.
    const wchar_t* vpszGetNomAlias() override { return sAlias.c_str(); }
    int eGetTypeRubrique() override { return fnCalcul ? 1 : 0; }
    // An aggregate returns itself as its own argument column: the names describe the argument,
    // while eGetOpExpression gives the operation.
    IInfoRubrique* piGetColonneAgregat() override { return nOp >= 0 ? this : nullptr; }
    CAny clGetValeurDefaut(IDataAccess*) override { return CAny(); }
    int nGetTaillePhysique() override { return 0; }
    int eGetTypeNQ() override { return nType; }
    CAny clGetValeurDefaut() override { return CAny(); }
    CAny* pclGetValeurDefaut() override { return nullptr; }
    // Each call makes a new expression whose one reference goes to the caller, who must release
    // it.
    IExpEvaluable* piGetNewColonneCalcule(IDataAccess* pi) override {
        if (!fnCalcul) return nullptr;
        ++nCalculsCrees;
        // The function is copied into the expression, so changing fnCalcul later does not affect
        // those already made. The access is a raw pointer and must outlive them.
        auto* p = new CFauxEvaluable([f = fnCalcul, pi] { return f(pi); });
        // Captures the column, which therefore has to live as long as the expressions it made.
        p->fnRemplit = [this] { ++nRemplissages; };
        return p;
    }
    // The aggregate comes first, so an aggregate over a computed value reports nOp and not 0. A
    // plain column, with nOp at -1 and no function, reports 47.
    int eGetOpExpression() override { return nOp >= 0 ? nOp : (fnCalcul ? 0 : 47); }
    const wchar_t* pszGetAliasColInterne() override { return L""; }
    IExpOpExpression* piGetExpOpExpression() override { return nullptr; }
    tagRECT stGetPosition() override { return {}; }
    const wchar_t* pszGetNomFichierOriginal() override { return sFichier.c_str(); }
    int eGetOption() override { return nOption; }
    void GetIntegerAndDecimalPart(IDataAccess*, int*, int*) override {}
    CStringAggParameter* pclGetStringAggParameter() override { return nullptr; }
    const wchar_t* pszGetUnicodeLocale(IDataAccess*) override { return nullptr; }
    IEnumerationVM* vpiGetDescriptionEnumeration(IDataAccess*) override { return nullptr; }
    ICombinaisonVM* vpiGetDescriptionCombinaison(IDataAccess*) override { return nullptr; }
    int vnGetIntegerPart() override { return 0; }
    int vnGetDecimalPart() override { return 0; }
    bool vbIsInvisible() override { return bInvisible; }
    int eGetJSONOnNull() override { return nJSONOnNull; }
    // Null when the aggregate has no second argument. These expressions are not counted in
    // nCalculsCrees.
    IExpEvaluable* piGetNewAggExpresion2(IDataAccess* pi) override {
        if (!fnArg2) return nullptr;
        return new CFauxEvaluable([f = fnArg2, pi] { return f(pi); });
    }
};

// A statement's or a planner node's description.
class CFausseEnum final : public IEnumInfoRubrique {
public:
    // Enumerations walk these in order, with the position kept by the caller in n: start at 0 and
    // go on until null. The columns must outlive the description.
    std::vector<IInfoRubrique*> tabRubriques, tabGroupe, tabOrderBy;  // not owned
    int nJointure = 0;
    bool bDistinctDemande = false;
    IInfoRubrique* piEnumRubriqueOUT(unsigned& n) override {
        while (n < tabRubriques.size() && tabRubriques[n]->vbIsInvisible()) ++n;
        // Hidden columns are stepped over before the test. With A, a hidden H and B, the calls
        // give A with n at 1, then B with n at 3, then null.
        return n < tabRubriques.size() ? tabRubriques[n++] : nullptr;
    }
    IInfoRubrique* piEnumRubriqueHaving(unsigned&) override { return nullptr; }
    IInfoRubrique* piEnumRubriqueGroupe(unsigned& n) override { return n < tabGroupe.size() ? tabGroupe[n++] : nullptr; }
    // Hidden columns are included here, unlike in piEnumRubriqueOUT.
    IInfoRubrique* piEnumRubriqueAll(unsigned& n) override { return piEnumRubriqueInvisibleEtOUT(n); }
    int nGetNbRubriqueGroupe() override { return static_cast<int>(tabGroupe.size()); }
    IInfoRubrique* piEnumRubriqueOrderBy(unsigned& n) override { return n < tabOrderBy.size() ? tabOrderBy[n++] : nullptr; }
    // Null at the first call means an empty list; the other lists without a field answer the same
    // way.
    IInfoFrom* piEnumFichierFrom(unsigned&) override { return nullptr; }
    IInfoRubrique* piEnumRubriqueClauseOrder(unsigned&) override { return nullptr; }
    IInfoRubrique* piEnumRubriqueClauseGroupe(unsigned&) override { return nullptr; }
    const wchar_t* pszEnumNomParametre(unsigned&) override { return nullptr; }
    const wchar_t* pszGetNomUnion() override { return nullptr; }
    ITTableau<IExpOpExpression*>* vpiEnumJointureON() override { return nullptr; }
    bool bDistinct() override { return bDistinctDemande; }
    eOPTIONSELECTPARTIEL ePartiel() override { return static_cast<eOPTIONSELECTPARTIEL>(0); }
    bool bPourCent() override { return false; }
    IInfoRubrique* piEnumRubriqueUpdate(unsigned&) override { return nullptr; }
    IInfoRubrique* piEnumRubriqueInsert(unsigned&) override { return nullptr; }
    int eGetOptionJointure() override { return nJointure; }
    ITTableau<IInfoJointure*>* piGetListeInfoJointure() override { return nullptr; }
    IExpEvaluable* piGetPartielOffset() override { return nullptr; }
    IExpEvaluable* piGetPartielNbElement() override { return nullptr; }
    // Takes the same list without the visibility test, so A, a hidden H and B come out as three
    // columns.
    IInfoRubrique* piEnumRubriqueInvisibleEtOUT(unsigned& n) override {
        return n < tabRubriques.size() ? tabRubriques[n++] : nullptr;
    }
};

}  // namespace kvdbtest

namespace kvdbtest {

// A statement as the engine reads it: its access, description and UNION
// parts.
class CFausseRequete final : public ICommandeSql {
public:
    // None of the pointers here is owned; the test keeps the objects alive while the engine uses
    // the statement.
    IDataAccess* piAcces = nullptr;
    CFausseEnum* pEnum = nullptr;
    // The parts after the first; the statement itself is part 0 and must not be put in the list.
    std::vector<ICommandeSql*> tabUnion;
    bool bTout = false;
    int nType = 1;
    IUpdate* piUpdate = nullptr;
    IInsert* piInsert = nullptr;
    // The SELECT of an INSERT that reads from a query, null for an INSERT of plain rows.
    ICommandeSql* piSourceInsert = nullptr;
    int eGetType() override { return nType; }
    IUpdate* piGetUpdate() override { return piUpdate; }
    IInsert* piGetInsert() override { return piInsert; }
    IEnumInfoRubrique* piGetEnumInfoRubrique() override { return pEnum; }
    IExpOpExpression* piGetTreeWhere() override { return nullptr; }
    // The statement itself, then its parts.
    int nGetNbReqUnion() override { return static_cast<int>(tabUnion.size()) + 1; }
    // Part 1 is tabUnion[0], so two entries make three parts, numbered 0 to 2. A number past the
    // end throws from at().
    ICommandeSql* piGetReqUnion(int n) override { return n == 0 ? this : tabUnion.at(static_cast<size_t>(n - 1)); }
    IDataAccess* piGetDataAccess() override { return piAcces; }
    IExpOpExpression* piGetTreeHaving() override { return nullptr; }
    // A reference leaves no null to answer with, so a call throws and makes the test fail visibly.
    CTabFichierRequete& clGetTabFichierRequete() override { throw std::logic_error("not used"); }
    // Releasing frees nothing, which lets a test keep the statement on its stack, as bExecute
    // does.
    uint32_t dwExternalRelease() override { return 0; }
    bool bUnionImplicite() override { return false; }
    ICommandeSql* piGetInsertSource() override { return piSourceInsert; }
    bool vbGetSQL(CXYString<wchar_t>*, int) override { return false; }
    ICommandeSql* vpiGetReqSource() override { return nullptr; }
    const wchar_t* vpszGetCreateAlterTableName(tagRECT&) override { return nullptr; }
    const wchar_t* vpszGetDropObjectName(tagRECT&, int) override { return nullptr; }
    ICommandeSql* piGetExplainSource() override { return nullptr; }
    // One answer for the whole union, not one per part.
    bool vbIsUnionAll() override { return bTout; }
    const wchar_t* vpszGetGrantTableOrViewName(tagRECT&, int) override { return nullptr; }
    int veGetDropType() override { return 0; }
};

}  // namespace kvdbtest
