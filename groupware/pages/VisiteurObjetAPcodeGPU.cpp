/*
 * Records one CInfoChamp in the control tree's list for each object the walk presents. Window and
 * page objects both end in __eVisiteObj, which reads the type, names, caption and state, hands the
 * entry to the list and answers how the walk goes on. Properties are read through gpIPageGate, so
 * the gate must be held during the walk. Only the list is filled here:
 * CTabInfoChamp::TrieInfoChamp has to run afterwards to build the nodes.
 */
#include "groupware/pages/VisiteurObjetAPcodeGPU.h"

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/IPageGate.h"
#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "groupware/entry/ModuleGPU.h"
#include "groupware/pages/PageGate.h"
#include "groupware/pages/TabInfoChamp.h"

namespace {

// A reference the visitor took, dropped when it goes out of scope.
struct CRefPage {
    // Takes over a reference the caller already has, without adding one; null passes. Copying is
    // deleted because two holders would release the same reference twice.
    explicit CRefPage(IObjetAPCodePage* p) : pi(p) {}
    ~CRefPage() {
        if (pi) pi->Release();
    }
    CRefPage(const CRefPage&) = delete;
    CRefPage& operator=(const CRefPage&) = delete;
    IObjetAPCodePage* pi;
};

// The text after the first ".", empty when there is none.
const wchar_t* pszApresPremierPoint(const wchar_t* psz) {
    // Removes the leading page name: "PAGE.TAB.EDIT" gives "TAB.EDIT", and "PAGE" alone gives an
    // empty name, by which the tree recognises the page itself.
    const wchar_t* p = std::wcschr(psz, L'.');
    return p ? p + 1 : L"";
}

}  // namespace

CVisiteurObjetAPcodeGPU::CVisiteurObjetAPcodeGPU(CTabInfoChamp* pclTab, int nNommage, int nLangue)
    : m_clErreur(&gstMyModuleInfo2), m_pclTab(pclTab), m_nNommage(nNommage), m_nLangue(nLangue) {}

int CVisiteurObjetAPcodeGPU::veVisiteObj(IObjetAPCodeOBJ* pi) {
    // A window object has the object-with-code face every kind shares.
    return __eVisiteObj(reinterpret_cast<IObjetAPCodePage*>(pi));
}

int CVisiteurObjetAPcodeGPU::veVisitePage(IObjetAPCodePage* pi) { return __eVisiteObj(pi); }

bool CVisiteurObjetAPcodeGPU::__bLitPropriete(IObjetAPCodePage* piPage, int nPropriete, CAny* pclValeur) {
    if (!gpIPageGate || !piPage) return false;
    void* pObjet = piPage->vpclGetObjetAPCodePage();
    if (!pObjet) return false;
    return gpIPageGate->bGetPropriete(pObjet, nPropriete, pclValeur, &m_clErreur) != 0;
}

namespace {

// A name read as a property: the wide text the value holds, or its text form.
CXYString<wchar_t> sTexteNom(const CAny& clValeur) {
    const wchar_t* psz = nullptr;
    // Zero means success for the value readers here, unlike the gate's bGetPropriete, where
    // nonzero does.
    if (clValeur.nGetPCWSTR(&psz) == 0 && psz) return CXYString<wchar_t>(psz);
    CXYString<wchar_t> s;
    clValeur.__nFillString(s, nullptr);
    return s;
}

}  // namespace

// Builds the name from the object upwards: levels "EDIT", "TAB[1]", "TAB" and "PAGE" give
// "PAGE.TAB[1].EDIT", then "TAB[1].EDIT" without the page. A level with no page interface or no
// readable name ends the climb, and the name gathered so far is used.
bool CVisiteurObjetAPcodeGPU::__bNomEnumeration(IObjetAPCodePage* pi, CXYString<wchar_t>* psNom) {
    std::wstring sNom;
    std::wstring sPrecedent;
    bool bPrecedent = false;
    // The levels climbed, to end a chain of rights parents that loops back.
    std::vector<IObjetAPCodePage*> vVus;
    std::unique_ptr<CRefPage> pNiveau;  // the reference on the current level, past the object
    IObjetAPCodePage* piNiveau = pi;
    while (piNiveau) {
        vVus.push_back(piNiveau);
        CRefPage page(piNiveau->PIGetObjetAPCodePage());
        CAny clValeur;
        if (!page.pi || !__bLitPropriete(page.pi, IPageGate::PROP_NOM, &clValeur)) break;
        const CXYString<wchar_t> s = sTexteNom(clValeur);
        const std::wstring sNiveau = s.pszGet();
        // A sub-element named after its owner with a bracketed part ("TAB[1]"
        // in "TAB") shows its owner only once.
        const size_t nCrochet = sPrecedent.find(L'[');
        if (bPrecedent && nCrochet != std::wstring::npos &&
            ::wcscasecmp(sPrecedent.substr(0, nCrochet).c_str(), sNiveau.c_str()) == 0) {
            // nothing added
        } else {
            sNom = sNom.empty() ? sNiveau : sNiveau + L"." + sNom;
            sPrecedent = sNiveau;
            bPrecedent = true;
        }
        IObjetAPCodePage* piParent = piNiveau->vpiGetParentGpu();
        bool bFin = !piParent || piParent == piNiveau;
        // Earlier levels may already be released, so their pointers are only compared here and
        // never called.
        for (IObjetAPCodePage* p : vVus) bFin = bFin || p == piParent;
        if (bFin) {
            if (piParent) piParent->Release();
            break;
        }
        // Drops the reference on the level just left, now that its parent has been obtained. The
        // starting object belongs to the caller and is never released here.
        pNiveau = std::make_unique<CRefPage>(piParent);
        piNiveau = piParent;
    }
    *psNom = pszApresPremierPoint(sNom.c_str());
    return true;
}

bool CVisiteurObjetAPcodeGPU::__bNomComplet(IObjetAPCodePage* pi, CXYString<wchar_t>* psNom) {
    CRefPage page(pi->PIGetObjetAPCodePage());
    CAny clValeur;
    // Unlike the climbing rule, this one can fail, and __eVisiteObj then stops the walk.
    if (!page.pi || !__bLitPropriete(page.pi, IPageGate::PROP_NOM_COMPLET, &clValeur)) return false;
    const CXYString<wchar_t> s = sTexteNom(clValeur);
    *psNom = pszApresPremierPoint(s.pszGet());
    return true;
}

bool CVisiteurObjetAPcodeGPU::bGetNom(IObjetAPCodePage* pi, CXYString<wchar_t>* psNom) {
    if (!pi || !psNom) return false;
    return m_nNommage ? __bNomEnumeration(pi, psNom) : __bNomComplet(pi, psNom);
}

int CVisiteurObjetAPcodeGPU::__eVisiteObj(IObjetAPCodePage* pi) {
    if (!pi || !m_pclTab) return VISITE_ARRETE;
    auto pclInfo = std::make_unique<CInfoChamp>();
    CTString sNomType;
    if (m_nLangue != 0) {
        pi->vGetNomTypeEnClairPourLangue(&sNomType, m_nLangue);
    } else {
        pi->vGetNomTypeEnClair(&sNomType);
    }
    pclInfo->m_sNomType = sNomType.pszGet();

    CRefPage page(pi->PIGetObjetAPCodePage());
    if (page.pi) {
        CAny clType;
        int n = 0;
        // A type that cannot be read leaves the entry's default of -1.
        if (__bLitPropriete(page.pi, IPageGate::PROP_TYPE, &clType) && clType.nGetINT(&n) == 0) pclInfo->m_nType = n;
    } else {
        // Without a page interface the object's own identifier serves as the type code.
        pclInfo->m_nType = pi->nGetIDObjet();
    }

    // Stopping here adds nothing to the list; the unfinished entry is deleted with pclInfo.
    if (!bGetNom(pi, &pclInfo->m_sNomComplet)) return VISITE_ARRETE;

    CAny clLibelle;
    if (page.pi && __bLitPropriete(page.pi, IPageGate::PROP_LIBELLE, &clLibelle)) {
        CXYString<wchar_t> s;
        if (clLibelle.__nFillString(s, nullptr) == 0) pclInfo->m_sLibelle = s;
    }
    pclInfo->m_nEtatModifiable = page.pi ? page.pi->nEtatModifiable() : 1;

    // Without a parent the parent name stays empty. A parent that is the page also gives an empty
    // name, so its elements are placed at the top level of the tree.
    CRefPage parent(pi->vpiGetParentGpu());
    if (parent.pi && !bGetNom(parent.pi, &pclInfo->m_sNomCompletParent)) return VISITE_ARRETE;

    // Read before release() empties pclInfo and the list takes over the entry.
    const int nType = pclInfo->m_nType;
    m_pclTab->AjouteInfoChamp(pclInfo.release());
    // A group (58) is recorded, but the walk is told not to go into its children.
    return nType == 58 ? VISITE_SAUTE_FILS : VISITE_CONTINUE;
}
