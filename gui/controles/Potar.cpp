// The slider: lifecycle, geometry, value and thumb.
#include "gui/controles/Potar.h"

#include <QtWidgets/QWidget>
#include <algorithm>
#include <cmath>

#include "base/abi/IImagePNT.h"
#include "gui/application/TelemetrieObj.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/controles/ControleurChampPotentiometre_OBJ.h"
#include "gui/controles/VueChampPotar.h"
#include "gui/fenetre/ControleurBase.h"
#include "gui/fenetre/QTDispatcher.h"
#include "gui/fenetre/VueBase_QT.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/style/StylePotar.h"

// The area is compiled in unity batches: the file's helpers keep a namespace of their own.
namespace kvpotar {
namespace {

// Holds a reference on the slider while its code runs: the code may remove it.
class CRefPotar {
public:
    // The pointer is used at once, so it must not be null. The reference lasts until the guard
    // leaves its scope.
    explicit CRefPotar(CChamp* pcl) : m_pcl(pcl) { m_pcl->AddRef(); }
    ~CRefPotar() { m_pcl->nRelease(); }
    // True when no reference is left but this guard's own: everyone else has let go of the slider,
    // and it may disappear once the guard is released. The caller then has to return without
    // touching members.
    bool bSeulReste() const { return m_pcl->nGetRefFen() <= 1; }
    CRefPotar(const CRefPotar&) = delete;
    CRefPotar& operator=(const CRefPotar&) = delete;

private:
    CChamp* m_pcl;
};

}  // namespace
}  // namespace kvpotar

uint32_t CPotar::s_nNumeroBitmap(int nGenre) {
    // Kinds 2 to 9 index the eight entries, so kind 4 gives entry 2, 7519. The numbers do not
    // follow the order of the kinds, which is why a table is used. 0 stands for no bitmap, and
    // SetLibCursor_KV relies on that.
    static constexpr uint32_t s_an[] = {7518, 7521, 7519, 7520, 7522, 7525, 7523, 7524};
    return nGenre >= 2 && nGenre <= 9 ? s_an[nGenre - 2] : 0;
}

CPotar::CPotar(bool bVertical) : m_bVertical(bVertical) { CChamp::SetLibelle(L"0"); }

CPotar::~CPotar() {
    // These are the references obtained by the image loading methods; the one _SetCurseur adds for
    // the thumb is separate.
    if (m_piImageFond) m_piImageFond->Release();
    if (m_piImageCurseur) m_piImageCurseur->Release();
}

int32_t CPotar::hResCreateInstance(void** ppObjet) { return hResCreeChamp<CPotar>(ppObjet); }

const int32_t* CPotar::pclGetTablePcodeUtilise() {
    // No count is returned, so -1 marks the end. The table is static because its address leaves
    // the method.
    static const int32_t s_tab[] = {14, 28, -1};
    return s_tab;
}

void CPotar::vRestaureValeurPersistante() {
    // The modification code runs only if a value was really restored.
    if (_bRestaureValeurPersistante()) ExecutePCode(EVE_MODIFICATION);
}

// ---------------------------------------------------------------------------
// Creation

int CPotar::hResCreateStyle() {
    // Goes first, because the next line overwrites m_pclStyle.
    DeleteStyle();
    m_pclStyle = new CStylePotar(piGetContextePolice());
    return 0;
}

// The cast is unchecked and rests on hResCreateStyle having installed a CStylePotar. A null style
// stays null, which the callers test.
CStylePotar* CPotar::pclGetStylePotar() const { return static_cast<CStylePotar*>(pclGetStyle()); }

// The thumb belongs to the style, so the pointer is good only while that style exists; fetch it
// again after the style is recreated.
CPotarCurseur* CPotar::pclGetCurseur() const {
    CStylePotar* p = pclGetStylePotar();
    return p ? &p->clGetCurseur() : nullptr;
}

int CPotar::hResInit() {
    // 0x80004005 is the COM code E_FAIL, negative once converted to int, like the failures tested
    // here.
    if (CChamp::hResInit() < 0) return static_cast<int>(0x80004005u);
    // Gives the slider its drawn thumb with a default size; the configured image or library thumb
    // replaces it later, in InitSurOnCreate.
    _SetCurseur(nullptr);
    if (CStylePotar* p = pclGetStylePotar()) {
        p->clGetCadreLibelle().SetStyle(CADRE_FOND);
        p->clGetStyleImageFond().SetNbImageEtat(m_nNbEtatFond, 1);
        p->clGetStyleImageCurseur().SetNbImageEtat(m_nNbEtatCurseur, 1);
        p->clGetCadreSupport().SetStyle(CADRE_3D_ENFONCE);
        p->clGetCadreSupport().SetCouleurFond(CCouleur::Sys3DBouton);
        p->clGetCurseur().SetCouleurFond(CCouleur::Sys3DBouton);
        p->clGetCurseur().SetbDeuxEtat(m_nNbEtatCurseur == 2);
    }
    return 0;
}

int CPotar::InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) {
    // Runs before the base creation, so the thumb, whose size sets the ends of the track, is
    // already chosen by then.
    _ChargeImage();
    return CChamp::InitSurOnCreate(pnResultat, dwParam, lParam);
}

// Type 3 is the one kind of view supplied here; any other gets null. vpclCreateControleur answers
// for the same type, so the two go together.
CVueBase* CPotar::vpclCreateVue(int nType) { return nType == 3 ? new CVueChampPotentiometre_OBJ(this) : nullptr; }

CControleurBase* CPotar::vpclCreateControleur(int nType) {
    return nType == 3 ? new CControleurChampPotentiometre_OBJ(this) : nullptr;
}

CControleurBase_OBJ* CPotar::pclGetControleurPotar() const {
    CControleurBase* p = pclGetControleur();
    return p ? p->vpclGetControleur_OBJ() : nullptr;
}

QWidget* CPotar::vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                      CVueBase_QT* pclVue) {
    auto* p = new CQTDispatcher<QWidget>(clInfo, pclControleur, pclVue);
    // StrongFocus lets the widget take the keyboard focus by Tab as well as by click.
    p->setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends move events only while a button is held.
    p->setMouseTracking(true);
    return p;
}

// ---------------------------------------------------------------------------
// Geometry

void CPotar::GetTailleZoneClient(int* pnLargeur, int* pnHauteur) {
    // An empty or inverted rectangle is reported as 0 below, not as a negative size;
    // UpdateGeometry tests for that 0.
    tagRECT rc{0, 0, 0, 0};
    CVueBase_QT::s_bCalculeOffsetZoneClient(this, nullptr, &rc);
    *pnLargeur = rc.right > rc.left ? rc.right - rc.left : 0;
    *pnHauteur = rc.bottom > rc.top ? rc.bottom - rc.top : 0;
}

// Size of the thumb along the track, whatever the orientation: the height of a vertical slider's
// thumb, the width otherwise. _nGetCursorHigh gives the size across it.
int CPotar::_nGetCursorWidth() const {
    const CPotarCurseur* p = pclGetCurseur();
    if (!p) return 0;
    return m_bVertical ? p->nGetHauteur() : p->nGetLargeur();
}

int CPotar::_nGetCursorHigh() const {
    const CPotarCurseur* p = pclGetCurseur();
    if (!p) return 0;
    return m_bVertical ? p->nGetLargeur() : p->nGetHauteur();
}

int CPotar::_nGetPointActif() {
    // An empty range would divide by zero, and a track without length has no other position to
    // offer.
    if (m_nMax == m_nMin || m_nFinPiste <= m_nDebutPiste) return m_nDebutPiste;
    // The differences are taken in 64 bits, since a range from a large negative to a large
    // positive bound overflows an int. With a track from 5 to 95 and a range of 0 to 100, value 33
    // gives 29.7, rounded up to 30, hence pixel 35.
    const float f = static_cast<float>(m_nFinPiste - m_nDebutPiste) * static_cast<float>(int64_t{m_nValeur} - m_nMin) /
                    static_cast<float>(int64_t{m_nMax} - m_nMin);
    return static_cast<int>(std::ceil(f)) + m_nDebutPiste;
}

int CPotar::_nGetValFromScreen(int nPixel) {
    if (m_nFinPiste == m_nDebutPiste) return m_nMin;
    // Reverses _nGetPointActif. Adding 0.5 before the floor rounds to the nearest value: on the
    // same 5 to 95 track, pixel 35 gives 33.33 + 0.5, hence 33 again. The floor also rounds
    // downwards for points before the track, where a plain cast would round towards zero.
    const double d = static_cast<double>(int64_t{m_nMax} - m_nMin) * (static_cast<double>(nPixel) - m_nDebutPiste) /
                         static_cast<double>(m_nFinPiste - m_nDebutPiste) +
                     0.5;
    // A point far outside the track saturates (the user change clamps it).
    const double dValeur = std::floor(d) + m_nMin;
    // Converting a double outside the int range is undefined in C++, so the clamp has to precede
    // the cast.
    return static_cast<int>(std::clamp(dValeur, double{INT32_MIN}, double{INT32_MAX}));
}

bool CPotar::_bHasInside(int nX, int nY) {
    const CPotarCurseur* p = pclGetCurseur();
    if (!p) return false;
    const CRectangle& r = p->stGetRect();
    // Left and top are included, right and bottom excluded, so a thumb from 2 to 9 covers seven
    // pixels.
    return nX >= r.left && nX < r.right && nY >= r.top && nY < r.bottom;
}

void CPotar::_ForceValueIntoBounds(int& n) const {
    // The minimum is applied last and would win if the bounds were crossed; the bound setters keep
    // them in order.
    if (n > m_nMax) n = m_nMax;
    if (n < m_nMin) n = m_nMin;
}

void CPotar::UpdateGeometry(int, int) {
    CStylePotar* pclStyle = pclGetStylePotar();
    if (!pclStyle) return;
    int nLargeur = 0, nHauteur = 0;
    GetTailleZoneClient(&nLargeur, &nHauteur);
    // Without a usable area the previous track is kept.
    if (nLargeur == 0 || nHauteur == 0) return;
    const int nSup = m_bRegleSup ? TAILLE_REGLE : 0;
    const int nInf = m_bRegleInf ? TAILLE_REGLE : 0;
    const int c = _nGetCursorWidth();
    // Half a thumb plus a margin at each end keeps the thumb inside the area at both extremes. For
    // a width of 100 and a thumb of 7, the track runs from 5 to 94, and the thumb spans 2 to 9 at
    // one end and 91 to 98 at the other.
    m_nDebutPiste = c / 2 + 2;
    CCadre& clPiste = pclStyle->clGetCadreSupport();
    if (!m_bVertical) {
        m_nFinPiste = nLargeur - c / 2 - 3;
        // The groove is 5 pixels thick and centred: a height of 30 without rulers gives 12 to 17.
        // A single ruler shifts it by half the ruler's size; two rulers cancel out.
        clPiste.SetRect(m_nDebutPiste - 1, (nHauteur + nSup - nInf - 5) / 2, m_nFinPiste, (nHauteur + nSup - nInf + 5) / 2);
    } else {
        m_nFinPiste = nHauteur - c / 2 - 3;
        clPiste.SetRect((nLargeur + nSup - nInf - 5) / 2, m_nDebutPiste - 1, (nLargeur + nSup - nInf + 5) / 2, m_nFinPiste);
    }
    // Comes last because it reads the track ends and the groove rectangle just computed.
    _vReplaceCurseur();
}

void CPotar::_vReplaceCurseur() {
    CStylePotar* pclStyle = pclGetStylePotar();
    if (!pclStyle) return;
    CPotarCurseur& clCurseur = pclStyle->clGetCurseur();
    const int p = _nGetPointActif();
    const int c = _nGetCursorWidth();
    const int h = _nGetCursorHigh();
    const CRectangle& rAncien = clCurseur.stGetRect();
    // Copied by value before the move: rAncien refers to the thumb's own rectangle, which SetRect
    // is about to change.
    m_rAncienCurseur = tagRECT{rAncien.left, rAncien.top, rAncien.right, rAncien.bottom};
    const int a = p - c / 2;
    const CRectangle& rPiste = pclStyle->clGetCadreSupport().stGetRect();
    // Centres the thumb across the 5-pixel groove: with a groove at 12 and a thumb of 20, -15 / 2
    // gives -7, so the thumb goes from 5 to 25.
    const int b = (m_bVertical ? rPiste.left : rPiste.top) + (5 - h) / 2;
    if (!m_bVertical)
        clCurseur.SetRect(a, b, a + c, b + h);
    else
        clCurseur.SetRect(b, a, b + h, a + c);
    // The rulers follow the thumb's edges across the track, not the groove: one ends where the
    // thumb begins, the other starts 2 pixels after it.
    m_nPosRegleSup = b - TAILLE_REGLE;
    m_nPosRegleInf = b + h + 2;
}

void CPotar::_SetCursorToDefaultSize() {
    CPotarCurseur* p = pclGetCurseur();
    if (!p) return;
    const int w = nConvertKVVersAPI(m_bVertical ? 20 : 7);
    const int h = nConvertKVVersAPI(m_bVertical ? 7 : 20);
    // The origin is provisional; _vReplaceCurseur supplies the real position.
    p->SetRect(0, 0, w, h);
}

void CPotar::DonneTailleCorrecte(tagRECT* prc) {
    CStylePotar* pclStyle = pclGetStylePotar();
    if (!prc || !pclStyle) return;
    tagRECT rInterne{};
    // The label frame's share is measured first, so that the minimum applies to the inside and the
    // frame is added back.
    pclStyle->clGetCadreLibelle().GetReductionCadre(*prc, &rInterne);
    const int nLargeurInterne = rInterne.right - rInterne.left, nHauteurInterne = rInterne.bottom - rInterne.top;
    const int dw = (prc->right - prc->left) - nLargeurInterne;
    const int dh = (prc->bottom - prc->top) - nHauteurInterne;
    const int nLong = _nGetCursorWidth() + 6;
    const int nTravers = _nGetCursorHigh() + 4 + (m_bRegleSup ? TAILLE_REGLE : 0) + (m_bRegleInf ? TAILLE_REGLE : 0);
    if (!m_bVertical) {
        // The rectangle can grow but not shrink, and its top left corner stays put. With a frame
        // taking 4 and a thumb of 7, a width of 10 leaves 6 inside, the minimum is 13, and the new
        // width is 17.
        prc->right = prc->left + dw + std::max(nLargeurInterne, nLong);
        prc->bottom = prc->top + dh + std::max(nHauteurInterne, nTravers);
    } else {
        prc->right = prc->left + dw + std::max(nLargeurInterne, nTravers);
        prc->bottom = prc->top + dh + std::max(nHauteurInterne, nLong);
    }
}

// ---------------------------------------------------------------------------
// Value and bounds

bool CPotar::ChangeValeurFromUser(int nValeur) {
    // A false result tells the caller that the slider may be gone and must not be used again; an
    // unchanged value returns true without running any code.
    nValeur = std::min(std::max(nValeur, m_nMin), m_nMax);
    if (nValeur == m_nValeur) return true;
    CTelemetrieObj clTelemetrie;
    clTelemetrie.DebutEveEtTrt(this, static_cast<EEventTmlObj>(9), 0, EVE_MODIFICATION);
    // Ends the measurement on every way out, the early returns included.
    struct CFin {
        CTelemetrieObj& cl;
        ~CFin() { cl.Fin(); }
    } clFin{clTelemetrie};
    // Stored before the code runs, so that the code reads the new value.
    m_nValeur = nValeur;
    SetModifie(1);
    kvpotar::CRefPotar clRef(this);
    _AvantExecCodeModif();
    ExecutePCode(EVE_MODIFICATION);
    // Members may be used again only after this test, since the code just run may have removed the
    // slider.
    if (clRef.bSeulReste() || !bVivant()) return false;
    // The window hears of the user's change (its automatic closing stops,
    // its modification code runs); its code may destroy the control.
    if (CFenPrincipale* pclFen = pclGetFenPrincipale()) {
        pclFen->onModifChampFen(this, 1);
        if (clRef.bSeulReste() || !bVivant()) return false;
    }
    // Placed from m_nValeur as it stands now, which the code above may itself have changed.
    _vReplaceCurseur();
    _vRedrawCursor();
    return true;
}

void CPotar::SetValeur(int n) {
    // Nothing to redraw for the same value. Unlike a user's change, this path does not run the
    // modification code.
    if (n == m_nValeur && n >= m_nMin && n <= m_nMax) return;
    _ForceValueIntoBounds(n);
    m_nValeur = n;
    if (!bVivant()) return;
    _vReplaceCurseur();
    _vRedrawCursor();
}

void CPotar::SetBorneMin(int n) {
    m_nMin = n;
    // Raising the minimum past the maximum takes the maximum along: on 0 to 100, SetBorneMin(150)
    // leaves 150 to 150, and the value becomes 150. The value is therefore clamped after both
    // bounds are settled.
    if (n > m_nMax) m_nMax = n;
    _ForceValueIntoBounds(m_nValeur);
    if (!bVivant()) return;
    _vReplaceCurseur();
    _vRedrawCursor();
    UpdateGeometry(0, 0);
    Invalidate(nullptr, 0);
}

void CPotar::SetBorneMax(int n) {
    m_nMax = n;
    // The mirror case: SetBorneMax(-5) on 0 to 100 brings the minimum and the value to -5.
    if (n < m_nMin) m_nMin = n;
    _ForceValueIntoBounds(m_nValeur);
    if (!bVivant()) return;
    _vReplaceCurseur();
    _vRedrawCursor();
    UpdateGeometry(0, 0);
    Invalidate(nullptr, 0);
}

void CPotar::SetVertical(bool b) {
    if (static_cast<int32_t>(b) == m_bVertical) return;
    m_bVertical = b;
    const CPotarCurseur* p = pclGetCurseur();
    // Only a thumb without an image has its default sides swapped; an image keeps its own size.
    if (p && !p->piGetImage()) _SetCursorToDefaultSize();
    UpdateGeometry(0, 0);
    if (bVivant()) Invalidate(nullptr, 0);
}

int CPotar::GetRepetitionTime_KV(int* pnDelai, int* pnIntervalle) const {
    // Either pointer may be null; the interval is also the return value.
    if (pnDelai) *pnDelai = m_nDelaiRepetition;
    if (pnIntervalle) *pnIntervalle = m_nIntervalleRepetition;
    return m_nIntervalleRepetition;
}

// ---------------------------------------------------------------------------
// Thumb and images

void CPotar::SetLibCursor_KV(int eGenre) {
    // Remembered even when the bitmap fails to load, because _ChoisitCurseur uses it again when
    // there is no image file.
    m_eLibCursor = eGenre;
    CPotarCurseur* p = pclGetCurseur();
    const uint32_t nNumero = s_nNumeroBitmap(eGenre);
    // A bitmap that does not load leaves the drawn thumb.
    if (!p || !nNumero || !p->UseRessourceBitmap(nNumero)) _SetCurseur(nullptr);
    UpdateGeometry(0, 0);
}

void CPotar::_SetCurseur(IImagePNT* piImage) {
    CPotarCurseur* p = pclGetCurseur();
    if (!p) return;
    if (piImage) {
        p->SetbDeuxEtat(m_nNbEtatCurseur == 2);
        // Adds a reference for the thumb; m_piImageCurseur keeps its own, released separately.
        piImage->AddRef();
        p->SetImage(piImage);
    } else {
        p->SetImage(nullptr);
        _SetCursorToDefaultSize();
    }
}

void CPotar::_ChargeImageFond() {
    if (m_piImageFond) m_piImageFond->Release();
    // Cleared before loading, so that an empty name leaves no pointer to the released image.
    m_piImageFond = nullptr;
    m_stTailleFond = tagSIZE{0, 0};
    if (m_sImageFond.nTaille() != 0) ChargeImagePNT(m_sImageFond.pszGet(), &m_piImageFond, &m_stTailleFond, 0, -1);
}

void CPotar::_ChargeImageCurseur() {
    // Refreshes only the member and not the thumb, so _ChoisitCurseur has to follow.
    if (m_piImageCurseur) m_piImageCurseur->Release();
    m_piImageCurseur = nullptr;
    m_stTailleCurseur = tagSIZE{0, 0};
    if (m_sImageCurseur.nTaille() != 0)
        ChargeImagePNT(m_sImageCurseur.pszGet(), &m_piImageCurseur, &m_stTailleCurseur, 0, -1);
}

void CPotar::_ChoisitCurseur() {
    // An image from a file takes precedence over the library thumb.
    if (m_piImageCurseur)
        _SetCurseur(m_piImageCurseur);
    else
        SetLibCursor_KV(m_eLibCursor);
    UpdateGeometry(0, 0);
}

void CPotar::_SetImageFondName(const wchar_t* pszNom) {
    m_sImageFond.Set(pszNom ? pszNom : L"");
    // Before creation the name is just stored; InitSurOnCreate loads it through _ChargeImage.
    if (bVivant()) _ChargeImageFond();
}

void CPotar::_SetImageCurseurName(const wchar_t* pszNom) {
    m_sImageCurseur.Set(pszNom ? pszNom : L"");
    if (!bVivant()) return;
    _ChargeImageCurseur();
    _ChoisitCurseur();
}

void CPotar::_ChargeImage() {
    _ChargeImageFond();
    _ChargeImageCurseur();
    // Comes after the loading because it chooses according to m_piImageCurseur.
    _ChoisitCurseur();
}
