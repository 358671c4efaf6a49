// A test module (97) for the driver's forms of the GUI module's stubs: calls
// redirected to the rebound stand-ins (61, 70) or to a module the shop does
// not have, a syntax without a stub, the objects handed back by pointer
// (results 57, 139, 140) and taken back as controls and objects with code,
// a name-and-object pair (a multiple value), a variable list read through
// the virtual machine, and a call that makes
// the virtual machine call back into the driver (nested calls).
#include <string>

#include "base/abi/IKLLibrary.h"
#include "base/component/KLL.h"
#include "base/component/KLLComposante.h"
#include "base/errors/XError.h"
#include "base/format/VersionVI.h"
#include "base/resources/RessourceModule.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "host/tests/partage/ComposanteTest.h"
#include "host/tests/rebond/ModuleEssai.h"

extern const STMessageTable gstMessageTable97;

namespace {

constexpr uint32_t kBool = 0x01, kEntier = 0x08, kObjetCode = 57, kRupture = 139, kChamp = 140;
constexpr uint32_t kParamChamp = 0x2D, kParamObjetCode = 0x1039;

// The module's objects that it hands out by pointer.
struct STObjetAppels {
    int n;
} gstObjetCode{57}, gstRupture{139}, gstChamp{140};

class CComposanteAppels final : public CKLLibrary {
public:
    int nGetVersion() override { return 8; }
    int nGetCompatSince() override { return 2; }
    int nGetDllNum_OBSOLETE() override { return KV_MODULE_NUMBER; }
};

int nRebondAppels(STKLAppel* a, IKLLibrary* lib, uint32_t nModule, uint32_t nFonction) {
    a->nModuleCible = nModule;
    a->nIndice = nFonction;
    lib->pclGetError()->SetErrorLevel(static_cast<eERRORLEVEL>(0x40000010));
    return 1;
}
extern "C" int KLL_Dessine_Rebond_0(STKLAppel* a, IKLLibrary* lib, void**) { return nRebondAppels(a, lib, 61, 7); }
extern "C" int KLL_Dessine_Rebond_1(STKLAppel* a, IKLLibrary* lib, void**) { return nRebondAppels(a, lib, 70, 74); }
extern "C" int KLL_Perdu_Rebond_0(STKLAppel* a, IKLLibrary* lib, void**) { return nRebondAppels(a, lib, 62, 1); }
extern "C" int KLL_Boucle_Rebond_0(STKLAppel* a, IKLLibrary* lib, void**) { return nRebondAppels(a, lib, 97, 10); }
extern "C" int KLL_SansStub_1(STKLAppel*, IKLLibrary*, void**) { return 0; }

template <typename T>
int nRendPointeurAppels(STKLAppel* a, T* p, uint32_t nCode) {
    void* pv = p;
    a->piVM->nStockeResultat(a->nSlotResultat, &pv, static_cast<int>(nCode));
    return 0;
}
extern "C" int KLL_ObjetCode_0(STKLAppel* a, IKLLibrary*, void**) { return nRendPointeurAppels(a, &gstObjetCode, kObjetCode); }
extern "C" int KLL_Rupture_0(STKLAppel* a, IKLLibrary*, void**) { return nRendPointeurAppels(a, &gstRupture, kRupture); }
extern "C" int KLL_Champ_0(STKLAppel* a, IKLLibrary*, void** args) {
    return nRendPointeurAppels(a, *static_cast<int*>(args[0]) ? &gstChamp : nullptr, kChamp);
}
// Pointer parameters: the frame points at the slot that holds the pointer.
void* pPointeurArg(void** args, int j) { return *static_cast<void* const*>(args[j]); }
extern "C" int KLL_EstChamp_0(STKLAppel* a, IKLLibrary*, void** args) {
    int r = pPointeurArg(args, 0) == &gstChamp ? 1 : 0;
    a->piVM->nStockeResultat(a->nSlotResultat, &r, kBool);
    return 0;
}
extern "C" int KLL_Genre_0(STKLAppel* a, IKLLibrary*, void** args) {
    const auto* p = static_cast<const STObjetAppels*>(pPointeurArg(args, 0));
    int r = p ? p->n : 0;
    a->piVM->nStockeResultat(a->nSlotResultat, &r, kEntier);
    return 0;
}
// The first argument from the frame, the others read one by one from the
// virtual machine by position (the first included) until none is left.
extern "C" int KLL_Somme_0(STKLAppel* a, IKLLibrary*, void** args) {
    int r = *static_cast<int*>(args[0]);
    CXErrorModule clErreur;
    for (int n = 2;; ++n) {
        CAny clValeur;
        int64_t v = 0;
        if (!a->piVM->bLitArgument(n, a->nSlotResultat, &clValeur, &clErreur)) break;
        if (clValeur.nGetINT_64(&v) != 0) break;  // not an integer: the sum stops
        r += static_cast<int>(v);
    }
    a->piVM->nStockeResultat(a->nSlotResultat, &r, kEntier);
    return 0;
}
// Asks the virtual machine to run function n of this module (slot 67); the
// answer is the virtual machine's.
extern "C" int KLL_Rappelle_0(STKLAppel* a, IKLLibrary*, void** args) {
    CXErrorModule clErreur;
    int r = a->piVM->bAppelleFonction(KV_MODULE_NUMBER, *static_cast<int*>(args[0]), 0, 0, &clErreur);
    a->piVM->nStockeResultat(a->nSlotResultat, &r, kEntier);
    return 0;
}

// A name and an object, as the GUI module's functions answer a control: a
// multiple value of two elements (121 and 57); n = 0 gives the empty pair.
extern "C" int KLL_Paire_0(STKLAppel* a, IKLLibrary*, void** args) {
    const bool bVide = *static_cast<int*>(args[0]) == 0;
    void* pMultiple = a->piVM->piNouveauMultiple(a->nSlotResultat, 2);
    CXYString<wchar_t> sNom(bVide ? L"" : L"SAI_Nom");
    void* p = bVide ? nullptr : &gstObjetCode;
    a->piVM->bSetValeurMultiple(pMultiple, 0, &sNom, 121);
    a->piVM->bSetValeurMultiple(pMultiple, 1, &p, static_cast<int>(kObjetCode));
    return 0;
}

const uint32_t gabySignaturesAppels[] = {
    0,                          // 0 Dessine (), Perdu (), Boucle ()
    0, kEntier,                 // 1 Dessine (int), SansStub (int)
    kObjetCode,                 // 3 ObjetCode ()
    kRupture,                   // 4 Rupture ()
    kChamp, kEntier,            // 5 Champ (int)
    kBool, kParamChamp,         // 7 EstChamp (control)
    kEntier, kParamObjetCode,   // 9 Genre (object with code)
    kEntier, kEntier,           // 11 Somme (int, ...), Rappelle (int)
};
const uint32_t* const sigA = gabySignaturesAppels;
const STKLSyntaxe gstDessine97[] = {{KLL_Dessine_Rebond_0, 0, sigA + 0, 0, 0}, {KLL_Dessine_Rebond_1, 0, sigA + 1, 1, 0}};
const STKLSyntaxe gstSansStub97[] = {{nullptr, 0, sigA + 1, 1, 0}, {KLL_SansStub_1, 0, sigA + 0, 0, 0}};
const STKLSyntaxe gstObjetCode97[] = {{KLL_ObjetCode_0, 0, sigA + 3, 0, 0}};
const STKLSyntaxe gstRupture97[] = {{KLL_Rupture_0, 0, sigA + 4, 0, 0}};
const STKLSyntaxe gstChamp97[] = {{KLL_Champ_0, 0, sigA + 5, 1, 0}};
const STKLSyntaxe gstEstChamp97[] = {{KLL_EstChamp_0, 0, sigA + 7, 1, 0}};
const STKLSyntaxe gstGenre97[] = {{KLL_Genre_0, 0, sigA + 9, 1, 0}};
const STKLSyntaxe gstSomme97[] = {{KLL_Somme_0, 0, sigA + 11, 0x81, 0}};
const STKLSyntaxe gstRappelle97[] = {{KLL_Rappelle_0, 0, sigA + 11, 1, 0}};
const STKLSyntaxe gstPerdu97[] = {{KLL_Perdu_Rebond_0, 0, sigA + 0, 0, 0}};
const STKLSyntaxe gstBoucle97[] = {{KLL_Boucle_Rebond_0, 0, sigA + 0, 0, 0}};
const STKLSyntaxe gstPaire97[] = {{KLL_Paire_0, 0, sigA + 1, 1, 0}};

const STKLFonction __gstTabFonction97[] = {
    {1, 0, 0, 0, 0, 0, 1, 2, 0, gstDessine97},
    {2, 0, 0, 0, 0, 1, 1, 2, 0, gstSansStub97},
    {3, 0, 0, 0, 0, 2, 1, 1, 0, gstObjetCode97},
    {4, 0, 0, 0, 0, 3, 1, 1, 0, gstRupture97},
    {5, 0, 0, 0, 0, 4, 1, 1, 0, gstChamp97},
    {6, 0, 0, 0, 0, 5, 1, 1, 0, gstEstChamp97},
    {7, 0, 0, 0, 0, 6, 1, 1, 0, gstGenre97},
    {8, 0, 0, 0, 0, 7, 1, 1, 0, gstSomme97},
    {9, 0, 0, 0, 0, 8, 1, 1, 0, gstRappelle97},
    {10, 0, 0, 0, 0, 9, 1, 1, 0, gstPerdu97},
    {11, 0, 0, 0, 0, 10, 1, 1, 0, gstBoucle97},
    {12, 0, 0, 0, 0, 11, 1, 1, 0, gstPaire97},
};
const char gbyBlocNom_97[] =
    "F1:Dessine\0F2:SansStub\0F3:ObjetCode\0F4:Rupture\0F5:Champ\0F6:EstChamp\0F7:Genre\0F8:Somme\0"
    "F9:Rappelle\0F10:Perdu\0F11:Boucle\0F12:Paire";
const wchar_t* const gapszTexte97[] = {L"", L"", L"", nullptr};

IKLLibrary* __KLL_COMPOSANTE_FACTORY_97() { return new CComposanteAppels(); }
STKLComposante __KLL_COMPOSANTE97 =
    stComposanteTest(gapszTexte97, __gstTabFonction97, gbyBlocNom_97, __KLL_COMPOSANTE_FACTORY_97);
CEnregistreComposante gclEnregistre97(&__KLL_COMPOSANTE97);

}  // namespace

KV_ESSAI_MODULE_SIMPLE(gstMyModuleInfo97, gstMessageTable97, L"kv250apl64.so")

KLL_DEFINE_COMPONENT_EXPORTS()
