// The work of the module's language functions, registered with the stubs of
// the module entry when the module loads: arguments read at their
// addresses, defaults for the missing ones, the result handed to the
// virtual machine, errors copied into the module object's error.
#include <cstdint>
#include <cstring>
#include <string>

#include "barcodes/contenu/MosaCodeBarres.h"
#include "barcodes/entree/ComposanteBARC.h"
#include "barcodes/entree/ErreurModule40.h"
#include "barcodes/entree/TablesBARC.h"
#include "barcodes/fonctions/FonctionsBARC.h"
#include "base/abi/IKLLibrary.h"
#include "base/abi/IObjetBase.h"
#include "base/abi/CtxInfo.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "base/values/KLMemoImage.h"

namespace {

constexpr int kTEXTE = 130;
// Object results by their place (1-based) in the module's type-reference table.
constexpr int nTypeObjet(int nReference) { return 111 | (nReference << 16); }
constexpr int kTYPE_CODEBARRES = nTypeObjet(1), kTYPE_IMAGE = nTypeObjet(2);
constexpr unsigned kFOND_TRANSPARENT = 0xFF000000u;

IVM* piVM(STKLAppel* pstAppel) { return pstAppel ? pstAppel->piVM : nullptr; }

int nEntier(void** ppArgs, int i, int nDefaut) {
    int n = nDefaut;
    if (ppArgs && ppArgs[i]) std::memcpy(&n, ppArgs[i], sizeof n);
    return n;
}

void Erreur(IKLLibrary* piLib, const CXError& clErreur) {
    if (!clErreur.bEstErreur() || !piLib) return;
    if (CXError* pcl = piLib->pclGetError()) pcl->Copy(clErreur);
}

void ResultatObjet(STKLAppel* pstAppel, IObjetComposante* pi, int nType) {
    if (pstAppel && pstAppel->piVM && pi)
        pstAppel->piVM->nStockeResultat(pstAppel->nSlotResultat, &pi, nType);
    else if (pi)
        pi->vRelease();
}

void ResultatCodeBarres(STKLAppel* pstAppel, CMosaCodeBarres* pcl) {
    ResultatObjet(pstAppel, pcl ? pcl->pGetIObjetComposante() : nullptr, kTYPE_CODEBARRES);
}

// The name of the language function being run, from the function table
// through the call's row; the capture's own name without a call.
std::wstring sNomFonction(const STKLAppel* pstAppel) {
    const char* psz = pstAppel ? BARC_pszNomFonction(pstAppel->nIndice) : nullptr;
    if (!psz) return L"CBCapture";
    return std::wstring(psz, psz + std::strlen(psz));
}

int CBCapture(STKLAppel* pstAppel, IKLLibrary* piLib, void**, int) {
    _CXErrorModule40 err;
    ResultatCodeBarres(pstAppel, CFonctionsBARC::s_pclCBCapture(sNomFonction(pstAppel).c_str(), &err));
    Erreur(piLib, err);
    return 0;
}

int CBDecode(STKLAppel* pstAppel, IKLLibrary* piLib, void** ppArgs, int) {
    _CXErrorModule40 err;
    auto* pclImage = static_cast<CKLMemoImage*>(ppArgs ? ppArgs[0] : nullptr);
    ResultatCodeBarres(pstAppel, CFonctionsBARC::s_pclCBDecode(pclImage, piVM(pstAppel), &err));
    Erreur(piLib, err);
    return 0;
}

int CBCalcule(STKLAppel* pstAppel, IKLLibrary* piLib, void** ppArgs, int nSyntaxe) {
    _CXErrorModule40 err;
    std::wstring s;
    if (nSyntaxe == 0) {
        s = CFonctionsBARC::s_sCBCalculeCaractereDeVerification(
            static_cast<CMosaCodeBarres*>(ppArgs ? ppArgs[0] : nullptr), piVM(pstAppel), &err);
    } else {
        const auto* psTexte = static_cast<const CXYString<wchar_t>*>(ppArgs ? ppArgs[1] : nullptr);
        s = CFonctionsBARC::s_sCBCalculeCaractereDeVerification(nEntier(ppArgs, 0, 0),
                                                                psTexte ? psTexte->pszGet() : L"",
                                                                nSyntaxe == 1 ? nEntier(ppArgs, 2, 0) : 0, &err);
    }
    CXYString<wchar_t> sResultat(s.c_str());
    if (pstAppel && pstAppel->piVM) pstAppel->piVM->nStockeResultat(pstAppel->nSlotResultat, &sResultat, kTEXTE);
    Erreur(piLib, err);
    return 0;
}

int CBVersImage(STKLAppel* pstAppel, IKLLibrary* piLib, void** ppArgs, int nSyntaxe) {
    _CXErrorModule40 err;
    const int nLargeur = nSyntaxe >= 1 ? nEntier(ppArgs, 1, -1) : -1;
    const int nHauteur = nSyntaxe >= 2 ? nEntier(ppArgs, 2, -1) : -1;
    const unsigned nFond = nSyntaxe >= 3 ? static_cast<unsigned>(nEntier(ppArgs, 3, 0)) : kFOND_TRANSPARENT;
    const unsigned nBarres = nSyntaxe >= 4 ? static_cast<unsigned>(nEntier(ppArgs, 4, 0)) : 0;
    IObjetBase* pi = CFonctionsBARC::s_piCBVersImage(static_cast<CMosaCodeBarres*>(ppArgs ? ppArgs[0] : nullptr),
                                                     nLargeur, nHauteur, nFond, nBarres, piVM(pstAppel), &err);
    if (pi) {
        if (pstAppel && pstAppel->piVM) pstAppel->piVM->nStockeResultat(pstAppel->nSlotResultat, &pi, kTYPE_IMAGE);
        else pi->vRelease();
    }
    Erreur(piLib, err);
    return 0;
}

// The CodeBarres type: a new object, a copy between two objects (the
// native objects), a reset.
IObjetComposante* CreeCodeBarres(CCtxInfo* pclCtx, CXError* pclErreur) {
    return CMosaCodeBarres::s_pclCreeObjet(pclCtx, pclErreur)->pGetIObjetComposante();
}
void CopieCodeBarres(void* pDestination, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur) {
    if (pDestination && pSource)
        static_cast<CMosaCodeBarres*>(pDestination)
            ->CopieObjet(pclCtx, pclErreur, static_cast<const CMosaCodeBarres*>(pSource));
}
void RAZCodeBarres(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    if (pObjet) static_cast<CMosaCodeBarres*>(pObjet)->RAZObjet(pclCtx, pclErreur);
}

// The property accessors: getters hand the value back through the context
// (integers as 8, the proportion as 12, the raw text as 16, the image memo as
// 30, a copy of the content as 73); setters read their one argument.
constexpr int kENTIER = 8, kREEL = 12, kCHAINE = 16, kMEMO_IMAGE = 30, kANY = 73;
CMosaCodeBarres* pcl(void* p) { return static_cast<CMosaCodeBarres*>(p); }
template <typename T>
T Argument(unsigned char** ppArgs) {
    T v{};
    if (ppArgs && ppArgs[0]) std::memcpy(&v, ppArgs[0], sizeof v);
    return v;
}
void Renvoie(CCtxInfo* pclCtx, const void* pValeur, int nCode) {
    if (pclCtx) pclCtx->nRenvoieValeur(pValeur, nCode);
}
void RenvoieEntier(CCtxInfo* pclCtx, int n) { Renvoie(pclCtx, &n, kENTIER); }

void LitTypeContenu(void* p, CCtxInfo* c, CXError*) { RenvoieEntier(c, pcl(p)->nGetTypeContenu()); }
void LitTypeCodeBarres(void* p, CCtxInfo* c, CXError*) { RenvoieEntier(c, pcl(p)->nGetTypeCodeBarres()); }
void LitContenu(void* p, CCtxInfo* c, CXError*) {
    CAny clCopie;
    pcl(p)->clGetContenu().Duplique(&clCopie);
    Renvoie(c, &clCopie, kANY);
}
void LitValeurBrute(void* p, CCtxInfo* c, CXError*) {
    CXYString<wchar_t> s = pcl(p)->sGetValeurBrute();
    Renvoie(c, &s, kCHAINE);
}
void LitCorrectionErreur(void* p, CCtxInfo* c, CXError*) { RenvoieEntier(c, pcl(p)->nGetCorrectionErreur()); }
void LitOptions(void* p, CCtxInfo* c, CXError*) { RenvoieEntier(c, static_cast<int>(pcl(p)->dwGetOptions())); }
// The memo with a new reference, which the virtual machine takes; without
// a virtual machine to take it, it is given back here.
void LitImage(void* p, CCtxInfo* c, CXError* e) {
    CKLMemoImage* pclImage = pcl(p)->GetImage(c, e);
    if (c && c->piGetVM()) Renvoie(c, &pclImage, kMEMO_IMAGE);
    else if (pclImage) pclImage->dwRelease();
}
void LitProportionImage(void* p, CCtxInfo* c, CXError*) {
    const double d = pcl(p)->dGetProportionImage();
    Renvoie(c, &d, kREEL);
}

void EcritTypeContenu(void* p, unsigned char** a, CCtxInfo*, CXError*) { pcl(p)->SetTypeContenu(Argument<int>(a)); }
void EcritTypeCodeBarres(void* p, unsigned char** a, CCtxInfo*, CXError*) {
    pcl(p)->SetTypeCodeBarres(Argument<int>(a));
}
void EcritContenu(void* p, unsigned char** a, CCtxInfo*, CXError*) {
    if (a && a[0]) pcl(p)->SetContenu(*reinterpret_cast<const CAny*>(a[0]));
}
// The forced setter: the raw text shares the given string.
void EcritValeurBrute(void* p, unsigned char** a, CCtxInfo*, CXError*) {
    pcl(p)->SetValeurBrute(a && a[0] ? *reinterpret_cast<const CXYString<wchar_t>*>(a[0]) : CXYString<wchar_t>());
}
void EcritCorrectionErreur(void* p, unsigned char** a, CCtxInfo*, CXError*) {
    pcl(p)->SetCorrectionErreur(Argument<int>(a));
}
void EcritOptions(void* p, unsigned char** a, CCtxInfo*, CXError*) { pcl(p)->SetOptions(Argument<uint32_t>(a)); }
void EcritImage(void* p, unsigned char** a, CCtxInfo* c, CXError* e) {
    pcl(p)->SetImage(c, e, a ? reinterpret_cast<const CKLMemoImage*>(a[0]) : nullptr);
}
void EcritProportionImage(void* p, unsigned char** a, CCtxInfo* c, CXError* e) {
    pcl(p)->SetProportionImage(c, e, Argument<double>(a));
}

const STFonctionsBARC gstFonctions = {CBCapture, CBDecode, CBCalcule, CBVersImage};
const STTypeCodeBarresBARC gstTypeCodeBarres = {
    CreeCodeBarres,
    CopieCodeBarres,
    RAZCodeBarres,
    {LitTypeContenu, LitTypeCodeBarres, LitContenu, LitValeurBrute, LitCorrectionErreur, LitOptions, LitImage,
     LitProportionImage},
    {EcritTypeContenu, EcritTypeCodeBarres, EcritContenu, EcritValeurBrute, EcritCorrectionErreur, EcritOptions,
     EcritImage, EcritProportionImage}};
const bool gbEnregistre = [] {
    BARC_SetFonctions(&gstFonctions);
    BARC_SetTypeCodeBarres(&gstTypeCodeBarres);
    return true;
}();

}  // namespace
