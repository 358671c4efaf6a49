// The SELECT list's own passes: generated aliases, the expansion of the
// star and the qualified star into column items, the check of the other
// items, the list's text and its comparison.
#include <cwchar>
#include <algorithm>
#include <memory>
#include <string>

#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/OpExpression.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/OpColonne.h"
#include "sql/operandes/detail/ChiffresLarges.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/detail/NomsSansCasse.h"

using requetes_detail::bEgal;

namespace {

// COALESCE's operator kind.
constexpr auto OPCOALESCE_USING = static_cast<eOPEXPRESSION>(103);

bool bEtoile(const CInfoSelect* pcl) {
    return pcl->pclGetColonne() && pcl->pclGetColonne()->bFlag(CColonne::FLAG_ETOILE);
}

}  // namespace

// What one expansion works with: the checker, the statement and where the
// next column goes.
struct CTableauSelect::SExpansion {
    CCorrecteurSql* pclCorrecteur;
    CCommandeSqlRub* pclRequete;
    // Index in the select list, not in the FROM. Each inserted item raises it, which keeps the
    // columns in order and tells bVerifie where to go on.
    int nInsertion;
    bool bFusion;  // an occurrence was merged into an item
};

// While this is null no COALESCE can be built: s_pclColonneFusionnee leaves the column as it is,
// and __bFusionneColonneUsing fails with error 1 when it needs one.
CTableauSelect::PFNCOALESCE CTableauSelect::ms_pfnCoalesce = nullptr;

// Finds the item that already stands for a joined column. A merged item may have become a COALESCE
// expression, which is then recognised by its name in the list. The test does not ask who built
// the COALESCE, so one written under that name matches too.
CInfoSelect* CTableauSelect::__pclGetColonneDansSortie(const wchar_t* pszNom) const {
    for (CInfoSelect* pcl : m_v) {
        if (pcl->bUsing() && bEgal(pcl->pszGetNomRubriqueOriginale(), pszNom)) return pcl;
        COpExpression* pclExp = pcl->pclGetExpression();
        if (pcl->eGetGenre() == CInfoSelect::eEXPRESSION && pclExp && pclExp->eGetOp() == OPCOALESCE_USING &&
            bEgal(pcl->pszGetNom(), pszNom))
            return pcl;
    }
    return nullptr;
}

// Adds a further table's occurrence of a joined column to the item that already lists it. For a
// plain star over a LEFT JOIN b USING (id), a.id is listed first, then b.id turns that item into
// COALESCE(a.id, b.id). For a third table, the existing COALESCE goes to the callback as first
// argument. The item keeps its place in the list.
bool CTableauSelect::__bFusionneColonneUsing(SExpansion& e, CInfoSelect* pcl, const wchar_t* pszDesignation,
                                             const wchar_t* pszColonne, const CInfoToken& clPosition) {
    auto* pclColonne = new CColonne(pszDesignation, pszColonne, -1, clPosition, clPosition);
    pclColonne->SetFlag(CColonne::FLAG_TABLE_ECRITE, true);
    std::unique_ptr<CColonne> pColonne(pclColonne);
    if (!pclColonne->bVerifie(e.pclCorrecteur, e.pclRequete, 0, 0)) return false;
    COpExpression* pclExp = pcl->pclGetExpression();
    const bool bColonne = pcl->eGetGenre() == CInfoSelect::eCOLONNE && pcl->pclGetColonne() && !pclExp;
    const bool bCoalesce = pcl->eGetGenre() == CInfoSelect::eEXPRESSION && pclExp && pclExp->eGetOp() == OPCOALESCE_USING;
    // An item that is neither a bare column nor a COALESCE keeps its content and is just marked as
    // joined.
    if (!bColonne && !bCoalesce) {
        pcl->SetUsing(true);
        return true;
    }
    if (!ms_pfnCoalesce) {
        e.pclCorrecteur->pclGetErreur()->bLeveErreur(1, clPosition.stGetPosition(), pszColonne);
        return false;
    }
    auto* pclNouvelle = new COpColonne(*pclColonne, e.pclRequete);
    pclNouvelle->AddRef();
    COpExpression* pclPremiere = nullptr;
    if (bColonne) {
        pclPremiere = new COpColonne(*pcl->pclGetColonne(), e.pclRequete);
        pclPremiere->AddRef();
    }
    COpExpression* pclCoalesce = ms_pfnCoalesce(bColonne ? pclPremiere : pclExp, pclNouvelle, e.pclRequete);
    if (bColonne) {
        pcl->DevientExpression(pclCoalesce);
        pclPremiere->dwRelease();
    }
    pclNouvelle->dwRelease();
    pcl->SetUsing(true);
    return pclCoalesce != nullptr;
}

// Gives the merged expression for an unqualified column of an outer join, or null when the plain
// column stands. Null with bOk true means there was nothing to merge; null with bOk false means a
// check failed. A result carries one reference that the caller must release. With a FULL JOIN b
// USING (id), an id resolved to a becomes COALESCE(a.id, b.id).
COpExpression* CTableauSelect::s_pclColonneFusionnee(CCorrecteurSql* pclCorrecteur, CCommandeSqlRub* pclRequete,
                                                     const CColonne& clColonne, bool& bOk) {
    bOk = true;
    if (clColonne.bTableEcrite() || clColonne.nGetIndice() != -1 || !ms_pfnCoalesce) return nullptr;
    // The column was resolved to the first table the join merges; on an
    // outer join that table's side may be missing from a row while the
    // other side gives the value, so the column reads the first non-NULL one.
    const std::wstring sColonne(clColonne.pszGetNom());
    int bExterne = 0;
    if (!pclRequete->vbIsColonneUtiliseParUsingouNatural(pclCorrecteur, clColonne.pszGetTable(), sColonne.c_str(),
                                                         &bExterne) ||
        !bExterne)
        return nullptr;
    // The table the column was resolved to is already the first operand, so the loop skips it.
    const int nTable = pclRequete->vnNumParAliasPuisNom(clColonne.pszGetAlias());
    const CInfoToken clPosition = clColonne.clGetPositionColonne();
    // Its own operand is written with its table: it merges nothing again.
    CColonne clPremiere(clColonne);
    clPremiere.SetFlag(CColonne::FLAG_TABLE_ECRITE, true);
    COpExpression* pclFusion = new COpColonne(clPremiere, pclRequete);
    pclFusion->AddRef();
    bool bFusionne = false;
    for (int i = 0; bOk && i < pclRequete->vnGetNbTable(); ++i) {
        CInfoFrom* pclFrom = pclRequete->vpclGetTable(i);
        // A table must both hold the column and be joined on it: one that merely has a column of
        // the same name stays out of the COALESCE.
        if (i == nTable || !pclCorrecteur->bTableTientColonne(pclFrom, sColonne.c_str(), pclRequete) ||
            !pclRequete->vbIsColonneUtiliseParUsingouNatural(pclCorrecteur, pclFrom->pszNom(), sColonne.c_str(),
                                                             nullptr))
            continue;
        const wchar_t* pszDesignation = *pclFrom->pszAlias() ? pclFrom->pszAlias() : pclFrom->pszNom();
        CColonne clAutre(pszDesignation, sColonne.c_str(), -1, clPosition, clPosition);
        if (!clAutre.bVerifie(pclCorrecteur, pclRequete, 0, 0)) {
            bOk = false;
            break;
        }
        auto* pclAutre = new COpColonne(clAutre, pclRequete);
        pclAutre->AddRef();
        COpExpression* pclCoalesce = ms_pfnCoalesce(pclFusion, pclAutre, pclRequete);
        pclAutre->dwRelease();
        // The callback may hand back its first argument or another node. Only another node changes
        // the reference held here, and the new one is taken before the old one is given up.
        if (pclCoalesce != pclFusion) {
            pclCoalesce->AddRef();
            pclFusion->dwRelease();
            pclFusion = pclCoalesce;
        }
        bFusionne = true;
    }
    // The COALESCE is checked once, after the last table has been added. Items converted through
    // this path therefore do not need the later pass of _bVerifieFusions.
    if (bOk && bFusionne) bOk = pclFusion->bVerifie(pclCorrecteur, 1);
    if (!bOk || !bFusionne) {
        pclFusion->dwRelease();
        return nullptr;
    }
    return pclFusion;
}

bool CTableauSelect::__bFusionneColonneNonQualifiee(SExpansion& e, CInfoSelect* pcl) {
    if (pcl->eGetGenre() != CInfoSelect::eCOLONNE || pcl->pclGetExpression() || !pcl->pclGetColonne()) return true;
    bool bOk = true;
    COpExpression* pclFusion = s_pclColonneFusionnee(e.pclCorrecteur, e.pclRequete, *pcl->pclGetColonne(), bOk);
    if (pclFusion) {
        pcl->DevientExpression(pclFusion);
        pclFusion->dwRelease();
    }
    return bOk;
}

// Takes the item over even on failure, when it is deleted. The list's reference is added only
// after the insertion, so a throwing push_back leaves no count to undo.
void CTableauSelect::xAdd(CInfoSelect* pcl) {
    try {
        if (!*pcl->pszGetNom()) __ConstruitAlias(pcl, -1);
        m_v.push_back(pcl);
    } catch (...) {
        delete pcl;
        throw;
    }
    pcl->AddRef();
}

// A negative limit searches the whole list; otherwise only the first nLimite items count, so item
// i can be compared with those before it and not with itself.
bool CTableauSelect::_bAliasPris(const wchar_t* pszAlias, int nLimite) const {
    const int n = nLimite < 0 ? nGetNbElement() : std::min(nLimite, nGetNbElement());
    for (int i = 0; i < n; ++i)
        if (bEgal(m_v[static_cast<size_t>(i)]->pszGetNom(), pszAlias)) return true;
    return false;
}

void CTableauSelect::__ConstruitAlias(CInfoSelect* pcl, int nLimite) {
    // "Expr" and the counter in decimal, written without the wide printf
    // (about a tenth of a microsecond a call, on each unnamed expression of
    // a SELECT list).
    wchar_t sz[32] = L"Expr";
    // The counter belongs to the list and is not set back here, so names go on from the last one:
    // Expr1, Expr2, then Expr4 if Expr3 is taken.
    do {
        ++m_nCompteurAlias;
        *operandes_detail::pszEcritDecimal(sz + 4, static_cast<unsigned>(m_nCompteurAlias)) = 0;
    } while (_bAliasPris(sz, nLimite));
    pcl->SetAlias(sz);
}

bool CTableauSelect::bNeedExpension() const {
    if (m_v.empty()) return true;
    for (CInfoSelect* pcl : m_v)
        if (bEtoile(pcl)) return true;
    return false;
}

// ---- Check and expansion ----

bool CTableauSelect::bVerifie(CCorrecteurSql* pclCorrecteur, CCommandeSqlRub* pclRequete) {
    // Only the run-time checker knows the tables' columns.
    const bool bMode1 = pclCorrecteur->nGetTypeCorrecteur() == 1;
    SExpansion e{pclCorrecteur, pclRequete, 0, false};
    // A list without items reads as a plain star, its columns inserted from index 0.
    if (m_v.empty()) return (!bMode1 || __bAddAllItemsFromAllTableToSelect(e)) && _bVerifieFusions(e);
    size_t i = 0;
    while (i < m_v.size()) {
        CInfoSelect* pcl = m_v[i];
        if (!bEtoile(pcl)) {
            if (!pcl->bVerifie(pclCorrecteur, pclRequete)) return false;
            if (bMode1 && !__bFusionneColonneNonQualifiee(e, pcl)) return false;
            // A name used earlier in the list gives way to a generated one: if two items are named
            // id, the second becomes Expr1 when the counter stands at 0. A clash with a later item
            // is settled when the loop reaches that item.
            if (_bAliasPris(pcl->pszGetNom(), static_cast<int>(i))) __ConstruitAlias(pcl, static_cast<int>(i));
            ++i;
            continue;
        }
        CColonne* pclColonne = pcl->pclGetColonne();
        if (!*pclColonne->pszGetTable()) {
            // The plain star: every column of every FROM item.
            m_v.erase(m_v.begin() + static_cast<std::ptrdiff_t>(i));
            pcl->dwRelease();
            e.nInsertion = static_cast<int>(i);
            if (bMode1 && !__bAddAllItemsFromAllTableToSelect(e)) return false;
            // nInsertion now stands just after the inserted columns. They were checked as they
            // were built, so the loop does not visit them again.
            i = static_cast<size_t>(e.nInsertion);
            continue;
        }
        // t.*: the server expands it itself.
        if (pclRequete->vbExecuteOnNexquilServer()) {
            ++i;
            continue;
        }
        const std::wstring sQualifiant(pclColonne->pszGetTable());
        if (!pclColonne->bVerifieTable(pclCorrecteur, pclRequete)) return false;
        const int nTable = pclRequete->vnNumTable(sQualifiant.c_str());
        CInfoFrom* pclFrom = pclRequete->vpclGetTable(nTable);
        CInfoToken clPosition = pclColonne->clGetPositionColonne();
        // This extra reference keeps the item and its column alive when the list gives up its own,
        // and through the expansion; it is released once the columns are in.
        pcl->AddRef();
        m_v.erase(m_v.begin() + static_cast<std::ptrdiff_t>(i));
        pcl->dwRelease();
        e.nInsertion = static_cast<int>(i);
        bool bOk;
        // Both calls pass false for merging: t.* lists the joined columns of t as separate items,
        // even when another item already shows them.
        if (pclFrom && pclFrom->bEstSousRequete())
            bOk = __bAddAllItemsFromSubQueryToSelect(e, pclFrom->pclGetSousRequete(), pclFrom->pszNom(),
                                                     pclFrom->pszAlias(), clPosition, false);
        else
            bOk = __bAddAllItemsFromTableToSelect(e, pclFrom ? pclFrom->pszNom() : sQualifiant.c_str(),
                                                  pclFrom ? pclFrom->pszAlias() : sQualifiant.c_str(), clPosition,
                                                  false);
        pcl->dwRelease();
        if (!bOk) return false;
        i = static_cast<size_t>(e.nInsertion);
    }
    return _bVerifieFusions(e);
}

// Runs after the whole expansion, because an item can receive another operand long after it was
// first inserted. The flag spares the walk when no joined column came up twice.
bool CTableauSelect::_bVerifieFusions(const SExpansion& e) {
    if (!e.bFusion) return true;
    for (CInfoSelect* pcl : m_v) {
        COpExpression* pclExp = pcl->pclGetExpression();
        if (pcl->bUsing() && pclExp && !pclExp->bVerifie(e.pclCorrecteur, 1)) return false;
    }
    return true;
}

// Walks the FROM items in order, so the columns come out table by table. Merging is on: a joined
// column is listed at its first table, and the later tables add to that item instead of listing it
// again.
bool CTableauSelect::__bAddAllItemsFromAllTableToSelect(SExpansion& e) {
    if (e.pclCorrecteur->nGetTypeCorrecteur() != 1) return true;
    for (int i = 0; i < e.pclRequete->vnGetNbTable(); ++i) {
        CInfoFrom* pclFrom = e.pclRequete->vpclGetTable(i);
        const bool bOk = pclFrom->bEstSousRequete()
                             ? __bAddAllItemsFromSubQueryToSelect(e, pclFrom->pclGetSousRequete(), pclFrom->pszNom(),
                                                                  pclFrom->pszAlias(), pclFrom->clGetPositionNom(), true)
                             : __bAddAllItemsFromTableToSelect(e, pclFrom->pszNom(), pclFrom->pszAlias(),
                                                               pclFrom->clGetPositionNom(), true);
        if (!bOk) return false;
    }
    return true;
}

bool CTableauSelect::__bAddAllItemsFromTableToSelect(SExpansion& e, const wchar_t* pszTable, const wchar_t* pszAlias,
                                                     const CInfoToken& clPosition, bool bFusion) {
    CCorrecteurSql* pclCorrecteur = e.pclCorrecteur;
    if (pclCorrecteur->bGetDescriptionTable(pszTable, e.pclRequete)) {
        // The names first: checking a column may open another description.
        std::vector<std::wstring> vNoms;
        const int n = pclCorrecteur->nGetNbColonne();
        for (int i = 0; i < n; ++i) {
            if (!pclCorrecteur->bEstVisible(i) || pclCorrecteur->bEstCleComposee(i)) continue;
            wchar_t sz[257] = {};
            pclCorrecteur->GetNomColonne(i, sz);
            vNoms.emplace_back(sz);
        }
        // Must come before the adding loop, which questions the checker about tables again through
        // nGetDimension and the column's bVerifie.
        pclCorrecteur->FinDescriptionTable();
        for (const std::wstring& s : vNoms)
            if (!__bAddAllItemsToSelect(e, pszTable, pszAlias, s.c_str(), clPosition, bFusion)) return false;
        return true;
    }
    // Without a description the name may stand for a query, whose output columns are then used;
    // error 9 when it is neither.
    CCommandeSqlRub* pclVue = CCorrecteurSql::pclSRGetSousRequete(pszTable, e.pclRequete);
    if (!pclVue) {
        pclCorrecteur->pclGetErreur()->bLeveErreur(9, clPosition.stGetPosition(), pszTable);
        return false;
    }
    return __bAddAllItemsFromSubQueryToSelect(e, pclVue, pszTable, pszAlias, clPosition, bFusion);
}

bool CTableauSelect::__bAddAllItemsFromSubQueryToSelect(SExpansion& e, CCommandeSqlRub* pclSousRequete,
                                                        const wchar_t* pszTable, const wchar_t* pszAlias,
                                                        const CInfoToken& clPosition, bool bFusion) {
    if (!pclSousRequete) return true;
    std::vector<std::wstring> vNoms;
    for (int i = 0; i < pclSousRequete->vnGetNbColonneSELECT(); ++i) {
        CInfoSelect* pcl = pclSousRequete->pclGetInfoSelect(i);
        if (pcl->vbIsInvisible()) continue;
        // The output name, alias included, is what the outer statement can refer to.
        vNoms.emplace_back(pcl->pszGetNom());
    }
    for (const std::wstring& s : vNoms)
        if (!__bAddAllItemsToSelect(e, pszTable, pszAlias, s.c_str(), clPosition, bFusion)) return false;
    return true;
}

bool CTableauSelect::__bAddAllItemsToSelect(SExpansion& e, const wchar_t* pszTable, const wchar_t* pszAlias,
                                            const wchar_t* pszColonne, const CInfoToken& clPosition, bool bFusion) {
    CCorrecteurSql* pclCorrecteur = e.pclCorrecteur;
    const wchar_t* pszDesignation = pszAlias && *pszAlias ? pszAlias : pszTable;
    int bExterne = 0;
    bool bUsing = false;
    if (bFusion &&
        e.pclRequete->vbIsColonneUtiliseParUsingouNatural(pclCorrecteur, pszTable, pszColonne, &bExterne)) {
        // One item per column a join merges: a later occurrence is merged
        // into it (an outer join's into a COALESCE of both), never listed.
        if (CInfoSelect* pclSortie = __pclGetColonneDansSortie(pszColonne)) {
            e.bFusion = true;
            // On an inner join both sides hold the same value, so the item already listed is
            // enough and no COALESCE is made.
            return !bExterne || __bFusionneColonneUsing(e, pclSortie, pszDesignation, pszColonne, clPosition);
        }
        // First occurrence: the item is listed and marked, so that __pclGetColonneDansSortie finds
        // it when the next table brings the same column.
        bUsing = true;
    }
    const int nDimension = pclCorrecteur->nGetDimension(pszTable, pszColonne, e.pclRequete);
    // A dimension of 3 on tel gives tel, tel_2 and tel_3 with indices 1 to 3. A dimension of 1
    // gives a single item with index -1, and 0 gives none.
    for (int k = 1; k <= nDimension; ++k) {
        auto* pclColonne = new CColonne(pszDesignation, pszColonne, nDimension == 1 ? -1 : k, clPosition, clPosition);
        pclColonne->SetFlag(CColonne::FLAG_TABLE_ECRITE, true);
        if (!pclColonne->bVerifie(pclCorrecteur, e.pclRequete, 0, 0)) {
            delete pclColonne;
            return false;
        }
        wchar_t sz[300];
        if (k == 1)
            std::swprintf(sz, 300, L"%ls", pszColonne);
        else
            std::swprintf(sz, 300, L"%ls_%d", pszColonne, k);
        std::wstring sAlias(sz);
        // The number is added to the column name, not to the alias just tried: if id is taken, id1
        // then id2 follow; if tel_2 is taken, tel1 is tried. The whole list is searched, so items
        // standing after the star count as well.
        for (int n = 1; _bAliasPris(sAlias.c_str(), -1); ++n) {
            std::swprintf(sz, 300, L"%ls%d", pszColonne, n);
            sAlias = sz;
        }
        auto* pcl = new CInfoSelect(CInfoSelect::eCOLONNE, pclColonne, nullptr, sAlias.c_str(), &clPosition, nullptr, 0);
        pcl->SetRequete(e.pclRequete);
        pcl->SetUsing(bUsing);
        try {
            m_v.insert(m_v.begin() + e.nInsertion, pcl);
        } catch (...) {
            delete pcl;
            throw;
        }
        pcl->AddRef();
        ++e.nInsertion;
    }
    return true;
}

// ---- Text and comparison ----

bool CTableauSelect::bGetSQL(CXYString<wchar_t>* ps, int bAlias, CGetSqlFlags clFlags) {
    // A flag rather than the index, because leading items may be invisible and must leave no comma
    // behind.
    bool bPremier = true;
    for (CInfoSelect* pcl : m_v) {
        if (pcl->vbIsInvisible()) continue;
        if (!bPremier) ps->nConcat(L", ");
        bPremier = false;
        if (!pcl->vbGetSQL(ps, bAlias, clFlags)) return false;
    }
    return true;
}

// Compares item by item and in order, so a, b differs from b, a. The items' aliases are not looked
// at here.
bool CTableauSelect::bEstEgal(const CTableauSelect& cl) const {
    if (cl.m_v.size() != m_v.size()) return false;
    for (size_t i = 0; i < m_v.size(); ++i) {
        CInfoSelect* a = m_v[i];
        CInfoSelect* b = cl.m_v[i];
        if (a->eGetGenre() != b->eGetGenre()) return false;
        // The negations turn the pointers into presence tests. Past these two lines, what a has b
        // has too, so b's column and expression can be dereferenced after testing a's alone.
        if (!a->pclGetColonne() != !b->pclGetColonne()) return false;
        if (!a->pclGetExpression() != !b->pclGetExpression()) return false;
        if (a->pclGetExpression() && !(*a->pclGetExpression() == *b->pclGetExpression())) return false;
        if (a->pclGetColonne() && (!a->pclGetColonne()->bMemeNomComplet(*b->pclGetColonne()) ||
                                   a->pclGetColonne()->nGetIndice() != b->pclGetColonne()->nGetIndice()))
            return false;
    }
    return true;
}
