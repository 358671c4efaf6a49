/*
 * Holds a font description and converts it to and from a LOGFONT and a marked section. Sizes are
 * kept in points and angles in degrees, so both LOGFONT conversions need the dpi and work in
 * pixels and tenths of a degree on the other side. Names coming from a caller, a LOGFONT or a
 * buffer go through SetNom, which keeps the array terminated. Reading and writing a section close
 * it on the error path too, then pass the exception on.
 */
#include "base/gdi/DescPolice.h"

#include <cstring>

#include "base/errors/XError.h"
#include "base/platform/WinApi.h"
#include "base/platform/WinGDI.h"
#include "base/serial/KVBufferMark.h"

namespace {

// -MulDiv(a, b, c) without overflowing on INT_MIN.
int nMoinsMulDiv(int a, int b, int c) { return static_cast<int>(-static_cast<int64_t>(MulDiv(a, b, c))); }

}  // namespace

// The structure size is set here alone; RAZ and assignment leave it untouched.
CDescPolice::CDescPolice() : m_qwTailleStructure(sizeof(CDescPolice)) { RAZ(); }

CDescPolice& CDescPolice::operator=(const CDescPolice& clSource) {
    // memcpy must not be given overlapping source and destination, as self-assignment would do.
    if (this == &clSource) return *this;
    std::memcpy(m_szNom, clSource.m_szNom, sizeof(m_szNom));
    m_dwStyle = clSource.m_dwStyle;
    m_nTaille = clSource.m_nTaille;
    m_nAngle = clSource.m_nAngle;
    m_clCouleur = clSource.m_clCouleur;
    m_dwCharSet = clSource.m_dwCharSet;
    std::memcpy(m_adwReserve, clSource.m_adwReserve, sizeof(m_adwReserve));
    return *this;
}

void CDescPolice::RAZ() {
    SetNom(L"Arial");
    m_dwStyle = POLICE_DEFAUT;
    m_nTaille = 12;
    m_clCouleur = CCouleur(COULEUR_AUCUNE);
    m_nAngle = 0;
    m_dwCharSet = 1;
    m_adwReserve[0] = m_adwReserve[1] = m_adwReserve[2] = 0;
}

void CDescPolice::SetNom(const wchar_t* pszNom) {
    int i = 0;
    if (pszNom)
        for (; i < nTAILLE_NOM && pszNom[i]; ++i) m_szNom[i] = pszNom[i];
    // The rest of the array is cleared, so no characters of a longer earlier name remain behind
    // the terminator.
    for (; i < nTAILLE_NOM; ++i) m_szNom[i] = 0;
    // A name of 32 characters or more fills the whole array above; its last place is taken back
    // here, which leaves 31 characters.
    m_szNom[nTAILLE_NOM - 1] = 0;
}

void CDescPolice::DescPoliceToLogFont(tagLOGFONTW* pstLogFont, int nDPI) const {
    if (!pstLogFont) return;
    std::memset(pstLogFont, 0, sizeof(*pstLogFont));
    // A negative height asks GDI for a character height rather than a cell height. 12 points at 96
    // dpi give MulDiv(12, 96, 72) = 16, so -16.
    pstLogFont->lfHeight = nMoinsMulDiv(m_nTaille, nDPI, 72);
    pstLogFont->lfWidth = 0;
    // Tenths of a degree; an absurd angle wraps rather than overflows.
    pstLogFont->lfEscapement = static_cast<int32_t>(static_cast<int64_t>(m_nAngle) * 10);
    pstLogFont->lfOrientation = pstLogFont->lfEscapement;
    pstLogFont->lfWeight = (m_dwStyle & POLICE_GRAS) ? 700 : 400;
    pstLogFont->lfItalic = (m_dwStyle & POLICE_ITALIQUE) ? 1 : 0;
    pstLogFont->lfUnderline = (m_dwStyle & POLICE_SOULIGNE) ? 1 : 0;
    pstLogFont->lfStrikeOut = (m_dwStyle & POLICE_BARRE) ? 1 : 0;
    pstLogFont->lfCharSet = static_cast<uint8_t>(m_dwCharSet & 0xFF);
    // Stops one short of LF_FACESIZE; the memset above has already put the terminator there.
    for (int i = 0; i < LF_FACESIZE - 1 && m_szNom[i]; ++i) pstLogFont->lfFaceName[i] = m_szNom[i];
}

void CDescPolice::DescLogFontToPolice(const tagLOGFONTW& stLogFont, int nDPI, bool bRAZCouleur) {
    SetNom(stLogFont.lfFaceName);
    uint32_t dwStyle = 0;
    if (stLogFont.lfStrikeOut) dwStyle |= POLICE_BARRE;
    if (stLogFont.lfUnderline) dwStyle |= POLICE_SOULIGNE;
    if (stLogFont.lfItalic) dwStyle |= POLICE_ITALIQUE;
    // Weights between the two written by DescPoliceToLogFont are rounded down to plain: 600 does
    // not set the flag.
    if (stLogFont.lfWeight >= 700) dwStyle |= POLICE_GRAS;
    m_dwStyle = dwStyle;
    // The inverse of the height above: -16 at 96 dpi gives MulDiv(-16, 72, 96) = -12, so 12
    // points. A positive height gives a negative size.
    m_nTaille = nMoinsMulDiv(stLogFont.lfHeight, 72, nDPI);
    m_dwCharSet = (m_dwCharSet & ~0xFFu) | stLogFont.lfCharSet;
    if (bRAZCouleur) m_clCouleur = CCouleur(0);
    // Integer division drops the tenths: 455 becomes 45 degrees.
    m_nAngle = stLogFont.lfEscapement / 10;
}

void CDescPolice::Serialise(CKVBufferMark& clBuffer) const {
    const size_t nDebut = CKVBufferMark::s_dwWriteBeginMark(clBuffer);
    try {
        clBuffer << uint32_t{0};
        clBuffer.SaveString(m_szNom, CKVBuffer::EMTS_UTF8_MARQUE, 65001);
        clBuffer << m_nTaille << m_dwStyle << m_clCouleur << m_nAngle << m_dwCharSet << m_adwReserve[0]
                 << m_adwReserve[1] << m_adwReserve[2];
    } catch (...) {
        // The length is filled in before the exception goes on, so the section stays well formed
        // for whatever follows it.
        CKVBufferMark::s_WriteEndMark(clBuffer, nDebut);
        throw;
    }
    CKVBufferMark::s_WriteEndMark(clBuffer, nDebut);
}

void CDescPolice::Deserialise(CKVBufferMark& clBuffer) {
    const size_t nFin = CKVBufferMark::s_dwReadBeginMark(clBuffer);
    try {
        // Everything is read before anything is changed: a damaged section
        // leaves the description whole.
        uint32_t dwVersion;
        clBuffer >> dwVersion;
        wchar_t szNom[nTAILLE_NOM];
        // A negative result means no string could be read. The throw lands in the handler below,
        // which moves to the section's end first.
        if (clBuffer.nReadString(szNom, nTAILLE_NOM, CKVBuffer::EMTS_AUTOMATIQUE, 1252) < 0)
            throw CXErrorModule(L"font description: no face name", KVERR_ENREGISTREMENT_ENDOMMAGE);
        int32_t nTaille, nAngle;
        uint32_t dwStyle, dwCharSet, adwReserve[3];
        CCouleur clCouleur;
        clBuffer >> nTaille >> dwStyle >> clCouleur >> nAngle >> dwCharSet >> adwReserve[0] >> adwReserve[1] >>
            adwReserve[2];
        // From here on nothing reads the buffer, so the fields change together or not at all.
        SetNom(szNom);
        m_nTaille = nTaille;
        m_dwStyle = dwStyle;
        m_clCouleur = clCouleur;
        m_nAngle = nAngle;
        m_dwCharSet = dwCharSet;
        std::memcpy(m_adwReserve, adwReserve, sizeof(m_adwReserve));
    } catch (...) {
        CKVBufferMark::s_ReadEndMark(clBuffer, nFin);
        throw;
    }
    CKVBufferMark::s_ReadEndMark(clBuffer, nFin);
}
