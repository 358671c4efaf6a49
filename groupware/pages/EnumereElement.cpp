// The element look-up (proxy 1 of the module object) and the module
// object's operations over its walk contexts: finding a context by dotted
// path in the cache, building the missing ones, restarting them.
#include "groupware/pages/EnumereElement.h"

#include <cstdlib>
#include <cwchar>
#include <string>

#include "base/abi/IObjetAPCodePage.h"
#include "base/abi/IPageGate.h"
#include "base/abi/VMServices.h"
#include "base/abi/IVMData.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/text/STRLocale.h"
#include "groupware/entry/CompoGPU.h"
#include "groupware/entry/ModuleGPU.h"
#include "groupware/pages/ContexteParcours.h"
#include "groupware/pages/PageGate.h"

namespace {

// Element names pass through the locale service's mapping with flag 1
// before they are looked up: both sides of every later comparison then
// have had the same mapping.
std::wstring sCle(const wchar_t* pszNom) {
    std::wstring s(pszNom ? pszNom : L"");
    if (s.empty()) return s;
    wchar_t* psz = nullptr;
    int n = STR_nCreateMapString(1, &psz, s.c_str());
    if (!psz) throw std::bad_alloc();
    std::wstring sMappe(psz, static_cast<size_t>(n > 0 ? n : 0));
    std::free(psz);
    return sMappe;
}

// A path whose component before a "." is over 255 characters is refused.
bool bCheminRefuse(const wchar_t* pszChemin, CXError* pclErreur) {
    if (CCtxParcours::s_bCheminValide(pszChemin)) return false;
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo2, GPUERR_SOUS_ELEMENT, pszChemin);
    return true;
}

}  // namespace

IObjetAPCodePage* CEnumereElement::piGetObjet(const wchar_t* pszNom, IVMData* piData, CXError* pclErreur) {
    return m_pclComposante ? m_pclComposante->piGetObjet(pszNom, piData, pclErreur) : nullptr;
}

IPagePrincipale* CCompoGPU::__piGetPage(const wchar_t* pszPage, int nDrapeaux, IVMData*, CXError* pclErreur) {
    if (!gpIPageGate && !PAGE_bInit(CInformationDLL::ms_piLibShop, pclErreur)) return nullptr;
    STKLAppel* pstAppel = pstGetAppel();
    return gpIPageGate->piGetPagePrincipale(pszPage, nDrapeaux, pstAppel ? pstAppel->piVM : nullptr, pclErreur);
}

CCtxParcours* CCompoGPU::__pclGetParcours(const wchar_t* pszChemin) {
    if (!pszChemin || !CCtxParcours::s_bCheminValide(pszChemin)) return nullptr;
    if (CCtxParcours* pcl = __pclGetParcoursEnumeration(pszChemin)) return pcl;
    const wchar_t* pszPoint = std::wcschr(pszChemin, L'.');
    if (!pszPoint) return CCtxParcours::s_pclCherche(m_lstParcours, pszChemin, std::wcslen(pszChemin));
    CCtxParcours* pcl =
        CCtxParcours::s_pclCherche(m_lstParcours, pszChemin, static_cast<size_t>(pszPoint - pszChemin));
    return pcl ? pcl->pclGetContexteFils(pszPoint + 1) : nullptr;
}

CCtxParcours* CCompoGPU::__pclRecupereParcours(const wchar_t* pszNom, bool bCree, int nDrapeaux, IVMData* piData,
                                               CXError* pclErreur) {
    std::wstring s = sCle(pszNom);
    if (bCheminRefuse(s.c_str(), pclErreur)) return nullptr;
    if (CCtxParcours* pcl = __pclGetParcours(s.c_str())) return pcl;
    size_t nPoint = s.rfind(L'.');
    if (nPoint == std::wstring::npos) {
        // A page: its type from the virtual machine's data service.
        int nType = piData ? piData->nGetTypeElement(s.c_str()) : 0;
        if (nType == 65538 || nType == 65541 || nType == 65542) {
            IPagePrincipale* piPage = __piGetPage(s.c_str(), nType, piData, pclErreur);
            if (!piPage) return nullptr;
            auto* pcl = new CCtxParcoursPagePage(s.c_str(), piPage);
            m_lstParcours.InsereAvant(pcl);
            return pcl;
        }
        if (pclErreur)
            pclErreur->SetUserError(&gstMyModuleInfo2,
                                    GPU_bProduitWeb() ? GPUERR_PAS_UNE_PAGE_WEB : GPUERR_PAS_UNE_PAGE, s.c_str());
        return nullptr;
    }
    if (!bCree) return nullptr;
    return __pclInitContexteFils(s.substr(0, nPoint).c_str(), s.c_str() + nPoint + 1, s.c_str(), nDrapeaux, piData,
                                 pclErreur);
}

CCtxParcours* CCompoGPU::__pclInitParcours(const wchar_t* pszNom, bool bCree, int nDrapeaux, IVMData* piData,
                                           CXError* pclErreur) {
    CCtxParcours* pcl = __pclRecupereParcours(pszNom, bCree, nDrapeaux, piData, pclErreur);
    if (pcl && !pcl->vbInit(nDrapeaux, pclErreur)) {
        delete pcl;
        return nullptr;
    }
    return pcl;
}

CCtxParcours* CCompoGPU::__pclInitContexteFils(const wchar_t* pszParent, const wchar_t* pszFils, const wchar_t*,
                                               int nDrapeaux, IVMData* piData, CXError* pclErreur) {
    CCtxParcours* pclParent = __pclGetParcours(pszParent);
    if (!pclParent) pclParent = __pclInitParcours(pszParent, true, nDrapeaux, piData, pclErreur);
    if (!pclParent) return nullptr;
    return pclParent->vpclCreeContexteFils(pszFils, pszFils, pclErreur);
}

IObjetAPCodePage* CCompoGPU::piGetObjet(const wchar_t* pszNom, IVMData* piData, CXError* pclErreur) {
    IObjetAPCodePage* pi = __piGetObjet(pszNom, piData, pclErreur);
    // The look-up never reports: an error left on the way (a looper's
    // fallback context keeps its control's error) does not reach the caller.
    if (pclErreur) pclErreur->RAZ();
    return pi;
}

IObjetAPCodePage* CCompoGPU::__piGetObjet(const wchar_t* pszNom, IVMData* piData, CXError* pclErreur) {
    std::wstring s = sCle(pszNom);
    if (!CCtxParcours::s_bCheminValide(s.c_str())) return nullptr;
    if (CCtxParcours* pcl = __pclGetParcours(s.c_str())) return pcl->vpiGetObjet();
    size_t nPoint = s.rfind(L'.');
    if (nPoint != std::wstring::npos) {
        std::wstring sParent = s.substr(0, nPoint);
        CCtxParcours* pclParent = nullptr;
        for (int nDrapeaux : {0, 2, 4}) {
            pclParent = __pclRecupereParcours(sParent.c_str(), true, nDrapeaux, piData, pclErreur);
            if (pclParent) break;
        }
        return pclParent ? pclParent->vpiGetObjet(s.c_str() + nPoint + 1) : nullptr;
    }
    CCtxParcours* pcl = __pclRecupereParcours(s.c_str(), true, 0, piData, pclErreur);
    return pcl ? pcl->vpiGetObjet() : nullptr;
}

void CCompoGPU::__LibereParcours() { m_lstParcours.DeleteAllFromEnd(); }
