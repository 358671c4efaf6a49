// The module's class table: the language type MasqueDeSaisie (class 2366)
// with its five procedure members, and the glue through which the virtual
// machine creates, copies, resets and reaches such objects. The records are
// constant-initialised: the descriptor points at the table while the
// library loads.
#include "gui/saisie/ClasseMasqueDeSaisie.h"

#include "base/abi/CtxInfo.h"
#include "base/abi/KLLClasse.h"
#include "base/abi/KLLDescriptor.h"
#include "gui/saisie/MosaMasqueDeSaisie.h"

// The saisie files are built in unity batches: the helpers keep to a
// namespace of their own.
namespace classe_masque {

// The attribute mask of the type and of each member, the procedure type
// code of the members, the word the virtual machine reads in the syntax
// and in each member's second record.
constexpr uint64_t kMASQUE_ATTRIBUTS = 0x808469204298ULL;
constexpr uint64_t kTYPE_PROCEDURE = 0x8D;
constexpr uint32_t kMOT_DEUX = 2;

CMosaMasqueDeSaisie* pclMasque(void* pObjet) { return static_cast<CMosaMasqueDeSaisie*>(pObjet); }

// Hands a member's procedure back through the call's context: the address
// of a local copy, no reference of its own.
void RenvoieProcedure(IAppelMethode* piProcedure, CCtxInfo* pclCtx) {
    IAppelMethode* piLocal = piProcedure;
    if (pclCtx) pclCtx->nRenvoieValeur(&piLocal, static_cast<int>(kTYPE_PROCEDURE));
}

// The procedure a setter receives: slot 0 points at the stored reference.
IAppelMethode* piProcedureArg(unsigned char** ppArgs) {
    return ppArgs && ppArgs[0] ? *reinterpret_cast<IAppelMethode* const*>(ppArgs[0]) : nullptr;
}

template <typename F>
const void* pv(F pfn) {
    return reinterpret_cast<const void*>(pfn);
}

}  // namespace classe_masque

extern "C" {

ITypeDescription** KLL_CMosaMasqueDeSaisie_T(ITypeDescription* piType) {
    CMosaMasqueDeSaisie::ms_piType = piType;
    return &CMosaMasqueDeSaisie::ms_piType;
}

IObjetComposante* KLL_CMosaMasqueDeSaisie_GOG(CCtxInfo*, CXError*) { return nullptr; }

IObjetComposante* KLL_CMosaMasqueDeSaisie_C_0(unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    CMosaMasqueDeSaisie* pcl = CMosaMasqueDeSaisie::s_pclCreeObjet(pclCtx, pclErreur);
    return pcl ? pcl->pGetIObjetComposante() : nullptr;
}

void KLL_CMosaMasqueDeSaisie_C(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur) {
    if (pObjet) classe_masque::pclMasque(pObjet)->CopieObjet(pclCtx, pclErreur, classe_masque::pclMasque(pSource));
}

void KLL_CMosaMasqueDeSaisie_RAZ(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    if (pObjet) classe_masque::pclMasque(pObjet)->RAZObjet(pclCtx, pclErreur);
}

#define KVGUI_MEMBRE_MASQUE(nom, lecture)                                                              \
    void KLL_CMosaMasqueDeSaisie_G_##nom(void* pObjet, CCtxInfo* pclCtx, CXError*) {                  \
        if (pObjet) classe_masque::RenvoieProcedure(classe_masque::pclMasque(pObjet)->lecture(), pclCtx); \
    }                                                                                                  \
    void KLL_CMosaMasqueDeSaisie_S_##nom(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx,       \
                                         CXError* pclErreur) {                                         \
        if (pObjet)                                                                                    \
            classe_masque::pclMasque(pObjet)->Set##nom(pclCtx, pclErreur,                              \
                                                       classe_masque::piProcedureArg(ppArgs));         \
    }

KVGUI_MEMBRE_MASQUE(formateEnSaisie, piGetformateEnSaisie)
KVGUI_MEMBRE_MASQUE(valideEnSaisie, piGetvalideEnSaisie)
KVGUI_MEMBRE_MASQUE(valideEnSortie, piGetvalideEnSortie)
KVGUI_MEMBRE_MASQUE(formateEnEntree, piGetformateEnEntree)
KVGUI_MEMBRE_MASQUE(formateEnSortie, piGetformateEnSortie)
#undef KVGUI_MEMBRE_MASQUE

}  // extern "C"

namespace classe_masque {

// The constructor's signature: no result type, no parameter.
constexpr uint32_t kSIGNATURE_VIDE[1] = {0};

const STKLSyntaxe gstTabSyntaxeConstructeurClasseCMosaMasqueDeSaisie1[] = {
    {KLL_pfnCommeSyntaxe(KLL_CMosaMasqueDeSaisie_C_0), 0, kSIGNATURE_VIDE, kMOT_DEUX, 0}};

#define KVGUI_PROPRIETE_MASQUE(numero, identifiant, nom)                                                     \
    {numero, 0, identifiant, {}, kMASQUE_ATTRIBUTS, kTYPE_PROCEDURE, pv(KLL_CMosaMasqueDeSaisie_G_##nom), nullptr, \
     pv(KLL_CMosaMasqueDeSaisie_S_##nom), nullptr, kMOT_DEUX, 0}

const STKLProprieteClasse gstTabProprieteClasseCMosaMasqueDeSaisie1[] = {
    KVGUI_PROPRIETE_MASQUE(2367, 0x2B09F3C4, formateEnSaisie),
    KVGUI_PROPRIETE_MASQUE(2368, 0x0B7DE4CB, valideEnSaisie),
    KVGUI_PROPRIETE_MASQUE(2369, 0x0C802F83, valideEnSortie),
    KVGUI_PROPRIETE_MASQUE(2370, 0x0B52FCE9, formateEnEntree),
    KVGUI_PROPRIETE_MASQUE(2371, 0x2C0C3E7C, formateEnSortie),
};
#undef KVGUI_PROPRIETE_MASQUE

// The type reference, the same text as the module's type-reference row.
constexpr char kszTypeMasque[] = "+:001:5:OBJ:MasqueDeSaisie";

}  // namespace classe_masque

extern const STKLOClasse KLL_CMosaMasqueDeSaisie = {
    .nElement = CMosaMasqueDeSaisie::NUMERO_CLASSE,
    .pszTypeRef = classe_masque::kszTypeMasque,
    .nFlags = classe_masque::kMASQUE_ATTRIBUTS,
    .nDeux = 2,
    .pfnConstruction = classe_masque::pv(KLL_CMosaMasqueDeSaisie_C),
    .pfnTypeDescr = classe_masque::pv(KLL_CMosaMasqueDeSaisie_T),
    .pstConstructeurs = classe_masque::gstTabSyntaxeConstructeurClasseCMosaMasqueDeSaisie1,
    .nNbConstructeur = 1,
    .nNbPropriete = 5,
    .pstProprietes = classe_masque::gstTabProprieteClasseCMosaMasqueDeSaisie1,
    .pfnGOG = classe_masque::pv(KLL_CMosaMasqueDeSaisie_GOG),
    .pfnRAZ = classe_masque::pv(KLL_CMosaMasqueDeSaisie_RAZ),
};

extern const STKLOClasse* const __gpstTabClasse_1[] = {&KLL_CMosaMasqueDeSaisie};
// The descriptor's count (tools/kllgen.py --classes, gui/lang/CMakeLists.txt) is this table's size.
static_assert(sizeof(__gpstTabClasse_1) / sizeof(__gpstTabClasse_1[0]) == KVGUI_NB_CLASSE);
