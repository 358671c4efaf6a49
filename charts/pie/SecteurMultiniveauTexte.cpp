// The texts inside the portions of the multi-level pie: up to three lines
// (label, value, percentage) per portion, horizontal or turned along the
// ring or the radius. Horizontal blocks may not collide; turned blocks must
// fit their portion, first by breaking the label into lines, then by
// shrinking the fonts step by step. Private fonts and off-screen pictures
// are released on every path.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/abi/IGraphe.h"
#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Couleur.h"
#include "base/gdi/FormatTexte.h"
#include "base/gdi/Matrice.h"
#include "base/gdi/Path.h"
#include "base/gdi/StyleImage.h"
#include "base/gdi/Stylo.h"
#include "charts/pie/OutilsSecteurMultiniveau.h"
#include "charts/pie/SecteurMultiniveau.h"


namespace kvsmn_texte {
// Turned blocks drawn straight onto the chart use this opacity; those going through an off-screen
// picture are raised to 255 afterwards.
constexpr uint8_t OPACITE_TEXTE_TOURNE = 254;
// Smallest label font height, compared as an absolute value because LOGFONT heights may be
// negative.
constexpr double LIMITE_HAUTEUR_POLICE = 5;
constexpr double FACTEUR_REDUCTION = 0.9;
constexpr int MODE_IMAGE_TEXTE = 0x200001;
// A turned block is drawn into a picture of its width plus this margin.
constexpr int MARGE_IMAGE = 4;

// A null pointer and a zero-length text both count as empty.
bool bVideTexte(const CTString& s) { return s.pszGet() == nullptr || s.pszGet()[0] == 0; }

// The middle direction of a portion, radians.
double dMilieu(const CPortionSecteurMultiniveau* p) { return (p->dDebut + p->dBalayage / 2) * kvgrf_smn::PI_PLEIN / 180.0; }

// A private copy of a font: same description, same scale.
IPolice* piCopiePolice(IPeintre* pi, IPolice* piSource) {
    // The caller owns the copy and must release it. Null comes back when there is no painter, no
    // source font, or the factory gives nothing.
    if (pi == nullptr || piSource == nullptr) return nullptr;
    IPolice* piCopie = pi->piCreeIPolice();
    if (piCopie == nullptr) return nullptr;
    tagLOGFONTW lf{};
    piSource->GetLogFontIPolice(&lf);
    piCopie->SetLogFontIPolice(&lf);
    // The scale is not part of the LOGFONT description, so it has to be carried over separately.
    piCopie->SetEchelleDPIIPolice(piSource->dGetEchelleDPIIPolice());
    return piCopie;
}

// Gives 0 for a null font. The sign is kept, so callers comparing sizes must take the absolute
// value.
int nHauteurPolice(IPolice* pi) {
    tagLOGFONTW lf{};
    if (pi) pi->GetLogFontIPolice(&lf);
    return lf.lfHeight;
}

// Reads the whole description and writes it back with a new height, so face, weight and the other
// attributes survive.
void SetHauteurPolice(IPolice* pi, int nHauteur) {
    if (pi == nullptr) return;
    tagLOGFONTW lf{};
    pi->GetLogFontIPolice(&lf);
    lf.lfHeight = nHauteur;
    pi->SetLogFontIPolice(&lf);
}

int nCeil(double v) { return kvgrf_smn::nTronquePixel(std::ceil(v)); }
}  // namespace kvsmn_texte

// With a single level every text is horizontal. Otherwise the setting gives either automatic,
// settled later for each portion, or radial; tangential only ever comes out of the automatic
// choice.
CSecteurMultiniveau::EOrientationTextePortion CSecteurMultiniveau::__eCalculeOrientationTexteDefaut() const {
    if (_nGetNiveauMax() == 1) return SMN_TEXTE_HORIZONTAL;
    return clGetParamDessin().eSunburstOrientationTexte == 0 ? SMN_TEXTE_AUTOMATIQUE : SMN_TEXTE_RADIAL;
}

CSecteurMultiniveau::EInversionTextePortion CSecteurMultiniveau::__eCalculeInversionTexte(
    CPortionSecteurMultiniveau* p, EOrientationTextePortion o) const {
    // Automatic has no direction yet; the inversion is worked out again once the portion has
    // become tangential or radial.
    if (o == SMN_TEXTE_AUTOMATIQUE || p == nullptr) return SMN_INVERSION_AUCUNE;
    double m = kvsmn_texte::dMilieu(p);
    if (!std::isfinite(m)) return SMN_INVERSION_AUCUNE;
    // fmod keeps the sign of its argument, so a negative direction is brought back into one turn:
    // -90 degrees becomes 270.
    m = std::fmod(m, kvgrf_smn::TOUR);
    if (m < 0) m += kvgrf_smn::TOUR;
    // Screen y grows downward, so directions from 0 to 180 degrees are the lower half. A sector
    // starting at 60 and sweeping 60 has its middle at 90, where tangential text would stand on
    // its head without the half turn.
    if (o == SMN_TEXTE_TANGENTIEL) return m < kvgrf_smn::PI_PLEIN ? SMN_INVERSION_DEMI_TOUR : SMN_INVERSION_AUCUNE;
    // Radial text reads outward from the centre and is upside down on the left half. The bounds
    // are strict: text exactly at 90 or 270 degrees is not turned.
    if (o == SMN_TEXTE_RADIAL)
        return (1.5707963267948966 < m && m < 4.71238898038469) ? SMN_INVERSION_DEMI_TOUR : SMN_INVERSION_AUCUNE;
    return SMN_INVERSION_AUCUNE;
}

void CSecteurMultiniveau::__CalculeOrientationEtInversionTexte(CPortionSecteurMultiniveau* p,
                                                               EOrientationTextePortion o, const tagSIZE& t,
                                                               const tagSIZE& r, EOrientationTextePortion& oSortie,
                                                               EInversionTextePortion& invSortie) const {
    // For an explicit orientation the inversion output is left untouched, so the caller must pass
    // in a variable that already holds the right one.
    if (o != SMN_TEXTE_AUTOMATIQUE) {
        oSortie = o;
        return;
    }
    // Radial is chosen when text and room stretch in different directions, since that layout swaps
    // the axes. Text of 80 x 30 in a room of 40 x 120 goes radial; in a room of 150 x 40 it goes
    // tangential.
    const bool bOpposees = (t.cx < t.cy && r.cy <= r.cx) || (t.cx >= t.cy && r.cx < r.cy);
    oSortie = bOpposees ? SMN_TEXTE_RADIAL : SMN_TEXTE_TANGENTIEL;
    invSortie = __eCalculeInversionTexte(p, oSortie);
}

int CSecteurMultiniveau::__nCalculeRayonMilieu(CPortionSecteurMultiniveau* p, int rOut, int rIn,
                                               EOrientationTextePortion o, const tagSIZE&) const {
    int64_t n;
    // Horizontal text sits halfway across the ring when the sweep exceeds 90 degrees, otherwise at
    // five eighths, where the sector is wider. Between radii 100 and 180 that gives 140 or 150.
    if (o == SMN_TEXTE_HORIZONTAL) {
        const double d = rOut - static_cast<double>(rIn);
        n = std::fabs(p->dBalayage) > 90 ? kvgrf_smn::nTronquePixel(rIn + d * 0.5) : kvgrf_smn::nTronquePixel(rIn + d * 5 * 0.125);
    } else {
        // The sum is made in 64 bits so that two large radii cannot overflow.
        n = (static_cast<int64_t>(rIn) + rOut) / 2;
    }
    return n < 0 ? 0 : kvgrf_smn::nBornePixel64(n);
}

// Measures the block as the drawing stacks it: the widest line gives the width, the sum of the
// lines gives the height. Lines of 60 x 12, 30 x 10 and 20 x 10 give 60 x 32, and an empty line
// takes no room.
void CSecteurMultiniveau::__GetSizeValeur(IPolice* piPoliceLabel, IPolice* piPoliceValeur, const wchar_t* pszLabel,
                                          const wchar_t* pszValeur, const wchar_t* pszPourcentage, tagSIZE* pst) {
    if (pst == nullptr) return;
    int64_t w = 0, h = 0;
    const auto Ligne = [&](IPolice* pi, const wchar_t* psz) {
        if (psz == nullptr || psz[0] == 0) return;
        tagSIZE sz{0, 0};
        GetTextSize(piGetPeintre(), pi, psz, &sz);
        w = std::max<int64_t>(w, sz.cx);
        h += sz.cy;
    };
    Ligne(piPoliceLabel, pszLabel);
    Ligne(piPoliceValeur, pszValeur);
    Ligne(piPoliceValeur, pszPourcentage);
    pst->cx = kvgrf_smn::nBornePixel64(w);
    pst->cy = kvgrf_smn::nBornePixel64(h);
}

// Finds where the line through the centre at this angle crosses the horizontal lying dy below it,
// by x = centre + dy * cot(angle). At 45 degrees with dy 50 and centre x 200, this is about 250.
// The angle names a full line, so a negative dy works too.
bool CSecteurMultiniveau::__bCalculePositionXSurRayon(const CPoint2D& ptCentre, double dAngleDegres, int dy, int& x) {
    const double a = dAngleDegres * kvgrf_smn::PI_PLEIN / 180.0;
    const double s = std::sin(a);
    // A horizontal ray has no single crossing point; x is left unset and the caller must not read
    // it.
    if (s == 0 || !std::isfinite(s)) return false;
    x = kvgrf_smn::nBornePixel64(static_cast<int64_t>(kvgrf_smn::nTronquePixel(std::cos(a) / s * dy)) + ptCentre.x);
    return true;
}

// Decides whether a horizontal block may be drawn and, if so, records its rectangle for the blocks
// that follow. Turned blocks, and all blocks when overlap is allowed, are accepted without being
// recorded.
bool CSecteurMultiniveau::__bAutoriseDessinTexte(CPortionSecteurMultiniveau* p, const CPoint2D& ptAncre,
                                                 const tagSIZE& st, EOrientationTextePortion o) {
    if (_bTexteMemeSiChevauchement()) return true;
    if (o != SMN_TEXTE_HORIZONTAL) return true;
    const int W = st.cx, H = st.cy;
    const int nGauche = kvgrf_smn::nBornePixel64(static_cast<int64_t>(ptAncre.x) - W / 2);
    const int nHaut = kvgrf_smn::nBornePixel64(static_cast<int64_t>(ptAncre.y) - H / 2);
    const CRectangle2D R(CPoint2D(nGauche, nHaut), W, H);
    const CPoint2D ptC = __clCalculeCentrePortion(p);
    // The crossings are taken at the height of the block's top edge, relative to the portion's own
    // centre, which may be offset from the chart's.
    const int dy = kvgrf_smn::nBornePixel64(static_cast<int64_t>(nHaut) - ptC.y);
    int x1 = 0, x2 = 0;
    // x1 and x2 are where that height meets the two sides of the portion. From 180 degrees on, the
    // distance between them no longer measures the portion's width, so the neighbour test is
    // skipped.
    if (__bCalculePositionXSurRayon(ptC, p->dDebut, dy, x1) &&
        __bCalculePositionXSurRayon(ptC, p->dDebut + p->dBalayage, dy, x2) && p->dBalayage < 180) {
        const int64_t d = std::llabs(static_cast<int64_t>(x2) - x1);
        // Same as 2 * d < W: the neighbours matter only when less than half of the block lies over
        // its own portion. With W = 100, a d of 40 leads to the test and a d of 60 does not.
        if (d < W - d && p->pclParent) {
            // Siblings form a circle, so the first portion's predecessor is the parent's last
            // child and the last one's successor is the first child.
            CPortionSecteurMultiniveau* pPrec = p->pclPrecedent ? p->pclPrecedent : p->pclParent->pclDernierFils;
            CPortionSecteurMultiniveau* pSuiv = p->pclSuivant ? p->pclSuivant : p->pclParent->pclPremierFils;
            int x3 = 0, x4 = 0;
            // With one or two siblings both neighbours are the same portion and there is nothing
            // to compare. x3 and x4 are taken on the neighbours' far sides, not on the sides
            // shared with this portion.
            if (pPrec && pSuiv && pPrec != pSuiv && __bCalculePositionXSurRayon(ptC, pPrec->dDebut, dy, x3) &&
                __bCalculePositionXSurRayon(ptC, pSuiv->dDebut + pSuiv->dBalayage, dy, x4)) {
                if (nGauche <= x3) return false;
                if (x4 <= static_cast<int64_t>(nGauche) + W && x3 != x4) return false;
            }
        }
    }
    // Whoever comes first keeps its place, so the order of the tree walk decides which of two
    // colliding texts is shown.
    for (const CRectangle2D& r : m_aclRectanglesTexte)
        if (R.bIntersecte(r)) return false;
    m_aclRectanglesTexte.push_back(R);
    return true;
}

// Tells whether a block is too large for its portion. Orientations other than tangential and
// radial are never too large here; the collision test deals with horizontal text.
bool CSecteurMultiniveau::__bDepassePortion(EOrientationTextePortion o, const tagSIZE& t, const tagSIZE& r) {
    if (o == SMN_TEXTE_TANGENTIEL) return t.cx > r.cx || t.cy > r.cy;
    // Radial text runs across the ring, so its width is held against the room's height and its
    // height against the room's width, with 3 pixels to spare. A room of 40 x 120 takes text less
    // than 117 wide and 37 high.
    if (o == SMN_TEXTE_RADIAL)
        return !(static_cast<int64_t>(t.cx) < static_cast<int64_t>(r.cy) - 3 &&
                 static_cast<int64_t>(t.cy) < static_cast<int64_t>(r.cx) - 3);
    return false;
}

// Makes a turned block fit, updating the label, its size and the fonts to draw with. On success
// the two fonts are either the caller's or private copies which the caller must then release; on
// failure they are the caller's and nothing is left to release.
bool CSecteurMultiniveau::__bAjusteTailleTexte(CPortionSecteurMultiniveau* p, IPolice* piPoliceLabel,
                                               IPolice* piPoliceValeur, EOrientationTextePortion o, tagSIZE stPlace,
                                               tagSIZE& stTaille, CTString& sLabel, IPolice*& piLabelUtilisee,
                                               IPolice*& piValeurUtilisee) {
    piLabelUtilisee = piPoliceLabel;
    piValeurUtilisee = piPoliceValeur;
    if (o == SMN_TEXTE_HORIZONTAL) return true;
    if (!__bDepassePortion(o, stTaille, stPlace)) return true;
    const wchar_t* pszValeur = p->sValeur.pszGet();
    const wchar_t* pszPourcentage = p->sPourcentage.pszGet();
    // Breaking a radial label at its spaces and punctuation.
    const CTString sUneLigne(sLabel);
    // Remembers that sLabel now holds line breaks, so that the shrinking loop also tries the
    // unbroken form.
    bool bCoupe = false;
    if (o == SMN_TEXTE_RADIAL && !kvsmn_texte::bVideTexte(sLabel)) {
        const std::wstring s = sLabel.pszGet();
        if (s.find_first_of(L" .-;/") != std::wstring::npos) {
            // A space gives way to the line break, while punctuation stays at the end of its line:
            // "Nord-Est 2" becomes "Nord-", "Est" and "2".
            sLabel.Remplace(L" ", L"\r\n");
            sLabel.Remplace(L"-", L"-\r\n");
            sLabel.Remplace(L".", L".\r\n");
            sLabel.Remplace(L";", L";\r\n");
            sLabel.Remplace(L"/", L"/\r\n");
            bCoupe = true;
            // The broken label is tried at full size first; if it fits, no font is copied.
            __GetSizeValeur(piPoliceLabel, piPoliceValeur, sLabel.pszGet(), pszValeur, pszPourcentage, &stTaille);
            if (!__bDepassePortion(o, stTaille, stPlace)) return true;
        }
    }
    // Shrinking: private copies of both fonts, 0.9 of their height at each
    // step, until the block fits or the label font would fall below 5.
    IPeintre* pi = piGetPeintre();
    // The fonts received serve the whole tree walk. Shrinking them directly would shrink the texts
    // of all later portions.
    IPolice* piL = kvsmn_texte::piCopiePolice(pi, piPoliceLabel);
    IPolice* piV = kvsmn_texte::piCopiePolice(pi, piPoliceValeur);
    // Shared exit for failures: drops whichever copies exist and gives the caller its own fonts
    // back, so none of the released ones can be used.
    const auto Refuse = [&]() {
        if (piL) piL->Release();
        if (piV) piV->Release();
        piLabelUtilisee = piPoliceLabel;
        piValeurUtilisee = piPoliceValeur;
        return false;
    };
    if (piL == nullptr || piV == nullptr) return Refuse();
    // The font factory may answer a height it already gave: the number of
    // steps is bounded too, so the loop always ends.
    for (int n = 0;; ++n) {
        if (!__bDepassePortion(o, stTaille, stPlace)) break;
        if (n >= NB_MAX_REDUCTIONS_POLICE) return Refuse();
        // The next height is tested before it is applied. If fonts keep the height they are given,
        // 12 goes through 10, 9, 8, 7, 6 and 5, and is then refused because 4.5 is under the
        // limit.
        const double h = kvsmn_texte::FACTEUR_REDUCTION * kvsmn_texte::nHauteurPolice(piL);
        if (std::fabs(h) < kvsmn_texte::LIMITE_HAUTEUR_POLICE) return Refuse();
        kvsmn_texte::SetHauteurPolice(piL, static_cast<int>(h));
        // The value font shrinks by the same factor but has no limit of its own; only the label's
        // height stops the loop.
        kvsmn_texte::SetHauteurPolice(piV, static_cast<int>(kvsmn_texte::FACTEUR_REDUCTION * kvsmn_texte::nHauteurPolice(piV)));
        __GetSizeValeur(piL, piV, sLabel.pszGet(), pszValeur, pszPourcentage, &stTaille);
        // A smaller font may let the original single line fit again, and it is then preferred to
        // the broken label even if both fit. The size must change together with the label, since
        // the caller places the block with it.
        if (bCoupe) {
            tagSIZE st1{0, 0};
            __GetSizeValeur(piL, piV, sUneLigne.pszGet(), pszValeur, pszPourcentage, &st1);
            if (!__bDepassePortion(o, st1, stPlace)) {
                sLabel = sUneLigne;
                stTaille = st1;
                break;
            }
        }
    }
    // Ownership of the copies passes to the caller, which recognises them by comparing them with
    // its own fonts.
    piLabelUtilisee = piL;
    piValeurUtilisee = piV;
    return true;
}

uint32_t CSecteurMultiniveau::__crCalculeCouleurTexte(EOrientationTextePortion o, uint32_t crLabel,
                                                      uint32_t crPortion) {
    // Horizontal text keeps the label colour from the settings; turned text takes a colour chosen
    // against the portion it lies on.
    if (o == SMN_TEXTE_HORIZONTAL) return crLabel;
    return CCouleur::s_crGetBestForegroundColor(crPortion, crLabel);
}

// Keeps a horizontal line near the direction of 180 degrees from starting left of its ring's outer
// edge. With centre x 300 and radii 180 and 100 the ring runs from x = 120 to 200; a 70 pixel line
// centred at 150 starts at 115 and, with a margin m of 4, moves to 124.
int CSecteurMultiniveau::__nAjusteXDessinTexte(int x, int nRayonExt, int nRayonInt, double dMilieuRadians,
                                               EOrientationTextePortion o, const tagSIZE& st) const {
    if (o != SMN_TEXTE_HORIZONTAL) return x;
    const double cx = m_nCentreX;
    const int64_t xo = kvgrf_smn::nTronquePixel(nRayonExt * std::cos(dMilieuRadians) + cx);
    const int64_t xi = kvgrf_smn::nTronquePixel(nRayonInt * std::cos(dMilieuRadians) + cx);
    const int64_t m = kvgrf_smn::nTronquePixel(pnGetMetriques()[5] * clGetParamDessin().dFacteurZoomX);
    // The move is made only if the whole line then ends before the inner edge (70 + 120 + 4 < 200
    // above) and the direction lies within 0.15 radian, about 8.6 degrees, of 180.
    if (x < xo && st.cx + xo + m < xi && std::fabs(dMilieuRadians - kvgrf_smn::PI_PLEIN) < 0.15) return kvgrf_smn::nBornePixel64(xo + m);
    return x;
}

// Walks the tree with an explicit stack, so a deep hierarchy does not use up the call stack. A
// parent comes before its children and siblings come in order, which also fixes the priority
// between colliding horizontal texts.
void CSecteurMultiniveau::__DessineTextePortionRecursif(CPortionSecteurMultiniveau* pclRacine, IPolice* piPoliceLabel,
                                                        IPolice* piPoliceValeur, EInversionTextePortion eInversion) {
    if (pclRacine == nullptr) return;
    const EOrientationTextePortion o = __eCalculeOrientationTexteDefaut();
    // A portion waiting to be drawn, with the inversion already worked out for its direction.
    struct STEtape {
        CPortionSecteurMultiniveau* p;
        EInversionTextePortion inv;
    };
    std::vector<STEtape> pile{{pclRacine, eInversion}};
    std::vector<STEtape> fils;
    while (!pile.empty()) {
        const STEtape e = pile.back();
        pile.pop_back();
        // Portions below a level the filter refuses are refused too, and
        // the children of an empty portion are empty: the walk stops there.
        if (!__bAutoriseDessinPortion(e.p)) continue;
        // Level 0 and below get no text, but their children are still visited.
        if (e.p->nNiveau > 0) __DessineTexteUnePortion(e.p, piPoliceLabel, piPoliceValeur, e.inv, o);
        if (e.p->dValeur == 0) continue;
        fils.clear();
        for (CPortionSecteurMultiniveau* c = e.p->pclPremierFils; c; c = c->pclSuivant)
            fils.push_back({c, __eCalculeInversionTexte(c, o)});
        // Pushed in reverse because the stack gives back the last one first; the first child is
        // thus drawn first.
        pile.insert(pile.end(), fils.rbegin(), fils.rend());
    }
}

// Draws one portion's block: measure, test for collisions, get the outline and room, settle the
// orientation, fit, then draw. Each step needs the result of the one before, and any of them up to
// the fitting may give up without drawing.
void CSecteurMultiniveau::__DessineTexteUnePortion(CPortionSecteurMultiniveau* p, IPolice* piPoliceLabel,
                                                   IPolice* piPoliceValeur, EInversionTextePortion inv,
                                                   EOrientationTextePortion o) {
    if (p == nullptr || p->dValeur == 0 || !__bAutoriseDessinPortion(p)) return;
    if (kvsmn_texte::bVideTexte(p->sLabel) && kvsmn_texte::bVideTexte(p->sValeur) && kvsmn_texte::bVideTexte(p->sPourcentage)) return;
    IPeintre* pi = piGetPeintre();
    if (pi == nullptr) return;
    // A working copy, because fitting may insert line breaks that must not reach the tree.
    CTString sLabel(p->sLabel);
    const wchar_t* pszValeur = p->sValeur.pszGet();
    const wchar_t* pszPourcentage = p->sPourcentage.pszGet();
    tagSIZE st{0, 0};
    __GetSizeValeur(piPoliceLabel, piPoliceValeur, sLabel.pszGet(), pszValeur, pszPourcentage, &st);
    // The accumulated offset is added to both radii, so the text moves outward with a detached
    // portion.
    const int64_t c = p->nGetExcentrageCumule();
    const int rIn = kvgrf_smn::nBornePixel64(__nGetRayonPart(p->nNiveau - 1) + c);
    const int rOut = kvgrf_smn::nBornePixel64(__nGetRayonPart(p->nNiveau) + c);
    const double mid = kvsmn_texte::dMilieu(p);
    const CPoint2D ptC = __clCalculeCentrePortion(p);
    // The current root is a disc around the centre, so its text is anchored there; other portions
    // are anchored on their middle direction.
    const auto Ancre = [&](EOrientationTextePortion eO) {
        if (p == m_pclRacineCourante) return ptC;
        const int rMid = __nCalculeRayonMilieu(p, rOut, rIn, eO, st);
        return CPoint2D(kvgrf_smn::nTronquePixel(ptC.x + std::cos(mid) * rMid), kvgrf_smn::nTronquePixel(ptC.y + std::sin(mid) * rMid));
    };
    CPoint2D ptAncre = Ancre(o);
    if (!__bAutoriseDessinTexte(p, ptAncre, st, o)) return;
    CPath clPath;
    tagSIZE stPlace{0, 0};
    if (!__bCalculePathPortion(p, clPath, &stPlace)) return;
    // Automatic is replaced here by tangential or radial, which needs the room just computed. Both
    // o and inv may change, and everything below uses the new values.
    __CalculeOrientationEtInversionTexte(p, o, st, stPlace, o, inv);
    ptAncre = Ancre(o);
    IPolice* piL = piPoliceLabel;
    IPolice* piV = piPoliceValeur;
    // From here on piL and piV may be private copies, so the function must run through to the
    // releases at its end.
    if (!__bAjusteTailleTexte(p, piPoliceLabel, piPoliceValeur, o, stPlace, st, sLabel, piL, piV)) return;
    const int W = st.cx, H = st.cy;
    const int nHaut = kvgrf_smn::nBornePixel64(static_cast<int64_t>(ptAncre.y) - H / 2);
    const bool bTourne = __s_bRotationTexte(o);
    CFormatTexte clFormat(o == SMN_TEXTE_RADIAL ? ALIGNH_CENTRE : ALIGNH_GAUCHE, ALIGNV_BAS);
    const CParamGraphe& prm = clGetParamDessin();
    clFormat.clCouleur =
        CCouleur(__crCalculeCouleurTexte(o, prm.astPolices[GRF_POLICE_LIBELLES].clCouleur.nGetValeur(), p->crCouleur));
    if (o == SMN_TEXTE_TANGENTIEL || o == SMN_TEXTE_RADIAL) clFormat.SetOpacite(kvsmn_texte::OPACITE_TEXTE_TOURNE);

    // Paired with RestaureEtat below, which removes both the clipping and the rotation.
    pi->SauveEtat();
    if (bTourne) {
        // The clip is set before the rotation because the outline is in unrotated chart
        // coordinates.
        pi->ClipPath(&clPath, CLIP_INTERSECTE);
        // Radial text follows the middle direction and tangential text is square to it. At the top
        // of the ring, 270 degrees plus a quarter turn makes a full turn, so the text is upright;
        // at the bottom, 90 plus 90 plus the half turn gives the same.
        double a = o == SMN_TEXTE_RADIAL ? mid : mid + kvgrf_smn::QUART_TOUR;
        if (inv == SMN_INVERSION_DEMI_TOUR) a += kvgrf_smn::PI_PLEIN;
        // Together the three matrices turn the block about its anchor instead of the origin.
        CMatrice t1, r, t2;
        t1.clTranslation(ptAncre.x, ptAncre.y);
        r.clRotation(a);
        t2.clTranslation(-static_cast<double>(ptAncre.x), -static_cast<double>(ptAncre.y));
        pi->MultiplieTransformation(&t1);
        pi->MultiplieTransformation(&r);
        pi->MultiplieTransformation(&t2);
    }
    // A turned block of an opaque first series is drawn into a picture
    // filled with the portion's colour.
    IPeintre* piHorsEcran = nullptr;
    IMainPnt* piMain = nullptr;
    if (bTourne && nGetOpaciteSerie(nMinSerie(-1)) == 255) piMain = piGetMainPnt();
    if (piMain && W > 0 && H > 0) piHorsEcran = piMain->piCreePeintreHorsEcran(W + kvsmn_texte::MARGE_IMAGE, H, 0, 0);
    IPeintre* piCible = pi;
    // These coordinates belong to the target: the chart's when drawing directly, the picture's own
    // when drawing off-screen.
    int xCentre = ptAncre.x, y = nHaut;
    double s = 1;
    if (piHorsEcran) {
        const CBrosse clFond(CCouleur(p->crCouleur));
        const CStylo clSansStylo(STYLO_AUCUN, 0, CCouleur(p->crCouleur));
        piHorsEcran->RemplitRectangle(&clFond, &clSansStylo, CRectangle2D(CPoint2D(0, 0), W + kvsmn_texte::MARGE_IMAGE, H));
        clFormat.SetOpacite(255);
        piCible = piHorsEcran;
        xCentre = W / 2;
        y = 0;
    } else if (!(bTourne && piMain == nullptr && nGetOpaciteSerie(nMinSerie(-1)) == 255)) {
        // Only the rectangle handed to the text call is scaled; line positions stay in measured
        // units. A zero, negative or not-a-number factor falls back to 1.
        ISupportDessinGraphe* piSupport = piGetSupportDessin();
        if (piSupport && piSupport->vnGetVersion() > 8 && piSupport->veGetTypeFacteurConversion() == 1)
            s = prm.dFacteurZoomX;
        if (!(s > 0) || !std::isfinite(s)) s = 1;
    }
    // Centres a line on its own width and moves y down by its height. The calls below must keep
    // the order and fonts used by __GetSizeValeur, or the block would no longer match its measured
    // size.
    const auto Ligne = [&](IPolice* piPolice, const wchar_t* psz) {
        if (psz == nullptr || psz[0] == 0) return;
        tagSIZE sz{0, 0};
        GetTextSize(pi, piPolice, psz, &sz);
        int x = kvgrf_smn::nBornePixel64(static_cast<int64_t>(xCentre) - sz.cx / 2);
        if (!bTourne) x = __nAjusteXDessinTexte(x, rOut, rIn, mid, o, sz);
        piCible->DessineTexte(piPolice, &clFormat, psz, CRectangle2D(CPoint2D(x, y), kvsmn_texte::nCeil(sz.cx * s), kvsmn_texte::nCeil(sz.cy * s)));
        y = kvgrf_smn::nBornePixel64(static_cast<int64_t>(y) + sz.cy);
    };
    Ligne(piL, sLabel.pszGet());
    Ligne(piV, pszValeur);
    Ligne(piV, pszPourcentage);
    // The picture is drawn while the rotation is still active, which is what turns the text in it.
    if (piHorsEcran) {
        if (IImagePNT* piImage = piHorsEcran->piGetImageSurface()) {
            CStyleImageLocal clStyle;
            clStyle.SetModeTransparence(IMG_TRANSPARENCE_ALPHA);
            clStyle.SetMode(static_cast<eIMG_MODE>(kvsmn_texte::MODE_IMAGE_TEXTE));
            pi->DessineImage(piImage, &clStyle,
                             CRectangle2D(CPoint2D(kvgrf_smn::nBornePixel64(static_cast<int64_t>(ptAncre.x) - W / 2), nHaut),
                                          W + kvsmn_texte::MARGE_IMAGE, H));
            piImage->Release();
        }
    }
    pi->RestaureEtat();
    // The outline is drawn again once clipping and rotation are gone, because the filled picture
    // may have covered part of it.
    if (bTourne) {
        const uint32_t cr = _bContourClair() ? 0xFFFFFF : _crGetContour();
        CStylo clStylo(STYLO_PLEIN, 1, CCouleur(cr));
        clStylo.nRendu = prm.nRenduStylo;
        clStylo.SetTerminaisonStylo(_eGetTerminaison());
        pi->DessineContourPath(&clStylo, &clPath);
    }
    // Only private copies are released; the fonts received still belong to the caller.
    if (piL && piL != piPoliceLabel) piL->Release();
    if (piV && piV != piPoliceValeur) piV->Release();
    if (piHorsEcran) piHorsEcran->Release();
}
