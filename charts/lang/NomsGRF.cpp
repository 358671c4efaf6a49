/*
 * Turns positions in the module's descriptor tables into names. Each lookup reads the virtual
 * machine's interface afresh, checks the index against the table's count and asks only about an
 * entry that exists. A refused lookup passes null on, so a single copying helper decides between
 * emptying and filling the output. The class lookups resolve the class record first, then check
 * the index against that record's own count.
 */
#include "charts/lang/NomsGRF.h"

#include <new>

#include "base/abi/VMServices.h"
#include "base/runtime/DLLExecution.h"
#include "charts/entree/ModuleGRF.h"

namespace {

// The answer copied into the output; the output is untouched when the copy
// cannot be allocated.
void CopieNom(CXYString<wchar_t>& out, const wchar_t* psz) {
    if (!psz || !*psz) {
        out = static_cast<const wchar_t*>(nullptr);
        return;
    }
    // The copy is built in a local first: a failed allocation throws before the assignment is
    // reached, so out keeps its old text.
    try {
        CXYString<wchar_t> s(psz);
        out = std::move(s);
    } catch (const std::bad_alloc&) {
    }
}

IInformationComposante* piInfo() { return CInformationDLL::ms_piInformationComposante; }

const STKLOClasse* pstClasse(int nClasse, const STKLOClasse* const* pp, int nNb) {
    // A null table, a negative number and one past the end all give null; callers test just the
    // result.
    return pp && nClasse >= 0 && nClasse < nNb ? pp[nClasse] : nullptr;
}

}  // namespace

void CNomsGRF::_s_GetNomFonction(CXYString<wchar_t>& out, int nIndex, const STKLFonction* pst, int nCount) {
    IInformationComposante* pi = piInfo();
    CopieNom(out, pi && pst && nIndex >= 0 && nIndex < nCount ? pi->pszGetNomFonction(&pst[nIndex], -1) : nullptr);
}

void CNomsGRF::_s_GetNomConstante(CXYString<wchar_t>& out, int nIndex, const STKLConstante* pst, int nCount) {
    IInformationComposante* pi = piInfo();
    CopieNom(out, pi && pst && nIndex >= 0 && nIndex < nCount ? pi->pszGetNomConstante(&pst[nIndex], -1) : nullptr);
}

void CNomsGRF::_s_GetNomPropriete(CXYString<wchar_t>& out, int nIndex, const STKLPropriete* pst, int nCount) {
    IInformationComposante* pi = piInfo();
    CopieNom(out, pi && pst && nIndex >= 0 && nIndex < nCount ? pi->pszGetNomPropriete(&pst[nIndex], -1) : nullptr);
}

void CNomsGRF::_s_GetNomProprieteObjet(CXYString<wchar_t>& out, int nClasse, int nIndex,
                                       const STKLOClasse* const* pp, int nNb) {
    IInformationComposante* pi = piInfo();
    const STKLOClasse* c = pi ? pstClasse(nClasse, pp, nNb) : nullptr;
    // The sign is tested before the cast, which would turn -1 into 4294967295. A non-null c also
    // implies a non-null pi, so bDans guards the call below.
    const bool bDans = c && c->pstProprietes && nIndex >= 0 && static_cast<uint32_t>(nIndex) < c->nNbPropriete;
    CopieNom(out, bDans ? pi->pszGetNomProprieteClasse(GRF_MODULE, nClasse, &c->pstProprietes[nIndex], -1) : nullptr);
}

void CNomsGRF::_s_GetNomAccesseurObjet(CXYString<wchar_t>& out, int nClasse, int nIndex,
                                       const STKLOClasse* const* pp, int nNb) {
    constexpr size_t kTAILLE_ACCESSEUR = 56;
    IInformationComposante* pi = piInfo();
    const STKLOClasse* c = pi ? pstClasse(nClasse, pp, nNb) : nullptr;
    const bool bDans = c && c->pEnumerateurs && nIndex >= 0 && static_cast<uint32_t>(nIndex) < c->nNbEnumerateur;
    // The entry's address is computed in bytes, and only once the index is accepted: index 2 lies
    // 112 bytes into the table.
    const void* pEntree =
        bDans ? static_cast<const unsigned char*>(c->pEnumerateurs) + kTAILLE_ACCESSEUR * static_cast<size_t>(nIndex)
              : nullptr;
    CopieNom(out, bDans ? pi->pszGetNomEnumerateurClasse(GRF_MODULE, nClasse, pEntree, -1) : nullptr);
}
