// The key-range selector (CPreFilter): looks at the search condition that
// applies to one table and finds the bounds it places on the table's
// columns, grouped in ranges -- one range per branch of an OR, each range a
// conjunction of bounds, ranges being alternatives. Bounds on the same
// column within a range are tightened into one, contradictory ranges are
// marked empty (and dropped while another range remains), ranges that no
// key can serve leave the table to be read whole.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CAny;
class CContext;
class CHashTableBounce;
class ICopyContextInfo;
class CBorne;
class CConditionCleComp;
class CInterval;
class IItem;
class COpColonne;
class COpExpression;
class CTableHints;
class ICommandeForOp;
class IDataAccess;
class ITableDesc;

class CColonne;
class IOpFullText;

// The estimate of one candidate key column (or full-text search): the
// records of its first bound and of all its bounds.
struct CStatParsing {
    const CColonne* m_pclColonneStat = nullptr;
    IOpFullText* m_piOpFullTextStat = nullptr;
    int64_t m_llNbEnrPremier = 0;
    int64_t m_llNbEnrCumul = 0;
    const wchar_t* pszGetNomColonne() const;
};

class CPreFilter {
public:
    // Takes a reference on the condition, its statement and the hints;
    // evaluable when the condition holds no parameter. bModeFiltre: the
    // selector serves the engine filter; bJointure: a join condition.
    CPreFilter(COpExpression* pclCondition, int bModeFiltre, int bJointure, CTableHints* pclHints);
    // Without condition, statement or hints.
    CPreFilter();
    virtual ~CPreFilter();
    CPreFilter(const CPreFilter&) = delete;
    CPreFilter& operator=(const CPreFilter&) = delete;

    // ---- Virtual operations, in their order ----
    // Analyses the condition for the table read through piAcces (pszCle a
    // preferred key, may be null): bounds and ranges, tightened and
    // cleaned. True when more than one range remains.
    virtual bool vxLanceRecherche(IDataAccess* piAcces, const wchar_t* pszCle);
    // Copies pclSource into this selector of another statement context: the
    // pair source to copy is registered first; bounds, composite-key
    // conditions, condition and statement are the copy table's copies, made
    // when missing. Hints and an imposed key are not copied; a full-text
    // candidate loses its operator. A failure ends the copy where it is.
    virtual void vxCopyContext(CContext* pclContexte, CPreFilter* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);
    // A new selector filled by vxCopyContext; null when that throws.
    virtual CPreFilter* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                         unsigned nOptions);
    // Hook for a bound without known values while estimates are made.
    virtual void _AjouteBorneDansTabColonne(CBorne*) {}
    // Hook: when true, the places that say so add nothing.
    virtual bool _vbModeOptimKVReqOrServer() { return false; }

    // Appends to the last range an unbounded bound on the column (one
    // reference taken on it).
    void AjouteBorneInfinie(COpColonne* pclColonne);

    // ---- Walking the ranges while the table is read ----
    // Each brings the per-range state (candidates, composite keys, the
    // fixed-key join mark) up to date for the new current range.
    void xPremierePlage(IDataAccess* piAcces, const wchar_t* pszCle);
    void xDernierePlage(IDataAccess* piAcces, const wchar_t* pszCle);
    // False, nothing changed, at the last (first) range.
    bool xbPlageSuivante(IDataAccess* piAcces, const wchar_t* pszCle);
    bool xbPlagePrecedente(IDataAccess* piAcces, const wchar_t* pszCle);
    void xChangePlage(int r, IDataAccess* piAcces);
    // The current range selects nothing.
    bool bHasConditionInverse() const;
    // Re-evaluates the condition for new parameter values or a new outer
    // record: values, composite-key values, counts (and candidates when
    // bMajStat).
    void xReset(IDataAccess* piAcces, int bMajStat, int bJointure);
    // A join's reset (xReset with bJointure and bMajStat) would change
    // nothing here: no composite-key condition, a condition that is one
    // comparison of two leaves (not evaluated for it), and a join on a
    // fixed key value or one bound already counted whose candidate is
    // what the reset would make of it again.
    bool bResetJointureNeutre() const;

    // ---- Filter mode, useless and contradictory selectors ----
    // Orders the ranges by the low value of their bound on the key (once).
    void TriePlage(const wchar_t* pszCle);
    // A new interval (one reference for the caller) of the composite key of
    // that name, or of the chosen one; null when none applies.
    CInterval* xpclGetIntervalCleComp(IDataAccess* piAcces, const wchar_t* pszCle) const;
    // The composite-key condition xpclGetIntervalCleComp reads; null when none.
    const CConditionCleComp* pclConditionCleComp(const wchar_t* pszCle) const;
    // Frees every bound when reading by the key would gain nothing from
    // them (some range's bound on the key selects nearly the whole table).
    void SupprimeFiltreInutile(IDataAccess* piAcces, const wchar_t* pszCle);
    // This join selector's bound and the other one's single bound on a
    // shared column cannot both hold.
    bool bConditionJointureInverse(const CPreFilter* pclAutre) const;
    bool bVerifConditionInverse(const CBorne* a, const CBorne* b) const;

    // ---- What the readers see: the merged bounds when there are any ----
    int nGetNbPlage() const { return static_cast<int>(_tabDebut().size()); }
    // The bounds of range r: [nGetDebutPlage(r), nGetFinPlage(r)).
    int nGetDebutPlage(int r) const { return _tabDebut()[static_cast<size_t>(r)]; }
    int nGetFinPlage(int r) const;
    bool bPlageVide(int r) const { return m_tabPlageVide[static_cast<size_t>(r)] != 0; }
    int nGetNbBorne() const { return static_cast<int>(_tabBornes().size()); }
    CBorne* pclGetBorne(int i) const { return _tabBornes()[static_cast<size_t>(i)]; }
    bool bEvaluable() const { return m_bEvaluable != 0; }
    bool bOu() const { return m_bOu != 0; }
    bool bModeFiltre() const { return m_bModeFiltre != 0; }
    bool bRequeteUnion() const { return m_bRequeteUnion != 0; }
    bool bCleFixe() const { return m_bCleFixe != 0; }
    // A composite key was found that also serves the ORDER BY.
    bool bCleCompTri() const { return m_bCleCompTri != 0; }
    int nGetPlageCourante() const { return m_nPlageCourante; }
    // The statement of the condition's expression (null: none).
    ICommandeForOp* piGetRequete() const { return m_piRequete; }

    // ---- The choice of the traversal key ----
    // The key to read the table through: an imposed one, else the best
    // candidate's name; empty without candidate.
    const wchar_t* pszGetCleParcours() const;
    // The records of the best candidate's first bound; -1 without one.
    int64_t llGetNbEnr() const;
    // The records estimated over all ranges.
    int64_t llGetNbEnrTotal() const { return m_llNbEnrTotal; }
    // Reading through that key costs less than 1000 records more than the
    // best key.
    bool bIsGoodKey(const wchar_t* pszCle) const;
    bool bParcoursSequentiel() const { return m_bParcoursSequentiel != 0; }
    bool bStatIndisponible() const { return m_bStatIndisponible != 0; }
    int nGetNbStat() const { return static_cast<int>(m_tabStat.size()); }
    int nGetNbCondCleComp() const { return static_cast<int>(m_tabCondCleComp.size()); }
    CConditionCleComp* pclGetCondCleComp(int i) const { return m_tabCondCleComp[static_cast<size_t>(i)]; }
    // The chosen composite-key condition; null when a simple key is read.
    CConditionCleComp* pclGetCleCompChoisie() const {
        return m_bCleComp && m_nCleComp >= 0 ? m_tabCondCleComp[static_cast<size_t>(m_nCleComp)] : nullptr;
    }
    const CStatParsing& clGetStat(int i) const { return m_tabStat[static_cast<size_t>(i)]; }
    // Whether a sequential scan may replace the key: not for snapshots and
    // some access kinds; for a DISTINCT of one column of one plain table,
    // as the database description says.
    static bool s_bCompatibleSeqScan(ICommandeForOp* piRequete, IDataAccess* piAcces);

protected:
    // ---- Finding bounds ----
    // Padded text values: a comparison of a text column stored with
    // trailing spaces with a value gets the value padded to the column's
    // length, as its node's prepared value.
    void _PrepareValeurAvecEspace(COpExpression* pcl);
    // The bounds of a node; *pbNouvellePlage asks for a new range before the
    // next bound and tells back whether an OR branch asked for one.
    void _xRechercheBorne(COpExpression* pcl, IDataAccess* piAcces, int* pbNouvellePlage);
    void _xAjouteBorneColonne(const COpExpression* pclGauche, const COpExpression* pclDroite, COpExpression* pcl,
                              IDataAccess* piAcces, int* pbNouvellePlage);

    // ---- Reshaping ----
    // IN lists: slow ones dropped, too many combinations capped, then one
    // range per value (a copy of the range's other bounds with it).
    void __ExpandIn(IDataAccess* piAcces);
    void __RemoveSlowerIn(IDataAccess* piAcces, int r);
    void __LimiteIn(int r);
    // Adds a sub-bound to the current range, tightening a bound on the same
    // column when one takes it; answers whether the range became empty.
    bool __xbAjouteBorne(CBorne* pclBorne);
    // The bounds of one column in the current range reduced to their
    // common parts, into the merged array.
    void __xReduitBorne();
    // Ranges of one bound each whose intervals meet become one.
    void __FusionnePlageMonoRubriqueIntersection();
    // Ranges that another one covers are folded into it (empty ones go);
    // then each range's candidates are rebuilt.
    void __SupprimePlagesInutiles(IDataAccess* piAcces);
    // Folds ranges i and c when they share bounds on their cheapest common
    // column; answers the index of the range removed, -1 when none.
    int __nSupprimePlageIdentique(int i, int c);

    // ---- Estimates ----
    // Counts the records of a bound (kept in the bound).
    void __xCalculStatBorne(IDataAccess* piAcces, CBorne* pclBorne);
    int64_t __llGetNbEnr(IDataAccess* piAcces, const wchar_t* pszCle, const CAny* pclMin, bool bMinInclus,
                         const CAny* pclMax, bool bMaxInclus, bool bCast);
    // The table's records (xllHNbEnr(1, 1)): asked once in one search of
    // the bounds, where each bound off a key would ask it again.
    int64_t __llNbEnrTable(IDataAccess* piAcces);
    // Counts the constant bounds that are no IN lists.
    void _xPreCalculStatSimple(IDataAccess* piAcces);
    // The candidates, their estimates and the total over the ranges.
    void _xCalculStat(IDataAccess* piAcces);
    void __xMajTabColNbEnr(CBorne* pclBorne, IDataAccess* piAcces);
    bool __bHintsForceColumn(IDataAccess* piAcces, int nCandidat);
    bool __bKeepBestColonne(IDataAccess* piAcces, int nCandidat);
    // The best simple candidate chosen afresh: the fewest records over all
    // its ranges, equal ones decided by __bKeepBestColonne.
    void __RechercheMeilleursCle(IDataAccess* piAcces);
    // The sequential scan when the estimate nears the whole table.
    void __CheckSeqScan(IDataAccess* piAcces);
    // A SELECT TOP ... ORDER BY read through a key in sort order when that
    // costs fewer records than reading by the chosen key and sorting.
    void __CheckOptimTop(IDataAccess* piAcces);
    // The key in sort order of least cost; false without one.
    bool __RechercheMeilleursClePourTop(IDataAccess* piAcces, std::wstring& sCle, int64_t& llNbEnr,
                                        int64_t& llCout);
    // The records read through that key for the rows asked, and the cost
    // of reading them (records not selected included).
    void __CalculCoutCleTop(IDataAccess* piAcces, const wchar_t* pszCle, bool bComposee, int64_t& llNbEnr,
                            int64_t& llCout);

    // ---- Ranges while reading ----
    void __RafraichitPlage(IDataAccess* piAcces, const wchar_t* pszCle, bool bNouvelleRecherche);
    void __xReBuildTabStat(IDataAccess* piAcces);
    void __xInitJointureCleFixe();
    void __ResetValConditionCleComp(IDataAccess* piAcces);
    void __xChangeBorneCondCleCompFilter(IDataAccess* piAcces, CConditionCleComp* pclCond);

    // ---- Composite keys ----
    // The composite-key conditions the range's bounds can drive (the
    // current range only, or range 0 -- every range in filter mode), their
    // key values and record counts.
    void _xRechercheCleComp(IDataAccess* piAcces, int bPlageCourante, const wchar_t* pszCle);
    bool __xAjouteCleComp(IItem* piCle, unsigned nIndice, int bPlageCourante);
    void __xConstruitValConditionCleComp(IDataAccess* piAcces);
    // The composite key is chosen when it counts fewer records than the
    // best simple key (or that one is no key, or not allowed by the hints).
    void __RechercheMeilleursCleComp(IDataAccess* piAcces);
    bool __bUsableComposedKey(IItem* piCle, ITableDesc* piDesc);
    // For a SELECT whose ORDER BY is made of plain columns: the first
    // composite-key condition whose key gives that order is chosen and
    // marked as serving the ORDER BY.
    void __RechercheCleCompPourTri(ITableDesc* piDesc);
    // Weighs the composite keys; a composite key chosen for the ORDER BY
    // stays chosen while it reads no more records than the key by count
    // (with a margin against a simple key that does not give the order).
    void __PeseCleComp(IDataAccess* piAcces);
    // Whether reading by that column leaves the statement's order as it
    // asks: no ORDER BY, or one ORDER BY item that is that column.
    static bool __bColonneOkTri(const CColonne* pclColonne, ICommandeForOp* piRequete);
    void __LibereCleComp();

    // ---- Cleaning ----
    // Ranges no key can serve (not in filter mode).
    void __NettoyagePlage(ITableDesc* piDesc);
    // A range without any real bound makes the whole selector useless.
    void _VerifFiltreInutile();
    // The bound counts one record at most without asking the engine.
    bool __bEgaliteCleUniqueSeule(const CBorne* b) const;
    // Empty ranges go while another range remains.
    void _NettoyageConditionInverse();
    // Filter mode: by range, then per column by low value.
    static bool _bAvantBorne(const CBorne* a, const CBorne* b);

    // ---- Fields ----
    std::vector<CBorne*> m_tabBorne;           // owned, range after range
    std::vector<CBorne*> m_tabBorneFusion;     // owned; empty when merging reduced nothing
    std::vector<int> m_tabDebutPlageFusion;
    std::vector<int> m_tabDebutPlage{0};       // first bound of each range
    std::vector<int> m_tabPlageVide{0};        // 1: the range selects nothing
    std::vector<CStatParsing> m_tabStat;
    std::vector<CConditionCleComp*> m_tabCondCleComp;  // one reference each
    int64_t m_llNbEnrTotal = 0;
    ICommandeForOp* m_piRequete = nullptr;     // one reference
    COpExpression* m_pclExpression = nullptr;  // one reference
    CTableHints* m_pclHints = nullptr;         // one reference
    std::wstring m_sCleParcours;               // a key imposed by the TOP decision
    int32_t m_nPlageCourante = 0;
    int32_t m_nCleComp = -1;
    int32_t m_nStat = -1;
    int32_t m_bEvaluable = 1;
    int32_t m_bOu = 0;
    int32_t m_bCleComp = 0;
    int32_t m_bStatIndisponible = 0;
    int32_t m_bParcoursSequentiel = 0;
    int32_t m_bCleCompTri = 0;
    int32_t m_bRequeteUnion = 0;
    int32_t m_bModeFiltre = 0;
    int32_t m_bPlageTriee = 0;
    int32_t m_bJointure = 0;
    int32_t m_bCleFixe = 0;
    // The table's records while a search of the bounds runs (null access:
    // none kept).
    IDataAccess* m_piAccesCompte = nullptr;
    int64_t m_llNbEnrCompte = 0;
    bool m_bCompteRecherche = false;

private:
    // The condition is one comparison of two leaves (a column or a
    // literal each): found once, the expression never changes.
    bool bComparaisonFeuilles() const;
    mutable int8_t m_nFeuilles = -1;  // -1 not known yet
    const std::vector<CBorne*>& _tabBornes() const { return m_tabBorneFusion.empty() ? m_tabBorne : m_tabBorneFusion; }
    const std::vector<int>& _tabDebut() const {
        return m_tabBorneFusion.empty() ? m_tabDebutPlage : m_tabDebutPlageFusion;
    }
    int __nFinPlageBrute(int r) const;
    void __xSupprimeBorne(int r, int i);
    // The arrays the readers see, for changes (merged when not empty).
    std::vector<CBorne*>& _tabBornesActives() { return m_tabBorneFusion.empty() ? m_tabBorne : m_tabBorneFusion; }
    std::vector<int>& _tabDebutActif() { return m_tabBorneFusion.empty() ? m_tabDebutPlage : m_tabDebutPlageFusion; }
    // Removes range r of the arrays the readers see (its bounds freed).
    void __SupprimePlageActive(int r);
    // Frees bound i of range r in the arrays the readers see.
    void __SupprimeBorneActive(int r, int i);
    void __xSupprimeBorneOuTransformeInfini(int r, int i, int nBornes);
    void __NouvellePlageSiDemandee(int* pbNouvellePlage);
    void __xNouvellePlage();
    void __Ajoute(CBorne* pclBorne);
    void __xAjouteBorneInfiniePourChaqueColonne(COpExpression* pcl, IDataAccess* piAcces);
    void __xAjouteBorneInfinieSurBestKey(COpExpression* pcl, IDataAccess* piAcces);
    void __xAjouteBorne(IDataAccess* piAcces, COpExpression* pcl);
    void __xAjouteNouvelleBorne(IDataAccess* piAcces, COpExpression* pcl);
    bool __bCompleteBorne(int nBorne, COpExpression* pcl);
    bool __bCompleteBorneInf(CBorne* pclBorne, int eOp, COpExpression* pclValeur, bool bVerif);
    bool __bCompleteBorneSup(CBorne* pclBorne, int eOp, COpExpression* pclValeur, bool bVerif);
    void __VerifBorneDifEgal(CBorne* pclBorne, COpExpression* pclValeur);
    void __MarquePlageVide() { m_tabPlageVide[static_cast<size_t>(m_nPlageCourante)] = 1; }
    // Removes range r: frees its bounds when bLibere, lowers later starts.
    void __SupprimePlage(int r, bool bLibere);
    // Keeps range r alone (its bounds first), every other bound freed.
    void __ConservePlage(int r);
    void __LibereTabBorne();
};
