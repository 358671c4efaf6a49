// The language's entries into xmlDocument: the type, constructor, copy and
// reset stubs, the properties Encodage and Version, the method forms of
// XMLSauve and XMLConstruitChaine, and XMLOuvre, the function that opens a
// document object from a file, an address or the text itself.
#include <string>

#include "base/abi/CtxInfo.h"
#include "base/abi/IListeAttribut.h"
#include "base/abi/VMServices.h"
#include "base/component/KLL.h"
#include "base/errors/XError.h"
#include "base/platform/UTF8.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "xml/contenu/ContenuInitialise.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/document/detail/ArgumentsStubs.h"
#include "xml/document/detail/OutilsDocument.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {

// An xmlDocument result: the object's reference goes to the receiver
// (type reference 1 of the module's table).
constexpr int kTYPE_XMLDOCUMENT = 111 | (1 << 16);
using kvxmlstubs::kBOOLEEN;
constexpr int kBINAIRE = 28, kTEXTE_RESULTAT = 121;

CXMLDocumentMosa* pclDoc(void* p) { return static_cast<CXMLDocumentMosa*>(p); }

// A path argument (wide text as it is, 8-bit text in the locale's code page).
CXYString<wchar_t> sChemin(const void* pArg) {
    return pArg ? CContenuInitialise::s_sTexteValeur(*static_cast<const STManipAUB*>(pArg)) : CXYString<wchar_t>();
}
unsigned nEntier(const void* pArg) { return pArg ? static_cast<unsigned>(*static_cast<const int*>(pArg)) : 0; }

void Sauve(void* pObjet, const wchar_t* pszChemin, unsigned nOptions, CCtxInfo* pclCtx, CXError* pclErreur) {
    int b = pclDoc(pObjet)->XMLSauve(pclErreur, pszChemin, nOptions) ? 1 : 0;
    if (pclCtx) pclCtx->nRenvoieValeur(&b, kBOOLEEN);
}

void ConstruitChaine(void* pObjet, unsigned nOptions, CCtxInfo* pclCtx, CXError* pclErreur) {
    CKLBIN b = pclDoc(pObjet)->XMLConstruitChaine(pclErreur, nOptions);
    if (pclCtx) pclCtx->nRenvoieValeur(&b, kBINAIRE);
}

}  // namespace

// Opens a document object from a source (a file, an address or the text);
// the object comes back in every case, marked as a function's result, with
// the error of a failed load raised.
CXMLDocumentMosa* pclXMLOuvre(const STManipAUB& stSource, unsigned nOptions, CXError* pclErreur) {
    auto* p = new CXMLDocumentMosa();
    p->SetFlags(p->nGetFlags() | CXMLDocumentMosa::eFLAG_RESULTAT_TEMPORAIRE);
    CContenuInitialise clSource;
    CAny clContenu;
    if (!clSource.bChargeMemoireHorsKVL(stSource, IContenuInitialise::eORIGINE_DEVINE, CInformationDLL::ms_piLibShop,
                                        clContenu)) {
        pclErreur->Copy(clSource.vrclGetErreur());
        pclErreur->SetErrorLevel(ERRORLEVEL_NONFATALE);
        return p;
    }
    STManipAUB st{};
    clContenu.nGetManipAUB(&st);
    unsigned long nTaille = 0;
    const unsigned char* pData = st.pbyGetContenuUtile(nTaille);
    // Wide text (4-byte characters, little-endian here), or 8-bit text that
    // holds such characters. Named "UTF32LE": iconv reads "UCS4" as
    // big-endian.
    const int nType = clContenu.wGetType() & 0xFF;
    const bool bUTF32 = nType == 16 || nType == 110 ||
                        ((nType == 18 || nType == 19 || nType == 28) && nTaille > 3 && pData[1] == 0 && pData[3] == 0);
    const CXYString<wchar_t> sFichier =
        clSource.czGetCheminFichierOrigine(stSource, IContenuInitialise::eORIGINE_DEVINE, true);
    const std::string sFichierUTF8 = sUTF8(sFichier.pszGet());
    p->bOuvreContenu(pData, static_cast<unsigned>(nTaille), sFichier.pszGet(),
                     sFichierUTF8.empty() ? nullptr : sFichierUTF8.c_str(), pclErreur, nOptions,
                     bUTF32 ? "UTF32LE" : nullptr);
    return p;
}

extern "C" {

// ---- Type, constructor, copy, reset ----
ITypeDescription** KLL_CXMLDocumentMosa_T(ITypeDescription* piType) {
    CXMLDocumentMosa::ms_piType = piType;
    return &CXMLDocumentMosa::ms_piType;
}
// The declaration's attribute 5, a text, names a schema that the document
// keeps; a schema that cannot be loaded leaves it without one, no error.
IObjetComposante* KLL_CXMLDocumentMosa_C_0(unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    auto* pcl = new CXMLDocumentMosa();
    const IListeAttribut* piListe = pclCtx ? pclCtx->piGetListeAttribut() : nullptr;
    if (piListe) pcl->InitialiseSchema(piListe->vpszGetAttributTexte(5), pclCtx->piGetVM(), pclErreur);
    return static_cast<IObjetComposante*>(pcl);
}
void KLL_CXMLDocumentMosa_C(void* pObjet, void* pSource, CCtxInfo*, CXError*) {
    pclDoc(pObjet)->CopieObjet(pclDoc(pSource));
}
void KLL_CXMLDocumentMosa_RAZ(void* pObjet, CCtxInfo*, CXError*) { pclDoc(pObjet)->_LibereTout(false); }

// ---- Properties ----
void KLL_CXMLDocumentMosa_G_Encodage(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    CXYString<wchar_t> s = pclDoc(pObjet)->_GetEncodage();
    if (pclCtx) pclCtx->nRenvoieValeur(&s, kTEXTE_RESULTAT);
}
void KLL_CXMLDocumentMosa_S_Encodage(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pclDoc(pObjet)->SetEncodage(reinterpret_cast<const CXYString<wchar_t>*>(ppArgs[0])->pszGet());
}
void KLL_CXMLDocumentMosa_G_Version(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    CXYString<wchar_t> s = pclDoc(pObjet)->_GetVersion();
    if (pclCtx) pclCtx->nRenvoieValeur(&s, kTEXTE_RESULTAT);
}
void KLL_CXMLDocumentMosa_S_Version(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pclDoc(pObjet)->_SetVersion(sUTF8(reinterpret_cast<const CXYString<wchar_t>*>(ppArgs[0])->pszGet()).c_str());
}

// ---- Methods: XMLSauve (syntaxes 0-3), XMLConstruitChaine (3 and 4) ----
void KLL_CXMLDocumentMosa_M_XMLSauve_S0(void* pObjet, unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    Sauve(pObjet, nullptr, 0, pclCtx, pclErreur);
}
void KLL_CXMLDocumentMosa_M_XMLSauve_S1(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur) {
    Sauve(pObjet, sChemin(ppArgs[0]).pszGet(), 0, pclCtx, pclErreur);
}
void KLL_CXMLDocumentMosa_M_XMLSauve_S2(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur) {
    Sauve(pObjet, sChemin(ppArgs[0]).pszGet(), nEntier(ppArgs[1]), pclCtx, pclErreur);
}
void KLL_CXMLDocumentMosa_M_XMLSauve_S3(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur) {
    Sauve(pObjet, nullptr, nEntier(ppArgs[0]), pclCtx, pclErreur);
}
void KLL_CXMLDocumentMosa_M_XMLConstruitChaine_S3(void* pObjet, unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    ConstruitChaine(pObjet, 0, pclCtx, pclErreur);
}
void KLL_CXMLDocumentMosa_M_XMLConstruitChaine_S4(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur) {
    ConstruitChaine(pObjet, nEntier(ppArgs[0]), pclCtx, pclErreur);
}

// ---- XMLDocumentValide([schema]) ----
void KLL_CXMLDocumentMosa_M_XMLDocumentValide_S0(void* pObjet, unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    int b = pclDoc(pObjet)->XMLDocumentValide(pclErreur, nullptr, pclCtx ? pclCtx->piGetVM() : nullptr) ? 1 : 0;
    if (pclCtx) pclCtx->nRenvoieValeur(&b, kBOOLEEN);
}
void KLL_CXMLDocumentMosa_M_XMLDocumentValide_S1(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx,
                                                 CXError* pclErreur) {
    const CXYString<wchar_t> sSchema = sChemin(ppArgs[0]);
    int b = pclDoc(pObjet)->XMLDocumentValide(pclErreur, sSchema.pszGet(), pclCtx ? pclCtx->piGetVM() : nullptr) ? 1 : 0;
    if (pclCtx) pclCtx->nRenvoieValeur(&b, kBOOLEEN);
}

// ---- XMLOuvre(source [, options]) ----
static int nXMLOuvre(STKLAppel* pstAppel, IKLLibrary* piLib, void** ppArgs, unsigned nOptions) {
    CXErrorModule clErreur;
    STManipAUB stVide{nullptr, STManipAUB::TYPE_CHAINE_UNICODE};
    const STManipAUB& stSource = ppArgs[0] ? *static_cast<const STManipAUB*>(ppArgs[0]) : stVide;
    CXMLDocumentMosa* p = pclXMLOuvre(stSource, nOptions, &clErreur);
    if (clErreur.bEstErreur() && piLib) static_cast<CKLLibrary*>(piLib)->RaiseError(&clErreur);
    IObjetComposante* pi = p->pGetIObjetComposante();
    if (pstAppel && pstAppel->piVM)
        pstAppel->piVM->nStockeResultat(pstAppel->nSlotResultat, &pi, kTYPE_XMLDOCUMENT);
    else
        p->vRelease();
    return 0;
}
int KLL_XMLOuvre_0(STKLAppel* pstAppel, IKLLibrary* piLib, void** ppArgs) { return nXMLOuvre(pstAppel, piLib, ppArgs, 0); }
int KLL_XMLOuvre_1(STKLAppel* pstAppel, IKLLibrary* piLib, void** ppArgs) {
    return nXMLOuvre(pstAppel, piLib, ppArgs, nEntier(ppArgs[1]));
}

}  // extern "C"
