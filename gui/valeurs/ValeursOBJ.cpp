#include "gui/valeurs/ValeursOBJ.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>
#include <utility>
#include <vector>

#include "base/abi/IImageKL.h"
#include "base/abi/IImagePNT.h"
#include "base/abi/IObjetBase.h"
#include "base/abi/VMServices.h"
#include "base/codecs/EncodeBase.h"
#include "base/errors/XError.h"
#include "base/gdi/DescPolice.h"
#include "base/runtime/DLLExecution.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/Tstring.h"
#include "base/text/STR.h"
#include "base/values/Any.h"
#include "base/values/KLMemoImage.h"
#include "gui/valeurs/LogFont96.h"

namespace {

// The module's error for a block of the wrong size (OBJERR_TAILLE_BLOC of
// the module's error list, gui/composante/ErreursOBJ.h).
constexpr unsigned nERREUR_TAILLE_BLOC = 10011;

// A conversion of the virtual machine succeeds below 100.
constexpr int nCONVERSION_REUSSIE = 100;

// A copy of the value converted to nType, read as the type's raw storage;
// false when the conversion fails. The Null flags a converted value keeps do
// not matter here: the converted storage is what is read.
template <typename T>
bool bConvertit(const CAny& clValeur, uint16_t nType, T& v, uint8_t* pnTypeObtenu = nullptr) {
    CAny clCopie(clValeur);
    if (clCopie.__nCastTo(nType, nullptr, 1) >= nCONVERSION_REUSSIE) return false;
    if (pnTypeObtenu) *pnTypeObtenu = clCopie.nGetTypeCode();
    std::memcpy(&v, clCopie.pbyGetValeur(), sizeof v);
    return true;
}

bool bEstTypeTexteLarge(uint8_t n) { return n == 16 || n == 20 || n == 81 || n == 110; }
bool bEstTypeTexteAnsi(uint8_t n) { return (n >= 17 && n <= 19) || (n >= 21 && n <= 23) || n == 134; }

}  // namespace

// ---- Description readers ----

void _xVerifTailleEcrite(CKVBuffer& clBuffer, unsigned nDebut, unsigned nTaille) {
    // Signed and 64-bit: a reader left before its start is "below", and
    // start + size cannot wrap.
    const int64_t nLu = int64_t(clBuffer.nGetOffset()) - int64_t(nDebut);
    if (nLu == int64_t(nTaille)) return;
    const uint64_t nFin = uint64_t(nDebut) + nTaille;
    // The consumed length in the message; clamped, it only informs.
    const int nLuMessage = int(nLu < INT_MIN ? INT_MIN : nLu > INT_MAX ? INT_MAX : nLu);
    if (nLu < int64_t(nTaille)) {
        if (clBuffer.bEstCode() && !clBuffer.__UncodeBuffer())
            throw CXErrorModule(L"packed description does not unpack", KVERR_ENREGISTREMENT_ENDOMMAGE);
        if (nFin > clBuffer.nGetSize()) {
            // The block claims more than the buffer holds: the reader stops at
            // the end, so a caller that reads on finds nothing more.
            clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
            throw CXErrorModule(nERREUR_TAILLE_BLOC, nLuMessage, nTaille);
        }
        clBuffer.SeekNoResize(long(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
        return;
    }
    // The reader went past its block: back to the block's end (after start,
    // before the current position), then the error.
    clBuffer.SeekNoResize(long(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
    throw CXErrorModule(nERREUR_TAILLE_BLOC, nLuMessage, nTaille);
}

// ---- Language values ----

int nGetINTFromCAnyRC(const CAny& clValeur, int* pnOk) {
    int n = 0;
    bool bOk = clValeur.nGetINT(&n) == 0;
    if (!bOk) {
        int32_t v = 0;
        bOk = bConvertit(clValeur, ANYTYPE_KLI4, v);
        n = bOk ? v : 0;
    }
    if (pnOk) *pnOk = bOk ? 1 : 0;
    return n;
}

int nGetINTFromCAny(const CAny& clValeur) { return nGetINTFromCAnyRC(clValeur, nullptr); }

int nGetINTFromCAnyValDefaut(const CAny& clValeur, int nDefaut) {
    int nOk = 0;
    const int n = nGetINTFromCAnyRC(clValeur, &nOk);
    return nOk ? n : nDefaut;
}

int64_t nGetI8FromCAny(const CAny& clValeur) {
    int64_t n = 0;
    if (clValeur.wGetType() == ANYTYPE_KLI8 && clValeur.nGetINT_64(&n) == 0) return n;
    return bConvertit(clValeur, ANYTYPE_KLI8, n) ? n : 0;
}

bool bGetBOOLFromCAnyRC(const CAny& clValeur, int* pnOk) {
    int n = 0;
    // nGetI4 reads types 1, 4 and 8 (no flag); any other goes through type 1.
    bool bOk = clValeur.nGetI4(&n) == 0;
    if (!bOk) {
        uint8_t nType = 0;
        int32_t v = 0;
        bOk = bConvertit(clValeur, ANYTYPE_KLBOOL, v, &nType) &&
              (nType == ANYTYPE_KLBOOL || nType == ANYTYPE_KLUI4 || nType == ANYTYPE_KLI4);
        n = bOk ? v : 0;
    }
    if (pnOk) *pnOk = bOk ? 1 : 0;
    return n != 0;
}

bool bGetBOOLFromCAny(const CAny& clValeur) { return bGetBOOLFromCAnyRC(clValeur, nullptr); }

double dGetDOUBLEFromCAny(const CAny& clValeur) {
    double d = 0;
    if (clValeur.wGetType() == ANYTYPE_KLR8 && clValeur.nGetREAL(&d) == 0) return d;
    return bConvertit(clValeur, ANYTYPE_KLR8, d) ? d : 0;
}

void SetCAnyTexte(CAny* pclResultat, const wchar_t* psz) {
    pclResultat->__SetType(ANYTYPE_KLPSTRW, 0);
    pclResultat->SetValueFromUNICODE(psz ? psz : L"");
}

void SetCAnyEntier(CAny* pclResultat, int32_t n) {
    pclResultat->__SetType(ANYTYPE_KLI4, 0);
    pclResultat->SetValue(&n);
}

void SetCAnyBooleen(CAny* pclResultat, bool b) {
    const int32_t n = b ? 1 : 0;
    pclResultat->__SetType(ANYTYPE_KLBOOL, 0);
    pclResultat->SetValue(&n);
}

bool bCanyEstChaineVide(const CAny& clValeur) {
    const uint8_t nType = clValeur.nGetTypeCode();
    if (bEstTypeTexteLarge(nType)) {
        const wchar_t* psz = nullptr;
        return clValeur.nGetPCWSTR(&psz) == 0 && (!psz || !psz[0]);
    }
    if (bEstTypeTexteAnsi(nType)) {
        const char* psz = nullptr;
        return clValeur.nGetPCASTR(&psz) == 0 && (!psz || !psz[0]);
    }
    return false;
}

const wchar_t* pszGetCSTRFromCAnyRC(const CAny& clValeur, CAny* pclTravail, int* pnOk) {
    const wchar_t* psz = nullptr;
    if (clValeur.nGetPCWSTR(&psz) == 0 && psz) {
        if (pnOk) *pnOk = 1;
        return psz;
    }
    CAny clLocal;
    CAny* pcl = pclTravail ? pclTravail : &clLocal;
    if (pcl != &clValeur) *pcl = clValeur;
    // Without a work value the text could not outlive this call.
    if (pcl != &clLocal && pcl->__nCastTo(ANYTYPE_KLPSTRW, nullptr, 1) < nCONVERSION_REUSSIE &&
        pcl->nGetPCWSTR(&psz) == 0 && psz) {
        if (pnOk) *pnOk = 1;
        return psz;
    }
    if (pnOk) *pnOk = 0;
    return L"";
}

bool bCAnyEstChaineRTF(const CAny& clValeur) {
    CAny clTravail;
    return bEstDuTexteRTF(pszGetCSTRFromCAnyRC(clValeur, &clTravail, nullptr));
}

void CAnyAVersUnicode(const CAny& clValeur, CAny& clResultat) {
    CAny clTravail;
    // Copied first: the result may be the value itself.
    const CTString sTexte(pszGetCSTRFromCAnyRC(clValeur, &clTravail, nullptr));
    clResultat.__SetType(ANYTYPE_KLDSTRW, 0);
    clResultat.SetValueFromUNICODE(sTexte.pszGet());
}

tagPOINT stGetPointKLFromAny(const CAny& clValeur) {
    tagPOINT st{0, 0};
    if (clValeur.nGetTypeCode() == ANYTYPE_KLPOINT) std::memcpy(&st, clValeur.pbyGetValeur(), sizeof st);
    return st;
}

CKLMemoImage* pclGetMemoImageDeCAny(const CAny& clValeur) {
    if (clValeur.nGetTypeCode() != ANYTYPE_KLMEMOIMG || clValeur.bIsNull()) return nullptr;
    CKLMemoImage* pclMemo = nullptr;
    std::memcpy(&pclMemo, clValeur.pbyGetValeur(), sizeof pclMemo);
    return pclMemo;
}

bool _bCanyEstMosaImage(const CAny& clValeur, IImageKL** ppiImage) {
    if (!ppiImage) return false;
    *ppiImage = nullptr;
    if (clValeur.nGetTypeCode() == ANYTYPE_KLMOSA) {
        IObjetBase* piObjet = nullptr;
        std::memcpy(&piObjet, clValeur.pbyGetValeur(), sizeof piObjet);
        // The object hands its image interface with a reference of its own.
        if (piObjet) *ppiImage = piObjet->vpiGetIImageKL();
    } else if (CKLMemoImage* pclMemo = pclGetMemoImageDeCAny(clValeur)) {
        if (pclMemo->piGetKLImage()) {
            *ppiImage = pclMemo->piGetKLImage();
            (*ppiImage)->AddRef();
        }
    }
    return *ppiImage != nullptr;
}

// ---- Numbers, colours and fonts ----

int _nCMP_FORMATE_VALEUR(int64_t n) { return n < 0 ? -1 : n > 0 ? 1 : 0; }

int nFloatKVToI(float x) {
    // In double: x + 0.5 is then exact, where a float sum may round up
    // (0.49999997f + 0.5f is 1 in float). Out of range saturates, NaN is 0.
    const double d = x;
    if (std::isnan(d)) return 0;
    const double r = d >= 0 ? std::floor(d + 0.5) : -std::floor(-d + 0.5);
    if (r >= double(INT_MAX)) return INT_MAX;
    if (r <= double(INT_MIN)) return INT_MIN;
    return int(r);
}

uint32_t dwMelange(uint32_t dwCouleur1, uint32_t dwCouleur2, int nPourcent) {
    const int64_t p = nPourcent;
    uint32_t dw = 0;
    for (int nDecalage = 0; nDecalage <= 16; nDecalage += 8) {
        const int64_t c1 = (dwCouleur1 >> nDecalage) & 0xFF, c2 = (dwCouleur2 >> nDecalage) & 0xFF;
        // One exact division: truncated toward zero as the real product is.
        int64_t c = (c1 * p + c2 * (100 - p)) / 100;
        // A percentage outside 0..100 would spill into the next channel.
        c = c < 0 ? 0 : c > 255 ? 255 : c;
        dw |= uint32_t(c) << nDecalage;
    }
    return dw;
}

void DescPoliceToLogFont(const CDescPolice& clDescription, CLogFont96* pstLogFont) {
    if (!pstLogFont) return;
    clDescription.DescPoliceToLogFont(pstLogFont, 96);
    // The GUI's regular weight is medium, not the base library's normal.
    if (pstLogFont->lfWeight != 700) pstLogFont->lfWeight = 500;
}

void DescLogFontToPolice(const CLogFont96& stLogFont, CDescPolice* pclDescription) {
    if (pclDescription) pclDescription->DescLogFontToPolice(stLogFont, 96, false);
}

double _dFacteurFromDPIIImage(int nGenre) {
    switch (nGenre) {
        case 1: return 2.0 / 3.0;
        case 2: return 1.0 / 2.0;
        case 3: return 1.0 / 3.0;
        case 4: return 1.0 / 4.0;
        default: return 1.0;
    }
}

// ---- Texts ----

uint32_t dwGetLettreAppelFromLibelle(const wchar_t* pszLibelle) {
    constexpr uint32_t dwTOUCHE = 0x40000000;
    const wchar_t* p = pszLibelle ? std::wcschr(pszLibelle, L'&') : nullptr;
    if (!p) return 0;
    wchar_t c = p[1];
    // The digit keys that carry these letters on a French keyboard.
    switch (c) {
        case L'à': return dwTOUCHE | '0';
        case L'é': return dwTOUCHE | '2';
        case L'è': return dwTOUCHE | '7';
        case L'ç': return dwTOUCHE | '9';
        default: break;
    }
    if (c >= L'a' && c <= L'z') c = wchar_t(c - L'a' + L'A');
    if ((c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9')) return dwTOUCHE | uint32_t(c);
    return 0;
}

bool _bEstUnSeulMot(const wchar_t* pszTexte) {
    return !pszTexte || !pszTexte[std::wcscspn(pszTexte, L" \t\n\r'")];
}

void KVBufferVersChaineUUEncode(CKVBuffer& clBuffer, CTString* psTexte) {
    if (!psTexte) return;
    if (clBuffer.bEstCode() && !clBuffer.__UncodeBuffer())
        throw CXErrorModule(L"packed buffer does not unpack", KVERR_ENREGISTREMENT_ENDOMMAGE);
    // The encoder counts in int: 4 characters per 3 bytes plus line breaks.
    if (clBuffer.nGetSize() > size_t(INT_MAX / 2)) throw std::bad_alloc();
    CEncodeBase64 clEncodeur;
    const int n = int(clBuffer.nGetSize());
    std::vector<char> aText(size_t(clEncodeur.nEncodeA(clBuffer.pbyGetData(), n, 80, nullptr)) + 1);
    clEncodeur.nEncodeA(clBuffer.pbyGetData(), n, 80, aText.data());
    // Base64 is ASCII: the locale's code page reads it as it is.
    *psTexte = CTString(aText.data());
}

bool bChaineUUEncodeVersKVBuffer(const wchar_t* pszTexte, CKVBuffer& clBuffer) {
    CEncodeBase64 clDecodeur;
    uint8_t* pby = nullptr;
    const int n = clDecodeur.nDecodeEtAlloue(pszTexte ? pszTexte : L"", &pby);
    if (n > 0) clBuffer.SetAll(pby, size_t(n));
    std::free(pby);
    return n > 0;
}

void GetPressePapierTexte(CChamp*, CTString*) {}

// ---- Environment ----

bool _bDLLDispo(int nComposante) {
    ILibShop* piShop = CInformationDLL::ms_piLibShop;
    return !piShop || piShop->hGetLibrairie(nComposante) != nullptr;
}

bool bOpenOffice(int) { return true; }
bool bDansEditeurYQ() { return false; }

// ---- Geometry ----

void _InverseSize(CSize2D& clTaille) { std::swap(clTaille.cx, clTaille.cy); }
void _InverseSizeApi(tagSIZE& stTaille) { std::swap(stTaille.cx, stTaille.cy); }
void _InverseGrowAncrage(STGrowAncrage& stGrow) { std::swap(stGrow.nLargeur, stGrow.nHauteur); }
bool _bPortrait(const tagSIZE& stTaille) { return stTaille.cy > stTaille.cx; }

tagRECT stRectGDIVersGDIPlus(const tagRECT& stRect) {
    // The GDI's right and bottom are outside; the other forms include them.
    return tagRECT{stRect.left, stRect.top, int32_t(int64_t(stRect.right) - 1), int32_t(int64_t(stRect.bottom) - 1)};
}
tagRECT stRectGDIVersQT(const tagRECT& stRect) { return stRectGDIVersGDIPlus(stRect); }
CRectangle2D clRectGDIVersGDIPlus(const tagRECT& stRect) { return CRectangle2D(stRectGDIVersGDIPlus(stRect)); }

// ---- Painter images ----

namespace {
// Whether an animation description says animated; releases it.
bool bAnimee(IInfoAnimationPNT* piInfo) {
    if (!piInfo) return false;
    const bool b = piInfo->bEstAnime() != 0;
    piInfo->Release();
    return b;
}
}  // namespace

bool bImageEstSVG(IImagePNT* piImage) {
    const wchar_t* psz = piImage ? piImage->pszGetFormat() : nullptr;
    return psz && std::wcscmp(psz, L"SVG") == 0;
}

bool bImageDessineeParGdiPlus(IImagePNT* piImage) {
    if (!piImage) return false;
    IImage* piNatif = piImage->piGetIImage();
    if (!piNatif) return true;
    // The painter's two queries: the native image's and the image's own
    // animation descriptions.
    if (bAnimee(piNatif->piGetInfoAnimation()) || bAnimee(piImage->piGetInfoAnimation())) return true;
    // A plain bitmap takes the vector path only when it is a vector image.
    return bImageEstSVG(piImage);
}

bool bImageDessineeParGdiPlusAvecAplha(IImagePNT*) { return false; }

bool _bEstGifAnimee(IImagePNT* piImage, int* pnNbImages) {
    IImage* piNatif = piImage ? piImage->piGetIImage() : nullptr;
    IInfoAnimationPNT* piInfo = piNatif ? piNatif->piGetInfoAnimation() : nullptr;
    if (!piInfo) return false;
    const bool b = piInfo->bEstAnime() != 0;
    if (b && pnNbImages) *pnNbImages = piInfo->nGetNbImages();
    piInfo->Release();
    return b;
}

void MonoChromiseImage(IImagePNT* piImage, uint32_t dwCouleur) {
    IEffetImagePNT* piEffet = piImage ? piImage->piCreeEffet(nullptr, 0, nullptr) : nullptr;
    if (!piEffet) return;
    piEffet->AppliqueCouleur(dwCouleur);
    piEffet->Release();
}
