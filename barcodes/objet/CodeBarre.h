// The bar-code object of module 40 (ICodeBarre): one symbol's settings, the
// symbology of its type, which encodes the text, the layout in a destination
// rectangle and the painting through the painter module. The GUI's bar-code
// control receives it as proxy 1 of module 40; the module's flat exports and
// its language functions drive it too. Every numbered operation holds the
// object's recursive mutex for its whole run.
#pragma once
#include <cstdint>
#include <mutex>

#include "barcodes/symbologie/CodeBarreBase.h"
#include "barcodes/symbologie/ReglagesCodeBarre.h"
#include "base/abi/ICodeBarre.h"
#include "base/platform/WinGDI.h"
#include "base/strings/Tstring.h"

class CCodeBarre final : public ICodeBarre, public CReglagesCodeBarre {
public:
    explicit CCodeBarre(int bCalculSeul);
    virtual ~CCodeBarre();

    int nGetVersion() override { return 8; }
    int nGetCompatSince() override { return 4; }
    int nGetDllNum_OBSOLETE() override { return 40; }
    void Release() override;
    int nPaintDC(void* pDC, float fFacteur) override;
    int nInit(eTYPECODEBARRE eType, const wchar_t* pszChaine, const tagRECT& rc, unsigned int dwOptions, int nNbRow,
              int nNbCol) override;
    int nGetRectangleMin(int& nLargeur, int& nHauteur) override;
    const wchar_t* pszGetLastErrorMessage() override { return m_sLastErrorMessage.pszGet(); }
    const wchar_t* pszGetCheckDigits() override { return m_sCheckDigits.pszGet(); }
    int nGetCheckDigit() override { return m_nCheckDigit; }
    void GetMatrixDimensions(int* pnNbRow, int* pnNbCol) override;
    int nSetChaine(const wchar_t* pszChaine) override;
    int nSetTypeCodeBarre(eTYPECODEBARRE eType, unsigned int dwOptions) override;
    int nSetRectangleDestination(tagRECT rc) override;
    int nSetCouleurBarre(unsigned int cl) override;
    int nSetCouleurFond(unsigned int cl) override;
    unsigned int clGetCouleurBarre() override { return m_clCouleurBarre; }
    unsigned int clGetCouleurFond() override { return m_clCouleurFond; }
    int nGetOptionsMask() override;
    int nGetPossibleMatrixDimensions(const wchar_t** ppszListe) override;
    int nSetRatio(double dRatio) override;
    int nSetErrorCorrectionLevel(int nNiveau) override;
    int nSetRowHeight(double dHauteur) override;
    int nGetTypeOptionsMask(eTYPECODEBARRE eType) override;
    int nGetTypePossibleMatrixDimensions(const wchar_t** ppszListe, eTYPECODEBARRE eType) override;
    int nGetTypeDefaultRatio(double* pdRatio, eTYPECODEBARRE eType) override;
    int nGetTypeDefaultRowHeight(double* pdHauteur, eTYPECODEBARRE eType) override;
    int nSetRowWidth(int nLargeur) override;
    int nInitComplet(CParamCodeBarre* pclParam) override;
    int vnConvertParamFromAny(CParamCodeBarre* pclParam, const CAny& clValeur, IVM* piVM) override;
    // ---- The conversion of a language value ----
    // The conversion of a language value into parameters lives with the
    // CodeBarres type (barcodes/contenu), which installs it here; without it
    // the conversion is refused as not available. The function answers 0 or
    // the error's user code, having set the object's last error text.
    using PFN_ConvertParam = int (*)(CCodeBarre* pclObjet, CParamCodeBarre* pclParam, const CAny& clValeur, IVM* piVM);
    static inline PFN_ConvertParam ms_pfnConvertParam = nullptr;
    int nPaintPeintre(IPeintre* piPeintre, float fFacteur) override;
    int vnSetDPIDestination(int) override { return m_nDPIDestination; }
    IObjetComposante* vpiCreeMosaCodeBarreFromChaine(IVM* piVM, const CXYString<wchar_t>& sTexte, int nType) override;
    void vGetRectCB(tagRECT* prc) const override { *prc = m_rcDestination; }
    double vdSetFacteurPourPolice(double dFacteur) override;

    // Reads the `nHauteur` x `nLargeur` pixel values (row after row) back
    // into the text; null when the type or the reading fails.
    virtual const wchar_t* pszLire(eTYPECODEBARRE eType, const int* pnPixels, int nHauteur, int nLargeur,
                                   unsigned int dwOptions, unsigned int nMode);

    // The symbology's drawing rectangle (a generated symbol is needed).
    int nGetRectDessinCodeBarre(tagRECT& rc);
    unsigned int dwGetOptions() const { return m_dwOptions; }
    CCodeBarreBase* pclGetSymbologie() const { return m_pclCodeBarreBase; }

    // Makes the symbology of a type; null for a type the module does not
    // build. Tests put their own in front (null gives the module's back).
    using PFN_CREESYMBOLOGIE = CCodeBarreBase* (*)(int eType, CReglagesCodeBarre* pclCodeBarre);
    static void s_SetFabriqueSymbologie(PFN_CREESYMBOLOGIE pfn);

    int32_t m_bCalculSeul;
    int32_t m_bCalculRectAuto = 0;

private:
    int _nSetTypeCodeBarre(int eType, unsigned int dwOptions);
    int _nUpdateSequenceBarCode();
    int _nGenere();
    bool _bGenere() const { return m_pclCodeBarreBase && m_pclCodeBarreBase->bSequenceGeneree(); }
    int _nNonGenere();
    void _StockeChaine(const wchar_t* pszChaine);

    CCodeBarreBase* m_pclCodeBarreBase = nullptr;
    uint32_t m_dwOptions = 0;
    tagRECT m_rcDestination = {0, 0, 0, 0};
    int32_t m_bSequenceGeneree = 0;
    CTString m_sPossibleMatrixDimensions;
    std::recursive_mutex m_mutex;
    int32_t m_nDPIDestination = 96;
};
