// The record filter (CFilter) that the module installs on a data access of
// the database engine: the engine browses the table along one key (the
// browse key), reads only the records whose key value falls in the filter's
// intervals, walks the ranges of an OR of key conditions one after the
// other, and asks the filter whether each record read satisfies the rest of
// the conditions. It also saves and restores its position (a snapshot of
// the current range and intervals, CContextFilter) for the engine.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/ISQLFilter.h"
#include "base/containers/IndexedBag.h"
#include "base/containers/Tableau.h"
#include "base/strings/Tstring.h"

class CBorne;
class COpColonne;
class CConditionSimple;
class CInterval;
class CNQFilter;
class COpExpression;
class CPreFilter;
class CSearchOptimContext;
class CTableHints;
class ITableManager;
class CFilter;
class CEvaluationDirecte;

// The snapshot of a filter's position: its current range and its intervals
// (one reference each).
class CContextFilter : public CKVUnknown {
public:
    CContextFilter() = default;
    ~CContextFilter() override { __LibereTout(); }
    CContextFilter(const CContextFilter&) = delete;
    CContextFilter& operator=(const CContextFilter&) = delete;

    // Takes the filter's current range and a reference on each interval.
    void xSauveContexte(const CFilter* pclFiltre);
    // Appends the snapshot's intervals to the filter's (one reference each).
    void xRestaureContexte(CFilter* pclFiltre);
    int nGetPlage() const { return m_nPlage; }
    // The copy into another statement context: the range number, the
    // engine filter (one reference) and the intervals' copies (one
    // reference each, same order).
    virtual void vxCopyContext(CContext* pclContexte, CContextFilter* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);
    // A new snapshot filled by vxCopyContext; null when that throws.
    virtual CContextFilter* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                             ICopyContextInfo* piInfo, unsigned nOptions);

private:
    void __LibereTout();
    std::vector<CInterval*> m_tabInterval;
    CNQFilter* m_pclNQFilter = nullptr;  // one reference
    int m_nPlage = 0;
};

class CFilter : public ISQLFilter {
public:
    CFilter();
    // Takes a reference on the hints.
    CFilter(ITableManager* piTableManager, CTableHints* pclHints);
    CFilter(ITableManager* piTableManager, IDataAccess* piDataAccess);
    ~CFilter() override;
    CFilter(const CFilter&) = delete;
    CFilter& operator=(const CFilter&) = delete;

    // The planners' set-up: the filter takes the array and the references
    // it holds, chooses the browse key (pclClePreferee when the first
    // condition's selector accepts it) and builds the intervals.
    // bEvaluationSeule: the conditions are only evaluated, the whole table
    // being read.
    void xInit(CTTableau<CConditionSimple*>* ptabCondition, IDataAccess* piDataAccess, int bEvaluationSeule,
               CTString* pclClePreferee, CSearchOptimContext* pclContexte);

    // ---- ISQLFilter, in its slot order ----
    void xInit(const CXYString<wchar_t>& sCondition, int nOption, const wchar_t* pszCle) override;
    void xInit(const wchar_t* pszCle, const CAny* pclMin, int bMinInclus, const CAny* pclMax, int bMaxInclus,
               const CXYString<wchar_t>& sCondition, int nOption) override;
    const wchar_t* pszGetParseKey() override { return m_sCleParcours.pszGet(); }
    // The engine reads the intervals of the filter whose ranges it walks.
    CTTableau<ISQLInterval*>* pclGetTabInterval() override {
        m_bIntervallesLus = 1;
        return &m_tabInterval;
    }
    int nGetNbInterval() override { return m_tabInterval.nGetNbElement(); }
    INQFilter* piGetNQFilter() override;
    int bDuplicateRecord() override;
    int nGetNbPlage() override;
    int nGetPlageEnCours() override;
    void xChangePlage(int nPlage) override;
    void xPremierePlage() override;
    void xDernierePlage() override;
    bool xbPlageSuivante() override;
    bool xbPlagePrecedente() override;
    void xReset(int bJointure) override;
    bool bAucunEnreg() override { return m_bAucunEnreg != 0; }
    bool bConditionDansFiltre() override;
    bool xbEvalue(int n) override;
    void SwitchFilter(const wchar_t* pszCle, int bActif) override;
    int xnSauvePosition() override;
    void xRestaurePosition(int nPosition, int bLibere) override;
    ISQLFilter* vxpiCopyContext(CHashTableBounce* pclCopies, ICopyContextInfo* piInfo, unsigned nOptions) override;
    bool bGetInterfaceHashReference(ISQLFilter** ppiCopie, CHashTableBounce* pclCopies, unsigned nOptions) override;
    bool bPlageVide() override;
    void xSetParseKey(const wchar_t* pszCle) override;
    int nGetVersionInterface() override { return 1; }
    bool bRepositionneDansPlage(ISQLFilter* piAutre, const CAny& clValeur, int* pnInterval) override;
    void AddRefPosition(int nPosition) override;
    void ReleasePosition(int nPosition) override;
    void ReleasePosition(int nPosition, unsigned nNombre) override;
    void AddRefPositionCopyOfContext(CContext* pclContexte, CHashTableBounce* pclCopies, ICopyContextInfo* piInfo,
                                     ISQLFilter* piAutre, int nPosition) override;
    uint32_t dwGetIdFromObject() override;
    void GetSQLCode(CXYString<wchar_t>* psSQL, IDataAccess* piDataAccess) override;
    int vnIgnoreCondition(IDataAccess* piDataAccess) override;
    bool vbGlobalParseOnOrderBy(IDataAccess* piDataAccess, IItem* piTri, ECmpSortOrder* peOrdre) override;
    bool vbPlageParseOnOrderBy(IDataAccess* piDataAccess, IItem* piTri, ECmpSortOrder* peOrdre) override;
    void vRemplitTabItemDataRestant() override;
    bool vbSequentialScan() override;
    // xReset(1), the join bound whose outer value is piRubrique's taking
    // clValeur as it is handed over (the in-place update reads no item).
    bool xbResetJointureValeur(IItemData* piRubrique, const CAny& clValeur) override;
    uint32_t dwGetVersionParcours() override { return m_dwVersionParcours; }

    // ---- Copies into another statement context ----
    // Registers the pair source to this filter, then copies the browse key
    // and flags, the conditions' copies (the table's when it holds them),
    // the intervals' copies, the data access's copy and the engine filter
    // (one reference). Visited ranges and saved positions are not copied.
    virtual void vxCopyContext(CContext* pclContexte, CFilter* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);
    // A new filter filled by vxCopyContext; null when that throws.
    virtual CFilter* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                      unsigned nOptions);

    // ---- Read by the snapshot and the tests ----
    int nGetConditionParcours() const { return m_nConditionParcours; }
    IDataAccess* piGetDataAccess() const { return m_piDataAccess; }
    int nGetNbCondition() const { return m_ptabCondition ? m_ptabCondition->nGetNbElement() : 0; }
    CConditionSimple* pclGetCondition(int i) const { return (*m_ptabCondition)[i]; }
    int nGetNbPositionSauvee() const { return m_bagPosition.nGetNbUtilise(); }

private:
    friend class CContextFilter;
    struct STInfoPlageRef {
        int nPlage = 0;
        CTString sCleParcours;
        std::vector<CInterval*> tabInterval;  // one reference each
    };

    // Marks a change of what a walk reads of the filter (never 0).
    void __ChangeParcours() {
        if (++m_dwVersionParcours == 0) m_dwVersionParcours = 1;
    }
    CPreFilter* __pclPreFilterParcours() const;
    // The prefilter of the first condition with more than one range.
    CPreFilter* __pclPreFilterMultiPlage() const;
    void __xPlageExtreme(void (CPreFilter::*pfnPlace)(IDataAccess*, const wchar_t*), bool (CFilter::*pfnPasse)());
    bool __xbPassePlage(bool (CPreFilter::*pfnPasse)(IDataAccess*, const wchar_t*));
    void __xBuildTabInterval();
    void __xModifParamFilter();
    bool __bChercheCleParcours();
    void __VerifConditionInverseDansFiltre();
    void __VerifConditionJointureInverse();
    void __xAjouteIntervalleBorne(CBorne* pclBorne);
    // Sets the bound's key forms as the interval's ends, in the browse
    // key's order (pclValInfLue: as for CBorne::ConvertBorne).
    // bSurPlace: the interval's values are rewritten where they are.
    // bSensConnu: the browse key is the one the last call read the order
    // of, for the same access (the filter's version holds since).
    void __xRemplitIntervalleBorne(CBorne* pclBorne, CInterval* pclInterval, CAny* pclValInfLue = nullptr,
                                   bool bSurPlace = false, bool bSensConnu = false);
    // A join's reset for a new outer row when only that row's value
    // changed: the join bound's interval is updated in place rather than
    // rebuilt. False when the filter's state asks for the whole rebuild.
    // bRapide: called by __xbRebatJointureRapide, which found the rest of
    // the reset without effect.
    // bTenu: the filter's version is the one the last update in place left
    // (STJointureSurPlace::dwVersion): the checks of the key and selector
    // are not made again.
    bool __xbRebatJointureSurPlace(bool bRapide = false, bool bTenu = false);
    // A join's reset for a new outer row once an in-place update found
    // that the rest of the reset changes nothing (one condition whose
    // selector the reset leaves as it is, the same browse key, a bound
    // whose values take no spaces): the interval is updated alone. False
    // when that no longer holds, the whole reset then done.
    bool __xbRebatJointureRapide();
    void __VideTabInterval();
    void __xResetPreFilter(CConditionSimple* pclCondition, int bJointure);
    bool __bChercheInterval(const CAny& clValeur, int* pnInterval);
    bool __bPlageEnCoursEquivalente() const;
    void __AjouteInfoPlageEnCours();
    void __OublieInfoPlage();
    void __xRestaureContexte(CContextFilter* pclContexte);
    static bool __bEvalueCondition(CConditionSimple* pclCondition);
    // __bEvalueCondition for the condition at index i, through its direct
    // evaluation (EvaluationDirecte.h) when its expression allows one.
    bool __bEvalueConditionDirecte(int i, CConditionSimple* pclCondition);
    // The engine filter when it is in force, else null.
    CNQFilter* __pclNQActif() const;
    void __SupprimeConditionSimple();
    // Makes a new engine filter, initialised by fnInit, and rebuilds.
    template <typename F>
    void __xInitNQ(F fnInit);
    void __xAjouteNQFiltreDansTabInterval();
    bool __bFusionInterval(CInterval* pclI, const CAny* pclMinE, bool bMinInE, const CAny* pclMaxE, bool bMaxInE,
                           bool bDescendant);
    bool __bEvalueNQFilter();
    // The browse condition whose range is exact: one equality of a signed
    // integer column of the browse key with an integer of another table,
    // which every record of the range meets while that value holds (alone,
    // or a conjunct of an AND whose other conjuncts are still evaluated).
    void __NoteConditionExacte(CPreFilter* pclPre, CBorne* pclBorne);
    // The browse condition one comparison of an 8-byte integer key column
    // with an integer literal, open on one side, the range's only bound:
    // the interval pclI (made from that bound) is then exactly the records
    // that meet it, given, when open below, the smallest integer as its low
    // end (no NULL key in it).
    void __NoteIntervalleExact(CPreFilter* pclPre, CBorne* pclBorne, CInterval* pclI);
    bool __bConditionExacteTenue(const CConditionSimple* pclCondition) const;
    // The browse condition a range of texts of the browse key's column
    // (a LIKE prefix, or the column at or above one text and below
    // another, the range's only bound): noted here, and taken as exact
    // (__bPlageTexteTenue) once its two comparisons have their settings and
    // they compare the key's own forms with the interval's two ends.
    void __NotePlageTexte(CPreFilter* pclPre, CBorne* pclBorne, CInterval* pclI);
    bool __bPlageTexteTenue(const CConditionSimple* pclCondition);
    // 1: the comparisons are the range; 0: they are not; -1: not known yet.
    int __nPlageTexteVerifiee() const;
    // The exact condition's other conjuncts (m_tabResteExact) all true on
    // the current record; true when there are none.
    bool __bResteExactVrai();
    void __VideResteExact();

    CSearchOptimContext* m_pclSearchOptimContext = nullptr;
    CTableHints* m_pclTableHints = nullptr;
    CTTableau<CConditionSimple*>* m_ptabCondition = nullptr;
    std::vector<CConditionSimple*> m_tabConditionIgnoree;
    int m_nConditionParcours = -1;
    CTTableau<ISQLInterval*> m_tabInterval;
    CTString m_sCleParcours;
    // Whether the browse key is descending, last asked of this access for
    // this key (each rebuilt interval asks it: a join's for each outer row).
    IDataAccess* m_piAccesSensCle = nullptr;
    std::wstring m_sCleSens;
    bool m_bCleSensDescendante = false;
    IDataAccess* m_piDataAccess = nullptr;
    ITableManager* m_piTableManager = nullptr;
    CNQFilter* m_pclNQFilter = nullptr;  // one reference
    CTIndexedBag<CContextFilter*> m_bagPosition;
    std::vector<STInfoPlageRef*> m_tabInfoPlage;
    uint32_t m_dwId = 0;
    int32_t m_bEvaluationSeule = 0;
    int32_t m_bAucunEnreg = 0;
    int32_t m_bCleForcee = 0;
    // Set by __NoteConditionExacte: the condition, the operand giving the
    // other table's value and that value when the intervals were built.
    const CConditionSimple* m_pclConditionExacte = nullptr;
    COpExpression* m_pclValeurExacte = nullptr;
    int64_t m_llValeurExacte = 0;
    // m_llValeurExacte is known to be m_pclValeurExacte's value for the
    // whole walk, which is then not evaluated again for each record: an
    // integer literal's, or the value the engine handed over with the last
    // reset (xbResetJointureValeur) for the item that operand reads (the
    // engine resets again before the outer row moves to another value).
    // Cleared by every other reset, build or restore of the intervals.
    int32_t m_bValeurExacteSure = 0;
    // When the exact condition is an AND (a join equality with the table's
    // own conditions), its other conjuncts, still evaluated on each record
    // of the range: one reference each, with its direct evaluation (null
    // where its expression allows none).
    struct STResteExact {
        COpExpression* pclConjoint = nullptr;
        std::unique_ptr<CEvaluationDirecte> pEvaluation;
    };
    std::vector<STResteExact> m_tabResteExact;
    // Set by __NotePlageTexte: the condition, its comparisons at or above
    // (0) and below (1) and the interval built from them; whether they are
    // exactly that interval (-1 until known).
    const CConditionSimple* m_pclConditionPlage = nullptr;
    COpExpression* m_apclComparaisonPlage[2] = {nullptr, nullptr};
    CInterval* m_pclIntervallePlage = nullptr;
    int m_nPlageTexteExacte = -1;
    // The engine read the intervals since they were last emptied: it walks
    // this filter's ranges (not those of another filter of the table, nor
    // the whole table), which the exact condition needs.
    int32_t m_bIntervallesLus = 0;
    // The direct evaluations of the conditions, by index (null where the
    // expression allows none), with the expression each was made for.
    struct STEvaluationDirecte {
        const COpExpression* pclExpression = nullptr;
        std::unique_ptr<CEvaluationDirecte> pEvaluation;
    };
    std::vector<STEvaluationDirecte> m_tabEvaluationDirecte;
    // Set by the last build of the intervals when they are one interval
    // made from a join bound (no engine filter, records selected): what a
    // join's reset checks before updating that interval in place. Emptied
    // whenever the intervals are.
    struct STJointureSurPlace {
        CPreFilter* pclPre = nullptr;
        CBorne* pclBorne = nullptr;
        CInterval* pclInterval = nullptr;  // m_tabInterval's, not counted
        int nBorne = -1;
        int nConditionParcours = -1;
        std::wstring sCle;
        bool bExacte = false;  // the exact condition was noted
        bool bNullLue = false;  // the statement reads joins on NULL (its flags, fixed while it runs)
        // Set by an in-place update after which a reset changes nothing
        // but the interval (__xbRebatJointureRapide): the selector's key
        // name (null: it had none) and the condition's expression then.
        bool bRapide = false;
        // The filter's version (dwGetVersionParcours) once the last update
        // in place was done: while it holds, nothing of the filter or its
        // selector (which only the filter's own resets, builds and range
        // moves change) moved since, and what that update checked holds.
        uint32_t dwVersion = 0;
        const wchar_t* pszCandidat = nullptr;
        const COpExpression* pclExpression = nullptr;
        // The bound's low end when it is a column (null: not found yet, or
        // no column): the value a reset hands over for its item is taken
        // for it.
        COpColonne* pclColonneBorne = nullptr;
    };
    STJointureSurPlace m_stSurPlace;
    // While xbResetJointureValeur resets: the outer item and the value it
    // has just taken (null otherwise).
    IItemData* m_piRubriqueDonnee = nullptr;
    const CAny* m_pclValeurDonnee = nullptr;
    // dwGetVersionParcours: moved on by every change but a join's reset
    // that writes new ends over its one interval (__xbRebatJointureRapide).
    uint32_t m_dwVersionParcours = 1;
};
