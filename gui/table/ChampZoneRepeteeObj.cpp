/*
 * Keeps the looper's controls, their per-row state and the row background colours. Controls added
 * to the looper or to its template end up in one container, m_clModele, whose class passes
 * additions, visibility, colour and window questions back to the looper. At most one focused row
 * control is held, by a counted reference that removal of the control, deletion of the rows and
 * destruction give back. State and visibility for a row are applied and restored as a pair of
 * calls sharing a small record of the row.
 */
#include "gui/table/ChampZoneRepeteeObj.h"

#include "gui/champ/FenPrincipale.h"
#include "gui/style/StyleZoneRepetee.h"

// A looper starts without automatic entry.
CChampZoneRepeteeObj::CChampZoneRepeteeObj() { SetSaisieAuto(false); }
int32_t CChampZoneRepeteeObj::hResCreateInstance(void** ppObjet) { return hResCreeChamp<CChampZoneRepeteeObj>(ppObjet); }
// The class factory's entry for type 30.
int32_t OBJ_hResCreateInstanceZoneRepetee(void** ppObjet) { return CChampZoneRepeteeObj::hResCreateInstance(ppObjet); }
CChampZoneRepeteeObj::~CChampZoneRepeteeObj() {
    OublieChampFocusZR(m_pclChampFocusZR);
    // The template's controls may outlive it (held elsewhere): they no
    // longer name the looper as their parent. The template itself empties
    // when it goes, before the table part.
    for (int i = 0, n = m_clModele.nGetNbChamp(); i < n; ++i)
        if (CChamp* pcl = m_clModele.pclGetChamp(i); pcl && pcl->pclGetChampParent() == this)
            pcl->SetChampParentDirect(nullptr);
}

// ---------------------------------------------------------------------------
// The row template

void CChampZoneRepeteeObj::CModeleZR::vAddChampEx(CChamp* pclChamp, unsigned nFlags) {
    // The looper comes back through _AjouteAuModele, which calls the base container's add
    // directly; going through this override again would recurse without end.
    m_pclZR->vAddChampEx(pclChamp, nFlags);
}

void CChampZoneRepeteeObj::CModeleZR::vDelChampEx(CChamp* pclChamp, unsigned nFlags) {
    // The focused row control is let go before the template's reference, so
    // that the control goes at once when nothing else holds it.
    m_pclZR->OublieChampFocusZR(pclChamp);
    // The looper's own vDelChampEx forwards here, so the removal has to name the base class:
    // calling the looper again would loop.
    CConteneurChamp::vDelChampEx(pclChamp, nFlags);
}

bool CChampZoneRepeteeObj::CModeleZR::bIsVisible() { return m_pclZR->bIsVisible(); }
uint32_t CChampZoneRepeteeObj::CModeleZR::vclGetcouleurTexteAuto() { return m_pclZR->vclGetcouleurTexteAutoChamp(); }
CFenCommun* CChampZoneRepeteeObj::CModeleZR::pclGetFenCommunForThis() { return m_pclZR; }
// The parent is the container the looper sits in, not the looper itself.
CConteneurChamp* CChampZoneRepeteeObj::CModeleZR::pclGetConteneurParent() { return m_pclZR->pclGetConteneur(); }

// Window and parent are set before the add, so the container receives a control already attached.
// The name is registered only in edit mode, without flag 4, for a non-empty name, and once the
// control is found in the template after the add.
void CChampZoneRepeteeObj::vAddChampEx(CChamp* pclChamp, unsigned nFlags) {
    if (!pclChamp) return;
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if (pclFen) pclChamp->SetFenetrePrincipale(pclFen);
    pclChamp->SetChampParentDirect(this);
    m_clModele._AjouteAuModele(pclChamp, nFlags);
    const wchar_t* pszNom = pclChamp->pszGetName();
    if (pclFen && pclFen->bModeEdition() && !(nFlags & 4) && pszNom && *pszNom &&
        m_clModele.bChampDansConteneur(pclChamp))
        m_clModele.AddChampToTableRechAnyChild(pclChamp);
}

void CChampZoneRepeteeObj::vDelChampEx(CChamp* pclChamp, unsigned nFlags) { m_clModele.vDelChampEx(pclChamp, nFlags); }

void CChampZoneRepeteeObj::vGetListeTousLesChampsFils(CTTableauPtr<CChamp>& tabListe) {
    m_clModele.ChampGetListeTousLesChampsFils(tabListe);
    CChampTable::vGetListeTousLesChampsFils(tabListe);
}

// ---------------------------------------------------------------------------
// State and visibility of the controls for one row

void CChampZoneRepeteeObj::_MarqueDessinZR(int bDansZR) {
    CTTableauPtr<CChamp> tab;
    vGetListeTousLesChampsFils(tab);
    for (int i = 0, n = tab.nGetNbElement(); i < n; ++i)
        if (CChamp* pcl = tab[i]) pcl->SetInDessinZR(bDansZR);
}

namespace {
// State, visibility, plane.
constexpr int s_anProprieteEtatVisible[] = {22, 73, 36};
}  // namespace

// For a row other than -1 the mark stays on when this returns, even if no attribute was bound and
// nothing was applied. The caller must pass the same record to
// _RestaureEtatEtVisibleChampSelonLigne to take it off.
void CChampZoneRepeteeObj::_SetEtatEtVisibleChampSelonLigne(int64_t nLigne, STSauveEtatVisibleZR& stSauve) {
    stSauve.nLigne = nLigne;
    if (nLigne == -1) return;
    _MarqueDessinZR(1);
    if (_bAttributExisteSurProp(22) || _bAttributExisteSurProp(73) || _bAttributExisteSurProp(36))
        _AttributVersPropChampSelon(nLigne, s_anProprieteEtatVisible, 3, 0, nullptr);
}

void CChampZoneRepeteeObj::_RestaureEtatEtVisibleChampSelonLigne(const STSauveEtatVisibleZR& stSauve) {
    if (stSauve.nLigne == -1) return;
    _MarqueDessinZR(1);
    _AttributVersPropChampSelon(stSauve.nLigne, s_anProprieteEtatVisible, 3, 0, nullptr);
    _MarqueDessinZR(0);
}

// The new control gains its reference before the old one loses its own, and the member already
// names the new control when nRelease runs, since that release may destroy the old one.
void CChampZoneRepeteeObj::vSetFocusChampZR(CChamp* pclChamp, int) {
    if (pclChamp == m_pclChampFocusZR) return;
    if (pclChamp) static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pclChamp))->AddRef();
    CChamp* pclAvant = m_pclChampFocusZR;
    m_pclChampFocusZR = pclChamp;
    if (pclAvant) static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pclAvant))->nRelease();
}

void CChampZoneRepeteeObj::OublieChampFocusZR(CChamp* pclChamp) {
    if (!pclChamp || pclChamp != m_pclChampFocusZR) return;
    // Cleared before the release, so the member never points to a control being destroyed. The
    // argument is a copy of the pointer, so passing m_pclChampFocusZR itself works.
    m_pclChampFocusZR = nullptr;
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pclChamp))->nRelease();
}

void CChampZoneRepeteeObj::ListeSupprimeTout() {
    OublieChampFocusZR(m_pclChampFocusZR);
    CChampTable::ListeSupprimeTout();
}

int CChampZoneRepeteeObj::hResCreateStyle() {
    DeleteStyle();
    m_pclStyle = new CStyleZoneRepetee(piGetContextePolice());
    return 0;
}

// A negative row, a row past the end of the table or an entry equal to COULEUR_AUCUNE gets the
// looper's colour. Storing COULEUR_AUCUNE therefore removes a row's own colour.
uint32_t CChampZoneRepeteeObj::clGetCoulFondFenSupportAt(long nLigne, int) {
    if (nLigne >= 0 && static_cast<size_t>(nLigne) < m_tabCouleurLigne.size() &&
        m_tabCouleurLigne[static_cast<size_t>(nLigne)] != COULEUR_AUCUNE)
        return m_tabCouleurLigne[static_cast<size_t>(nLigne)];
    return clGetCoulFondFenSupport();
}

void CChampZoneRepeteeObj::SetCoulFondFenSupportLigne(long nLigne, uint32_t cl) {
    if (nLigne < 0) return;
    // The table grows only as far as the row needs: with 2 entries, setting row 5 resizes it to 6,
    // rows 2 to 4 take COULEUR_AUCUNE and row 5 then receives cl.
    if (m_tabCouleurLigne.size() <= static_cast<size_t>(nLigne))
        m_tabCouleurLigne.resize(static_cast<size_t>(nLigne) + 1, COULEUR_AUCUNE);
    m_tabCouleurLigne[static_cast<size_t>(nLigne)] = cl;
}
