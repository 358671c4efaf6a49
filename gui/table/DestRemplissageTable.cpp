// The table as the destination of a fill from a dynamic-object source, and
// the table's entries that bind it and carry a changed row back.
#include "gui/table/DestRemplissageTable.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "base/objects/TableauAnyLocal.h"
#include "base/values/Any.h"
#include "gui/listes/AccesDirect.h"
#include "gui/listes/ElemListe.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"

CDestRemplissageTable::CDestRemplissageTable(CChampTable* pclTable)
    : CDestRemplissageListe(pclTable), m_pclTable(pclTable) {}

// ---- A browsed file's rows read by the table's columns ----
void CDestRemplissageTable::vLitDataNQ(INQContextExtended* piContexte, CAny* pclValeurs, int nNbValeur, unsigned) {
    if (!pclValeurs || nNbValeur < 1) return;
    CChampTable& cl = *m_pclTable;
    const int nNb = cl.nGetNbColonneEtAttribut();
    if (nNbValeur >= nNb) {
        cl.LitData(pclValeurs, piContexte, 0, 0);
        return;
    }
    // Fewer values than columns: read whole, the first ones kept.
    CTableauAnyLocal tab(std::max(nNb, 1));
    cl.LitData(tab.pclGet(0), piContexte, 0, 0);
    for (int i = 0; i < nNbValeur; ++i) pclValeurs[i] = tab[i];
}

int64_t CDestRemplissageTable::vnAjouteDataFromAccesDirect(CAny* pclValeurs, int nNbValeur, int64_t hPosition,
                                                           int64_t llLigne) {
    CChampTable& cl = *m_pclTable;
    // A data file's rows keep their record's position as the list's do.
    if (!cl.bAccesMosa())
        return CDestRemplissageListe::vnAjouteDataFromAccesDirect(pclValeurs, nNbValeur, hPosition, llLigne);
    // The cells, freed unless the table took them.
    struct SGarde {
        CChampTable::STCellData* p = nullptr;
        ~SGarde() { CChampTable::s_LibereCellules(p); }
    } clGarde;
    long nLigne = -1;
    try {
        CTableauAnyLocal tab(cl.nGetNbColonneEtAttribut());
        for (int i = 0; pclValeurs && i < std::min(nNbValeur, tab.nGetNombre()); ++i) tab[i] = pclValeurs[i];
        clGarde.p = cl._xpstMakeData(tab, -1);
        if (!clGarde.p) return -1;
        cl._ReserveUneLigne();
    } catch (const std::bad_alloc&) {
        return -1;
    }
    // A bulk add in the source's order, with the values as the element
    // gives them (a later write-back must not rewrite members trimmed) and
    // no selection: the table recounts and repaints once, at the end of
    // the fill. The table takes the cells (and frees them on failure).
    CChampTable::STCellData* pData = clGarde.p;
    clGarde.p = nullptr;
    nLigne = cl._xnListeAjouteData(reinterpret_cast<wchar_t*>(pData), 0x2);
    STElemListe* pst = nLigne < 0 ? nullptr : cl.pstGetValLigne(nLigne);
    if (!pst) return -1;
    cl.m_bNouveau = 1;
    pst->llPosObjet = hPosition;
    return nLigne;
}

bool CDestRemplissageTable::vbSauveObjetMosaParLignePreferable() {
    // Rows keep their elements whenever the access is bound to a named
    // dynamic-object source: the current object and each row's stored
    // value come from them, whatever the write-back actions.
    const wchar_t* psz = m_pclTable->m_sFichierParcouru.pszGet();
    return m_pclTable->rclGetAccesDirect().bSourceMosa() && psz && *psz;
}

bool CDestRemplissageTable::vbSauveObjetMosaParLigneImperatif() { return m_pclTable->vbSaisieAutorisee(); }

bool CDestRemplissageTable::vbInitAvantRemplissageMosa(IObjetBase* piSource, CXError* pclErreur) {
    CChampTable& cl = *m_pclTable;
    m_tabLiens.clear();
    const wchar_t* pszSource = cl.m_sFichierParcouru.pszGet();
    if (pszSource && pszSource[0] == L'@') ++pszSource;
    const int nNb = cl.nGetNbColonneEtAttribut();
    m_tabLiens.resize(static_cast<size_t>(std::max(0, nNb)));
    for (int i = 0; i < nNb; ++i) {
        const CColonneDeTable* pclColonne = cl.pclGetColonneByCreateOrder(i);
        if (!pclColonne) continue;
        const CTString sLien = sTexteLienMosa(pclColonne->sGetLienNQ());
        if (sLien.nTaille() == 0) continue;
        auto pclLien = std::make_unique<CLienGeneralise>();
        pclLien->SetRubriqueAffichage(cl.m_sFichierParcouru.pszGet(), &cl, sLien.pszGet());
        if (!pclLien->bInitLienAvantRemplissageMosa(piSource, &cl, pszSource, pclErreur)) {
            pclLien->TermApresRemplissageMosa();
            return false;
        }
        m_tabLiens[static_cast<size_t>(i)] = std::move(pclLien);
    }
    return true;
}

void CDestRemplissageTable::vTermApresRemplissageMosa() {
    for (auto& p : m_tabLiens)
        if (p) p->TermApresRemplissageMosa();
    m_tabLiens.clear();
    m_pclTable->UpdateListeOccurrence(0);
    m_pclTable->Invalidate(nullptr, 0);
}

bool CDestRemplissageTable::vbLitDataMosa_Simple(CAny* pclValeurs, int nNbValeur, IObjetBase* piObjet,
                                                 CXError* pclErreur) {
    if (!pclValeurs) return true;
    const int nNb = std::min(nNbValeur, static_cast<int>(m_tabLiens.size()));
    for (int i = 0; i < nNb; ++i) {
        CLienGeneralise* pcl = m_tabLiens[static_cast<size_t>(i)].get();
        if (pcl && !pcl->bLitDataLienMosa_Simple(&pclValeurs[i], piObjet, pclErreur)) return false;
    }
    return true;
}

bool CDestRemplissageTable::vbEcritDataMosa(int64_t llLigne, IObjetBase* piObjet, CXError* pclErreur) {
    if (!piObjet) return false;
    // Every bound cell is taken first: a row that lacks one leaves the
    // element untouched rather than half written.
    std::vector<std::pair<CLienGeneralise*, CAny>> tabValeurs;
    for (size_t i = 0; i < m_tabLiens.size(); ++i) {
        CLienGeneralise* pcl = m_tabLiens[i].get();
        if (!pcl) continue;
        const CAny* pclCellule = m_pclTable->pclGetCellValueConst(static_cast<int>(i), llLigne, false);
        if (!pclCellule) return false;
        tabValeurs.emplace_back(pcl, *pclCellule);
    }
    for (auto& [pcl, clValeur] : tabValeurs)
        if (!pcl->rclGetCible().bSetValeurSourceObjet(piObjet, &clValeur, pclErreur, 0)) return false;
    // A table with no bound column has nothing to write.
    return !tabValeurs.empty();
}

// ---------------------------------------------------------------------------
// The table's entries

void CChampTable::STLibereDestTable::operator()(CDestRemplissageTable* pcl) const { delete pcl; }

IDestRemplissage* CChampTable::vpiGetDestRemplissageMosa() {
    if (!m_pclDestTable) m_pclDestTable.reset(new CDestRemplissageTable(this));
    return m_pclDestTable.get();
}

bool CChampTable::bInitSourceMosaTable(CXError* pclErreur) {
    // Only a ":name" source (after an optional '@') fills this way: any
    // other name would bind a data file.
    const wchar_t* psz = m_sFichierParcouru.pszGet();
    if (psz && psz[0] == L'@') ++psz;
    if (!psz || psz[0] != L':') return false;
    // The stored mode kept (a ":name" source in mode 1 stays mode 1)
    // The rows of a language object are memory rows, so a new fill starts
    // from an empty table; a memory table becomes mode 3.
    if (m_eModeAcces == TAD_MEMOIRE) m_eModeAcces = TAD_SOURCE_OBJET;
    ListeSupprimeTout();
    // The binding fills through the table's own destination.
    return bInitAccesDirect(nullptr, 0, pclErreur);
}

bool CChampTable::bEcritLigneDansSourceMosa(int64_t llLigne, CXError* pclErreur) {
    CAccesDirect& clAcces = rclGetAccesDirect();
    if (!m_pclDestTable || !clAcces.bEstInit() || !clAcces.bSourceMosa() || llLigne < 0) return false;
    if (!(m_pclDestTable->vnGetActionAutoriseeSource(llLigne) & 1)) return false;
    return clAcces._bModifieElementDansMosa(llLigne, pclErreur);
}
