#include "gui/controles/Potar.h"

#include <QtWidgets/QWidget>

#include "gui/controles/ControleurChampPotentiometre_OBJ.h"
#include "gui/fenetre/QTDispatcher.h"
#include "gui/fenetre/VueBase_QT.h"

namespace {

// The size of the client area the mouse records are given in: the control
// less its frame (and its caption), as the dispatcher measures it.
void TailleZoneClient(CChamp* pcl, int* pnLargeur, int* pnHauteur) {
    tagRECT rc{0, 0, 0, 0};
    CVueBase_QT::s_bCalculeOffsetZoneClient(pcl, nullptr, &rc);
    *pnLargeur = rc.right > rc.left ? rc.right - rc.left : 0;
    *pnHauteur = rc.bottom > rc.top ? rc.bottom - rc.top : 0;
}

}  // namespace

int32_t CPotar::hResCreateInstance(void** ppObjet) { return hResCreeChamp<CPotar>(ppObjet); }

QWidget* CPotar::vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                      CVueBase_QT* pclVue) {
    auto* p = new CQTDispatcher<QWidget>(clInfo, pclControleur, pclVue);
    p->setFocusPolicy(Qt::StrongFocus);
    return p;
}

CControleurBase* CPotar::vpclCreateControleur(int nType) {
    return nType == 3 ? new CControleurChampPotentiometre_OBJ(this) : nullptr;
}

void CPotar::GetTailleZoneClient(int* pnLargeur, int* pnHauteur) { TailleZoneClient(this, pnLargeur, pnHauteur); }

void CPotar::SetBornes(int nMin, int nMax) {
    m_nMin = nMin;
    m_nMax = nMax < nMin ? nMin : nMax;
    m_nValeur = nBorne(m_nValeur);
    Invalidate(nullptr, 0);
}

void CPotar::SetValeur(int nValeur) {
    m_nValeur = nBorne(nValeur);
    Invalidate(nullptr, 0);
}

void CPotar::GetPlagePixel(int* pnDebut, int* pnFin) {
    int nLargeur = 0, nHauteur = 0;
    TailleZoneClient(this, &nLargeur, &nHauteur);
    const int nLongueur = m_bVertical ? nHauteur : nLargeur;
    *pnDebut = LONGUEUR_CURSEUR / 2;
    *pnFin = nLongueur - 1 - LONGUEUR_CURSEUR / 2;
    if (*pnFin < *pnDebut) *pnFin = *pnDebut;
}

int CPotar::nGetPointActif() {
    int nDebut = 0, nFin = 0;
    GetPlagePixel(&nDebut, &nFin);
    const int64_t nEtendue = static_cast<int64_t>(m_nMax) - m_nMin;
    if (nEtendue == 0) return nDebut;
    // Rounded to the nearest pixel, in 64 bits (bounds may span the whole
    // 32-bit range).
    const int64_t n = (static_cast<int64_t>(m_nValeur) - m_nMin) * (nFin - nDebut);
    return nDebut + static_cast<int>((2 * n + nEtendue) / (2 * nEtendue));
}

int CPotar::nGetValeurFromCoord(int nCoord) {
    int nDebut = 0, nFin = 0;
    GetPlagePixel(&nDebut, &nFin);
    if (nFin == nDebut || nCoord <= nDebut) return m_nMin;
    if (nCoord >= nFin) return m_nMax;
    const int64_t nEtendue = static_cast<int64_t>(m_nMax) - m_nMin;
    const int64_t nPixels = nFin - nDebut;
    return nBorne(m_nMin + (2 * (static_cast<int64_t>(nCoord) - nDebut) * nEtendue + nPixels) / (2 * nPixels));
}

bool CPotar::_bHasInside(int nX, int nY) {
    const int nTravers = m_bVertical ? nX : nY;
    int nLargeur = 0, nHauteur = 0;
    TailleZoneClient(this, &nLargeur, &nHauteur);
    const int nLargeurTravers = m_bVertical ? nLargeur : nHauteur;
    if (nTravers < 0 || nTravers >= nLargeurTravers) return false;
    const int nEcart = nGetCoordAxe(nX, nY) - nGetPointActif();
    return nEcart >= -LONGUEUR_CURSEUR / 2 && nEcart <= LONGUEUR_CURSEUR / 2;
}

namespace {

class CRefPotar {
public:
    explicit CRefPotar(CChamp* pcl) : m_pcl(pcl) { m_pcl->AddRef(); }
    ~CRefPotar() { m_pcl->nRelease(); }
    bool bSeulReste() const { return m_pcl->nGetRefFen() <= 1; }
    CRefPotar(const CRefPotar&) = delete;
    CRefPotar& operator=(const CRefPotar&) = delete;

private:
    CChamp* m_pcl;
};

}  // namespace

bool CPotar::ChangeValeurFromUser(int nValeur) {
    const int nNouvelle = nBorne(nValeur);
    if (nNouvelle == m_nValeur) return true;
    m_nValeur = nNouvelle;
    Invalidate(nullptr, 0);
    CRefPotar clRef(this);
    _AvantExecCodeModif();
    ExecutePCode(EVE_MODIFICATION);
    if (clRef.bSeulReste()) return false;
    return bVivant();
}
