/*
 * Interprets text that mixes plain characters with commands, each opened by ESC (27) and one
 * letter, and draws it, measures it or reduces it to plain text. One walk, _ParcourtChaine, serves
 * all three: it gathers characters into a run, flushes the run before a command, then lets
 * _pszCommande change the cursor, colours or font. The mode given to the walk decides what each
 * step does, and STParcours carries the state of that walk. The cursor, the working label and the
 * saved font live in the object, so the public operations put back much of what a walk disturbs.
 * Framed sub-texts go to a nested interpreter, down to a depth of MAX_IMBRICATION.
 */
#include "gui/habillage/DessinInterpChaine.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <string>

#include "base/abi/IPeintre.h"
#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "gui/draw/FondDegrade.h"
#include "gui/draw/InfoDessin.h"
#include "gui/habillage/ChaineGraphique.h"

namespace {

constexpr wchar_t ESC_IC = 27;
constexpr wchar_t DELIM_SOUS_TEXTE = 30;

// One table shared by all interpreters. The pointer is stored as given, so the table must stay
// alive while it is set. Null is allowed: _nEcran then leaves values unscaled.
const CDessinInterpChaine::STCrochetsFenetre* gpstCrochetsIC = nullptr;

// Takes a long long so that callers can add two ints without overflow before the result is brought
// back into -nMax..nMax.
int nSatureIC(long long n, int nMax) { return n > nMax ? nMax : n < -nMax ? -nMax : static_cast<int>(n); }

bool bChiffreIC(wchar_t c) { return c >= L'0' && c <= L'9'; }

// An optionally signed decimal number at p, saturated at +-nMax however many
// digits follow. *pbChiffre: whether a digit was read (a sign alone reads
// nothing and is not consumed).
const wchar_t* pszLitNombreIC(const wchar_t* p, int* pn, bool* pbChiffre, int nMax = CDessinInterpChaine::MAX_UNITES) {
    const wchar_t* q = p;
    bool bNegatif = false;
    if (*q == L'+' || *q == L'-') bNegatif = *q++ == L'-';
    long long n = 0;
    bool b = false;
    for (; bChiffreIC(*q); ++q) {
        b = true;
        // Digits stop being added once n is above nMax, so n stays below about ten times nMax and
        // cannot overflow, yet the loop still consumes the whole number. With nMax 1000, "123456"
        // stops at 1234 and is then saturated to 1000.
        if (n <= nMax) n = n * 10 + (*q - L'0');
    }
    *pbChiffre = b;
    if (!b) {
        *pn = 0;
        // Answers p, not q, so a sign without digits is left for the caller to handle.
        return p;
    }
    *pn = nSatureIC(bNegatif ? -n : n, nMax);
    return q;
}

// A numeric field inside parentheses: a number, then any other characters up
// to the next comma or the closing character. *pbPresent is false for an
// empty field or -1 (the field's default). The answer points at the comma or
// the closing character, or at the terminator.
const wchar_t* pszChampIC(const wchar_t* p, int* pn, bool* pbPresent, wchar_t cFin) {
    // On "12abc,5" this reads 12, skips "abc" and answers the comma. For -1 the value itself stays
    // in *pn and only the flag says default, so a caller that ignores the flag works with -1.
    bool bChiffreLu = false;
    p = pszLitNombreIC(p, pn, &bChiffreLu);
    *pbPresent = bChiffreLu && *pn != -1;
    while (*p && *p != L',' && *p != cFin) ++p;
    return p;
}

// Only the text is folded to upper case, so pszMot must be given in capitals. The end of the text
// differs from any letter of pszMot, which stops the loop before it reads past the terminator.
bool bDebutSansCasseIC(const wchar_t* p, const wchar_t* pszMot) {
    for (; *pszMot; ++p, ++pszMot)
        if (static_cast<wchar_t>(std::towupper(static_cast<wint_t>(*p))) != *pszMot) return false;
    return true;
}

// Must stay in step with the switch in _pszCommande. For a letter missing here the walk drops the
// ESC and keeps the letter as text, without calling _pszCommande at all.
bool bCommandeIC(wchar_t c) {
    switch (c) {
    case L'A': case L'B': case L'C': case L'D': case L'E': case L'F': case L'K': case L'L':
    case L'P': case L'R': case L'T': case L'V': case L'X': case L'Y':
        return true;
    default:
        return false;
    }
}

const wchar_t* pszFinIC(const wchar_t* p) { return p + std::wcslen(p); }

// The next ESC K after p, or null.
const wchar_t* pszFinCacheIC(const wchar_t* p) {
    for (; *p; ++p)
        if (p[0] == ESC_IC && p[1] == L'K') return p;
    return nullptr;
}

}  // namespace

// State of one walk: _ParcourtChaine creates it and passes it by reference to the handlers. A
// nested sub-text gets its own, so its line height and widths do not mix with those of the outer
// text.
struct CDessinInterpChaine::STParcours {
    int nMode = MODE_TOUT;
    unsigned nFlags = 0;
    CTString* psSortie = nullptr;
    int nXDebut = 0;
    int nYDebut = 0;
    int nHauteurLigne = 0;  // tallest run of the current line
    int nLargeurMax = 0;    // widest extent from the start
    // Where a search for a closing ESC K, or for the sub-text's closing pair
    // (30 and ')'), already found none up to the end: later searches from
    // there on stop at once, so that many unclosed commands stay linear.
    const wchar_t* pszSansFinCache = nullptr;
    const wchar_t* pszSansFinSousTexte = nullptr;
    // Measuring satisfies neither bDessine nor bDegrades, yet the handlers still move the cursor
    // in that mode. This is what keeps the measured extent in line with the drawn one.
    bool bDessine() const { return nMode == MODE_TOUT || nMode == MODE_SAUF_DEGRADES; }
    bool bDegrades() const { return nMode == MODE_TOUT || nMode == MODE_DEGRADES; }
    bool bTexte() const { return nMode == MODE_TEXTE; }
    bool bMesure() const { return nMode == MODE_MESURE; }
};

void CDessinInterpChaine::s_SetCrochetsFenetre(const STCrochetsFenetre* pst) { gpstCrochetsIC = pst; }
const CDessinInterpChaine::STCrochetsFenetre* CDessinInterpChaine::s_pstGetCrochetsFenetre() { return gpstCrochetsIC; }

// m_clLibelle is a working copy that the F, T and P commands modify. The label passed in is kept
// by pointer as well, because colour codes 1 and 2 read its colours, so it must outlive the
// interpreter.
CDessinInterpChaine::CDessinInterpChaine(const CLibelle* pclLibelle, const wchar_t* pszTexte)
    : m_pszTexte(pszTexte ? pszTexte : L""), m_pclLibelleOrigine(pclLibelle) {
    if (pclLibelle) m_clLibelle.CopieFrom(*pclLibelle);
}

CDessinInterpChaine::~CDessinInterpChaine() = default;

IPeintre* CDessinInterpChaine::vpiGetPeintre() {
    IPeintre* pi = m_pclInfo ? m_pclInfo->piGetPeintreNoRef(nullptr) : nullptr;
    _SelectionneCourants(pi);
    return pi;
}

void CDessinInterpChaine::SetModeRespecteZone(bool bActif, const tagRECT* prZone) {
    m_bRespecteZone = bActif;
    // Without prZone the label's zone at this moment is taken; a later change of the label's zone
    // does not alter it.
    m_rRespecteZone = prZone ? *prZone : m_clLibelle.rGetZone();
}

int CDessinInterpChaine::_nEcran(int nValeur) const {
    // Saturated before the hook, so that it receives a bounded value, and again after it, since
    // scaling can enlarge the value. Callers rely on this bound when they add the result to a zone
    // edge.
    nValeur = nSatureIC(nValeur, MAX_UNITES);
    if (m_pclFen && gpstCrochetsIC && gpstCrochetsIC->pfnConvertit96VersEcran)
        nValeur = nSatureIC(gpstCrochetsIC->pfnConvertit96VersEcran(m_pclFen, nValeur), MAX_UNITES);
    return nValeur;
}

tagRECT CDessinInterpChaine::_rcZone() const { return m_clLibelle.rGetZone(); }

int CDessinInterpChaine::_nHauteur1Ligne() { return m_clLibelle.nGetHauteur1LigneTexte(m_pclInfo); }

void CDessinInterpChaine::_SauvePolice() {
    // Only the first change of a walk saves the font. After several P commands the saved font is
    // still the one from before the first, which _RestaurePolice puts back in one go.
    if (m_bPoliceChangee) return;
    m_stPoliceSauvee = m_clLibelle.clGetPolice().stGetLogFont();
    m_bPoliceChangee = true;
}

void CDessinInterpChaine::_RestaurePolice() {
    if (!m_bPoliceChangee) return;
    m_clLibelle.SetPoliceLibelle(m_stPoliceSauvee);
    m_bPoliceChangee = false;
}

void CDessinInterpChaine::_AddSeperatorESC(STParcours& st) {
    if (!st.psSortie || (st.nFlags & SUPPRIME_SANS_SEPARATEUR)) return;
    const long n = st.psSortie->nTaille();
    // No separator is put at the start of the output or after another one. "AB", two commands in a
    // row and "CD" thus give "AB", one ESC and "CD".
    if (n == 0 || st.psSortie->cGetChar(n - 1) == ESC_IC) return;
    const wchar_t sz[2] = {ESC_IC, 0};
    st.psSortie->Add(sz);
}

// ---------------------------------------------------------------------------
// Runs of text

void CDessinInterpChaine::_MesureRun(const wchar_t* psz, int* pnLargeur, int* pnHauteur, bool bDansZone) {
    // Needs m_pclInfo. In zone mode the wrapping width is what remains between the cursor and the
    // zone's right edge, held at 0 when the cursor is already beyond it.
    tagSIZE stTaille{};
    if (bDansZone)
        m_clLibelle.GetNeededSizeExPeintre(*m_pclInfo, psz, 1, std::max(0, m_rRespecteZone.right - m_nX), &stTaille);
    else m_clLibelle.GetNeededSizeExPeintre(*m_pclInfo, psz, 0, 0, &stTaille);
    *pnLargeur = stTaille.cx;
    *pnHauteur = stTaille.cy;
}

int CDessinInterpChaine::_nAfficheLigne(STParcours& st, const wchar_t* pszDebut, const wchar_t* pszFinLigne,
                                        bool* pbRetour) {
    *pbRetour = false;
    // The measuring and drawing calls take a terminated string, while the caller passes a range
    // inside a longer run, hence the copy.
    const std::wstring s(pszDebut, pszFinLigne);
    if (s.empty() || !m_pclInfo) return 0;
    const bool bDansZone = m_bRespecteZone && m_clLibelle.bGetMultiligne();
    int w = 0, h = 0;
    _MesureRun(s.c_str(), &w, &h, bDansZone);
    const int nUneLigne = _nHauteur1Ligne();
    // Higher than one line means that a multi-line label has wrapped the run. The cursor must then
    // go below the whole block instead of to the right of its widest line.
    const bool bCoupe = m_clLibelle.bGetMultiligne() && h > nUneLigne;
    if (st.bDessine()) {
        const tagRECT rZone = _rcZone();
        tagRECT r{m_nX, m_nY, m_nX + w, m_nY + h};
        const int nOption = m_clLibelle.nGetOptionFormatTexte();
        if (nOption != 0 && nOption != 1) r.right = std::max(r.right, rZone.right);
        if (bDansZone) r = m_rRespecteZone;
        // A run outside the visible area is not painted, but the cursor and extents below are
        // still updated, so the runs after it land in the right place.
        if (m_pclInfo->bRectVisible(&r)) {
            const CCouleur clFond = m_clLibelle.clGetCouleurFond();
            // The background is filled first, under the text, and only when a real colour is set.
            // A transparent or undefined background leaves what is already drawn, such as a
            // gradient.
            if (!bSansCouleurTrace(clFond) && clFond.nGetValeur() != COULEUR_INDEFINIE)
                Rectangle(r.left, r.top, r.right, r.bottom, clFond, CCouleur(0xFFFFFFFFu));
            const EHAlign eH = m_clLibelle.eGetHAlign();
            const EVAlign eV = m_clLibelle.eGetVAlign();
            // In zone mode the rectangle is the whole zone, so the label's own alignment is
            // replaced by top left for this call. It is put back at once because later runs and
            // commands read it.
            if (bDansZone) m_clLibelle.SetAlign(VALIGN_HAUT, HALIGN_GAUCHE);
            m_clLibelle.DrawInternalPeintre(*m_pclInfo, s.c_str(), &r, 0);
            if (bDansZone) m_clLibelle.SetAlign(eV, eH);
        }
    }
    // The sum is made in 64 bits and held to a quarter of the int range, which leaves room for
    // later additions of a width or height to the cursor.
    m_nX = nSatureIC(static_cast<long long>(m_nX) + w, INT32_MAX / 4);
    st.nHauteurLigne = std::max(st.nHauteurLigne, h);
    st.nLargeurMax = std::max(st.nLargeurMax, m_nX - st.nXDebut);
    if (bCoupe) {
        m_nX = _rcZone().left;
        m_nY = nSatureIC(static_cast<long long>(m_nY) + h, INT32_MAX / 4);
        st.nHauteurLigne = 0;
        *pbRetour = true;
    }
    return h;
}

// Splits a run at CR LF pairs; a CR or LF alone stays inside its line. After the last line the
// cursor remains at its end, so the next run, perhaps in another colour, continues on the same
// line.
int CDessinInterpChaine::_nAfficheTexte(STParcours& st, const wchar_t* pszDebut, const wchar_t* pszFinTexte) {
    if (pszDebut >= pszFinTexte) return 0;
    const int nGauche = _rcZone().left;
    auto ALaLigne = [&](int nHauteur) {
        m_nX = nGauche;
        m_nY = nSatureIC(static_cast<long long>(m_nY) + nHauteur, INT32_MAX / 4);
        st.nHauteurLigne = 0;
    };
    const wchar_t* p = pszDebut;
    // A run that starts with CR LF ends a line begun by earlier runs, so the step down is the
    // height of the tallest of them. If nothing precedes it on the line, the height of one text
    // line is used.
    if (pszFinTexte - p >= 2 && p[0] == L'\r' && p[1] == L'\n') {
        ALaLigne(st.nHauteurLigne ? st.nHauteurLigne : (m_pclInfo ? _nHauteur1Ligne() : 0));
        p += 2;
    }
    int nHauteur = 0;
    while (p < pszFinTexte) {
        const wchar_t* q = p;
        while (q < pszFinTexte && !(q[0] == L'\r' && q + 1 < pszFinTexte && q[1] == L'\n')) ++q;
        bool bRetour = false;
        int h = _nAfficheLigne(st, p, q, &bRetour);
        if (q >= pszFinTexte) {
            nHauteur = h;
            break;
        }
        // A line followed by CR LF: an empty one takes the one-line height.
        if (p == q && m_pclInfo) h = _nHauteur1Ligne();
        // A wrapped line has already moved the cursor to the left edge below its block, so its CR
        // LF adds no second step.
        if (!bRetour) ALaLigne(std::max(st.nHauteurLigne, h));
        nHauteur = h;
        p = q + 2;
    }
    return nHauteur;
}

// ---------------------------------------------------------------------------
// Commands

namespace {

// Case matters: B is blue and b is dark blue. Codes 1 and 2 read the original label and not the
// working copy, so earlier F and T commands do not affect them. Unknown characters give black.
CCouleur clCouleurLettreIC(wchar_t c, const CLibelle* pclOrigine) {
    switch (c) {
    case L'1': return pclOrigine ? pclOrigine->clGetCouleur() : CCouleur::Noir;
    case L'2': return pclOrigine ? pclOrigine->clGetCouleurFond() : CCouleur::Transparent;
    case L'B': return CCouleur::Bleu;
    case L'C': return CCouleur::Cyan;
    case L'G': return CCouleur::Gris;
    case L'J': return CCouleur::Jaune;
    case L'M': return CCouleur::Magenta;
    case L'R': return CCouleur::Rouge;
    case L'S': return CCouleur::SysTexte;
    case L'T': return CCouleur::Transparent;
    case L'V': return CCouleur::Vert;
    case L'W': return CCouleur::Blanc;
    case L'b': return CCouleur::BleuFonce;
    case L'c': return CCouleur::CyanFonce;
    case L'g': return CCouleur::GrisFonce;
    case L'j': return CCouleur::JauneFonce;
    case L'm': return CCouleur::MagentaFonce;
    case L'r': return CCouleur::RougeFonce;
    case L'v': return CCouleur::VertFonce;
    default: return CCouleur::Noir;
    }
}

// A colour at p: RGB( or RVB( (any case) r, g, b ), or one letter. *pbOk is
// false at the terminator or for an RGB form without its ')' (the answer then
// points at the terminator).
const wchar_t* pszCouleurIC(const wchar_t* p, const CLibelle* pclOrigine, CCouleur* pcl, bool* pbOk) {
    *pbOk = false;
    if (!*p) return p;
    if (bDebutSansCasseIC(p, L"RGB(") || bDebutSansCasseIC(p, L"RVB(")) {
        p += 4;
        int an[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i) {
            bool bPresent = false;
            // The presence flag is ignored here. "RGB(255,128)" leaves the loop at ')' with the
            // third component at 0 and gives 255 + 256 * 128 = 33023, red being the low byte.
            p = pszChampIC(p, &an[i], &bPresent, L')');
            if (!*p) return p;
            if (*p == L',' && i < 2) ++p;
            else if (*p == L')') {
                if (i < 2) {  // fewer components: the missing ones are 0
                    break;
                }
            }
        }
        while (*p && *p != L')') ++p;
        if (!*p) return p;
        // Components wrap modulo 256 instead of saturating: 300 becomes 44 and -1 becomes 255.
        auto nComposante = [](int n) { return static_cast<unsigned>(((n % 256) + 256) % 256); };
        *pcl = CCouleur(nComposante(an[0]) + 256u * nComposante(an[1]) + 65536u * nComposante(an[2]));
        *pbOk = true;
        return p + 1;
    }
    *pcl = clCouleurLettreIC(*p, pclOrigine);
    *pbOk = true;
    return p + 1;
}

}  // namespace

// Handles D (line), E (ellipse) and R (rectangle) in the form (x1,y1,x2,y2,colour,colour). If the
// closing parenthesis is missing, the answer is the terminator and nothing is drawn. Without an
// opening one, only the letter is consumed.
const wchar_t* CDessinInterpChaine::_pszForme(STParcours& st, const wchar_t* p, wchar_t cCommande) {
    // p is after the letter.
    if (*p != L'(') return p;
    ++p;
    int an[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        bool bPresent = false;
        p = pszChampIC(p, &an[i], &bPresent, L')');
        if (!bPresent) an[i] = 0;
        if (!*p) return p;
        if (*p == L')') break;
        // The comma after the fourth number is not skipped, since the test below uses it to tell
        // whether colours follow.
        if (i < 3) ++p;
    }
    CCouleur clFond(COULEUR_INDEFINIE), clBord(COULEUR_INDEFINIE);
    if (*p == L',') {
        ++p;
        bool bOk = false;
        // An empty colour field leaves COULEUR_INDEFINIE. In "(0,0,10,10,,R)" the first colour is
        // empty, the second comma is skipped and R gives a red border.
        if (*p && *p != L',' && *p != L')') {
            p = pszCouleurIC(p, m_pclLibelleOrigine, &clFond, &bOk);
            if (!*p) return p;
        }
        if (*p == L',') ++p;
        if (*p && *p != L')') {
            p = pszCouleurIC(p, m_pclLibelleOrigine, &clBord, &bOk);
            if (!*p) return p;
        }
        while (*p && *p != L')') ++p;
        if (!*p) return p;
    }
    ++p;  // the ')'
    // A line has one colour: the first given.
    const tagRECT rZone = _rcZone();
    const int x1 = rZone.left + _nEcran(an[0]), y1 = rZone.top + _nEcran(an[1]);
    const int x2 = rZone.left + _nEcran(an[2]), y2 = rZone.top + _nEcran(an[3]);
    // Only R moves the cursor, and it does so in every mode so that measuring counts the
    // rectangle. Unscaled, with the zone's left edge at 100 and x2 at 50, the cursor goes to 152.
    if (cCommande == L'R') {
        if (st.bDessine()) Rectangle(x1, y1, x2 + 1, y2 + 1, clFond, clBord);
        m_nX = x2 + 2;
        st.nLargeurMax = std::max(st.nLargeurMax, m_nX - st.nXDebut);
    } else if (st.bDessine()) {
        if (cCommande == L'E') Ellipse(x1, y1, x2, y2, clFond, clBord);
        else Ligne(x1, y1, x2, y2, clFond, 1);
    }
    return p;
}

// The description runs to the first ')' and the gradient fills the label's whole zone, wherever
// the cursor is. The command is skipped in the other modes too, so its description does not show
// up as text. Without a ')' the rest of the text is consumed.
const wchar_t* CDessinInterpChaine::_pszDegrade(STParcours& st, const wchar_t* p) {
    if (*p != L'(') return p;
    const wchar_t* pszFermante = std::wcschr(p + 1, L')');
    if (!pszFermante) return pszFinIC(p);
    if (st.bDegrades() && m_pclInfo) {
        const std::wstring sDescription(p + 1, pszFermante);
        CFondDegrade clDegrade;
        if (clDegrade.InitDepuisChaine(sDescription.c_str())) clDegrade.DrawRectDegrade(*m_pclInfo, _rcZone());
    }
    return pszFermante + 1;
}

// Changes a copy of the current font and applies it at the end if bChange is still set; an unknown
// or incomplete form leaves the font alone. The optional C matters only for the face name form,
// where it allows a character set after the comma.
const wchar_t* CDessinInterpChaine::_pszPolice(STParcours& st, const wchar_t* p) {
    (void)st;
    bool bCharSet = false;
    if (*p == L'C') bCharSet = true, ++p;
    CLogFont96 stFont;
    static_cast<tagLOGFONTW&>(stFont) = m_clLibelle.clGetPolice().stGetLogFont();
    bool bChange = true;
    switch (*p) {
    case L'G':
        ++p;
        if (*p == L'+') stFont.lfWeight = 700, ++p;
        else if (*p == L'-') stFont.lfWeight = 400, ++p;
        else {
            int n = 0;
            bool bLu = false;
            p = pszLitNombreIC(p, &n, &bLu);
            if (bLu) {
                stFont.lfWeight = std::clamp(n, 0, 1000);
                // The character that ends the number belongs to the command: "G600." sets the
                // weight 600 and consumes the dot. Left in place, it would be drawn as text.
                if (*p) ++p;  // the character after the number
            } else {
                bChange = false;
            }
        }
        break;
    case L'I':
    case L'S':
    case L'B': {
        const wchar_t cAttribut = *p++;
        if (!*p) return p;
        // A '+' turns the attribute on and any other character turns it off; both are consumed. If
        // the text ends before that character, the font is left as it is.
        const uint8_t b = *p++ == L'+' ? 1 : 0;
        if (cAttribut == L'I') stFont.lfItalic = b;
        else if (cAttribut == L'S') stFont.lfUnderline = b;
        else stFont.lfStrikeOut = b;
        break;
    }
    case L'T': {
        ++p;
        // A point size with an optional fraction, saturated before scaling.
        double d = 0;
        bool bLu = false;
        for (; bChiffreIC(*p); ++p) {
            bLu = true;
            if (d <= MAX_POINTS) d = d * 10 + (*p - L'0');
        }
        if (*p == L'.' || *p == L',') {
            double dEchelle = 0.1;
            for (++p; bChiffreIC(*p); ++p, dEchelle /= 10) d += (*p - L'0') * dEchelle;
        }
        d = std::min<double>(d, MAX_POINTS);
        // The size ends at the next T, and everything up to it is consumed. Without one, the rest
        // of the text is consumed, though the size read still applies.
        const wchar_t* pszT = std::wcschr(p, L'T');
        p = pszT ? pszT + 1 : pszFinIC(p);
        if (!bLu) {
            bChange = false;
            break;
        }
        // Converts points to pixels at 96 per inch, rounded: "12.5T" gives 16.67 and so -17. A
        // negative lfHeight asks for a character height rather than a cell height, and a zero
        // width lets the system choose the matching one.
        stFont.lfHeight = -static_cast<int>(d * 96.0 / 72.0 + 0.5);
        stFont.lfWidth = 0;
        break;
    }
    case L'(': {
        const wchar_t* pszFermante = std::wcschr(p + 1, L')');
        if (!pszFermante) return pszFinIC(p);
        const wchar_t* pszVirgule = std::find(p + 1, pszFermante, L',');
        // The name stops at the comma or the ')'. It is cut to LF_FACESIZE - 1 characters, so the
        // zeros written below leave a terminator.
        const size_t n = std::min<size_t>(static_cast<size_t>(pszVirgule - (p + 1)), LF_FACESIZE - 1);
        std::wmemset(stFont.lfFaceName, 0, LF_FACESIZE);
        std::wmemcpy(stFont.lfFaceName, p + 1, n);
        if (bCharSet && pszVirgule < pszFermante) {
            int nJeu = 0;
            bool bLu = false;
            pszLitNombreIC(pszVirgule + 1, &nJeu, &bLu);
            if (bLu) stFont.lfCharSet = static_cast<uint8_t>(std::clamp(nJeu, 0, 255));
        }
        p = pszFermante + 1;
        break;
    }
    default:
        bChange = false;
        break;
    }
    // The font must be saved before it is replaced. The text colour is read first and set again
    // afterwards, so a colour chosen by an earlier T command survives the font change.
    if (bChange) {
        _SauvePolice();
        const CCouleur cl = m_clLibelle.clGetCouleur();
        m_clLibelle.SetPoliceLibelle(stFont);
        m_clLibelle.SetCouleur(cl);
    }
    return p;
}

// In text mode this extracts the plain sub-text and skips the coordinates. In the other modes it
// reads the alignment letters, the sub-text and up to four fields, measures the sub-text, places
// it in its box, draws it if the mode draws, and moves the cursor.
const wchar_t* CDessinInterpChaine::_pszCadre(STParcours& st, const wchar_t* p) {
    // p is after the C.
    if (st.bTexte()) {
        // The plain text of the sub-text between ( 30 and 30 ).
        const wchar_t* q = p;
        // Passes over at most two alignment letters to reach the parenthesis; they have no effect
        // on plain text.
        for (int i = 0; i < 2 && *q && *q != L'('; ++i) ++q;
        if (q[0] != L'(' || q[1] != DELIM_SOUS_TEXTE) return nullptr;  // a "-delimited sub-text stays as text
        const wchar_t* pszSous = q + 2;
        const wchar_t* pszFinSous = nullptr;
        const wchar_t* pszSuite = nullptr;
        // If a search from some position found no closing pair, a search starting there or further
        // on cannot find one either, so it is skipped.
        if (!st.pszSansFinSousTexte || pszSous < st.pszSansFinSousTexte) {
            for (const wchar_t* r = pszSous; *r; ++r)
                if (r[0] == DELIM_SOUS_TEXTE && r[1] == L')') {
                    pszFinSous = r, pszSuite = r + 2;
                    break;
                }
            if (!pszFinSous) st.pszSansFinSousTexte = pszSous;
        }
        if (!pszFinSous) {
            // Without a closing pair the sub-text ends at the first comma, where the coordinates
            // start, and the walk resumes after the next ')'. For "hello", 30 and ",0,0)" the
            // result is "hello". When the comma comes first, the sub-text runs to the ')' instead.
            const wchar_t* pszVirgule = std::wcschr(pszSous, L',');
            if (pszVirgule == pszSous) {
                const wchar_t* pszFermante = std::wcschr(pszSous, L')');
                pszFinSous = pszFermante ? pszFermante : pszFinIC(pszSous);
            } else {
                pszFinSous = pszVirgule ? pszVirgule : pszFinIC(pszSous);
                // The closing delimiter before the coordinates is not text.
                if (pszFinSous > pszSous && pszFinSous[-1] == DELIM_SOUS_TEXTE) --pszFinSous;
            }
            const wchar_t* pszFermante = std::wcschr(pszFinSous, L')');
            pszSuite = pszFermante ? pszFermante + 1 : pszFinIC(pszFinSous);
        }
        std::wstring sSous(pszSous, pszFinSous);
        CTString sPlain;
        // The sub-text may hold commands, so it is cleaned by a nested interpreter with the same
        // flags. At the depth limit the ESC characters are removed and the rest is kept as it
        // stands, which bounds the recursion on deeply nested input.
        if (m_nProfondeur < MAX_IMBRICATION) {
            CDessinInterpChaine clSous(&m_clLibelle, sSous.c_str());
            clSous.m_nProfondeur = m_nProfondeur + 1;
            clSous.SupprimePartieGraphique(sSous.c_str(), &sPlain, m_pclFen, st.nFlags);
        } else {
            sSous.erase(std::remove(sSous.begin(), sSous.end(), ESC_IC), sSous.end());
            sPlain = sSous.c_str();
        }
        // The separator is added only when there is text to follow, which is why _pszCommande
        // leaves the C command out of its own separator step.
        if (sPlain.nTaille() > 0) {
            _AddSeperatorESC(st);
            st.psSortie->Add(sPlain.pszGet());
        }
        return pszSuite;
    }
    // Alignments.
    EHAlign eH = HALIGN_GAUCHE;
    EVAlign eV = VALIGN_HAUT;
    bool bXRelatif = false, bYRelatif = false;
    // The first letter sets the horizontal placement and the second the vertical one, which may be
    // missing: "CV(" centres both ways and "D(" is right and top. On an unexpected character the
    // command ends there and what follows is treated as text.
    switch (*p) {
    case L'G': ++p; break;
    case L'C': eH = HALIGN_CENTRE, ++p; break;
    case L'D': eH = HALIGN_DROITE, ++p; break;
    case L'X': bXRelatif = true, ++p; break;
    default: return p;
    }
    switch (*p) {
    case L'H': ++p; break;
    case L'V': eV = VALIGN_CENTRE, ++p; break;
    case L'B': eV = VALIGN_BAS, ++p; break;
    case L'Y': bYRelatif = true, ++p; break;
    case L'(': break;
    default: return p;
    }
    if (*p != L'(') return p;
    ++p;
    const wchar_t cDelim = *p;
    if (cDelim != DELIM_SOUS_TEXTE && cDelim != L'"') return p;
    const wchar_t* pszSous = ++p;
    const wchar_t* pszFinSous = std::wcschr(pszSous, cDelim);
    // Without the closing delimiter the end of the sub-text is unknown, so the rest of the text is
    // consumed undrawn.
    if (!pszFinSous) return pszFinIC(p);
    const std::wstring sSous(pszSous, pszFinSous);
    p = pszFinSous + 1;
    if (*p == L',') ++p;
    const tagRECT rZone = _rcZone();
    int an[4] = {0, 0, 0, 0};
    bool abPresent[4] = {false, false, false, false};
    for (int i = 0; i < 4; ++i) {
        p = pszChampIC(p, &an[i], &abPresent[i], L')');
        if (!*p) return p;
        if (*p == L')') break;
        if (i < 3) ++p;
    }
    while (*p && *p != L')') ++p;
    if (!*p) return p;
    ++p;
    const int nLargeurZone = rZone.right - rZone.left, nHauteurZone = rZone.bottom - rZone.top;
    // With X (Y) the box's x (y) counts from the cursor.
    const long long nX0 = bXRelatif ? static_cast<long long>(m_nX) - rZone.left : 0;
    const long long nY0 = bYRelatif ? static_cast<long long>(m_nY) - rZone.top : 0;
    // An empty field or -1 counts as 0 for x and y, and as the zone's width or height for the last
    // two fields.
    const int x = nSatureIC(nX0 + (abPresent[0] ? _nEcran(an[0]) : 0), INT32_MAX / 4);
    const int y = nSatureIC(nY0 + (abPresent[1] ? _nEcran(an[1]) : 0), INT32_MAX / 4);
    const int w = abPresent[2] ? _nEcran(an[2]) : nLargeurZone;
    const int h = abPresent[3] ? _nEcran(an[3]) : nHauteurZone;
    const tagRECT rBoite{rZone.left + x, rZone.top + y, rZone.left + w, rZone.top + h};
    // A sub-text without ESC takes the shorter path of one measure and one drawing call. So does
    // any sub-text at the depth limit, whatever it contains.
    const bool bAvecEsc = sSous.find(ESC_IC) != std::wstring::npos && m_nProfondeur < MAX_IMBRICATION;
    // Measure the sub-text.
    int nLargeurSous = 0, nHauteurSous = 0;
    if (m_pclInfo) {
        if (bAvecEsc) {
            CDessinInterpChaine clSous(&m_clLibelle, sSous.c_str());
            clSous.m_nProfondeur = m_nProfondeur + 1;
            clSous.m_pclInfo = m_pclInfo;
            clSous.m_pclFen = m_pclFen;
            clSous.m_nX = clSous.m_nY = 0;
            int nH = 0;
            clSous._ParcourtChaine(sSous.c_str(), MODE_MESURE, &nH, 0, nullptr);
            clSous._RestaurePolice();
            // After a measuring walk m_nX holds the widest extent rather than the end of the last
            // line, and _ParcourtChaine returns the height of the last line, to be added to m_nY.
            nLargeurSous = clSous.m_nX;
            nHauteurSous = clSous.m_nY + nH;
        } else {
            _MesureRun(sSous.c_str(), &nLargeurSous, &nHauteurSous, false);
        }
    }
    // With nothing measured, for instance when there is no drawing info, the box height stands in,
    // so the placement does not work on a height of zero.
    if (nHauteurSous == 0) nHauteurSous = rBoite.bottom - rBoite.top;
    tagRECT rPlace{};
    CalculeRectAligne(rBoite, eH, eV, nLargeurSous, nHauteurSous, &rPlace);
    if (st.bDessine() && m_pclInfo) {
        if (bAvecEsc) {
            CLibelle clLib;
            clLib.CopieFrom(m_clLibelle);
            // The nested walk starts at the corner of its label's zone, so setting the zone to
            // rPlace is what puts the sub-text in position.
            clLib.SetZone(rPlace);
            CDessinInterpChaine clSous(&clLib, sSous.c_str());
            clSous.m_nProfondeur = m_nProfondeur + 1;
            if (abPresent[2]) clSous.SetModeRespecteZone(true, &rBoite);
            // Replaces the temporary label as the source of colour codes 1 and 2, so they mean the
            // same colours inside a sub-text as outside it.
            clSous.m_pclLibelleOrigine = m_pclLibelleOrigine;
            const unsigned nSansDegrades = st.nMode == MODE_SAUF_DEGRADES ? DESSIN_SANS_DEGRADES : 0;
            // The placement is already done, so the nested call must not align again. A walk that
            // leaves out gradients passes this on to its sub-texts.
            clSous.DessinPeintre(*m_pclInfo, m_pclFen, DESSIN_SANS_ALIGNEMENT | nSansDegrades);
        } else {
            const EHAlign eHLib = m_clLibelle.eGetHAlign();
            const EVAlign eVLib = m_clLibelle.eGetVAlign();
            tagRECT r = rPlace;
            // With line breaks the lines have different widths, so the text is drawn in the whole
            // box and the horizontal alignment is applied by the drawing call. A single line is
            // already positioned by rPlace and is drawn from its top left.
            if (sSous.find(L'\r') != std::wstring::npos || sSous.find(L'\n') != std::wstring::npos) {
                m_clLibelle.SetAlign(VALIGN_HAUT, eH);
                r = rBoite;
            } else {
                m_clLibelle.SetAlign(VALIGN_HAUT, HALIGN_GAUCHE);
            }
            m_clLibelle.DrawInternalPeintre(*m_pclInfo, sSous.c_str(), &r, 0);
            m_clLibelle.SetAlign(eVLib, eHLib);
        }
    }
    if (abPresent[2]) {
        m_nX = nSatureIC(static_cast<long long>(m_nX) + nLargeurZone, INT32_MAX / 4);
        st.nHauteurLigne = nHauteurZone;
    } else {
        m_nX = eH == HALIGN_DROITE ? rPlace.right
                                   : nSatureIC(static_cast<long long>(m_nX) + nLargeurSous, INT32_MAX / 4);
        st.nHauteurLigne = nHauteurSous;
    }
    st.nLargeurMax = std::max(st.nLargeurMax, m_nX - st.nXDebut);
    return p;
}

// Carries out one command in every mode, so the walk skips its parameters the same way whether it
// draws, measures or extracts text. Colours are not applied while measuring, and shapes, images
// and gradients add nothing to the plain text except an image's name or number.
const wchar_t* CDessinInterpChaine::_pszCommande(STParcours& st, const wchar_t* p) {
    // p points at the command letter; the answer is where the walk goes on
    // (null: the letter is text after all).
    const wchar_t c = *p++;
    if (st.bTexte() && c != L'C') _AddSeperatorESC(st);
    switch (c) {
    case L'A':
        return _pszDegrade(st, p);
    case L'B': {
        // Image reference: parsed and skipped; the plain text gets its name.
        const wchar_t* pszFermant = std::wcschr(p, L']');
        const wchar_t* pszSuite = pszFermant ? pszFermant + 1 : pszFinIC(p);
        if (st.bTexte() && !(st.nFlags & SUPPRIME_SANS_SEPARATEUR)) {
            const wchar_t* q = p;
            // Skips prefixes that start with M or T and end with a comma. For "Mx,T3,Nlogo]" it
            // stops at the N and the plain text gets "logo".
            for (bool bPrefixe = true; bPrefixe && q < pszSuite;) {
                bPrefixe = false;
                if (*q == L'M' || *q == L'T') {
                    const wchar_t* v = std::find(q, pszSuite, L',');
                    if (v < pszSuite) q = v + 1, bPrefixe = true;
                }
            }
            if (*q == L'N') {
                const wchar_t* e = q + 1;
                while (e < pszSuite && *e != L'[' && *e != L']') ++e;
                // An escape inside the reference is not part of the name.
                std::wstring sNom(q + 1, e);
                sNom.erase(std::remove(sNom.begin(), sNom.end(), ESC_IC), sNom.end());
                st.psSortie->Add(sNom.c_str());
            } else if (bChiffreIC(*q) || *q == L'-' || *q == L'+') {
                int nNum = 0, nIndice = 0;
                bool bLu = false, bIndice = false;
                const wchar_t* e = pszLitNombreIC(q, &nNum, &bLu, INT32_MAX / 2);
                if (bLu) {
                    if (*e == L'[') pszLitNombreIC(e + 1, &nIndice, &bIndice, INT32_MAX / 2);
                    wchar_t sz[40];
                    // "12[3]" is written as "12,3". Both numbers are limited to INT32_MAX / 2, so
                    // they fit the buffer with their signs and the comma.
                    if (bIndice) std::swprintf(sz, 40, L"%d,%d", nNum, nIndice);
                    else std::swprintf(sz, 40, L"%d", nNum);
                    st.psSortie->Add(sz);
                }
            }
        }
        return pszSuite;
    }
    case L'C':
        return _pszCadre(st, p);
    case L'D':
    case L'E':
    case L'R':
        return _pszForme(st, p, c);
    case L'F':
    case L'T': {
        CCouleur cl;
        bool bOk = false;
        p = pszCouleurIC(p, m_pclLibelleOrigine, &cl, &bOk);
        if (!bOk) return p;
        if (c == L'F') {
            // The first and last colours are noted in every mode, because GetCoulFond2EtTexte2
            // collects them with a walk that draws nothing.
            if (m_clFondPremier.nGetValeur() == COULEUR_INDEFINIE) m_clFondPremier = cl;
            m_clFondDernier = cl;
        } else {
            if (m_clTextePremier.nGetValeur() == COULEUR_INDEFINIE) m_clTextePremier = cl;
            m_clTexteDernier = cl;
        }
        // A measuring walk leaves the label's colours alone, so the drawing walk that follows
        // starts from the right ones. A text walk does change them, and its callers restore the
        // label from a copy.
        if (!st.bMesure()) {
            if (c == L'F') {
                m_clBrosseCourante = CBrosse(cl);
                m_clLibelle.SetCouleurFond(cl);
            } else {
                m_clStyloCourant = CStylo(STYLO_PLEIN, 1, cl);
                m_clLibelle.SetCouleur(cl);
            }
        }
        return p;
    }
    case L'K':
    case L'L': {
        // Text up to the next ESC K is skipped in all modes. If there is no such ESC K, only the
        // command itself disappears and the text after it remains. The stored position keeps
        // repeated unclosed commands from searching the same tail again.
        if (st.pszSansFinCache && p >= st.pszSansFinCache) return p;
        const wchar_t* pszFinK = pszFinCacheIC(p);
        if (!pszFinK) st.pszSansFinCache = p;
        return pszFinK ? pszFinK + 2 : p;
    }
    case L'P':
        return _pszPolice(st, p);
    case L'V':
        return p;
    case L'X':
    case L'Y': {
        bool bSigne = *p == L'+' || *p == L'-';
        const bool bNegatif = *p == L'-';
        const wchar_t* q = bSigne ? p + 1 : p;
        int n = 0, nChiffres = 0;
        // Reads at most four digits: "X12345" moves to 1234 and leaves "5" as text. This also
        // keeps n small enough to need no saturation here.
        for (; nChiffres < 4 && bChiffreIC(*q); ++q, ++nChiffres) n = n * 10 + (*q - L'0');
        if (nChiffres == 0) return q;
        n = _nEcran(bNegatif ? -n : n);
        const tagRECT rZone = _rcZone();
        int& nCurseur = c == L'X' ? m_nX : m_nY;
        // A sign makes the move relative to the cursor; without one, the value counts from the
        // zone's left or top edge. So "X10" goes to 10 from the edge and "X+10" moves 10 further
        // right.
        if (bSigne) nCurseur = nSatureIC(static_cast<long long>(nCurseur) + n, INT32_MAX / 4);
        else nCurseur = (c == L'X' ? rZone.left : rZone.top) + n;
        if (c == L'X') st.nLargeurMax = std::max(st.nLargeurMax, m_nX - st.nXDebut);
        return q;
    }
    default:
        return nullptr;
    }
}

// ---------------------------------------------------------------------------
// Walking

void CDessinInterpChaine::_ParcourtChaine(const wchar_t* pszTexte, int nMode, int* pnHauteur, unsigned nFlags,
                                          CTString* psSortie) {
    // Each walk starts with fresh state, but the cursor, font and colours belong to the object.
    // Callers must save and restore whatever they need afterwards.
    STParcours st;
    st.nMode = nMode;
    st.nFlags = nFlags;
    st.psSortie = psSortie;
    // The modes that draw text start at the zone's corner. The others go on from the current
    // cursor, so a caller that measures sets it first or subtracts it afterwards.
    if (nMode == MODE_TOUT || nMode == MODE_SAUF_DEGRADES) {
        const tagRECT rZone = _rcZone();
        m_nX = rZone.left, m_nY = rZone.top;
    }
    st.nXDebut = m_nX, st.nYDebut = m_nY;
    std::wstring sRun;
    int nHauteurRun = 0;
    // Sends the collected run to the output or the screen. It must run before a command is carried
    // out, so that the text gets the font, colours and position in force when it was read, and
    // once more at the end for the last run.
    auto Vide = [&] {
        if (sRun.empty()) return;
        if (st.bTexte()) {
            _AddSeperatorESC(st);
            st.psSortie->Add(sRun.c_str());
        } else {
            nHauteurRun = _nAfficheTexte(st, sRun.data(), sRun.data() + sRun.size());
        }
        sRun.clear();
    };
    const wchar_t* p = pszTexte ? pszTexte : L"";
    while (*p) {
        if (*p != ESC_IC) {
            sRun += *p++;
            continue;
        }
        if (!p[1]) break;  // a last ESC alone is dropped
        if (!bCommandeIC(p[1])) {
            ++p;  // the ESC is dropped; the letter is text
            continue;
        }
        Vide();
        const wchar_t* pszSuite = _pszCommande(st, p + 1);
        // A null answer means that the letter is text: the ESC is dropped and the letter starts
        // the next run.
        if (!pszSuite) {
            ++p;
            sRun += *p++;
            continue;
        }
        p = pszSuite;
    }
    Vide();
    (void)nHauteurRun;
    if (pnHauteur) *pnHauteur = st.nHauteurLigne;
    if (nMode == MODE_MESURE) m_nX = st.nXDebut + st.nLargeurMax;
}

// ---------------------------------------------------------------------------
// Public operations

void CDessinInterpChaine::GetDimentionDessin(CFenPrincipale* pclFen, int* pnLargeur, int* pnHauteur) {
    CInfoDessinPourCalcTaille clInfo;
    CInfoDessin* pclAvant = m_pclInfo;
    m_pclInfo = &clInfo;
    m_pclFen = pclFen;
    // The results are differences from this cursor position, and the cursor, font and drawing info
    // are put back at the end, so measuring can be done at any point without moving a later
    // drawing.
    const int nX = m_nX, nY = m_nY;
    const bool bChangeeAvant = m_bPoliceChangee;
    const tagLOGFONTW stAvant = m_clLibelle.clGetPolice().stGetLogFont();
    int nHauteur = 0;
    // Cleared so that the first P command of this walk saves the font current now; the previous
    // value of the flag is set again below.
    m_bPoliceChangee = false;
    _ParcourtChaine(m_pszTexte, MODE_MESURE, &nHauteur, 0, nullptr);
    _RestaurePolice();
    m_clLibelle.SetPoliceLibelle(stAvant);
    m_bPoliceChangee = bChangeeAvant;
    if (pnLargeur) *pnLargeur = m_nX - nX;
    if (pnHauteur) *pnHauteur = m_nY + nHauteur - nY;
    m_nX = nX, m_nY = nY;
    m_pclInfo = pclAvant;
}

void CDessinInterpChaine::DessinPeintre(const CInfoDessin& clInfoDonne, CFenPrincipale* pclFen, unsigned nFlags) {
    CInfoDessin clInfo(clInfoDonne);
    // Leaves before any member is changed, so without a painter the call has no effect on the
    // interpreter.
    if (!clInfo.piGetPeintreNoRef(nullptr)) return;
    CInfoDessin* pclAvant = m_pclInfo;
    const int nOffsetX = m_nOffsetX, nOffsetY = m_nOffsetY;
    // The offset of the drawing info is added to the interpreter's own for this call; SetOffset at
    // the end restores the previous one.
    AjouteOffset(clInfo.nGetOffsetX(), clInfo.nGetOffsetY());
    m_pclInfo = &clInfo;
    m_pclFen = pclFen;
    m_clStyloCourant = CStylo(STYLO_AUCUN, 1, CCouleur::Noir);
    m_bPoliceChangee = false;
    const tagRECT rZoneLibelle = _rcZone();
    const int nJeton = (nFlags & DESSIN_CLIP) ? clInfo.nSauveClippingEtIntersectRect(&rZoneLibelle) : 0;
    // If both flags are given, DESSIN_SANS_DEGRADES wins.
    int nMode = (nFlags & DESSIN_SANS_DEGRADES)   ? MODE_SAUF_DEGRADES
                : (nFlags & DESSIN_DEGRADES_SEULS) ? MODE_DEGRADES
                                                   : MODE_TOUT;
    // The text begins with a gradient background (ESC A().
    const bool bDegradeDebut = m_pszTexte[0] == ESC_IC && m_pszTexte[1] == L'A' && m_pszTexte[2] == L'(';
    if ((nFlags & DESSIN_ALIGNE) && !bChaineGraphiqueCadrage(m_pszTexte)) {
        const tagRECT rZone = m_bRespecteZone ? m_rRespecteZone : rZoneLibelle;
        const int nLargeurZone = rZone.right - rZone.left, nHauteurZone = rZone.bottom - rZone.top;
        // The zone is moved to the origin for measuring, so the cursor after the walk gives the
        // width and height directly. The label's zone must be restored before anything is drawn.
        m_clLibelle.SetZone(tagRECT{0, 0, nLargeurZone, nHauteurZone});
        m_nX = m_nY = 0;
        int w = 0, h = 0;
        {
            const tagLOGFONTW stAvant = m_clLibelle.clGetPolice().stGetLogFont();
            int nHauteur = 0;
            _ParcourtChaine(m_pszTexte, MODE_MESURE, &nHauteur, 0, nullptr);
            _RestaurePolice();
            m_clLibelle.SetPoliceLibelle(stAvant);
            w = m_nX;
            h = m_nY + nHauteur;
        }
        m_clLibelle.SetZone(rZoneLibelle);
        // Empty text takes the zone's height, and taller text is cut to it. Text wider than the
        // zone takes the zone's width and, if it is multi-line or only an image, the full height
        // as well.
        h = h == 0 ? nHauteurZone : std::min(h, nHauteurZone);
        if (nLargeurZone < w) {
            w = nLargeurZone;
            if (m_clLibelle.bGetMultiligne() || bChaineGraphiqueImageOnly(m_pszTexte)) h = nHauteurZone;
        }
        // The gradient is drawn now, while the zone is still the full one. After the alignment
        // below the zone is just the size of the text, and a gradient drawn then would cover only
        // that part.
        if (bDegradeDebut && !(nFlags & DESSIN_SANS_DEGRADES)) {
            _ParcourtChaine(m_pszTexte, MODE_DEGRADES, nullptr, 0, nullptr);
            nMode = MODE_SAUF_DEGRADES;
        }
        if (!(nFlags & DESSIN_SANS_ALIGNEMENT)) {
            tagRECT rAligne{};
            CalculeRectAligne(rZone, m_clLibelle.eGetHAlign(), m_clLibelle.eGetVAlign(), w, h, &rAligne);
            m_clLibelle.SetZone(rAligne);
        }
    }
    // Otherwise each run would fill its rectangle with the label's background over the gradient. A
    // later F command can still set a background for the runs after it.
    if (bDegradeDebut) m_clLibelle.SetCouleurFond(CCouleur::Transparent);
    _ParcourtChaine(m_pszTexte, nMode, nullptr, 0, nullptr);
    _RestaurePolice();
    // A token of 0 means that no clipping was saved, so there is nothing to restore.
    if (nJeton) clInfo.RestaureClipping(nJeton);
    m_pclInfo = pclAvant;
    SetOffset(nOffsetX, nOffsetY);
}

void CDessinInterpChaine::Dessin(void* hDC, CFenPrincipale* pclFen, unsigned nFlags) {
    CInfoDessin clInfo(hDC);
    DessinPeintre(clInfo, pclFen, nFlags);
}

void CDessinInterpChaine::GetCoulFondEtTexte(CCouleur* pclFond, CCouleur* pclTexte) {
    // Of the first and last colours found, this form returns the last of each kind.
    GetCoulFond2EtTexte2(nullptr, pclFond, nullptr, pclTexte);
}

void CDessinInterpChaine::GetCoulFond2EtTexte2(CCouleur* pclFond1, CCouleur* pclFond2, CCouleur* pclTexte1,
                                               CCouleur* pclTexte2) {
    m_clFondPremier = m_clFondDernier = m_clTextePremier = m_clTexteDernier = CCouleur();
    CTString sIgnore;
    // Walking in text mode applies F, T and P to the label although the text output is thrown
    // away, so the label is copied before and restored after.
    const CLibelle clAvant(m_clLibelle);
    _ParcourtChaine(m_pszTexte, MODE_TEXTE, nullptr, SUPPRIME_SANS_SEPARATEUR, &sIgnore);
    m_clLibelle.CopieFrom(clAvant);
    if (pclFond1) *pclFond1 = m_clFondPremier;
    if (pclFond2) *pclFond2 = m_clFondDernier;
    if (pclTexte1) *pclTexte1 = m_clTextePremier;
    if (pclTexte2) *pclTexte2 = m_clTexteDernier;
}

void CDessinInterpChaine::LibereCacheGraphique(const wchar_t* pszTexte, CFenPrincipale* pclFen) {
    // No image cache on this platform: the walk frees nothing.
    (void)pszTexte, (void)pclFen;
}

void CDessinInterpChaine::SupprimePartieGraphique(const wchar_t* pszTexte, CTString* psSortie, CFenPrincipale* pclFen,
                                                  unsigned nFlags) {
    if (!psSortie) return;
    // Emptied before the input is tested, so a null text gives an empty result. The input must
    // therefore not be the buffer of psSortie itself.
    psSortie->Vide();
    if (!pszTexte) return;
    m_pclFen = pclFen;
    const CLibelle clAvant(m_clLibelle);
    // The F and T commands also replace the pen and brush in text mode, so these are kept along
    // with the label. A call between two drawings then leaves the colours as they were.
    const CStylo clStylo(m_clStyloCourant);
    const CBrosse clBrosse(m_clBrosseCourante);
    _ParcourtChaine(pszTexte, MODE_TEXTE, nullptr, nFlags, psSortie);
    m_clLibelle.CopieFrom(clAvant);
    m_clStyloCourant = clStylo;
    m_clBrosseCourante = clBrosse;
    // Restoring the label has already brought the font back. With the flag left set, a later
    // _RestaurePolice would apply a stale font.
    m_bPoliceChangee = false;
}

void SupprimePartieGraphique(const wchar_t* pszTexte, CTString* psSortie, CFenPrincipale* pclFen, unsigned nFlags) {
    // Without a window or an output the call does nothing, and the previous content of psSortie
    // stays.
    if (!pclFen || !psSortie) return;
    const CDessinInterpChaine::STCrochetsFenetre* pst = CDessinInterpChaine::s_pstGetCrochetsFenetre();
    // The hook, when there is one, supplies the font context for the window; otherwise the label
    // is built from null.
    CLibelle clLibelle(pst && pst->pfnContextePolice ? pst->pfnContextePolice(pclFen) : nullptr);
    CDessinInterpChaine clDessin(&clLibelle, pszTexte);
    clDessin.SupprimePartieGraphique(pszTexte, psSortie, pclFen, nFlags);
}

void SupprimePartieGraphiqueA(const char* pszTexte, CXYString<char>* psSortie, CFenPrincipale* pclFen,
                              unsigned nFlags) {
    // Works through wide characters, since the interpreter handles no others. A null text leaves
    // the output untouched here, whereas the wide form empties it.
    if (!pclFen || !psSortie || !pszTexte) return;
    const CXYString<wchar_t> sLarge = PCASTR_To_CWString(pszTexte, -1);
    CTString sPlain;
    SupprimePartieGraphique(sLarge.pszGet(), &sPlain, pclFen, nFlags);
    *psSortie = PCWSTR_To_CAString(sPlain.pszGet(), -1);
}
