// The flat pie's value labels (the room they take from the disc and their
// places around it), the slice under a screen point, tooltips and legend
// items (Secteur.h).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "base/abi/IPeintre.h"
#include "base/abi/InfoBulleGraphe.h"
#include "base/gdi/Rectangle2D.h"
#include "charts/model/OutilsGraphe.h"
#include "charts/pie/Secteur.h"

namespace kvs = kvsecteur;

namespace {

constexpr int kSECTEUR_TEXTE_BULLE = 3;         // the chart's tooltip pattern
constexpr int kSECTEUR_MASQUE_VALEURS = 7;      // values
constexpr int kSECTEUR_MASQUE_POURCENTAGE = 8;  // percentages
constexpr double kSECTEUR_PI_EXACT = 3.141592653589793;

// Truncates toward zero, turning not-a-number into 0 and holding larger values at the 32-bit
// limits. A plain cast of such values would be undefined.
int32_t nTronqueSecteurV(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

int32_t nBorneSecteur(int64_t n) { return static_cast<int32_t>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX)); }

// Reads a category's value from series 1. Missing, infinite and not-a-number values are all
// refused, and *pd then keeps its old content.
bool bValeurSecteurV(const CSecteur& cl, int c, double* pd) {
    double v = 0;
    if (!cl.bGetValeur(1, c, &v) || !std::isfinite(v)) return false;
    *pd = v;
    return true;
}

void RemplaceSecteur(std::wstring& s, const wchar_t* pszMotif, const std::wstring& sPar) {
    const size_t n = std::wcslen(pszMotif);
    // The search resumes after the inserted text, so a replacement that contains the pattern
    // cannot loop forever.
    for (size_t i = s.find(pszMotif); i != std::wstring::npos; i = s.find(pszMotif, i + sPar.size()))
        s.replace(i, n, sPar);
}

// The pointer belongs to the string passed in and is valid only while that string lives unchanged.
const wchar_t* pszSecteur(const CTString& s) { return s.pszGet() ? s.pszGet() : L""; }

}  // namespace

// ---- Distances of the labels ----

int CSecteur::nEcartValeur() const { return nTronqueSecteurV(pnGetMetriques()[6] * clGetParamDessin().dFacteurZoomX); }
int CSecteur::nMargeBord() const { return nTronqueSecteurV(pnGetMetriques()[7] * clGetParamDessin().dFacteurZoomX); }

// ---- Alignment ----

unsigned CSecteur::s_nGetAlignementValeur(double dAngle) {
    // One alignment code per eighth of a turn, clockwise from the top. An angle just short of a
    // full turn rounds up to index 8, which repeats entry 0: 350 degrees gives 350 / 45 + 0.5 =
    // 8.28, hence 8.
    static const unsigned s_tab[9] = {9, 8, 4, 0, 1, 2, 6, 10, 9};
    const double o = std::floor(dModulo2PI(dAngle) / kvs::HUITIEME + 0.5);
    // Written as a negated range so that a not-a-number angle also takes the default code.
    if (!(o >= 0 && o <= 8)) return 5;
    return s_tab[static_cast<int>(o)];
}

// ---- Texts ----

void CSecteur::GetSizeValeur(IPolice* piPoliceLabel, IPolice* piPoliceValeur, const wchar_t* pszLabel,
                             const wchar_t* pszValeur, const wchar_t* pszPourcentage, tagSIZE* pstTaille) {
    // The result is the widest line by the sum of the line heights. Empty lines count for nothing,
    // as in the drawing, which skips them too.
    if (!pstTaille) return;
    *pstTaille = tagSIZE{0, 0};
    int64_t w = 0, h = 0;
    const auto Mesure = [&](IPolice* pi, const wchar_t* p) {
        if (!p || !*p) return;
        tagSIZE sz{0, 0};
        GetTextSize(piGetPeintre(), pi, p, &sz);
        w = std::max<int64_t>(w, sz.cx);
        h += sz.cy;
    };
    Mesure(piPoliceLabel, pszLabel);
    Mesure(piPoliceValeur, pszValeur);
    Mesure(piPoliceValeur, pszPourcentage);
    pstTaille->cx = nBorneSecteur(w);
    pstTaille->cy = nBorneSecteur(h);
}

void CSecteur::TextesValeur(int nCategorie, double dValeur, CTString& sLabel, CTString& sValeur,
                            CTString& sPourcentage) const {
    // The three texts are emptied first because callers reuse the same strings from one slice to
    // the next; an option that is off then leaves its line empty and undrawn.
    sLabel.Vide();
    sValeur.Vide();
    sPourcentage.Vide();
    if (bGetComplement(-1, 2)) sLabel.Set(pszGetLabelCategorie(nCategorie));
    if (bGetComplement(-1, 0)) ConstruitEtFormateValeurDirect(dValeur, &sValeur, kSECTEUR_MASQUE_VALEURS, -1);
    // The percentage is taken on the absolute value: -25 in a total of 200 gives 12.5. Without a
    // positive total there is none, which also avoids dividing by zero.
    if (bGetComplement(-1, 1) && m_dTotal > 0)
        ConstruitEtFormateValeurDirect(std::fabs(dValeur) / m_dTotal * 100, &sPourcentage, kSECTEUR_MASQUE_POURCENTAGE,
                                       -1);
}

// ---- Room for the labels ----

void CSecteur::AjusteValeur() {
    const tagRECT rc = GetRectGrapheFinal();
    const int m = nMargeBord();
    // Room on each side of the centre, less the margin; subtracting in 64 bits keeps extreme
    // rectangles from overflowing.
    int64_t W0 = (int64_t{rc.right} - rc.left) / 2 - m;
    int64_t H0 = (int64_t{rc.bottom} - rc.top) / 2 - m;
    // A half pie leaves one side of its centre empty. Starting at the top or the bottom it fills
    // the right or left half and gets the whole width; starting at a quarter or three quarters it
    // gets the whole height.
    if (bDemiSecteur()) {
        const double a = dModulo2PI(vdGetAngle());
        if (std::fabs(a) < 0.01 || std::fabs(a - kvs::PI) < 0.01) W0 = (int64_t{rc.right} - rc.left) - 2 * int64_t{m};
        if (std::fabs(a - kvs::DEMI_PI) < 0.01 || std::fabs(a - kvs::TROIS_QUARTS) < 0.01)
            H0 = (int64_t{rc.bottom} - rc.top) - 2 * int64_t{m};
    }
    // The radius only ever shrinks in this pass: each label lowers it until the label fits between
    // disc and border, so the tightest one decides.
    if (bGetComplement(-1, 0) || bGetComplement(-1, 1) || bGetComplement(-1, 2)) {
        const CParamGraphe& p = clGetParamDessin();
        IPolice* piLabel = piCreePoliceGraphe(&p.astPolices[GRF_POLICE_LIBELLES].stLogFont, 1.0);
        IPolice* piValeur = piCreePoliceGraphe(&p.astPolices[GRF_POLICE_VALEURS].stLogFont, 1.0);
        const int g = nEcartValeur();
        const double a0 = vdGetAngle();
        double s = 0;
        CTString sLabel, sValeur, sPourcentage;
        const int nMax = nGetMaxCategorie();
        for (int64_t c = nGetMinCategorie(); c <= nMax; ++c) {
            double v = 0;
            if (!bValeurSecteurV(*this, static_cast<int>(c), &v) || v == 0) continue;
            // s is the sum of the slices already passed, so |v| / 2 + s falls on the middle of
            // this one. For values 10 and 30 the middles are at 5 and 25.
            const double dMilieu = dGetAnglePourValeur(std::fabs(v) / 2 + s, 1) + a0;
            s += std::fabs(v);
            TextesValeur(static_cast<int>(c), v, sLabel, sValeur, sPourcentage);
            tagSIZE sz{0, 0};
            GetSizeValeur(piLabel, piValeur, pszSecteur(sLabel), pszSecteur(sValeur), pszSecteur(sPourcentage), &sz);
            const unsigned nAlign = s_nGetAlignementValeur(dMilieu);
            // A centred label extends only half its size beyond its anchor, while one placed to
            // the side needs all of it.
            const int64_t W = (nAlign & 3) == kvs::ALIGN_CENTRE_H ? sz.cx / 2 : sz.cx;
            const int64_t H = (nAlign & kvs::ALIGN_CENTRE_V) ? sz.cy / 2 : sz.cy;
            const int e = vnGetExcentrage(static_cast<int>(c));
            // Angles start at the top, so the sine gives the horizontal reach and the cosine the
            // vertical one.
            const double dSin = std::fabs(std::sin(dMilieu)), dCos = std::fabs(std::cos(dMilieu));
            // A nearly vertical direction sets no limit on the width, and the test avoids dividing
            // by almost zero. With W0 = 200, a label of 50, a gap of 10, a sine of 0.5 and no
            // offset, the radius may be at most 140 / 0.5 = 280.
            if (dSin > 0.01)
                m_nRayon = std::min(m_nRayon, nTronqueSecteurV(static_cast<double>(W0 - W - g) / dSin - e));
            if (dCos > 0.01)
                m_nRayon = std::min(m_nRayon, nTronqueSecteurV(static_cast<double>(H0 - H - g) / dCos - e));
        }
        if (piLabel) piLabel->Release();
        if (piValeur) piValeur->Release();
    }
    // The radius can already be zero or negative when the labels take all the room; the test on
    // INT32_MIN keeps the subtraction from wrapping.
    if (int64_t{m_nCentreY} + m_nRayon <= rc.bottom) m_nRayon -= m_nRayon > INT32_MIN ? 1 : 0;
}

// ---- Label pass ----

void CSecteur::DessineValeur() {
    // No labels are drawn while the chart is animating.
    if (bAnimSecteur() || !piGetPeintre()) return;
    const CParamGraphe& p = clGetParamDessin();
    IPolice* piLabel = piCreePoliceGraphe(&p.astPolices[GRF_POLICE_LIBELLES].stLogFont, 1.0);
    IPolice* piValeur = piCreePoliceGraphe(&p.astPolices[GRF_POLICE_VALEURS].stLogFont, 1.0);
    // An empty rectangle stands for "no label yet"; its zero diagonal can never cause the first
    // label to be dropped.
    tagRECT rcPrecedent{-1, -1, -1, -1};
    const double a0 = vdGetAngle();
    double s = 0;
    CTString sLabel, sValeur, sPourcentage;
    const int nMax = nGetMaxCategorie();
    for (int64_t c = nGetMinCategorie(); c <= nMax; ++c) {
        double v = 0;
        // Slices without a value or with a zero value get no label and do not move the running
        // sum, as in AjusteValeur.
        if (!bValeurSecteurV(*this, static_cast<int>(c), &v) || v == 0) continue;
        const double dMilieu = dGetAnglePourValeur(std::fabs(v) / 2 + s, 0) + a0;
        s += std::fabs(v);
        const CPoint2D pt = stAngleToScreen(dMilieu, vnGetExcentrage(static_cast<int>(c)), -1);
        TextesValeur(static_cast<int>(c), v, sLabel, sValeur, sPourcentage);
        // The slice's own angle goes along for the narrow slice test, and rcPrecedent carries the
        // last drawn label from one call to the next.
        DessineValeur(piLabel, piValeur, pszSecteur(sLabel), pszSecteur(sValeur), pszSecteur(sPourcentage), pt.x, pt.y,
                      s_nGetAlignementValeur(dMilieu), dGetAnglePourValeur(std::fabs(v), 0), &rcPrecedent);
    }
    if (piLabel) piLabel->Release();
    if (piValeur) piValeur->Release();
}

// Places a block around its anchor according to the alignment code, drops it if it crowds the
// previous one on a narrow slice, and draws its lines from top to bottom.
void CSecteur::DessineValeur(IPolice* piPoliceLabel, IPolice* piPoliceValeur, const wchar_t* pszLabel,
                             const wchar_t* pszValeur, const wchar_t* pszPourcentage, int x, int y, unsigned nAlign,
                             double dAngleSecteur, tagRECT* prcPrecedent) {
    tagSIZE sz{0, 0};
    GetSizeValeur(piPoliceLabel, piPoliceValeur, pszLabel, pszValeur, pszPourcentage, &sz);
    const int64_t W = sz.cx, H = sz.cy;
    const int64_t g = nEcartValeur();
    const int64_t d = m_nTrouDefaut == 0 ? nGetProfondeur() : 0;
    int64_t X = x, Y = y;
    // With y = 100, a height of 30, a gap of 5 and no depth, the top lands at 85 when centred, 65
    // when above and 105 when below.
    if (nAlign & kvs::ALIGN_CENTRE_V)
        Y -= H / 2;
    else if (nAlign & kvs::ALIGN_DESSUS)
        Y -= H + g + d;
    else
        Y += g;
    switch (nAlign & 3) {
        case kvs::ALIGN_DEBUT:
            X += g + d;
            break;
        case kvs::ALIGN_FIN:
            X -= g;
            break;
        default:
            break;
    }
    const int32_t nX = nBorneSecteur(X);
    int32_t nY = nBorneSecteur(Y);
    // Narrow slices: a label that covers more than half the previous one's
    // diagonal is dropped.
    if (dAngleSecteur < kvs::ANGLE_ETROIT && prcPrecedent) {
        const tagRECT& r = *prcPrecedent;
        const int64_t l = std::max<int64_t>(nX, r.left), t = std::max<int64_t>(nY, r.top);
        // Edges are added in 64 bits, since a position near the 32-bit limit plus a size would
        // overflow.
        const int64_t rr = std::min<int64_t>(int64_t{nX} + W, r.right),
                      b = std::min<int64_t>(int64_t{nY} + H, r.bottom);
        if (rr > l && b > t) {
            const int64_t dxp = std::llabs(int64_t{r.right} - r.left), dyp = std::llabs(int64_t{r.bottom} - r.top);
            const int64_t dxi = rr - l, dyi = b - t;
            // Squares of lengths within 32 bits stay within 64 bits.
            const double dDiagP = static_cast<double>(dxp) * dxp + static_cast<double>(dyp) * dyp;
            const double dDiagI = static_cast<double>(dxi) * dxi + static_cast<double>(dyi) * dyi;
            // Comparing squares avoids the roots: 4 * I > P means the overlap's diagonal exceeds
            // half the previous one. After a 60 x 20 label (4000), an overlap of 40 x 10 (1700)
            // drops the new label and one of 20 x 10 (500) does not. A dropped label leaves
            // *prcPrecedent alone, so the next is compared with the last one drawn.
            if (dDiagP > 4 && dDiagP < 4 * dDiagI) return;
        }
    }
    const CParamGraphe& p = clGetParamDessin();
    const int nH = static_cast<int>(nAlign & 3);
    const int32_t nY0 = nY;
    const auto Ligne = [&](IPolice* pi, const CCouleur& cl, const wchar_t* pszTexte) {
        if (!pszTexte || !*pszTexte) return;
        // The drawing call returns the height it used, and the next line starts right below it.
        const int h = DessineTexteGraphe(pi, cl, pszTexte, nX, nY, 0, nH, 1);
        nY = nBorneSecteur(int64_t{nY} + h);
    };
    Ligne(piPoliceLabel, p.astPolices[GRF_POLICE_LIBELLES].clCouleur, pszLabel);
    Ligne(piPoliceValeur, p.astPolices[GRF_POLICE_VALEURS].clCouleur, pszValeur);
    Ligne(piPoliceValeur, p.astPolices[GRF_POLICE_VALEURS].clCouleur, pszPourcentage);
    if (prcPrecedent) *prcPrecedent = tagRECT{nX, nY0, nBorneSecteur(int64_t{nX} + W), nY};
}

// ---- Hit tests ----

void CSecteur::ScreenToPolaire(tagPOINT pt, double& dAngle, double& dDistance) const {
    // Turns a screen point into a distance and an angle that is 0 at the top and grows clockwise,
    // the convention of the slice angles. The centre itself has no direction and gets 0.
    if (pt.x == m_nCentreX && pt.y == m_nCentreY) {
        dAngle = 0;
        dDistance = 0;
        return;
    }
    const double dx = static_cast<double>(pt.x) - m_nCentreX, dy = static_cast<double>(pt.y) - m_nCentreY;
    dDistance = std::sqrt(dx * dx + dy * dy);
    // Points on the axes are settled apart, because dx / dy would divide by zero on the horizontal
    // one.
    if (dx == 0) {
        dAngle = dy <= 0 ? 0 : kvs::PI;
    } else if (dy == 0) {
        dAngle = dx >= 0 ? kvs::DEMI_PI : kvs::TROIS_QUARTS;
    } else {
        // The arctangent covers only half a turn, so the sign of dy selects the half. (10, -10)
        // gives 45 degrees, (10, 10) gives 180 - 45 = 135, and (-10, -10) gives -45, brought to
        // 315.
        const double a = std::atan(dx / dy);
        dAngle = dy <= 0 ? -a : kvs::PI - a;
        if (dAngle < 0) dAngle += kvs::TOUR;
    }
}

int CSecteur::nRechercheCategorie(double dAngle, double* pdValeur) const {
    const int nMin = nGetMinCategorie(), nMax = nGetMaxCategorie();
    int nResultat = nMin;
    double v = 0;
    // The first category and its value are the answer when no slice holds the angle, so a result
    // does not prove a hit; the caller still has to check the distance.
    if (bValeurSecteurV(*this, nMin, &v) && pdValeur) *pdValeur = v;
    // Without a total the values cannot be turned into angles.
    if (m_dTotal == 0) return nResultat;
    double s = vdGetAngle();
    for (int64_t c = nMin; c <= nMax; ++c) {
        if (!bValeurSecteurV(*this, static_cast<int>(c), &v)) continue;
        // Each slice begins where the one before ended, so the categories must be walked in order;
        // those without a value take no angle.
        const double e = s + dGetAnglePourValeur(v, 0);
        if (bAngleEntre(dAngle, s, e)) {
            if (pdValeur) *pdValeur = v;
            return static_cast<int>(c);
        }
        s = e;
    }
    return nResultat;
}

void CSecteur::_vMiseAJourInfoXY(int x, int y, int) {
    CGrapheInfoXY& cl = clGetInfoXY();
    // A point where no slice lies leaves no stale answer.
    cl.SetValeurInvalide();
    SetInfoXY(-1, -1);
    double dAngle = 0, dDistance = 0;
    tagPOINT pt;
    pt.x = x;
    pt.y = y;
    ScreenToPolaire(pt, dAngle, dDistance);
    // Stays not-a-number if the search finds no value to store.
    double v = std::numeric_limits<double>::quiet_NaN();
    const int c = nRechercheCategorie(dAngle, &v);
    if (bDemiSecteur()) {
        const double a = vdGetAngle();
        // The search always answers with some category, so points in the empty half must be
        // rejected here.
        if (!bAngleEntre(dAngle, a, a + kSECTEUR_PI_EXACT)) return;
    }
    // An offset slice reaches further out by its offset. The radius is tested first because the
    // room taken by the labels may have brought it to zero or below.
    if (m_nRayon > 0 && dDistance <= static_cast<double>(m_nRayon) + vnGetExcentrage(c)) {
        cl.nSerie = 1;
        cl.nCategorie = c;
        cl.adValeurs[0] = v;
        SetInfoXY(1, c);
    }
}

// ---- Tooltips ----

bool CSecteur::_vbUpdateToolTip(STInfoBulleGraphe& stInfo) {
    const CGrapheInfoXY& cl = clGetInfoXY();
    // Off the slices, the remembered category is forgotten, so coming back to the same slice
    // builds its text again.
    if (cl.nSerie == -1) {
        m_nCategorieBulle = -1;
        return true;
    }
    // Returning false tells that the pointer is still on the same slice and the text has not been
    // touched.
    if (cl.nCategorie == m_nCategorieBulle) return false;
    m_bBulleChangee = true;
    m_nCategorieBulle = cl.nCategorie;
    const double v = cl.adValeurs[0];
    // The percentage falls back to 0 when the total is not positive.
    const double dPourcentage = m_dTotal > 0 ? std::fabs(v * 100) / m_dTotal : 0;
    FormateBulleSecteur(1, cl.nCategorie, v, dPourcentage, stInfo.psTexte);
    return true;
}

void CSecteur::FormateBulleSecteur(int nSerie, int nCategorie, double dValeur, double dPourcentage,
                                   CTString* psTexte) const {
    s_FormateBulleSecteur(*this, nSerie, nCategorie, dValeur, dPourcentage, psTexte);
}

void CSecteur::s_FormateBulleSecteur(const Graphe& g, int nSerie, int nCategorie, double dValeur, double dPourcentage,
                                     CTString* psTexte) {
    if (!psTexte) return;
    // The pattern is looked for in order: the point's own, then the chart's, then the built-in one
    // below.
    const wchar_t* pszMotif = g.clGetData().pszGetBulle(nSerie, nCategorie);
    if (!pszMotif || !*pszMotif) pszMotif = g.clGetParamDessin().pszGetTexte(kSECTEUR_TEXTE_BULLE);
    const wchar_t* pszCategorie = g.pszGetLabelCategorie(nCategorie);
    const std::wstring sCategorie = pszCategorie ? pszCategorie : L"";
    std::wstring s;
    if (pszMotif && *pszMotif) {
        s = pszMotif;
        const wchar_t* pszSerie = g.clGetData().pszGetLabelSerie(nSerie);
        const std::wstring sSerie = pszSerie ? pszSerie : L"";
        // Each field is accepted under its French and its English name. Names go in before the
        // numbers.
        RemplaceSecteur(s, L"[%SERIE%]", sSerie);
        RemplaceSecteur(s, L"[%SERIES%]", sSerie);
        RemplaceSecteur(s, L"[%CATEGORIE%]", sCategorie);
        RemplaceSecteur(s, L"[%CATEGORY%]", sCategorie);
    } else {
        // The built-in pattern has category, value and percentage on a line each. With no category
        // name its line break goes too, so the tooltip does not start with a blank line.
        s = L"[%CATEGORIE%]\n[%VALEUR%]\n[%%%]";
        if (sCategorie.empty())
            RemplaceSecteur(s, L"[%CATEGORIE%]\n", L"");
        else
            RemplaceSecteur(s, L"[%CATEGORIE%]", sCategorie);
    }
    CTString sValeur, sPourcentage;
    g.ConstruitEtFormateValeurDirect(dValeur, &sValeur, kSECTEUR_MASQUE_VALEURS, -1);
    g.ConstruitEtFormateValeurDirect(dPourcentage, &sPourcentage, kSECTEUR_MASQUE_POURCENTAGE, -1);
    RemplaceSecteur(s, L"[%VALEUR%]", pszSecteur(sValeur));
    RemplaceSecteur(s, L"[%VALUE%]", pszSecteur(sValeur));
    RemplaceSecteur(s, L"[%%%]", pszSecteur(sPourcentage));
    psTexte->Set(s.c_str());
}

// ---- Legend: one item per category, item i is category i + first - 1 ----

int CSecteur::_vnGetNbItemLegende() {
    const int64_t n = int64_t{nGetMaxCategorie()} - nGetMinCategorie() + 1;
    // An empty range, where the last category comes before the first, gives 0 items.
    return static_cast<int>(std::clamp<int64_t>(n, 0, INT32_MAX));
}

int CSecteur::_vnGetItemLegendeSuivant(int nItem) {
    const int64_t nNb = _vnGetNbItemLegende();
    const int64_t nPremiere = nGetMinCategorie();
    // Starts after nItem, or at item 1 for zero or a negative number, and passes over categories
    // without a finite value. The result is an item number, not a category, and -1 means there are
    // no more.
    for (int64_t i = nItem <= 0 ? 1 : int64_t{nItem} + 1; i <= nNb; ++i) {
        double v = 0;
        if (bValeurSecteurV(*this, static_cast<int>(i + nPremiere - 1), &v)) return static_cast<int>(i);
    }
    return -1;
}

const wchar_t* CSecteur::_vpzGetItemLegende(int nItem) {
    // With a first category of 3, item 2 is category 4. Numbers outside 32 bits are refused below
    // before the cast.
    const int64_t c = int64_t{nItem} + nGetMinCategorie() - 1;
    if (c < INT32_MIN || c > INT32_MAX) return L"";
    const wchar_t* p = pszGetLabelCategorie(static_cast<int>(c));
    // Callers get an empty text instead of a null pointer when the category has no label.
    return p ? p : L"";
}

void CSecteur::_vTraceCarreLegende(int nItem, const tagRECT* prc) {
    const int64_t c = int64_t{nItem} + nGetMinCategorie() - 1;
    if (c < INT32_MIN || c > INT32_MAX) return;
    // The base class is given the category number here, not the item number.
    Graphe::_vTraceCarreLegende(static_cast<int>(c), prc);
}
