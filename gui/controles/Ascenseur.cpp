// The scroll bar: range and steps, thumb geometry, hit zones, the value
// under a point, the repeat timer on the widget, the user-modification code
// and the record.
#include "gui/controles/Ascenseur.h"

#include <QtCore/QPointer>
#include <QtCore/QTimerEvent>
#include <algorithm>
#include <climits>

#include "base/errors/XError.h"
#include "base/platform/WinApi.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/fenetre/ControleurBase_QT.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/InfoDessinPourCalcTailleCache.h"
#include "gui/fenetre/QTDispatcher.h"
#include "gui/fenetre/WidgetOBJ.h"
#include "gui/style/StyleAscenseur.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "gui/controles/CIAscenseur.h"
#include "gui/controles/ControleurChampAscenseur_QT.h"
#include "gui/controles/VueChampAscenseur.h"

namespace {

// The scroll bar's widget: a dispatcher that hands the mouse and the repeat
// timer's ticks to the bar's controller. It counts the events it is
// running, so that a bar destroyed by its own event code (a tick or a
// release running code 17 or 29) leaves the widget to the event loop.
class CWidgetAscenseur : public CQTDispatcher<QWidget> {
public:
    CWidgetAscenseur(CAscenseur* pclAscenseur, const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                     CVueBase_QT* pclVue)
        : CQTDispatcher<QWidget>(clInfo, pclControleur, pclVue), m_pclAscenseur(pclAscenseur) {
        CFenQT::SaveWindowInWidget(pclAscenseur, this);
        // The zone under the mouse is followed without a button held too.
        setMouseTracking(true);
    }
    // A widget deleted with its parent (the owning control's) leaves the
    // bar without widget.
    ~CWidgetAscenseur() override {
        if (m_pclAscenseur && m_pclAscenseur->pGetWidget() == this) m_pclAscenseur->vNotifieDetruit();
    }
    bool bDansEvenement() const { return m_nEvenements > 0; }
    // The bar is going while this widget runs one of its events.
    void Detache() {
        m_pclAscenseur = nullptr;
        ResetVueEtControleur();
    }

protected:
    bool event(QEvent* pEvenement) override {
        // The deferred deletion deletes the widget inside this call.
        if (pEvenement->type() == QEvent::DeferredDelete) return CQTDispatcher<QWidget>::event(pEvenement);
        ++m_nEvenements;
        const bool b = CQTDispatcher<QWidget>::event(pEvenement);
        --m_nEvenements;
        return b;
    }

private:
    CAscenseur* m_pclAscenseur;
    int m_nEvenements = 0;
};

// The widget goes once the event it runs is over, bound to nothing and
// calling no controller meanwhile.
bool bDetacheSiDansEvenement(QWidget* p) {
    auto* pclWidget = dynamic_cast<CWidgetAscenseur*>(p);
    if (!pclWidget || !pclWidget->bDansEvenement()) return false;
    pclWidget->Detache();
    CFenQT::SaveWindowInWidget(nullptr, pclWidget);
    pclWidget->hide();
    pclWidget->deleteLater();
    return true;
}

// a * b / c rounded half away from zero, in 64 bits and saturated to the
// 32-bit range; -1 for a divisor of 0 (as MulDiv).
int MulDiv64(int64_t a, int64_t b, int64_t c) {
    if (c == 0) return -1;
    const __int128 p = static_cast<__int128>(a) * b;
    const bool bNegatif = (p < 0) != (c < 0);
    const __int128 pa = p < 0 ? -p : p;
    const __int128 ca = c < 0 ? -static_cast<__int128>(c) : c;
    __int128 q = (pa + ca / 2) / ca;
    if (bNegatif) q = -q;
    if (q > INT_MAX) return INT_MAX;
    if (q < INT_MIN) return INT_MIN;
    return static_cast<int>(q);
}

constexpr int32_t gtabPcodeUtilise[] = {14, 17, 29, -1};

// Keeps the scroll bar alive while its event code runs.
class CRefAscenseur {
public:
    explicit CRefAscenseur(CAscenseur* pcl) : m_pcl(pcl) { m_pcl->AddRef(); }
    ~CRefAscenseur() {
        if (m_pcl) m_pcl->nRelease();
    }
    // Only this reference is left: the code let the scroll bar go. The
    // release destroys it.
    bool bSeulReste() const { return m_pcl->nGetRefFen() <= 1; }
    CRefAscenseur(const CRefAscenseur&) = delete;
    CRefAscenseur& operator=(const CRefAscenseur&) = delete;

private:
    CAscenseur* m_pcl;
};

}  // namespace

// The creation function of type 18, for the factory's table.
int32_t OBJ_hResCreateInstanceAscenseur(void** ppObjet) { return CAscenseur::hResCreateInstance(ppObjet); }

// The control base reaches its own bars through this (it cannot see the class).
CChamp* CChamp::s_pclChampDeAscenseur(CAscenseur* pclAscenseur) { return pclAscenseur; }

CAscenseur::CAscenseur(int bVertical)
    : m_bVertical(bVertical ? 1 : 0),
      m_anCouleurCache{static_cast<unsigned>(CCouleur::Sys3DClair),     static_cast<unsigned>(CCouleur::Sys3DFonce),
                       static_cast<unsigned>(CCouleur::Sys3DBouton),    static_cast<unsigned>(CCouleur::SysFondFenetre),
                       static_cast<unsigned>(CCouleur::Sys3DTresFonce), static_cast<unsigned>(CCouleur::Sys3DTresClair),
                       static_cast<unsigned>(CCouleur::SysTexte)} {
    SetTabStop(0);
    SetPrendFocus(false);
    RecalcDimention();
    SetLibelle(L"");
}

CAscenseur::~CAscenseur() {
    DesarmeTimer();
    // When the scroll bar goes inside one of its widget's events (its code
    // destroyed it during a repeat tick), the widget outlives this call and
    // is deleted once the event is over.
    if (bDetacheSiDansEvenement(pGetWidget())) vNotifieDetruit();
    _LibereVueEtControleur();
}

int32_t CAscenseur::hResCreateInstance(void** ppObjet) { return hResCreeChamp<CAscenseur>(ppObjet, 1); }

const int32_t* CAscenseur::pclGetTablePcodeUtilise() { return gtabPcodeUtilise; }

void CAscenseur::CreateAgregat() {
    if (!pclGetAgregatChamp()) _SetAgregatChamp(new CIAscenseur(this));
}

CIAscenseur* CAscenseur::pclGetAgregatAscenseur() {
    CreateAgregat();
    return static_cast<CIAscenseur*>(static_cast<IAscenseur*>(pclGetAgregatChamp()));
}

// One helper for the controls that hand out their bars
IAscenseur* CAscenseur::s_piInterfaceReferencee(CAscenseur* pclBarre) {
    if (!pclBarre) return nullptr;
    IAscenseur* pi = pclBarre->pclGetAgregatAscenseur();
    if (pi) pclBarre->AddRef();
    return pi;
}

// ---------------------------------------------------------------------------
// Creation

int CAscenseur::hResInit() {
    rclGetValeurInitiale().SetValueFromUNICODE(L"1");
    if (CChamp::hResInit() < 0) return static_cast<int>(0x80004005u);
    return 0;
}

int CAscenseur::hResCreateStyle() {
    DeleteStyle();
    m_pclStyle = new CStyleAscenseur(piGetContextePolice());
    return 0;
}

QWidget* CAscenseur::vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                          CVueBase_QT* pclVue) {
    return new CWidgetAscenseur(this, clInfo, pclControleur, pclVue);
}

CControleurBase* CAscenseur::vpclCreateControleur(int nType) {
    return nType == 3 ? new CControleurChampAscenseur_QT(this) : nullptr;
}

CVueBase* CAscenseur::vpclCreateVue(int nType) { return nType == 3 ? new CVueChampAscenseur(this) : nullptr; }

int CAscenseur::snGetLargeurSysAscenceurV() { return OBJ_nGetLargeurAscenseurV(); }
int CAscenseur::nGetHauteurSysAscenceurH() { return OBJ_nGetHauteurAscenseurH(); }

void CAscenseur::RecalcDimention() {
    const int n = nConvertKVVersAPI(m_bVertical ? snGetLargeurSysAscenceurV() : nGetHauteurSysAscenceurH());
    SetSizeInitialeEd(n, n);
    // The bar takes that size too: a bar made by its control is first sized
    // by its thickness when the control places it.
    SetDimention_NoWindowCall(n, n);
}

CStyleAscenseur* CAscenseur::pclGetStyleAscenseur() const { return dynamic_cast<CStyleAscenseur*>(m_pclStyle); }

void CAscenseur::MontreAscenceur() {
    if (bALEcran()) {
        SetVisible(1, nullptr, nullptr);
        return;
    }
    QWidget* pParent = nullptr;
    if (m_pclChampProprietaire)
        pParent = m_pclChampProprietaire->pGetWidget();
    else if (CFenPrincipale* pclFen = pclGetFenPrincipale())
        pParent = pclFen->pGetWidget();
    if (!pParent) return;
    SetVisible(1, nullptr, nullptr);
    tagRECT rc{};
    GetCadreExterne(&rc);
    if (!vbCreeALEcranGenerique(CInfoCreationFen(pParent), 1, nullptr, &rc)) return;
    pGetWidget()->raise();
}

void CAscenseur::vDestruitChampSystemeGenerique() {
    DesarmeTimer();
    QWidget* p = pGetWidget();
    if (!p) return;
    vNotifieDetruit();
    // Inside one of its own events: the widget goes once the event is over.
    if (bDetacheSiDansEvenement(p)) return;
    delete p;
}

void CAscenseur::CopieStyle(CStyleAscenseur& clStyle) {
    if (m_pclStyle == &clStyle) return;
    clStyle.AddRef();
    DeleteStyle();
    m_pclStyle = &clStyle;
    clStyle.Init(this);
}

// ---------------------------------------------------------------------------
// Range, position, steps

void CAscenseur::SetRange(int nMin, int nMax, int nPage) {
    if (nPage == 0) nPage = 1;
    if (nMin == m_nMin && nMax == m_nMax && nPage == m_nPage) return;
    const int nAncienMax = m_nMax;
    m_nMin = nMin;
    m_nMax = nMax < nMin ? (nMin == INT_MAX ? INT_MAX : nMin + 1) : nMax;
    m_nPage = nPage;
    if (!bALEcran()) return;
    // A large range growing from 0 (a list filling up) waits for the next
    // geometry pass.
    if (m_nMin == 0 && m_nMax > nAncienMax && m_nPage > 0 && nAncienMax / m_nPage > nGetHauteur()) return;
    UpdateGeometry(0, 0);
}

void CAscenseur::GetRange(int* pnMin, int* pnMax, int* pnPage) const {
    if (pnMin) *pnMin = m_nMin;
    if (pnMax) *pnMax = m_nMax;
    if (pnPage) *pnPage = m_nPage;
}

void CAscenseur::SetPos(int nPos, int) {
    if (nPos < m_nMin) nPos = m_nMin;
    if (nPos > m_nMax) nPos = m_nMax;
    m_nPos = nPos;
    // The view lays the thumb and the page zones out around the new position.
    if (auto* pclVue = dynamic_cast<CVueChampAscenseur*>(m_pclVue)) return pclVue->UpdateGeometry();
    _vMAJPosEtTailleThumb(nGetHauteurDispo());
}

void CAscenseur::SetVertical(int bVertical) {
    const int32_t b = bVertical ? 1 : 0;
    if (b == m_bVertical) return;
    m_bVertical = b;
    UpdateGeometry(0, 0);
}

void CAscenseur::SetAvanceRapide(int nPage) {
    SetRange(m_nMin, m_nMax, nPage);
    if (!bALEcran()) return;
    UpdateGeometry(0, 0);
    Invalidate(nullptr, 0);
}

void CAscenseur::SetRepetitionTime(long nPremier, long nIntervalle) {
    auto Range = [](long n, int32_t& nStocke, int32_t& nEffectif) {
        if (n <= 0) {
            nStocke = -1;
            nEffectif = DELAI_MINIMAL;
        } else {
            nStocke = static_cast<int32_t>(std::min<long>(n, INT_MAX));
            nEffectif = nStocke;
        }
    };
    Range(nPremier, m_nDelaiPremier, m_nDelaiPremierEffectif);
    Range(nIntervalle, m_nIntervalle, m_nIntervalleEffectif);
}

void CAscenseur::GetRepetitionTime(long* pnPremier, long* pnIntervalle) const {
    if (pnPremier) *pnPremier = m_nDelaiPremier;
    if (pnIntervalle) *pnIntervalle = m_nIntervalle;
}

// ---------------------------------------------------------------------------
// Geometry

int CAscenseur::nGetHauteurBouton() const {
    const CStyleAscenseur* pclStyle = pclGetStyleAscenseur();
    return pclStyle && pclStyle->bAvecBoutonsFleches() ? m_nTailleBouton : 0;
}

void CAscenseur::SetAvecFleche(int bAvec) {
    if (CStyleAscenseur* pclStyle = pclGetStyleAscenseur()) pclStyle->SetAvecBoutonsFleches(bAvec ? 1 : 0);
}

bool CAscenseur::_bMode7Parties() const {
    const CStyleAscenseur* pclStyle = pclGetStyleAscenseur();
    return pclStyle && pclStyle->bMode7Parties(m_bVertical != 0);
}

int CAscenseur::_nLongueur() { return m_bVertical ? nGetHauteur() : nGetLargeur(); }

int CAscenseur::nGetHauteurDispo() { return _nLongueur() - 2 * nGetHauteurBouton(); }

void CAscenseur::_GetRectBtn(int bPlus, tagRECT* prc) {
    if (!prc) return;
    const int a = m_nTailleBouton;
    const int l = nGetLargeur(), h = nGetHauteur();
    if (m_bVertical)
        *prc = bPlus ? tagRECT{0, h - a, l, h} : tagRECT{0, 0, l, a};
    else
        *prc = bPlus ? tagRECT{l - a, 0, l, h} : tagRECT{0, 0, a, h};
}

int CAscenseur::_nGetMinThumbDimention() {
    return nConvertKVVersAPI(_bMode7Parties() ? 16 : 6) + 4 * vnGetTailleGripRangeSlider();
}

void CAscenseur::_GetPosEtTailleThumbSelonParam(int nPiste, int nMin, int nMax, int nPos, int* pnPosPouce,
                                                int* pnTaillePouce, int* pnRangePouce) {
    const int a = nGetHauteurBouton();
    const int64_t nRange = int64_t(nMax) - nMin;
    const int64_t nVisible = (nMax == nMin && m_nPage > 0) ? 1 : std::min<int64_t>(m_nPage, nRange);
    if (nRange + 1 <= 0 || nPiste <= 6) {
        *pnTaillePouce = 0;
        *pnPosPouce = a;
        return;
    }
    int nTaille = MulDiv64(nPiste, nVisible, nRange + 1);
    nTaille = std::max(nTaille, _nGetMinThumbDimention());
    int64_t nRangePouce = m_bAutonome ? nRange : nRange - nVisible + 1;
    nRangePouce = std::clamp<int64_t>(nRangePouce, 1, INT_MAX);
    *pnTaillePouce = nTaille;
    *pnRangePouce = static_cast<int>(nRangePouce);
    *pnPosPouce = a + MulDiv64(int64_t(nPos) - nMin, int64_t(nPiste) - nTaille, nRangePouce);
}

void CAscenseur::_vMAJPosEtTailleThumb(int nPiste) {
    _GetPosEtTailleThumbSelonParam(nPiste, m_nMin, m_nMax, m_nPos, &m_nPosPouce, &m_nTaillePouce, &m_nRangePouce);
}

void CAscenseur::GetPosEtTailleThumbSelonParam_V(int nMin, int nMax, int nPos, int* pnPosPouce, int* pnTaillePouce,
                                                 int* pnRangePouce) {
    const int a = nGetHauteurBouton();
    const int h = nGetHauteur();
    _GetPosEtTailleThumbSelonParam(h - 2 * a, nMin, nMax, nPos, pnPosPouce, pnTaillePouce, pnRangePouce);
    const int nHaut = h - a - m_nTaillePouce;
    if (*pnPosPouce > nHaut) *pnPosPouce = nHaut;
    if (*pnPosPouce < a) *pnPosPouce = a;
}

int CAscenseur::_nDernierePos() const {
    int64_t n = m_bAutonome ? m_nMax : int64_t(m_nMax) - m_nPage + 1;
    return static_cast<int>(std::max<int64_t>(n, m_nMin));
}

int CAscenseur::nGetValueFromPos(int nX, int nY) {
    const int c = m_bVertical ? nY : nX;
    const int64_t L = _nLongueur();
    const int64_t a = nGetHauteurBouton();
    const int64_t nDiviseur = std::max<int64_t>(L - 2 * a - m_nTaillePouce, 1);
    const int64_t nValeur = int64_t(m_nMin) + MulDiv64(std::max<int64_t>(int64_t(c) - a, 0), m_nRangePouce, nDiviseur);
    return static_cast<int>(std::clamp<int64_t>(nValeur, m_nMin, _nDernierePos()));
}

CAscenseur::ZONE CAscenseur::eGetHitPoint(int nX, int nY) {
    if (nX < 0 || nY < 0 || nX >= nGetLargeur() || nY >= nGetHauteur()) return ZONE_AUCUNE;
    const int c = m_bVertical ? nY : nX;
    const int L = _nLongueur();
    const int a = nGetHauteurBouton();
    if (c <= a) return ZONE_FLECHE_MOINS;
    if (c >= L - a) return ZONE_FLECHE_PLUS;
    if (c < m_nPosPouce) return ZONE_PAGE_AVANT;
    if (int64_t(c) > int64_t(m_nPosPouce) + m_nTaillePouce) return ZONE_PAGE_APRES;
    return ZONE_POUCE;
}

void CAscenseur::UpdateGeometry(int nDeltaLargeur, int nDeltaHauteur) {
    CChamp::UpdateGeometry(nDeltaLargeur, nDeltaHauteur);
    // Until the scroll bar's view exists, the track is the length less the
    // arrow buttons.
    m_nTypeDessin = m_bVertical ? 2 : 3;
    m_nSensDessin = m_bVertical ? 0 : 1;
    if (auto* pclVue = dynamic_cast<CVueChampAscenseur*>(m_pclVue)) return pclVue->UpdateGeometry();
    _vMAJPosEtTailleThumb(nGetHauteurDispo());
}

void CAscenseur::Invalidate(const tagRECT* pRect, unsigned nFlags) {
    const bool bDeChamp = m_pclChampProprietaire && !m_bAutonome;
    if (bDeChamp) nFlags |= 0x100;
    CChamp::Invalidate(pRect, nFlags);
    if (bDeChamp && (nFlags & (0x10u | 0x200u))) {
        tagRECT rc{};
        GetCadreExterne(&rc);
        m_pclChampProprietaire->Invalidate(&rc, nFlags | 1);
    }
}

// ---------------------------------------------------------------------------
// Look

void CAscenseur::_InitCouleurBitmapFromStyle() {
    CStyleAscenseur* pclStyle = pclGetStyleAscenseur();
    if (!pclStyle || _bMode7Parties()) return;
    CCadre& clFond = pclStyle->clGetCadreFond();
    CCadre& clPouce = pclStyle->clGetCadrePouce();
    CCouleur clClairFond, clFonceFond, clFondFond, clClairPouce, clFoncePouce, clFondPouce;
    clFond.GetCouleurs(&clClairFond, &clFonceFond, &clFondFond);
    clPouce.GetCouleurs(&clClairPouce, &clFoncePouce, &clFondPouce);
    m_anCouleurCache[0] = static_cast<unsigned>(clFondFond);
    m_anCouleurCache[2] = static_cast<unsigned>(clFondFond);
    m_anCouleurCache[1] = static_cast<unsigned>(clFoncePouce);
    m_anCouleurCache[3] = static_cast<unsigned>(clClairFond);
    if (clFondPouce.nGetValeur() == 0xFFFFFFFFu || clFondPouce.nGetValeur() == 0xFF000000u) {
        clFondPouce = CCouleur::SysFondFenetre;
        clPouce.SetCouleurFond(clFondPouce);
    }
    m_anCouleurCache[4] = static_cast<unsigned>(clFondPouce);
    if (clFondFond.bEstRVB()) m_anCouleurCache[3] = m_anCouleurCache[0];
    m_anCouleurCache[5] = static_cast<unsigned>(CCouleur::Sys3DTresClair);
    m_anCouleurCache[6] = static_cast<unsigned>(CCouleur::SysTexte);
}

bool CAscenseur::bCouleurHasChanged() const {
    const CStyleAscenseur* pclStyle = pclGetStyleAscenseur();
    if (!pclStyle) return false;
    CCouleur clClairFond, clFonceFond, clFondFond, clClairPouce, clFoncePouce, clFondPouce;
    pclStyle->clGetCadreFond().GetCouleurs(&clClairFond, &clFonceFond, &clFondFond);
    pclStyle->clGetCadrePouce().GetCouleurs(&clClairPouce, &clFoncePouce, &clFondPouce);
    // The fourth was taken from the track's background when that is plain RGB.
    const CCouleur clSource3 = clFondFond.bEstRVB() ? clFondFond : clClairFond;
    return m_anCouleurCache[0] != static_cast<unsigned>(clFondFond) ||
           m_anCouleurCache[1] != static_cast<unsigned>(clFoncePouce) ||
           m_anCouleurCache[3] != static_cast<unsigned>(clSource3) ||
           m_anCouleurCache[4] != static_cast<unsigned>(clFondPouce);
}

uint32_t CAscenseur::vclGetPropCouleur() {
    const CStyleAscenseur* pclStyle = pclGetStyleAscenseur();
    return pclStyle ? pclStyle->clGetCadrePouce().clGetCouleurFond().nGetValeur() : COULEUR_NON_CAPTUREE;
}

void CAscenseur::vSetPropCouleur(uint32_t nCouleur) {
    if (CStyleAscenseur* pclStyle = pclGetStyleAscenseur()) pclStyle->SetCouleur(CCouleur(nCouleur));
}

uint32_t CAscenseur::vclGetPropCouleurFond() {
    const CStyleAscenseur* pclStyle = pclGetStyleAscenseur();
    return pclStyle ? pclStyle->clGetCadreFond().clGetCouleurFond().nGetValeur() : COULEUR_NON_CAPTUREE;
}

void CAscenseur::vSetPropCouleurFond(uint32_t nCouleur) {
    if (CStyleAscenseur* pclStyle = pclGetStyleAscenseur())
        pclStyle->clGetCadreFond().SetCouleurFond(CCouleur(nCouleur));
}

bool CAscenseur::vbDCNeededForNCCalcSize() {
    const CStyleAscenseur* pclStyle = pclGetStyleAscenseur();
    return pclStyle && pclStyle->clGetCadreLibelle().bGetPresenceLibelle() && CChamp::vbDCNeededForNCCalcSize();
}

void CAscenseur::vReduitDesDimentionsDuCadre(tagRECT* prc) {
    if (!prc || !m_bAutonome) return;
    CInfoDessinPourCalcTaille_Cache clDessin(this);
    vReduitDesDimentionsDuCadreEx(clDessin, prc, 0);
}

void CAscenseur::vReduitDesDimentionsDuCadreEx(const CInfoDessin& clDessin, tagRECT* prc, int nOptions) {
    if (!prc || !m_bAutonome) return;
    CChamp::vReduitDesDimentionsDuCadreEx(clDessin, prc, nOptions);
    CStyleAscenseur* pclStyle = pclGetStyleAscenseur();
    if (!pclStyle) return;
    prc->left += pclStyle->nGetMargeFondX();
    prc->right -= pclStyle->nGetMargeFondX();
    prc->top += pclStyle->nGetMargeFondY();
    prc->bottom -= pclStyle->nGetMargeFondY();
    const CCadre& clFond = pclStyle->clGetCadreFond();
    if (clFond.eGetStyle() != CADRE_9IMAGES) {
        const tagRECT rc = *prc;
        clFond.GetReductionCadre(rc, prc);
    }
}

// ---------------------------------------------------------------------------
// State

bool CAscenseur::bIsEnabled() {
    if (CConteneurChamp* pclConteneur = pclGetConteneur(); pclConteneur && !pclConteneur->bIsEnabled()) return false;
    // A read-only owner keeps its scroll bars usable.
    if (m_pclChampProprietaire && !m_pclChampProprietaire->bIsEnabled() && !m_pclChampProprietaire->bIsReadOnly())
        return false;
    if (!_bEstDansUnPlanVisible()) return false;
    return m_eEtat == FEN_ACTIF;
}

// ---------------------------------------------------------------------------
// Repeat and events

void CAscenseur::ArmeTimer(int nDelai) {
    DesarmeTimer();
    if (!bALEcran()) return;
    // A precise timer: the first delay and the repeat delay are the user's
    // feel of the bar (a coarse one may fire 5 % early).
    const int nId = pGetWidget()->startTimer(std::max(nDelai, 1), Qt::PreciseTimer);
    if (nId == 0) return;
    m_nIdTimer = nId;
    m_bTimerArme = 1;
}

void CAscenseur::DesarmeTimer() {
    if (!m_bTimerArme) return;
    if (bALEcran()) pGetWidget()->killTimer(static_cast<int>(m_nIdTimer));
    m_nIdTimer = 0;
    m_bTimerArme = 0;
}

void CAscenseur::_OnModifByUser(eID_FEN_TRAITEMENT eEvenement, int* pbStop) {
    int bStopLocal = 0;
    int& bStop = pbStop ? *pbStop : bStopLocal;
    bStop = 0;
    CRefAscenseur clRef(this);
    m_byFlags |= FLAG_MODIFIE;
    _AvantExecCodeModif();
    ExecutePCode(eEvenement);
    if (clRef.bSeulReste()) {
        // The code let the scroll bar go: the reference's release destroys it.
        bStop = 1;
        return;
    }
    // A standalone scroll bar in a window tells its window (nothing to tell
    // until windows follow modifications by the user).
}

void CAscenseur::_Notify(int nCode, int /*nPos*/) {
    if (!m_pclChampProprietaire) return;
    CControleurBase_QT* pclControleur = pclGetControleur_QT(m_pclChampProprietaire->pclGetControleur());
    if (!pclControleur) return;
    if (m_bVertical)
        pclControleur->veQuandScrollVertical(nCode);
    else
        pclControleur->veQuandScrollHorizontal(nCode);
}

// ---------------------------------------------------------------------------
// Language properties

namespace {
int nEntier(const CAny& clValeur) {
    int nOk = 0;
    const int n = nGetINTFromCAnyRC(clValeur, &nOk);
    return nOk ? n : 0;
}
}  // namespace

void CAscenseur::xSet_PropValeur(const CAny& clValeur, const STProp*) {
    SetPos(nEntier(clValeur));
    if (!bALEcran()) return;
    UpdateGeometry(0, 0);
    Invalidate(nullptr, 33);
}

void CAscenseur::xGet_PropValeur(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, m_nPos); }

void CAscenseur::xSet_PropBorneMin(const CAny& clValeur, const STProp*) {
    const int n = nEntier(clValeur);
    SetRange(n, std::max(n, m_nMax), m_nPage);
    if (!bALEcran()) return;
    UpdateGeometry(0, 0);
    Invalidate(nullptr, 0);
}

void CAscenseur::xGet_PropBorneMin(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, m_nMin); }

void CAscenseur::xSet_PropBorneMax(const CAny& clValeur, const STProp*) {
    const int n = nEntier(clValeur);
    SetRange(std::min(m_nMin, n), n, m_nPage);
    if (!bALEcran()) return;
    UpdateGeometry(0, 0);
    Invalidate(nullptr, 0);
}

void CAscenseur::xGet_PropBorneMax(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, m_nMax); }

void CAscenseur::xSet_PropAvanceRapide(const CAny& clValeur, const STProp*) { SetAvanceRapide(nEntier(clValeur)); }

void CAscenseur::xGet_PropAvanceRapide(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, m_nPage); }

void CAscenseur::xSet_PropVertical(const CAny& clValeur, const STProp*) {
    const int b = bGetBOOLFromCAny(clValeur) ? 1 : 0;
    if (b == m_bVertical) return;
    SetVertical(b);
    if (bALEcran()) Invalidate(nullptr, 0);
}

void CAscenseur::xGet_PropVertical(CAny* pclResultat, const STProp*) { SetCAnyBooleen(pclResultat, m_bVertical != 0); }

void CAscenseur::xSet_PropAvance(const CAny& clValeur, const STProp*) { SetAvance(nEntier(clValeur)); }

void CAscenseur::xGet_PropAvance(CAny* pclResultat, const STProp*) { SetCAnyEntier(pclResultat, m_nAvance); }

// ---------------------------------------------------------------------------
// Record

void CAscenseur::_vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) {
    CChamp::_vSerialize(clBuffer, clOptions);
    SerialiseAscenseur(clBuffer);
}

void CAscenseur::_vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) {
    CChamp::_vDeserialize(clBuffer, clOptions);
    xDeserialiseAscenseur(clBuffer);
}

void CAscenseur::SerialiseAscenseur(CKVBuffer& clBuffer) const {
    clBuffer << static_cast<uint32_t>(m_nAvance == 1 ? VERSION_SANS_AVANCE : VERSION_AVEC_AVANCE);
    clBuffer << m_bVertical << m_nMin << m_nMax << m_nPage << m_nDelaiPremier << m_nIntervalle;
    clBuffer << int32_t{0};
    const size_t nPosTaille = clBuffer.nGetOffset();
    clBuffer << int32_t{0};
    if (m_nAvance != 1) clBuffer << m_nAvance;
    const size_t nFin = clBuffer.nGetOffset();
    clBuffer.Seek(static_cast<long>(nPosTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
    clBuffer << static_cast<int32_t>(nFin - nPosTaille);
    clBuffer.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
}

void CAscenseur::xDeserialiseAscenseur(CKVBuffer& clBuffer) {
    const size_t nDebut = clBuffer.nGetOffset();
    auto Coupe = [&](unsigned nAttendu) {
        const size_t nLu = clBuffer.nGetOffset() - nDebut;
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu), nAttendu);
    };
    auto Lit = [&](unsigned nAttendu) {
        int32_t n = 0;
        if (!clBuffer.Get(&n, 4)) Coupe(nAttendu);
        return n;
    };
    const uint32_t dwVersion = static_cast<uint32_t>(Lit(4));
    if (dwVersion < VERSION_MIN) throw _CXErrorModule<1>(OBJERR_VERSION_ANCIENNE, L"KVOBJ");
    if (dwVersion > VERSION_MAX) {
        // A newer record carries its size after the fixed fields: the reader
        // goes to its end (the buffer's end when it does not fit).
        const size_t nPosTaille = nDebut + 32;
        int32_t nTaille = 0;
        if (clBuffer.nGetSize() >= nPosTaille + 4) {
            clBuffer.SeekNoResize(static_cast<long>(nPosTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
            clBuffer.Get(&nTaille, 4);
        }
        const uint64_t nFin = uint64_t(nPosTaille) + uint32_t(nTaille);
        if (nTaille >= 4 && nFin <= clBuffer.nGetSize())
            clBuffer.SeekNoResize(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
        else
            clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(OBJERR_VERSION_RECENTE, L"KVOBJ");
    }
    const unsigned nAttendu = dwVersion >= 5 ? 40 : dwVersion >= 4 ? 36 : dwVersion >= 3 ? 32 : 28;
    int32_t an[6];
    for (int32_t& n : an) n = Lit(nAttendu);
    int32_t nAvance = 1;
    if (dwVersion >= 3) Lit(nAttendu);  // reserved
    if (dwVersion >= 4) {
        const size_t nPosTaille = clBuffer.nGetOffset();
        const int32_t nTaille = Lit(nAttendu);
        if (dwVersion >= 5) nAvance = Lit(nAttendu);
        // Skips what a newer writer added; 10011 when the size is shorter
        // than what was read or runs past the buffer.
        _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nPosTaille), static_cast<uint32_t>(nTaille));
    }
    // Everything read: the values go in, clamped.
    m_bVertical = an[0] ? 1 : 0;
    m_nMin = an[1];
    m_nMax = an[2] < an[1] ? (an[1] == INT_MAX ? INT_MAX : an[1] + 1) : an[2];
    m_nPage = an[3] == 0 ? 1 : an[3];
    SetRepetitionTime(an[4], an[5]);
    m_nAvance = nAvance > 0 ? nAvance : 1;
    m_nPos = std::clamp(m_nPos, m_nMin, m_nMax);
    m_nTypeDessin = m_bVertical ? 2 : 3;
    m_nSensDessin = m_bVertical ? 0 : 1;
}

namespace {
// What the window's page keys ask of a scroll bar (gui/champ cannot see the
// class): whether it is vertical. Installed where none is set, so that a
// test's own answers stay.
const bool gbReponsesAscenseurInstallees = [] {
    CFenPrincipale::STReponsesChampsFocus& st = CFenPrincipale::s_ReponsesChampsFocus();
    if (!st.pfnAscenseurVertical)
        st.pfnAscenseurVertical = [](CChamp* pcl) {
            auto* pclAscenseur = dynamic_cast<CAscenseur*>(pcl);
            return pclAscenseur && pclAscenseur->bIsVertical();
        };
    return true;
}();
}  // namespace
