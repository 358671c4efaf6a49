// A small module that stands in for a real module's entry code: a
// descriptor with a few language functions, a constant and a variable, an
// execution object and a module object. The driver and the tests load it as
// the virtual machine would.
#include <cstring>

#include "base/abi/IKLLibrary.h"
#include "base/component/KLL.h"
#include "base/component/KLLComposante.h"
#include "base/errors/XError.h"
#include "base/format/VersionVI.h"
#include "base/resources/RessourceModule.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/kldstr.h"
#include "host/tests/partage/ComposanteTest.h"
#include "host/tests/rebond/ModuleEssai.h"
#include "host/tests/testmod/CodesTypes.h"
#include "host/tests/testmod/TestObjets.h"

namespace {

// Type codes used in the signatures.
constexpr uint32_t kBool = 0x01, kChaine = 0x79;

class CComposanteTST final : public CKLLibrary {
public:
    int nGetVersion() override { return 8; }
    int nGetCompatSince() override { return 2; }
    int nGetDllNum_OBSOLETE() override { return KV_MODULE_NUMBER; }
    void* pGetVariableAdresse(int nIndex) override { return nIndex == 0 ? &m_nCompteur : nullptr; }

    int Addition(int a, int b) {
        ++m_nCompteur;
        return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
    }
    bool EstPair(int a) { return a % 2 == 0; }
    // Raises error 99002 into the module's error object on a zero divisor.
    int Divise(int a, int b);

private:
    int m_nCompteur = 0;
};

CComposanteTST* pclCompo(IKLLibrary* p) { return static_cast<CComposanteTST*>(p); }

// ---- Call stubs ----
extern "C" int KLL_Addition_0(STKLAppel* a, IKLLibrary* lib, void** args) {
    int r = pclCompo(lib)->Addition(*static_cast<int*>(args[0]), *static_cast<int*>(args[1]));
    a->piVM->nStockeResultat(a->nSlotResultat, &r, kEntier);
    return 0;
}
extern "C" int KLL_EstPair_0(STKLAppel* a, IKLLibrary* lib, void** args) {
    int r = pclCompo(lib)->EstPair(*static_cast<int*>(args[0])) ? 1 : 0;
    a->piVM->nStockeResultat(a->nSlotResultat, &r, kBool);
    return 0;
}
// The string object in the frame is handed straight back: the virtual
// machine copies it during the call.
extern "C" int KLL_Echo_0(STKLAppel* a, IKLLibrary*, void** args) {
    a->piVM->nStockeResultat(a->nSlotResultat, args[0], kChaine);
    return 0;
}
// Builds a new counted string in the module: the text repeated n times.
extern "C" int KLL_Echo_1(STKLAppel* a, IKLLibrary*, void** args) {
    const auto& texte = *static_cast<const CXYString<wchar_t>*>(args[0]);
    int n = *static_cast<int*>(args[1]);
    CXYString<wchar_t> r;
    for (int i = 0; i < n; ++i) r.nConcat(texte.pszGet(), texte.nGetLength());
    a->piVM->nStockeResultat(a->nSlotResultat, &r, kChaine);
    return 0;
}
extern "C" int KLL_Divise_0(STKLAppel* a, IKLLibrary* lib, void** args) {
    int r = pclCompo(lib)->Divise(*static_cast<int*>(args[0]), *static_cast<int*>(args[1]));
    a->piVM->nStockeResultat(a->nSlotResultat, &r, kEntier);
    return 0;
}
extern "C" int KLL_Rien_0(STKLAppel*, IKLLibrary*, void**) { return 0; }

// ---- Tables ----
const uint32_t gabySignatures[] = {
    kEntier, kEntier, kEntier,  // Addition: int (int, int)
    kBool, kEntier,             // EstPair: bool (int)
    kChaine, kChaine,           // Echo: string (string)
    0,                          // Rien: nothing ()
    kChaine, kChaine, kEntier,  // Echo: string (string, int)
    kEntier, kEntier, kEntier,  // Divise: int (int, int)
};

const STKLSyntaxe gstAddition99[] = {{KLL_Addition_0, 0, &gabySignatures[0], 2, 0}, {}};
const STKLSyntaxe gstEstPair99[] = {{KLL_EstPair_0, 0, &gabySignatures[3], 1, 0}, {}};
const STKLSyntaxe gstEcho99[] = {{KLL_Echo_0, 0, &gabySignatures[5], 1, 0},
                                 {KLL_Echo_1, 0, &gabySignatures[8], 2, 0}, {}};
const STKLSyntaxe gstDivise99[] = {{KLL_Divise_0, 0, &gabySignatures[11], 2, 0}, {}};
const STKLSyntaxe gstRien99[] = {{KLL_Rien_0, 0, &gabySignatures[7], 0, 0}, {}};

const STKLFonction gstTabFonctionBase99[] = {
    {1, 0, 0, 0, 0, 0, 1, 1, 0, gstAddition99},
    {2, 0, 0, 0, 0, 1, 1, 1, 0, gstEstPair99},
    {3, 0, 0, 0, 0, 2, 1, 2, 0, gstEcho99},
    {4, 0, 0, 0, 0, 3, 1, 1, 0, gstRien99},
    {7, 0, 0, 0, 0, 4, 1, 1, 0, gstDivise99},
};

const STKLConstante __gstTabConstante_99[] = {
    {5, 0, 0, 0, 0, 42, 0x0801, 0},
};

const STKLVariable __gstTabVariable_99[] = {
    {6, {}, 0, 0, 1, static_cast<uint8_t>(kEntier), 0},
};

const wchar_t* const gapszTexte99[] = {L"", L"", L"", nullptr};

static_assert(sizeof(gstTabFonctionBase99) / sizeof(gstTabFonctionBase99[0]) == KTST_INDICE_PREMIER);

// The module's functions, then those over typed arguments and objects (TestObjets.cpp).
STKLFonction __gstTabFonction99[KTST_INDICE_PREMIER + KTST_NB_FONCTION_OBJETS] = {};

const char gbyBlocNom_99[] =
    "F1:Addition\0F2:EstPair\0F3:Echo\0F4:Rien\0C5:TST_REPONSE\0V6:gnCompteur\0F7:Divise\0"
    "F8:TstLongueur\0F9:TstLongueurVide\0F10:TstManip\0F11:TstBinaire\0F12:TstValeur\0F13:TstProcedure\0"
    "F14:TstCree\0F15:TstNomDe\0F16:TstPosition\0F17:TstAjoute\0F18:TstEnfant\0F19:TstMajuscule\0"
    "F20:TstVivants\0T30:tstCompteur\0M31:TstAjoute\0M32:TstEnfant\0O33:Valeur\0O34:Nom\0O35:Donnees\0"
    "O36:Parent\0O37:Ecritures\0O39:AvecAttributs\0A38:Enfants";

IKLLibrary* __KLL_COMPOSANTE_FACTORY_99() { return new CComposanteTST(); }

STKLComposante __KLL_COMPOSANTE99 = [] {
    for (int i = 0; i < KTST_INDICE_PREMIER; ++i) __gstTabFonction99[i] = gstTabFonctionBase99[i];
    TstCopieFonctionsObjets(__gstTabFonction99 + KTST_INDICE_PREMIER);
    STKLComposante d = stComposanteTest(gapszTexte99, __gstTabFonction99, gbyBlocNom_99, __KLL_COMPOSANTE_FACTORY_99);
    d.ppstClasses = ppstTstClasses();
    d.nNbClasse = KTST_NB_CLASSE;
    d.ppszTypeRef = ppszTstTypeRefs();
    d.nNbTypeRef = KTST_NB_TYPEREF;
    d.pstConstantes = __gstTabConstante_99;
    d.pstVariables = __gstTabVariable_99;
    d.nNbConstante = 1;
    d.nNbVariable = 1;
    return d;
}();

CEnregistreComposante gclEnregistre(&__KLL_COMPOSANTE99);

class CDllExecutionTST final : public CBaseExecutionDLL {};

}  // namespace

KLL_DECLARE_EXECUTION(CDllExecutionTST)

// The module's message locator over the table that kvrespack writes from
// messages.txt and the base library's messages.
extern const STMessageTable gstMessageTable99;
bool bGetResAnsi99(STRessourceModule* pstRes) { return bGetResAnsi(&gstMessageTable99, pstRes); }

namespace {
// Embedded resources: two entries share a name under different types.
const unsigned char gabyLogo[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
const unsigned char gabyLogoBin[] = {1, 2, 3};
const char gszNotice[] = "kv250tst64";
const STRessourceEmbarquee gstTabRessource99[] = {
    {10, L"LOGO", gabyLogo, sizeof(gabyLogo)},
    {23, L"LOGO", gabyLogoBin, sizeof(gabyLogoBin)},
    {23, L"NOTICE", gszNotice, sizeof(gszNotice)},
};

// Error definitions: the base library's, then the module's own.
const STErrorDef gstErrorDef99[] = {
    KLL_ERRORDEF_BASE,
    {99001, 1001, 99001, 3},  // a file name
    {99002, 1010, 99002, 3},  // a division by zero
    {99003, 1011, 99003, 3},  // a negative step
};
}  // namespace

extern const _stMyModuleInfo gstMyModuleInfo99;
const _stMyModuleInfo gstMyModuleInfo99 = {
    bGetResAnsi99,
    gstTabRessource99,
    sizeof(gstTabRessource99) / sizeof(gstTabRessource99[0]),
    gstErrorDef99,
    sizeof(gstErrorDef99) / sizeof(gstErrorDef99[0]),
    KV_MODULE_NUMBER,
    L"kv250tst64.so",
    pszGetVersionVI(),
};
const _stMyModuleInfo* KLL_pstGetMyModuleInfo() { return &gstMyModuleInfo99; }

namespace {
int CComposanteTST::Divise(int a, int b) {
    if (b == 0) {
        RaiseError(&gstMyModuleInfo99, 99002, a);
        return 0;
    }
    if (a == INT32_MIN && b == -1) return INT32_MIN;  // wraps like the language's integers
    return a / b;
}
}  // namespace

KV_ESSAI_CHARGEMENT_MODULE()

KLL_DEFINE_COMPONENT_EXPORTS()
