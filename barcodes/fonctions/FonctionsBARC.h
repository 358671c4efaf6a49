// What the language functions of the bar-code module do, apart from reading
// their arguments and handing their results: decoding a QR code from an
// image memo into a new CodeBarres, the capture that this platform does not
// have, and the check characters of a linear symbology. Errors go to the
// error object given; the caller raises them for the language call.
#pragma once
#include <string>

class CKLMemoImage;
class IImagePNT;
class IObjetBase;
class CMosaCodeBarres;
class CXError;
class IVM;

class CFonctionsBARC {
public:
    // The object's symbol drawn into a new painter's image (one reference
    // for the caller): width and height -1 for the automatic size, colours
    // 0x00BBGGRR with 0xFF000000 for a transparent background. Null with
    // error 33 without an object, with the encoder's error when the content
    // cannot be encoded, with level 2 and the bar-code object's message
    // when the symbol cannot be made or painted.
    static IImagePNT* s_piCBVersImageSurface(CMosaCodeBarres* pclObjet, int nLargeur, int nHauteur,
                                             unsigned nFond, unsigned nBarres, IVM* piVM, CXError* pclErreur);
    // The same as a language Image object of the painter module, made by the
    // virtual machine (one reference for the caller); null when any piece is
    // missing.
    static IObjetBase* s_piCBVersImage(CMosaCodeBarres* pclObjet, int nLargeur, int nHauteur, unsigned nFond,
                                       unsigned nBarres, IVM* piVM, CXError* pclErreur);
    // Always a new object (one reference for the caller). Its
    // TypeCodeBarres is 23 once a symbol was read; a picture that cannot be
    // loaded leaves the error at level 2, a picture without a readable
    // symbol sets the decoder's module error (34 to 49).
    static CMosaCodeBarres* s_pclCBDecode(CKLMemoImage* pclImage, IVM* piVM, CXError* pclErreur);
    // Error 32 with the function's name, and a new empty object.
    static CMosaCodeBarres* s_pclCBCapture(const wchar_t* pszFonction, CXError* pclErreur);
    // The check characters of the object's symbology, or of a type and a
    // text; empty with error 51 for types 21-23, or with error 50 and the
    // bar-code object's message when they cannot be computed.
    static std::wstring s_sCBCalculeCaractereDeVerification(CMosaCodeBarres* pclObjet, IVM* piVM, CXError* pclErreur);
    static std::wstring s_sCBCalculeCaractereDeVerification(int nType, const wchar_t* pszTexte, int nOptions,
                                                            CXError* pclErreur);
};
