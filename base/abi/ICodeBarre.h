// The bar-code object of the bar-code module (module 40) as the GUI's
// bar-code control and the module's flat exports drive it: proxy 1 of
// module 40 hands out one `ICodeBarre`, owned by the caller and given back
// with Release. Every numbered operation answers 0 or an error number of the
// bar-code module and leaves a readable last-error text.
//
// The table is used by position: the operations stand at their slots, the
// first six being IStdVersion's.
#pragma once
#include <cstdint>

#include "base/abi/VMServices.h"

struct tagRECT;
class CAny;
class CParamCodeBarre;
class IPeintre;
class IVM;
class IObjetComposante;
template <typename T>
class CXYString;

// The symbologies by number. Every other number is refused (result 1).
enum eTYPECODEBARRE : int32_t {
    CB_UPCA = 1,
    CB_UPCE = 2,
    CB_EAN13 = 3,
    CB_EAN8 = 4,
    CB_CODE128 = 5,
    CB_CODE39 = 6,
    CB_CODE93 = 10,
    CB_CODE11 = 14,
    CB_INTER2OF5 = 15,
    CB_CODABAR = 17,
    CB_MSI = 19,
    CB_EAN128 = 20,
    CB_DATAMATRIX = 21,
    CB_PDF417 = 22,
    CB_QRCODE = 23,
    CB_MAXICODE = 24,
    CB_AZTEC = 25,
};

// How a language value is turned into the text of a two-dimensional symbol
// (CParamCodeBarre's encoding sub-type); any other value is plain text.
enum ETypeSousEncodage : int {
    SOUSENC_AUCUN = 0,
    SOUSENC_TEXTE = 1,
    SOUSENC_TELEPHONE = 2,
    SOUSENC_SMS = 3,
    SOUSENC_EMAIL = 4,
    SOUSENC_CONTACT = 5,
    SOUSENC_POSITION = 6,
    SOUSENC_URL = 7,
    SOUSENC_MARKET = 8,
    SOUSENC_WIFI = 9,
};

class ICodeBarre : public IStdVersion {
public:
    // 6
    virtual void Release() = 0;
    // 7: paints on a device context (the host's record, passed through).
    virtual int nPaintDC(void* pDC, float fFacteur) = 0;
    // 8: type, text, destination, options, requested rows and columns (0 automatic).
    virtual int nInit(eTYPECODEBARRE eType, const wchar_t* pszChaine, const tagRECT& rc, unsigned int dwOptions,
                      int nNbRow, int nNbCol) = 0;
    // 9: smallest size of the symbol.
    virtual int nGetRectangleMin(int& nLargeur, int& nHauteur) = 0;
    // 10, 11, 12: last-error text, check characters and check value of the
    // last generation.
    virtual const wchar_t* pszGetLastErrorMessage() = 0;
    virtual const wchar_t* pszGetCheckDigits() = 0;
    virtual int nGetCheckDigit() = 0;
    // 13: requested (or chosen) symbol size.
    virtual void GetMatrixDimensions(int* pnNbRow, int* pnNbCol) = 0;
    // 14-16: new text, type, destination.
    virtual int nSetChaine(const wchar_t* pszChaine) = 0;
    virtual int nSetTypeCodeBarre(eTYPECODEBARRE eType, unsigned int dwOptions) = 0;
    virtual int nSetRectangleDestination(tagRECT rc) = 0;
    // 17-20: colours (0x00BBGGRR).
    virtual int nSetCouleurBarre(unsigned int clCouleur) = 0;
    virtual int nSetCouleurFond(unsigned int clCouleur) = 0;
    virtual unsigned int clGetCouleurBarre() = 0;
    virtual unsigned int clGetCouleurFond() = 0;
    // 21: options the symbology honours (10 when no symbol is generated).
    virtual int nGetOptionsMask() = 0;
    // 22: list of symbol sizes; the text stays valid until the next operation.
    virtual int nGetPossibleMatrixDimensions(const wchar_t** ppszListe) = 0;
    // 23-25
    virtual int nSetRatio(double dRatio) = 0;
    virtual int nSetErrorCorrectionLevel(int nNiveau) = 0;
    virtual int nSetRowHeight(double dHauteur) = 0;
    // 26-29: queries about a type (they switch the object to that type).
    virtual int nGetTypeOptionsMask(eTYPECODEBARRE eType) = 0;
    virtual int nGetTypePossibleMatrixDimensions(const wchar_t** ppszListe, eTYPECODEBARRE eType) = 0;
    virtual int nGetTypeDefaultRatio(double* pdRatio, eTYPECODEBARRE eType) = 0;
    virtual int nGetTypeDefaultRowHeight(double* pdHauteur, eTYPECODEBARRE eType) = 0;
    // 30: module width in pixels.
    virtual int nSetRowWidth(int nLargeur) = 0;
    // 31: initialises from a parameter set.
    virtual int nInitComplet(CParamCodeBarre* pclParam) = 0;
    // 32: fills a parameter set from a language value.
    virtual int vnConvertParamFromAny(CParamCodeBarre* pclParam, const CAny& clValeur, IVM* piVM) = 0;
    // 33: paints with a painter.
    virtual int nPaintPeintre(IPeintre* piPeintre, float fFacteur) = 0;
    // 34: answers the held resolution (96), whatever the argument.
    virtual int vnSetDPIDestination(int nDPI) = 0;
    // 35: a new language bar-code object from a raw text, or null.
    virtual IObjetComposante* vpiCreeMosaCodeBarreFromChaine(IVM* piVM, const CXYString<wchar_t>& sTexte, int nType) = 0;
    // 36: copies the destination rectangle.
    virtual void vGetRectCB(tagRECT* prc) const = 0;
    // 37: sets the text size factor; answers the former one (0 without a symbology).
    virtual double vdSetFacteurPourPolice(double dFacteur) = 0;

protected:
    ~ICodeBarre() = default;
};

// How the bar-code object is asked of the library shop.
constexpr int PROXY_CODEBARRE = 1;
constexpr int MODULE_CODEBARRE = 40;
