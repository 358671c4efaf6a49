// Fuzzes the groupware's look-ups of page elements by name, which take
// names from the application. The rest of the input is a dotted path (one
// byte a character, byte 1 standing for "." so that paths of any depth come
// easily); the first byte chooses the entry. Even: the path looked up as
// the element look-up of proxy 1 does and opened as a walk context with the
// walk flags of the first byte's upper bits, its sub-elements listed. Odd:
// the path enumerated by EnumereSousElement with the options of the first
// byte's upper bits, continued to its end with the tree emptied or rebuilt
// for another page half-way when the first byte says so. The paths run over
// two page fixtures of the page gate stand-in with elements of every kind;
// each input uses a fresh module object, and every reference taken on a
// fixture object must be given back once the module object is gone.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/abi/IObjetAPCodePage.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/fuzz/FuzzServices.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"
#include "groupware/entry/CompoGPU.h"
#include "groupware/entry/ModuleGPU.h"
#include "groupware/pages/ContexteParcours.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostPageGate.h"
#include "host/services/HostVMData.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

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

// Bits 1 to 5 of the first byte: the options 2, 4, 8, 16 and the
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
    const std::wstring s = sChemin(p + 1, n - 1);
    if (p[0] % 2 == 0)
        FuzzChemins(static_cast<uint8_t>((p[0] >> 1) & 6), s);
    else
        FuzzEnumeration(p[0], s);
    return 0;
}
