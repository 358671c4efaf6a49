/*
 * Describes the module's functions, constants, types and class in static tables, and holds the
 * stubs those tables point to. A call enters through a stub, goes on to the work registered with
 * BARC_SetFonctions or BARC_SetTypeCodeBarres, and ends in error 32 when nothing is registered for
 * it. Functions, constants, the class and its properties share one run of element numbers, 1 to
 * 69, and many tables are tied together by position alone, so a row added or moved in one must be
 * followed in the others. The name block is built from these tables on first request.
 */
#include "barcodes/entree/TablesBARC.h"

#include <string>

#include "barcodes/entree/ComposanteBARC.h"
#include "barcodes/entree/ModuleBARC.h"
#include "base/abi/KLLClasse.h"
#include "base/errors/XError.h"

namespace {
// Signature items: type code, 0, type-reference index (1-based) or 0, 0.
#define SIG(t, r) (t), 0, (r), 0
// TY_CHAINE_RES is used for a string result and TY_CHAINE for a string argument.
constexpr uint8_t TY_BOOLEEN = 0x01, TY_ENTIER = 0x08, TY_MEMO_IMAGE = 0x1E, TY_OBJET = 0x6F,
                  TY_CHAINE_RES = 0x82, TY_CHAINE = 0x83;

// The first item of a signature is the result and the following ones are the arguments; a single
// zero byte closes the list. Here a CodeBarres (reference 1) is returned and one integer is taken,
// which makes 4 + 4 + 1 = 9 bytes.
const uint8_t gabySigCBCapture0[] = {SIG(TY_OBJET, 1), SIG(TY_ENTIER, 0), 0};
const uint8_t gabySigCBCapture1[] = {SIG(TY_OBJET, 1), 0};
const uint8_t gabySigCBCapture2[] = {SIG(TY_OBJET, 1), SIG(TY_ENTIER, 0), SIG(TY_BOOLEEN, 0), 0};
const uint8_t gabySigCBDecode0[] = {SIG(TY_OBJET, 1), SIG(TY_MEMO_IMAGE, 0), 0};
const uint8_t gabySigCBCalcule0[] = {SIG(TY_CHAINE_RES, 0), SIG(TY_OBJET, 1), 0};
const uint8_t gabySigCBCalcule1[] = {SIG(TY_CHAINE_RES, 0), SIG(TY_ENTIER, 0), SIG(TY_CHAINE, 0), SIG(TY_ENTIER, 0), 0};
const uint8_t gabySigCBCalcule2[] = {SIG(TY_CHAINE_RES, 0), SIG(TY_ENTIER, 0), SIG(TY_CHAINE, 0), 0};
// Reference 2 is the painter module's Image, the second entry of __gstTabTypeRef_40, so these
// syntaxes take a CodeBarres and return an Image.
const uint8_t gabySigCBVersImage0[] = {SIG(TY_OBJET, 2), SIG(TY_OBJET, 1), 0};
const uint8_t gabySigCBVersImage1[] = {SIG(TY_OBJET, 2), SIG(TY_OBJET, 1), SIG(TY_ENTIER, 0), 0};
const uint8_t gabySigCBVersImage2[] = {SIG(TY_OBJET, 2), SIG(TY_OBJET, 1), SIG(TY_ENTIER, 0), SIG(TY_ENTIER, 0), 0};
const uint8_t gabySigCBVersImage3[] = {SIG(TY_OBJET, 2), SIG(TY_OBJET, 1), SIG(TY_ENTIER, 0), SIG(TY_ENTIER, 0),
                                       SIG(TY_ENTIER, 0), 0};
const uint8_t gabySigCBVersImage4[] = {SIG(TY_OBJET, 2), SIG(TY_OBJET, 1), SIG(TY_ENTIER, 0), SIG(TY_ENTIER, 0),
                                       SIG(TY_ENTIER, 0), SIG(TY_ENTIER, 0), 0};
// Used by the constructor, which takes no argument: one item of zeros, then the closing zero.
const uint8_t gabySigVide[] = {0, 0, 0, 0, 0};
#undef SIG

// The casts are not checked at run time, so piLib must be this module's own object. A null pointer
// stays null through both casts, and the stubs rely on that.
CComposanteBARC* pclComposante(IKLLibrary* piLib) {
    return static_cast<CComposanteBARC*>(static_cast<CKLLibrary*>(piLib));
}
}  // namespace

// ---- Language-function stubs ----
// Each hands the call to the registered work of its function, else calls
// the module object's method (which raises error 32).
namespace {
// Null until the work is registered. Only the address is kept, so the structure must stay alive as
// long as a stub can be called.
const STFonctionsBARC* gpstFonctions = nullptr;
}
void BARC_SetFonctions(const STFonctionsBARC* pst) { gpstFonctions = pst; }
const STFonctionsBARC* BARC_pstGetFonctions() { return gpstFonctions; }

// Each hook is tested on its own, so a registered structure may serve some functions and leave
// others null. The syntax number lets one hook serve all the forms of its function: CBVersImage
// has five stubs but a single hook. In the fallback, the arguments are read only when there is a
// module object, because they are evaluated inside the guarded call; the stub then returns 0.
#define BARC_STUB(nom, hook, syntaxe, appel)                                                        \
    int nom(STKLAppel* pstAppel, IKLLibrary* piLib, void** ppArgs) {                               \
        if (gpstFonctions && gpstFonctions->hook) return gpstFonctions->hook(pstAppel, piLib, ppArgs, syntaxe); \
        (void)ppArgs;                                                                              \
        if (CComposanteBARC* p = pclComposante(piLib)) p->appel;                                   \
        return 0;                                                                                  \
    }
// ppArgs holds the addresses of the arguments, so the integer is read through ppArgs[0]. Syntax 1
// has no argument and passes 0 with bAvecType false; syntax 2 reads its boolean as one byte and
// takes any value other than zero as true.
BARC_STUB(KLL_CBCapture_0, pfnCBCapture, 0, CBCapture(*static_cast<int*>(ppArgs[0]), true, false))
BARC_STUB(KLL_CBCapture_1, pfnCBCapture, 1, CBCapture(0, false, true))
BARC_STUB(KLL_CBCapture_2, pfnCBCapture, 2,
          CBCapture(*static_cast<int*>(ppArgs[0]), true, *static_cast<uint8_t*>(ppArgs[1]) != 0))
BARC_STUB(KLL_CBDecode_0, pfnCBDecode, 0, CBDecode(ppArgs[0]))
BARC_STUB(KLL_CBCalculeCaractereDeVerification_0, pfnCBCalculeCaractereDeVerification, 0,
          CBCalculeCaractereDeVerification())
BARC_STUB(KLL_CBCalculeCaractereDeVerification_1, pfnCBCalculeCaractereDeVerification, 1,
          CBCalculeCaractereDeVerification())
BARC_STUB(KLL_CBCalculeCaractereDeVerification_2, pfnCBCalculeCaractereDeVerification, 2,
          CBCalculeCaractereDeVerification())
BARC_STUB(KLL_CBVersImage_0, pfnCBVersImage, 0, CBVersImage())
BARC_STUB(KLL_CBVersImage_1, pfnCBVersImage, 1, CBVersImage())
BARC_STUB(KLL_CBVersImage_2, pfnCBVersImage, 2, CBVersImage())
BARC_STUB(KLL_CBVersImage_3, pfnCBVersImage, 3, CBVersImage())
BARC_STUB(KLL_CBVersImage_4, pfnCBVersImage, 4, CBVersImage())
#undef BARC_STUB

// ---- Stubs of the CodeBarres type ----
// Construction, copy, reset and each property's getter and setter go to the
// registered work of the type; without it they raise error 32 with its name.
namespace {
ITypeDescription* gpiTypeCodeBarres = nullptr;
// When this is set, pfnCree, pfnCopie and pfnRAZ are called without a test, so a registered
// structure must fill all three. Only the accessor entries may be null.
const STTypeCodeBarresBARC* gpstTypeCodeBarres = nullptr;
// The error goes into the caller's error object instead of being raised on the module object as
// the function stubs do; with a null error object nothing is reported.
void NonDisponibleObjet(CXError* pclErreur) {
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo40, BARCERR_NON_DISPONIBLE, L"CodeBarres");
}
}  // namespace
void BARC_SetTypeCodeBarres(const STTypeCodeBarresBARC* pst) { gpstTypeCodeBarres = pst; }
ITypeDescription* BARC_piGetTypeCodeBarres() { return gpiTypeCodeBarres; }
// Keeps the description and returns the address of the variable itself, so what the caller writes
// there later is also what BARC_piGetTypeCodeBarres returns.
ITypeDescription** KLL_CMosaCodeBarres_T(ITypeDescription* piType) {
    gpiTypeCodeBarres = piType;
    return &gpiTypeCodeBarres;
}
// Returns null whether or not the type's work is registered, and leaves the error object
// untouched.
IObjetComposante* KLL_CMosaCodeBarres_GOG(CCtxInfo*, CXError*) { return nullptr; }
// The argument array is left unnamed because the only constructor syntax has no argument. On
// failure here the result is null and the error object carries the reason.
IObjetComposante* KLL_CMosaCodeBarres_C_0(unsigned char**, CCtxInfo* c, CXError* e) {
    if (gpstTypeCodeBarres) return gpstTypeCodeBarres->pfnCree(c, e);
    NonDisponibleObjet(e);
    return nullptr;
}
// The destination comes first and the source second, the same order as pfnCopie.
void KLL_CMosaCodeBarres_C(void* d, void* s, CCtxInfo* c, CXError* e) {
    if (gpstTypeCodeBarres) return gpstTypeCodeBarres->pfnCopie(d, s, c, e);
    NonDisponibleObjet(e);
}
void KLL_CMosaCodeBarres_RAZ(void* p, CCtxInfo* c, CXError* e) {
    if (gpstTypeCodeBarres) return gpstTypeCodeBarres->pfnRAZ(p, c, e);
    NonDisponibleObjet(e);
}

// Makes the getter and setter stubs of one property; the pasted names are the ones PROP and S
// refer to further down. Getter and setter are tested separately, so a property whose setter entry
// is null can still be read, while writing it gives error 32.
#define BARC_ACCESSEURS(nom, i)                                                                 \
    void KLL_CMosaCodeBarres_G_##nom(void* p, CCtxInfo* c, CXError* e) {                        \
        if (gpstTypeCodeBarres && gpstTypeCodeBarres->apfnLit[i]) return gpstTypeCodeBarres->apfnLit[i](p, c, e); \
        NonDisponibleObjet(e);                                                                  \
    }                                                                                           \
    void KLL_CMosaCodeBarres_S_##nom(void* p, unsigned char** a, CCtxInfo* c, CXError* e) {     \
        if (gpstTypeCodeBarres && gpstTypeCodeBarres->apfnEcrit[i])                             \
            return gpstTypeCodeBarres->apfnEcrit[i](p, a, c, e);                                \
        NonDisponibleObjet(e);                                                                  \
    }
// The index must be the property's row in gastProprietes and its place in apfnLit and apfnEcrit:
// ValeurBrute is 3 in all of them. A wrong index still compiles, and would send one property's
// reads and writes to another's accessors.
BARC_ACCESSEURS(TypeContenu, 0)
BARC_ACCESSEURS(TypeCodeBarres, 1)
BARC_ACCESSEURS(Contenu, 2)
BARC_ACCESSEURS(ValeurBrute, 3)
BARC_ACCESSEURS(CorrectionErreur, 4)
BARC_ACCESSEURS(Options, 5)
BARC_ACCESSEURS(Image, 6)
BARC_ACCESSEURS(ProportionImage, 7)
#undef BARC_ACCESSEURS

namespace {
// Each row gives the stub, a flag word, the signature and the number of arguments, without
// counting the result; an empty row ends the list. The row's position equals the syntax number its
// stub passes to the hook, so KLL_CBCapture_2 must stay third. The number of rows before the empty
// one is repeated in the syntax count of __gstTabFonction40.
const STKLSyntaxe gstCBCapture40[] = {
    {KLL_CBCapture_0, 0x400000000000ULL, gabySigCBCapture0, 1, 0},
    {KLL_CBCapture_1, 0x400000000000ULL, gabySigCBCapture1, 0, 0},
    {KLL_CBCapture_2, 0x400000000000ULL, gabySigCBCapture2, 2, 0},
    {}};
const STKLSyntaxe gstCBDecode40[] = {{KLL_CBDecode_0, 0, gabySigCBDecode0, 1, 0}, {}};
// The argument counts do not rise with the syntax number: syntax 1 takes an integer, a string and
// an integer, and syntax 2 is the same without the last integer.
const STKLSyntaxe gstCBCalculeCaractereDeVerification40[] = {
    {KLL_CBCalculeCaractereDeVerification_0, 0, gabySigCBCalcule0, 1, 0},
    {KLL_CBCalculeCaractereDeVerification_1, 0, gabySigCBCalcule1, 3, 0},
    {KLL_CBCalculeCaractereDeVerification_2, 0, gabySigCBCalcule2, 2, 0},
    {}};
// Each syntax adds one integer to the one before, so the count is the syntax number plus 1, from 1
// to 5.
const STKLSyntaxe gstCBVersImage40[] = {
    {KLL_CBVersImage_0, 0, gabySigCBVersImage0, 1, 0}, {KLL_CBVersImage_1, 0, gabySigCBVersImage1, 2, 0},
    {KLL_CBVersImage_2, 0, gabySigCBVersImage2, 3, 0}, {KLL_CBVersImage_3, 0, gabySigCBVersImage3, 4, 0},
    {KLL_CBVersImage_4, 0, gabySigCBVersImage4, 5, 0}, {}};
}  // namespace

// Syntax word: the syntax count in the top byte, module 40 in the next and
// the function's index in the low 16 bits (position, module, count).
const STKLFonction __gstTabFonction40[] = {
    {1, 0, 0, 0, 0x81C122A61CULL, 0, BARC_MODULE, 3, 0, gstCBCapture40},
    {2, 0, 0, 0, 0x81C0028000ULL, 1, BARC_MODULE, 1, 0, gstCBDecode40},
    {3, 0, 0, 0, 0x81C0228000ULL, 2, BARC_MODULE, 3, 0, gstCBCalculeCaractereDeVerification40},
    {4, 0, 0, 0, 0x81C0028000ULL, 3, BARC_MODULE, 5, 0, gstCBVersImage40},
};

// Constants: number, 0, identifier, kind 0x81, flags, value, type word 0x828 (an
// integer of module 40), 0.
const STKLConstante __gstTabConstante_40[] = {
    {5, 0, 76, 0x81, 0x01000010, 0x10000ULL, 0x828, 0},  // cbOptionLargeurAuto
    {6, 0, 65, 0x81, 0x01000010, 0x4ULL, 0x828, 0},  // cbTypeEAN8
    {7, 0, 48, 0x81, 0x01000010, 0x80000ULL, 0x828, 0},  // cbOptionTexteDessous
    {8, 0, 49, 0x81, 0x01000010, 0x180000ULL, 0x828, 0},  // cbOptionTexteDessusDessous
    {9, 0, 50, 0x81, 0x01000010, 0x100000ULL, 0x828, 0},  // cbOptionTexteDessus
    {10, 0, 51, 0x81, 0x01000010, 0x800000ULL, 0x828, 0},  // cbOptionCleVisible
    {11, 0, 57, 0x81, 0x01000010, 0x40000ULL, 0x828, 0},  // cbOptionVertical
    {12, 0, 58, 0x81, 0x01000010, 0x10000ULL, 0x828, 0},  // cbOptionAjuste
    {13, 0, 59, 0x81, 0x01000010, 0x2000000ULL, 0x828, 0},  // cbOptionSansCle
    {14, 0, 60, 0x81, 0x01000010, 0x400000ULL, 0x828, 0},  // cbOptionTexteCentre
    {15, 0, 52, 0x81, 0x01000010, 0x11ULL, 0x828, 0},  // cbTypeCodabar
    {16, 0, 53, 0x81, 0x01000010, 0xEULL, 0x828, 0},  // cbTypeCode11
    {17, 0, 54, 0x81, 0x01000010, 0x5ULL, 0x828, 0},  // cbTypeCode128
    {18, 0, 55, 0x81, 0x01000010, 0x6ULL, 0x828, 0},  // cbTypeCode39
    {19, 0, 56, 0x81, 0x01000010, 0xAULL, 0x828, 0},  // cbTypeCode93
    {20, 0, 61, 0x81, 0x01000010, 0x15ULL, 0x828, 0},  // cbTypeDataMatrix
    {21, 0, 62, 0x81, 0x01000010, 0x8000000ULL, 0x828, 0},  // cbOptionCode39Etendu
    {22, 0, 63, 0x81, 0x01000010, 0x14ULL, 0x828, 0},  // cbTypeEAN128
    {23, 0, 64, 0x81, 0x01000010, 0x3ULL, 0x828, 0},  // cbTypeEAN13
    {24, 0, 66, 0x81, 0x01000010, 0x40000000ULL, 0x828, 0},  // cbOptionRectangulaire
    {25, 0, 67, 0x81, 0x01000010, 0x4000000ULL, 0x828, 0},  // cbOptionCleCalculee
    {26, 0, 68, 0x81, 0x01000010, 0x1000000ULL, 0x828, 0},  // cbOptionSansTexte
    {27, 0, 69, 0x81, 0x01000010, 0xFULL, 0x828, 0},  // cbTypeEntrelace2Parmi5
    {28, 0, 71, 0x81, 0x01000010, 0x20000ULL, 0x828, 0},  // cbOptionInverse
    {29, 0, 72, 0x81, 0x01000010, 0x13ULL, 0x828, 0},  // cbTypeMSI
    {30, 0, 73, 0x81, 0x01000010, 0x200000ULL, 0x828, 0},  // cbOptionTexteAGauche
    {31, 0, 74, 0x81, 0x01000010, 0x16ULL, 0x828, 0},  // cbTypePDF417
    {32, 0, 77, 0x81, 0x01000010, 0x10000000ULL, 0x828, 0},  // cbOptionPDF417Compact
    {33, 0, 78, 0x81, 0x01000010, 0x1ULL, 0x828, 0},  // cbTypeUPCA
    {34, 0, 79, 0x81, 0x01000010, 0x2ULL, 0x828, 0},  // cbTypeUPCE
    {35, 0, 81, 0x81, 0x01000010, 0x20000000ULL, 0x828, 0},  // cbOptionMacroPDF
    {36, 0, 80, 0x81, 0x01000010, 0x100000ULL, 0x828, 0},  // cbOptionTexteHaut
    {37, 0, 75, 0x81, 0x01000010, 0x2000ULL, 0x828, 0},  // cbOptionAntiCrenelage
    {38, 0, 70, 0x81, 0x01000010, 0x400ULL, 0x828, 0},  // cbOptionMargeSilence
    {39, 0, 29, 0x81, 0x01000011, 0x200000ULL, 0x828, 0},  // cbOptionTexteGauche
    {40, 0, 3746, 0x81, 0x01000010, 0x17ULL, 0x828, 0},  // cbTypeQRCode
    {41, 0, 3752, 0x81, 0x01000010, 0x5ULL, 0x828, 0},  // cbContenuSMS
    {42, 0, 3751, 0x81, 0x01000010, 0x4ULL, 0x828, 0},  // cbContenuTelephone
    {43, 0, 3755, 0x81, 0x01000010, 0x8ULL, 0x828, 0},  // cbContenuWifi
    {44, 0, 3753, 0x81, 0x01000010, 0x6ULL, 0x828, 0},  // cbContenuEmail
    {45, 0, 3749, 0x81, 0x01000010, 0x3ULL, 0x828, 0},  // cbContenuURL
    {46, 0, 3748, 0x81, 0x01000010, 0x2ULL, 0x828, 0},  // cbContenuContact
    {47, 0, 3747, 0x81, 0x01000010, 0x1ULL, 0x828, 0},  // cbContenuTexte
    {48, 0, 3754, 0x81, 0x01000012, 0x7ULL, 0x828, 0},  // cbContenuPosition
    {49, 0, 3756, 0x81, 0x01000010, 0x9ULL, 0x828, 0},  // cbContenuEvenement
    {50, 0, 3872, 0x81, 0x01000010, 0x0ULL, 0x828, 0},  // cbCorrectionBasse
    {51, 0, 3873, 0x81, 0x01000010, 0x1ULL, 0x828, 0},  // cbCorrectionMoyenne
    {52, 0, 3874, 0x81, 0x01000010, 0x2ULL, 0x828, 0},  // cbCorrectionQuartile
    {53, 0, 3875, 0x81, 0x01000010, 0x3ULL, 0x828, 0},  // cbCorrectionHaute
    {54, 0, 4135, 0x81, 0x01000010, 0x14ULL, 0x828, 0},  // cbTypeGS1_128
    {55, 0, 4136, 0x81, 0x00000010, 0x100ULL, 0x828, 0},  // cbOptionGS1
    {56, 0, 4817, 0x81, 0x01000010, 0x0ULL, 0x828, 0},  // cbContenuBrut
    {57, 0, 4972, 0x81, 0x01000010, 0x19ULL, 0x828, 0},  // cbTypeAztec
    {58, 0, 4973, 0x81, 0x01000010, 0x18ULL, 0x828, 0},  // cbTypeMaxiCode
    {59, 0, 5653, 0x81, 0x01000010, 0xFFFFFFFFFFFFFFFFULL, 0x828, 0},  // cbCorrectionAuto
    {60, 0, 5654, 0x81, 0x01000010, 0xFFFFFFFFFFFFFFFFULL, 0x828, 0},  // cbTailleAuto
};
// Stops the build when a row is added without changing the count. The list of names below has no
// such check, yet it is read up to the same count, so it must grow with the table. Values are not
// unique: cbOptionLargeurAuto and cbOptionAjuste are both 0x10000. Options are bits that can be
// joined: cbOptionTexteDessusDessous, 0x180000, is 0x80000 | 0x100000.
static_assert(sizeof(__gstTabConstante_40) / sizeof(__gstTabConstante_40[0]) == BARC_NB_CONSTANTE);

namespace {
// The language names of the constants, in table order.
const char* const gapszNomConstante[] = {
    "cbOptionLargeurAuto",
    "cbTypeEAN8",
    "cbOptionTexteDessous",
    "cbOptionTexteDessusDessous",
    "cbOptionTexteDessus",
    "cbOptionCleVisible",
    "cbOptionVertical",
    "cbOptionAjuste",
    "cbOptionSansCle",
    "cbOptionTexteCentre",
    "cbTypeCodabar",
    "cbTypeCode11",
    "cbTypeCode128",
    "cbTypeCode39",
    "cbTypeCode93",
    "cbTypeDataMatrix",
    "cbOptionCode39Etendu",
    "cbTypeEAN128",
    "cbTypeEAN13",
    "cbOptionRectangulaire",
    "cbOptionCleCalculee",
    "cbOptionSansTexte",
    "cbTypeEntrelace2Parmi5",
    "cbOptionInverse",
    "cbTypeMSI",
    "cbOptionTexteAGauche",
    "cbTypePDF417",
    "cbOptionPDF417Compact",
    "cbTypeUPCA",
    "cbTypeUPCE",
    "cbOptionMacroPDF",
    "cbOptionTexteHaut",
    "cbOptionAntiCrenelage",
    "cbOptionMargeSilence",
    "cbOptionTexteGauche",
    "cbTypeQRCode",
    "cbContenuSMS",
    "cbContenuTelephone",
    "cbContenuWifi",
    "cbContenuEmail",
    "cbContenuURL",
    "cbContenuContact",
    "cbContenuTexte",
    "cbContenuPosition",
    "cbContenuEvenement",
    "cbCorrectionBasse",
    "cbCorrectionMoyenne",
    "cbCorrectionQuartile",
    "cbCorrectionHaute",
    "cbTypeGS1_128",
    "cbOptionGS1",
    "cbContenuBrut",
    "cbTypeAztec",
    "cbTypeMaxiCode",
    "cbCorrectionAuto",
    "cbTailleAuto",
};
}  // namespace

// Signatures count these entries from 1 while the array counts from 0: reference 1 is entry 0,
// CodeBarres, and reference 2 is entry 1, Image. A new type belongs after these two and before the
// null, or the existing signatures would point at the wrong type.
const char* const __gstTabTypeRef_40[] = {"+:040:0:BARC:CodeBarres", "+:061:0:PNT:Image", nullptr};

namespace {
// One row feeds both the class's property table and the name block, so a property's number is
// written in a single place.
struct STProprieteBARC {
    uint32_t nNumero;
    uint32_t nHash;
    uint64_t nFlags;
    uint32_t nType;
    const char* pszNom;
};
// The numbers carry on from the class, element 61. The types are in decimal here: 8 is the value
// of TY_ENTIER and 30 that of TY_MEMO_IMAGE (0x1E).
const STProprieteBARC gastProprietes[] = {
    {62, 0x0D9B8DE3, 0x8061000010ULL, 8, "TypeContenu"},
    {63, 0x74620F61, 0x8061000010ULL, 8, "TypeCodeBarres"},
    {64, 0xE737C4A1, 0x8061000010ULL, 73, "Contenu"},
    {65, 0x55235EB6, 0x8061000010ULL, 16, "ValeurBrute"},
    {66, 0x610F6472, 0x81E1000010ULL, 8, "CorrectionErreur"},
    {67, 0x85AE7BB1, 0x8061000010ULL, 8, "Options"},
    {68, 0x0D535408, 0x81E1000010ULL, 30, "Image"},
    {69, 0xEB83BA04, 0x81E1000010ULL, 12, "ProportionImage"},
};

const void* pv(const void* p) { return p; }
}  // namespace

// Each row: number, key, flags, type, getter, setter (ValeurBrute: the
// forced setter in the direct-setter place), the word 0x202.
const STKLProprieteClasse gstTabProprieteClasseCMosaCodeBarres40[] = {
#define PROP(i, nom, setter, direct)                                                                       \
    {gastProprietes[i].nNumero, 0, gastProprietes[i].nHash, {}, gastProprietes[i].nFlags, gastProprietes[i].nType, \
     reinterpret_cast<const void*>(&KLL_CMosaCodeBarres_G_##nom), nullptr, setter, direct, 0x202, 0}
#define S(nom) reinterpret_cast<const void*>(&KLL_CMosaCodeBarres_S_##nom)
    PROP(0, TypeContenu, S(TypeContenu), nullptr),
    PROP(1, TypeCodeBarres, S(TypeCodeBarres), nullptr),
    PROP(2, Contenu, S(Contenu), nullptr),
    PROP(3, ValeurBrute, nullptr, S(ValeurBrute)),
    PROP(4, CorrectionErreur, S(CorrectionErreur), nullptr),
    PROP(5, Options, S(Options), nullptr),
    PROP(6, Image, S(Image), nullptr),
    PROP(7, ProportionImage, S(ProportionImage), nullptr),
#undef S
#undef PROP
};

namespace {
// The constructor stub does not have the parameters of a function stub, hence the cast through
// void*; it must be called with its own parameter list. There is no empty closing row, so the
// length is given by nNbConstructeur.
const STKLSyntaxe gstTabSyntaxeConstructeurClasseCMosaCodeBarres40[] = {
    {reinterpret_cast<PFN_KLLStub>(reinterpret_cast<void*>(&KLL_CMosaCodeBarres_C_0)), 0, gabySigVide, 0x200, 0}};

STKLOClasse stClasse() {
    // The braces zero the structure, so a field not set below is zero or null.
    STKLOClasse c{};
    // The same number is written by hand for the 'T' entry of the name block; the two must change
    // together.
    c.nElement = 61;
    c.pszTypeRef = __gstTabTypeRef_40[0];
    c.nFlags = 0x8061000010ULL;
    c.nDeux = 2;
    // This field receives the copy stub; a new object is created through the constructor row
    // instead.
    c.pfnConstruction = pv(reinterpret_cast<const void*>(&KLL_CMosaCodeBarres_C));
    c.pfnTypeDescr = pv(reinterpret_cast<const void*>(&KLL_CMosaCodeBarres_T));
    c.pstConstructeurs = gstTabSyntaxeConstructeurClasseCMosaCodeBarres40;
    c.nNbConstructeur = 1;
    // The property table has no closing row either, so this count must equal its number of rows,
    // eight.
    c.nNbPropriete = BARC_NB_PROPRIETE;
    c.pstProprietes = gstTabProprieteClasseCMosaCodeBarres40;
    c.pfnGOG = pv(reinterpret_cast<const void*>(&KLL_CMosaCodeBarres_GOG));
    c.pfnRAZ = pv(reinterpret_cast<const void*>(&KLL_CMosaCodeBarres_RAZ));
    return c;
}
// Filled by a function call, so it may still be all zeros while the static objects of other files
// are being initialised; it should be read only once the module has loaded.
const STKLOClasse KLL_CMosaCodeBarres = stClasse();
}  // namespace

const STKLOClasse* const __gpstTabClasse_40[] = {&KLL_CMosaCodeBarres};

namespace {
// One entry per element: kind letter, number, ':', name, zero byte.
std::string sBlocNom() {
    // The block starts with "F1:CBCapture" and its zero byte, 13 bytes in all; later entries look
    // like "T61:CodeBarres", "O62:TypeContenu" and "C5:cbOptionLargeurAuto".
    std::string s;
    auto ajoute = [&s](char c, unsigned n, const char* psz) {
        s += c;
        s += std::to_string(n);
        s += ':';
        s += psz;
        s += '\0';
    };
    // In the order of __gstTabFonction40, since the loop below pairs names and element numbers by
    // index.
    static const char* const apszFonction[] = {"CBCapture", "CBDecode", "CBCalculeCaractereDeVerification",
                                               "CBVersImage"};
    for (int i = 0; i < BARC_NB_FONCTION; i++) ajoute('F', __gstTabFonction40[i].nElement, apszFonction[i]);
    ajoute('T', 61, "CodeBarres");
    for (const auto& p : gastProprietes) ajoute('O', p.nNumero, p.pszNom);
    for (int i = 0; i < BARC_NB_CONSTANTE; i++)
        ajoute('C', __gstTabConstante_40[i].nElement, gapszNomConstante[i]);
    return s;
}
const std::string& sBloc() {
    // Built on the first call and never changed afterwards, so pointers into it stay valid until
    // the program's static objects are destroyed.
    static const std::string s = sBlocNom();
    return s;
}
}  // namespace

// Takes the function's position in the table, from 0, not its element number: index 2 gives
// element 3, the key "F3:" and the name CBCalculeCaractereDeVerification. An index past the end
// gives null. The result points into the shared block and must not be freed.
const char* BARC_pszNomFonction(uint32_t nIndice) {
    if (nIndice >= static_cast<uint32_t>(BARC_NB_FONCTION)) return nullptr;
    // The colon closes the number, so that "F1:" could not match an entry such as "F10:".
    const std::string sCle = "F" + std::to_string(__gstTabFonction40[nIndice].nElement) + ":";
    const std::string& s = sBloc();
    // Moves from the start of one entry to the start of the next, just after the zero byte. After
    // the last entry n equals the size and the loop ends.
    for (size_t n = 0; n < s.size(); n = s.find('\0', n) + 1) {
        // The comparison is made only at the start of an entry, so the same characters inside a
        // name cannot match. The entry's own zero byte ends the returned string.
        if (s.compare(n, sCle.size(), sCle) == 0) return s.c_str() + n + sCle.size();
        // Without a zero byte ahead, the loop's step would compute npos + 1, which wraps to 0, and
        // the search would start again from the beginning without end.
        if (s.find('\0', n) == std::string::npos) break;
    }
    return nullptr;
}

// The block contains zero bytes between its entries, so it must be read with BARC_nTailleBlocNom
// and not as a C string, which would stop after the first entry.
const uint8_t* BARC_pbyBlocNom() { return reinterpret_cast<const uint8_t*>(sBloc().data()); }
// The size includes the zero byte of the last entry.
int BARC_nTailleBlocNom() { return static_cast<int>(sBloc().size()); }
