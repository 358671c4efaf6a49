/*
 * Writes painter calls as lines of text in a journal instead of drawing them, so that two runs can
 * be compared as text. Helpers format the arguments, the method joins them and picks a return
 * code, and Note appends the line and hands the code back. Refused calls are logged too, with a
 * mark at the end. Text sizes come from a simple model based on pixel height and character count,
 * and the outline of a text is built from the same model. The journal belongs either to the
 * painter or to the caller.
 */
#include "host/paint/PeintreEnregistreur.h"

#include <QtCore/QString>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/gdi/Brosse.h"
#include "base/gdi/DescGlyphe.h"
#include "base/gdi/FormatTexte.h"
#include "base/gdi/Matrice.h"
#include "base/gdi/Path.h"
#include "base/gdi/StyleImage.h"
#include "base/gdi/Stylo.h"
#include "host/paint/ConversionsQt.h"
#include "host/paint/ImagePNT.h"
#include "host/paint/PolicePNT.h"

namespace kvpnt {
namespace {

// %g keeps six significant digits and drops trailing zeros: 0.5 stays "0.5" and 1234567 becomes
// "1.23457e+06". Values that differ only beyond the sixth digit therefore log alike.
std::string sNombre(double d) {
    char sz[32];
    std::snprintf(sz, sizeof sz, "%g", d);
    return sz;
}
std::string sPoint(const CPoint2D& pt) { return std::to_string(pt.x) + "," + std::to_string(pt.y); }
std::string sPointF(const CPointF& pt) { return sNombre(pt.x) + "," + sNombre(pt.y); }
std::string sRect(const CRectangle2D& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.cx) + "," + std::to_string(r.cy);
}
// The caller's array must hold n points. (0,0) and (3,4) give "[0,0 3,4]"; a null array, a
// negative count and a count of zero all give "[]", so the error mark has to tell a refusal.
std::string sPoints(const CPoint2D* p, int n) {
    if (!p || n < 0) return "[]";
    std::string s = "[";
    for (int i = 0; i < n; ++i) s += (i ? " " : "") + sPoint(p[i]);
    return s + "]";
}
std::string sTexte(const wchar_t* psz) {
    // A null text is logged without quotes, which keeps it apart from an empty text, logged as two
    // quotes.
    if (!psz) return "null";
    std::string s = "\"";
    // The loop runs over UTF-8 bytes. The three characters it escapes are ASCII and cannot occur
    // inside a multi-byte sequence, so other letters pass through whole. Escaping the newline
    // keeps a call on one journal line.
    for (char c : QString::fromWCharArray(psz).toStdString()) {
        if (c == '"' || c == '\\') s += '\\', s += c;
        else if (c == '\n') s += "\\n";
        else s += c;
    }
    return s + "\"";
}
std::string sStylo(const CStylo* p) {
    if (!p) return "P:-";
    // The ",aa" suffix appears only when nRendu is not zero; otherwise the text simply ends after
    // the colour.
    return "P:" + std::to_string(p->eType) + "," + std::to_string(p->nLargeur) + "," +
           sCouleurHex(p->clCouleur.nGetValeur(), p->nOpacite) + (p->nRendu ? ",aa" : "");
}
std::string sBrosse(const CBrosse* p) {
    if (!p) return "B:-";
    return "B:" + std::to_string(p->eType) + "," + sCouleurHex(p->clCouleur.nGetValeur(), p->nOpacite);
}
// Writes two rows of three cells, row by row: the identity gives "M:1,0,0,0,1,0". A null matrix
// gives "M:-", so the two stay distinct in the journal.
std::string sMatrice(const CMatrice* p) {
    if (!p) return "M:-";
    const CMatrice& m = *p;
    return "M:" + sNombre(m[0][0]) + "," + sNombre(m[0][1]) + "," + sNombre(m[0][2]) + "," + sNombre(m[1][0]) + "," +
           sNombre(m[1][1]) + "," + sNombre(m[1][2]);
}
std::string sBrosseG(const CBrosseGenerique* p) {
    if (!p) return "G:-";
    std::string s;
    // A linear gradient from (0,0) to (10,0) starts with "G:l,0,0,10,0". Any type other than the
    // two gradients is logged as a plain colour.
    if (p->eType == CBrosseGenerique::GRADIENT_LINEAIRE) s = "G:l," + sPointF(p->clPoint1) + "," + sPointF(p->clPoint2);
    else if (p->eType == CBrosseGenerique::GRADIENT_RADIAL) s = "G:r," + sPointF(p->clPoint1) + "," + sNombre(p->dRayon);
    else s = "G:s," + sCouleurHex(p->clCouleur.nGetValeur(), p->nOpacite);
    // Colour stops are appended whatever the type, each as ";offset=colour" in the order of the
    // array.
    for (const auto& pc : p->aclControles) s += ";" + sNombre(pc.dOffset) + "=" + sCouleurHex(pc.clCouleur.nGetValeur(), pc.nOpacite);
    // The mode word and the brush's own transformation, when set.
    if (p->nMode != 0) s += ",m" + std::to_string(p->nMode);
    // An identity transformation is left out, as is a zero mode, so a brush that uses neither
    // keeps its short form.
    if (!p->clTransformation.bIsMatriceIdentite()) s += "," + sMatrice(&p->clTransformation);
    return s + (p->nRendu ? ",aa" : "");
}
std::string sPolice(IPolice* pi) {
    const tagLOGFONTW st = stLogFontDe(pi);
    // The height comes from the same function that clTailleModele uses, so the logged font
    // explains the measured sizes.
    return "F:\"" + sFaceUtf8(st) + "\"," + std::to_string(nHauteurPixelsDe(pi)) + "," + std::to_string(st.lfWeight) +
           "," + std::to_string(st.lfEscapement);
}
std::string sFormat(const CFormatTexte* p) {
    if (!p) return "T:-";
    const int nOpacite = p->nGetOpacite();
    // A negative opacity is logged as 255, fully opaque.
    return "T:" + std::to_string(p->eAlignementH) + "," + std::to_string(p->eAlignementV) + "," +
           std::to_string(p->bMultiLigne) + "," + std::to_string(p->bRetourLigne) + "," +
           sCouleurHex(p->clCouleur.nGetValeur(), nOpacite < 0 ? 255 : nOpacite);
}
// Commands and parameters are two separate flat lists, so the journal does not show which
// parameters belong to which command. An empty path gives "C:0[]()".
std::string sPath(const CPath* p) {
    if (!p) return "C:-";
    std::string s = "C:" + std::to_string(p->aeGetCommandes().size()) + "[";
    for (size_t i = 0; i < p->aeGetCommandes().size(); ++i) s += (i ? " " : "") + std::to_string(p->aeGetCommandes()[i]);
    s += "](";
    for (size_t i = 0; i < p->adGetParametres().size(); ++i) s += (i ? " " : "") + sNombre(p->adGetParametres()[i]);
    return s + ")";
}
std::string sImage(IImagePNT* pi) {
    if (!pi) return "I:-";
    // Only the size is logged: two pictures of equal size but different content give the same
    // text.
    return "I:" + std::to_string(pi->nGetLargeurImage()) + "x" + std::to_string(pi->nGetHauteurImage());
}
std::string sStyle(const CStyleImage* p) {
    if (!p) return "S:-";
    return "S:" + std::to_string(p->eGetMode()) + "," + std::to_string(p->nGetNbEtatX());
}

}  // namespace

// The journal pointer aims at this object's own vector. A memberwise copy would go on writing into
// the first object's journal.
CPeintreEnregistreur::CPeintreEnregistreur(int nLargeur, int nHauteur)
    : m_nLargeur(nLargeur), m_nHauteur(nHauteur), m_pJournal(&m_asJournal) {}

// The lines go straight into the caller's vector, which must live as long as this painter.
CPeintreEnregistreur::CPeintreEnregistreur(std::vector<std::string>* pJournal) : m_pJournal(pJournal) {}

// The line is taken by value so that a mark can be added and the text moved into the journal. The
// code comes back unchanged, which lets a method log and return in one statement; codes other than
// the two tested get no mark.
int CPeintreEnregistreur::Note(std::string sLigne, int nRetour) {
    if (nRetour == PNT_NON_SUPPORTE) sLigne += " -> non supporte";
    else if (nRetour == PNT_ERREUR) sLigne += " -> erreur";
    m_pJournal->push_back(std::move(sLigne));
    return nRetour;
}

// The width is 0.6 of the pixel height for each character of the longest line, and the height is
// one pixel height per line. At 20 px, "abc\nde" has a longest line of 3 and 2 lines, hence 36 x
// 40. A null or empty text is 0 wide and one line high, and a final newline adds a line.
CSize2D CPeintreEnregistreur::clTailleModele(IPolice* piPolice, const wchar_t* pszTexte) {
    const int h = nHauteurPixelsDe(piPolice);
    size_t nLigne = 0, nMax = 0, nLignes = 1;
    for (const wchar_t* p = pszTexte; p && *p; ++p) {
        if (*p == L'\n') {
            ++nLignes, nLigne = 0;
        } else {
            // The maximum is updated at each character, so the last line needs no extra step after
            // the loop.
            nMax = std::max(nMax, ++nLigne);
        }
    }
    return CSize2D(static_cast<int32_t>(std::lround(0.6 * h * static_cast<double>(nMax))),
                   static_cast<int32_t>(h * nLignes));
}

int CPeintreEnregistreur::OuvreDessin() { return Note("OuvreDessin", CPeintreBase::OuvreDessin()); }
// The base class keeps the count and its answer is logged: a close without an open gives
// "FermeDessin -> erreur".
int CPeintreEnregistreur::FermeDessin() { return Note("FermeDessin", CPeintreBase::FermeDessin()); }

int CPeintreEnregistreur::SetSurfaceActive(ISurfacePNT* piSurface) {
    // Only the presence of a surface is logged, since an address would change from run to run.
    return Note(std::string("SetSurfaceActive ") + (piSurface ? "surface" : "null"));
}
int CPeintreEnregistreur::DessineLigne(const CStylo* pStylo, const CPoint2D& a, const CPoint2D& b) {
    return Note("DessineLigne " + sStylo(pStylo) + " " + sPoint(a) + " " + sPoint(b));
}
int CPeintreEnregistreur::DessineContourRectangle(const CStylo* pStylo, const CRectangle2D& r) {
    return Note("DessineContourRectangle " + sStylo(pStylo) + " " + sRect(r));
}
int CPeintreEnregistreur::RemplitRectangle(const CBrosse* pBrosse, const CStylo* pStylo, const CRectangle2D& r) {
    return Note("RemplitRectangle " + sBrosse(pBrosse) + " " + sStylo(pStylo) + " " + sRect(r));
}
int CPeintreEnregistreur::RemplitRectangleDegrade(const CBrosseDegrade* p, const CRectangle2D& r) {
    // Everything below reads the brush, so a null one is logged and refused first.
    if (!p) return Note("RemplitRectangleDegrade - " + sRect(r), PNT_ERREUR);
    // The extra colours of a gradient of three or four, with their positions.
    std::string sSuppl;
    // Clamping keeps the index within the two extra entries: a count of 3 gives one extra colour,
    // 4 or more gives two, and 2 or less gives none.
    const int nSuppl = std::clamp(p->nNbCouleur, 2, 4) - 2;
    // Positions are limited to 0 to 100, so 130 is logged as "100%". The extra colours are written
    // as opaque.
    for (int i = 0; i < nSuppl; ++i)
        sSuppl += ";" + std::to_string(std::clamp(p->anPosition[i], 0, 100)) + "%=" +
                  sCouleurHex(p->aclSuppl[i].nGetValeur(), 255);
    return Note("RemplitRectangleDegrade " + sCouleurHex(p->clDebut.nGetValeur(), p->nOpaciteDebut) + "," +
                sCouleurHex(p->clFin.nGetValeur(), p->nOpaciteFin) + "," + sNombre(p->dAngle) + sSuppl + " " + sRect(r));
}
int CPeintreEnregistreur::DessineContourPolygone(const CStylo* pStylo, const CPoint2D* pPoints, int nNb) {
    // A null array or a count below one is an error, but a single point is accepted. The other
    // methods that take point lists apply the same test.
    return Note("DessineContourPolygone " + sStylo(pStylo) + " " + sPoints(pPoints, nNb),
                pPoints && nNb > 0 ? PNT_OK : PNT_ERREUR);
}
int CPeintreEnregistreur::RemplitPolygone(const CBrosse* pBrosse, const CStylo* pStylo, const CPoint2D* pPoints,
                                          int nNb) {
    return Note("RemplitPolygone " + sBrosse(pBrosse) + " " + sStylo(pStylo) + " " + sPoints(pPoints, nNb),
                pPoints && nNb > 0 ? PNT_OK : PNT_ERREUR);
}
int CPeintreEnregistreur::RemplitTriangleDegrade(const CPoint2D* pPoints, const uint32_t* pCouleurs,
                                                 uint8_t nOpacite) {
    std::string sCouleurs = "[";
    // The null test sits in the loop condition, so missing colours leave "[]" and the line is
    // still written before the error is returned.
    for (int i = 0; pCouleurs && i < 3; ++i) sCouleurs += (i ? " " : "") + sCouleurHex(pCouleurs[i], 255);
    sCouleurs += "]";
    return Note("RemplitTriangleDegrade " + sPoints(pPoints, pPoints ? 3 : 0) + " " + sCouleurs + " " +
                    std::to_string(nOpacite),
                pPoints && pCouleurs ? PNT_OK : PNT_ERREUR);
}
int CPeintreEnregistreur::DessineContourEllipse(const CStylo* pStylo, const CRectangle2D& r) {
    return Note("DessineContourEllipse " + sStylo(pStylo) + " " + sRect(r));
}
int CPeintreEnregistreur::RemplitEllipse(const CBrosse* pBrosse, const CStylo* pStylo, const CRectangle2D& r) {
    return Note("RemplitEllipse " + sBrosse(pBrosse) + " " + sStylo(pStylo) + " " + sRect(r));
}
int CPeintreEnregistreur::DessineArc(const CStylo* pStylo, const CRectangle2D& rBoite, const CPoint2D& a,
                                     const CPoint2D& b) {
    // The two points are logged as they came, without being reduced to angles on the ellipse.
    return Note("DessineArc " + sStylo(pStylo) + " " + sRect(rBoite) + " " + sPoint(a) + " " + sPoint(b));
}
int CPeintreEnregistreur::RemplitPortion(const CBrosse* pBrosse, const CStylo* pStylo, const CRectangle2D& rBoite,
                                         const CPoint2D& a, const CPoint2D& b) {
    return Note("RemplitPortion " + sBrosse(pBrosse) + " " + sStylo(pStylo) + " " + sRect(rBoite) + " " + sPoint(a) +
                " " + sPoint(b));
}
int CPeintreEnregistreur::DessineTexte(IPolice* piPolice, const CFormatTexte* pFormat, const wchar_t* pszTexte,
                                       const CRectangle2D& r) {
    // Only a null text is refused; an empty one is a valid call.
    return Note("DessineTexte " + sPolice(piPolice) + " " + sFormat(pFormat) + " " + sTexte(pszTexte) + " " + sRect(r),
                pszTexte ? PNT_OK : PNT_ERREUR);
}
int CPeintreEnregistreur::DessineTexteAuPoint(IPolice* piPolice, const CFormatTexte* pFormat, const wchar_t* pszTexte,
                                              const CPoint2D& pt) {
    return Note("DessineTexteAuPoint " + sPolice(piPolice) + " " + sFormat(pFormat) + " " + sTexte(pszTexte) + " " +
                    sPoint(pt),
                pszTexte ? PNT_OK : PNT_ERREUR);
}
int CPeintreEnregistreur::ClipRectangle(const CRectangle2D& r, int nMode) {
    // Modes 0 to 2 are accepted. Another value is refused, yet it appears in the line so that the
    // journal shows what was passed.
    return Note("ClipRectangle " + sRect(r) + " " + std::to_string(nMode), nMode >= 0 && nMode <= 2 ? PNT_OK : PNT_ERREUR);
}
int CPeintreEnregistreur::ClipPolygone(const CPoint2D* pPoints, int nNb, int nMode) {
    return Note("ClipPolygone " + sPoints(pPoints, nNb) + " " + std::to_string(nMode),
                pPoints && nNb > 0 && nMode >= 0 && nMode <= 2 ? PNT_OK : PNT_ERREUR);
}
int CPeintreEnregistreur::ClipEllipse(const CRectangle2D& r, int nMode) {
    return Note("ClipEllipse " + sRect(r) + " " + std::to_string(nMode), nMode >= 0 && nMode <= 2 ? PNT_OK : PNT_ERREUR);
}
int CPeintreEnregistreur::SauveEtat() { return Note("SauveEtat"); }
// No state is stacked, so a restore without a matching save is not told apart from a valid one.
int CPeintreEnregistreur::RestaureEtat() { return Note("RestaureEtat"); }
int CPeintreEnregistreur::MesureTexte(IPolice* piPolice, const wchar_t* pszTexte, CSize2D* pTaille) {
    // On refusal the line holds only the text, and the caller's size is not written.
    if (!pszTexte || !pTaille) return Note("MesureTexte " + sTexte(pszTexte), PNT_ERREUR);
    *pTaille = clTailleModele(piPolice, pszTexte);
    // The result goes into the line too, so a change in the measured size shows up in a
    // comparison.
    return Note("MesureTexte " + sPolice(piPolice) + " " + sTexte(pszTexte) + " = " + std::to_string(pTaille->cx) + "," +
                std::to_string(pTaille->cy));
}
IPolice* CPeintreEnregistreur::piCreeIPolice() {
    Note("piCreeIPolice");
    return new CPolicePNT;
}
int CPeintreEnregistreur::DessinePixel(const CStylo* pStylo, const CPoint2D& pt) {
    // A pen is required here, unlike in the line and outline calls, which log a null pen as "P:-".
    return Note("DessinePixel " + sStylo(pStylo) + " " + sPoint(pt), pStylo ? PNT_OK : PNT_ERREUR);
}
int CPeintreEnregistreur::RemplitCorde(const CBrosse* pBrosse, const CStylo* pStylo, const CRectangle2D& rBoite,
                                       const CPoint2D& a, const CPoint2D& b) {
    return Note("RemplitCorde " + sBrosse(pBrosse) + " " + sStylo(pStylo) + " " + sRect(rBoite) + " " + sPoint(a) + " " +
                sPoint(b));
}
int CPeintreEnregistreur::DessineContourRectangleArrondi(const CStylo* pStylo, const CRectangle2D& r, int nCoin) {
    return Note("DessineContourRectangleArrondi " + sStylo(pStylo) + " " + sRect(r) + " " + std::to_string(nCoin));
}
int CPeintreEnregistreur::RemplitRectangleArrondi(const CBrosse* pBrosse, const CStylo* pStylo, const CRectangle2D& r,
                                                  int nCoin) {
    return Note("RemplitRectangleArrondi " + sBrosse(pBrosse) + " " + sStylo(pStylo) + " " + sRect(r) + " " +
                std::to_string(nCoin));
}
int CPeintreEnregistreur::DessineImage(IImagePNT* piImage, const CStyleImage* pStyle, const CRectangle2D& rDest) {
    // The image is required but the style is optional; a null style is logged as "S:-".
    return Note("DessineImage " + sImage(piImage) + " " + sStyle(pStyle) + " " + sRect(rDest),
                piImage ? PNT_OK : PNT_ERREUR);
}
int CPeintreEnregistreur::DessineImagePartie(IImagePNT* piImage, const CStyleImage* pStyle, const CRectangle2D& rSource,
                                             const CRectangle2D& rDest) {
    return Note("DessineImagePartie " + sImage(piImage) + " " + sStyle(pStyle) + " " + sRect(rSource) + " " +
                    sRect(rDest),
                piImage ? PNT_OK : PNT_ERREUR);
}
int CPeintreEnregistreur::DessineImagePartieVisible(IImagePNT* piImage, const CStyleImage* pStyle,
                                                    const CRectangle2D& rSource, const CRectangle2D& rDest,
                                                    const CRectangle2D& rVisible) {
    return Note("DessineImagePartieVisible " + sImage(piImage) + " " + sStyle(pStyle) + " " + sRect(rSource) + " " +
                    sRect(rDest) + " " + sRect(rVisible),
                piImage ? PNT_OK : PNT_ERREUR);
}
int CPeintreEnregistreur::SelectionneBrosse(const CBrosse* pBrosse) { return Note("SelectionneBrosse " + sBrosse(pBrosse)); }
// The selection is not remembered: a later call with a null pen still logs "P:-", not the pen
// selected here.
int CPeintreEnregistreur::SelectionneStylo(const CStylo* pStylo) { return Note("SelectionneStylo " + sStylo(pStylo)); }
int CPeintreEnregistreur::SelectionnePolice(IPolice* piPolice) { return Note("SelectionnePolice " + sPolice(piPolice)); }
int CPeintreEnregistreur::DessineContourPath(const CStylo* pStylo, const CPath* pPath) {
    return Note("DessineContourPath " + sStylo(pStylo) + " " + sPath(pPath), pPath ? PNT_OK : PNT_ERREUR);
}
int CPeintreEnregistreur::RemplitPath(const CBrosseGenerique* pBrosse, const CPath* pPath) {
    return Note("RemplitPath " + sBrosseG(pBrosse) + " " + sPath(pPath), pBrosse && pPath ? PNT_OK : PNT_ERREUR);
}
int CPeintreEnregistreur::SetTransformation(const CMatrice* pMatrice) {
    // A null matrix is accepted here but refused by MultiplieTransformation. Neither call changes
    // the coordinates of later lines, which stay as the caller passed them.
    return Note("SetTransformation " + sMatrice(pMatrice));
}
int CPeintreEnregistreur::MultiplieTransformation(const CMatrice* pMatrice) {
    return Note("MultiplieTransformation " + sMatrice(pMatrice), pMatrice ? PNT_OK : PNT_ERREUR);
}
int CPeintreEnregistreur::MesureTexteFormate(IPolice* piPolice, const CFormatTexte* pFormat, const CRectangle2D& r,
                                             const wchar_t* pszTexte, CSize2D* pTaille, int) {
    if (!pszTexte || !pTaille) return Note("MesureTexteFormate " + sTexte(pszTexte), PNT_ERREUR);
    *pTaille = clTailleModele(piPolice, pszTexte);
    // The rectangle and the format are logged but do not affect the measure: the model never wraps
    // a long line to the width of the rectangle.
    return Note("MesureTexteFormate " + sPolice(piPolice) + " " + sFormat(pFormat) + " " + sRect(r) + " " +
                sTexte(pszTexte) + " = " + std::to_string(pTaille->cx) + "," + std::to_string(pTaille->cy));
}
int CPeintreEnregistreur::DessinePolyligne(const CStylo* pStylo, const CPoint2D* pPoints, int nNb) {
    return Note("DessinePolyligne " + sStylo(pStylo) + " " + sPoints(pPoints, nNb),
                pPoints && nNb > 0 ? PNT_OK : PNT_ERREUR);
}
uint32_t CPeintreEnregistreur::crResoutCouleur(uint32_t nCouleur) {
    // The mask keeps the low 24 bits, so the result carries nothing in its top byte. The journal
    // line shows the colour that was asked for, not this result.
    const uint32_t n = static_cast<unsigned int>(CCouleur(nCouleur)) & 0xFFFFFFu;
    Note("crResoutCouleur " + sCouleurHex(nCouleur, 255));
    return n;
}
int CPeintreEnregistreur::nGetOpacitePixel(const CPoint2D& pt) {
    // No pixels: every point counts as transparent.
    Note("nGetOpacitePixel " + sPoint(pt));
    return 0;
}
int CPeintreEnregistreur::ClipPath(const CPath* pPath, int nMode) {
    return Note("ClipPath " + sPath(pPath) + " " + std::to_string(nMode),
                pPath && nMode >= 0 && nMode <= 2 ? PNT_OK : PNT_ERREUR);
}
// Glyph runs are answered as not supported whatever the arguments. The line gives the number of
// glyphs, 0 for a null description, and the origin, but not the glyphs themselves.
int CPeintreEnregistreur::DessineGlyphes(IPolice* piPolice, const CDescGlyphe* pGlyphes, const CPointF& ptOrigine, int) {
    return Note("DessineGlyphes " + sPolice(piPolice) + " " + std::to_string(pGlyphes ? pGlyphes->nNbGlyphes : 0) + " " +
                    sPointF(ptOrigine),
                PNT_NON_SUPPORTE);
}
int CPeintreEnregistreur::CopieSurface(ISurfacePNT* piSource, const CRectangle2D& rSource, const CRectangle2D& rDest,
                                       const void* pParametres, int, int nOpacite) {
    int nMode = 0;
    // The mode is written only when the arguments pass: a source with a null record and opacity
    // 255 logs "mode 0", while opacity 300 logs no mode and ends with the error mark.
    const bool bOk = bModeCopieSurface(piSource, pParametres, nOpacite, &nMode);
    return Note("CopieSurface " + sRect(rSource) + " " + sRect(rDest) + " " + std::to_string(nOpacite) +
                    (bOk ? " mode " + std::to_string(nMode) : std::string()),
                bOk ? PNT_OK : PNT_ERREUR);
}
int CPeintreEnregistreur::RemplitSecteurDegrade(const CBrosseGenerique* pBrosse, const CStylo* pStylo,
                                                const CPointF& ptCentre, double dRayon, double dDebut, double dFin) {
    // A NaN radius already fails the comparison with zero; isfinite also stops an infinite one. A
    // radius of zero is accepted, and so is a null pen.
    return Note("RemplitSecteurDegrade " + sBrosseG(pBrosse) + " " + sStylo(pStylo) + " " + sPointF(ptCentre) + " " +
                    sNombre(dRayon) + " " + sNombre(dDebut) + " " + sNombre(dFin),
                pBrosse && dRayon >= 0 && std::isfinite(dRayon) && std::isfinite(dDebut) && std::isfinite(dFin)
                    ? PNT_OK
                    : PNT_ERREUR);
}
IImagePNT* CPeintreEnregistreur::piGetImageSurface() {
    // No pixels: a transparent image of the painter's size.
    Note("piGetImageSurface");
    // The line is already written at this point, so a null result leaves no mark in the journal.
    if (!bTailleAcceptable(m_nLargeur, m_nHauteur)) return nullptr;
    QImage image(m_nLargeur, m_nHauteur, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return nullptr;
    // A new QImage has undefined pixels, so it must be filled before it is handed out.
    image.fill(Qt::transparent);
    return new CImagePNT(std::move(image));
}
bool CPeintreEnregistreur::bPoliceExiste(const wchar_t* pszNom) {
    // The answer depends on the fonts installed on the machine, so this line can differ from one
    // machine to another. A null name is false without a lookup.
    const bool b = pszNom && bFaceInstallee(QString::fromWCharArray(pszNom));
    Note("bPoliceExiste " + sTexte(pszNom) + " = " + (b ? "1" : "0"));
    return b;
}
int CPeintreEnregistreur::CalculePathTexte(IPolice* piPolice, const wchar_t* pszTexte, CPath* pPath, double* pdLargeur,
                                           double* pdHauteur) {
    if (!pszTexte || !pPath) return Note("CalculePathTexte " + sTexte(pszTexte), PNT_ERREUR);
    // The model's outline: the text's box standing on the baseline (y = 0),
    // the model's ascent being the whole pixel height.
    const CSize2D t = clTailleModele(piPolice, pszTexte);
    // Emptying the path first makes the box replace what the caller had in it instead of adding to
    // it.
    pPath->VidePath();
    // The y axis points down, so the top edge is negative: "abc" at 20 px gives a box from (0,-20)
    // to (36,0).
    const CPointF ap[4] = {{0, -double(t.cy)}, {double(t.cx), -double(t.cy)}, {double(t.cx), 0}, {0, 0}};
    pPath->AjoutePolygone(ap, 4);
    // Both size outputs are optional, whereas the path is not.
    if (pdLargeur) *pdLargeur = t.cx;
    if (pdHauteur) *pdHauteur = t.cy;
    return Note("CalculePathTexte " + sPolice(piPolice) + " " + sTexte(pszTexte) + " = " + std::to_string(t.cx) + "," +
                std::to_string(t.cy));
}
int CPeintreEnregistreur::RemplitPathTexte(const CPath* pPath, const CPointF& ptPosition, const CBrosseGenerique* pBrosse) {
    return Note("RemplitPathTexte " + sPath(pPath) + " " + sPointF(ptPosition) + " " + sBrosseG(pBrosse),
                pPath && pBrosse ? PNT_OK : PNT_ERREUR);
}
int CPeintreEnregistreur::DebuteDessinHorsEcran() { return Note("DebuteDessinHorsEcran"); }
// Nothing has to be flushed here: each line reached the journal when its call was made.
int CPeintreEnregistreur::TermineDessinHorsEcran() { return Note("TermineDessinHorsEcran"); }

}  // namespace kvpnt
