// The items of a FROM clause: a table (name, alias, positions, the views
// through which it was reached) or a sub-query under its alias (CInfoFrom),
// the list that numbers them (CTableauFrom: a table's number is its index),
// and the list of view names of an item (CTableauView). The virtual machine
// reads the items through IInfoFrom and the five Export_IInfoFrom_*
// functions of the module.
#pragma once
#include <vector>

#include "base/abi/ICommandeSql.h"
#include "base/platform/KVUnknown.h"
#include "sql/analyse/InfoToken.h"
#include "sql/expressions/GetSqlFlags.h"
#include "sql/types/XCachedString.h"

class CCommandeSqlRub;
class CContext;
class CCorrecteurSql;
class CHashTableBounce;
class CTableHints;
class ICopyContextInfo;

// The names of the views a FROM item was reached through, each a shared
// text of the engine's string cache.
class CTableauView {
public:
    void AddView(const wchar_t* pszVue);
    int nGetNbElement() const { return static_cast<int>(m_v.size()); }
    const wchar_t* pszGet(int i) const { return m_v[static_cast<size_t>(i)].pszGet(); }
    int GetNbView() const { return nGetNbElement(); }
    // The view name at i, null past the end.
    const wchar_t* GetViewName(int i) const { return i >= 0 && i < nGetNbElement() ? pszGet(i) : nullptr; }

private:
    std::vector<CXNomPartage> m_v;
};

class CInfoFrom : public IInfoFrom, public CKVUnknown {
public:
    // A table; the alias is the name when none is given.
    CInfoFrom(const wchar_t* pszNom, const wchar_t* pszAlias, const CInfoToken* pclPositionNom,
              const CInfoToken* pclPositionAlias);
    // A sub-query named by its alias.
    CInfoFrom(CCommandeSqlRub* pclSousRequete, const wchar_t* pszAlias);
    // Shares the source's texts and sub-query; positions zero, no views.
    explicit CInfoFrom(const CInfoFrom* pclSource);
    // The empty target of a context copy.
    CInfoFrom() = default;
    ~CInfoFrom() override;

    void vAddRef() override { AddRef(); }
    void vRelease() override { dwRelease(); }
    const wchar_t* pszGetNom() override { return s_psz(m_sNom); }
    const wchar_t* pszGetAlias() override { return s_psz(m_sAlias); }
    tagRECT stGetPosition() override { return m_clPositionNom.stGetPosition(); }
    ICommandeSql* piGetSource() override;
    tagRECT stGetPositionAlias() override { return m_clPositionAlias.stGetPosition(); }

    const wchar_t* pszNom() const { return s_psz(m_sNom); }
    const wchar_t* pszAlias() const { return s_psz(m_sAlias); }
    void SetNom(const wchar_t* psz) { m_sNom.SetString(psz); }
    void SetAlias(const wchar_t* psz) { m_sAlias.SetString(psz); }
    CCommandeSqlRub* pclGetSousRequete() const { return m_pclSousRequete; }
    // A duplicated statement's item names the duplicate of the sub-query
    // (held, like the first, by the statement's sub-query list).
    void SetSousRequete(CCommandeSqlRub* pcl) { m_pclSousRequete = pcl; }
    bool bEstSousRequete() const { return m_pclSousRequete != nullptr; }
    CTableauView& clGetVues() { return m_tabVues; }
    const CTableauView* pclGetVues() const { return &m_tabVues; }
    const CInfoToken& clGetPositionNom() const { return m_clPositionNom; }
    const CInfoToken& clGetPositionAlias() const { return m_clPositionAlias; }
    // The item's index hints, null without; xpclGetHints creates them.
    CTableHints* pclGetHints() const { return m_pclHints; }
    CTableHints* xpclGetHints();

    // The end column of the alias, or of the name when no alias was written.
    unsigned short wGetFin() const;
    // Two tables of the same name (ignoring case); false for a sub-query.
    bool bSameTable(const CInfoFrom* pclAutre) const;
    // DUAL and sub-queries check at once; a table must exist.
    bool bVerifie(CCorrecteurSql* pclCorrecteur, CCommandeSqlRub* pclRequete);
    // "name alias " or "(sub-query) alias ", names quoted where needed.
    bool bGetSQL(CXYString<wchar_t>* ps, const CGetSqlFlags& clFlags);

    // Records (source, this), shares the texts, copies the positions and
    // takes the sub-query from the table or copies it.
    virtual void vxCopyContext(CContext* pclContexte, CInfoFrom* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);
    virtual CInfoFrom* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                        unsigned nOptions);

private:
    static const wchar_t* s_psz(const CXNomPartage& s) { return s.pszGet(); }

    CXNomPartage m_sAlias;
    CXNomPartage m_sNom;
    CCommandeSqlRub* m_pclSousRequete = nullptr;
    CTableauView m_tabVues;
    CInfoToken m_clPositionNom;
    CInfoToken m_clPositionAlias;
    CTableHints* m_pclHints = nullptr;
};

// The FROM list: each item holds one reference.
class CTableauFrom {
public:
    // The most FROM items a statement may have (table sets are 64 bits).
    static constexpr int NB_TABLE_MAX = 64;

    CTableauFrom() = default;
    CTableauFrom(const CTableauFrom&) = delete;
    CTableauFrom& operator=(const CTableauFrom&) = delete;
    ~CTableauFrom() { Vide(); }

    // Appends a table item and answers its number (no search).
    int nAjouteTable(const wchar_t* pszNom, const wchar_t* pszAlias, const CInfoToken* pclPositionNom,
                     const CInfoToken* pclPositionAlias);
    // Appends a sub-query item under its alias.
    int AjouteTable(CCommandeSqlRub* pclSousRequete, const wchar_t* pszAlias);
    void Supprime(int i);
    // Appends an item of another list (one more reference on it).
    void AjouteItem(CInfoFrom* pcl) {
        m_v.push_back(pcl);
        pcl->AddRef();
    }
    int nGetNbElement() const { return static_cast<int>(m_v.size()); }
    CInfoFrom* pclGet(int i) const { return i >= 0 && i < nGetNbElement() ? m_v[static_cast<size_t>(i)] : nullptr; }

    // By alias (its name when the alias is empty): -2 none, -1 several.
    int nNumTable(const wchar_t* psz) const;
    // By name: -2 none, -1 several.
    int nNumTableParNom(const wchar_t* psz) const;
    // By alias (-3 several), then by name.
    int nNumParAliasPuisNom(const wchar_t* psz) const;
    // The first item of that name, -2 none.
    int nPremierNumParNom(const wchar_t* psz) const;
    // The item over that sub-query, -2 none.
    int nNumRequete(const CCommandeSqlRub* pclSousRequete) const;
    // A designation (alias, else name) of this list is also one of the other.
    bool bConflitNomTable(const CTableauFrom& clAutre) const;

    // Checks every item; an empty alias becomes the name; an alias two
    // items share is diagnostic 3 at the alias. More than NB_TABLE_MAX
    // items is diagnostic 101 at the first one past the limit (false).
    bool bVerifie(CCorrecteurSql* pclCorrecteur, CCommandeSqlRub* pclRequete);
    // The items separated by ", ".
    bool bGetSQL(CXYString<wchar_t>* ps, const CGetSqlFlags& clFlags);
    // Appends a copy of each source item.
    void xDuplique(const CTableauFrom& clSource);
    void vxCopyContext(CContext* pclContexte, const CTableauFrom& clSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions);
    void Vide();

private:
    void _Ajoute(CInfoFrom* pcl);
    std::vector<CInfoFrom*> m_v;
};

// The module's exports over a FROM item the module handed out (nothing is
// checked: the pointer must be a live item).
extern "C" {
const wchar_t* Export_IInfoFrom_pszGetNom(IInfoFrom* pi);
const wchar_t* Export_IInfoFrom_pszGetAlias(IInfoFrom* pi);
void Export_IInfoFrom_stGetPosition(IInfoFrom* pi, tagRECT* pst);
void Export_IInfoFrom_stGetPositionAlias(IInfoFrom* pi, tagRECT* pst);
ICommandeSql* Export_IInfoFrom_piGetSource(IInfoFrom* pi);
}

// The views replaced by their definitions: the alias under which a
// definition stands in FROM, and the view's name; keys compared ignoring
// case. Made and read by the caller.
class CMapVue {
public:
    void Ajoute(const wchar_t* pszAlias, const wchar_t* pszVue);
    // The view of an alias, null when none.
    const wchar_t* pszGet(const wchar_t* pszAlias) const;
    int nGetNbElement() const { return static_cast<int>(m_v.size()); }
    bool bVide() const { return m_v.empty(); }

private:
    std::vector<std::pair<CXYString<wchar_t>, CXYString<wchar_t>>> m_v;
};
