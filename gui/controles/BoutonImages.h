// What a language value designates as an image (a file name, the bytes of
// a picture, an image object or an image memo), and the loading of that
// image for a control. The button's image and background properties, its
// value and the image control go through it; the thresholds are those the
// images written by older applications rely on.
#pragma once
#include <cstdint>

#include "base/gdi/Rectangle2D.h"

class CAny;
class CFenCommun;
class CFenPrincipale;
class IImagePNT;

// Looks like an image file name: at most 260 characters, at most one
// colon, and a file part (after the last slash or backslash) whose
// extension (from its last dot, dot included) exists and is none of the
// project-file extensions ".kvp", ".tkp" and ".kmp" in any case.
bool _bRessembleAUnNomDeFichierImage(const wchar_t* pszNom);

// The length of the value's data in bytes, as the images of older
// applications count it: a wide text counts two bytes a character (its
// UTF-16 form), without the terminator; other values their data size.
int64_t nGetTailleDonneesImage(const CAny& clValeur);

// The value's data is at least 5 bytes long and starts with 0x89 'P' 'N' 'G'.
bool _bCanyEstEntetePng(const CAny& clValeur);

// The value may be an image name: its data does not start with the PNG
// signature, is not longer than 520 bytes, and its text looks like an image
// file name.
bool _bCanyPeutEtreNomImage(const CAny& clValeur);

// The value is an image memo (type 30) that holds its bytes in memory or
// is bound to a data item.
bool bCanyEstMemoImageBin(const CAny& clValeur);

// What a value designates, in the order it is tried (the first success
// wins when loading).
enum EDesignationImage {
    DESIGNATION_NOM = 1,     // an image file name
    DESIGNATION_OBJET = 2,   // a dynamic image object
    DESIGNATION_MEMO = 4,    // an image memo with bytes or bound to a data item
    DESIGNATION_MEMO30 = 8,  // an image memo (its painter image)
    DESIGNATION_OCTETS = 16, // the bytes of a picture (over 260 bytes or PNG)
};
// The designations the value may take, as a set of the bits above.
unsigned dwGetDesignationsImage(const CAny& clValeur);

// The image a language value designates, loaded for the object (one
// reference for the caller), its size in the image's pixels written to
// pstTaille (may be null); null when it designates none or nothing loads.
// nOption is the load option for a file name.
IImagePNT* piChargeImagePourProp(CFenCommun& clObjet, const CAny& clValeur, tagSIZE* pstTaille, int nOption);

// The hook through which the main window finds the background a button of
// it already loaded (CFenPrincipale::pclFindImageBtnDejaCharge); the window
// keeps no hook of its own until the buttons install theirs (null: none is
// found). The image answered holds no reference for the caller.
using PFN_IMAGEBTNDEJACHARGE = IImagePNT* (*)(CFenPrincipale* pclFenetre, const wchar_t* pszNom, int nOption);
void FenPrincipale_SetCrochetImageBtnDejaCharge(PFN_IMAGEBTNDEJACHARGE pfn);
