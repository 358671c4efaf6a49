// The language's entries into wsRéponse: type, constructor, copy, reset,
// Valeur (the first part's xsdEntité), SourceXML (binary) and the part
// dictionary PartieReponse.
#include "base/abi/CtxInfo.h"
#include "base/component/KLL.h"
#include "xml/entite/ObjetEntiteXSD.h"
#include "xml/soap/ReponseWS.h"
#include "xml/soap/detail/CodesStubs.h"

namespace {
constexpr int kOBJET = 111;

CReponseWS* pclReponse(void* p) { return static_cast<CReponseWS*>(p); }
}  // namespace

extern "C" {

ITypeDescription** KLL_CReponseWS_T(ITypeDescription* piType) {
    CReponseWS::ms_piType = piType;
    return &CReponseWS::ms_piType;
}
IObjetComposante* KLL_CReponseWS_C_0(unsigned char**, CCtxInfo*, CXError*) {
    return CReponseWS::s_pclCreeObjet()->pGetIObjetComposante();
}
void KLL_CReponseWS_C(void* pObjet, void* pSource, CCtxInfo*, CXError*) {
    pclReponse(pObjet)->CopieObjet(pclReponse(pSource));
}
void KLL_CReponseWS_RAZ(void* pObjet, CCtxInfo*, CXError*) { pclReponse(pObjet)->RAZObjet(); }
void KLL_CReponseWS_G_Valeur(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    CEntiteXSD* pcl = pclReponse(pObjet)->GetObjetValeur(pclErreur);
    if (!pcl) return;
    // The reference goes to the virtual machine with the value.
    IObjetComposante* pi = pcl->pGetIObjetComposante();
    if (pclCtx && pclCtx->piGetVM()) {
        pclCtx->nRenvoieValeur(&pi, kOBJET);
        return;
    }
    pi->vRelease();
}
void KLL_CReponseWS_G_SourceXML(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    CKLBIN cl = pclReponse(pObjet)->clGetSourceXML();
    if (pclCtx) pclCtx->nRenvoieValeur(&cl, kBINAIRE);
}
// The part dictionary, with a reference, in the collection slot as the
// class table declares.
IObjetCollection* KLL_CReponseWS_A_PartieReponse(void* pObjet, CCtxInfo*, CXError*) {
    return reinterpret_cast<IObjetCollection*>(pclReponse(pObjet)->piGetDictionnaireParties());
}
}
