// The image control's display: display modes and their language values,
// the scale ratio of the proportional modes, the zoom and its fit requests,
// the displayed portion and the source rectangle, and the automatic scroll
// bars through which a zoomed picture is panned.
//
// Every ratio divides by a picture dimension: a picture of 0 x 0 (empty,
// or one that failed to load) gives ratio 0 on that axis, so that no
// division by zero happens and nothing is drawn; with no picture at all the
// ratio is 1 and the zoom stays 100.
#include <algorithm>
#include <cmath>

#include <QtWidgets/QWidget>

#include "base/abi/IImagePNT.h"
#include "base/errors/XError.h"
#include "base/objects/AnyKLPoint.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/controles/Ascenseur.h"
#include "gui/controles/ChampImage.h"
#include "gui/fenetre/VueBase_QT.h"
#include "gui/style/StyleAscenseur.h"
#include "gui/style/StyleFenPrincipale.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

constexpr unsigned kErreurModeImage = 10080;  // a display mode that does not convert (control, property)
constexpr unsigned kErreurXSource = 10081;     // source X below 0 (control)
constexpr unsigned kErreurYSource = 10082;     // source Y below 0 (control)
constexpr unsigned kErreurLargeurSource = 10095;  // source width below -1 (control)
constexpr unsigned kErreurHauteurSource = 10096;  // source height below -1 (control)
// Passed to s_GetNomPropLangInterne, whose result is the second text of the mode error.
constexpr int kPropImageMode = 85;

// Drops the flag bits, so that the mode tests in this file compare bare numbers whatever flags the
// mode carries.
int nNumeroMode(uint32_t dwMode) { return static_cast<int>(dwMode & CChampImage::MODE_MASQUE_NUMERO); }

// Rounded up / down after the usual floating error of a product: a value
// within 1e-9 of an integer is that integer.
int nCeil(double d) {
    // Example: a product that comes out as 110.00000000000001 gives 110, where a bare ceil would
    // give 111 and lengthen a scroll range or shift a position by one.
    const double r = std::round(d);
    if (std::fabs(d - r) < 1e-9) return static_cast<int>(r);
    return static_cast<int>(std::ceil(d));
}
// The mirror case of nCeil: 28.999999999999996 gives 29, where a bare floor would give 28.
int nFloor(double d) {
    const double r = std::round(d);
    if (std::fabs(d - r) < 1e-9) return static_cast<int>(r);
    return static_cast<int>(std::floor(d));
}

// Accepts null. The bar counts as alive when it has a control behind it and that control is alive;
// scroll positions are given to bars only under this condition or when they are active.
bool bVivantAsc(CAscenseur* pcl) {
    CChamp* pclChamp = pcl ? CChamp::s_pclChampDeAscenseur(pcl) : nullptr;
    return pclChamp && pclChamp->bVivant();
}

}  // namespace

// ---------------------------------------------------------------------------
// Display modes

bool CChampImage::sbConvertImageModeKLVersImg(int64_t nValeur, uint32_t* pdwMode) {
    // The low 32 bits are split in two: the number inside the mask is translated, the flags
    // outside it travel apart in dwHaut and are joined again at the end.
    const uint32_t dw = static_cast<uint32_t>(nValeur);
    uint32_t dwBas = dw & MODE_MASQUE_NUMERO, dwHaut = dw & ~MODE_MASQUE_NUMERO;
    // Language values become internal numbers, for example 72 gives 6. A number without a case
    // passes as it is, so an internal number such as 5 or 9 is accepted too.
    switch (dwBas) {
        case 78: dwBas = 1; break;
        case 67: dwBas = 2; break;
        case 69: dwBas = 3; break;
        case 77: dwBas = 4; break;
        case 72: dwBas = 6; break;
        default: break;
    }
    // Comes after the translation, so that a language value 72, now 6, has its flags filtered as
    // well. These three modes keep no flag but the two named here.
    if (dwBas == 6 || dwBas == 8 || dwBas == 10) dwHaut &= MODE_FLAG_CHARGEMENT | MODE_FLAG_PIXELS;
    // Both bits of 0x50000 are needed: 0x50009 becomes mode 10, while 9 with just one of them
    // stays 9 with its flags. Of the flags, the new mode 10 can keep only MODE_FLAG_CHARGEMENT.
    if (dwBas == 9 && (dwHaut & 0x50000) == 0x50000) {
        dwBas = 10;
        dwHaut &= MODE_FLAG_CHARGEMENT;
    }
    // The range is tested on the translated number: 0 and 24 are refused. On refusal *pdwMode is
    // left untouched; a null pdwMode makes the call a plain validity test.
    if (dwBas < 1 || dwBas > 23) return false;
    if (pdwMode) *pdwMode = dwBas | dwHaut;
    return true;
}

// Reverse of the translation above for the five language values; other numbers and the flags come
// out unchanged. A value that was folded on the way in is not unfolded: 0x50009, stored as mode
// 10, reads back as 10. The cast through int32_t makes a mode with its top bit set a negative
// integer.
int64_t CChampImage::snConvertImageModeImgVersKL(uint32_t dwMode) {
    uint32_t dwBas = dwMode & MODE_MASQUE_NUMERO;
    switch (dwBas) {
        case 1: dwBas = 78; break;
        case 2: dwBas = 67; break;
        case 3: dwBas = 69; break;
        case 4: dwBas = 77; break;
        case 6: dwBas = 72; break;
        default: break;
    }
    return static_cast<int64_t>(static_cast<int32_t>(dwBas | (dwMode & ~MODE_MASQUE_NUMERO)));
}

// Takes an internal mode number, neither translated nor checked, and leaves the portion as it is;
// xSet_PropImageMode is the path that validates and rebuilds the portion.
void CChampImage::SetModeAffichage(uint32_t dwMode) {
    m_clStyleImage.SetMode(static_cast<eIMG_MODE>(dwMode));
    if (bVivant()) Invalidate(nullptr, 0);
}

// Always throws. The source setters rely on it: they call it before storing, so a refused value
// leaves the control unchanged.
void CChampImage::_xLeveErreurChamp(int nErreur) {
    throw _CXErrorModule<1>(static_cast<unsigned>(nErreur), pszGetName() ? pszGetName() : L"");
}

void CChampImage::xSet_PropImageMode(const CAny& clValeur, const STProp*) {
    const uint8_t t = clValeur.nGetTypeCode();
    int n = 0;
    uint32_t dwMode = 0;
    // The order of the tests matters: n is filled by nGetINT before the conversion reads it, and
    // the type is checked first so that other types are refused without any attempt to read them
    // as an integer.
    if ((t != ANYTYPE_KLBOOL && t != ANYTYPE_KLUI4 && t != ANYTYPE_KLI4) || clValeur.nGetINT(&n) != 0 ||
        !sbConvertImageModeKLVersImg(n, &dwMode)) {
        CTString sPropriete;
        s_GetNomPropLangInterne(kPropImageMode, sPropriete);
        throw _CXErrorModule<1>(kErreurModeImage, pszGetName() ? pszGetName() : L"",
                                sPropriete.pszGet() ? sPropriete.pszGet() : L"");
    }
    const uint32_t dwAncien = eGetModeAffichage();
    // dwMode is already in internal form here, so two spellings of one mode, such as 72 and 6,
    // count as equal and cause no redraw.
    if (dwAncien == dwMode) return;
    m_clStyleImage.SetMode(static_cast<eIMG_MODE>(dwMode));
    RestaureTailleImage();
    ClipZoneOrigine();
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampImage::xGet_PropImageMode(CAny* pclResultat, const STProp*) {
    if (pclResultat) SetCAnyEntier(pclResultat, static_cast<int32_t>(snConvertImageModeImgVersKL(eGetModeAffichage())));
}

// ---------------------------------------------------------------------------
// Sizes

int CChampImage::_nLargeurAscenseurV() {
    // 0 when the bar is absent, so that the result can be added to the interior without testing
    // for the bar.
    return bAscenceurAutoVertPresent() ? vnGetLargeurAscenceurV() : 0;
}

int CChampImage::_nHauteurAscenseurH() {
    return bAscenceurAutoHorzPresent() ? vnGetHauteurAscenceurH() : 0;
}

// The interior as it would be with no bar: 183 wide beside a bar of 17 gives 200. Ratios are taken
// on this size so that a bar appearing or leaving does not change the ratio, which could in turn
// bring the bar back.
tagSIZE CChampImage::_stGetTailleIntSansAscenseur() {
    return tagSIZE{nGetLargeurInt() + _nLargeurAscenseurV(), nGetHauteurInt() + _nHauteurAscenseurH()};
}

// Works for the mode passed in, not the current one: _MajZoomMin asks for mode 5 whatever the
// control displays.
double CChampImage::_dCalculRapportHomothetie(uint32_t dwMode) {
    if (!m_piImage) return 1.0;
    const tagSIZE stInt = _stGetTailleIntSansAscenseur();
    const int pw = m_stTailleImage.cx, ph = m_stTailleImage.cy;
    // A zero dimension gives ratio 0 on that axis.
    const double rw = pw > 0 ? static_cast<double>(stInt.cx) / pw : 0.0;
    const double rh = ph > 0 ? static_cast<double>(stInt.cy) / ph : 0.0;
    // Example in an area of 200 x 200: a picture of 400 x 200 has ratios 0.5 and 1, so 5 and 6
    // give 0.5 (all visible), 7 and 8 give 1 (area covered), 9 and 10 give 0.5. A picture of 100 x
    // 50 has ratios 2 and 4: 5 and 6 give 2, 7 and 8 give 4, but 9 and 10 stay at 1, since they
    // never enlarge.
    switch (nNumeroMode(dwMode)) {
        case 5:
        case 6: return std::min(rw, rh);
        case 7:
        case 8: return std::max(rw, rh);
        case 9:
        case 10: return std::min({1.0, rw, rh});
        default: return 1.0;
    }
}

void CChampImage::SetTailleImageFromImagePNT(IImagePNT* piImage, int nLargeur, int nHauteur) {
    // With MODE_FLAG_PIXELS the size is kept as received; otherwise it is converted to API units.
    // m_stTailleImage therefore has to be read together with that flag, as stGetRectImageSourceKV
    // does.
    if (eGetModeAffichage() & MODE_FLAG_PIXELS)
        m_stTailleImage = {nLargeur, nHauteur};
    else
        m_stTailleImage = {nConvertTailleImageVersAPI(piImage, nLargeur), nConvertTailleImageVersAPI(piImage, nHauteur)};
    // A negative size from a broken picture counts as empty.
    m_stTailleImage.cx = std::max<int>(m_stTailleImage.cx, 0);
    m_stTailleImage.cy = std::max<int>(m_stTailleImage.cy, 0);
}

void CChampImage::__MAJTailleImage() {
    if (!m_piImage) {
        m_stTailleImage = {0, 0};
        return;
    }
    // Start at 0, so that a GetTaille that writes nothing leaves an empty picture rather than
    // random sizes.
    int nLargeur = 0, nHauteur = 0;
    // The native image, when there is one, is measured directly; otherwise the painter's own
    // dimensions are used, through the other conversion function.
    if (IImage* pi = m_piImage->piGetIImage()) {
        pi->GetTaille(&nLargeur, &nHauteur);
        if (eGetModeAffichage() & MODE_FLAG_PIXELS)
            m_stTailleImage = {nLargeur, nHauteur};
        else
            m_stTailleImage = {nConvertTailleImageIMGVersAPI(nLargeur), nConvertTailleImageIMGVersAPI(nHauteur)};
        m_stTailleImage.cx = std::max<int>(m_stTailleImage.cx, 0);
        m_stTailleImage.cy = std::max<int>(m_stTailleImage.cy, 0);
        return;
    }
    SetTailleImageFromImagePNT(m_piImage, m_piImage->nGetLargeurImage(), m_piImage->nGetHauteurImage());
}

// A picture may hold a grid of states; this is the size of one cell. Counts below 1 are taken as
// 1, which avoids a division by zero. The division drops the remainder: 100 wide with 3 states
// gives 33.
tagSIZE CChampImage::_stGetTailleEtape() {
    tagSIZE st = m_stTailleImage;
    const int nX = std::max(1, m_clStyleImage.nGetNbEtatX()), nY = std::max(1, m_clStyleImage.nGetNbEtatY());
    st.cx /= nX;
    st.cy /= nY;
    return st;
}

// ---------------------------------------------------------------------------
// Portion and source rectangle

void CChampImage::RestaureTailleImage() {
    // Rebuilds the portion from the four source properties and forgets any scrolling. A width of
    // -1 means up to the cell's right edge, not a cell's width from X: with X 10 and a cell of 100
    // the portion is 10..100, while a width of 30 gives 10..40. Nothing is bounded here; the
    // callers that need it call ClipZoneOrigine next.
    const tagSIZE stEtape = _stGetTailleEtape();
    const int nX = nConvertKVVersAPI(m_nXSource), nY = nConvertKVVersAPI(m_nYSource);
    m_rcPortion.left = nX;
    m_rcPortion.top = nY;
    m_rcPortion.right = m_nLargeurSource == -1 ? stEtape.cx : nX + nConvertKVVersAPI(m_nLargeurSource);
    m_rcPortion.bottom = m_nHauteurSource == -1 ? stEtape.cy : nY + nConvertKVVersAPI(m_nHauteurSource);
}

void CChampImage::ClipZoneOrigine() {
    // The bounds are those of the whole picture, not of one state. A portion that starts past the
    // edge collapses onto it: in a picture 100 wide, 150..180 becomes 100..100, of width zero.
    const int pw = m_stTailleImage.cx, ph = m_stTailleImage.cy;
    m_rcPortion.left = std::clamp<int>(m_rcPortion.left, 0, std::max(pw, 0));
    m_rcPortion.top = std::clamp<int>(m_rcPortion.top, 0, std::max(ph, 0));
    m_rcPortion.right = std::min<int>(m_rcPortion.right, pw);
    m_rcPortion.bottom = std::min<int>(m_rcPortion.bottom, ph);
}

void CChampImage::SetPortionAffiche(const tagRECT& rc) {
    m_rcPortion = rc;
    ClipZoneOrigine();
}

tagRECT CChampImage::stGetRectImageSourceKV() {
    // In pixel mode the portion is already in picture pixels and must not be converted.
    if (eGetModeAffichage() & MODE_FLAG_PIXELS) return m_rcPortion;
    return stConvertRectAPIVersKV(m_rcPortion);
}

void CChampImage::SetPortionAfficheeXYLH(int nX, int nY, int nLargeur, int nHauteur) {
    // The portion is shown by means of zoom and scroll positions, so without automatic bars the
    // request is ignored, as is an empty size.
    if (!m_bGestionAutoAscenseur || nLargeur < 1 || nHauteur < 1) return;
    tagRECT c{nX, nY, nX + nLargeur, nY + nHauteur};
    tagRECT b = m_rcPortion;
    // With no current portion, the interior supplies the proportions to respect.
    if (b.right - b.left == 0) {
        b.right = b.left + nGetLargeurInt();
        b.bottom = b.top + nGetHauteurInt();
    }
    const double cw = c.right - c.left, ch = c.bottom - c.top;
    const double bw = b.right - b.left, bh = b.bottom - b.top;
    // Compares the two width/height proportions by cross product, which needs no division and so
    // tolerates a zero height; the zero cases leave just after.
    if (cw * bh != ch * bw) {
        if (bh == 0 || bw == 0) return;
        const double r = bw / bh;
        // The longer side of the request is kept and the other follows the current proportions.
        // With a current portion of 400 x 200, r is 2: a request of 300 x 100 becomes 300 x 150,
        // and 100 x 300 becomes 600 x 300.
        if (cw / ch >= ch / cw)
            c.bottom = c.top + static_cast<int>(cw / r);
        else
            c.right = c.left + static_cast<int>(r * ch);
    }
    if (c.right - c.left > 0) {
        // Twice: the first zoom may change which bars show, and so the interior.
        _SetpropZoomPositifNegatif(static_cast<double>(nGetLargeurInt()) / (c.right - c.left) * 100.0);
        _SetpropZoomPositifNegatif(static_cast<double>(nGetLargeurInt()) / (c.right - c.left) * 100.0);
    }
    // Stored after the zoom calls, because each of them ends in _AscenceurAuto_ScrollChamps, which
    // rewrites m_rcPortion.
    m_rcPortion = c;
    ClipZoneOrigine();
    _UpdateGeometryAscenceurV(0);
    _UpdateGeometryAscenceurH(0);
    // Scroll positions are in zoomed units: left 50 at zoom 200 gives position 100, which
    // _AscenceurAuto_ScrollChamps divides back to 50. They have to be computed after the zoom
    // calls, which set m_dZoom and return both positions to 0.
    const int nPosH = nCeil(c.left * m_dZoom / 100.0), nPosV = nCeil(c.top * m_dZoom / 100.0);
    if (_bScrollbarXXXActive(pclGetAscenseurH())) _SetScrollPos(AXE_HORZ, nPosH);
    if (_bScrollbarXXXActive(pclGetAscenseurV())) _SetScrollPos(AXE_VERT, nPosV);
    m_nPosHorz = nPosH;
    m_nPosVert = nPosV;
    _CalculeAscenceurAuto();
    // The positions just given are the scroll state: the portion follows them.
    _AscenceurAuto_ScrollChamps(0, 0, 0);
    if (bVivant()) InvalidateNC();
}

void CChampImage::GetPortionAfficheeXYLH(int* pnX, int* pnY, int* pnLargeur, int* pnHauteur) {
    const tagSIZE stEtape = _stGetTailleEtape();
    // A zoom of 0 or less is read as 100, so the divisions below are defined.
    const double dZoom = m_dZoom > 0 ? m_dZoom : 100.0;
    // The size is what the interior covers in picture units: 300 at zoom 200 shows 150. It is then
    // limited to one state's cell, while the corner comes from the portion itself.
    int nLargeur = nCeil(nGetLargeurInt() * 100.0 / dZoom), nHauteur = nCeil(nGetHauteurInt() * 100.0 / dZoom);
    nLargeur = std::min<int>(nLargeur, stEtape.cx);
    nHauteur = std::min<int>(nHauteur, stEtape.cy);
    if (pnX) *pnX = m_rcPortion.left;
    if (pnY) *pnY = m_rcPortion.top;
    if (pnLargeur) *pnLargeur = std::max(nLargeur, 0);
    if (pnHauteur) *pnHauteur = std::max(nHauteur, 0);
}

void CChampImage::xSet_PropPortionAffichee(const CAny& clValeur, const STProp*) {
    CObjetRectangle rc{};
    // A value that does not convert to a rectangle leaves the portion as it is, without an error.
    if (!CAny_KLRECTANGLE::s_bGetDirect(rc, clValeur)) return;
    // The value holds (x, y, width, height).
    SetPortionAfficheeXYLH(rc.left, rc.top, rc.right, rc.bottom);
}

void CChampImage::xGet_PropPortionAffichee(CAny* pclResultat, const STProp*) {
    if (!pclResultat) return;
    // Same order as the setter reads, x, y, width, height, so that a value read can be written
    // back.
    int32_t an[4] = {0, 0, 0, 0};
    GetPortionAfficheeXYLH(&an[0], &an[1], &an[2], &an[3]);
    pclResultat->__SetType(ANYTYPE_KLRECTANGLE);
    pclResultat->SetValue(an);
}

void CChampImage::xSet_PropXSource(const CAny& clValeur, const STProp*) {
    const int n = nGetXYLHPourPourPropKV(clValeur, 1);
    if (n < 0) _xLeveErreurChamp(kErreurXSource);
    // Stored in language units; RestaureTailleImage converts it each time it rebuilds the portion,
    // and the clip must follow since X may lie beyond the picture.
    m_nXSource = n;
    RestaureTailleImage();
    ClipZoneOrigine();
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampImage::xSet_PropYSource(const CAny& clValeur, const STProp*) {
    const int n = nGetXYLHPourPourPropKV(clValeur, 1);
    if (n < 0) _xLeveErreurChamp(kErreurYSource);
    m_nYSource = n;
    RestaureTailleImage();
    ClipZoneOrigine();
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampImage::xSet_PropLargeurSource(const CAny& clValeur, const STProp*) {
    const int n = nGetXYLHPourPourPropKV(clValeur, 0);
    // -1 is valid and means up to the cell's edge; 0 is valid too and gives an empty portion.
    if (n < -1) _xLeveErreurChamp(kErreurLargeurSource);
    m_nLargeurSource = n;
    RestaureTailleImage();
    ClipZoneOrigine();
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampImage::xSet_PropHauteurSource(const CAny& clValeur, const STProp*) {
    const int n = nGetXYLHPourPourPropKV(clValeur, 0);
    if (n < -1) _xLeveErreurChamp(kErreurHauteurSource);
    m_nHauteurSource = n;
    RestaureTailleImage();
    ClipZoneOrigine();
    if (bVivant()) Invalidate(nullptr, 0);
}

// These four return the stored properties, not the clipped portion: a width of -1 reads back as
// -1.
void CChampImage::xGet_PropXSource(CAny* p, const STProp*) { if (p) SetCAnyEntier(p, m_nXSource); }
void CChampImage::xGet_PropYSource(CAny* p, const STProp*) { if (p) SetCAnyEntier(p, m_nYSource); }
void CChampImage::xGet_PropLargeurSource(CAny* p, const STProp*) { if (p) SetCAnyEntier(p, m_nLargeurSource); }
void CChampImage::xGet_PropHauteurSource(CAny* p, const STProp*) { if (p) SetCAnyEntier(p, m_nHauteurSource); }

// ---------------------------------------------------------------------------
// Zoom

void CChampImage::_SetpropZoomPositifNegatif(double dZoom) {
    m_bZoomExplicite = 1;
    // A positive value is a percentage. Otherwise the truncated value selects a fit: -1 shows the
    // whole picture, -2 fits its height, -3 its width. -1.5 counts as -1; 0 or -7 matches no case
    // and leaves m_dZoom as it was.
    if (dZoom > 0) {
        m_dZoom = dZoom;
    } else {
        const tagSIZE stInt = _stGetTailleIntSansAscenseur();
        const int w = stInt.cx, h = stInt.cy;
        int pw = 0, ph = 0;
        double rx = 1.0, ry = 1.0;
        if (m_piImage) {
            pw = m_stTailleImage.cx;
            ph = m_stTailleImage.cy;
            rx = pw > 0 ? static_cast<double>(w) / pw : 0.0;
            ry = ph > 0 ? static_cast<double>(h) / ph : 0.0;
        }
        double dNouveau = 0;
        switch (static_cast<int>(dZoom)) {
            case -1:
                // While the flag is 0, both _vbAscenceur...Needed methods answer false and
                // _CalculeAscenceurAuto returns at once, so MAJZoneNC runs with no automatic bar
                // asked for. The flag must be 1 again before the common part below, which
                // recomputes the bars.
                if (m_bGestionAutoAscenseur) {
                    m_bGestionAutoAscenseur = 0;
                    SetAscenceurAutoActif(false);
                    MAJZoneNC();
                    m_bGestionAutoAscenseur = 1;
                    SetAscenceurAutoActif(true);
                }
                dNouveau = std::min(rx, ry) * 100.0;
                break;
            case -2:
                // pw * ry is the picture's width once fitted in height. If it exceeds the area, a
                // horizontal bar will be needed and its height is taken off first: a picture of
                // 1000 x 200 in 400 x 220 with a bar of 20 gives 100, not 110.
                if (pw * ry > w)
                    dNouveau = ph > 0 ? static_cast<double>(h - vnGetHauteurAscenceurH()) / ph * 100.0 : 0.0;
                else
                    dNouveau = ry * 100.0;
                break;
            case -3:
                // Same reasoning for the width, with the vertical bar: a picture of 200 x 1000 in
                // 220 x 400 with a bar of 20 gives 100.
                if (ph * rx > h)
                    dNouveau = pw > 0 ? static_cast<double>(w - vnGetLargeurAscenceurV()) / pw * 100.0 : 0.0;
                else
                    dNouveau = rx * 100.0;
                break;
            default: return;
        }
        // An empty or failed picture (0 x 0) keeps zoom 100: it has nothing
        // to fit, and a zoom of 0 would divide the portion's computations.
        // So does a fit into an area of nothing or less (a control smaller
        // than the scroll bar it keeps), which would give a zoom of 0 or a
        // negative one.
        if (m_piImage && (pw <= 0 || ph <= 0 || dNouveau <= 0)) dNouveau = 100.0;
        m_dZoom = dNouveau;
        // The result of a fit is not an explicit zoom: in modes 5, 6 and 8,
        // vAscAuto_GetTailleZoneTotale then reports a picture that needs no bar.
        m_bZoomExplicite = 0;
    }
    // Raised for the time of the computation: otherwise modes 5, 6 and 8 would report the interior
    // as total size, and a fit in height of a wide picture would get no horizontal bar. The real
    // value is put back right after.
    const int32_t bExplicite = m_bZoomExplicite;
    m_bZoomExplicite = 1;
    _CalculeAscenceurAuto();
    m_bZoomExplicite = bExplicite;
    for (int nAxe : {AXE_HORZ, AXE_VERT})
        if (bVivantAsc(AscAuto_pclGetXXXScroll(nAxe))) _SetScrollPos(nAxe, 0);
    // The bars and these two fields must agree; the fields are what _AscenceurAuto_ScrollChamps
    // reads, so they are reset before it rebuilds the portion.
    m_nPosHorz = m_nPosVert = 0;
    if (m_bGestionAutoAscenseur) {
        _UpdateGeometryAscenceurV(0);
        _UpdateGeometryAscenceurH(0);
    }
    _AscenceurAuto_ScrollChamps(0, 0, 0);
    // The style takes a factor, not a percentage: zoom 150 gives 1.5 on both axes.
    m_clStyleImage.SetEchellePerso(m_dZoom / 100.0, m_dZoom / 100.0);
    if (bVivant()) {
        InvalidateNC();
        Invalidate(nullptr, 0);
    }
}

void CChampImage::_MajZoomMin() {
    // The lowest zoom is the one that shows the whole picture, but never above 100: 400 x 200 in
    // 200 x 200 gives 50, while a picture smaller than the area gives 100.
    if (m_bGestionAutoAscenseur) m_dZoomMin = std::min(_dCalculRapportHomothetie(5) * 100.0, 100.0);
}

void CChampImage::xSet_PropZoom(const CAny& clValeur, const STProp*) {
    const double d = dGetDOUBLEFromCAny(clValeur);
    _SetpropZoomPositifNegatif(d);
    // The request itself is remembered, not the zoom it gave, so that _UpdateGeometrySiAscauto can
    // replay it: a fit of -1 is computed again for each new size.
    m_bZoomPropriete = 1;
    m_dZoomPropriete = d;
}

void CChampImage::xGet_PropZoom(CAny* pclResultat, const STProp*) {
    if (!pclResultat) return;
    // Returns the effective percentage: after a request of -1 this is the computed zoom, not -1.
    double d = m_dZoom;
    pclResultat->__SetType(ANYTYPE_KLR8);
    pclResultat->SetValue(&d);
}

// ---------------------------------------------------------------------------
// Automatic scroll bars

bool CChampImage::_vbAscenceurVNeeded(int nHauteur) {
    // The base class is consulted only under automatic management, so a control without it never
    // asks for a bar.
    return m_bGestionAutoAscenseur && CGestionAscenceurAuto::_vbAscenceurVNeeded(nHauteur);
}

bool CChampImage::_vbAscenceurHNeeded(int nLargeur) {
    return m_bGestionAutoAscenseur && CGestionAscenceurAuto::_vbAscenceurHNeeded(nLargeur);
}

void CChampImage::vAscAuto_GetTailleZoneVisible(tagSIZE* pst) {
    if (pst) *pst = tagSIZE{nGetLargeurInt(), nGetHauteurInt()};
}

void CChampImage::vAscAuto_GetTailleZoneTotale(tagSIZE* pst) {
    if (!pst) return;
    // The total size is compared with the visible one to decide on the bars, so returning the
    // interior amounts to saying that no bar is needed.
    const tagSIZE stInt{nGetLargeurInt(), nGetHauteurInt()};
    const int nMode = nNumeroMode(eGetModeAffichage());
    if (nMode == 3 || nMode == 4 || m_bAvecDecor9Images || !m_piImage) {
        *pst = stInt;
        return;
    }
    // In edit mode the total is ten times the interior, which makes both axes overflow whatever
    // the picture's size.
    if (bModeEdition()) {
        *pst = tagSIZE{stInt.cx * 10, stInt.cy * 10};
        return;
    }
    // Without an explicit zoom these modes adapt the picture to the control, so there is nothing
    // to pan.
    if ((nMode == 5 || nMode == 6 || nMode == 8) && !m_bZoomExplicite) {
        *pst = stInt;
        return;
    }
    const tagSIZE st = m_stTailleImage;
    if (m_dZoom == 100.0) {
        *pst = st;
        return;
    }
    tagSIZE r{nCeil(m_dZoom * st.cx / 100.0), nCeil(m_dZoom * st.cy / 100.0)};
    // As soon as one axis overflows, one more picture unit is counted on both, so that the end of
    // the picture can be reached. Example: 100 x 100 at zoom 200 in 150 x 150 gives 200 at first,
    // then 202 on each axis. A picture that fits keeps its exact size and raises no bar.
    if (r.cx > stInt.cx || r.cy > stInt.cy)
        r = tagSIZE{nFloor((st.cx + 1) * m_dZoom / 100.0), nFloor((st.cy + 1) * m_dZoom / 100.0)};
    *pst = r;
}

CAscenseur* CChampImage::AscAuto_pclGetXXXScroll(int nAxe) {
    return nAxe == AXE_VERT ? pclGetAscenseurV() : pclGetAscenseurH();
}

void CChampImage::AscAuto_RedrawXXXScrollbar(int nAxe) {
    if (nAxe == AXE_VERT)
        InvalidateAscenceurV();
    else
        InvalidateAscenceurH();
}

void CChampImage::MAJZoneNC() {
    CChamp::MAJZoneNC();
    // Must come after the base class, whose update may have stored another interior size.
    _ClientDansLeCadre();
}

void CChampImage::_ClientDansLeCadre() {
    if (!bVivant()) return;
    tagRECT rc{0, 0, 0, 0};
    CVueBase_QT::s_bCalculeOffsetZoneClient(this, nullptr, &rc);
    // Stores the client size from the rectangle computed for this control; the floor of 0 covers a
    // control smaller than its own frame.
    SetDimentionInt_NoWindowCall(std::max<int>(0, rc.right - rc.left), std::max<int>(0, rc.bottom - rc.top));
}

void CChampImage::TraiteOnSize(int nLargeur, int nHauteur) {
    // The outer size the widget took, less the frame, is the client size
    // whose change updates the geometry.
    const int nCadreL = nGetLargeur() - nLargeur, nCadreH = nGetHauteur() - nHauteur;
    tagRECT rc{0, 0, 0, 0};
    CVueBase_QT::s_bCalculeOffsetZoneClient(this, nullptr, &rc);
    CChamp::TraiteOnSize(std::max<int>(0, rc.right - rc.left - nCadreL), std::max<int>(0, rc.bottom - rc.top - nCadreH));
    // The client rectangle is read again once the base class has handled the new size.
    _ClientDansLeCadre();
}

void CChampImage::SetSize(int nLargeur, int nHauteur) {
    CChamp::SetSize(nLargeur, nHauteur);
    // A hidden widget gets no resize event: its client size was stored
    // whole.
    if (bVivant() && pGetWidget() && !pGetWidget()->isVisible()) _ClientDansLeCadre();
}

int CChampImage::InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) {
    _ClientDansLeCadre();
    return CChamp::InitSurOnCreate(pnResultat, dwParam, lParam);
}

void CChampImage::_AscenceurAuto_ScrollChamps(int /*nDx*/, int /*nDy*/, int /*nOption*/) {
    if (!m_bGestionAutoAscenseur) return;
    // The portion is rebuilt from the source properties, then moved by the absolute positions; the
    // deltas passed in are not used. Calling this several times therefore never accumulates an
    // offset.
    RestaureTailleImage();
    m_dwFlagsScroll = 0;
    const int nMode = nNumeroMode(eGetModeAffichage());
    // For these modes the portion stays as rebuilt, with no scrolling applied.
    if (nMode < 1 || nMode > 10 || nMode == 3 || nMode == 4 || m_bAvecDecor9Images) return;
    // A position counts only if its bar is alive; otherwise the axis stays at its origin.
    int nH = bVivantAsc(pclGetAscenseurH()) ? m_nPosHorz : 0;
    int nV = bVivantAsc(pclGetAscenseurV()) ? m_nPosVert : 0;
    if (m_dZoom != 0) {
        // Positions go back from zoomed to picture units. This group rounds up and the others
        // truncate: position 101 at zoom 200 gives 51 here and 50 below. This group also records
        // in the flags which bars are absent.
        if (nMode == 2 || nMode == 6 || nMode == 8 || nMode == 10) {
            nH = nCeil(nH * 100.0 / m_dZoom);
            nV = nCeil(nV * 100.0 / m_dZoom);
            m_dwFlagsScroll = SCROLL_SUIT_BARRES;
            if (!bAscenceurAutoVertPresent()) m_dwFlagsScroll |= SCROLL_SANS_VERT;
            if (!bAscenceurAutoHorzPresent()) m_dwFlagsScroll |= SCROLL_SANS_HORZ;
        } else {
            nH = static_cast<int>(nH * 100.0 / m_dZoom);
            nV = static_cast<int>(nV * 100.0 / m_dZoom);
            m_dwFlagsScroll = SCROLL_SUIT_BARRES;
        }
    }
    // Both edges move together, then the clip cuts what leaves the picture: 0..400 at position 100
    // and zoom 200 becomes 50..450, then 50..400 in a picture 400 wide.
    m_rcPortion.left += nH;
    m_rcPortion.right += nH;
    m_rcPortion.top += nV;
    m_rcPortion.bottom += nV;
    ClipZoneOrigine();
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampImage::_CalculeAscenceurAuto() {
    // m_bOccupe stops re-entry: if updating a bar leads back here through a change of size, the
    // nested call returns at once.
    if (!m_bGestionAutoAscenseur || m_bOccupe) return;
    tagSIZE T{0, 0}, V{0, 0};
    vAscAuto_GetTailleZoneTotale(&T);
    vAscAuto_GetTailleZoneVisible(&V);
    const int nLargeurStdV = vnGetLargeurAscenceurV(), nHauteurStdH = vnGetHauteurAscenceurH();
    // The interior excludes the bars in place. If the picture would fit once a bar is gone, its
    // thickness is given back: 283 high plus a bar of 17 against a total of 300 counts as 300.
    // Without this, two bars could each be kept only because of the room the other takes.
    if (m_bAscenceurHorz && V.cy + nHauteurStdH >= T.cy) V.cy += nHauteurStdH;
    if (m_bAscenceurVert && V.cx + nLargeurStdV >= T.cx) V.cx += nLargeurStdV;
    const bool bHPresent = bVivantAsc(pclGetAscenseurH()), bVPresent = bVivantAsc(pclGetAscenseurV());
    bool bVAttendu = false;
    // When the bars are not alive yet, their thickness is taken off in advance. Example with bars
    // of 17: total 295 x 250 in 300 x 200 overflows in height, so the width drops to 283 and now
    // overflows too. bVAttendu keeps the vertical bar's width from being taken off twice.
    if (!bHPresent && T.cy > V.cy) {
        V.cx -= nLargeurStdV;
        bVAttendu = true;
    }
    if (T.cx > V.cx && !bVPresent) {
        V.cy -= nHauteurStdH;
        if (T.cy > V.cy && !bVPresent && !bVAttendu) V.cx -= nLargeurStdV;
    }
    m_bOccupe = 1;
    const int32_t bH = _bAscenceurAuto_MAJ1Ascenceur(AXE_HORZ, T.cx, V.cx) ? 1 : 0;
    const int32_t bV = _bAscenceurAuto_MAJ1Ascenceur(AXE_VERT, T.cy, V.cy) ? 1 : 0;
    m_bOccupe = 0;
    // Compared before the fields are overwritten below; only a real change leads to a new minimum
    // zoom and a new layout of the frame.
    const bool bChange = bH != m_bAscenceurHorz || bV != m_bAscenceurVert;
    if (bH != m_bAscenceurHorz) _SetStateScrollBarXX(pclGetAscenseurH(), 0, bH);
    if (bV != m_bAscenceurVert) _SetStateScrollBarXX(pclGetAscenseurV(), 0, bV);
    m_bAscenceurHorz = bH;
    m_bAscenceurVert = bV;
    if (bChange) {
        _MajZoomMin();
        MAJZoneNC();
    }
}

void CChampImage::_InitAscenseurSurChargementImage(bool bGardeZoom) {
    // Nothing is prepared until the control is alive, nor while _CalculeAscenceurAuto is updating
    // the bars.
    if (!m_bGestionAutoAscenseur || m_bOccupe || !bVivant()) return;
    // With bGardeZoom the current zoom is kept and only the bars, positions and portion are
    // redone.
    double dRatio = m_dZoom / 100.0;
    if (!bGardeZoom) {
        dRatio = _dCalculRapportHomothetieInitial();
        // An empty picture keeps zoom 100 (nothing to draw, nothing to divide by).
        if (m_piImage && (m_stTailleImage.cx <= 0 || m_stTailleImage.cy <= 0)) dRatio = 1.0;
        m_dZoom = dRatio * 100.0;
        // Marks the zoom as computed, so that _UpdateGeometrySiAscauto computes it again at the
        // next resize.
        m_bZoomExplicite = 0;
    }
    _MajZoomMin();
    _CalculeAscenceurAuto();
    for (int nAxe : {AXE_HORZ, AXE_VERT})
        if (bVivantAsc(AscAuto_pclGetXXXScroll(nAxe))) _SetScrollPos(nAxe, 0);
    m_nPosHorz = m_nPosVert = 0;
    _UpdateGeometryAscenceurV(0);
    _UpdateGeometryAscenceurH(0);
    // Read back from the bars themselves, because _CalculeAscenceurAuto compares its result with
    // these two fields to detect a change.
    m_bAscenceurHorz = _bScrollbarXXXActive(pclGetAscenseurH()) ? 1 : 0;
    m_bAscenceurVert = _bScrollbarXXXActive(pclGetAscenseurV()) ? 1 : 0;
    _AscenceurAuto_ScrollChamps(0, 0, 0);
    m_clStyleImage.SetEchellePerso(dRatio, dRatio);
    InvalidateNC();
    Invalidate(nullptr, 0);
}

// Before the widget is made: the scroll bars (automatic ones, or those of
// edit mode). The animation of a picture of the painter alone needs the
// animation parameters, never built here, so nothing more is bound.
void CChampImage::vPreCreate() {
    CChamp::vPreCreate();
    vInitScrollBarImage();
}

void CChampImage::vInitScrollBarImage() {
    if (!m_bGestionAutoAscenseur && !bModeEdition()) return;
    // Made into the control's own slots, released with the control.
    _InitAscenceurChampSiAbsent(1);
    _InitAscenceurChampSiAbsent(0);
    // Taking the focus goes with automatic bars; a control that has bars only because of edit mode
    // does not ask for it here.
    if (m_bGestionAutoAscenseur) SetPrendFocus(true);
    // A style that is not a CStyleAvecAscenseur has no bar style to give, and the bars then keep
    // their own look.
    if (auto* pclStyle = dynamic_cast<CStyleAvecAscenseur*>(pclGetStyle())) {
        if (CAscenseur* p = pclGetAscenseurV()) p->CopieStyle(pclStyle->clGetStyleAscenseur());
        if (CAscenseur* p = pclGetAscenseurH()) p->CopieStyle(pclStyle->clGetStyleAscenseur());
    }
    if (m_piImage) _InitAscenseurSurChargementImage(false);
}

void CChampImage::SetGestionAutomatiqueAscenseur(bool b) {
    m_bGestionAutoAscenseur = b ? 1 : 0;
    SetAscenceurAutoActif(b);
    CAscenseur* pclV = pclGetAscenseurV();
    CAscenseur* pclH = pclGetAscenseurH();
    // The setting above is stored in any case; what follows acts on existing bars and needs both
    // of them alive.
    if (!bVivant() || !bVivantAsc(pclV) || !bVivantAsc(pclH)) return;
    if (b) {
        if (auto* pclStyle = dynamic_cast<CStyleAvecAscenseur*>(pclGetStyle())) {
            pclV->CopieStyle(pclStyle->clGetStyleAscenseur());
            pclH->CopieStyle(pclStyle->clGetStyleAscenseur());
        }
        // Zoom, positions and portion are recomputed before the bars are enabled and shown below.
        _InitAscenseurSurChargementImage(false);
    }
    for (CAscenseur* pcl : {pclV, pclH}) {
        _SetStateScrollBarXX(pcl, 0, b ? 1 : 0);
        if (CChamp* pclBarre = CChamp::s_pclChampDeAscenseur(pcl)) pclBarre->ShowWindow(b ? 5 : 0);
    }
    InvalidateNC();
    Invalidate(nullptr, 0);
}

bool CChampImage::vbWantMouseWheel() { return m_bGestionAutoAscenseur && bIsEnabled(); }

bool CChampImage::bZoomParUserOK() {
    QWidget* pWidget = pGetWidget();
    // Having the focus is not required: an enabled control with automatic bars is accepted through
    // vbWantMouseWheel.
    return ((pWidget && pWidget->hasFocus()) || vbWantMouseWheel()) && m_bGestionAutoAscenseur && bIsEnabled();
}

void CChampImage::__GestionAscenceurAuto_onSizing() {
    tagRECT rc{0, 0, nGetLargeur(), nGetHauteur()};
    // The two edges are handled one after the other on the same rectangle, built from the outer
    // size, and the need for bars is evaluated once both are placed.
    _AscenceurAuto_OnSizing(&rc, BORD_DROIT);
    _AscenceurAuto_OnSizing(&rc, BORD_BAS);
    _CalculeAscenceurAuto();
}

void CChampImage::_UpdateGeometrySiAscauto() {
    if (!m_bGestionAutoAscenseur) return;
    _CalculeAscenceurAuto();
    if (bModeEdition()) {
        _UpdateGeometryAscenceurV(0);
        _UpdateGeometryAscenceurH(0);
        __GestionAscenceurAuto_onSizing();
    }
    // A zoom set by property is replayed for the new size. _SetpropZoomPositifNegatif already
    // updates bars, positions and portion, hence the return. While m_bOccupe is set the replay is
    // skipped and the general path runs.
    if (m_bZoomPropriete && !m_bOccupe) {
        _SetpropZoomPositifNegatif(m_dZoomPropriete);
        return;
    }
    _MajZoomMin();
    // A computed zoom follows the control and is worked out again; an explicit one is kept, and
    // only the bars are adjusted.
    if (!m_bZoomExplicite) {
        _InitAscenseurSurChargementImage(false);
    } else {
        _UpdateGeometryAscenceurV(0);
        _UpdateGeometryAscenceurH(0);
        __GestionAscenceurAuto_onSizing();
    }
}

void CChampImage::UpdateGeometry(int nDx, int nDy) {
    CChamp::UpdateGeometry(nDx, nDy);
    // Without a change of size, the base class's update is enough.
    if (nDx == 0 && nDy == 0) return;
    // The memory painter follows the control's size.
    _SuitRedimPeintreMemoire(nDx, nDy);
    if (!m_piImage) return;
    // Done before the redraw decisions, since the zoom and the bars may change with the new size.
    _UpdateGeometrySiAscauto();
    const int nLargeur = nGetLargeur(), nHauteur = nGetHauteur();
    // The nine-image decor depends on the whole size of the control, so redrawing a strip would
    // not be enough.
    if (m_bAvecDecor9Images) {
        Invalidate(nullptr, 0);
        return;
    }
    // An animated native image redraws whole, as does a style that scales
    // the picture with the control.
    bool bTout = m_clStyleImage.bRedrawAllOnResize();
    if (IImage* piImage = m_piImage->piGetIImage()) {
        if (IInfoAnimationPNT* piAnim = piImage->piGetInfoAnimation()) {
            bTout = bTout || piAnim->bEstAnime() != 0;
            piAnim->Release();
        }
    }
    const tagRECT rc{nDx > 0 ? nLargeur - nDx : nLargeur, nDy > 0 ? nHauteur - nDy : nHauteur, nLargeur, nHauteur};
    if (bTout)
        Invalidate(nullptr, 0);
    else
        Invalidate(&rc, 0);
}

// Tells whether the thumbnail is too small for the interior. Example with 300 x 100 in 200 x 200:
// mode 7 answers true because the height falls short, while mode 5 answers false because a
// sufficient width is enough. Modes without a case always answer true.
bool CChampImage::_bVignetteInvalide() {
    const int nMode = nNumeroMode(eGetModeAffichage());
    const int w = nGetLargeurInt(), h = nGetHauteurInt();
    const int pw = m_stTailleImage.cx, ph = m_stTailleImage.cy;
    switch (nMode) {
        case 3:
        case 7:
        case 8: return pw < w || ph < h;
        case 5:
        case 6:
            if (pw >= w) return false;
            return ph < h;
        default: return true;
    }
}

tagPOINT CChampImage::ConvertPointClientToOriginImage(tagPOINT pt) {
    // Undoes the display in order: add the scroll position, remove the drawing origin, then divide
    // by the zoom. Example: x 50 at position 100 and zoom 200 gives 150, then 75. The result is
    // not limited to the picture.
    if (m_bGestionAutoAscenseur) {
        pt.x += m_nPosHorz;
        pt.y += m_nPosVert;
    }
    const tagPOINT o = _stGetPointHGDessinImage();
    pt.x -= o.x;
    pt.y -= o.y;
    if (m_dZoom > 0 && m_dZoom != 100.0) {
        // Rounds to the nearest unit; floor with 0.5 treats points left of or above the origin in
        // the same way as the others, where a plain cast would pull them towards 0.
        pt.x = static_cast<int>(std::floor(pt.x * 100.0 / m_dZoom + 0.5));
        pt.y = static_cast<int>(std::floor(pt.y * 100.0 / m_dZoom + 0.5));
    }
    return pt;
}

tagPOINT CChampImage::_stGetPointHGDessinImage() {
    const int nMode = nNumeroMode(eGetModeAffichage());
    const int w = nGetLargeurInt(), h = nGetHauteurInt();
    const int pw = m_stTailleImage.cx, ph = m_stTailleImage.cy;
    // Only modes 6 and 10 centre the picture, and only without bars, so a scroll position and a
    // centring offset never combine. The size tests protect the divisions below.
    if (!m_piImage || bAscenceurAutoHorzPresent() || bAscenceurAutoVertPresent() || ph <= 0 || h <= 0 || pw <= 0 ||
        (nMode != 6 && nMode != 10))
        return tagPOINT{0, 0};
    // Mode 10 does not enlarge: a picture that already fits is placed at the corner.
    if (nMode == 10 && w >= pw && h >= ph) return tagPOINT{0, 0};
    // The flatter of the two shapes decides the axis to centre. A picture of 400 x 200 in 300 x
    // 300 fills the width and is 150 high, so it starts at y 75; one of 200 x 400 fills the height
    // and starts at x 75.
    if (static_cast<double>(pw) / ph > static_cast<double>(w) / h)
        return tagPOINT{0, static_cast<int>((h - w * static_cast<double>(ph) / pw) * 0.5)};
    return tagPOINT{static_cast<int>((w - h * static_cast<double>(pw) / ph) * 0.5), 0};
}
