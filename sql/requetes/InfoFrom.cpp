/*
 * Holds the items of a FROM clause, finds them by alias or name, checks them, writes them back as
 * SQL and copies them. A table's number is its position in the list, so the order of insertion
 * matters and a removal renumbers what follows. The searches answer negative codes for no match or
 * an ambiguous one. Items are reference counted by the lists, while the sub-query of an item is a
 * plain pointer that the item never releases. A small map from alias to view name and the exported
 * C functions complete the module.
 */
#include "sql/requetes/InfoFrom.h"

#include <cwchar>

#include "base/containers/HashTableBounce.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/TableHints.h"
#include "sql/requetes/detail/NomsSansCasse.h"

using requetes_detail::bEgal;

void CTableauView::AddView(const wchar_t* pszVue) {
    m_v.emplace_back();
    m_v.back().SetString(pszVue);
}

CInfoFrom::CInfoFrom(const wchar_t* pszNom, const wchar_t* pszAlias, const CInfoToken* pclPositionNom,
                     const CInfoToken* pclPositionAlias) {
    m_sNom.SetString(pszNom);
    // Only a null alias takes the name at once; an empty one is passed on as it is, and
    // CTableauFrom::bVerifie replaces it later.
    if (pszAlias)
        m_sAlias.SetString(pszAlias);
    else
        m_sAlias = m_sNom;
    m_clPositionNom.CopieSimple(pclPositionNom);
    m_clPositionAlias.CopieSimple(pclPositionAlias);
}

// Takes no reference on the sub-query. The alias also serves as the name, so searches by name find
// the item too.
CInfoFrom::CInfoFrom(CCommandeSqlRub* pclSousRequete, const wchar_t* pszAlias) : m_pclSousRequete(pclSousRequete) {
    m_sAlias.SetString(pszAlias);
    m_sNom = m_sAlias;
}

CInfoFrom::CInfoFrom(const CInfoFrom* pclSource)
    : m_sAlias(pclSource->m_sAlias), m_sNom(pclSource->m_sNom), m_pclSousRequete(pclSource->m_pclSousRequete) {}

ICommandeSql* CInfoFrom::piGetSource() { return m_pclSousRequete; }

unsigned short CInfoFrom::wGetFin() const {
    const CInfoToken& a = m_clPositionAlias;
    // Four zero coordinates mean that no alias was written. With a name ending at column 12, the
    // answer is 12 without an alias and 20 with an alias ending at column 20.
    const bool bAlias = a.m_nLigneDebut || a.m_nLigneFin || a.m_nColonneDebut || a.m_nColonneFin;
    return static_cast<unsigned short>(bAlias ? a.m_nColonneFin : m_clPositionNom.m_nColonneFin);
}

bool CInfoFrom::bSameTable(const CInfoFrom* pclAutre) const {
    if (m_pclSousRequete || pclAutre->m_pclSousRequete) return false;
    // Names count here, not aliases: the two items of "T A, T B" are the same table.
    return bEgal(pszNom(), pclAutre->pszNom());
}

bool CInfoFrom::bVerifie(CCorrecteurSql* pclCorrecteur, CCommandeSqlRub* pclRequete) {
    if (m_pclSousRequete || bEgal(pszNom(), L"DUAL")) return true;
    // Only eERREUR_ARRET stops the check here; after another answer the hints are still examined.
    if (pclCorrecteur->eExisteTable(pszNom(), pclRequete, m_clPositionNom.stGetPosition()) ==
        CCorrecteurSql::eERREUR_ARRET)
        return false;
    return !m_pclHints || m_pclHints->bVerifie(pclCorrecteur, this);
}

CInfoFrom::~CInfoFrom() {
    // The hints are the only object on which the item holds a counted reference.
    if (m_pclHints) m_pclHints->dwRelease();
}

CTableHints* CInfoFrom::xpclGetHints() {
    if (!m_pclHints) {
        m_pclHints = new CTableHints();
        // This reference belongs to the item and is dropped by its destructor; a caller that only
        // uses the returned pointer must not release it.
        m_pclHints->AddRef();
    }
    return m_pclHints;
}

void CInfoFrom::vxCopyContext(CContext* pclContexte, CInfoFrom* pclSource, CHashTableBounce* pclTable,
                              ICopyContextInfo* piInfo, unsigned nOptions) {
    try {
        // Recorded before the sub-query is copied, so anything inside it that leads back to this
        // item finds this copy instead of starting another.
        if (pclTable && !pclTable->bGetElement(pclSource, nullptr, nullptr)) pclTable->xAddElement(pclSource, this);
        m_sAlias = pclSource->m_sAlias;
        m_sNom = pclSource->m_sNom;
        m_clPositionNom = pclSource->m_clPositionNom;
        m_clPositionAlias = pclSource->m_clPositionAlias;
        if (CCommandeSqlRub* pclSous = pclSource->m_pclSousRequete) {
            void* p = nullptr;
            // The table hands back a void pointer. It is cast to CCommandeSql first and then down
            // to CCommandeSqlRub, because the address of a base need not be that of the whole
            // object.
            if (pclTable && pclTable->bGetElement(pclSous, &p, nullptr))
                m_pclSousRequete = static_cast<CCommandeSqlRub*>(static_cast<CCommandeSql*>(p));
            else
                m_pclSousRequete = static_cast<CCommandeSqlRub*>(pclSous->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions));
        }
    } catch (...) {
        // What could not be copied stays empty.
    }
}

CInfoFrom* CInfoFrom::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                       unsigned nOptions) {
    auto* pcl = new CInfoFrom();
    pcl->vxCopyContext(pclContexte, this, pclTable, piInfo, nOptions);
    // May be only partly filled, since vxCopyContext swallows exceptions.
    return pcl;
}

// ---- The FROM list ----

void CTableauFrom::_Ajoute(CInfoFrom* pcl) {
    // Takes charge of the new item even on failure, so callers can pass the result of new
    // directly.
    try {
        m_v.push_back(pcl);
    } catch (...) {
        delete pcl;
        throw;
    }
    pcl->AddRef();
}

int CTableauFrom::nAjouteTable(const wchar_t* pszNom, const wchar_t* pszAlias, const CInfoToken* pclPositionNom,
                               const CInfoToken* pclPositionAlias) {
    _Ajoute(new CInfoFrom(pszNom, pszAlias, pclPositionNom, pclPositionAlias));
    return nGetNbElement() - 1;
}

int CTableauFrom::AjouteTable(CCommandeSqlRub* pclSousRequete, const wchar_t* pszAlias) {
    _Ajoute(new CInfoFrom(pclSousRequete, pszAlias));
    return nGetNbElement() - 1;
}

void CTableauFrom::Supprime(int i) {
    if (i < 0 || i >= nGetNbElement()) return;
    CInfoFrom* pcl = m_v[static_cast<size_t>(i)];
    // Later items move down by one: removing item 1 of three makes item 2 the new item 1, so table
    // numbers kept elsewhere no longer match.
    m_v.erase(m_v.begin() + i);
    pcl->dwRelease();
}

int CTableauFrom::nNumTable(const wchar_t* psz) const {
    int n = -2;
    for (int i = 0; i < nGetNbElement(); ++i) {
        CInfoFrom* pcl = m_v[static_cast<size_t>(i)];
        const wchar_t* pszAlias = *pcl->pszAlias() ? pcl->pszAlias() : pcl->pszNom();
        if (!bEgal(pszAlias, psz)) continue;
        // A second match makes the designation ambiguous. With aliases A, B, A, searching for A
        // sets n to 0, skips B and answers -1 at the third item.
        if (n != -2) return -1;
        n = i;
    }
    return n;
}

int CTableauFrom::nNumRequete(const CCommandeSqlRub* pclSousRequete) const {
    // The test on the argument keeps a null from matching a plain table, whose sub-query pointer
    // is null as well.
    for (int i = 0; i < nGetNbElement(); ++i)
        if (m_v[static_cast<size_t>(i)]->pclGetSousRequete() == pclSousRequete && pclSousRequete) return i;
    return -2;
}

bool CTableauFrom::bConflitNomTable(const CTableauFrom& clAutre) const {
    // The name counts only when the alias is empty: "T A" conflicts with a table A that has no
    // other alias, but not with "T B".
    const auto pszDesignation = [](CInfoFrom* pcl) { return *pcl->pszAlias() ? pcl->pszAlias() : pcl->pszNom(); };
    for (CInfoFrom* pcl : m_v)
        for (CInfoFrom* pclAutre : clAutre.m_v)
            if (bEgal(pszDesignation(pcl), pszDesignation(pclAutre))) return true;
    return false;
}

// Aliases are ignored, so searching for T in "T A, T B" answers -1 although each item has its own
// alias.
int CTableauFrom::nNumTableParNom(const wchar_t* psz) const {
    int n = -2;
    for (int i = 0; i < nGetNbElement(); ++i) {
        if (!bEgal(m_v[static_cast<size_t>(i)]->pszNom(), psz)) continue;
        if (n != -2) return -1;
        n = i;
    }
    return n;
}

int CTableauFrom::nNumParAliasPuisNom(const wchar_t* psz) const {
    int n = -2;
    for (int i = 0; i < nGetNbElement(); ++i) {
        if (!bEgal(m_v[static_cast<size_t>(i)]->pszAlias(), psz)) continue;
        // A different code from the -1 of the name search, so the caller can tell which of the two
        // was ambiguous.
        if (n != -2) return -3;
        n = i;
    }
    // Names are tried only when no alias matches. In "T A, U T", T answers 1 through the alias of
    // the second item, although the first table is named T.
    return n != -2 ? n : nNumTableParNom(psz);
}

int CTableauFrom::nPremierNumParNom(const wchar_t* psz) const {
    for (int i = 0; i < nGetNbElement(); ++i)
        if (bEgal(m_v[static_cast<size_t>(i)]->pszNom(), psz)) return i;
    return -2;
}

bool CTableauFrom::bVerifie(CCorrecteurSql* pclCorrecteur, CCommandeSqlRub* pclRequete) {
    // Table sets are 64 bits wide (table numbers 0 to 63): a statement with
    // more tables is refused at the first table past the limit.
    if (nGetNbElement() > NB_TABLE_MAX) {
        // This index exists whenever the test above holds: with 65 items it is the last one,
        // number 64.
        CInfoFrom* pcl = m_v[NB_TABLE_MAX];
        pclCorrecteur->pclGetErreur()->bLeveErreur(101, pcl->clGetPositionNom().stGetPosition());
        return false;
    }
    for (CInfoFrom* pcl : m_v)
        if (!pcl->bVerifie(pclCorrecteur, pclRequete)) return false;
    // Must come before the comparison below, so that a table with an empty alias clashes with
    // another item whose alias is that table's name.
    for (CInfoFrom* pcl : m_v)
        if (!*pcl->pszAlias()) pcl->SetAlias(pcl->pszNom());
    for (size_t i = 0; i < m_v.size(); ++i) {
        // Each item is compared with the earlier ones only, so the error falls on the later of the
        // two.
        for (size_t j = 0; j < i; ++j) {
            if (!bEgal(m_v[i]->pszAlias(), m_v[j]->pszAlias())) continue;
            // At the alias, or at the name of a table written without one
            // (no alias starts the text).
            const CInfoToken& clAlias = m_v[i]->clGetPositionAlias();
            const CInfoToken& clPosition =
                clAlias.m_nColonneDebut || clAlias.m_nColonneFin ? clAlias : m_v[i]->clGetPositionNom();
            // A false answer from bLeveErreur ends the check; after a true one the loop goes on,
            // and the method can still answer true.
            if (!pclCorrecteur->pclGetErreur()->bLeveErreur(3, clPosition.stGetPosition(), m_v[i]->pszAlias()))
                return false;
            // One report per item is enough: three items aliased A give two errors, at the second
            // and the third.
            break;
        }
    }
    return true;
}

bool CTableauFrom::bGetSQL(CXYString<wchar_t>* ps, const CGetSqlFlags& clFlags) {
    for (size_t i = 0; i < m_v.size(); ++i) {
        if (i) ps->nConcat(L", ");
        // On failure, the text already appended stays in ps.
        if (!m_v[i]->bGetSQL(ps, clFlags)) return false;
    }
    return true;
}

void CTableauFrom::xDuplique(const CTableauFrom& clSource) {
    // The duplicates still point at the source's sub-queries until SetSousRequete redirects them.
    for (CInfoFrom* pcl : clSource.m_v) _Ajoute(new CInfoFrom(pcl));
}

void CTableauFrom::vxCopyContext(CContext* pclContexte, const CTableauFrom& clSource, CHashTableBounce* pclTable,
                                 ICopyContextInfo* piInfo, unsigned nOptions) {
    for (CInfoFrom* pclSource : clSource.m_v) {
        void* p = nullptr;
        // An item copied earlier through the same table is shared, not copied again.
        CInfoFrom* pcl = pclTable && pclTable->bGetElement(pclSource, &p, nullptr)
                             ? static_cast<CInfoFrom*>(p)
                             : pclSource->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
        m_v.push_back(pcl);
        pcl->AddRef();
    }
}

void CTableauFrom::Vide() {
    for (CInfoFrom* pcl : m_v) pcl->dwRelease();
    m_v.clear();
}

// ---- The rename map of views ----

void CMapVue::Ajoute(const wchar_t* pszAlias, const wchar_t* pszVue) {
    // An alias already present gets the new view name, which keeps at most one entry per alias.
    for (auto& [sCle, sVue] : m_v) {
        if (bEgal(sCle.pszGet(), pszAlias)) {
            sVue = CXYString<wchar_t>(pszVue ? pszVue : L"");
            return;
        }
    }
    m_v.emplace_back(CXYString<wchar_t>(pszAlias ? pszAlias : L""), CXYString<wchar_t>(pszVue ? pszVue : L""));
}

const wchar_t* CMapVue::pszGet(const wchar_t* pszAlias) const {
    // Ajoute keeps aliases unique, so the first match is the only one.
    for (const auto& [sCle, sVue] : m_v)
        if (bEgal(sCle.pszGet(), pszAlias)) return sVue.pszGet();
    return nullptr;
}

// ---- Exports ----

#define KV_EXPORT extern "C" __attribute__((visibility("default")))

// The texts returned belong to the item, so they must not be used after it is gone.
KV_EXPORT const wchar_t* Export_IInfoFrom_pszGetNom(IInfoFrom* pi) { return pi->pszGetNom(); }
KV_EXPORT const wchar_t* Export_IInfoFrom_pszGetAlias(IInfoFrom* pi) { return pi->pszGetAlias(); }
// The rectangle is written through pst, which must point at storage supplied by the caller.
KV_EXPORT void Export_IInfoFrom_stGetPosition(IInfoFrom* pi, tagRECT* pst) { *pst = pi->stGetPosition(); }
KV_EXPORT void Export_IInfoFrom_stGetPositionAlias(IInfoFrom* pi, tagRECT* pst) { *pst = pi->stGetPositionAlias(); }
KV_EXPORT ICommandeSql* Export_IInfoFrom_piGetSource(IInfoFrom* pi) { return pi->piGetSource(); }
