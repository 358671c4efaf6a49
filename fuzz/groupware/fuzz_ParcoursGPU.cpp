// Fuzzes the groupware's reading of the page element names and paths that
// come from the application; the first byte chooses the entry (its value
// modulo 4):
// 0: the prepared name of a name (CTabInfoChamp::s_czPeprareNom) with the
//    type code of the next byte, and its bare form;
// 1: a control tree built from lines "type name<TAB>parent" (bytes as
//    Latin-1 characters), sorted and rebuilt, every node looked up again by
//    its own key and walked by the selection visitors;
// 2 and 3: a dotted path (one byte a character, byte 1 standing for "." so
//    that paths of any depth come easily) after a flags byte. 2: the path
//    looked up as the element look-up of proxy 1 does and opened as a walk
//    context with the walk flags 2 and 4 of the flags byte's bits 2 and 3,
//    its sub-elements listed. 3: the path enumerated by EnumereSousElement
//    with the options of the flags byte, continued to its end with the tree
//    emptied or rebuilt for another page half-way when the flags byte says
//    so.
// The paths run over two page fixtures of the page gate stand-in with
// elements of every kind; each input uses a fresh module object, and every
// reference taken on a fixture object must be given back once the module
// object is gone.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/abi/IObjetAPCodePage.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"
#include "groupware/entry/CompoGPU.h"
#include "groupware/entry/ModuleGPU.h"
#include "groupware/pages/ContexteParcours.h"
#include "groupware/pages/TabInfoChamp.h"
#include "groupware/pages/VisiteurElementChampGPU.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostPageGate.h"
#include "host/services/HostVMData.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

// ---- Names and the control tree ----

std::wstring Texte(const uint8_t* p, size_t n) {
    std::wstring s;
    for (size_t i = 0; i < n; ++i) s += p[i] ? static_cast<wchar_t>(p[i]) : L' ';
    return s;
}

const int kTypes[] = {-1, 8, 9, 44, 55, 57, 58, 63, 89, 127};

void FuzzPrepare(const uint8_t* p, size_t n) {
    if (n < 1) return;
    const int nType = kTypes[p[0] % (sizeof kTypes / sizeof kTypes[0])];
    const std::wstring s = Texte(p + 1, n - 1);
    CXYString<wchar_t> sNu;
    const CXYString<wchar_t> sPrepare = CTabInfoChamp::s_czPeprareNom(s.c_str(), nType, 0, &sNu);
    // Brackets become dots or go; the protected marks of a last bracketed
    // part come back as brackets (after "]]" they interleave: longer, never
    // more than twice the name).
    Verifie(sPrepare.nGetLength() <= 2 * static_cast<int>(s.size()));
    if (nType == -1) {
        Verifie(sNu.nGetLength() <= static_cast<int>(s.size()));
        // A parent name keeps no bracket at all.
        if (s.find(L'@') == std::wstring::npos) {
            Verifie(std::wstring(sPrepare.pszGet()).find_first_of(L"[]") == std::wstring::npos);
        }
    }
    const CXYString<wchar_t> sNom = CTabInfoChamp::__czGetNomChamp(s.c_str(), nType);
    Verifie(sNom.nGetLength() <= sPrepare.nGetLength());
    if (s.find_first_of(L"@\\") == std::wstring::npos && s.find(L"]]") == std::wstring::npos) {
        Verifie(sPrepare.nGetLength() <= static_cast<int>(s.size()));
    }
}

void Parcours(CNoeudChamp* pNoeud, const CTabInfoChamp& tab, int nProfondeur) {
    Verifie(nProfondeur < 10000);
    for (int i = 0; i < pNoeud->nGetNbFils(); ++i) {
        CNoeudChamp* pFils = pNoeud->pclGetFils(i);
        Verifie(tab.pclGetElementChamp(pFils->m_sNom.pszGet()) != nullptr);
        Parcours(pFils, tab, nProfondeur + 1);
    }
}

void FuzzArbre(const uint8_t* p, size_t n) {
    const std::wstring s = Texte(p, n);
    CTabInfoChamp tab;
    size_t nDebut = 0;
    while (nDebut < s.size() && tab.nGetNbInfoChamp() < 64) {
        size_t nFin = s.find(L'\n', nDebut);
        if (nFin == std::wstring::npos) nFin = s.size();
        const std::wstring sLigne = s.substr(nDebut, nFin - nDebut);
        nDebut = nFin + 1;
        if (sLigne.empty()) continue;
        auto* pInfo = new CInfoChamp;
        pInfo->m_nType = kTypes[static_cast<unsigned>(sLigne[0]) % (sizeof kTypes / sizeof kTypes[0])];
        const size_t nTab = sLigne.find(L'\t', 1);
        pInfo->m_sNomComplet = sLigne.substr(1, nTab == std::wstring::npos ? std::wstring::npos : nTab - 1).c_str();
        if (nTab != std::wstring::npos) pInfo->m_sNomCompletParent = sLigne.substr(nTab + 1).c_str();
        tab.AjouteInfoChamp(pInfo);
    }
    tab.TrieInfoChamp(CTabInfoChamp::TRI_PARENT);
    Parcours(&tab, tab, 0);
    for (int i = 0; i < tab.nGetNbInfoChamp(); ++i) {
        tab.pclGetElementChamp(tab.pclGetInfoChamp(i)->m_sNomComplet.pszGet());
    }
    CVisiteurElementChampSelonParam v(1, &tab);
    tab.VisiteFils(&v);
    CVisiteurMenuPrincipal vMenu;
    tab.VisiteFils(&vMenu);
    Verifie(vMenu.nGetNbSelection() <= 1);
    tab.TrieInfoChamp(CTabInfoChamp::TRI_TYPE);
    Parcours(&tab, tab, 0);
    tab.Vide();
    Verifie(tab.nGetNbFils() == 0 && tab.pclGetElementChamp(L"A") == nullptr);
}

// ---- Dotted paths over the page fixtures ----

const wchar_t* const kPage = LR"(PAGE 65538 groups=GA,GB,AB
  TAB 44
    P1 57
      EDT 8
    P2 57
      CHK 12
  TBL 9
    COL1 1
  ZR 11
    ZC 1 role=column
    ZE 8
    ZA1 3 role=attr
    ZT1 3 role=attrtarget
  MEN 18
    FICHIER 0
      OUVRIR 0
    AIDE 0
  CELL 31
    INNER 8
  C1 8 groups=GA,GB
  C2 8 groups=XAB,AB
)";

const wchar_t* const kPageMenus = LR"(PAGE_M 65538
  GRP 58
    BARRE 8
  OPT 55 parent=PAGE_M.GRP.BARRE
  CTX 55
  TAB[1] 57
    EDT 8
)";

// The current call's virtual machine: its data interface is the host's.
class CVMFuzz final : public IVM {
public:
    IVMData* piGetVMData() override { return kvhost::piVMData(); }
};

const bool gbPage = [] {
    Verifie(kvhost::pclChargePageHote(kPage) != nullptr);
    Verifie(kvhost::pclChargePageHote(kPageMenus) != nullptr);
    kvhost::SetTypeElementVMData(L"NOPAGE", 2);
    CInformationDLL::ms_piLibShop = kvhost::Boutique();
    return true;
}();

std::wstring sChemin(const uint8_t* p, size_t n) {
    std::wstring s;
    for (size_t i = 0; i < n; ++i) {
        if (p[i] == 0) continue;
        s += p[i] == 1 ? L'.' : static_cast<wchar_t>(p[i]);
    }
    return s;
}

void VerifieReferences() {
    Verifie(kvhost::nReferencesPageTenues() == 0);
    Verifie(kvhost::nReferencesPageEnMoins() == 0);
}

void FuzzChemins(uint8_t nDrapeaux, const std::wstring& sChemin) {
    {
        CCompoGPU clCompo;
        CXError clErreur(&gstMyModuleInfo2);
        // The element look-up never reports.
        IObjetAPCodePage* pi = clCompo.piGetObjet(sChemin.c_str(), kvhost::piVMData(), &clErreur);
        if (pi)
            pi->Release();
        else
            Verifie(!clErreur.bEstErreur());
        clErreur.RAZ();
        CCtxParcours* pcl = clCompo.__pclInitParcours(sChemin.c_str(), true, nDrapeaux, kvhost::piVMData(), &clErreur);
        if (pcl) {
            for (int i = 0; i < 64; ++i) {
                CXYString<wchar_t> s;
                if (!pcl->vbGetSousElement(&s, &clErreur)) break;
            }
        }
        // The same path again comes from the cache.
        if (pcl)
            Verifie(clCompo.__pclInitParcours(sChemin.c_str(), true, nDrapeaux, kvhost::piVMData(), &clErreur) == pcl);
    }
    VerifieReferences();
}

// Bits 1 to 5 of the flags byte: the options 2, 4, 8, 16 and the
// context-walk mode; bits 6 and 7: the tree emptied (1), rebuilt for the
// other page (2) or asked for another line (3) after the first name.
void FuzzEnumeration(uint8_t nOctet, const std::wstring& sNom) {
    int nOptions = CCompoGPU::ENUM_DEBUT | (nOctet & 0x1E);
    if (nOctet & 0x20) nOptions |= CCompoGPU::ENUM_PARCOURS_CONTEXTE;
    const int nInterruption = nOctet >> 6;
    {
        CVMFuzz clVM;
        STKLAppel stAppel{};
        stAppel.piVM = &clVM;
        CCompoGPU clCompo;
        clCompo.ChangeContexteAppel(&stAppel);
        CXYString<wchar_t> s = clCompo.EnumereSousElement(sNom.c_str(), nOptions);
        for (int i = 0; !s.bEstVide() && i < 64; ++i) {
            if (i == 0 && nInterruption == 1) clCompo.gpwEnumereChamp(L"PAGE", 0);
            if (i == 0 && nInterruption == 2) clCompo.EnumereSousElement(L"PAGE_M", CCompoGPU::ENUM_DEBUT);
            if (i == 0 && nInterruption == 3) clCompo.gpwEnumereChamp(L"PAGE_M", 2);
            s = clCompo.EnumereSousElement(sNom.c_str(), nOptions & ~CCompoGPU::ENUM_DEBUT);
        }
        clCompo.pclGetError()->RAZ();
        clCompo.TermCompo();
    }
    VerifieReferences();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t n) {
    if (n == 0) return 0;
    switch (p[0] % 4) {
        case 0:
            FuzzPrepare(p + 1, n - 1);
            break;
        case 1:
            FuzzArbre(p + 1, n - 1);
            break;
        default: {
            if (n < 2) return 0;
            const std::wstring s = sChemin(p + 2, n - 2);
            if (p[0] % 4 == 2)
                FuzzChemins(static_cast<uint8_t>((p[1] >> 1) & 6), s);
            else
                FuzzEnumeration(p[1], s);
            break;
        }
    }
    return 0;
}
