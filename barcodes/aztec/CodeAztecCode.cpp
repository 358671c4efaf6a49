/*
 * Turns a bar code object's text into an Aztec module matrix, then sizes and paints it. Generation
 * converts the text to bytes, translates the requested correction level and hands both to
 * CAztecCodeEngine, which fills m_clAztecCode. The size and drawing methods read that matrix, so
 * they depend on a successful generation before them.
 */
#include "barcodes/aztec/CodeAztecCode.h"

#include <cwchar>
#include <new>
#include <vector>

#include "barcodes/qr/CodeQRCode.h"
#include "base/text/CodePage.h"

int CCodeAztecCode::__nAztecErrToCBError(int nErreur) {
    const int n = CAztecCodeEngine::s_nAztecErrToCBError(nErreur);
    BARC_SetMessageErreurModule(m_pclCodeBarre, n);
    return n;
}

int CCodeAztecCode::__nGenerateBitStream(CKLBIN* pclOctets) {
    const wchar_t* psz = m_pszChaine ? m_pszChaine : L"";
    const int n = static_cast<int>(std::wcslen(psz));
    if (n == 0) return pclOctets->nSetSize(0);
    int bDefaut = 0;
    // A null output buffer makes this call measure without writing. It is made for bDefaut, set
    // when a character has to be replaced: one Japanese character is enough to send the whole text
    // to page 65001.
    WideCharToMultiByte(1252, 0, psz, n, nullptr, 0, nullptr, &bDefaut);
    const unsigned int nPage = bDefaut ? 65001 : 1252;
    const int nTaille = WideCharToMultiByte(nPage, 0, psz, n, nullptr, 0, nullptr, nullptr);
    std::vector<char> v(static_cast<size_t>(nTaille > 0 ? nTaille : 1));
    const int nEcrits = WideCharToMultiByte(nPage, 0, psz, n, v.data(), nTaille, nullptr, nullptr);
    return pclOctets->nAssign(reinterpret_cast<const unsigned char*>(v.data()), nEcrits);
}

int CCodeAztecCode::vnGenereSequence() {
    // Cleared before the work, so that an early return leaves the object marked as not generated.
    m_bSequenceGeneree = 0;
    m_clAztecCode.__Reset();
    const int nPourcent = CAztecCodeEngine::s_nConvertErrorCode(m_pclCodeBarre->nGetErrorCorrectionLevel());
    int nErreur = 0;
    // The state search and the symbol's tables grow with the value: running
    // out of memory there is the module's error, not a crash.
    try {
        CKLBIN clOctets;
        __nGenerateBitStream(&clOctets);
        nErreur = CAztecCodeEngine::eEncodeAztecCode(clOctets, nPourcent, 0, &m_clAztecCode);
    } catch (const std::bad_alloc&) {
        m_clAztecCode.__Reset();
        nErreur = AZERR_MEMOIRE;
    }
    if (nErreur != AZERR_OK) {
        // Drops what a failed build may have left, so that nGetTaille() gives 0.
        m_clAztecCode.__Reset();
        return __nAztecErrToCBError(nErreur);
    }
    m_bSequenceGeneree = 1;
    m_pclCodeBarre->SetMatrixDimensions(nGetTaille(), nGetTaille());
    return 0;
}

int CCodeAztecCode::vnGetRectangleMin(int& nLargeur, int& nHauteur) {
    // The quiet zone counts: a smaller rectangle places nothing.
    nLargeur = nHauteur = _nCoteMinMatriceCarre(nGetTaille(), ZONE_CALME);
    return 0;
}

int CCodeAztecCode::_vnDessineBarres(IPeintre* piPeintre, double dFacteur) {
    tagRECT rcCadre;
    long nTexte = 0;
    _PrepareRelOriginRect(rcCadre, nTexte, dFacteur);
    if (!m_clAztecCode.m_pclMatrix) return 0;
    const int n = nGetTaille(), w = m_nLargeurBarre;
    // Margins that centre the symbol: 15 modules of width 3 take 45, so a 61 by 51 frame leaves 8
    // and 3.
    const int mx = (rcCadre.right - rcCadre.left - n * w) / 2;
    const int my = (rcCadre.bottom - rcCadre.top - n * w) / 2;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            if (!m_clAztecCode.nGet(i, j)) continue;
            const tagRECT rc = {mx + i * w, my + j * w, mx + (i + 1) * w, my + (j + 1) * w};
            if (const int nErreur = _nDrawRelOriginRect(rc, rcCadre, nTexte, piPeintre)) return nErreur;
        }
    return 0;
}
