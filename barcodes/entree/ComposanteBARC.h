// The bar-code module's object (proxy 60): the language functions of the
// module are its methods, and it holds the GUI module's application object
// once a function needs it.
#pragma once
#include "base/component/KLL.h"

class CXError;
class IObjetApplicationOBJ;
struct STModuleOBJ;

class CComposanteBARC final : public CKLLibrary {
public:
    CComposanteBARC() = default;
    ~CComposanteBARC() override;

    int nGetVersion() override { return 8; }
    int nGetCompatSince() override { return 2; }
    int nGetDllNum_OBSOLETE() override { return 40; }

    // The GUI module's application object on demand (binds the GUI module
    // first); true when one is held.
    bool bInitialiseOBJ();
    IObjetApplicationOBJ* piGetObjetOBJ() const { return m_piObjetOBJ; }

    // ---- Language functions ----
    // Until the bar-code type and its payloads exist, each raises error 32
    // with the function's name.
    void CBCapture(int nType, bool bAvecType, bool bDefaut);
    void CBDecode(const void* pImage);
    void CBCalculeCaractereDeVerification();
    void CBVersImage();

    // Raises error 32 (not available) with the name.
    void RaiseNonDisponible(const wchar_t* pszFonction);

private:
    IObjetApplicationOBJ* m_piObjetOBJ = nullptr;
};

// The language functions' work lives in an area above the module entry,
// which registers it here when the module loads; each hook receives the
// call, the module object, the argument addresses and the syntax number,
// and answers as a stub does. Without a hook a function raises error 32.
struct STKLAppel;
class IKLLibrary;
using PFN_FONCTIONBARC = int (*)(STKLAppel* pstAppel, IKLLibrary* piLib, void** ppArgs, int nSyntaxe);
struct STFonctionsBARC {
    PFN_FONCTIONBARC pfnCBCapture;
    PFN_FONCTIONBARC pfnCBDecode;
    PFN_FONCTIONBARC pfnCBCalculeCaractereDeVerification;
    PFN_FONCTIONBARC pfnCBVersImage;
};
void BARC_SetFonctions(const STFonctionsBARC* pst);
const STFonctionsBARC* BARC_pstGetFonctions();

// The CodeBarres type's construction, copy, reset and property accessors,
// registered the same way by the area that holds the type; without them
// they raise error 32. The accessors are in the order of the type's
// properties: TypeContenu, TypeCodeBarres, Contenu, ValeurBrute,
// CorrectionErreur, Options, Image, ProportionImage.
class CCtxInfo;
class IObjetComposante;
class ITypeDescription;
constexpr int BARC_NB_ACCESSEUR = 8;
struct STTypeCodeBarresBARC {
    IObjetComposante* (*pfnCree)(CCtxInfo* pclCtx, CXError* pclErreur);
    void (*pfnCopie)(void* pDestination, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur);
    void (*pfnRAZ)(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur);
    void (*apfnLit[BARC_NB_ACCESSEUR])(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur);
    void (*apfnEcrit[BARC_NB_ACCESSEUR])(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur);
};
void BARC_SetTypeCodeBarres(const STTypeCodeBarresBARC* pst);
// The type description the virtual machine handed to the type stub (null
// before).
ITypeDescription* BARC_piGetTypeCodeBarres();

// The module's description for its binding to the GUI module.
const STModuleOBJ& BARC_stModuleOBJ();
