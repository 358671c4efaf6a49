#include "host/db/moteur/UnionDB.h"

#include "base/abi/ICommandeSql.h"
#include "base/abi/INoeudXML.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "host/db/moteur/AccesDonneesDB.h"

namespace kvdb {

namespace {

// A row's records, each table under its alias (two aliases of one table
// are two sources).
std::string sIdentiteAcces(IDataAccess* pi) {
    if (CAccesDonneesDB* pt = pTableDe(pi)) {
        std::string s;
        CAccesVueDB::s_AjouteIdentiteTable(s, pi, pt);
        return s;
    }
    if (CAccesVueDB* pv = pVueDe(pi)) return pv->sIdentite();
    return std::string();
}

}  // namespace

CUnionDB::~CUnionDB() {
    for (IDataAccess* pi : m_tabParties) pi->dwRelease();
}

CUnionDB* CUnionDB::pCreeAlternatives(IDataAccess* piPremier, IDataAccess* piSecond, IEnumInfoRubrique* piEnum,
                                      const wchar_t* pszNom, CXError* pclErreur) {
    if (!piPremier || !piSecond) {
        if (pclErreur) pclErreur->SetSystemErrorMessage(L"a union needs two accesses");
        return nullptr;
    }
    auto* p = new CUnionDB(pszNom ? pszNom : L"UNION");
    for (IDataAccess* pi : {piPremier, piSecond}) {
        pi->AddRef();
        p->m_tabParties.push_back(pi);
    }
    unsigned n = 0;
    while (IInfoRubrique* pi = piEnum ? piEnum->piEnumRubriqueOUT(n) : nullptr) {
        if (p->nChercheColonne(pi->pszGetNomFichier(), pi->pszGetNomRubrique()) < 0) {
            if (pclErreur) pclErreur->SetSystemErrorMessage(L"a column of the union is not in its accesses");
            p->dwRelease();
            return nullptr;
        }
    }
    p->m_bDecrit = true;
    return p;
}

CUnionDB* CUnionDB::pCreeRequete(ICommandeSql* piRequete, const wchar_t* pszNom, CXError* pclErreur) {
    auto bErreur = [&](const wchar_t* psz) -> CUnionDB* {
        if (pclErreur) pclErreur->SetSystemErrorMessage(psz);
        return nullptr;
    };
    if (!piRequete) return bErreur(L"no statement for the union");
    // The statement counts its parts with itself first (part 0 is itself).
    std::vector<ICommandeSql*> tab{piRequete};
    for (int i = 1; i < piRequete->nGetNbReqUnion(); ++i) tab.push_back(piRequete->piGetReqUnion(i));
    auto* p = new CUnionDB(pszNom ? pszNom : L"UNION");
    p->m_bParPosition = true;
    p->m_bTout = piRequete->vbIsUnionAll();
    p->m_bImplicite = piRequete->bUnionImplicite();
    size_t nColonnes = 0;
    for (size_t k = 0; k < tab.size(); ++k) {
        ICommandeSql* pr = tab[k];
        IDataAccess* pa = pr ? pr->piGetDataAccess() : nullptr;
        IEnumInfoRubrique* pe = pr ? pr->piGetEnumInfoRubrique() : nullptr;
        if (!pa || !pe) {
            p->dwRelease();
            return bErreur(L"a part of the union has no access");
        }
        pa->AddRef();
        p->m_tabParties.push_back(pa);
        std::vector<IItemData*> items;
        // A part that is itself the union of a statement's parts has the
        // columns of that statement's list, in its order: read by place (its
        // columns are named by their aliases, not by their items).
        CUnionDB* pUnion = dynamic_cast<CUnionDB*>(pVueDe(pa));
        if (pUnion && !pUnion->bParties()) pUnion = nullptr;
        unsigned n = 0;
        while (IInfoRubrique* pi = pe->piEnumRubriqueOUT(n)) {
            IItemData* piItem =
                pUnion ? pUnion->piItemColonne(static_cast<int>(items.size()))
                       : pa->vpiQuery_GetItemData(pi->pszGetNomFichier(), pi->pszGetNomRubrique(),
                                                  static_cast<IDataAccessE::eITEMSEARCHLEVEL>(0));
            if (!piItem) {
                p->dwRelease();
                return bErreur(L"a column of a part of the union is not in its access");
            }
            items.push_back(piItem);
            if (k == 0) {
                SColonneVue c;
                const wchar_t* pszAlias = pi->vpszGetNomAlias();
                c.sNom = pszAlias && *pszAlias ? pszAlias : pi->pszGetNomRubrique();
                c.nType = pi->eGetTypeNQ();
                p->nAjouteColonne(c);
            }
        }
        if (k == 0) nColonnes = items.size();
        if (items.size() != nColonnes) {
            p->dwRelease();
            return bErreur(L"the parts of the union have different numbers of columns");
        }
        for (size_t j = 0; j < items.size(); ++j) {
            if (p->m_tabItems.size() <= j) p->m_tabItems.emplace_back();
            p->m_tabItems[j].push_back(items[j]);
        }
    }
    return p;
}

int CUnionDB::nChercheColonne(const wchar_t* pszFichier, const wchar_t* pszNom) {
    int n = CAccesVueDB::nChercheColonne(pszFichier, pszNom);
    if (n >= 0 || m_bParPosition) return n;
    // An alternative's column: the item of that name in every part.
    std::vector<IItemData*> items;
    for (IDataAccess* pi : m_tabParties) {
        IItemData* piItem = (pszFichier && *pszFichier)
                                ? pi->vpiQuery_GetItemData(pszFichier, pszNom, static_cast<IDataAccessE::eITEMSEARCHLEVEL>(0))
                                : pi->piGetItemData(pszNom);
        if (!piItem) return -1;
        items.push_back(piItem);
    }
    SColonneVue c;
    c.sFichier = pszFichier ? pszFichier : L"";
    c.sNom = items[0]->pszGetNom();
    c.bInvisible = m_bDecrit;
    if (IItem* it = items[0]->piGetItem()) c.nType = it->nGetTypeRubrique(), c.dwPliage = it->dwGetCollation();
    m_tabItems.push_back(std::move(items));
    return nAjouteColonne(std::move(c));
}

void CUnionDB::ToutesColonnes() {
    if (m_bParPosition) return;
    if (CAccesVueDB* pv = pVueDe(m_tabParties[0])) {
        pv->ToutesColonnes();
        std::vector<SColonneVue> tab = pv->Colonnes();
        for (const SColonneVue& c : tab) nChercheColonne(c.sFichier.c_str(), c.sNom.c_str());
    } else if (CAccesDonneesDB* pt = pTableDe(m_tabParties[0])) {
        const STable& t = pt->Base()->Schema().tabTables[pt->nTable()];
        for (const SRubrique& r : t.tabRubriques) nChercheColonne(nullptr, r.sNom.c_str());
    }
}

bool CUnionDB::bValeurColonne(int nColonne, CAny* pclValeur) {
    if (nColonne < 0 || nColonne >= static_cast<int>(m_tabItems.size()) || m_nPartie >= m_tabParties.size())
        return false;
    return m_tabItems[nColonne][m_nPartie]->bGetValeur(pclValeur, -1, 0);
}

std::string CUnionDB::sIdentite() { return std::to_string(m_nPartie) + ":" + sIdentiteAcces(m_tabParties[m_nPartie]); }

std::string CUnionDB::sCleLigne() {
    // Alternatives over the same tables: the records given; otherwise (or
    // with DISTINCT) the values.
    if (!m_bParPosition && !m_bDistinct) return sIdentiteAcces(m_tabParties[m_nPartie]);
    // The parts of an implicit union: the table records behind the row,
    // when its part can tell them.
    if (m_bImplicite) {
        std::string s = CAccesVueDB::s_sIdentiteSource(m_tabParties[m_nPartie]);
        if (!s.empty()) return "\x02" + s;
    }
    std::string s;
    for (size_t j = 0; j < m_tabItems.size(); ++j) {
        if (m_tabColonnes[j].bInvisible) continue;
        CAny v;
        if (!m_tabItems[j][m_nPartie]->bGetValeur(&v, -1, 0)) v.SetNull();
        if (!bAjouteFormeValeur(s, v, m_tabColonnes[j].nType, m_tabColonnes[j].dwPliage, false)) s += "\xFF?";
    }
    return s;
}

bool CUnionDB::bDonnee() {
    if (m_bParPosition && m_bTout && !m_bDistinct) return true;
    // A row is given where its key first appears in the forward read: the
    // key's first row is remembered, so that a row read again (backwards,
    // or forwards after it) is told the same way.
    const std::pair<size_t, int64_t> ici{m_nPartie, m_nOrdinal};
    auto [it, bNouvelle] = m_mapPremieres.try_emplace(sCleLigne(), ici);
    return bNouvelle || it->second == ici;
}

bool CUnionDB::bCherche(bool bAvancer) {
    while (m_nPartie < m_tabParties.size()) {
        IDataAccess* pi = m_tabParties[m_nPartie];
        if (bAvancer) {
            pi->xParseNext(nullptr, 0, 0);
            ++m_nOrdinal;
        } else {
            pi->xParseFirst(nullptr, 0);
            m_nOrdinal = 0;
        }
        bAvancer = true;
        while (!pi->bGetHEnDehors()) {
            if (bDonnee()) return true;
            pi->xParseNext(nullptr, 0, 0);
            ++m_nOrdinal;
        }
        m_tabNbLignes[m_nPartie] = m_nOrdinal;
        ++m_nPartie;
        bAvancer = false;
    }
    return false;
}

bool CUnionDB::bChercheArriere(bool bReculer) {
    // Every row before the current one was read forwards once: the first
    // row of each of their keys is known.
    for (;;) {
        IDataAccess* pi = m_tabParties[m_nPartie];
        if (bReculer) {
            pi->xParsePrevious(nullptr, 0, 0);
            --m_nOrdinal;
        } else {
            pi->xParseLast(nullptr, 0);
            m_nOrdinal = m_tabNbLignes[m_nPartie] - 1;
        }
        bReculer = true;
        while (!pi->bGetHEnDehors()) {
            if (bDonnee()) return true;
            pi->xParsePrevious(nullptr, 0, 0);
            --m_nOrdinal;
        }
        if (m_nPartie == 0) break;
        --m_nPartie;
        bReculer = false;
    }
    m_nPartie = m_tabParties.size();
    return false;
}

bool CUnionDB::bLitPremier(bool bArriere) {
    m_mapPremieres.clear();
    m_tabNbLignes.assign(m_tabParties.size(), 0);
    m_nPartie = 0;
    // The union's columns answer while its first row is looked for, as a
    // join's do: the filter of a table within a part (a condition an outer
    // join above handed down) reads that part's columns through them.
    m_bEnDehors = false;
    if (!bArriere || m_tabParties.empty()) return bCherche(false);
    // Read once forwards to the end: the rows each part gives, and the
    // first row of each key.
    for (bool b = bCherche(false); b; b = bCherche(true)) {
    }
    m_nPartie = m_tabParties.size() - 1;
    return bChercheArriere(false);
}

bool CUnionDB::bLitSuivant(bool bArriere) {
    if (m_nPartie >= m_tabParties.size()) return false;
    return bArriere ? bChercheArriere(true) : bCherche(true);
}

CAccesVueDB* CUnionDB::pCopieContexte(CHashTableBounce* pclCopies, ICopyContextInfo* piInfo, unsigned nOptions) {
    auto* p = new CUnionDB(m_sNom);
    try {
        for (IDataAccess* pi : m_tabParties) p->m_tabParties.push_back(s_xpiCopieAcces(pi, pclCopies, piInfo, nOptions));
        p->m_bParPosition = m_bParPosition;
        p->m_bTout = m_bTout;
        p->m_bImplicite = m_bImplicite;
        p->m_bDecrit = m_bDecrit;
        p->m_tabColonnes = m_tabColonnes;
        // Each item again by its file (the alias of its access) and name in
        // the copy of its part.
        for (const std::vector<IItemData*>& items : m_tabItems) {
            std::vector<IItemData*> copies;
            for (size_t k = 0; k < items.size(); ++k) {
                // A view's column by its place, which the copy keeps.
                auto* piVue = dynamic_cast<CItemVueDB*>(items[k]);
                CAccesVueDB* pVueCopie = pVueDe(p->m_tabParties[k]);
                if (piVue && pVueCopie) {
                    IItemData* pi = pVueCopie->piItemColonne(piVue->nColonne());
                    if (!pi) xErreur(L"a column of the union is not in the copy of its part");
                    copies.push_back(pi);
                    continue;
                }
                IDataAccess* piSource = items[k]->piGetDataAccess();
                const wchar_t* pszFichier =
                    piSource && piSource != m_tabParties[k] ? piSource->pszGetAliasNameInQuery() : nullptr;
                IItemData* pi = pszFichier ? p->m_tabParties[k]->vpiQuery_GetItemData(
                                                 pszFichier, items[k]->pszGetNom(),
                                                 static_cast<IDataAccessE::eITEMSEARCHLEVEL>(0))
                                           : p->m_tabParties[k]->piGetItemData(items[k]->pszGetNom());
                if (!pi) xErreur(L"a column of the union is not in the copy of its part");
                copies.push_back(pi);
            }
            p->m_tabItems.push_back(std::move(copies));
        }
    } catch (...) {
        p->dwRelease();
        throw;
    }
    return p;
}

void CUnionDB::Explique(INoeudXML* piNoeud) {
    INoeudXML* pi = piAjouteElement(piNoeud, "union", {{"name", m_sNom}, {"all", m_bTout ? L"1" : L"0"}});
    if (!pi) return;
    for (IDataAccess* p : m_tabParties) p->vExplain(pi);
    pi->ReleaseRef();
}

}  // namespace kvdb
