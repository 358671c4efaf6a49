// The two language functions that list the elements of a page:
// EnumereSousElement (one sub-element name per call, over the control tree
// or over the walk contexts) and gpwEnumereChamp (the n-th control of the
// page as one line), the enumerations kept between calls and the module
// object's end.
#include "groupware/pages/EnumereSousElement.h"

#include <cwchar>
#include <string>

#include "base/abi/IObjetAPCodePage.h"
#include "base/abi/IVM.h"
#include "base/abi/IVMData.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/strings/Tstring.h"
#include "groupware/entry/CompoGPU.h"
#include "groupware/entry/InterfGpu.h"
#include "groupware/entry/ModuleGPU.h"
#include "groupware/pages/ContexteParcours.h"
#include "groupware/pages/TabInfoChamp.h"
#include "groupware/pages/VisiteurElementChampGPU.h"
#include "groupware/pages/VisiteurObjetAPcodeGPU.h"

namespace {

// The page types of the web-site product's elements.
bool bEstTypePage(int nType) { return nType == 65538 || nType == 65541 || nType == 65542; }

}  // namespace

// ---------------------------------------------------------------------------
// Enumerations in progress

STCtxEnumSousElement::~STCtxEnumSousElement() {
    delete pclParcours;  // clears this pointer itself while it goes
    delete pclVisiteur;
}

void STCtxEnumSousElement::SetParcours(CCtxParcours* pcl) {
    pclParcours = pcl;
    if (pcl) pcl->SetReference(&pclParcours);
}

void CTableEnumSousElement::DetruitTout() {
    uint32_t nPosition = 0;
    STCtxEnumSousElement* pst = nullptr;
    while (bParseTable(&nPosition, true, &pst, nullptr)) delete pst;
}

bool CTableEnumSousElement::bDetruit(const wchar_t* pszNom) {
    STCtxEnumSousElement* pst = nullptr;
    if (!bDeleteElement(pszNom, &pst)) return false;
    delete pst;
    return true;
}

CArbreCompoGPU::CArbreCompoGPU() : m_pclTab(new CTabInfoChamp()) {}
CArbreCompoGPU::~CArbreCompoGPU() { m_pclTab->Release(); }

// ---------------------------------------------------------------------------
// The module object's side

IVMData* CCompoGPU::__piGetVMData() {
    STKLAppel* pst = pstGetAppel();
    return pst && pst->piVM ? pst->piVM->piGetVMData() : nullptr;
}

CCtxParcours* CCompoGPU::__pclGetParcoursEnumeration(const wchar_t* pszNom) {
    STCtxEnumSousElement* pst = nullptr;
    return m_tabEnumSousElement.bGetElement(pszNom, &pst) && pst ? pst->pclParcours : nullptr;
}

void CCompoGPU::__VideCtxEnumSousElement() {
    m_tabEnumSousElement.DetruitTout();
    m_clTabInfoChamp->Vide();
}

CXYString<wchar_t> CCompoGPU::EnumereSousElement(const wchar_t* pszNom, int nOptions) {
    if (GPU_bModeServiceBackend()) return CXYString<wchar_t>();
    const wchar_t* psz = pszNom ? pszNom : L"";
    if (nOptions & ENUM_DEBUT) {
        int n = 0;
        while (m_tabParcoursAncien.bDeleteElement(psz, &n)) {
        }
        if (nOptions & ENUM_PARCOURS_CONTEXTE) {
            m_tabParcoursAncien.bAddElement(psz, 1);
            return __czEnumereSousElement_OLD(psz, nOptions);
        }
        return __czEnumereSousElement(psz, nOptions);
    }
    int nAncien = 0;
    if (m_tabParcoursAncien.bGetElement(psz, &nAncien) && nAncien) return __czEnumereSousElement_OLD(psz, nOptions);
    return __czEnumereSousElement(psz, nOptions);
}

CXYString<wchar_t> CCompoGPU::__czEnumereSousElement(const wchar_t* pszNom, int nOptions) {
    if (!*pszNom) {
        __VideCtxEnumSousElement();
        return CXYString<wchar_t>();
    }
    const wchar_t* pszPoint = std::wcschr(pszNom, L'.');
    std::wstring sPage = pszPoint ? std::wstring(pszNom, static_cast<size_t>(pszPoint - pszNom)) : std::wstring(pszNom);
    bool bIgnore = false;
    if (!__bVerifInitEnumereChamp(sPage.c_str(), nullptr, true, bIgnore)) return CXYString<wchar_t>();

    STCtxEnumSousElement* pst = __pstGetCtxEnumSousElement(pszNom, nOptions, false);
    if (!pst) {
        if (!(nOptions & ENUM_DEBUT)) RaiseError(&gstMyModuleInfo2, GPUERR_ENUMERATION, pszNom);
        return CXYString<wchar_t>();
    }
    // The selection points into the tree it was made over: once that tree
    // was rebuilt or emptied its nodes are gone, and the enumeration ends
    // as if exhausted.
    if (pst->nGenerationArbre == m_clTabInfoChamp->nGetGeneration() && pst->pclVisiteur &&
        pst->nIndex < pst->pclVisiteur->nGetNbSelection()) {
        CNoeudChamp* pclNoeud = pst->pclVisiteur->pclGetSelection(pst->nIndex++);
        CTString sCourt;
        if (CInfoChamp* pclInfo = pclNoeud->m_pclInfo) {
            CXYString<wchar_t> sPrepare =
                CTabInfoChamp::s_czPeprareNom(pclInfo->m_sNomComplet.pszGet(), pclInfo->m_nType, 0, nullptr);
            CTabInfoChamp::s_GetNomCourtChamp(sPrepare.pszGet(), &sCourt);
        } else {
            CTabInfoChamp::s_GetNomCourtChamp(pclNoeud->m_sNom.pszGet(), &sCourt);
        }
        return CXYString<wchar_t>(sCourt.pszGet());
    }
    m_tabEnumSousElement.bDetruit(pszNom);
    return CXYString<wchar_t>();
}

STCtxEnumSousElement* CCompoGPU::__pstGetCtxEnumSousElement(const wchar_t* pszNom, int nOptions, bool) {
    if (!(nOptions & ENUM_DEBUT)) {
        STCtxEnumSousElement* pst = nullptr;
        return m_tabEnumSousElement.bGetElement(pszNom, &pst) ? pst : nullptr;
    }
    m_tabEnumSousElement.bDetruit(pszNom);
    auto* pst = new STCtxEnumSousElement();
    pst->nGenerationArbre = m_clTabInfoChamp->nGetGeneration();
    m_tabEnumSousElement.bAddElement(pszNom, pst);
    pst->SetParcours(__pclInitParcours(pszNom, true, nOptions, __piGetVMData(), pclGetError()));

    const bool bSansPoint = std::wcschr(pszNom, L'.') == nullptr;
    CNoeudChamp* pclDepart = m_clTabInfoChamp.pclGet();
    if ((nOptions & ENUM_MENUS_CONTEXTUELS) && bSansPoint) {
        pst->pclVisiteur = new CVisiteurMenuContextuel();
    } else if (nOptions & ENUM_GROUPES) {
        pst->pclVisiteur = new CVisiteurGroupeChamp();
    } else if ((nOptions & ENUM_MENU_PRINCIPAL) && bSansPoint) {
        pst->pclVisiteur = new CVisiteurMenuPrincipal();
    } else {
        if (!bSansPoint) pclDepart = m_clTabInfoChamp->pclGetElementChamp(std::wcschr(pszNom, L'.') + 1);
        if (!pclDepart) {
            m_tabEnumSousElement.bDetruit(pszNom);
            return nullptr;
        }
        pst->pclVisiteur = new CVisiteurElementChampSelonParam(m_nModePage, pclDepart);
    }
    pclDepart->VisiteFils(pst->pclVisiteur);
    return pst;
}

bool CCompoGPU::__bVerifInitEnumereChamp(const wchar_t* pszPage, const wchar_t* pszAutre, bool bNommage,
                                         bool& bInutilise) {
    bInutilise = false;
    if (!m_clTabInfoChamp->m_sNomElement.bEstVide() &&
        wcscasecmp(m_clTabInfoChamp->m_sNomElement.pszGet(), pszPage) == 0)
        return true;
    IVMData* piData = __piGetVMData();
    int nType = piData ? piData->nGetTypeElement(pszPage) : 0;
    if (bEstTypePage(nType)) {
        m_nModePage = 1;
        m_clTabInfoChamp->m_nModePage = 1;
    } else {
        m_nModePage = 0;
    }
    CXError* pclErreur = pclGetError();
    pclErreur->RAZ();
    if (__bInitTabInfoChamp(pszPage, pszAutre, bNommage, bInutilise, pclErreur)) return true;
    if (pclErreur->bEstErreur()) {
        pclErreur->SetErrorLevel(ERRORLEVEL_NONFATALE);
        RaiseError(pclErreur);
    }
    return false;
}

bool CCompoGPU::__bInitTabInfoChamp(const wchar_t* pszPage, const wchar_t*, bool bNommage, bool& bInutilise,
                                    CXError* pclErreur) {
    bInutilise = false;
    m_clTabInfoChamp->Vide();
    m_clTabInfoChamp->m_sNomElement = pszPage;
    IVMData* piData = __piGetVMData();
    int nType = piData ? piData->nGetTypeElement(pszPage) : 0;
    if (!bEstTypePage(nType)) return false;
    IPagePrincipale* piPage = __piGetPage(pszPage, nType, piData, pclErreur);
    if (!piPage) return false;
    CVisiteurObjetAPcodeGPU clVisiteur(m_clTabInfoChamp.pclGet(), bNommage ? 1 : 0, 0);
    piPage->bParcoursObjet(&clVisiteur, 1);
    piPage->Release();
    m_clTabInfoChamp->TrieInfoChamp(CTabInfoChamp::TRI_PARENT);
    return true;
}

CXYString<wchar_t> CCompoGPU::gpwEnumereChamp(const wchar_t* pszPage, int n) {
    if (GPU_bModeServiceBackend()) return CXYString<wchar_t>();
    bool bInutilise = false;
    if (!__bVerifInitEnumereChamp(pszPage ? pszPage : L"", nullptr, false, bInutilise)) return CXYString<wchar_t>();
    if (n < 1 || n > m_clTabInfoChamp->nGetNbInfoChamp()) {
        m_clTabInfoChamp->Vide();
        return CXYString<wchar_t>();
    }
    const CInfoChamp* pcl = m_clTabInfoChamp->pclGetInfoChamp(n - 1);
    CXYString<wchar_t> s;
    s.nPrintf(L"%s\t%s\t%d\t%s\t%s\t%d", pcl->m_sNomComplet.pszGet(), pcl->m_sNomCompletParent.pszGet(), pcl->m_nType,
              pcl->m_sNomType.pszGet(), pcl->m_sLibelle.pszGet(), pcl->m_nEtatModifiable);
    return s;
}

CXYString<wchar_t> CCompoGPU::__czEnumereSousElement_OLD(const wchar_t* pszNom, int nOptions) {
    if (!*pszNom) {
        __LibereParcours();
        return CXYString<wchar_t>();
    }
    CCtxParcours* pcl = nullptr;
    if (nOptions & ENUM_DEBUT) {
        pcl = __pclInitParcours(pszNom, true, nOptions, __piGetVMData(), pclGetError());
        if (!pcl) return CXYString<wchar_t>();
    } else {
        pcl = __pclGetParcours(pszNom);
        if (!pcl) {
            RaiseError(&gstMyModuleInfo2, GPUERR_ENUMERATION, pszNom);
            return CXYString<wchar_t>();
        }
    }
    CXYString<wchar_t> s;
    if (!pcl->vbGetSousElement(&s, pclGetError()) || s.bEstVide()) {
        delete pcl;
        return CXYString<wchar_t>();
    }
    return s;
}

void CCompoGPU::TermCompo() {
    if (GPU_bModeServiceBackend()) return;
    __VideCtxEnumSousElement();
    __LibereParcours();
    if (CInterfGpu* pi = m_piInterfGpu) {
        m_piInterfGpu = nullptr;
        if (pi->pclGetComposante() == this) pi->SetComposante(nullptr);
        pi->Release();
    }
}
