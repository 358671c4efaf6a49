/*
 * Works out the rectangle a caption's text needs. The zone supplies the origin and, for wrapped
 * text, the width limit, while the context's painter measures with a font built from the caption's
 * CPolice for that one call.
 */
#include "gui/draw/Libelle.h"

#include <string>

#include "base/abi/IPeintre.h"
#include "base/gdi/FormatTexte.h"
#include "base/gdi/Rectangle2D.h"
#include "gui/draw/InfoDessin.h"

namespace {

// Line ends as the painter's layout knows them: CR LF and a lone CR become LF.
std::wstring sLignesLF(const wchar_t* psz) {
    std::wstring s;
    for (; *psz; ++psz) {
        if (*psz == L'\r') {
            s += L'\n';
            // Steps over the LF of a pair, so "a\r\nb" yields one line end, not two; psz[1] is at
            // worst the terminator.
            if (psz[1] == L'\n') ++psz;
        } else {
            s += *psz;
        }
    }
    return s;
}

}  // namespace

void CLibelle::GetPoliceLibelle(tagLOGFONTW* pst) const {
    if (pst) *pst = m_clPolice.stGetLogFont();
}

void CLibelle::SetPoliceLibelle(const tagLOGFONTW& st) {
    CLogFont96 stFont;
    // SetLogFont takes a CLogFont96, so the plain structure is assigned into its base part.
    static_cast<tagLOGFONTW&>(stFont) = st;
    m_clPolice.SetLogFont(&stFont);
}

bool CLibelle::_GetNeededRect(const CInfoDessin& clInfo, const wchar_t* pszTexte, tagRECT* pRect, int, int) const {
    if (!pRect) return false;
    *pRect = {m_rZone.left, m_rZone.top, m_rZone.left, m_rZone.top};
    IPeintre* piPeintre = clInfo.piGetPeintreNoRefNoCreation();
    if (!piPeintre) return false;
    IPolice* piPolice = m_clPolice.piConstruitIPolice(piPeintre);
    if (!piPolice) return false;

    CFormatTexte clFormat(ALIGNH_GAUCHE, ALIGNV_HAUT);
    const int nLargeurZone = m_rZone.right - m_rZone.left;
    clFormat.bMultiLigne = m_bMultiLigne ? 1 : 0;
    // A zone of no width turns wrapping off: with left and right both 10, only the text's own line
    // ends break it.
    clFormat.bRetourLigne = m_bMultiLigne && nLargeurZone > 0 ? 1 : 0;
    const std::wstring sTexte = pszTexte ? (m_bMultiLigne ? sLignesLF(pszTexte) : std::wstring(pszTexte)) : L"";
    // Without wrapping the width does not bound the text.
    const CRectangle2D rMesure(m_rZone.left, m_rZone.top, clFormat.bRetourLigne ? m_rZone.right : m_rZone.left + 1000000,
                               m_rZone.bottom);
    CSize2D clTaille;
    const int nRetour = piPeintre->MesureTexteFormate(piPolice, &clFormat, rMesure, sTexte.c_str(), &clTaille, 0);
    // Released before the result is tested, so a failed measure gives the font back too.
    piPolice->Release();
    if (nRetour != PNT_OK) return false;
    pRect->right = m_rZone.left + clTaille.cx;
    pRect->bottom = m_rZone.top + clTaille.cy;
    return true;
}
