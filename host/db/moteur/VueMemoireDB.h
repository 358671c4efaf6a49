// The accesses whose rows the stand-in holds in memory: query results
// (the execute operation), grouping views, snapshots of a source ("*" or a
// list of items), sorted views made on them (xHCreeVue) and memory
// accesses over a description (DUAL, EXPLAIN output).
//
// A view fills itself on its first read, or at once with xHExecuteVue. The
// fill reads the source (CRemplissage), then, in this order: the HAVING
// condition (SetHaving) is asked about every row, repeated rows go when
// SetDistinctRecord(1) asked for it (visible columns compared by key form),
// the rows are sorted by the view's sort items, and the partial selection
// keeps its rows. A breakable view (SetBreakable(1)) stops reading its
// source when StopFilling is called and keeps what it read. A sort cut by
// TOP or LIMIT (no HAVING or DISTINCT before it) keeps only its first rows
// while it fills; a snapshot of a query result not read yet takes the
// result's rows as its fill makes them (the result itself stays unfilled).
//
// Choices where the callers leave the meaning to the engine:
//   snapshot modes      0 to 3 all copy the rows (others are refused); the
//                       table manager writes a snapshot of mode 1 to 3 as a
//                       data file of its name once executed (CREATE TABLE
//                       AS SELECT): 2 its shape only, 1 and 3 its rows too
//   view mode 0x1000    the view fills itself again on every first read
//                       but the one right after xHExecuteVue (a correlated
//                       sub-query's result)
//   vxResetFilter(0)    the next read or execution fills the view again
//                       from its source, whose filter is reset too
//   file items          a query result's item looked up with a file name
//                       that its source knows reads the source's current
//                       row while the result fills (the outer row of a
//                       correlated sub-query), the result's row otherwise
//   view mode 0x400000  only the count is asked: rows are not sorted
//   view mode 2         a query's view (no further effect)
//   sort item names     an item of the view, or "file.item"; 1011 descends
//   partial selection   option 1 TOP and 3, 4 LIMIT keep rows from the
//                       offset up to the number (offset + count), 2 BOTTOM
//                       the last rows; with SetPartPercent(1) the number is
//                       a percentage of the rows, rounded up
#pragma once
#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/values/Any.h"
#include "host/db/moteur/AccesVueDB.h"
#include "host/db/moteur/TextesTenusDB.h"

class ICommandeSql;
class IEnumInfoRubrique;
class INQTableDescription;

namespace kvdb {

class CVueMemoireDB;

// What fills a view: reads its source and appends rows.
class CRemplissage {
public:
    virtual ~CRemplissage() = default;
    virtual void Remplit(CVueMemoireDB& vue) = 0;
    // Writes the source's elements under the view's element.
    virtual void Explique(INoeudXML*) {}
    // The access the fill reads (null: none, a memory access).
    virtual IDataAccess* piSource() { return nullptr; }
    // Whether Parcourt can hand the rows out one at a time (a fill that
    // groups cannot).
    virtual bool bParcourable() const { return false; }
    // Walks the source, fLigne() called on each row while the source stands
    // on it (false stops the walk); the row's columns are read then by
    // bValeurCourante.
    virtual void Parcourt(const std::function<bool()>&) {}
    virtual bool bValeurCourante(int, CAny*) { return false; }
    // The source's own item that column n reads as it is (null for a
    // computed column).
    virtual IItemData* piItemColonneSource(int) { return nullptr; }
    // Called once the view holds the rows of a fill and reads them as its
    // own (before HAVING, DISTINCT, the sort and the partial selection).
    virtual void ApresRemplissage(CVueMemoireDB&) {}
};

class CItemLigneOuSourceDB;

// One row of a view: its values, side by side where the view keeps them.
class CLigneVue {
public:
    CLigneVue() = default;
    CLigneVue(CAny* p, size_t n) : m_p(p), m_n(n) {}
    size_t size() const { return m_n; }
    bool empty() const { return m_n == 0; }
    CAny& operator[](size_t i) const { return m_p[i]; }
    CAny* begin() const { return m_p; }
    CAny* end() const { return m_p + m_n; }

private:
    CAny* m_p = nullptr;
    size_t m_n = 0;
};

// The rows of a view: the values of many rows in one block (a row's values
// side by side, never split between two blocks), no allocation for each
// row; each row is a place in the blocks. The blocks have a fixed size (a
// larger one for a row that needs it): a fill that grows them never asks
// for one large block, which would make the allocator merge every small
// block freed so far. Rows dropped or put in another order (HAVING,
// DISTINCT, a sort, a partial selection) keep their values in their blocks
// until the rows are emptied. The texts a fill reads into the rows may sit in
// blocks of the rows too (Textes()), freed after the values.
class CLignesVue {
public:
    CLignesVue() = default;
    CLignesVue(const CLignesVue&) = delete;
    CLignesVue& operator=(const CLignesVue&) = delete;
    ~CLignesVue() { clear(); }

    size_t size() const { return m_tabLignes.size(); }
    bool empty() const { return m_tabLignes.empty(); }
    CLigneVue operator[](size_t i) const { return m_tabLignes[i]; }
    auto begin() const { return m_tabLignes.begin(); }
    auto end() const { return m_tabLignes.end(); }
    void clear();
    // A new last row of the values of l (moved).
    void push_back(std::vector<CAny>&& l) { push_back(l); }
    // The same, the values taken out of l (which keeps its storage, its
    // values left empty): exchanged, as CAny has no move.
    void push_back(std::vector<CAny>& l) {
        CAny* p = pPlace(l.size());
        for (size_t i = 0; i < l.size(); ++i) p[i].swap(l[i]);
        m_tabLignes.emplace_back(p, l.size());
    }
    // Room for a row of n values (each empty) after the last row, which
    // ValideNouvelle makes the last row; another pNouvelle before it gives
    // the same room again, emptied.
    CAny* pNouvelle(size_t n);
    void ValideNouvelle() {
        m_tabLignes.emplace_back(m_pNouvelle, m_nNouvelle);
        m_pNouvelle = nullptr;
    }
    // Row i becomes the values of l (exchanged: l gets the old ones).
    void Remplace(size_t i, std::vector<CAny>&& l);
    // The rows of those indices, in that order, become the rows.
    void Garde(const std::vector<size_t>& tabIndices);
    // Where a fill's texts go (CTextesTenusDB::CPortee over a new row).
    CTextesTenusDB& Textes() { return m_textes; }
    // The rows become copies of these.
    void Copie(const std::vector<std::vector<CAny>>& tab) {
        clear();
        for (const std::vector<CAny>& l : tab) {
            CAny* p = pPlace(l.size());
            for (size_t i = 0; i < l.size(); ++i) p[i] = l[i];
            m_tabLignes.emplace_back(p, l.size());
        }
    }

private:
    struct SBloc {
        CAny* p = nullptr;
        size_t nCapacite = 0, nFaits = 0;  // values made (in use)
    };
    // Room for n values at the end of the blocks, made empty.
    CAny* pPlace(size_t n);
    std::vector<SBloc> m_tabBlocs;
    CSuiteDB<CLigneVue> m_tabLignes;  // in blocks too
    CTextesTenusDB m_textes;
    CAny* m_pNouvelle = nullptr;
    size_t m_nNouvelle = 0;
};

class CVueMemoireDB final : public CAccesVueDB {
public:
    using TLignes = CLignesVue;

    // sGenre: the element vExplain writes ("query", "group", "snapshot",
    // "memory").
    CVueMemoireDB(std::wstring sNom, int nGenre, std::string sGenre);

    void SetRemplissage(std::unique_ptr<CRemplissage> p) { m_pRemplissage = std::move(p); }
    int nAjoute(SColonneVue c) { return nAjouteColonne(std::move(c)); }
    void AjouteLigne(std::vector<CAny> l) { AjouteLigne(std::move(l), std::string()); }
    // A row with the identity of the source records it was read from.
    void AjouteLigne(std::vector<CAny> l, std::string sSource) {
        AjouteLigneSource(std::move(l), [&sSource] { return std::move(sSource); });
    }
    // The same, the identity made (fSource()) only for a row the view keeps.
    template <typename F>
    void AjouteLigneSource(std::vector<CAny> l, F&& fSource) {
        if (m_nGardeTri) {
            if (bLigneTrieeEcartee(l)) return;
            AjouteLigneTriee(l, fSource(), m_sCleTriCourante, m_nRangTri - 1);
            return;
        }
        m_tabLignes.push_back(std::move(l));
        m_tabSources.push_back(fSource());
    }
    // A row read straight into the view's storage: pNouvelleLigne(n) gives
    // room for its n values; AjouteNouvelleLigne(fSource) makes it the
    // last row, with its identity (only when no sort keeps the first rows:
    // bGardeTri false).
    CAny* pNouvelleLigne(size_t n) { return m_tabLignes.pNouvelle(n); }
    // Where the texts read into such a row may be held.
    CTextesTenusDB& TextesLignes() { return m_tabLignes.Textes(); }
    template <typename F>
    void AjouteNouvelleLigne(F&& fSource) {
        m_tabLignes.ValideNouvelle();
        m_tabSources.push_back(fSource());
    }
    // While a fill keeps the first sorted rows only: whether column n is a
    // sort item, so that a fill can read those first and the rest of a row
    // only when bLigneTrieeEcartee keeps it.
    bool bGardeTri() const { return m_nGardeTri != 0; }
    bool bColonneTri(size_t n) const {
        for (auto [nTri, bDesc] : m_tabTri)
            if (static_cast<size_t>(nTri) == n) return true;
        return false;
    }
    // The row whose sort items l holds (its other columns may be empty yet)
    // comes in order: true when it cannot be among the rows kept; false,
    // its key and rank noted for the AjouteLigneSource that follows.
    bool bLigneTrieeEcartee(const std::vector<CAny>& l) {
        CleTri(l, &m_sCleTriCourante);
        ++m_nRangTri;
        return m_tabLignes.size() >= m_nGardeTri && !bAvantDernierGarde(m_sCleTriCourante);
    }
    // The same, each sort item's form appended to the key by
    // fAjoute(column, type, folding, descending, key) (false: the value
    // cannot be compared).
    template <typename F>
    bool bLigneTrieeEcarteeAvec(F&& fAjoute) {
        m_sCleTriCourante.clear();
        for (auto [n, bDesc] : m_tabTri) {
            const SColonneVue& c = m_tabColonnes[static_cast<size_t>(n)];
            if (!fAjoute(static_cast<size_t>(n), c.nType, c.dwPliage, bDesc, m_sCleTriCourante))
                xErreur(L"a value of a sort item cannot be compared");
        }
        ++m_nRangTri;
        return m_tabLignes.size() >= m_nGardeTri && !bAvantDernierGarde(m_sCleTriCourante);
    }
    // A row bLigneTrieeEcartee kept, its other columns read since: its
    // values move into the view (l keeps its storage).
    template <typename F>
    void AjouteLigneTrieeGardee(std::vector<CAny>& l, F&& fSource) {
        AjouteLigneTriee(l, fSource(), m_sCleTriCourante, m_nRangTri - 1);
    }
    // Runs this view's fill into another view that takes the same columns
    // in the same order (tabItems: the items it would read them by), so
    // that the rows are not held here first. False, nothing done, unless
    // this view is a query result not filled yet whose rows go out as its
    // fill makes them (no HAVING, DISTINCT, sort or partial selection).
    bool bRemplitDans(CVueMemoireDB& vue, const std::vector<IItemData*>& tabItems);
    // After a bRemplitDans into vue, once vue reads its rows as its own:
    // this view's fill computes what it computes on its rows (items over
    // aggregates) on vue's.
    void ApresRemplissageDans(CVueMemoireDB& vue);
    // Reads the rows of a query result not filled yet one at a time from
    // its source, holding none: fLigne() is called on each row, which the
    // view's items read then (false from fLigne stops the walk). The view
    // stays unfilled. bLisibleEnFlux: whether it can be read so (not filled,
    // a fill that does not group, no HAVING, DISTINCT, sort or partial
    // selection).
    bool bLisibleEnFlux() const;
    void xLitEnFlux(const std::function<bool()>& fLigne);
    // The access the fill reads (null: none).
    IDataAccess* piSourceRemplissage() const { return m_pRemplissage ? m_pRemplissage->piSource() : nullptr; }
    void PourSources(const std::function<void(IDataAccess*)>& f) override { f(piSourceRemplissage()); }
    // While xLitEnFlux runs: the source's item that column n reads as it
    // is (null for a computed column, or outside such a walk).
    IItemData* piItemFlux(int nColonne) const {
        return m_bFlux ? m_pRemplissage->piItemColonneSource(nColonne) : nullptr;
    }
    // True when a breakable fill was asked to stop.
    bool bArretDemande() const { return m_bInterruptible && m_bArret; }
    // Fills the view (again) now.
    void xRemplit();
    size_t nLignes() const { return m_tabLignes.size(); }
    bool bSnapshot = false;
    bool bGroupee = false;  // a result grouped already (by the execute operation)

    bool bLitPremier(bool bArriere) override;
    bool bLitSuivant(bool bArriere) override;
    bool bValeurColonne(int nColonne, CAny* pclValeur) override;
    // The value the current row holds in column nColonne, where the view
    // keeps it (null while the view reads its source's row, or off a row):
    // a reader that only looks at it needs no copy.
    const CAny* pclValeurTenue(int nColonne) const {
        if (m_bFlux || m_nLigne >= m_tabLignes.size() || nColonne < 0) return nullptr;
        const CLigneVue l = m_tabLignes[m_nLigne];
        return static_cast<size_t>(nColonne) < l.size() ? &l[static_cast<size_t>(nColonne)] : nullptr;
    }
    std::string sIdentite() override { return std::to_string(m_nLigne); }
    std::string sIdentiteSource() override {
        return m_nLigne < m_tabSources.size() ? m_tabSources[m_nLigne].sTexte() : std::string();
    }
    CIdentiteLigne IdentiteSourceLigne() override {
        return m_nLigne < m_tabSources.size() ? m_tabSources[m_nLigne] : CIdentiteLigne();
    }
    void Explique(INoeudXML* piNoeud) override;
    int64_t nNbLignes() override;
    void xHCreeVue(ITTableau<_stITEMNAMEORDERED>& tabTri, const wchar_t* pszNom, int nMode, unsigned nOptions) override;
    // A file's item that the source has too: while the view fills, it
    // reads the source's current row (the outer row a correlated
    // sub-query's columns bind to), else the view's own row.
    IItemData* vpiQuery_GetItemData(const wchar_t* pszFichier, const wchar_t* pszRubrique,
                                    IDataAccessE::eITEMSEARCHLEVEL eNiveau) override;
    // Reset 0 (a correlated sub-query run again): the fill reads its
    // source again, whose filter is reset too.
    void vxResetFilter(int n) override;
    bool bLectureSource() const { return m_bLectureSource; }
    // Fills the view, then hands it once to what was to follow its fill.
    void xHExecuteVue(const wchar_t*) override;
    // Run once after the next xHExecuteVue (a snapshot written as a data
    // file); what it throws passes to the caller.
    void SetApresExecution(std::function<void(CVueMemoireDB&)> pfn) { m_pfnApresExecution = std::move(pfn); }
    const TLignes& Lignes() const { return m_tabLignes; }
    // Column nColonne of each row given the value fCalcul computes while the
    // view stands on that row (its items read the row).
    void CalculeColonne(size_t nColonne, const std::function<void(CAny*)>& fCalcul);
    bool vbSnapShot() override { return bSnapshot; }
    void StopFilling() override { m_bArret = true; }
    // A memory access takes rows: the values set on its items (slot 4 of
    // IItemData) since the last xHAjoute, the others their defaults.
    void xHAjoute(unsigned long, CDistinctRecordHash*, CInfoPathReplication*) override;
    bool bPoseValeur(int nColonne, const CAny* pclValeur) override;
    // Slot 66 with access 2 and 1 empties a memory access (its records go);
    // any other opening changes nothing.
    bool bHOuvre(eACCESSNQ eAcces, unsigned nOptions, const wchar_t* pszNom, int n, CXError* pclErreur) override;

private:
    ~CVueMemoireDB() override;
    void Trie();
    // A sort followed by TOP or LIMIT: while the view fills, only the rows
    // that can still be among the first m_nGardeTri are kept (a heap on
    // their sort keys, the row's rank in the fill breaking ties so that the
    // order is that of the whole sort).
    std::string sCleTri(const std::vector<CAny>& l);
    void CleTri(const std::vector<CAny>& l, std::string* ps);  // in *ps, its buffer kept
    // The values of l are moved into the view (l keeps its storage).
    void AjouteLigneTriee(std::vector<CAny>& l, CIdentiteLigne sSource, const std::string& sCle, uint64_t nRang);
    // Whether a key sorts before that of the last row kept (the top of the
    // heap): most often told by its first bytes, compared without a library
    // call.
    bool bAvantDernierGarde(const std::string& sCle) const {
        const std::string& sHaut = m_tabClesTri[m_tasTri.front()];
        const size_t n = std::min(sCle.size(), sHaut.size());
        const auto* a = reinterpret_cast<const unsigned char*>(sCle.data());
        const auto* b = reinterpret_cast<const unsigned char*>(sHaut.data());
        size_t i = 0;
        for (const size_t nDebut = std::min<size_t>(n, 16); i < nDebut; ++i)
            if (a[i] != b[i]) return a[i] < b[i];
        if (i < n)
            if (const int c = std::memcmp(a + i, b + i, n - i)) return c < 0;
        return sCle.size() < sHaut.size();
    }
    bool bAvantTri(size_t a, size_t b) const {
        return m_tabClesTri[a] != m_tabClesTri[b] ? m_tabClesTri[a] < m_tabClesTri[b] : m_tabRangsTri[a] < m_tabRangsTri[b];
    }
    // Keeps the rows of those indices, in that order, with their sources.
    void GardeLignes(const std::vector<size_t>& tabIndices);
    void NouvelleLigne();
    void Distinct();
    void Partiel();

    std::string m_sGenre;
    std::unique_ptr<CRemplissage> m_pRemplissage;
    TLignes m_tabLignes;
    CSuiteDB<CIdentiteLigne> m_tabSources;  // by row, kept in step with the rows (in blocks too)
    std::function<void(CVueMemoireDB&)> m_pfnApresExecution;
    std::vector<CAny> m_ligneEnCours;  // a memory access's record being built
public:
    // The default values of a memory access's items (NULL where the
    // description gives none): a new record starts from them.
    std::vector<CAny> m_tabDefauts;
private:
    std::vector<std::vector<CAny>> m_tabAjoutees;  // and the records it was given
    size_t m_nLigne = 0;
    bool m_bRempli = false;
    std::vector<std::pair<int, bool>> m_tabTri;  // column, descending
    int m_nModeVue = 0;
    bool m_bVueTriee = false;
    bool m_bLectureSource = false;  // the fill reads the source
    bool m_bFlux = false;           // xLitEnFlux runs: the columns read the source's row
    bool m_bExecutee = false;       // filled by xHExecuteVue, not read since
    std::vector<std::unique_ptr<CItemLigneOuSourceDB>> m_tabItemsSource;
    size_t m_nGardeTri = 0;                // rows kept while filling, 0: all
    std::vector<std::string> m_tabClesTri;  // with m_nGardeTri: by row, its sort key
    std::vector<uint64_t> m_tabRangsTri;    // and its rank in the fill
    std::vector<size_t> m_tasTri;           // the rows, the last in sort order first
    uint64_t m_nRangTri = 0;
    std::string m_sCleTriCourante;  // the key of the row bLigneTrieeEcartee kept last
};

// The value an item reads now, as the engine holds it, into *pv (its
// buffers reused), when that item reads a table's item of type nType as it
// is: the table's item itself, or a query result's column over one while
// xLitEnFlux runs. False otherwise, *pv untouched.
bool bValeurDirecteDB(IItemData* piSource, int nType, SValeur* pv);

// Table manager operations.
// Slot 4: a snapshot of a source ("*" or items separated by commas).
CVueMemoireDB* pCreeVue(const wchar_t* pszNom, IDataAccess* piSource, const wchar_t* pszRubriques, int nMode);
// Slot 3 and the execute operation: a statement's result over a source
// (grouped when asked, or when the result holds aggregates). The module's
// chain asks the execute operation (grouped) and then slot 3 over its
// result: a source grouped already gets a view over "*" (the settings and
// HAVING then go on that view), so the rows are grouped once.
CVueMemoireDB* pCreeResultat(const wchar_t* pszNom, IDataAccess* piSource, IEnumInfoRubrique* piEnum, bool bGroupe,
                             CXError* pclErreur);
// Slot 16: a memory access over a description.
CVueMemoireDB* pCreeAccesMemoire(INQTableDescription* piDescription);
// A memory access over a table (an in-memory data file of the context);
// null for a table without items.
CVueMemoireDB* pCreeAccesMemoire(const STable& t);

}  // namespace kvdb
