// The language's entries into DonneeGraphe: constructor, copy, reset and the
// two properties Valeur (a real) and Couleur (an integer). Declared with the
// module's other stubs (charts/lang/StubsGRF.h), which the tables point at.
#include "base/abi/CtxInfo.h"
#include "base/errors/XError.h"
#include "charts/binding/DonneeGraphe.h"

namespace {
// Type codes passed to nRenvoieValeur with the address of the result. Each must match the variable
// pointed at: 8 goes with an int, 12 with a double.
constexpr int kENTIER = 8;
constexpr int kREEL = 12;
// The cast from void* checks and adjusts nothing, so the pointer must be the address of a
// CDonneeGraphe itself.
CDonneeGraphe* pclDonnee(void* p) { return static_cast<CDonneeGraphe*>(p); }
}  // namespace

extern "C" {
IObjetComposante* KLL_CDonneeGraphe_C_0(unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    return CDonneeGraphe::s_pclCreeObjet(pclCtx, pclErreur)->pGetIObjetComposante();
}
void KLL_CDonneeGraphe_C(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur) {
    // A null source is tolerated too: CopieObjet then leaves the target unchanged.
    if (pObjet) pclDonnee(pObjet)->CopieObjet(pclCtx, pclErreur, pclDonnee(pSource));
}
void KLL_CDonneeGraphe_RAZ(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    if (pObjet) pclDonnee(pObjet)->RAZObjet(pclCtx, pclErreur);
}
void KLL_CDonneeGraphe_G_Valeur(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    // A null object still hands back a result, 0, so the caller gets a value whenever there is a
    // context.
    const double d = pObjet ? pclDonnee(pObjet)->GetValeur(pclCtx, pclErreur) : 0;
    if (pclCtx) pclCtx->nRenvoieValeur(&d, kREEL);
}
void KLL_CDonneeGraphe_S_Valeur(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur) {
    if (!pObjet || !ppArgs || !ppArgs[0]) return;
    // The first argument slot holds the address of the value, read here as a double without
    // conversion.
    pclDonnee(pObjet)->SetValeur(pclCtx, pclErreur, *reinterpret_cast<const double*>(ppArgs[0]));
}
void KLL_CDonneeGraphe_G_Couleur(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    // The bits are kept by the cast: COULEUR_AUCUNE, 0xFBADC0DE, reaches the language as the
    // negative integer -72498978.
    const int n = pObjet ? static_cast<int>(pclDonnee(pObjet)->GetCouleur(pclCtx, pclErreur)) : 0;
    if (pclCtx) pclCtx->nRenvoieValeur(&n, kENTIER);
}
void KLL_CDonneeGraphe_S_Couleur(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur) {
    if (!pObjet || !ppArgs || !ppArgs[0]) return;
    pclDonnee(pObjet)->SetCouleur(pclCtx, pclErreur, *reinterpret_cast<const uint32_t*>(ppArgs[0]));
}
}
