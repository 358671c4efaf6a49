/*
 * Draws lines, shapes and text by forwarding them to the painter that vpiGetPeintre returns;
 * without a painter a drawing call does nothing. A call typically turns its colours into a pen or
 * brush, shifts its coordinates by the object's offset, passes them on and ends with _vFinDeTrace.
 * The current pen, brush and font are kept in the object: the colour COULEUR_INDEFINIE refers back
 * to them, and _SelectionneCourants hands them to a painter.
 */
#include "gui/draw/DessinDC.h"

#include <cwchar>
#include <string>

#include "base/abi/IPeintre.h"
#include "base/gdi/FormatTexte.h"
#include "base/platform/WinGDI.h"

namespace {
constexpr int nTERMINAISON_PLATE_DC = 2;

bool bCouleurCouranteDC(CCouleur cl) { return cl.nGetValeur() == COULEUR_INDEFINIE; }
}  // namespace

// Until a setter is called there is neither pen nor brush, so a shape asked for in the current
// colours has no outline and no fill.
CDessinDC::CDessinDC() {
    m_clStyloCourant.eType = STYLO_AUCUN;
    m_clBrosseCourante.eType = CBrosse::BROSSE_AUCUNE;
}

CDessinDC::~CDessinDC() { _PrendPolice(nullptr); }

// Takes over the caller's reference without adding one, and releases the font held before. Null
// just lets go of the font, as the destructor does.
void CDessinDC::_PrendPolice(IPolice* piPolice) {
    if (m_piPoliceCourante) m_piPoliceCourante->Release();
    m_piPoliceCourante = piPolice;
}

void CDessinDC::_AppliqueOffset(tagRECT* p) const {
    p->left += m_nOffsetX, p->right += m_nOffsetX;
    p->top += m_nOffsetY, p->bottom += m_nOffsetY;
}

// Turns two corners into an origin and a size, then applies the offset, so callers must not shift
// the result again. Corners (10, 20) and (110, 70) give x 10, y 20, cx 100, cy 50 before the
// offset. Swapped corners give negative sizes.
CRectangle2D CDessinDC::_rcDepuis(int x1, int y1, int x2, int y2) const {
    CRectangle2D r;
    r.x = x1, r.y = y1, r.cx = x2 - x1, r.cy = y2 - y1;
    _AppliqueOffset(&r);
    return r;
}

void CDessinDC::_SelectionneCourants(IPeintre* piPeintre) const {
    if (!piPeintre) return;
    piPeintre->SelectionneStylo(&m_clStyloCourant);
    piPeintre->SelectionneBrosse(&m_clBrosseCourante);
    if (m_piPoliceCourante) piPeintre->SelectionnePolice(m_piPoliceCourante);
}

// COULEUR_INDEFINIE is tested first and yields a copy of the current pen with its own width, so
// nLargeur is ignored. Otherwise a real colour with width 3 gives a solid pen of 3, while width 0
// or no colour gives STYLO_AUCUN.
CStylo CDessinDC::clStyloDepuis(CCouleur clCouleur, int nLargeur) const {
    CStylo cl;
    if (bCouleurCouranteDC(clCouleur)) {
        cl = m_clStyloCourant;
    } else if (!bSansCouleurTrace(clCouleur) && nLargeur != 0) {
        cl = CStylo(STYLO_PLEIN, nLargeur, clCouleur);
    } else {
        cl = CStylo(STYLO_AUCUN, nLargeur, clCouleur);
        return cl;
    }
    cl.eTerminaison = nTERMINAISON_PLATE_DC;
    cl.nRendu = m_bModeAlterne;
    return cl;
}

CBrosse CDessinDC::clBrosseDepuis(CCouleur clCouleur) const {
    if (bCouleurCouranteDC(clCouleur)) return m_clBrosseCourante;
    CBrosse cl(clCouleur);
    if (bSansCouleurTrace(clCouleur)) cl.eType = CBrosse::BROSSE_AUCUNE;
    return cl;
}

void CDessinDC::Ligne(int x1, int y1, int x2, int y2, CCouleur clCouleur, int nLargeur) {
    IPeintre* pi = vpiGetPeintre();
    if (!pi) return;
    const CStylo clStylo = clStyloDepuis(clCouleur, nLargeur);
    CPoint2D a(x1, y1), b(x2, y2);
    _AppliqueOffset(&a), _AppliqueOffset(&b);
    pi->DessineLigne(&clStylo, a, b);
    _vFinDeTrace();
}

void CDessinDC::Point(int x, int y, CCouleur clCouleur, int /*nValeur*/) {
    IPeintre* pi = vpiGetPeintre();
    if (!pi) return;
    const CStylo clStylo = clStyloDepuis(clCouleur, 1);
    CPoint2D pt(x, y);
    _AppliqueOffset(&pt);
    pi->DessinePixel(&clStylo, pt);
    _vFinDeTrace();
}

void CDessinDC::Arc(int x1, int y1, int x2, int y2, int xs, int ys, int xe, int ye, CCouleur clCouleur) {
    IPeintre* pi = vpiGetPeintre();
    if (!pi) return;
    const CStylo clStylo = clStyloDepuis(clCouleur, m_nLargeurStyloDefaut);
    CPoint2D ptDebut(xs, ys), ptFin(xe, ye);
    // The two points must move with the rectangle, which _rcDepuis shifts by itself; moving only
    // one of them would change the arc's angles.
    _AppliqueOffset(&ptDebut), _AppliqueOffset(&ptFin);
    pi->DessineArc(&clStylo, _rcDepuis(x1, y1, x2, y2), ptDebut, ptFin);
    _vFinDeTrace();
}

void CDessinDC::Rectangle(int x1, int y1, int x2, int y2, CCouleur clFond, CCouleur clBord) {
    IPeintre* pi = vpiGetPeintre();
    if (!pi) return;
    const CBrosse clBrosse = clBrosseDepuis(clFond);
    const CStylo clStylo = clStyloDepuis(clBord, m_nLargeurStyloDefaut);
    pi->RemplitRectangle(&clBrosse, &clStylo, _rcDepuis(x1, y1, x2, y2));
    _vFinDeTrace();
}

void CDessinDC::Ellipse(int x1, int y1, int x2, int y2, CCouleur clFond, CCouleur clBord) {
    IPeintre* pi = vpiGetPeintre();
    if (!pi) return;
    const CBrosse clBrosse = clBrosseDepuis(clFond);
    const CStylo clStylo = clStyloDepuis(clBord, 1);
    pi->RemplitEllipse(&clBrosse, &clStylo, _rcDepuis(x1, y1, x2, y2));
    _vFinDeTrace();
}

// Shared by Corde and Portion, which differ only in the painter method passed as pfn.
void CDessinDC::_RemplitSecteur(PFN_SECTEUR pfn, int x1, int y1, int x2, int y2, int xs, int ys, int xe, int ye,
                                CCouleur clFond, CCouleur clBord) {
    IPeintre* pi = vpiGetPeintre();
    if (!pi) return;
    const CBrosse clBrosse = clBrosseDepuis(clFond);
    const CStylo clStylo = clStyloDepuis(clBord, m_nLargeurStyloDefaut);
    CPoint2D ptDebut(xs, ys), ptFin(xe, ye);
    _AppliqueOffset(&ptDebut), _AppliqueOffset(&ptFin);
    (pi->*pfn)(&clBrosse, &clStylo, _rcDepuis(x1, y1, x2, y2), ptDebut, ptFin);
    _vFinDeTrace();
}

void CDessinDC::Corde(int x1, int y1, int x2, int y2, int xs, int ys, int xe, int ye, CCouleur clFond,
                      CCouleur clBord) {
    _RemplitSecteur(&IPeintre::RemplitCorde, x1, y1, x2, y2, xs, ys, xe, ye, clFond, clBord);
}

void CDessinDC::Portion(int x1, int y1, int x2, int y2, int xs, int ys, int xe, int ye, CCouleur clFond,
                        CCouleur clBord) {
    _RemplitSecteur(&IPeintre::RemplitPortion, x1, y1, x2, y2, xs, ys, xe, ye, clFond, clBord);
}

void CDessinDC::Polygone(int nNb, CPoint2D* pPoints, CCouleur clFond, CCouleur clBord) {
    IPeintre* pi = vpiGetPeintre();
    if (!pi || !pPoints || nNb <= 0) return;
    // The offset is written into the caller's own array, so the points hold shifted coordinates on
    // return.
    for (int i = 0; i < nNb; ++i) _AppliqueOffset(&pPoints[i]);
    const CBrosse clBrosse = clBrosseDepuis(clFond);
    const CStylo clStylo = clStyloDepuis(clBord, m_nLargeurStyloDefaut);
    pi->RemplitPolygone(&clBrosse, &clStylo, pPoints, nNb);
    _vFinDeTrace();
}

void CDessinDC::RectangleDegrade(int x1, int y1, int x2, int y2, const CBrosseDegrade& clDegrade) {
    IPeintre* pi = vpiGetPeintre();
    if (!pi) return;
    pi->RemplitRectangleDegrade(&clDegrade, _rcDepuis(x1, y1, x2, y2));
    _vFinDeTrace();
}

void CDessinDC::AfficheTexte(int x, int y, const wchar_t* pszTexte, CCouleur clCouleur, bool bMnemonique) {
    IPeintre* pi = vpiGetPeintre();
    if (!pi || !pszTexte) return;
    // Only the first line: up to the line feed, a CR right before it dropped too.
    std::wstring s(pszTexte);
    // A text "ab", CR, LF, "cd" becomes "ab"; one that begins with a line feed becomes empty and
    // is still sent on.
    const size_t nLF = s.find(L'\n');
    if (nLF != std::wstring::npos) {
        s.resize(nLF);
        if (!s.empty() && s.back() == L'\r') s.pop_back();
    }
    // Without an explicit colour the text takes the current pen's; CCouleur(0) replaces it when
    // that pen has no colour or is itself COULEUR_INDEFINIE.
    if (bCouleurCouranteDC(clCouleur))
        clCouleur = bSansCouleurTrace(m_clStyloCourant.clCouleur) || bCouleurCouranteDC(m_clStyloCourant.clCouleur)
                        ? CCouleur(0)
                        : m_clStyloCourant.clCouleur;
    CFormatTexte clFormat;
    clFormat.bMultiLigne = 0;
    clFormat.clCouleur = clCouleur;
    // The opacity comes from the current pen even when the call gives its own colour. Values below
    // 255 pass unchanged.
    uint8_t nOpacite = m_clStyloCourant.nOpacite;
    // A fully opaque text on an alpha layer (or in the alternate mode) is
    // drawn at 254: the painter then blends it instead of copying it.
    if ((vbAvecCoucheAlpha() || m_bModeAlterne) && nOpacite == 255) nOpacite = 254;
    clFormat.SetOpacite(nOpacite);
    clFormat.SetGereEtCommercial(bMnemonique);
    // The first text drawn without a font creates one and keeps it for later calls. Only the face
    // name is replaced; the other settings stay as the new font reported them. If none can be
    // created, DessineTexte receives a null font.
    if (!m_piPoliceCourante) {
        if (IPolice* piPolice = pi->piCreeIPolice()) {
            tagLOGFONTW st{};
            piPolice->GetLogFontIPolice(&st);
            std::wcsncpy(st.lfFaceName, L"System", LF_FACESIZE - 1);
            st.lfFaceName[LF_FACESIZE - 1] = 0;
            piPolice->SetLogFontIPolice(&st);
            _PrendPolice(piPolice);
            pi->SelectionnePolice(piPolice);
        }
    }
    CRectangle2D r;
    r.x = x, r.y = y, r.cx = TAILLE_RECT_TEXTE, r.cy = TAILLE_RECT_TEXTE;
    _AppliqueOffset(&r);
    pi->DessineTexte(m_piPoliceCourante, &clFormat, s.c_str(), r);
    _vFinDeTrace();
}

void CDessinDC::Remplissage(int, int, CCouleur, CCouleur) {}

// The painter creates the font, so without a painter, or if creation fails, the previous font
// stays. The new reference passes to _PrendPolice and is therefore not released here.
void CDessinDC::SetPoliceCourante(const tagLOGFONTW& stLogFont) {
    IPeintre* pi = vpiGetPeintre();
    if (!pi) return;
    IPolice* piPolice = pi->piCreeIPolice();
    if (!piPolice) return;
    piPolice->SetLogFontIPolice(&stLogFont);
    _PrendPolice(piPolice);
    pi->SelectionnePolice(piPolice);
}

// The pen is stored before the painter is looked up, so it is kept even when there is none and
// _SelectionneCourants can pass it on later.
void CDessinDC::SetStyloCourant(const CStylo& clStylo) {
    m_clStyloCourant = CStylo(clStylo);
    if (IPeintre* pi = vpiGetPeintre()) pi->SelectionneStylo(&m_clStyloCourant);
}

void CDessinDC::SetBrosseCourante(const CBrosse& clBrosse) {
    m_clBrosseCourante = clBrosse;
    if (IPeintre* pi = vpiGetPeintre()) pi->SelectionneBrosse(&m_clBrosseCourante);
}
