// The progress bar: lifecycle, value and bounds, geometry, record.
#include "gui/controles/ChampJauge.h"

#include <algorithm>
#include <cmath>

#include "base/abi/IImagePNT.h"
#include "base/platform/WinApi.h"
#include "base/serial/KVBuffer.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/controles/ControleurChampJauge_Win32.h"
#include "gui/controles/VueChampJaugeBarre_Win32.h"
#include "gui/controles/VueChampJaugeCadran_Win32.h"
#include "gui/fenetre/QTDispatcher.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/style/StyleJauge.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// A percentage as an integer: truncated toward zero within the limits; a
// value that is not a number (a record may hold one) counts as 0.
int32_t nPourcentageBorne(double d, double dMin, double dMax) {
    // The test comes first because std::clamp hands a NaN back unchanged, and converting a NaN to
    // an integer is undefined. Clamping before the cast likewise keeps huge values out of it.
    // Within 0 to 100, 66.9 gives 66 and 250 gives 100.
    if (std::isnan(d)) return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(d), dMin, dMax));
}

}  // namespace

CChampJauge::CChampJauge() {
    // A gauge is never a tab stop and takes no focus.
    SetTabStop(0);
    SetPrendFocus(false);
    CChamp::SetLibelle(L"0");
}

CChampJauge::~CChampJauge() {
    // The gauge holds one reference on each image, obtained through _ChargeImage, and gives it
    // back here. Either pointer is null when no image name was set.
    if (m_piImage) m_piImage->Release();
    if (m_piImageFond) m_piImageFond->Release();
}

int32_t CChampJauge::hResCreateInstance(void** ppObjet) { return hResCreeChamp<CChampJauge>(ppObjet); }

const int32_t* CChampJauge::pclGetTablePcodeUtilise() {
    static const int32_t s_tab[] = {14, -1};
    return s_tab;
}

void CChampJauge::CreateAgregat() { CChamp::CreateAgregat(); }

int CChampJauge::hResCreateStyle() {
    // The current style is dropped before m_pclStyle is overwritten, so the call can be repeated.
    DeleteStyle();
    m_pclStyle = new CStyleJauge(piGetContextePolice());
    return 0;
}

// The cast is unchecked and relies on hResCreateStyle, which creates a CStyleJauge. A null style
// stays null, which is why callers test the result.
CStyleJauge* CChampJauge::pclGetStyleJauge() const { return static_cast<CStyleJauge*>(pclGetStyle()); }

int CChampJauge::hResInit() {
    // Any failure of the base class is reported as E_FAIL, whatever its own code was, and the
    // style is then left untouched.
    if (CChamp::hResInit() < 0) return static_cast<int>(0x80004005u);
    if (CStyleJauge* pclStyle = pclGetStyleJauge()) {
        CCadreLibelle& clCadreLibelle = pclStyle->clGetCadreLibelle();
        clCadreLibelle.SetStyle(static_cast<STYLE_CADRE>(1));
        clCadreLibelle.clGetLibelle().SetAlign(VALIGN_CENTRE, HALIGN_GAUCHE);
        clCadreLibelle.SetPosLibelle(static_cast<EPOSLIBELLE>(1));
        pclStyle->clGetCadreJauge().SetStyle(static_cast<STYLE_CADRE>(4));
        pclStyle->clGetCadreJauge().SetCouleurFond(CCouleur::Sys3DBouton);
        pclStyle->clGetStyleImageFond().SetNbImageEtat(1, 0);
        pclStyle->clGetStyleImageCurseur().SetNbImageEtat(1, 0);
    }
    m_nPourcentage = 0;
    return 0;
}

int CChampJauge::InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) {
    _ChargeImages();
    const int n = CChamp::InitSurOnCreate(pnResultat, dwParam, lParam);
    // Read after the base class has run. The result depends on the gradient setting and on the
    // sign of the percentage at this moment, so a gauge created below its origin remembers its
    // negative colour.
    m_nCouleurCreation = _clGetCouleurJauge();
    // Only m_bAnimationInitial is written to the record; m_bAnimation is the working flag and
    // starts from it at each creation.
    m_bAnimation = m_bAnimationInitial;
    return n;
}

void CChampJauge::UpdateGeometry(int, int) {
    CStyleJauge* pclStyle = pclGetStyleJauge();
    if (!pclStyle) return;
    tagRECT r{0, 0, 0, 0};
    GetRectClient(&r);
    pclStyle->clGetCadreJauge().SetRect(r);
}

bool CChampJauge::vbIgnoreSouris() { return !bPossedeCode(152, false) && !bPossedeCode(153, false); }

// Two background values count as transparent. 0xFF000000 is also what vclGetPropCouleurFond
// answers when there is no style, so a gauge without a style is transparent too.
bool CChampJauge::vbClientTransparent() {
    const uint32_t c = vclGetPropCouleurFond();
    return c == 0xFF000000u || c == 0xFFFFFFFFu;
}

QWidget* CChampJauge::vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                           CVueBase_QT* pclVue) {
    return new CQTDispatcher<QWidget>(clInfo, pclControleur, pclVue);
}

// The new view belongs to the caller; _RecreeVue deletes the one it replaces. The class is chosen
// from m_nTypeJauge, so that field must be up to date before the call. An unknown view type or
// gauge type yields null.
CVueBase* CChampJauge::vpclCreateVue(int nType) {
    if (nType != 1 && nType != 3 && nType != 5 && nType != 7) return nullptr;
    if (m_nTypeJauge == TYPE_BARRE) return new CVueChampJaugeBarre_Win32(this);
    if (m_nTypeJauge == TYPE_CADRAN) return new CVueChampJaugeCadran_Win32(this);
    return nullptr;
}

CVueChampJaugeBarre_Win32* CChampJauge::pclGetVueChampJaugeBarre_Win32() const {
    // The gauge makes no other kind of view: the cast is the view's own.
    auto* pcl = dynamic_cast<CVueChampJaugeBarre_Win32*>(m_pclVue);
    return pcl ? pcl->vpclGetVueChampJaugeBarre_Win32() : nullptr;
}

// The dial view is reached through the bar view, so it is found only if the current view also
// passes the cast to the bar class. Null means there is no dial view, and callers then do without
// it.
CVueChampJaugeCadran_Win32* CChampJauge::_pclGetVueCadran() const {
    CVueChampJaugeBarre_Win32* pcl = pclGetVueChampJaugeBarre_Win32();
    return pcl ? pcl->vpclGetVueChampJaugeCadran_Win32() : nullptr;
}

// SetTypeJauge stores the new type before calling this, since vpclCreateVue reads it to pick the
// class. The old pointer is kept aside because m_pclVue is overwritten at once.
void CChampJauge::_RecreeVue() {
    CVueBase* pclAncienne = m_pclVue;
    m_pclVue = vpclCreateVue(CVueBase::TYPE_QT);
    // The widget's dispatcher holds a plain pointer to the view: it takes
    // the new one before the old one is freed.
    if (auto* pDispatcher = dynamic_cast<CQTDispatcher<QWidget>*>(pGetFenetre())) {
        pDispatcher->SetVue(pclGetVue_QT(m_pclVue));
        if (CVueBase_QT* pclVue = pclGetVue_QT(m_pclVue)) pclVue->vbOnInitCreeModele();
    }
    delete pclAncienne;
}

CControleurBase* CChampJauge::vpclCreateControleur(int nType) {
    if (nType != 1 && nType != 3 && nType != 5 && nType != 7) return nullptr;
    return new CControleurChampJauge_Win32(this);
}

// ---------------------------------------------------------------------------
// Images

void CChampJauge::_ChargeImage(const CTString& sNom, IImagePNT** ppiImage, tagSIZE* pstTaille) {
    // The old image is released, and the pointer and size cleared, before the name is looked at.
    // An empty name therefore removes the image, and no released pointer is left for the
    // destructor to release again.
    if (*ppiImage) (*ppiImage)->Release();
    *ppiImage = nullptr;
    *pstTaille = tagSIZE{0, 0};
    if (sNom.nTaille() == 0) return;
    ChargeImagePNT(sNom.pszGet(), ppiImage, pstTaille, 0, -1);
}

void CChampJauge::_ChargeImages() {
    _ChargeImage(m_sNomImageFond, &m_piImageFond, &m_stTailleImageFond);
    _ChargeImage(m_sNomImage, &m_piImage, &m_stTailleImage);
}

// Reading a record only stores the image names. The images themselves are loaded by
// InitSurOnCreate or by this call, which does not ask for a repaint.
void CChampJauge::RechargeImage() { _ChargeImages(); }

// ---------------------------------------------------------------------------
// Value and bounds

void CChampJauge::_Invalide() {
    // Setters may be called while the control is not alive; they then change the fields without
    // asking for a repaint.
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampJauge::_NotifieVue(int nPropriete) {
    OnModifPropModele(nPropriete);
    // The views do not follow property changes on their own yet: the
    // control repaints itself.
    _Invalide();
}

// Brings m_dValeur within the bounds and derives m_nPourcentage from it. It must run after any
// change to the value, the bounds or the symmetry, or the percentage goes stale. The clamped value
// replaces the original: with bounds 0 to 200, 250 becomes 200, and raising the maximum later does
// not bring 250 back.
void CChampJauge::BorneJauge() {
    if (m_dValeur > m_dMax) m_dValeur = m_dMax;
    const double dEtendue = m_dMax - m_dMin;
    if (m_nSymetrique == 0) {
        if (m_dValeur < m_dMin) m_dValeur = m_dMin;
        // Bounds in the wrong order or equal never reach the division (the
        // setters refuse them; a record may still hold them).
        m_nPourcentage = dEtendue > 0 ? nPourcentageBorne((m_dValeur - m_dMin) * 100 / dEtendue, 0, 100) : 0;
        return;
    }
    // The floor mirrors the maximum about the minimum: bounds 20 and 100 allow values down to -60,
    // which is as far below 20 as 100 is above it.
    const double dPlancher = 2 * m_dMin - m_dMax;
    if (m_dValeur < dPlancher) m_dValeur = dPlancher;
    // Written as a negation so that a NaN range, as well as a zero or negative one, stops before
    // the division.
    if (!(dEtendue > 0)) {
        m_nPourcentage = 0;
        return;
    }
    double d = (m_dValeur - m_dMin) * 100 / dEtendue;
    if (m_nSymetrique == 1) {
        // With a negative minimum the percentage is counted from zero instead of from the minimum.
        // For bounds -50 to 50, the value -25 gives -25 * 100 / 100 = -25. With bounds 0 to 200,
        // the line above already turns -50 into -25.
        if (m_dMin < 0) d = m_dValeur * 100 / dEtendue;
        m_nPourcentage = nPourcentageBorne(d, -100, 100);
    } else {
        // Any other non-zero mode accepts values down to the floor, yet a value under the minimum
        // shows as 0.
        m_nPourcentage = nPourcentageBorne(d, 0, 100);
    }
}

// Works out a percentage for a value not yet stored, without touching the gauge. The result can be
// negative even when the gauge is not symmetric; bValeurChangeAspect clamps it before building
// rectangles.
int CChampJauge::_nPourcentagePour(double dValeur) const {
    const double x = std::max(2 * m_dMin - m_dMax, std::min(dValeur, m_dMax));
    const double dEtendue = m_dMax - m_dMin;
    return dEtendue > 0 ? nPourcentageBorne((x - m_dMin) * 100 / dEtendue, -1e9, 1e9) : 0;
}

// Turns percentage p into the filled rectangle inside r. It is static and depends on its arguments
// alone, so the same call can compare two values without any drawing. Divisions are on integers:
// at a width of 50, p = 51 and p = 52 both remove 24 pixels and give the same bar.
tagRECT CChampJauge::s_rcBarre(const tagRECT& r, int p, int nSens, bool bVertical, bool bSymetrique,
                               bool bSansElargissement) {
    tagRECT b = r;
    const int W = r.right - r.left, H = r.bottom - r.top;
    if (!bSymetrique) {
        // Zero gives one fixed empty rectangle instead of a zero-width one at an edge, so two
        // empty bars compare equal wherever r lies.
        if (p == 0) return tagRECT{0, 0, 0, 0};
        // k is the part left unfilled. With W = 200 and p = 25, 150 pixels are removed: on the
        // right by default, leaving 0 to 50, or on the left when nSens is 1, leaving 150 to 200.
        const int k = 100 - p;
        if (!bVertical) {
            if (nSens == 1) b.left += k * W / 100;
            else b.right -= k * W / 100;
        } else {
            // Vertically, nSens 1 fills from the top down; otherwise the bar rises from the
            // bottom.
            if (nSens == 1) b.bottom -= k * H / 100;
            else b.top += k * H / 100;
        }
        return b;
    }
    if (p == 0) return tagRECT{0, 0, 0, 0};
    // The half the bar lies in: the right (or upper) one for p >= 0 going
    // forwards and p <= 0 going backwards; any other direction takes it
    // with n = 100 + p whatever the sign.
    const bool bSensValide = nSens == 0 || nSens == 1;
    const bool bPremiereMoitie = !bSensValide || (nSens == 0 ? p >= 0 : p <= 0);
    if (!bVertical) {
        if (bPremiereMoitie) {
            // n is the unfilled share of the half, hence the division by 200. Forwards with W =
            // 200 and p = 50, n is 50 and the bar runs from 101 to 150.
            const int n = !bSensValide || nSens == 1 ? 100 + p : 100 - p;
            return tagRECT{r.left + W / 2 + 1, r.top, r.right - n * W / 200, r.bottom};
        }
        const int n = nSens == 0 ? 100 + p : 100 - p;
        // The mirrored half: forwards with W = 200 and p = -50, n is 50 and the bar runs from 50
        // to 99. Both halves stop short of the middle, leaving a small gap there.
        tagRECT g{r.left + n * W / 200, r.top, r.right - (W / 2 + 1), r.bottom};
        // Widens only the horizontal forward bar below zero, by one pixel towards the centre.
        // bValeurChangeAspect turns this off for both rectangles it compares.
        if (nSens == 0 && p < 0 && !bSansElargissement) g.right += 1;
        return g;
    }
    if (bPremiereMoitie) {
        const int n = !bSensValide || nSens == 1 ? 100 + p : 100 - p;
        // Same reckoning on the height: with H = 200 and n = 50 the upper bar runs from 50 to 99,
        // and the lower one, below, from 101 to 150.
        return tagRECT{r.left, r.top + n * H / 200, r.right, r.bottom - (H / 2 + 1)};
    }
    const int n = nSens == 0 ? 100 + p : 100 - p;
    return tagRECT{r.left, r.top + H / 2 + 1, r.right, r.bottom - n * H / 200};
}

// Tells whether showing dValeur would look different from what the stored value shows. It compares
// against m_dValeur and m_nPourcentage, so it must be called before either is updated, as
// SetValeurJauge does.
bool CChampJauge::bValeurChangeAspect(double dValeur) {
    if (dValeur == m_dValeur) return false;
    // The dial's view tells whether the needle's tip moves to another pixel;
    // without one every change counts.
    if (m_nTypeJauge == TYPE_CADRAN) {
        CVueChampJaugeCadran_Win32* pclVue = _pclGetVueCadran();
        return !pclVue || !pclVue->bValeurMemeRendu(dValeur, m_dValeur);
    }
    const int p = _nPourcentagePour(dValeur);
    const CStyleJauge* pclStyle = pclGetStyleJauge();
    const bool bTexteSurJauge = pclStyle && pclStyle->bGetTexteSurJauge();
    if (p != m_nPourcentage) {
        const tagRECT r{0, 0, nGetLargeur(), nGetHauteur()};
        const bool bSym = m_nSymetrique == 1;
        // The percentages are limited to what the bar can show. Without symmetry, a drop from 0 to
        // -30 gives two empty rectangles and therefore no change.
        const int pAvant = std::clamp(m_nPourcentage, bSym ? -100 : 0, 100);
        const int pApres = std::clamp(p, bSym ? -100 : 0, 100);
        const tagRECT a = s_rcBarre(r, pAvant, m_nSens, m_bVertical != 0, bSym, true);
        const tagRECT b = s_rcBarre(r, pApres, m_nSens, m_bVertical != 0, bSym, true);
        return a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom;
    }
    const double x = std::max(2 * m_dMin - m_dMax, std::min(dValeur, m_dMax));
    return bTexteSurJauge && x - p >= 0.009;
}

// Each path stores the value and recomputes the percentage; they differ only in whether a repaint
// follows. A change that would not show is kept silently.
void CChampJauge::SetValeurJauge(double x) {
    if (!bValeurChangeAspect(x)) {
        m_dValeur = x;
        BorneJauge();
        return;
    }
    const CStyleJauge* pclStyle = pclGetStyleJauge();
    const uint32_t dwMaintenant = GetTickCount();
    // The unsigned difference keeps working when the tick counter wraps.
    if (pclStyle && pclStyle->bGetTexteSurJauge() && dwMaintenant - m_dwDernierRedessin < DELAI_REDESSIN_MS) {
        m_dValeur = x;
        BorneJauge();
        return;
    }
    m_dwDernierRedessin = dwMaintenant;
    m_dValeur = x;
    BorneJauge();
    // In either of these drawing states the value is kept, but neither the notification nor the
    // repaint is made.
    if (!vbDansFIPourDessinVue() && !bInDessinZR()) _NotifieVue(1);
}

// Stores the value without notifying or repainting; a caller that wants it shown must do that
// itself, as vSetValeurJaugeExe does.
void CChampJauge::SetJauge(double dValeur) {
    m_dValeur = dValeur;
    BorneJauge();
}

void CChampJauge::SetBorneMax(double dMax) {
    // Refuses a maximum equal to or under the minimum, and NaN as well, leaving the gauge
    // unchanged. Order matters when both bounds move: to go from 0..100 to 200..300, set the
    // maximum first, since SetOrigine(200) is refused while the maximum is 100.
    if (!(dMax > m_dMin)) return;
    m_dMax = dMax;
    BorneJauge();
}

void CChampJauge::SetOrigine(double dMin) {
    if (!(dMin < m_dMax)) return;
    m_dMin = dMin;
    BorneJauge();
}

void CChampJauge::SetImageDefile(int32_t b) {
    m_bImageDefile = static_cast<uint32_t>(b);
    _Invalide();
}

void CChampJauge::SetVertical(int32_t b) {
    m_bVertical = static_cast<uint32_t>(b);
    _Invalide();
}

void CChampJauge::SetSymetrique(int32_t n) {
    m_nSymetrique = n;
    // The mode decides both the lowest allowed value and the formula. Leaving symmetric mode with
    // a minimum of 0 turns a value of -30 into 0, and returning to it does not restore -30.
    BorneJauge();
    _Invalide();
}

void CChampJauge::SetTypeJauge(uint32_t nType) {
    if (nType > TYPE_CADRAN || nType == m_nTypeJauge) return;
    m_nTypeJauge = nType;
    // Before a view exists the type is only remembered; the view created later follows it.
    if (m_pclVue) _RecreeVue();
    _NotifieVue(183);
}

void CChampJauge::SetDeltaAltitudeAiguille(int32_t n) {
    m_nDeltaAltitudeAiguille = std::max(0, n);
    _Invalide();
    // The height decides in vbJaugeCadranAvecAiguilleZOrderSpecial whether the needle has its own
    // place in the z-order, so the container's list is set up again.
    if (CConteneurChamp* pclConteneur = pclGetConteneur()) pclConteneur->InitListeZOrder();
}

// ---------------------------------------------------------------------------
// Colours

void CChampJauge::SetCouleurJauge(uint32_t nCouleur) {
    // The style takes its three colours in one call, so the two that do not change are read back
    // and passed again.
    if (CStyleJauge* p = pclGetStyleJauge())
        p->SetCouleurJauge(CCouleur(nCouleur), p->clGetCouleurJaugeNeg(), p->clGetCouleurOrigine());
}

void CChampJauge::SetCouleurJaugeNeg(uint32_t nCouleur) {
    if (CStyleJauge* p = pclGetStyleJauge())
        p->SetCouleurJauge(p->clGetCouleurJauge(), CCouleur(nCouleur), p->clGetCouleurOrigine());
}

uint32_t CChampJauge::clGetCouleurJauge() const {
    const CStyleJauge* p = pclGetStyleJauge();
    return p ? p->clGetCouleurJauge().nGetValeur() : 0;
}

uint32_t CChampJauge::clGetCouleurJaugeNeg() const {
    const CStyleJauge* p = pclGetStyleJauge();
    return p ? p->clGetCouleurJaugeNeg().nGetValeur() : 0;
}

uint32_t CChampJauge::clGetCouleurOrigine() const {
    const CStyleJauge* p = pclGetStyleJauge();
    return p ? p->clGetCouleurOrigine().nGetValeur() : 0;
}

// The colour for the current state, unlike clGetCouleurJauge, which gives the positive colour
// whatever the value. A gradient wins over both and answers with its starting colour.
uint32_t CChampJauge::_clGetCouleurJauge() const {
    const CStyleJauge* p = pclGetStyleJauge();
    if (!p) return 0;
    if (p->bGetDegrade()) return p->clGetFondDegrade().clGetCouleurDebut().nGetValeur();
    return m_nPourcentage < 0 ? clGetCouleurJaugeNeg() : clGetCouleurJauge();
}

uint32_t CChampJauge::vclGetPropCouleur() { return clGetCouleurJauge(); }

// The single colour property covers both signs: setting it replaces a separate negative colour,
// while reading it returns only the positive one.
void CChampJauge::vSetPropCouleur(uint32_t nCouleur) {
    SetCouleurJauge(nCouleur);
    SetCouleurJaugeNeg(nCouleur);
}

uint32_t CChampJauge::vclGetPropCouleurFond() {
    const CStyleJauge* p = pclGetStyleJauge();
    return p ? p->clGetCadreJauge().clGetCouleurFond().nGetValeur() : 0xFF000000u;
}

void CChampJauge::vSetPropCouleurFond(uint32_t nCouleur) {
    if (CStyleJauge* p = pclGetStyleJauge()) p->clGetCadreJauge().SetCouleurFond(CCouleur(nCouleur));
}

// ---------------------------------------------------------------------------
// Dial geometry

bool CChampJauge::vbJaugeCadranAvecAiguilleZOrderSpecial() {
    return m_nTypeJauge == TYPE_CADRAN && !m_bModeLCD && m_nDeltaAltitudeAiguille > 0;
}

double CChampJauge::dAngleMin() const {
    const CStyleJauge* p = pclGetStyleJauge();
    return p ? p->dGetAngleMin() : -225.0;
}

double CChampJauge::dAngleMax() const {
    const CStyleJauge* p = pclGetStyleJauge();
    return p ? p->dGetAngleMax() : 45.0;
}

double CChampJauge::dGetCoefRayonJaugeCadran() const {
    const CStyleJauge* p = pclGetStyleJauge();
    return p ? p->dGetCoefLongueurAiguille() : 0.85;
}

double CChampJauge::dGetCoefAntiRayonJaugeCadran() const {
    const CStyleJauge* p = pclGetStyleJauge();
    return p ? p->dGetCoefQueue() : 0.15;
}

tagPOINT CChampJauge::GetCentreJaugeCadran() {
    const CStyleJauge* p = pclGetStyleJauge();
    const int nX = p ? p->nGetCentreX() : 500, nY = p ? p->nGetCentreY() : 500;
    // The centre is kept in thousandths of the control's size, so it follows a resize; 500 is the
    // middle. A width of 300 with nX = 250 gives 75. MulDiv uses a 64-bit intermediate product and
    // rounds to the nearest pixel.
    return tagPOINT{MulDiv(nGetLargeur(), nX, 1000), MulDiv(nGetHauteur(), nY, 1000)};
}

double CChampJauge::dGetAngleJaugeCadranFromValeur(double dValeur) {
    const double a0 = dAngleMin(), a1 = dAngleMax();
    // Equal bounds would divide by zero; the needle then rests at the first angle.
    if (m_dMax == m_dMin) return a0;
    const double t = std::clamp((dValeur - m_dMin) / (m_dMax - m_dMin), 0.0, 1.0);
    // Linear between the two angles: with bounds 0 to 200 and angles -225 to 45, the value 50
    // gives t = 0.25 and -157.5. Values outside the bounds stop at the ends, and angles not in
    // rising order leave the needle at a0.
    return a1 - a0 > 0 ? a0 + t * (a1 - a0) : a0;
}

// The dial view holds the two drawing flags; without one nothing is kept.
void CChampJauge::vSetModeDessinQueAiguille(int b) {
    if (CVueChampJaugeCadran_Win32* pclVue = _pclGetVueCadran()) pclVue->SetModeDessinQueAiguille(b);
}

bool CChampJauge::vbGetModeDessinQueAiguille() {
    CVueChampJaugeCadran_Win32* pclVue = _pclGetVueCadran();
    return pclVue && pclVue->bGetModeDessinQueAiguille();
}

void CChampJauge::vSetModeDessinSansAiguille(int b) {
    if (CVueChampJaugeCadran_Win32* pclVue = _pclGetVueCadran()) pclVue->SetModeDessinSansAiguille(b);
}

// ---------------------------------------------------------------------------
// The progress interface

void CChampJauge::vSetMinJaugeExe(int nMin) { SetOrigine(nMin); }

void CChampJauge::vSetMaxJaugeExe(int nMax) { SetBorneMax(nMax); }

void CChampJauge::vSetValeurJaugeExe(int nValeur) {
    // Uses SetJauge and not SetValeurJauge, so each call notifies, with no test for a visible
    // change and no delay between redraws.
    SetJauge(nValeur);
    _NotifieVue(1);
}

// ---------------------------------------------------------------------------
// Record

void CChampJauge::_vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) {
    CChamp::_vSerialize(clBuffer, clOptions);
    SerialiseJauge(clBuffer);
}

void CChampJauge::_vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) {
    CChamp::_vDeserialize(clBuffer, clOptions);
    xDeserialiseJauge(clBuffer);
}

void CChampJauge::SerialiseJauge(CKVBuffer& clBuffer) {
    clBuffer << VERSION_ECRITE;
    clBuffer << m_sNomImageFond << m_sNomImage;
    // m_bAfficheTexte is written here and again in the sized block. The reader skips this first
    // copy, but fields are found by position, so it has to stay.
    clBuffer << m_bAfficheTexte << m_nSens << m_dMax << m_dMin << m_dValeur;
    const size_t nPosTaille = clBuffer.nGetOffset();
    // Placeholder for the block size, filled in once the end of the block is known.
    clBuffer << uint32_t{0};
    clBuffer << m_bDevoileImage << m_bAfficheTexte << m_bMasqueTexteAZero << m_nTypeJauge << m_bAnimationInitial
             << m_bModeLCD << m_nDeltaAltitudeAiguille;
    const size_t nFin = clBuffer.nGetOffset();
    clBuffer.Seek(static_cast<long>(nPosTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
    // The size counts from its own field: 4 bytes plus seven 4-byte fields make 32. A field added
    // to the block must come last, with a matching version test in xDeserialiseJauge.
    clBuffer << static_cast<uint32_t>(nFin - nPosTaille);
    // Back to the end, or the fields that follow would overwrite the block.
    clBuffer.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
    clBuffer << m_bVertical << m_nSymetrique << m_bImageDefile;
}

// Reads everything into local variables first, so an error thrown midway leaves the gauge's own
// fields as they were. The order must match SerialiseJauge exactly.
void CChampJauge::xDeserialiseJauge(CKVBuffer& clBuffer) {
    const size_t nDebut = clBuffer.nGetOffset();
    // Does not return: it throws. The number of bytes read is taken before the move to the end of
    // the buffer, which would falsify it.
    auto Echec = [&](size_t nAttendu) {
        const size_t nLu = clBuffer.nGetOffset() - nDebut;
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu), static_cast<unsigned>(nAttendu));
    };
    auto Lit4 = [&](auto& v) {
        // A field whose type changes size stops the build here instead of shifting the rest of the
        // record.
        static_assert(sizeof(v) == 4);
        if (!clBuffer.Get(&v, 4)) Echec(4);
    };
    auto Lit8 = [&](double& d) {
        if (!clBuffer.Get(&d, 8)) Echec(8);
    };
    uint32_t nVersion = 0;
    Lit4(nVersion);
    if (nVersion < VERSION_MIN) {
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(OBJERR_VERSION_ANCIENNE, L"KVOBJ");
    }
    if (nVersion > VERSION_MAX) {
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(OBJERR_VERSION_RECENTE, L"KVOBJ");
    }
    CTString sFond, sImage;
    if (!bDeserialiseStrCurrentCP(clBuffer, sFond) || !bDeserialiseStrCurrentCP(clBuffer, sImage)) Echec(4);
    uint32_t nIgnore = 0;
    Lit4(nIgnore);  // the show-text flag of the first versions, read again below
    int32_t nSens = 0;
    double dMax = 100, dMin = 0, dValeur = 0;
    Lit4(nSens);
    Lit8(dMax);
    Lit8(dMin);
    Lit8(dValeur);
    // These start from the current values, so a record too old to hold a field leaves that setting
    // alone.
    uint32_t bDevoile = m_bDevoileImage, bAffiche = m_bAfficheTexte, bMasqueZero = m_bMasqueTexteAZero,
             nType = m_nTypeJauge, bAnimInit = m_bAnimationInitial, bLCD = m_bModeLCD;
    int32_t nAltitude = m_nDeltaAltitudeAiguille;
    if (nVersion >= VERSION_BLOC) {
        // Noted before the size is read, because the written size includes its own 4 bytes.
        const size_t nPosBloc = clBuffer.nGetOffset();
        uint32_t nTaille = 0;
        Lit4(nTaille);
        if (nVersion >= 4) Lit4(bDevoile);
        if (nVersion >= 5) Lit4(bAffiche);
        if (nVersion >= 6) Lit4(bMasqueZero);
        if (nVersion >= 7) Lit4(nType);
        if (nVersion >= 8) {
            Lit4(bAnimInit);
            Lit4(bLCD);
        }
        if (nVersion >= 9) Lit4(nAltitude);
        // A newer block with more fields is skipped by its size.
        _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nPosBloc), nTaille);
    }
    // Version 1 records have no scrolling flag; they get 1.
    uint32_t bVertical = 0, bDefile = 1;
    int32_t nSymetrique = 0;
    Lit4(bVertical);
    Lit4(nSymetrique);
    if (nVersion >= 2) Lit4(bDefile);
    // Everything read: the control takes it.
    m_sNomImageFond = sFond;
    m_sNomImage = sImage;
    m_nSens = nSens;
    m_dMax = dMax;
    m_dMin = dMin;
    m_dValeur = dValeur;
    m_bDevoileImage = bDevoile;
    m_bAfficheTexte = bAffiche;
    m_bMasqueTexteAZero = bMasqueZero;
    m_nTypeJauge = nType;
    m_bAnimationInitial = bAnimInit;
    m_bModeLCD = bLCD;
    // Same lower limit as in SetDeltaAltitudeAiguille, since a record may hold a negative height.
    m_nDeltaAltitudeAiguille = std::max(0, nAltitude);
    m_bVertical = bVertical;
    m_nSymetrique = nSymetrique;
    m_bImageDefile = bDefile;
    // Comes last because it needs the value, both bounds and the symmetry. The percentage is not
    // in the record, and the bounds were stored without going through the setters' checks.
    BorneJauge();
}

// The factory's creation function for type 10.
int32_t OBJ_hResCreateInstanceJauge(void** ppObjet) { return CChampJauge::hResCreateInstance(ppObjet); }
