// Free helpers that the list, table, looper and column code (and other
// controls of the module) share with the web pages' list logic: texts out of
// language values, the version checks of description records, colours
// (RGB and HLS, a readable text colour on a background), memo and image
// values turned into bytes (thumbnails, EXIF orientation, files embedded in
// the executable) and small value tests. The two quicksorts the list and
// table sorts rest on are in gui/listes/TriRapide.h. None keeps state.
#pragma once
#include <cstdint>

#include "base/gdi/ConversionHLS.h"      // RGBToHLS_DOUBLE, HLSToRGB_DOUBLE
#include "base/platform/WinGDI.h"
#include "base/strings/kldstr.h"
#include "gui/composante/FluxFenetre.h"  // xdwGetCheckVersion
#include "gui/listes/TriRapide.h"        // TriRapideUser, TriRapide

class CAny;
class CKLBIN;
class CKLMemoImage;
class CKVBuffer;
class IEffetImagePNT;
class IImagePNT;
class IObjetBase;
class IVM;
class IXStream;
struct STOCAW;

// ---- Texts from values ----
// Each form answers the status of the value's conversion (0 when it
// succeeded, 1 to 99 a success with a remark, 100 or more a failure that
// leaves the text as it was) and fills the caller's dynamic text, wide (type
// 16) or 8-bit (type 19). A result marked null (0x100) leaves the text as it
// was; a value that has (or was converted to) the text's type hands its text
// over, shared. In the copying forms a value of type 0 empties the text.
//
// A copy of the value is converted with the flags and options given; the
// value stays. Instantiated for <CXYString<wchar_t>, 16> and
// <CXYString<char>, 19>.
template <typename TChaine, int nTypeTexte>
int __nCAnyRecupereDSTR(const CAny& clValeur, uint32_t nFlags, const STOCAW* pstOptions, TChaine& sTexte);
// A copy, converted without flags or options.
int nCAnyRecupereDSTR(const CAny& clValeur, CXYString<wchar_t>& sTexte);
int nCAnyRecupereDSTR(const CAny& clValeur, CXYString<char>& sTexte);
// A copy, converted with the flags and the code page.
int nCAnyRecupereDSTR(const CAny& clValeur, uint32_t nFlags, uint32_t nCodePage, CXYString<wchar_t>& sTexte);
int nCAnyRecupereDSTR(const CAny& clValeur, uint32_t nFlags, uint32_t nCodePage, CXYString<char>& sTexte);
// The value itself is converted, without flags or options.
int nCAnyRecupereDSTR(CAny& clValeur, CXYString<wchar_t>& sTexte);
int nCAnyRecupereDSTR(CAny& clValeur, CXYString<char>& sTexte);
// The value itself is converted with the flags and the code page.
int nCAnyRecupereDSTR(CAny& clValeur, uint32_t nFlags, uint32_t nCodePage, CXYString<wchar_t>& sTexte);
int nCAnyRecupereDSTR(CAny& clValeur, uint32_t nFlags, uint32_t nCodePage, CXYString<char>& sTexte);
// The value itself is converted, with flag 0x40 when the virtual machine
// runs in 8-bit compatible string mode (1 or 2), else none; code page 0.
int nCAnyRecupereDSTR(CAny& clValeur, IVM* piVM, CXYString<wchar_t>& sTexte);
int nCAnyRecupereDSTR(CAny& clValeur, IVM* piVM, CXYString<char>& sTexte);

// ---- Other value helpers ----
// The value converted in place to a wide text (in that code page unless it
// is 0xFFFFFFFF) and a pointer to that text, valid as long as the value;
// "" when the conversion fails or gives none.
const wchar_t* pszGetCSTRFromCAnyAvecCast(CAny& clValeur, uint32_t nCodePage);
// The value becomes an empty value of the type (flags cleared).
void RAZCAny(uint16_t nType, CAny& clValeur);
// The same with type 16 when bLarge, else 19.
void RAZCAnyTexte(bool bLarge, CAny& clValeur);
// True only for a numeric value (type codes 2 to 15) whose copy, converted
// to an 8-byte real, equals 0.
bool bCanyEstZero(const CAny& clValeur);
// The same test for a value of any type (false when it does not convert).
bool bCanyEstZeroAvecCast(const CAny& clValeur);
// True for a memo-image value (type 30, not null) whose memo is bound to a
// data file (it has a data-file context).
bool bCanyEstMemoImageNQ(const CAny& clValeur);
// For a Mosa object value (type 111, not null), the object's base
// interface (no new reference); otherwise null.
IObjetBase* piCAnyRecupereObjetBasePourMOSA(const CAny& clValeur);
// Language type numbers to value types: 10001 and 10002 give 14, 20001 to
// 20006 give 2, 30001 gives 8, 40001 gives 55, 40002 gives 0; any other
// number is answered unchanged.
int eGetTypeFromTypKL(int nTypeKL);
bool bEqualPoint(const tagPOINT& a, const tagPOINT& b);
bool bEqualSize(const tagSIZE& a, const tagSIZE& b);
// x + 0.5 truncated for x >= 0, x - 0.5 truncated otherwise; held to the
// range of int (NaN gives 0).
int nRound(double x);

// ---- Version checks of description records (module tag "KVOBJ") ----
// xdwGetCheckVersion(buffer, oldest, newest) is the module's reader of a
// record version (gui/composante/FluxFenetre.h): unsigned comparisons, 10014
// below the oldest, 10084 above the newest.
//
// The same test on a version already read, as signed numbers: below the
// oldest (or equal to it when the newest is below the oldest) throws 10014,
// above the newest 10084.
void xCheckVersionLue(int32_t nVersion, int32_t nMin, int32_t nMax);

// ---- Colours ----
// White (0x00FFFFFF) on a background whose luma Y = (0.587 G + 0.299 R) +
// 0.114 B, truncated, is at most 189 (255 - Y >= 66); black (0) otherwise.
uint32_t nGetCouleurTexteAutoSelonFond(uint32_t nCouleurFond);

// ---- Images and memos ----
// The image modes that stretch the image: 3, 5, 6, 7, 8, 9 and 10.
bool _bEstModeImageQuiEtire(int eMode);
// The path's extension (with its dot) equals, case ignored, the first
// extension or, when given, the second; false without a path or extension.
bool _bEstImageAuFormatImage_ParExtention(const wchar_t* pszChemin, const wchar_t* pszExtension,
                                          const wchar_t* pszExtension2 = nullptr);
// A memo-image value gives its memo; a binary value (type 28) a new memo
// holding that binary; any other value a new memo whose image name is the
// value's text. One reference for the caller (dwRelease).
CKLMemoImage* _pclChaineImageVersKLMemo(const CAny& clValeur);
// A memo with an image name gives that name as text (type 110); otherwise
// the value holds the memo (type 30).
void _KLMemoImageVersAny(CKLMemoImage* pclMemo, CAny& clValeur);
// False without a size or when the memo is not bound to a data file;
// otherwise the memo's data-file context is asked for a thumbnail of the
// memo (data file, item, record number, the size, the mode); true when it
// gives a non-empty binary, copied into clBinaire.
bool bChargeVignetteFromMemo(CKLMemoImage* pclMemo, int eMode, const tagSIZE& stTaille, CKLBIN& clBinaire);
// Asks the virtual machine's data service for a file embedded in the
// executable or a library under that name (the 156-byte file request,
// base/abi/IVMData.h, with the virtual machine's page context); true when
// the service answers success. The binary form copies the bytes.
bool bGetExecEx(const wchar_t* pszNom, IVM* piVM, CKVBuffer& clBuffer);
bool bGetExecEx(const wchar_t* pszNom, IVM* piVM, CKLBIN& clBinaire);
// False for an empty name; otherwise the file from disk, and when that
// fails and a virtual machine is given, from the executable.
bool bChargeFichierOuGetExecEx(const wchar_t* pszNom, IVM* piVM, CKLBIN& clBinaire);
// The whole stream (its size first) into a new binary value (type 28);
// false when the memory for a non-empty stream cannot be had, or for no
// stream (the value then an empty binary).
bool bIXStreamToCAnyKLBin(IXStream* piStream, CAny& clValeur);
// A binary value: the buffer takes its bytes as its coded content, position
// 0, true. Any other value: the buffer is emptied (size 0, position 0,
// coding marks cleared), false.
bool bCAnyBinaireVersKVBufferCoded(const CAny& clValeur, CKVBuffer& clBuffer);
// Flags of _bMemoToBuffer.
constexpr uint32_t MEMOTOBUFFER_IMAGE_KL = 0x1;      // a memo linked to a language image saves that image
constexpr uint32_t MEMOTOBUFFER_SANS_VIGNETTE = 0x2;  // no thumbnail is tried
// Replaces a memo-image value by its binary content: the language image it
// is linked to (flag 1), a thumbnail for a stretching mode (unless flag 2),
// its memo item read through the data-file context, its image file (disk,
// then the executable) or its own bytes. False, the value an empty binary,
// for a value that is no memo image.
bool _bMemoToBuffer(CAny& clValeur, const tagSIZE& stTaille, IVM* piVM, uint32_t nFlags, int eMode);

namespace NSUtilObjEtPage {

// The EXIF tag 274 (Orientation) of the image as an integer; 1 when the
// image gives none (or for no image).
int eGetOrientationEXIF(IImagePNT* piImage);
// Puts the held image upright from its EXIF orientation (2 to 8), replacing
// *ppiImage by the turned image (the old one released); false for no image
// or an orientation that asks nothing, or when the image has no effect
// interface; true once the effect interface was had.
bool bAppliqueOrientationEXIFImage(IImagePNT** ppiImage);
// Asks the effect for the image turned by dAngle degrees (background 0,
// quality 2); the new image replaces the held one, which is released. False,
// the held one kept, when none comes back.
bool __bRotation(IEffetImagePNT* piEffet, IImagePNT** ppiImage, double dAngle);

// True for a memo-image value (type 30, not null) whose memo has no image
// file name or is bound to a data file, so that its content is binary. (The
// global bCanyEstMemoImageBin of gui/controles/BoutonImages.h is the image
// button's own test: bytes in memory or a bound item.)
bool bCanyEstMemoImageBin(const CAny& clValeur);

}  // namespace NSUtilObjEtPage

// Unlike the helpers above, both answer through one static buffer that the
// next call overwrites (not reentrant, GUI thread).
// The system's message of an error code, as "message (code)"; a code the
// system does not know still shows "(code)". At most 699 characters.
const wchar_t* pszSystemErrorMsg(int nCode);
// A printable text of any value: its text, or "<no string, typ=N>" with the
// value's type code when it has none.
const wchar_t* _pszValAny(const CAny& clValeur);
