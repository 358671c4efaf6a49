#include "gui/listes/ChampListe.h"

#include <algorithm>

#include <QtWidgets/QWidget>

#include "gui/fenetre/QTDispatcher.h"
#include "gui/fenetre/VueBase.h"
#include "gui/listes/IVueChampListe.h"
#include "gui/listes/VueChampListe_Win32.h"
#include "gui/style/StyleListe.h"

namespace {

// The list's view as a list view, or null.
IVueChampListe* piVueListe(CChampListe& cl) {
    CVueBase* pclVue = cl.pclGetVue();
    IVueChamp* piVue = pclVue ? pclVue->vpiGetVueChamp() : nullptr;
    return piVue ? piVue->vpiGetVueChampListe() : nullptr;
}

}  // namespace

CChampListe::CChampListe() = default;
CChampListe::~CChampListe() = default;

int CChampListe::hResCreateStyle() {
    DeleteStyle();
    m_pclStyle = new CStyleListe(piGetContextePolice());
    return 0;
}

QWidget* CChampListe::vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                           CVueBase_QT* pclVue) {
    return new CQTDispatcher<QWidget>(clInfo, pclControleur, pclVue);
}

CVueBase* CChampListe::vpclCreateVue(int nType) {
    if (nType != CVueBase::TYPE_QT) return nullptr;
    auto* pclVue = new CVueChampListe_Win32(this);
    if (bEstListeFormate()) pclVue->SetMasque(vpclCreeMasqueAffichage());
    return pclVue;
}

CStyleListe* CChampListe::pclGetStyleListe() { return dynamic_cast<CStyleListe*>(pclGetStyle()); }

// ---------------------------------------------------------------------------
// Rows

STValLigne* CChampListe::pstGetValLigne(long nLigne) {
    if (nLigne < 0 || nLigne >= nListeOccurrence()) return nullptr;
    return &m_tabLignes[static_cast<size_t>(nLigne)].stVal;
}

uint32_t CChampListe::dwGetLigneFlags(long nLigne) const {
    if (nLigne < 0 || nLigne >= nListeOccurrence()) return 0;
    return m_tabLignes[static_cast<size_t>(nLigne)].dwFlags;
}

void CChampListe::SetLigneFlags(long nLigne, uint32_t dwFlags) {
    if (nLigne < 0 || nLigne >= nListeOccurrence()) return;
    m_tabLignes[static_cast<size_t>(nLigne)].dwFlags = dwFlags;
}

long CChampListe::xnListeAjoute(const CTString& sTexte, CStyleLigne* pclStyleLigne) {
    STLigne st;
    st.stVal.sTexte = sTexte;
    st.stVal.pclStyleLigne = pclStyleLigne;
    m_tabLignes.push_back(std::move(st));
    const long n = nListeOccurrence() - 1;
    if (IVueChampListe* pi = piVueListe(*this)) pi->vonModifOuAjoutLigne(n, 0);
    return n;
}

bool CChampListe::ListeSupprime(long nLigne) {
    if (nLigne < 0 || nLigne >= nListeOccurrence()) return false;
    m_tabLignes.erase(m_tabLignes.begin() + nLigne);
    if (IVueChampListe* pi = piVueListe(*this)) pi->vOnSupprimeLigne(nLigne);
    return true;
}

void CChampListe::ListeSupprimeTout() {
    m_tabLignes.clear();
    m_nPremierVisible = 0;
    if (IVueChampListe* pi = piVueListe(*this)) pi->vOnSupprimeTout();
}

// ---------------------------------------------------------------------------
// Selection

bool CChampListe::bIsSelected(long nLigne) const {
    if (nLigne < 0 || nLigne >= nListeOccurrence()) return false;
    return m_tabLignes[static_cast<size_t>(nLigne)].bSelection != 0;
}

void CChampListe::ListeSelect(long nLigne) {
    IVueChampListe* pi = piVueListe(*this);
    for (long i = 0; i < nListeOccurrence(); ++i) {
        STLigne& st = m_tabLignes[static_cast<size_t>(i)];
        // -1 clears every row, multi-selection or not.
        const int32_t b = i == nLigne ? 1 : (m_bMultiSelection && nLigne >= 0 ? st.bSelection : 0);
        if (b == st.bSelection) continue;
        st.bSelection = b;
        if (pi) pi->vonChangeSelection(i, b);
    }
}

// ---------------------------------------------------------------------------
// Geometry

int CChampListe::nGetLargeurZoneClient() {
    const tagRECT rc = clGetRectClient();
    return std::max(0, static_cast<int>(rc.right - rc.left));
}

int CChampListe::nGetHauteurZoneClient() {
    const tagRECT rc = clGetRectClient();
    return std::max(0, static_cast<int>(rc.bottom - rc.top));
}

int CChampListe::nGetLargeurElementAPI() {
    return m_nLargeurElement >= 0 ? m_nLargeurElement : nGetLargeurZoneClient();
}

int CChampListe::nHauteurDefautLigne() {
    CStyleListe* pclStyle = pclGetStyleListe();
    return pclStyle ? nConvertKVKMVersAPI(pclStyle->clGetStyleLigne().nGetHauteurLigne()) : 0;
}

int CChampListe::_nHauteurLigneLayout() { return std::max(1, nHauteurDefautLigne()); }

void CChampListe::SetDecalageHorizontal(int nDecalage) {
    const int nMax = std::max(0, m_nLargeurContenu - nGetLargeurElementAPI());
    m_nDecalageH = std::clamp(nDecalage, 0, nMax);
}

int CChampListe::nGetRetraitGauche() { return m_nRetraitGauche; }

int CChampListe::nGetLargeurTabulation(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= m_tabLargeurTab.size()) return 0;
    return m_tabLargeurTab[static_cast<size_t>(i)];
}

void CChampListe::SetPosPremierVisible(long n) {
    const long nMax = std::max(0L, nListeOccurrence() - 1);
    m_nPremierVisible = std::clamp(n, 0L, nMax);
}

long CChampListe::nGetNbLignesVisibles() {
    const int h = _nHauteurLigneLayout();
    return std::max(1L, static_cast<long>((nGetHauteurZoneClient() + h - 1) / h));
}

void CChampListe::ParcourtLayout(const STPlageLigne& stPlage, IVisiteurLayoutListe& clVisiteur) {
    const int h = _nHauteurLigneLayout();
    const int nBas = nGetHauteurZoneClient();
    const long nDebut = std::max(stPlage.nPremier, m_nPremierVisible);
    const long nFin = std::min(stPlage.nDernier, nListeOccurrence() - 1);
    for (long i = nDebut; i <= nFin; ++i) {
        const int y = static_cast<int>(i - m_nPremierVisible) * h;
        if (y >= nBas) break;
        clVisiteur.vVisiteLigne(i, tagRECT{0, y, nGetLargeurElementAPI(), y + h});
    }
}

tagRECT CChampListe::rcGetRectLigne(long nLigne) {
    if (nLigne < m_nPremierVisible || nLigne >= nListeOccurrence()) return tagRECT{0, 0, 0, 0};
    const int h = _nHauteurLigneLayout();
    const int y = static_cast<int>(nLigne - m_nPremierVisible) * h;
    return tagRECT{0, y, nGetLargeurZoneClient(), y + h};
}

long CChampListe::nElemFromPos(int nX, int nY) {
    if (nX < 0 || nY < 0 || nX >= nGetLargeurZoneClient()) return -1;
    const long n = m_nPremierVisible + nY / _nHauteurLigneLayout();
    return n < nListeOccurrence() ? n : -1;
}

// ---------------------------------------------------------------------------
// Scroll bars

bool CChampListe::_vbAscenceurVNeeded(int nHauteurInt) {
    return static_cast<long>(nListeOccurrence()) * _nHauteurLigneLayout() > nHauteurInt;
}

bool CChampListe::_vbAscenceurHNeeded(int nLargeurInt) { return m_nLargeurContenu > nLargeurInt; }

bool CChampListe::bAvecLigneVideEntierementAlaFin() {
    const long nVues = (nListeOccurrence() - m_nPremierVisible) * _nHauteurLigneLayout();
    return nVues + _nHauteurLigneLayout() <= nGetHauteurZoneClient();
}

void CChampListe::_onScrollData(int nCode, unsigned long nPos) {
    switch (nCode) {
        case 0: AscenceurVaPrecedent(0); break;
        case 1: AscenceurVaSuivant(0); break;
        case 2: AscenceurVaPageUp(0); break;
        case 3: AscenceurVaPageDown(0); break;
        case 4:
        case 5: SetPosPremierVisible(static_cast<long>(nPos)); break;
        case 6: SetPosPremierVisible(0); break;
        case 7: SetPosPremierVisible(nListeOccurrence() - nGetNbLignesVisibles()); break;
        default: return;
    }
    _vRedrawScrollbarData();
}

void CChampListe::_SimuleOperationHScroll(int bDroite) {
    SetDecalageHorizontal(m_nDecalageH + (bDroite ? 1 : -1) * std::max(1, _nHauteurLigneLayout()));
    _vRedrawScrollbarData();
}

// ---------------------------------------------------------------------------
// Invalidation

void CChampListe::InvalidateFromElement(long nLigne) {
    tagRECT rc = rcGetRectLigne(std::max(nLigne, m_nPremierVisible));
    rc.left = 0;
    rc.right = nGetLargeurZoneClient();
    rc.bottom = nGetHauteurZoneClient();
    if (rc.bottom > rc.top) Invalidate(&rc, 0);
}

void CChampListe::InvalidateElement(long nLigne, unsigned nFlags) {
    const tagRECT rc = rcGetRectLigne(nLigne);
    if (rc.bottom > rc.top) Invalidate(&rc, nFlags);
}

// ---------------------------------------------------------------------------
// Drop-down use

bool CChampListe::bEstDDCombo(CChampCombo** ppclCombo) {
    if (ppclCombo) *ppclCombo = m_pclComboParent;
    return m_pclComboParent != nullptr;
}

bool CChampListe::bEstDDSaisie(CSaisie** ppclSaisie) {
    if (ppclSaisie) *ppclSaisie = nullptr;
    return false;
}
