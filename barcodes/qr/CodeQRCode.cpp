/*
 * Turns the value of a bar code into a QR symbol and draws it, with an optional picture over its
 * centre. vnGenereSequence must run first: it converts the text to bytes, has the engine fill
 * m_clQRCode and passes on the matrix size, which the size methods and the drawing then use.
 * _vnDessineBarres paints the dark modules as squares, leaves out those under the picture and
 * paints the picture last.
 */
#include "barcodes/qr/CodeQRCode.h"

#include <cmath>
#include <cwchar>
#include <vector>

#include "barcodes/entree/ModuleBARC.h"
#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/Matrice.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/StyleImage.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/text/CodePage.h"

// Searches the module's error table for the code; one that is not there leaves the last message as
// it was.
void BARC_SetMessageErreurModule(CReglagesCodeBarre* pclCodeBarre, int nErreur) {
    if (nErreur == 0) return;
    const _stMyModuleInfo& st = gstMyModuleInfo40;
    for (int64_t i = 0; i < st.nNbErrorDef; ++i)
        if (st.pstErrorDef[i].nCode == static_cast<uint32_t>(nErreur)) {
            pclCodeBarre->pszSetLastErrorMessage(st.pstErrorDef[i].nMessage);
            return;
        }
}

CCodeQRCode::~CCodeQRCode() {
    if (m_piImage) m_piImage->Release();
}

// The new picture gains its reference before the old one loses its own: if both are the same
// object, the reverse order could destroy it. A null pointer just removes the picture.
int CCodeQRCode::vnSetImage(IImagePNT* piImage) {
    if (piImage) piImage->AddRef();
    if (m_piImage) m_piImage->Release();
    m_piImage = piImage;
    return 0;
}

int CCodeQRCode::vnGetRectangleMin(int& nLargeur, int& nHauteur) {
    // The quiet zone counts: a smaller rectangle places nothing.
    nLargeur = nHauteur = _nCoteMinMatriceCarre(nGetTaille(), ZONE_CALME);
    return 0;
}

int CCodeQRCode::__nQRErrToCBError(EQRCodeEngineError e) {
    const int n = CQRCodeEngine::s_nQRErrToCBError(e);
    BARC_SetMessageErreurModule(m_pclCodeBarre, n);
    return n;
}

int CCodeQRCode::__nGenerateBitStream(CKLBIN* pclOctets) {
    const wchar_t* psz = m_pszChaine ? m_pszChaine : L"";
    const int n = static_cast<int>(std::wcslen(psz));
    // An empty value still has a buffer: the engine makes an empty symbol of it.
    if (n == 0) return pclOctets->nSetMemorySize(1);
    int bDefaut = 0;
    // The first call measures, the second writes. bDefaut becomes nonzero when a character has no
    // form in code page 932, and the whole text then goes to UTF-8, so one symbol never mixes the
    // two encodings. As the length is passed, no terminating zero is counted.
    const int nTaille = WideCharToMultiByte(932, 0, psz, n, nullptr, 0, nullptr, &bDefaut);
    if (nTaille > 0 && !bDefaut) {
        std::vector<char> v(static_cast<size_t>(nTaille));
        bDefaut = 0;
        const int nEcrits = WideCharToMultiByte(932, 0, psz, n, v.data(), nTaille, nullptr, &bDefaut);
        if (nEcrits > 0 && !bDefaut)
            return pclOctets->nAssign(reinterpret_cast<const unsigned char*>(v.data()), nEcrits);
    }
    const int nUTF8 = WideCharToMultiByte(65001, 0, psz, n, nullptr, 0, nullptr, nullptr);
    std::vector<char> v(static_cast<size_t>(nUTF8 > 0 ? nUTF8 : 1));
    const int nEcrits = WideCharToMultiByte(65001, 0, psz, n, v.data(), nUTF8, nullptr, nullptr);
    return pclOctets->nAssign(reinterpret_cast<const unsigned char*>(v.data()), nEcrits);
}

int CCodeQRCode::vnGenereSequence() {
    // The flag drops first and rises only on success. The reset comes before the level is set,
    // because __Reset puts the level back to L.
    m_bSequenceGeneree = 0;
    m_clQRCode.__Reset();
    m_clQRCode.SetErrorLevelFromInt(m_pclCodeBarre->nGetErrorCorrectionLevel());
    CKLBIN clOctets;
    __nGenerateBitStream(&clOctets);
    CQRCodeEngine clEngine;
    if (const EQRCodeEngineError e = clEngine.eEncodeQRCode(clOctets, &m_clQRCode)) return __nQRErrToCBError(e);
    m_bSequenceGeneree = 1;
    m_pclCodeBarre->SetMatrixDimensions(nGetTaille(), nGetTaille());
    return 0;
}

int CCodeQRCode::_vnDessineBarres(IPeintre* piPeintre, double dFacteur) {
    tagRECT rcCadre;
    long nTexte = 0;
    _PrepareRelOriginRect(rcCadre, nTexte, dFacteur);
    const CQRByteMatrix* pMatrice = m_clQRCode.m_pclMatrix;
    if (!pMatrice) return 0;
    const int n = nGetTaille(), w = m_nLargeurBarre;
    const int S = n * w;
    const int mx = (rcCadre.right - rcCadre.left - S) / 2;
    const int my = (rcCadre.bottom - rcCadre.top - S) / 2;

    // The picture's place in the symbol and the modules it covers.
    bool bImage = false;
    double dLargeurImage = 0, dHauteurImage = 0;
    int nGauche = 0, nHaut = 0, iCol0 = 0, iCol1 = 0, iLig0 = 0, iLig1 = 0;
    if (m_piImage && m_dProportionImage > 0 && w > 0) {
        const int nLI = m_piImage->nGetLargeurImage(), nHI = m_piImage->nGetHauteurImage();
        if (nLI > 0 && nHI > 0) {
            // The proportion is a percentage of the symbol's area, and the picture keeps its width
            // to height ratio r. For S = 200, 25 percent and a square picture, both sides are
            // sqrt(10000) = 100 and nGauche is 50.
            const double r = static_cast<double>(nLI) / nHI;
            dHauteurImage = std::sqrt(m_dProportionImage * S * S / 100.0 / r);
            dLargeurImage = r * dHauteurImage;
            nGauche = static_cast<int>(std::floor((S - dLargeurImage) / 2));
            nHaut = static_cast<int>(std::floor((S - dHauteurImage) / 2));
            // Rounded outwards, so a module the picture covers only in part is left out too. With
            // w = 8 in the case above, columns 50 / 8 = 6 to ceil(150 / 8) - 1 = 18 are skipped.
            iCol0 = nGauche / w;
            iCol1 = static_cast<int>(std::ceil((nGauche + dLargeurImage) / w));
            iLig0 = nHaut / w;
            iLig1 = static_cast<int>(std::ceil((nHaut + dHauteurImage) / w));
            bImage = true;
        }
    }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            if (pMatrice->nGet(i, j) != 1) continue;
            if (bImage && i >= iCol0 && i < iCol1 && j >= iLig0 && j < iLig1) continue;
            const tagRECT rc = {mx + i * w, my + j * w, mx + (i + 1) * w, my + (j + 1) * w};
            if (const int nErreur = _nDrawRelOriginRect(rc, rcCadre, nTexte, piPeintre)) return nErreur;
        }
    if (!bImage) return 0;
    tagRECT rcImage = {mx + nGauche, my + nHaut, mx + nGauche + static_cast<int>(dLargeurImage),
                       my + nHaut + static_cast<int>(dHauteurImage)};
    _CalcRelOriginRect(&rcImage, rcCadre, nTexte);
    // The picture fills its rectangle, with its own alpha.
    CStyleImageLocal clStyle;
    clStyle.SetMode(IMG_MODE_ETIRE);
    clStyle.SetModeTransparence(IMG_TRANSPARENCE_ALPHA);
    // Quarter turns, 0 to 3: m_bVertical counts for one, m_bRetourne for two.
    const int k = (m_bVertical ? 1 : 0) + (m_bRetourne ? 2 : 0);
    if (k == 0) {
        // The rectangle was turned with the symbol; the picture is drawn straight.
        piPeintre->DessineImage(m_piImage, &clStyle, CRectangle2D(rcImage));
        return 0;
    }
    // The picture rectangle before the turn, about the same centre.
    const double cx = (rcImage.left + rcImage.right) / 2.0, cy = (rcImage.top + rcImage.bottom) / 2.0;
    const int nL = static_cast<int>(dLargeurImage), nH = static_cast<int>(dHauteurImage);
    const int xDroit = static_cast<int>(std::lround(cx - nL / 2.0)), yDroit = static_cast<int>(std::lround(cy - nH / 2.0));
    // The rotation stands between two opposite translations, to turn about the picture's centre
    // and not the origin. Restoring the state afterwards keeps the transformation from later
    // drawing.
    piPeintre->SauveEtat();
    CMatrice t1, rot, t2;
    t1.clTranslation(cx, cy);
    rot.clRotation(-k * M_PI / 2);
    t2.clTranslation(-cx, -cy);
    const CMatrice m = t1 * rot * t2;
    piPeintre->SetTransformation(&m);
    piPeintre->DessineImage(m_piImage, &clStyle, CRectangle2D(CPoint2D(xDroit, yDroit), nL, nH));
    piPeintre->RestaureEtat();
    return 0;
}
