#include "connectors/lang/NomsGGL.h"

#include "base/abi/VMServices.h"
#include "base/runtime/DLLExecution.h"
#include "connectors/entry/ModuleGGL.h"

namespace {

void CopieNom(CXYString<wchar_t>& out, const wchar_t* psz) {
    if (!psz || !*psz) {
        out = static_cast<const wchar_t*>(nullptr);
        return;
    }
    out = psz;
}

const STKLOClasse* pstClasse(int nClasse, const STKLOClasse* const* pp, int nNb) {
    return pp && nClasse >= 0 && nClasse < nNb ? pp[nClasse] : nullptr;
}

}  // namespace

void CNomsGGL::_s_GetNomProprieteObjet(CXYString<wchar_t>& out, int nClasse, int nIndex,
                                       const STKLOClasse* const* pp, int nNb) {
    IInformationComposante* pi = CInformationDLL::ms_piInformationComposante;
    const STKLOClasse* c = pi ? pstClasse(nClasse, pp, nNb) : nullptr;
    const bool bDans = c && c->pstProprietes && nIndex >= 0 && static_cast<uint32_t>(nIndex) < c->nNbPropriete;
    CopieNom(out, bDans ? pi->pszGetNomProprieteClasse(GGL_MODULE, nClasse, &c->pstProprietes[nIndex], -1) : nullptr);
}

void CNomsGGL::_s_GetNomAccesseurObjet(CXYString<wchar_t>& out, int nClasse, int nIndex,
                                       const STKLOClasse* const* pp, int nNb) {
    constexpr size_t kTAILLE_ACCESSEUR = 56;
    IInformationComposante* pi = CInformationDLL::ms_piInformationComposante;
    const STKLOClasse* c = pi ? pstClasse(nClasse, pp, nNb) : nullptr;
    const bool bDans = c && c->pEnumerateurs && nIndex >= 0 && static_cast<uint32_t>(nIndex) < c->nNbEnumerateur;
    const void* pEntree =
        bDans ? static_cast<const unsigned char*>(c->pEnumerateurs) + kTAILLE_ACCESSEUR * static_cast<size_t>(nIndex)
              : nullptr;
    CopieNom(out, bDans ? pi->pszGetNomEnumerateurClasse(GGL_MODULE, nClasse, pEntree, -1) : nullptr);
}
