// Value helpers of the GUI module, with _xVerifTailleEcrite, the size check that closes every block of a description reader.
//
// Free functions shared by the language binding, the property setters of the
// controls and the readers of compiled descriptions: a language value (CAny)
// read as an integer, boolean, real or text with a defined fallback, font
// record conversions, colour mixing, hot-key letters, rectangle conversions
// and a few painter image helpers. None keeps state.
#pragma once
#include <cstdint>

#include "base/gdi/Rectangle2D.h"
#include "base/platform/WinGDI.h"

class CAny;
class CDescPolice;
class CKVBuffer;
class CKLMemoImage;
class CTString;
class CChamp;
class IImageKL;
class IImagePNT;
struct CLogFont96;

// ---- Description readers ----
// Closes a block that began at offset nDebut of the buffer and whose writer
// announced nTaille bytes. Consumed = position - nDebut:
// - equal to nTaille: nothing;
// - below it (an older or shorter reader): a packed buffer is unpacked, then
//   the position moves to nDebut + nTaille, skipping what the reader does not
//   know; when the buffer ends before that, the position goes to the end and
//   module error 10011 (OBJERR_TAILLE_BLOC: consumed, size) is thrown;
// - above it: the position moves back to nDebut + nTaille and error 10011 is
//   thrown.
// The end is computed in 64 bits and the position never goes before nDebut.
void _xVerifTailleEcrite(CKVBuffer& clBuffer, unsigned nDebut, unsigned nTaille);

// ---- Language values ----
// The value's own integer reading, else a copy converted to type 8, else 0.
int nGetINTFromCAny(const CAny& clValeur);
// The same; *pnOk is 0 (and the result 0) when neither reading succeeds.
int nGetINTFromCAnyRC(const CAny& clValeur, int* pnOk);
// The same, giving nDefaut on failure.
int nGetINTFromCAnyValDefaut(const CAny& clValeur, int nDefaut);
// Type 9 (without the Null flag) directly, else a copy converted to 9, else 0.
int64_t nGetI8FromCAny(const CAny& clValeur);
// Types 1, 4 and 8 directly (non-zero is true), else a copy converted to
// type 1; false when that fails.
bool bGetBOOLFromCAny(const CAny& clValeur);
// The same; *pnOk 0 (and false) when the conversion fails or does not give
// type 1, 4 or 8.
bool bGetBOOLFromCAnyRC(const CAny& clValeur, int* pnOk);
// Type 12 (without the Null flag) directly, else a copy converted to 12, else 0.
double dGetDOUBLEFromCAny(const CAny& clValeur);
// True for a wide (16, 20, 81, 110) or 8-bit (17, 18, 19, 21, 22, 23, 134)
// text value whose text is empty; false for every other type.
bool bCanyEstChaineVide(const CAny& clValeur);
// Whether the value's text (converted when needed) is RTF.
bool bCAnyEstChaineRTF(const CAny& clValeur);
// clResultat becomes a dynamic wide string (type 16) holding the value's text.
void CAnyAVersUnicode(const CAny& clValeur, CAny& clResultat);
// The value's own wide text when it has one; otherwise the value is copied
// into the work value and converted to type 110: *pnOk 0 and "" on failure.
// The text lives as long as the value or the work value.
const wchar_t* pszGetCSTRFromCAnyRC(const CAny& clValeur, CAny* pclTravail, int* pnOk);
// The result becomes a wide text (a null text gives ""), a 32-bit integer
// or a boolean: what a property getter answers.
void SetCAnyTexte(CAny* pclResultat, const wchar_t* psz);
void SetCAnyEntier(CAny* pclResultat, int32_t n);
void SetCAnyBooleen(CAny* pclResultat, bool b);
// A point value (type 150) gives its coordinates; any other value (0, 0).
tagPOINT stGetPointKLFromAny(const CAny& clValeur);
// Type 111: the dynamic object's image interface, when it has one; type 30:
// the language image held by the memo. *ppiImage then holds one reference
// for the caller. False (and null) otherwise.
bool _bCanyEstMosaImage(const CAny& clValeur, IImageKL** ppiImage);
// The memo a memo-image value (type 30) points to, without a reference of
// its own; null for a null value or another type.
CKLMemoImage* pclGetMemoImageDeCAny(const CAny& clValeur);

// ---- Numbers, colours and fonts ----
// The sign of n: -1, 0 or 1.
int _nCMP_FORMATE_VALEUR(int64_t n);
// Rounds half away from zero.
int nFloatKVToI(float x);
// Mixes two 0x00BBGGRR colours channel by channel: c1 x p + c2 x (1 - p)
// with p = nPourcent / 100, truncated toward zero and limited to 0..255.
uint32_t dwMelange(uint32_t dwCouleur1, uint32_t dwCouleur2, int nPourcent);
// The GUI's logical font of a description at 96 dpi: height
// -MulDiv(size, 96, 72), escapement and orientation angle x 10, weight 700
// when bold else 500, style bytes, character set 1 unless the description
// gives another, face name of 31 characters at most.
void DescPoliceToLogFont(const CDescPolice& clDescription, CLogFont96* pstLogFont);
// Back: face name, style bits (bold when the weight is at least 700), size
// -MulDiv(height, 72, 96) points, character set, angle escapement / 10.
void DescLogFontToPolice(const CLogFont96& stLogFont, CDescPolice* pclDescription);
// The scale of an image's resolution kind: 1 -> 2/3, 2 -> 1/2, 3 -> 1/3,
// 4 -> 1/4, any other 1.
double _dFacteurFromDPIIImage(int nGenre);

// ---- Texts ----
// The key code of the character after the first "&" of a caption: a letter
// A to Z or a digit (after upper-casing) with bit 0x40000000, the French
// keyboard's digit keys for "à", "é", "è", "ç"; 0 for anything else.
uint32_t dwGetLettreAppelFromLibelle(const wchar_t* pszLibelle);
// True when the text holds no space, tab, line feed, carriage return or apostrophe.
bool _bEstUnSeulMot(const wchar_t* pszTexte);
// The whole buffer (unpacked first) in Base64 (lines of 80 groups), as wide text.
void KVBufferVersChaineUUEncode(CKVBuffer& clBuffer, CTString* psTexte);
// The Base64 text decoded into the buffer (sized to the decoded length,
// position 0). True when something was decoded.
bool bChaineUUEncodeVersKVBuffer(const wchar_t* pszTexte, CKVBuffer& clBuffer);
// Does nothing: the text is left unchanged.
void GetPressePapierTexte(CChamp* pclChamp, CTString* psTexte);

// ---- Environment ----
// Whether the library shop reports the component loaded; true without a shop.
bool _bDLLDispo(int nComposante);
// Always true.
bool bOpenOffice(int n);
// Always false: the module never runs inside the editor.
bool bDansEditeurYQ();

// ---- Geometry ----
// Anchoring growth: width growth and height growth.
struct STGrowAncrage {
    int32_t nLargeur;
    int32_t nHauteur;
};
static_assert(sizeof(STGrowAncrage) == 8);
// Swap the two members in place.
void _InverseSize(CSize2D& clTaille);
void _InverseSizeApi(tagSIZE& stTaille);
void _InverseGrowAncrage(STGrowAncrage& stGrow);
// Height greater than width.
bool _bPortrait(const tagSIZE& stTaille);
// Left and top kept, right and bottom lowered by 1 (inclusive edges).
CRectangle2D clRectGDIVersGDIPlus(const tagRECT& stRect);
tagRECT stRectGDIVersGDIPlus(const tagRECT& stRect);
tagRECT stRectGDIVersQT(const tagRECT& stRect);

// ---- Painter images ----
// The image's format name is "SVG".
bool bImageEstSVG(IImagePNT* piImage);
// Whether the image takes the smoothing (vector) path: false without image;
// true without a native image, or when the native image or the image is
// animated; a plain bitmap only when it is an SVG image.
bool bImageDessineeParGdiPlus(IImagePNT* piImage);
// Always false.
bool bImageDessineeParGdiPlusAvecAplha(IImagePNT* piImage);
// Whether the image is animated (an animated GIF): its native image's
// animation description says so (released before returning). False for a
// null image or without native image or description. When animated and
// pnNbImages is given, the description's frame count is written to it.
bool _bEstGifAnimee(IImagePNT* piImage, int* pnNbImages);
// Tints the image through the painter's effect object: every pixel with a
// non-zero alpha takes the colour's red, green and blue times alpha / 255
// (truncated), alpha kept; transparent pixels are left. Null does nothing.
void MonoChromiseImage(IImagePNT* piImage, uint32_t dwCouleur);
