/*
 * Gathers the conversions that table and page code needs between variant values, texts, binaries
 * and memo images, with helpers for versions, colours, rounding, EXIF orientation and messages.
 * The nCAnyRecupereDSTR overloads all end in nRecupereEnPlace_UOP, some after copying the value.
 * _bMemoToBuffer turns a memo image held in a value into a binary, trying several sources in a
 * fixed order, and is also registered as the links' conversion when the program loads.
 * pszSystemErrorMsg and _pszValAny return static storage that their next call overwrites.
 */
#include "gui/tablelogic/Util_ObjEtPage.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <new>
#include <type_traits>

#include "base/abi/IImageKL.h"
#include "base/abi/IImagePNT.h"
#include "base/abi/INQContext.h"
#include "base/abi/IObjetBase.h"
#include "base/abi/IVM.h"
#include "base/abi/IVMData.h"
#include "base/errors/XError.h"
#include "base/files/DiskFile.h"
#include "base/files/NQMemoStream.h"
#include "base/files/XStream.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/KLBIN.h"
#include "base/text/STOCAW.h"
#include "base/values/Any.h"
#include "base/values/KLMemoImage.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/valeurs/ValeursOBJ.h"

// ---------------------------------------------------------------------------
// Texts from values

namespace {

// The conversion's status is a failure from 100 on.
constexpr int kSTATUT_ECHEC_UOP = 100;

// The value, converted in place to the text's type, hands its text over.
template <typename T, int nTypeTexte>
int nRecupereEnPlace_UOP(CAny& clValeur, uint32_t nFlags, const STOCAW* pstOptions, CXYString<T>& sTexte) {
    // The cast changes the caller's value itself. A status of 100 or more returns at once with the
    // text untouched; 99 or less goes on.
    const int nStatut = clValeur.__nCastTo(static_cast<uint16_t>(nTypeTexte), pstOptions, nFlags);
    if (nStatut >= kSTATUT_ECHEC_UOP) return nStatut;
    // A null value leaves the text as it was and still returns a status below 100, so a caller
    // that reuses a text variable may find its former content there.
    if (clValeur.bIsNull()) return nStatut;
    if (clValeur.nGetTypeCode() == nTypeTexte) {
        // The holder of a counted string shares its buffer with the text.
        clValeur.nFillBuffer(&sTexte);
        return nStatut;
    }
    // The cast can succeed and still leave another type, in which case the text is produced from
    // the value as it stands. A failure of this second step replaces the status; otherwise the
    // cast's own status is returned.
    const int nRemplit = clValeur.__nFillString(sTexte, pstOptions);
    return nRemplit >= kSTATUT_ECHEC_UOP ? nRemplit : nStatut;
}

// A copy is converted; a value of type 0 empties the text.
template <typename T, int nTypeTexte>
int nRecupereCopie_UOP(const CAny& clValeur, uint32_t nFlags, const STOCAW* pstOptions, CXYString<T>& sTexte) {
    // Null and empty are treated differently: null keeps the text's former content, while type 0
    // clears it. Both return 0.
    if (clValeur.bIsNull()) return 0;
    if (clValeur.nGetTypeCode() == ANYTYPE_VIDE) {
        sTexte = CXYString<T>();
        return 0;
    }
    CAny clCopie(clValeur);
    return nRecupereEnPlace_UOP<T, nTypeTexte>(clCopie, nFlags, pstOptions, sTexte);
}

// Cast flag: an 8-bit compatible conversion.
constexpr uint32_t kFLAG_COMPAT_8BITS_UOP = 0x40;

uint32_t nFlagsSelonVM_UOP(IVM* piVM) {
    if (!piVM) return 0;
    // Modes 1 and 2 ask for the 8-bit compatible conversion; another mode, like a missing machine,
    // gives no flag.
    const intptr_t nMode = piVM->nGetInfo(IVM::INFO_MODE_CHAINE, 0, nullptr);
    return nMode == 1 || nMode == 2 ? kFLAG_COMPAT_8BITS_UOP : 0;
}

}  // namespace

// The character type is taken from what pGetBuffer returns, with pointer and const removed, so it
// cannot disagree with the text class. The body is only here, so other files can link just to the
// two instantiations below; a new text class needs its own line.
template <typename TChaine, int nTypeTexte>
int __nCAnyRecupereDSTR(const CAny& clValeur, uint32_t nFlags, const STOCAW* pstOptions, TChaine& sTexte) {
    using T = std::remove_cv_t<std::remove_pointer_t<decltype(sTexte.pGetBuffer())>>;
    return nRecupereCopie_UOP<T, nTypeTexte>(clValeur, nFlags, pstOptions, sTexte);
}
template int __nCAnyRecupereDSTR<CXYString<wchar_t>, ANYTYPE_KLDSTRW>(const CAny&, uint32_t, const STOCAW*,
                                                                     CXYString<wchar_t>&);
template int __nCAnyRecupereDSTR<CXYString<char>, ANYTYPE_KLDSTRA>(const CAny&, uint32_t, const STOCAW*,
                                                                  CXYString<char>&);

// The overloads taking a const value convert a copy, so the caller's value keeps its type and
// content.
int nCAnyRecupereDSTR(const CAny& clValeur, CXYString<wchar_t>& sTexte) {
    return nRecupereCopie_UOP<wchar_t, ANYTYPE_KLDSTRW>(clValeur, 0, nullptr, sTexte);
}
int nCAnyRecupereDSTR(const CAny& clValeur, CXYString<char>& sTexte) {
    return nRecupereCopie_UOP<char, ANYTYPE_KLDSTRA>(clValeur, 0, nullptr, sTexte);
}
int nCAnyRecupereDSTR(const CAny& clValeur, uint32_t nFlags, uint32_t nCodePage, CXYString<wchar_t>& sTexte) {
    STOCAW st;
    st.nCodePage = nCodePage;
    return nRecupereCopie_UOP<wchar_t, ANYTYPE_KLDSTRW>(clValeur, nFlags, &st, sTexte);
}
int nCAnyRecupereDSTR(const CAny& clValeur, uint32_t nFlags, uint32_t nCodePage, CXYString<char>& sTexte) {
    STOCAW st;
    st.nCodePage = nCodePage;
    return nRecupereCopie_UOP<char, ANYTYPE_KLDSTRA>(clValeur, nFlags, &st, sTexte);
}
// A value that is not const selects this group, which converts it in place: an integer passed here
// can come back holding a text. To keep the original, pass it as const.
int nCAnyRecupereDSTR(CAny& clValeur, CXYString<wchar_t>& sTexte) {
    return nRecupereEnPlace_UOP<wchar_t, ANYTYPE_KLDSTRW>(clValeur, 0, nullptr, sTexte);
}
int nCAnyRecupereDSTR(CAny& clValeur, CXYString<char>& sTexte) {
    return nRecupereEnPlace_UOP<char, ANYTYPE_KLDSTRA>(clValeur, 0, nullptr, sTexte);
}
int nCAnyRecupereDSTR(CAny& clValeur, uint32_t nFlags, uint32_t nCodePage, CXYString<wchar_t>& sTexte) {
    STOCAW st;
    st.nCodePage = nCodePage;
    return nRecupereEnPlace_UOP<wchar_t, ANYTYPE_KLDSTRW>(clValeur, nFlags, &st, sTexte);
}
int nCAnyRecupereDSTR(CAny& clValeur, uint32_t nFlags, uint32_t nCodePage, CXYString<char>& sTexte) {
    STOCAW st;
    st.nCodePage = nCodePage;
    return nRecupereEnPlace_UOP<char, ANYTYPE_KLDSTRA>(clValeur, nFlags, &st, sTexte);
}
// The machine is only asked for its string mode, which sets the cast flags; the options keep their
// defaults.
int nCAnyRecupereDSTR(CAny& clValeur, IVM* piVM, CXYString<wchar_t>& sTexte) {
    STOCAW st;
    return nRecupereEnPlace_UOP<wchar_t, ANYTYPE_KLDSTRW>(clValeur, nFlagsSelonVM_UOP(piVM), &st, sTexte);
}
int nCAnyRecupereDSTR(CAny& clValeur, IVM* piVM, CXYString<char>& sTexte) {
    STOCAW st;
    return nRecupereEnPlace_UOP<char, ANYTYPE_KLDSTRA>(clValeur, nFlagsSelonVM_UOP(piVM), &st, sTexte);
}

// ---------------------------------------------------------------------------
// Other value helpers

const wchar_t* pszGetCSTRFromCAnyAvecCast(CAny& clValeur, uint32_t nCodePage) {
    STOCAW st;
    st.nCodePage = nCodePage;
    const wchar_t* psz = nullptr;
    // Any status other than 0 gives the empty text here, unlike the limit of 100 used above. Code
    // page 0xFFFFFFFF passes no options at all. The answer is never null, so callers need not test
    // it.
    if (clValeur.__nCastToString(&psz, nCodePage == 0xFFFFFFFFu ? nullptr : &st) != 0 || !psz) return L"";
    return psz;
}

void RAZCAny(uint16_t nType, CAny& clValeur) {
    // A value already of that whole type word would be kept as it is: it
    // goes through the empty value first.
    clValeur.__SetType(ANYTYPE_VIDE, 0);
    clValeur.__SetType(nType, 0);
}

void RAZCAnyTexte(bool bLarge, CAny& clValeur) { RAZCAny(bLarge ? ANYTYPE_KLDSTRW : ANYTYPE_KLDSTRA, clValeur); }

namespace {

// The cast to a real is done on a copy, so testing a value does not change its type. A value that
// cannot be converted counts as not zero, and d starts at 1 so that only a real zero read from the
// copy can match.
bool bCopieEgaleZero_UOP(const CAny& clValeur) {
    CAny clCopie(clValeur);
    if (clCopie.__nCastTo(ANYTYPE_KLR8, nullptr, 0) >= kSTATUT_ECHEC_UOP) return false;
    double d = 1;
    return clCopie.nGetTypeCode() == ANYTYPE_KLR8 && clCopie.nGetREAL(&d) == 0 && d == 0;
}

bool bMemoLieAFichier_UOP(const CKLMemoImage& clMemo) { return clMemo.pGetContexteNQ() != nullptr; }

bool bTexteNonVide_UOP(const wchar_t* psz) { return psz && psz[0]; }

}  // namespace

// Relies on the numeric order of the type codes: a type outside this range answers false even if
// it would convert to 0. bCanyEstZeroAvecCast has no such filter and accepts whatever casts to a
// real.
bool bCanyEstZero(const CAny& clValeur) {
    const uint8_t n = clValeur.nGetTypeCode();
    return n >= ANYTYPE_KLUI1 && n <= ANYTYPE_KLI8_ALIAS && bCopieEgaleZero_UOP(clValeur);
}

bool bCanyEstZeroAvecCast(const CAny& clValeur) { return bCopieEgaleZero_UOP(clValeur); }

bool bCanyEstMemoImageNQ(const CAny& clValeur) {
    const CKLMemoImage* pcl = pclGetMemoImageDeCAny(clValeur);
    return pcl && bMemoLieAFichier_UOP(*pcl);
}

// The pointer is stored in the value's own bytes and is copied out with memcpy, which needs no
// particular alignment. No reference is added here, so a caller that keeps the object must take
// its own.
IObjetBase* piCAnyRecupereObjetBasePourMOSA(const CAny& clValeur) {
    if (clValeur.nGetTypeCode() != ANYTYPE_KLMOSA || clValeur.bIsNull()) return nullptr;
    IObjetBase* pi = nullptr;
    std::memcpy(&pi, clValeur.pbyGetValeur(), sizeof pi);
    return pi;
}

// Codes without a case come back unchanged, so ordinary type codes pass straight through: 20003
// gives ANYTYPE_KLUI1, while 19 stays 19.
int eGetTypeFromTypKL(int nTypeKL) {
    switch (nTypeKL) {
    case 10001:
    case 10002: return ANYTYPE_KLUIX;
    case 20001:
    case 20002:
    case 20003:
    case 20004:
    case 20005:
    case 20006: return ANYTYPE_KLUI1;
    case 30001: return ANYTYPE_KLI4;
    case 40001: return 55;
    case 40002: return ANYTYPE_VIDE;
    default: return nTypeKL;
    }
}

bool bEqualPoint(const tagPOINT& a, const tagPOINT& b) { return a.x == b.x && a.y == b.y; }
bool bEqualSize(const tagSIZE& a, const tagSIZE& b) { return a.cx == b.cx && a.cy == b.cy; }

int nRound(double x) {
    if (std::isnan(x)) return 0;
    const double r = x >= 0 ? x + 0.5 : x - 0.5;
    if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(r);
}

// ---------------------------------------------------------------------------
// Version checks

void xCheckVersionLue(int32_t nVersion, int32_t nMin, int32_t nMax) {
    // With a range of 3 to 5, version 2 is reported as too old, 3 to 5 pass and 6 is too recent. A
    // maximum below the minimum accepts no version; the second condition then reports the minimum
    // itself as too old instead of too recent.
    if (nVersion < nMin || (nMax < nMin && nVersion == nMin))
        throw _CXErrorModule<1>(OBJERR_VERSION_ANCIENNE, L"KVOBJ");
    if (nVersion > nMax) throw _CXErrorModule<1>(OBJERR_VERSION_RECENTE, L"KVOBJ");
}

// ---------------------------------------------------------------------------
// Colours

uint32_t nGetCouleurTexteAutoSelonFond(uint32_t nCouleurFond) {
    // Red is in the low byte, then green, then blue.
    const double r = nCouleurFond & 0xFF;
    const double g = (nCouleurFond >> 8) & 0xFF;
    const double b = (nCouleurFond >> 16) & 0xFF;
    // In this order: the sum rounds 0xBEBEBE just under 190.
    const int y = static_cast<int>((0.587 * g + 0.299 * r) + 0.114 * b);
    // White is chosen up to a brightness of 189, black from 190 on. Pure blue 0xFF0000 gives 29,
    // and 255 - 29 = 226 is at least 66, so white; yellow 0x00FFFF gives 225, which leaves 30, so
    // black.
    return 255 - y >= 0x42 ? 0x00FFFFFFu : 0u;
}

// ---------------------------------------------------------------------------
// Images and memos

bool _bEstModeImageQuiEtire(int eMode) { return eMode == 3 || (eMode >= 5 && eMode <= 10); }

bool _bEstImageAuFormatImage_ParExtention(const wchar_t* pszChemin, const wchar_t* pszExtension,
                                          const wchar_t* pszExtension2) {
    if (!pszChemin || !pszChemin[0]) return false;
    // The extension is the last dot of the last part of the path on.
    const wchar_t* pszPoint = nullptr;
    // A separator forgets the dots seen before it, so "dir.v2/photo" has no extension while
    // "dir.v2/photo.PNG" has ".PNG".
    for (const wchar_t* p = pszChemin; *p; ++p) {
        if (*p == L'/' || *p == L'\\' || *p == L':') pszPoint = nullptr;
        else if (*p == L'.') pszPoint = p;
    }
    if (!pszPoint) return false;
    // The comparison includes the dot, so extensions must be given as ".png" and not "png"; case
    // does not matter. A null extension is skipped.
    if (pszExtension && wcscasecmp(pszPoint, pszExtension) == 0) return true;
    return pszExtension2 && wcscasecmp(pszPoint, pszExtension2) == 0;
}

CKLMemoImage* _pclChaineImageVersKLMemo(const CAny& clValeur) {
    // Every path adds a reference for the caller, who has to give it back. A memo already in the
    // value is shared and not copied, so changes made to it are seen through the value too.
    if (CKLMemoImage* pcl = pclGetMemoImageDeCAny(clValeur)) {
        pcl->AddRef();
        return pcl;
    }
    auto* pcl = new CKLMemoImage();
    pcl->AddRef();
    if (clValeur.nGetTypeCode() == ANYTYPE_KLBIN && !clValeur.bIsNull()) {
        CKLBIN clBinaire;
        clValeur.nFillBuffer(&clBinaire);
        pcl->SetBinData(clBinaire);
    } else {
        CAny clTravail;
        int nOk = 0;
        // The text can be held by clTravail, so it is handed to the memo before that variable goes
        // out of scope. A value that gives no text leaves a memo with an empty name.
        const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
        pcl->SetNomImage(nOk && psz ? psz : L"");
    }
    return pcl;
}

void _KLMemoImageVersAny(CKLMemoImage* pclMemo, CAny& clValeur) {
    // A named memo becomes a plain text value holding its name; a binary it also carries is not
    // passed on. Only a memo without a name is stored as a memo.
    if (pclMemo && bTexteNonVide_UOP(pclMemo->pszGetNomImage())) {
        clValeur.SetPSTRX(pclMemo->pszGetNomImage());
        return;
    }
    RAZCAny(ANYTYPE_KLMEMOIMG, clValeur);
    clValeur.SetValue(pclMemo);
}

bool bChargeVignetteFromMemo(CKLMemoImage* pclMemo, int eMode, const tagSIZE& stTaille, CKLBIN& clBinaire) {
    // Only a memo bound to a data file can be asked for a thumbnail, and both dimensions must be
    // positive.
    if (stTaille.cx <= 0 || stTaille.cy <= 0 || !pclMemo || !bMemoLieAFichier_UOP(*pclMemo)) return false;
    auto* piContexte = static_cast<INQContext*>(pclMemo->pGetContexteNQ());
    CAny clVignette;
    if (!piContexte->vbHVignette(&clVignette, pclMemo->pszGetNomTable(), pclMemo->pszGetNomRubrique(),
                                 pclMemo->nGetNumEnr(), stTaille.cx, stTaille.cy, eMode))
        return false;
    // An answer that is not a binary, or is an empty one, counts as no thumbnail, so the caller
    // can go on to the full image.
    if (clVignette.nGetTypeCode() != ANYTYPE_KLBIN || clVignette.bIsNull()) return false;
    clVignette.nFillBuffer(&clBinaire);
    return !clBinaire.bEstVide();
}

bool bGetExecEx(const wchar_t* pszNom, IVM* piVM, CKVBuffer& clBuffer) {
    if (!pszNom || !piVM) return false;
    // The value the virtual machine hands out for its requests comes first.
    void* pContexte = piVM->piGetContextePage();
    IVMData* piData = piVM->piGetVMData();
    if (!piData) return false;
    STVMDataRequeteFichier st;
    st.pszFichier = pszNom;
    st.pclSortie = &clBuffer;
    st.pContexte = pContexte;
    // A null answer means success here; the content has then been written into clBuffer through
    // pclSortie.
    return piData->pclChargeFichier(&st) == nullptr;
}

bool bGetExecEx(const wchar_t* pszNom, IVM* piVM, CKLBIN& clBinaire) {
    CKVBuffer clBuffer;
    if (!bGetExecEx(pszNom, piVM, clBuffer)) return false;
    // Decoding comes before the size is read, because the size and bytes taken below must be those
    // of the plain content.
    if (clBuffer.bEstCode() && !clBuffer.__UncodeBuffer()) return false;
    // Checked while the size is still a size_t, before it is narrowed to int.
    if (clBuffer.nGetSize() > static_cast<size_t>(CKLBIN::nTAILLE_MAX)) return false;
    const int n = static_cast<int>(clBuffer.nGetSize());
    if (n == 0) {
        clBinaire = CKLBIN();
        return true;
    }
    CKLBIN clCopie;
    // The bytes go into a local binary first, so a failed allocation leaves the caller's binary as
    // it was.
    if (clCopie.nAssign(clBuffer.pbyGetData(), n) != 0 || clCopie.nGetSize() != n) return false;
    clBinaire = std::move(clCopie);
    return true;
}

bool bChargeFichierOuGetExecEx(const wchar_t* pszNom, IVM* piVM, CKLBIN& clBinaire) {
    if (!bTexteNonVide_UOP(pszNom)) return false;
    // The disk comes first, so a file there hides one of the same name known to the virtual
    // machine. Without a machine, the disk is the only source.
    if (CDiskFile::bChargeFichier(clBinaire, pszNom, nullptr)) return true;
    return piVM && bGetExecEx(pszNom, piVM, clBinaire);
}

bool bIXStreamToCAnyKLBin(IXStream* piStream, CAny& clValeur) {
    // The value is reset before any check, so a false answer leaves no trace of its former
    // content. A stream of size 0 is a success with an empty binary.
    RAZCAny(ANYTYPE_KLBIN, clValeur);
    if (!piStream) return false;
    const int64_t nTaille = piStream->oGetSize();
    if (nTaille <= 0) return true;
    // This limit also keeps the later casts of the size to int and uint32_t within range.
    if (nTaille > CKLBIN::nTAILLE_MAX) return false;
    CKLBIN clBinaire;
    try {
        // Both the status and the resulting size are checked, because the read below writes
        // nTaille bytes into this buffer.
        if (clBinaire.nSetSize(static_cast<int>(nTaille)) != 0 || clBinaire.nGetSize() != nTaille) return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Read in one call; a stream that gives fewer bytes leaves what it gave.
    uint32_t nLu = 0;
    if (!piStream->bRead(clBinaire.pGetBuffer(), static_cast<uint32_t>(nTaille), &nLu)) nLu = 0;
    if (nLu < nTaille) clBinaire.Tronque(static_cast<int>(nLu));
    clValeur.SetValue(&clBinaire);
    return true;
}

bool bCAnyBinaireVersKVBufferCoded(const CAny& clValeur, CKVBuffer& clBuffer) {
    static const uint8_t kbyRien = 0;
    // Size 0, position 0, the coding marks cleared (the methods kept).
    clBuffer.SetAll(&kbyRien, 0);
    // The buffer has already been emptied, so a value that is not a binary leaves no old data to
    // read.
    if (clValeur.nGetTypeCode() != ANYTYPE_KLBIN || clValeur.bIsNull()) return false;
    CKLBIN clBinaire;
    clValeur.nFillBuffer(&clBinaire);
    const size_t n = static_cast<size_t>(clBinaire.nGetSize());
    if (n > 0) {
        // The bytes are the buffer's coded image: it decodes them when read.
        clBuffer.SetCodedSize(n);
        std::memcpy(clBuffer.pbyGetData(), clBinaire.pGetData(), n);
    }
    // Puts the position back to the start, so the next read begins at the first byte.
    clBuffer.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    return true;
}

namespace {

void DonneBinaire_UOP(CAny& clValeur, const CKLBIN& clBinaire) {
    RAZCAny(ANYTYPE_KLBIN, clValeur);
    clValeur.SetValue(&clBinaire);
}

// The memo's work, on a memo the caller holds a reference to (the value may
// release its own while it is replaced).
bool bMemoVersBinaire_UOP(CKLMemoImage& clMemo, CAny& clValeur, const tagSIZE& stTaille, IVM* piVM, uint32_t nFlags,
                      int eMode) {
    // The sources are tried in order: the memo's KL image, a thumbnail, the bound data file, the
    // named file, then the memo's own bytes. When the flag and the memo both ask for the KL image,
    // it is the only source: a failed save returns false with the value unchanged.
    if ((nFlags & MEMOTOBUFFER_IMAGE_KL) && (clMemo.dwGetFlags() & CKLMemoImage::FLAG_IMAGE_KL)) {
        IImageKL* piImage = clMemo.piGetKLImage();
        CKLBIN clBinaire;
        if (!piImage || !piImage->vbSauveDansBuffer(&clBinaire)) return false;
        DonneBinaire_UOP(clValeur, clBinaire);
        return true;
    }
    // Unlike the KL image, a thumbnail that cannot be had is no failure; the full content is tried
    // next.
    if (!(nFlags & MEMOTOBUFFER_SANS_VIGNETTE) && _bEstModeImageQuiEtire(eMode)) {
        CKLBIN clVignette;
        if (bChargeVignetteFromMemo(&clMemo, eMode, stTaille, clVignette)) {
            DonneBinaire_UOP(clValeur, clVignette);
            return true;
        }
    }
    // A bound memo ends here whether or not the read succeeds: its image name and own bytes are
    // not tried. If the stream does not open, the value is left as an empty binary.
    if (bMemoLieAFichier_UOP(clMemo)) {
        CNQMemoStream clFlux(static_cast<INQContext*>(clMemo.pGetContexteNQ()), clMemo.pszGetNomTable(),
                             clMemo.pszGetNomRubrique());
        if (!clFlux.bOpen(clMemo.pszGetNomTable(), IXStream::eACCESS_READ, IXStream::eSHARE_NOLOCK,
                          IXStream::eCREATE_OPEN, IXStream::eFLAG_NONE, nullptr)) {
            RAZCAny(ANYTYPE_KLBIN, clValeur);
            return false;
        }
        const bool bLu = bIXStreamToCAnyKLBin(&clFlux, clValeur);
        clFlux.Close();
        return bLu;
    }
    const CKLBIN& clPropres = clMemo.clGetBinData();
    if (bTexteNonVide_UOP(clMemo.pszGetNomImage())) {
        CKLBIN clFichier;
        // The named file wins over the bytes held in the memo, which serve only when the file
        // cannot be loaded.
        if (bChargeFichierOuGetExecEx(clMemo.pszGetNomImage(), piVM, clFichier)) {
            DonneBinaire_UOP(clValeur, clFichier);
            return true;
        }
    }
    // Nothing was found, and the value still holds its memo.
    if (clPropres.bEstVide()) return false;
    // The bytes are copied before the value is reset, so the source does not depend on what that
    // reset does to the memo.
    const CKLBIN clCopie(clPropres);
    DonneBinaire_UOP(clValeur, clCopie);
    return true;
}

}  // namespace

// After a false answer the value can be an empty binary, as when it held no memo, or still the
// memo, as when no source had content. Callers should go by the answer and not by the value's
// type.
bool _bMemoToBuffer(CAny& clValeur, const tagSIZE& stTaille, IVM* piVM, uint32_t nFlags, int eMode) {
    CKLMemoImage* pclMemo = pclGetMemoImageDeCAny(clValeur);
    if (!pclMemo) {
        RAZCAny(ANYTYPE_KLBIN, clValeur);
        return false;
    }
    pclMemo->AddRef();
    bool bFait = false;
    // The added reference is given back on both ways out, and an exception goes on to the caller.
    try {
        bFait = bMemoVersBinaire_UOP(*pclMemo, clValeur, stTaille, piVM, nFlags, eMode);
    } catch (...) {
        pclMemo->dwRelease();
        throw;
    }
    pclMemo->dwRelease();
    return bFait;
}

// ---------------------------------------------------------------------------
// EXIF orientation

namespace NSUtilObjEtPage {

namespace {

constexpr int kTAG_EXIF_ORIENTATION_UOP = 274;
// Images of fewer bits per pixel are first copied to four channels, which
// the effects work on.
constexpr int kPROFONDEUR_MAX_A_CONVERTIR_UOP = 23;
constexpr uint32_t kFOND_ROTATION_UOP = 0;
constexpr int kQUALITE_ROTATION_UOP = 2;
constexpr int kMIROIR_GAUCHE_DROITE_UOP = 1;
constexpr int kMIROIR_HAUT_BAS_UOP = 2;

// The held image becomes its copy at its own size (four channels, pixels
// copied); kept when no copy comes.
void ConvertitEnCopie_UOP(IImagePNT** ppiImage) {
    // The old image is released only once the copy exists, so the caller's pointer stays usable
    // when the conversion gives nothing.
    IImagePNT* pi = *ppiImage;
    const int nLargeur = pi->nGetLargeurImage(), nHauteur = pi->nGetHauteurImage();
    STDescriptionImagePNT st;
    st.nLargeur = nLargeur;
    st.nHauteur = nHauteur;
    if (IImagePNT* piCopie = pi->piConvertit(&st, nLargeur, nHauteur, 1)) {
        pi->Release();
        *ppiImage = piCopie;
    }
}

// Mirrors the new image that a rotation gave, through its own effect.
void MiroirDe_UOP(IImagePNT* piImage, int nSens) {
    if (IEffetImagePNT* piEffet = piImage->piCreeEffet(nullptr, 0, nullptr)) {
        piEffet->bMiroir(nSens);
        piEffet->Release();
    }
}

}  // namespace

int eGetOrientationEXIF(IImagePNT* piImage) {
    // An image without the tag is treated as upright, the meaning of value 1. The number read is
    // not limited to 1 to 8 here; the caller does that.
    int n = 1;
    if (!piImage || !piImage->bGetTagEXIF(kTAG_EXIF_ORIENTATION_UOP, &n)) return 1;
    return n;
}

bool __bRotation(IEffetImagePNT* piEffet, IImagePNT** ppiImage, double dAngle) {
    if (!piEffet || !ppiImage) return false;
    // The rotation gives a new image instead of changing the old one. The caller's pointer is
    // replaced, and its old reference released, only when that image exists; on failure it is left
    // alone.
    IImagePNT* piNouvelle = piEffet->piRotation(dAngle, kFOND_ROTATION_UOP, kQUALITE_ROTATION_UOP);
    if (!piNouvelle) return false;
    if (*ppiImage) (*ppiImage)->Release();
    *ppiImage = piNouvelle;
    return true;
}

bool bAppliqueOrientationEXIFImage(IImagePNT** ppiImage) {
    if (!ppiImage || !*ppiImage) return false;
    const int eOrientation = eGetOrientationEXIF(*ppiImage);
    // 1 is upright; values outside the tag's 1 to 8 ask nothing either.
    if (eOrientation < 2 || eOrientation > 8) return false;
    // This may replace the image, so it has to come before the effect is created from it. An 8-bit
    // image is converted, a 24-bit one is used as it is.
    if ((*ppiImage)->nGetProfondeurCouleur() <= kPROFONDEUR_MAX_A_CONVERTIR_UOP) ConvertitEnCopie_UOP(ppiImage);
    IEffetImagePNT* piEffet = (*ppiImage)->piCreeEffet(nullptr, 0, nullptr);
    if (!piEffet) return false;
    // Mirrors work in place, rotations replace *ppiImage. Negative angles turn clockwise:
    // orientation 6 needs a quarter turn clockwise, done with -90, and 8 needs three, done with
    // -270.
    switch (eOrientation) {
    case 2: piEffet->bMiroir(kMIROIR_GAUCHE_DROITE_UOP); break;
    case 3: __bRotation(piEffet, ppiImage, 180); break;
    case 4: piEffet->bMiroir(kMIROIR_HAUT_BAS_UOP); break;
    case 5:
        // The turn moves pixel (x, y) of an image of height h to (h-1-y, x), and the mirror then
        // gives (y, x), the transposition that orientation 5 asks for. The mirror needs an effect
        // made from the new image, as piEffet was created from the one before the turn.
        if (__bRotation(piEffet, ppiImage, -90)) MiroirDe_UOP(*ppiImage, kMIROIR_GAUCHE_DROITE_UOP);
        break;
    case 6: __bRotation(piEffet, ppiImage, -90); break;
    case 7:
        // Here the mirror comes first, so piEffet can do both steps. 270 is the same turn as -90;
        // the order is what makes the result differ from orientation 5.
        piEffet->bMiroir(kMIROIR_GAUCHE_DROITE_UOP);
        __bRotation(piEffet, ppiImage, 270);
        break;
    case 8: __bRotation(piEffet, ppiImage, -270); break;
    default: break;
    }
    piEffet->Release();
    return true;
}

bool bCanyEstMemoImageBin(const CAny& clValeur) {
    // True for a memo whose image is not just a file name: it has no name, or it is bound to a
    // data file.
    const CKLMemoImage* pcl = pclGetMemoImageDeCAny(clValeur);
    return pcl && (!bTexteNonVide_UOP(pcl->pszGetNomImage()) || bMemoLieAFichier_UOP(*pcl));
}

}  // namespace NSUtilObjEtPage

// The generalised link's memo-image conversion
// The links of the lists' dynamic-object filling turn a memo image read
// with a size into an image buffer through this conversion.
#include "gui/lien/LienGeneralise.h"
namespace {
// The variable exists only so that the registration runs while this file's statics are
// initialised; the comma expression supplies its value. Static initialisers in other files cannot
// count on it having run.
[[maybe_unused]] const bool gbMemoVersBufferLien = (CLienGeneralise::s_SetMemoVersBuffer(&_bMemoToBuffer), true);
}  // namespace


const wchar_t* pszSystemErrorMsg(int nCode) {
    // Each call rewrites this buffer, so a caller that keeps the text must copy it before the next
    // call.
    static wchar_t s_szMessage[700];
    // The system table of messages on this platform is the C library's: the
    // text strerror_r gives for the code (an unknown code gives its own
    // "Unknown error N" text), read into 512 characters and widened byte by
    // byte as the C library's texts are plain ASCII.
    char szSysteme[512] = {};
    const char* pszSysteme = szSysteme;
#if (_POSIX_C_SOURCE >= 200112L) && !_GNU_SOURCE
    // The two forms of strerror_r differ: the POSIX one returns a status and fills the buffer, the
    // GNU one returns a pointer that may lead to a text outside the buffer. Hence the separate
    // pszSysteme, which is what gets read afterwards.
    if (strerror_r(nCode, szSysteme, sizeof(szSysteme)) != 0) szSysteme[0] = 0;
#else
    pszSysteme = strerror_r(nCode, szSysteme, sizeof(szSysteme));
    if (!pszSysteme) pszSysteme = "";
#endif
    wchar_t szLarge[512];
    size_t i = 0;
    // Stops at 511 characters to leave room for the final zero. The step through unsigned char
    // keeps bytes from 0x80 on from becoming negative.
    for (; i + 1 < std::size(szLarge) && pszSysteme[i]; ++i)
        szLarge[i] = static_cast<wchar_t>(static_cast<unsigned char>(pszSysteme[i]));
    szLarge[i] = 0;
    // At most 511 characters, the brackets and an 11-character number fit well within 700. Code 2
    // gives "No such file or directory (2)".
    std::swprintf(s_szMessage, std::size(s_szMessage), L"%ls (%d)", szLarge, nCode);
    s_szMessage[std::size(s_szMessage) - 1] = 0;
    return s_szMessage;
}

const wchar_t* _pszValAny(const CAny& clValeur) {
    // Made on first use, freed at exit.
    static CXYString<wchar_t> s_sTexte;
    CXYString<wchar_t> sTexte;
    // The value is const, so a copy is converted and displaying it does not alter it. A null value
    // returns 0 and gives an empty text, not the marker below.
    if (nCAnyRecupereDSTR(clValeur, sTexte) >= 100) {
        wchar_t szTexte[64];
        std::swprintf(szTexte, std::size(szTexte), L"<no string, typ=%d>", static_cast<int>(clValeur.nGetTypeCode()));
        s_sTexte = CXYString<wchar_t>(szTexte);
    } else {
        s_sTexte = sTexte;
    }
    // The pointer belongs to the static text and holds until the next call, so two results cannot
    // be used in the same expression.
    return s_sTexte.pszGet();
}
