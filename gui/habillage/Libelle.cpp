/*
 * Measures, places and draws a caption's text through a painter, and writes and reads the
 * caption's record. Measures end in _GetNeededRect, which lays the text out with the caption's
 * font and format; CalcRectAffichage then places the size found in the zone. Plain drawing ends in
 * _DrawInternalColor, called several times with shifted rectangles for embossed or shadowed text,
 * while text with markup goes to CDessinInterpChaine. The height of one line is cached in the
 * caption, so whatever changes the font must reset it. Measuring does not create a painter: the
 * context must have one first.
 */
#include "gui/habillage/Libelle.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <optional>
#include <string>

#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/FormatTexte.h"
#include "base/gdi/Rectangle2D.h"
#include "base/serial/KVBuffer.h"
#include "gui/draw/InfoDessin.h"
#include "gui/draw/LogFontEcran.h"
#include "gui/habillage/DessinInterpChaine.h"

namespace {

// The record's tags: 601 to 605; anything else starts an untagged record.
constexpr uint32_t nTAG_LIBELLE = 603;
// Tag 603 is the one written; 604 and 605 are accepted and read with the same fields as 603.
constexpr uint32_t nTAG_LIBELLE_MIN = 601;
constexpr uint32_t nTAG_LIBELLE_MAX = 605;
// The module's record error (gui/composante/ErreursOBJ.h).
constexpr unsigned OBJERR_TAILLE_BLOC = 10011;

// Texts of 40000 characters or more are never measured for the zone.
constexpr int nMAX_CARACTERES_MESURE = 40000;

// Null until installed, and shared by all captions, so each use tests both the record and the
// entry it calls.
const CLibelle::STEnvironnementLibelle* gpstEnvironnement = nullptr;

// Two values that stand for no colour: a text in either is not drawn at all. The value 0 is not
// one of them.
bool bSansCouleur(CCouleur cl) { return cl.nGetValeur() == 0xFFFFFFFFu || cl.nGetValeur() == 0xFF000000u; }

bool bVide(const wchar_t* psz) { return !psz || !*psz; }

// Line ends as the painter's layout knows them: CR LF and a lone CR become
// LF, so that a multi-line text breaks where the system breaks it.
std::wstring sLignesLF(const wchar_t* psz) {
    std::wstring s;
    for (; *psz; ++psz) {
        if (*psz == L'\r') {
            s += L'\n';
            // Skips the LF of a CR LF pair, so that it makes one line end and not two: "a", CR LF,
            // "b", CR, "c" becomes three lines.
            if (psz[1] == L'\n') ++psz;
        } else {
            s += *psz;
        }
    }
    return s;
}

// The text as handed to the painter: line ends normalised for a multi-line layout.
std::wstring sTextePeintre(const wchar_t* psz, bool bMultiLigne) {
    return bMultiLigne ? sLignesLF(psz) : std::wstring(psz);
}

// Counts the line feeds among the first nMax characters, stopping at the one
// that makes the count reach nLignes (*pnPos: its index) or at the end of the
// text or of the nMax characters (*pnPos: the characters scanned). A count of
// 0 lines is reached before the first character.
int _nGetOccurenceRCAvecMax(const wchar_t* psz, int nLignes, int nMax, int* pnPos) {
    // In "a\nb\nc", asking for 2 lines returns 2 with the position 3; asking for 3 returns 2 with
    // the position 5, the end of the text. Lone CRs are not counted.
    int n = 0, i = 0;
    if (nLignes <= 0) {
        *pnPos = 0;
        return 0;
    }
    for (; i < nMax && psz[i]; ++i) {
        if (psz[i] == L'\n' && ++n == nLignes) {
            *pnPos = i;
            return n;
        }
    }
    *pnPos = i;
    return n;
}

// The bounding box of a w x h box turned by the angle, truncated.
void TourneBoite(double dDegres, int* pnLargeur, int* pnHauteur) {
    // The absolute values make the sign and the quadrant of the angle irrelevant, since only the
    // size is wanted. A 100 x 20 box at 30 degrees gives 96 x 67, and at 90 degrees 20 x 100.
    const double a = dDegres * M_PI / 180.0;
    const double c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    const double w = *pnLargeur, h = *pnHauteur;
    *pnLargeur = static_cast<int>(w * c + h * s);
    *pnHauteur = static_cast<int>(w * s + h * c);
}

tagRECT rDecale(const tagRECT& r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

}  // namespace

// The size may exceed the rectangle: a centred width of 120 in 0..100 starts at -10 and ends at
// 110, so callers that need it clipped do that themselves. The position is worked out before the
// result is written, so pResultat may be the rectangle itself.
void CalculeRectAligne(const tagRECT& r, EHAlign eH, EVAlign eV, int nLargeur, int nHauteur, tagRECT* pResultat) {
    if (!pResultat) return;
    int x = 0, y = 0;
    // Compared as integers because alignments read from a record are cast without a check. Here -1
    // and 3 act as 0; an unlisted value leaves the coordinate at 0, whatever the rectangle.
    switch (static_cast<int>(eH)) {
        case 1: x = r.left + (r.right - r.left - nLargeur) / 2; break;
        case 2: x = r.right - nLargeur; break;
        case 0: case -1: case 3: x = r.left; break;
        default: break;
    }
    switch (static_cast<int>(eV)) {
        case 0: case -1: y = r.top; break;
        case 1: y = r.top + (r.bottom - r.top - nHauteur) / 2; break;
        case 2: y = r.bottom - nHauteur; break;
        default: break;
    }
    *pResultat = {x, y, x + nLargeur, y + nHauteur};
}

// ---------------------------------------------------------------------------
// Life

CLibelle::CLibelle(IContextePolice* piContexte)
    : m_clCouleurFond(CCouleur::Transparent),
      m_clPolice(piContexte),
      m_clCouleurOmbre(CCouleur::GrisFonce),
      m_clCouleurOmbre2(CCouleur::Noir) {}

// The font is copied here because _Copie leaves it out; the colours set in the list are then
// overwritten by it.
CLibelle::CLibelle(const CLibelle& cl)
    : CObjet(cl),
      m_clCouleurFond(CCouleur::Transparent),
      m_clPolice(cl.m_clPolice),
      m_clCouleurOmbre(CCouleur::GrisFonce),
      m_clCouleurOmbre2(CCouleur::Noir) {
    _Copie(cl);
}

CLibelle& CLibelle::operator=(const CLibelle& cl) {
    CopieFrom(cl);
    return *this;
}

CLibelle::~CLibelle() {
    // The aggregate exists only if it was asked for, and it goes away with its caption.
    if (auto* pi = static_cast<ILibelle*>(pGetAgregat())) pi->DestroyAgregat();
}

void CLibelle::CreateAgregat() {
    // The cast to ILibelle* comes before the pointer is stored, because it is cast back to that
    // same type when fetched; the two must stay alike.
    if (!pGetAgregat()) SetAgregat(static_cast<ILibelle*>(new CILibelle(this)));
}

ILibelle* CLibelle::piGetAgregat() {
    CreateAgregat();
    return static_cast<ILibelle*>(pGetAgregat());
}

int CLibelle::nRelease() { return nReleaseMembre(); }

int CLibelleNew::nRelease() { return CObjet::nRelease(); }

void CLibelle::CopieFrom(const CLibelle& cl) {
    if (this == &cl) return;
    m_clPolice = cl.m_clPolice;
    _Copie(cl);
}

// Only the settings are guarded against a copy onto itself; the font's own copy is called in that
// case too.
void CLibelle::CopieFromAvecFonteLogique(const CLibelle& cl) {
    m_clPolice.CopieAvecFonteLogique(cl.m_clPolice);
    if (this != &cl) _Copie(cl);
}

// Takes the settings but not the font, which each caller copies in its own way. A new setting
// forgotten here would be lost by the copy constructor, by assignment and by both CopieFrom forms.
void CLibelle::_Copie(const CLibelle& cl) {
    m_clCouleurFond = cl.m_clCouleurFond;
    m_eHAlign = cl.m_eHAlign;
    m_eVAlign = cl.m_eVAlign;
    m_rZone = cl.m_rZone;
    m_bMultiligne = cl.m_bMultiligne;
    m_bRetourALaLigne = cl.m_bRetourALaLigne;
    m_eTypeOmbre = cl.m_eTypeOmbre;
    m_clCouleurOmbre = cl.m_clCouleurOmbre;
    m_clCouleurOmbre2 = cl.m_clCouleurOmbre2;
    m_bGereEtCommercial = cl.m_bGereEtCommercial;
    m_nOptionFormat = cl.m_nOptionFormat;
    m_dwModeEllipse = cl.m_dwModeEllipse;
    // The cached height travels with the font, so a copy need not measure its line again.
    m_nHauteur1Ligne = cl.m_nHauteur1Ligne;
    m_nIndentation = cl.m_nIndentation;
    m_nCodePage = cl.m_nCodePage;
}

void CLibelle::s_SetEnvironnement(const STEnvironnementLibelle* pst) { gpstEnvironnement = pst; }

// ---------------------------------------------------------------------------
// Settings

void CLibelle::SetPoliceLibelle(const CLogFont96& st) {
    m_clPolice.SetLogFont(&st);
    // The height belonged to the former font; 0 makes nGetHauteur1LigneTexte measure again.
    m_nHauteur1Ligne = 0;
}

void CLibelle::SetPoliceLibelle(const tagLOGFONTW& st) {
    CLogFont96 stFont;
    // Only the LOGFONTW part is filled; the rest of the CLogFont96 stays as its constructor left
    // it.
    static_cast<tagLOGFONTW&>(stFont) = st;
    SetPoliceLibelle(stFont);
}

void CLibelle::SetPoliceLibelleEcran(const CLogFontEcran& st) {
    m_clPolice.SetLogFontEcran(&st);
    m_nHauteur1Ligne = 0;
}

void CLibelle::GetPoliceLibelle(tagLOGFONTW* pst) const {
    if (pst) *pst = m_clPolice.stGetLogFont();
}

void CLibelle::DiscardFontCache(IContextePolice* piContexte) {
    m_clPolice.DiscardCache(piContexte);
    // Any value that is not above 0 means unknown, so -1 brings a new measure just as 0 does.
    m_nHauteur1Ligne = -1;
}

void CLibelle::SetAlign(EVAlign eV, EHAlign eH) {
    // An alignment of -1 leaves that direction unchanged, so one of the two can be set alone.
    if (static_cast<int>(eV) != -1) m_eVAlign = eV;
    if (static_cast<int>(eH) != -1) m_eHAlign = eH;
}

void CLibelle::DecaleZone(int dx, int dy) { m_rZone = rDecale(m_rZone, dx, dy); }

// Returns the former setting, so that a caller can change it for a while and put it back.
bool CLibelle::SetRetourALaLigne(bool b) {
    const bool bAvant = m_bRetourALaLigne != 0;
    m_bRetourALaLigne = b;
    return bAvant;
}

int CLibelle::nGetCodePage() const {
    // The caption's own code page comes first, then the font context's unless that is -1, then a
    // forced UTF-8. A context that answers 0 ends the search with 0, and the forced setting is not
    // asked.
    if (m_nCodePage != 0) return m_nCodePage;
    if (IContextePolice* pi = m_clPolice.piGetContextePolice()) {
        const int n = pi->nGetCodePageContextePolice();
        if (n != -1) return n;
    }
    if (gpstEnvironnement && gpstEnvironnement->pfnCodePageForce && gpstEnvironnement->pfnCodePageForce() == 65001)
        return 65001;
    return 0;
}

// ---------------------------------------------------------------------------
// Measuring

void CLibelle::GetFormatTexte(CFormatTexte* pFormat) const {
    if (!pFormat) return;
    *pFormat = CFormatTexte(ALIGNH_CENTRE, ALIGNV_CENTRE);
    pFormat->bMultiLigne = m_bMultiligne ? 1 : 0;
    // Wrapping counts only for a multi-line caption; the setting alone has no effect on a single
    // line.
    pFormat->bRetourLigne = m_bMultiligne && m_bRetourALaLigne ? 1 : 0;
    pFormat->SetGereEtCommercial(m_bGereEtCommercial != 0);
    pFormat->eAlignementH = ALIGNH_GAUCHE;
    // The painter's layout starts at the top whatever the caption's vertical alignment, which is
    // applied by placing the rectangle in CalculeRectAligne.
    pFormat->eAlignementV = ALIGNV_HAUT;
    // Centring is passed on in every case, but right alignment only for multi-line text, where
    // each line needs it. A single line keeps left alignment here, its rectangle having been
    // placed by CalcRectAffichage.
    if (m_eHAlign == HALIGN_CENTRE) pFormat->eAlignementH = ALIGNH_CENTRE;
    else if (m_eHAlign == HALIGN_DROITE && m_bMultiligne && !m_bBloqueAlignDroite) pFormat->eAlignementH = ALIGNH_DROITE;
    pFormat->anOption[0] = m_nOptionFormat;
    // The text mode word: a non-zero ellipsis mode.
    if (m_dwModeEllipse != 0) pFormat->anOption[2] = static_cast<int32_t>(m_dwModeEllipse);
}

// On entry the rectangle matters only with flag 1, which lays the text out as wrapped lines in its
// width, whatever the caption's own line settings. On return it starts at 0,0 and holds the size.
// An empty text succeeds with 0 x 0; no painter, no font or a failed measure gives false, also
// with 0 x 0. Other flag bits are ignored.
bool CLibelle::_GetNeededRect(const CInfoDessin& clInfo, const wchar_t* pszTexte, tagRECT* pRect, unsigned dwFlags) const {
    if (!pRect) return false;
    // Kept before the rectangle is cleared, since the same one carries the width in and the size
    // out.
    const tagRECT rDonne = *pRect;
    *pRect = {0, 0, 0, 0};
    // Does not create the painter: a context without one measures nothing, which is why the
    // drawing and native-handle entries ask for it beforehand.
    IPeintre* piPeintre = clInfo.piGetPeintreNoRefNoCreation();
    if (!piPeintre) return false;
    if (bVide(pszTexte)) return true;
    IPolice* piPolice = m_clPolice.piConstruitIPolice(piPeintre);
    if (!piPolice) return false;

    CFormatTexte clFormat;
    GetFormatTexte(&clFormat);
    // Without flag 1 this fixed area serves for the layout, with the caption's own line settings.
    CRectangle2D rMesure(0, 0, 1000, 1000);
    if (dwFlags & 1) {
        rMesure.cx = rDonne.right - rDonne.left;
        rMesure.cy = rDonne.bottom - rDonne.top;
        clFormat.bMultiLigne = 1;
        clFormat.bRetourLigne = 1;
    }
    clInfo.AppliqueOffset(&rMesure);
    const std::wstring sTexte = sTextePeintre(pszTexte, clFormat.bMultiLigne != 0);
    CSize2D clTaille;
    const int nRetour = piPeintre->MesureTexteFormate(piPolice, &clFormat, rMesure, sTexte.c_str(), &clTaille, 0);
    // The font built for this measure is released before the result is tested, so a failure does
    // not leak it.
    piPolice->Release();
    if (nRetour != PNT_OK) return false;
    *pRect = {0, 0, clTaille.cx, clTaille.cy};
    return true;
}

int CLibelle::nGetHauteur1LigneTexte(const CInfoDessin* pclInfo) {
    if (m_nHauteur1Ligne > 0) return m_nHauteur1Ligne;
    // Without a context, the module's scratch painter measures.
    std::optional<CInfoDessinPourCalcTaille> clTemp;
    if (!pclInfo) clTemp.emplace();
    const CInfoDessin& clInfo = pclInfo ? *pclInfo : *clTemp;
    const uint32_t dwEllipse = m_dwModeEllipse;
    // The ellipsis mode goes into the format that GetFormatTexte builds, so it is taken off while
    // the letter is measured and put back right after.
    m_dwModeEllipse = 0;
    tagRECT r{0, 0, 1000, 0};
    _GetNeededRect(clInfo, L"A", &r, 1);
    m_dwModeEllipse = dwEllipse;
    // A failed measure leaves 0 here, which is not taken as a cached height: the next call tries
    // again.
    m_nHauteur1Ligne = r.bottom - r.top;
    return m_nHauteur1Ligne;
}

int CLibelle::nGetNbLigneNeeded(const CInfoDessin& clInfo, const wchar_t* pszTexte, int nLargeur) {
    if (bVide(pszTexte)) return 0;
    // Without a width or without multi-line there is nothing to wrap on, so the text counts as one
    // line.
    if (nLargeur == 0 || !m_bMultiligne) return 1;
    tagRECT r{0, 0, nLargeur, 0};
    _GetNeededRect(clInfo, pszTexte, &r, 1);
    const int nHauteurLigne = nGetHauteur1LigneTexte(&clInfo);
    if (nHauteurLigne <= 0) return 1;
    // A wrapped height of 45 with lines of 15 gives 3; the division drops any remainder.
    return (r.bottom - r.top) / nHauteurLigne;
}

// Mode 1 limits the answer to what the zone can show, mode 2 measures without wrapping, and other
// values wrap to the zone's width when the caption wraps. The size is that of the upright text;
// GetNeededSizePeintre turns it afterwards.
void CLibelle::_GetNeededSizeSansRotation(const CInfoDessin& clInfo, const wchar_t* pszTexte, int* pnLargeur,
                                          int* pnHauteur, unsigned nMode, int nHauteurDefaut) {
    *pnLargeur = *pnHauteur = 0;
    if (bVide(pszTexte)) return;
    const int nLargeurZone = m_rZone.right - m_rZone.left;
    const int nHauteurZone = m_rZone.bottom - m_rZone.top;
    // The width left for the text once the indentation is taken off the zone.
    const int W = nLargeurZone - m_nIndentation;

    // The zone cannot show more lines than it holds, nor a text of 40000
    // characters or more: the zone is the answer, nothing is measured.
    bool bTropLarge = false;
    if (nMode == 1 && m_bMultiligne) {
        const int nHauteurLigne = nGetHauteur1LigneTexte(&clInfo);
        // A zone 60 high with lines of 15 holds 4, so a text with 4 line feeds already fills it.
        // With a zone lower than one line, or an unknown line height, this is 0 and the test below
        // succeeds at once.
        const int nLignes = nHauteurLigne > 0 ? nHauteurZone / nHauteurLigne : 0;
        int nPos = 0;
        const int nCompte = _nGetOccurenceRCAvecMax(pszTexte, nLignes, nMAX_CARACTERES_MESURE, &nPos);
        if (nCompte >= nLignes || nPos > nMAX_CARACTERES_MESURE - 1) {
            *pnLargeur = nLargeurZone;
            *pnHauteur = nHauteurDefaut;
            return;
        }
        // Half the font size per character: a cheap lower bound of the width.
        const long long nTaille =
            std::llabs(static_cast<long long>(m_clPolice.stGetLogFont().lfHeight) * m_clPolice.nGetResolutionPolice() / 96);
        // Here nPos is the length of the whole text, as neither limit was reached. With a font
        // size of 16 and 100 characters the estimate is 800: in a width of 300 the unwrapped
        // measure is skipped.
        bTropLarge = nTaille * nPos / 2 > W;
    }

    // A slanted font is not wrapped, as its lines do not run along the zone's width.
    const bool bRetour = m_bMultiligne && m_bRetourALaLigne && !bPoliceInclinee() && nMode != 2;
    int w = 0, h = 0;
    if (bRetour && bTropLarge) {
        // Not a real width: a value large enough to pass the test for wrapping and to fail the
        // full-stop exception, so that the text is measured wrapped.
        w = W + 1000;
    } else {
        tagRECT r{};
        _GetNeededRect(clInfo, pszTexte, &r, 0);
        w = r.right - r.left, h = r.bottom - r.top;
    }
    if (bRetour && w > W) {
        const size_t nLongueur = std::wcslen(pszTexte);
        // In mode 1, a text too wide for a zone of two lines or less is taken to fill it, which
        // saves the wrapped measure.
        if (nMode == 1 && nHauteurZone <= 2 * nGetHauteur1LigneTexte(&clInfo)) {
            w = W, h = nHauteurZone;
        } else if (w <= W + 2 && nLongueur >= 2 && pszTexte[nLongueur - 1] == L'.' && pszTexte[nLongueur - 2] != L'.' &&
                   !std::wcschr(pszTexte, L'\n')) {
            // A final full stop a pixel or two too wide does not wrap the text.
        } else {
            // Flag 1 within the 5 is what makes this measure wrap, at the width left after the
            // indentation.
            tagRECT r{0, 0, W, nHauteurZone};
            _GetNeededRect(clInfo, pszTexte, &r, 5);
            w = r.right - r.left, h = r.bottom - r.top;
        }
    }
    *pnLargeur = w, *pnHauteur = h;
}

void CLibelle::GetNeededSizePeintre(const CInfoDessin& clInfo, const wchar_t* pszTexte, int* pnLargeur, int* pnHauteur,
                                    unsigned nMode, int nHauteurDefaut) {
    int w = 0, h = 0;
    _GetNeededSizeSansRotation(clInfo, pszTexte, &w, &h, nMode, nHauteurDefaut);
    // The escapement is in tenths of a degree: 450 turns the box by 45 degrees. The turned size is
    // the upright box around the slanted text.
    if (!bVide(pszTexte) && bPoliceInclinee()) TourneBoite(m_clPolice.stGetLogFont().lfEscapement / 10.0, &w, &h);
    if (pnLargeur) *pnLargeur = w;
    if (pnHauteur) *pnHauteur = h;
}

void CLibelle::GetNeededSizeExPeintre(const CInfoDessin& clInfo, const wchar_t* pszTexte, unsigned nMode, int nLargeur,
                                      tagSIZE* pst) {
    if (!pst) return;
    *pst = {0, 0};
    if (bVide(pszTexte)) return;
    tagRECT r{};
    _GetNeededRect(clInfo, pszTexte, &r, 0);
    int w = r.right - r.left, h = r.bottom - r.top;
    // A text with a CR is measured again even when it fits: flag 1 turns CRs into line breaks,
    // which the first measure of a single-line caption does not do.
    if ((nMode & 1) && (nLargeur < w || std::wcschr(pszTexte, L'\r'))) {
        tagRECT rLargeur{0, 0, nLargeur, 0};
        _GetNeededRect(clInfo, pszTexte, &rLargeur, 1);
        // The width answered is the one asked for, not that of the longest line: a text of 150 x
        // 15 wrapped at 100 over two lines gives 100 x 30.
        w = nLargeur, h = rLargeur.bottom - rLargeur.top;
    }
    // Mode 16 asks for the size before rotation, which stGetOfferYTexteIncline needs for the first
    // character.
    if (nMode != 16 && bPoliceInclinee()) TourneBoite(m_clPolice.stGetLogFont().lfEscapement / 10.0, &w, &h);
    *pst = {w, h};
}

tagPOINT CLibelle::stGetOfferYTexteIncline(const CInfoDessin& clInfo, const wchar_t* pszTexte) {
    if (bVide(pszTexte) || !bPoliceInclinee()) return {0, 0};
    const double dAngle = m_clPolice.dGetAngle();
    // A negative angle needs only a shift to the right, by half the font size.
    if (dAngle < 0) return {std::abs(m_clPolice.nGetTaille96Dpi()) / 2, 0};
    const wchar_t szPremier[2] = {pszTexte[0], 0};
    tagSIZE stTexte{}, stPremier{}, stPremierDroit{};
    GetNeededSizeExPeintre(clInfo, pszTexte, 2, 0, &stTexte);
    GetNeededSizeExPeintre(clInfo, szPremier, 2, 0, &stPremier);
    GetNeededSizeExPeintre(clInfo, szPremier, 16, 0, &stPremierDroit);
    const double dSinus = std::sin(dAngle * M_PI / 180.0);
    // The height of the turned text less that of its first turned character, plus the rise over
    // half that character's upright width. At 30 degrees, with a text 80 high and a first
    // character 18 high and 10 wide, it is 2 - 18 + 80 = 64.
    return {0, static_cast<int>(std::fabs(dSinus * (stPremierDroit.cx / 2))) - stPremier.cy + stTexte.cy};
}

void CLibelle::GetNeededRectPeintre(const CInfoDessin& clInfo, const wchar_t* pszTexte, tagRECT* pRect, unsigned dwFlags,
                                    CFenPrincipale* pclFen) {
    if (!pRect) return;
    // Flags 4: a text with graphic markup is measured by the graphic-string
    // interpreter in the window.
    if ((dwFlags & 4) && pszTexte && std::wcschr(pszTexte, L'\x1b')) {
        int w = 0, h = 0;
        CDessinInterpChaine(this, pszTexte).GetDimentionDessin(pclFen, &w, &h);
        CalcRectAffichage(m_rZone, pRect, w, h);
        return;
    }
    // The whole zone less the indentation is the answer when the measure below is skipped.
    int w = m_rZone.right - m_rZone.left - m_nIndentation;
    int h = m_rZone.bottom - m_rZone.top;
    // With flag 1 and a caption aligned left and top, the text starts in the zone's corner
    // whatever its size, so measuring it is saved. Otherwise, flags of exactly 2 on a wrapping
    // caption ask for the unwrapped size.
    if (!((dwFlags & 1) && m_eHAlign == HALIGN_GAUCHE && m_eVAlign == VALIGN_HAUT))
        GetNeededSizePeintre(clInfo, pszTexte, &w, &h, dwFlags == 2 && m_bRetourALaLigne ? 2 : 0, 0);
    CalcRectAffichage(m_rZone, pRect, w, h);
}

void CLibelle::CalcRectAffichage(const tagRECT& rZone, tagRECT* pResultat, int nLargeur, int nHauteur) const {
    tagRECT r = rZone;
    if (m_eHAlign == HALIGN_DROITE) {
        // Right alignment takes the indentation from the right edge, plus one pixel that the width
        // gets back: in 0..100 with an indentation of 5 and a width of 30, the edge becomes 94 and
        // the width 31. The other alignments take it from the left.
        r.right -= m_nIndentation + 1;
        ++nLargeur;
    } else {
        r.left += m_nIndentation;
    }
    CalculeRectAligne(r, m_eHAlign, m_eVAlign, nLargeur, nHauteur, pResultat);
}

// ---------------------------------------------------------------------------
// Drawing

void CLibelle::DrawPeintre(CInfoDessin& clInfo, const wchar_t* pszTexte, int bGrise, tagRECT* prUtilise) {
    // The painter is made first: a paint event's context has none yet, and
    // the rectangle is measured through it.
    if (!clInfo.piGetPeintreNoRef(nullptr)) return;
    tagRECT rc{};
    GetNeededRectPeintre(clInfo, pszTexte, &rc, 1, nullptr);
    _DrawPeintreRect(clInfo, pszTexte, bGrise, rc, prUtilise, 0);
}

// Steps shared by DrawPeintre and the background-zone drawing: the
// rectangle grown when greyed and clipped to the zone (its right edge nDecale
// pixels in while clipping), then drawn greyed, in colour or with its shadow.
void CLibelle::_DrawPeintreRect(CInfoDessin& clInfo, const wchar_t* pszTexte, int bGrise, tagRECT rc,
                                tagRECT* prUtilise, int nDecaleDroite) {
    // The embossed copy lies one pixel right and down. The growth comes before the clipping, so it
    // cannot push the rectangle out of the zone.
    if (bGrise) ++rc.right, ++rc.bottom;
    rc.left = std::max(rc.left, m_rZone.left);
    rc.top = std::max(rc.top, m_rZone.top);
    rc.right = std::min(rc.right, m_rZone.right);
    rc.bottom = std::min(rc.bottom, m_rZone.bottom);
    // The caller gets the clipped rectangle, before the right edge is moved for the drawing.
    if (prUtilise) *prUtilise = rc;
    rc.right += nDecaleDroite;
    // A slanted text is drawn even when its rectangle is judged out of sight.
    if (!clInfo.bRectVisible(&rc) && !bPoliceInclinee()) return;
    // Shadow and greying do not combine: a greyed text is drawn without its shadow.
    if (!bGrise && m_eTypeOmbre != 0) {
        _DrawInternalOmbre(clInfo, pszTexte, &rc);
        return;
    }
    if (!bVide(pszTexte)) _DrawStrGrayOrColor(clInfo, pszTexte, &rc, bGrise);
}

void CLibelle::DrawPeintreAvecSupportChaineGraph(CInfoDessin& clInfo, const wchar_t* pszTexte, CFenPrincipale* pclFen,
                                                 int bGrise) {
    // A text with the escape character is the graphic-string interpreter's,
    // drawn in the window, aligned and clipped to the zone.
    if (!bVide(pszTexte) && std::wcschr(pszTexte, L'\x1b')) {
        CDessinInterpChaine(this, pszTexte)
            .DessinPeintre(clInfo, pclFen, CDessinInterpChaine::DESSIN_ALIGNE | CDessinInterpChaine::DESSIN_CLIP);
        return;
    }
    DrawPeintre(clInfo, pszTexte, bGrise);
}

// Draws in the rectangle as given: no alignment, no clipping to the zone, no visibility test and
// no shadow. Callers place it first.
void CLibelle::DrawInternalPeintre(CInfoDessin& clInfo, const wchar_t* pszTexte, const tagRECT* pRect, int bGrise) {
    if (!bVide(pszTexte)) _DrawStrGrayOrColor(clInfo, pszTexte, pRect, bGrise);
}

void CLibelle::DrawInternalPeintreAvecSupportChaineGraph(CInfoDessin& clInfo, const wchar_t* pszTexte,
                                                         CFenPrincipale* pclFen, const tagRECT* pRect, int bGrise) {
    // As DrawPeintreAvecSupportChaineGraph, the interpreter kept inside the
    // rectangle.
    if (!bVide(pszTexte) && std::wcschr(pszTexte, L'\x1b')) {
        CDessinInterpChaine clDessin(this, pszTexte);
        // Without a rectangle the caption's zone bounds the text.
        clDessin.SetModeRespecteZone(true, pRect ? pRect : &m_rZone);
        clDessin.DessinPeintre(clInfo, pclFen, CDessinInterpChaine::DESSIN_ALIGNE);
        return;
    }
    DrawInternalPeintre(clInfo, pszTexte, pRect, bGrise);
}

void CLibelle::DrawInternalScroll(CInfoDessin& clInfo, const wchar_t* pszTexte, const tagRECT* pRect, int bGrise) {
    if (bVide(pszTexte)) return;
    if (!bGrise && m_eTypeOmbre != 0) _DrawInternalOmbre(clInfo, pszTexte, pRect);
    else DrawInternalPeintre(clInfo, pszTexte, pRect, bGrise);
}

void CLibelle::_DrawStrGrayOrColor(CInfoDessin& clInfo, const wchar_t* pszTexte, const tagRECT* pRect, int bGrise) {
    // Tested before the greyed drawing too, so a caption whose text has no colour stays invisible
    // when greyed, although greying uses colours of its own.
    if (bSansCouleur(clGetCouleur())) return;
    if (bGrise) _DrawInternalGrayed(clInfo, pszTexte, pRect);
    else _DrawInternalColor(clInfo, pszTexte, pRect, clGetCouleur());
}

// Where the plain and the greyed drawing and each shadow pass end. The colour is a parameter, so
// that one caption can be drawn several times in different colours without changing its font.
void CLibelle::_DrawInternalColor(CInfoDessin& clInfo, const wchar_t* pszTexte, const tagRECT* pRect, CCouleur cl) {
    if (bVide(pszTexte) || bSansCouleur(cl)) return;
    IPeintre* piPeintre = clInfo.piGetPeintreNoRef(nullptr);
    if (!piPeintre) return;
    CFormatTexte clFormat;
    GetFormatTexte(&clFormat);
    clFormat.clCouleur = cl;
    // Without a rectangle the text goes into this fixed area, and the context's offset is not
    // applied.
    CRectangle2D r(0, 0, 10000, 10000);
    if (pRect) {
        r = CRectangle2D(*pRect);
        clInfo.AppliqueOffset(&r);
    }
    IPolice* piPolice = m_clPolice.piConstruitIPolice(piPeintre);
    if (!piPolice) return;
    // A slanted font takes this branch even when multi-line, so its line ends are passed on
    // unchanged.
    if (!m_bMultiligne || bPoliceInclinee()) {
        // One line: drawn from its top-left point, unless the painter's
        // layout is needed ('&', UTF-8, tabs, an ellipsis).
        if (m_bGereEtCommercial || nGetCodePage() == 65001 || std::wcschr(pszTexte, L'\t') || m_dwModeEllipse != 0)
            piPeintre->DessineTexte(piPolice, &clFormat, pszTexte, r);
        else
            piPeintre->DessineTexteAuPoint(piPolice, &clFormat, pszTexte, CPoint2D(r.x, r.y));
    } else {
        // Kept in a local so that the characters handed to the painter stay valid for the whole
        // call.
        const std::wstring sTexte = sLignesLF(pszTexte);
        piPeintre->DessineTexte(piPolice, &clFormat, sTexte.c_str(), r);
    }
    piPolice->Release();
}

void CLibelle::_DrawInternalGrayed(CInfoDessin& clInfo, const wchar_t* pszTexte, const tagRECT* pRect) {
    if (gpstEnvironnement && gpstEnvironnement->pfnGrisagePlat && gpstEnvironnement->pfnGrisagePlat()) {
        // Where the environment asks for flat greying, a single pass in mid grey replaces the
        // embossing.
        _DrawInternalColor(clInfo, pszTexte, pRect, CCouleur(0x808080));
        return;
    }
    // Embossed: a light copy one pixel right and down under the dark text.
    const tagRECT r = pRect ? *pRect : tagRECT{0, 0, 10000, 10000};
    tagRECT rClair{r.left + 1, r.top + 1, r.right, r.bottom + 1};
    // The left edge moved by one, so the right edge must follow for a multi-line text: the two
    // copies then have the same width and break at the same words. For 0..50 the light copy takes
    // 1..51; a single line keeps 1..50.
    if (m_bMultiligne) ++rClair.right;
    _DrawInternalColor(clInfo, pszTexte, &rClair, CCouleur::Sys3DClair);
    _DrawInternalColor(clInfo, pszTexte, &r, CCouleur::Sys3DFonce);
}

void CLibelle::_DrawInternalOmbre(CInfoDessin& clInfo, const wchar_t* pszTexte, const tagRECT* pRect) {
    if (bVide(pszTexte)) return;
    // Shifts for types 1 to 12, read at the type less one. Types 1 to 4 are the four diagonals, 5
    // to 8 the same diagonals again, and 9 to 12 below, above, left and right.
    static constexpr int anDx[12] = {1, -1, -1, 1, 1, -1, -1, 1, 0, 0, -1, 1};
    static constexpr int anDy[12] = {1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 0, 0};
    const tagRECT r = pRect ? *pRect : tagRECT{0, 0, 10000, 10000};
    const int t = m_eTypeOmbre;
    if (t >= 1 && t <= 12) {
        const int dx = anDx[t - 1], dy = anDy[t - 1];
        // These types add a second shadow on the opposite side: type 5 puts the second colour one
        // pixel up and left, and the first one pixel down and right.
        if (t >= 5 && t <= 8) {
            const tagRECT r2 = rDecale(r, -dx, -dy);
            _DrawInternalColor(clInfo, pszTexte, &r2, m_clCouleurOmbre2);
        }
        const tagRECT r1 = rDecale(r, dx, dy);
        _DrawInternalColor(clInfo, pszTexte, &r1, m_clCouleurOmbre);
    } else if (t == 13) {
        // An outline: left, right, up, down.
        static constexpr int anContour[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& d : anContour) {
            const tagRECT r1 = rDecale(r, d[0], d[1]);
            _DrawInternalColor(clInfo, pszTexte, &r1, m_clCouleurOmbre);
        }
    } else {
        // Any other type draws the shadow colour at the text's own place, where the text then
        // covers it.
        _DrawInternalColor(clInfo, pszTexte, &r, m_clCouleurOmbre);
    }
    const CCouleur clFond = m_clCouleurFond;
    m_clCouleurFond = CCouleur::Transparent;
    // The text comes last so that it lies over its shadows.
    _DrawInternalColor(clInfo, pszTexte, &r, clGetCouleur());
    m_clCouleurFond = clFond;
}

void CLibelle::DrawWithBackGroundZone(CInfoDessin& clInfo, const wchar_t* pszTexte, int bGrise, const tagRECT& rMarges) {
    // Margins widen only the filled area: positive ones push each side outwards. The text is still
    // clipped to the caption's own zone.
    const tagRECT rZone{m_rZone.left - rMarges.left, m_rZone.top - rMarges.top, m_rZone.right + rMarges.right,
                        m_rZone.bottom + rMarges.bottom};
    IPeintre* piPeintre = clInfo.piGetPeintreNoRef(nullptr);
    if (!piPeintre) return;
    // The fill does not depend on the text, so an empty caption still paints its background.
    auto Remplit = [&] {
        CRectangle2D r(rZone);
        clInfo.AppliqueOffset(&r);
        const CBrosse clBrosse(m_clCouleurFond);
        piPeintre->RemplitRectangle(&clBrosse, nullptr, r);
    };
    if (bVide(pszTexte)) {
        Remplit();
        return;
    }
    tagRECT rc{};
    GetNeededRectPeintre(clInfo, pszTexte, &rc, 0, nullptr);
    // A leading W in Arial overhangs its box: two pixels in while clipping.
    const wchar_t* pszFace = m_clPolice.GetNomPolice();
    // Only the first five letters of the face name are compared, in either case, so longer names
    // that begin with Arial count too. The length test comes first, so no character past the end
    // is read.
    const bool bDecale = pszTexte[0] == L'W' && std::wcslen(pszFace) >= 5 && std::towupper(pszFace[0]) == L'A' &&
                         std::towupper(pszFace[1]) == L'R' && std::towupper(pszFace[2]) == L'I' &&
                         std::towupper(pszFace[3]) == L'A' && std::towupper(pszFace[4]) == L'L';
    if (bDecale) rc.right -= 2;
    if (bGrise) ++rc.right, ++rc.bottom;
    rc.left = std::max(rc.left, m_rZone.left);
    rc.top = std::max(rc.top, m_rZone.top);
    rc.right = std::min(rc.right, m_rZone.right);
    rc.bottom = std::min(rc.bottom, m_rZone.bottom);
    // Gives the two pixels back after clipping, so the W may pass the zone: with a zone ending at
    // 100 and a text ending at 110, the edge goes to 108, is clipped to 100 and ends at 102.
    if (bDecale) rc.right += 2;
    if (bGrise || m_eTypeOmbre == 0) {
        // The background goes first, since filling after the text would cover it.
        Remplit();
        DrawInternalPeintre(clInfo, pszTexte, &rc, bGrise);
    } else {
        _DrawInternalOmbre(clInfo, pszTexte, &rc);
    }
}

// ---------------------------------------------------------------------------
// Record

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CLibelle& cl) {
    // The order is the one DeserialiseLibelle reads: five words, the font, then five words. A
    // field added or moved here must change there too, along with the byte counts kept around the
    // font. The zone, the indentation and the ellipsis mode are not written.
    clBuffer << nTAG_LIBELLE << cl.m_clCouleurFond.nGetValeur() << uint32_t(0) << static_cast<int32_t>(cl.m_eHAlign)
             << static_cast<int32_t>(cl.m_eVAlign);
    clBuffer << cl.m_clPolice;
    clBuffer << cl.m_bMultiligne << cl.m_eTypeOmbre << cl.m_clCouleurOmbre.nGetValeur()
             << cl.m_clCouleurOmbre2.nGetValeur() << int32_t(cl.m_clPolice.bUnitDemiKM() ? 1 : 0);
    return clBuffer;
}

namespace {
// The last caption record read on this thread, as bytes, and the fields it
// set. A button's states and a window's controls repeat their captions: a
// record equal to the last one is taken again, its font read again from
// its bytes (CPolice takes that one again in turn). Only a record of tag
// 603 or above is kept (it sets every field), and only when its font was
// read from its own bytes alone: not a marked face name read in the older
// form, whose reading depends on what follows.
struct STLibelleLu {
    // A longer record is read as usual but not kept.
    uint8_t aby[192];
    // 0 means that no record is kept.
    size_t n = 0;
    // Part of the comparison, because the font is read with this flag: the same bytes under
    // another flag are not the same reading.
    EFlagMigre20 eFlag{};
    // Where the font starts and ends, counted from the start of the record, so that they hold
    // wherever the record is found again.
    size_t nDebutPolice = 0, nFinPolice = 0;
    CLibelle::STChampsLus st{};
    int nDemiKM = -1;
};
// One for each thread, so it is read and replaced without a lock.
thread_local STLibelleLu tgstLibelleLu;
constexpr size_t nOCTETS_AVANT_POLICE = 20;   // tag, background, reserved word, alignments
constexpr size_t nOCTETS_APRES_POLICE = 20;  // lines, shadow and its colours, half units
}  // namespace

// Tries the kept record first, then reads field by field according to the tag. Apart from the
// font, the caption's fields change only once the whole record has been read; one cut short leaves
// the buffer at its end and throws.
void CLibelle::DeserialiseLibelle(CKVBuffer& clBuffer, EFlagMigre20 eFlag, int* pnDemiKM) {
    const size_t nDebut = clBuffer.nGetOffset();
    STLibelleLu& sLu = tgstLibelleLu;
    // The bytes of a coded buffer cannot be compared or kept as they lie, so it takes the usual
    // reading.
    const bool bClair = !clBuffer.bEstCode();
    if (bClair && sLu.n != 0 && sLu.eFlag == eFlag && clBuffer.nGetRemaining() >= sLu.n &&
        std::memcmp(clBuffer.pbyGetPosition(), sLu.aby, sLu.n) == 0) {
        const CLogFont96 stAvant = m_clPolice.stGetLogFont();
        const CCouleur clAvant = m_clPolice.clGetCouleur();
        clBuffer.SeekNoResize(static_cast<long>(nDebut + sLu.nDebutPolice), CKVBuffer::eBUFFER_SEEK_DEBUT);
        // The font must also end where it ended before; any other length means that these bytes
        // were read differently, and the kept fields are dropped.
        if (m_clPolice.bDeserialisePoliceEtMigre(clBuffer, eFlag) && clBuffer.nGetOffset() == nDebut + sLu.nFinPolice) {
            _AppliqueChampsLus(sLu.st);
            if (pnDemiKM) *pnDemiKM = sLu.nDemiKM;
            // The font reading stopped before the last fields; this steps over them to the end of
            // the record, where the usual reading would have stopped.
            clBuffer.SeekNoResize(static_cast<long>(nDebut + sLu.n), CKVBuffer::eBUFFER_SEEK_DEBUT);
            return;
        }
        // Not as it was read before: the usual reading.
        m_clPolice.SetLogFont(&stAvant);
        m_clPolice.SetCouleur(clAvant);
        clBuffer.SeekNoResize(static_cast<long>(nDebut), CKVBuffer::eBUFFER_SEEK_DEBUT);
    }
    auto Court = [&](unsigned nAttendu) {
        // The count is taken before the move to the end, which would otherwise make it the length
        // of the rest of the buffer.
        const size_t nLu = clBuffer.nGetOffset() - nDebut;
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nLu), nAttendu);
    };
    auto Lit = [&](unsigned nAttendu) {
        uint32_t n = 0;
        // A plain buffer with the word in it is read in place (no call).
        if (!clBuffer.bEstCode() && clBuffer.nGetRemaining() >= 4) {
            clBuffer.xGetValeur(n);
            return n;
        }
        if (!clBuffer.Get(&n, 4)) Court(nAttendu);
        return n;
    };
    // -1 means that the record does not give its half-unit setting; it is set before any read that
    // can throw.
    if (pnDemiKM) *pnDemiKM = -1;
    uint32_t dwTag = Lit(4);
    const bool bTag = dwTag >= nTAG_LIBELLE_MIN && dwTag <= nTAG_LIBELLE_MAX;
    if (!bTag) {
        // An older record without tag: that word was its background colour.
        clBuffer.SeekNoResize(static_cast<long>(nDebut), CKVBuffer::eBUFFER_SEEK_DEBUT);
        // With 0, the tests on the tag below skip the fields that only tagged records have.
        dwTag = 0;
    }
    // Serves only for the error thrown when the record is too short; it does not bound the
    // reading.
    const unsigned nAttendu = dwTag >= 603 ? 44 : dwTag >= 602 ? 40 : dwTag ? 28 : 16;
    const uint32_t nFond = Lit(nAttendu);
    Lit(nAttendu);  // reserved word
    const int32_t nHAlign = static_cast<int32_t>(Lit(nAttendu));
    const int32_t nVAlign = static_cast<int32_t>(Lit(nAttendu));

    // The font is read in place; a record cut short afterwards puts it back.
    const CLogFont96 stAvant = m_clPolice.stGetLogFont();
    const CCouleur clAvant = m_clPolice.clGetCouleur();
    if (!m_clPolice.bDeserialisePoliceEtMigre(clBuffer, eFlag)) Court(nAttendu);
    // What a record leaves out: without a tag the caption keeps its multi-line setting, and below
    // 602 it loses its shadow but keeps its shadow colours.
    int32_t bMulti = m_bMultiligne, nOmbre = 0;
    uint32_t nOmbre1 = m_clCouleurOmbre.nGetValeur(), nOmbre2 = m_clCouleurOmbre2.nGetValeur();
    int nDemi = -1;
    try {
        if (dwTag) bMulti = static_cast<int32_t>(Lit(nAttendu));
        if (dwTag >= 602) {
            nOmbre = static_cast<int32_t>(Lit(nAttendu));
            nOmbre1 = Lit(nAttendu);
            nOmbre2 = Lit(nAttendu);
        }
        if (dwTag >= 603) nDemi = Lit(nAttendu) != 0 ? 1 : 0;
    } catch (...) {
        // Only the font has to be put back, as the other fields are still in locals at this point.
        m_clPolice.SetLogFont(&stAvant);
        m_clPolice.SetCouleur(clAvant);
        throw;
    }
    // No read is left that could fail, so the caption takes the whole record at once.
    m_clCouleurFond = CCouleur(nFond);
    m_eHAlign = static_cast<EHAlign>(nHAlign);
    m_eVAlign = static_cast<EVAlign>(nVAlign);
    m_bMultiligne = bMulti;
    m_eTypeOmbre = nOmbre;
    m_clCouleurOmbre = CCouleur(nOmbre1);
    m_clCouleurOmbre2 = CCouleur(nOmbre2);
    // The font may have changed, so its line must be measured again.
    m_nHauteur1Ligne = 0;
    if (pnDemiKM) *pnDemiKM = nDemi;
    // Dropped before the tests below, so that a record that is not kept does not leave the one
    // before it in place.
    sLu.n = 0;
    const size_t n = clBuffer.nGetOffset() - nDebut;
    // Kept only when read from a plain buffer, with a tag of 603 or more and a length between 72
    // and 192 bytes.
    if (!bClair || clBuffer.bEstCode() || dwTag < nTAG_LIBELLE || n > sizeof sLu.aby ||
        n < nOCTETS_AVANT_POLICE + nOCTETS_APRES_POLICE + 32)
        return;
    const uint8_t* p = clBuffer.pbyGetData() + nDebut;
    // The font is what lies between the two fixed parts: in a record of 140 bytes, from 20 to 120.
    const size_t nDebutPolice = nOCTETS_AVANT_POLICE, nFinPolice = n - nOCTETS_APRES_POLICE;
    if (!CPolice::sbLueDeSesOctets(p + nDebutPolice, nFinPolice - nDebutPolice)) return;
    std::memcpy(sLu.aby, p, n);
    sLu.eFlag = eFlag;
    sLu.nDebutPolice = nDebutPolice;
    sLu.nFinPolice = nFinPolice;
    sLu.st = _stChampsLus();
    sLu.nDemiKM = nDemi;
    // Set last: until then the kept record counts as empty, so a half-filled one cannot be
    // matched.
    sLu.n = n;
}

// ---------------------------------------------------------------------------
// Aggregate: the native-handle forms

void CILibelle::Draw(void* hDC, const wchar_t* pszTexte, int bGrise, tagRECT* prUtilise) {
    // The drawing context wraps the native device for this one call.
    CInfoDessin clInfo(hDC);
    m_pclLibelle->DrawPeintre(clInfo, pszTexte, bGrise, prUtilise);
}

void CILibelle::DrawInternal(void* hDC, const wchar_t* pszTexte, tagRECT* pr, int bGrise) {
    CInfoDessin clInfo(hDC);
    m_pclLibelle->DrawInternalPeintre(clInfo, pszTexte, pr, bGrise);
}

void CILibelle::GetNeededRect(void* hDC, const wchar_t* pszTexte, tagRECT* pr, unsigned dwFlags) {
    CInfoDessin clInfo(hDC);
    // Creates the painter, as the measure does not do it and would answer 0 x 0 for lack of one.
    clInfo.piGetPeintreNoRef(nullptr);
    m_pclLibelle->GetNeededRectPeintre(clInfo, pszTexte, pr, dwFlags, nullptr);
}

void CILibelle::GetNeededSizeEx(void* hDC, const wchar_t* pszTexte, unsigned nMode, int nLargeur, tagSIZE* pst) {
    CInfoDessin clInfo(hDC);
    // The painter must exist before this measure too.
    clInfo.piGetPeintreNoRef(nullptr);
    m_pclLibelle->GetNeededSizeExPeintre(clInfo, pszTexte, nMode, nLargeur, pst);
}
