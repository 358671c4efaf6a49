// The component descriptor and the tables it points to. The virtual machine
// reads these records directly, so their layout is fixed to the byte like a
// file format; each module fills them with its own content.
#pragma once
#include <cstddef>
#include <cstdint>

struct STKLAppel;
class IKLLibrary;

// Handler of one syntax of a language function: call record, module object,
// array of argument pointers; returns 0 (1 for a call redirected elsewhere).
using PFN_KLLStub = int (*)(STKLAppel* pstAppel, IKLLibrary* piLib, void** ppArgs);
using PFN_KLLFactory = IKLLibrary* (*)();

struct STKLSyntaxe {
    PFN_KLLStub pfnHandler;
    uint64_t nZero1;
    const void* pSignature;  // u32 result type, then one u32 per parameter
    uint32_t nSyntaxe;       // bits 0-6 parameter count; 0x80 a flag of the VM
    uint32_t nZero2;
};
static_assert(sizeof(STKLSyntaxe) == 32);
static_assert(offsetof(STKLSyntaxe, pSignature) == 16);
static_assert(offsetof(STKLSyntaxe, nSyntaxe) == 24);

struct STKLFonction {
    uint32_t nElement;
    uint32_t nZero1;
    uint64_t nZero2;
    uint64_t nZero3;
    uint64_t nFlags;
    uint16_t nPosition;
    uint8_t nUn;             // 1
    uint8_t nNbSyntaxe;
    uint32_t nZero4;
    const STKLSyntaxe* pstSyntaxes;
};
static_assert(sizeof(STKLFonction) == 48);
static_assert(offsetof(STKLFonction, nFlags) == 24);
static_assert(offsetof(STKLFonction, nPosition) == 32);
static_assert(offsetof(STKLFonction, nUn) == 34);
static_assert(offsetof(STKLFonction, nNbSyntaxe) == 35);
static_assert(offsetof(STKLFonction, pstSyntaxes) == 40);

struct STKLConstante {
    uint32_t nElement;
    uint32_t nZero1;
    uint64_t nGenere;
    uint64_t nZero2;
    uint64_t nFlags;
    uint64_t nValeur;        // integer, or address of the text/record
    uint32_t nTypeWord;      // low byte 1, next byte the value's type code
    uint32_t nZero3;
};
static_assert(sizeof(STKLConstante) == 48);
static_assert(offsetof(STKLConstante, nValeur) == 32);
static_assert(offsetof(STKLConstante, nTypeWord) == 40);

struct STKLVariable {
    uint32_t nElement;
    uint8_t abyZero[20];
    uint64_t nFlags;
    uint16_t nIndice;
    uint8_t nUn;
    uint8_t nType;
    uint32_t nZero;
};
static_assert(sizeof(STKLVariable) == 40);
static_assert(offsetof(STKLVariable, nFlags) == 24);
static_assert(offsetof(STKLVariable, nIndice) == 32);
static_assert(offsetof(STKLVariable, nType) == 35);

struct STKLPropriete {
    uint32_t nElement;
    uint8_t abyZero[20];
    uint64_t nFlags;
    uint32_t nType;
    uint16_t nIndiceAccesseur;
    uint16_t nUn;
};
static_assert(sizeof(STKLPropriete) == 40);
static_assert(offsetof(STKLPropriete, nType) == 32);
static_assert(offsetof(STKLPropriete, nIndiceAccesseur) == 36);

struct STKLAliasMethode {
    uint32_t nElement;
    uint8_t abyZero[28];
    uint16_t nFonction;
    uint16_t nModule;
    uint32_t nZero;
};
static_assert(sizeof(STKLAliasMethode) == 40);
static_assert(offsetof(STKLAliasMethode, nFonction) == 32);

struct STKLChamp {
    uint32_t nGenere;
    uint32_t nZero1;
    uint32_t nNbMethode;
    uint32_t nZero2;
    const STKLAliasMethode* const* ppstMethodes;
};
static_assert(sizeof(STKLChamp) == 24);
static_assert(offsetof(STKLChamp, ppstMethodes) == 16);

struct STKLProprieteClasse {
    uint32_t nElement;
    uint32_t nZero1;
    uint32_t nHashNom;
    uint8_t abyZero[12];
    uint64_t nFlags;
    uint64_t nType;
    const void* pfnGetter1;
    const void* pfnGetter2;
    const void* pfnSetter;
    const void* pfnSetterDirect; // copies the value into the object's field; null in most modules
    uint32_t nGenere;            // access word
    uint32_t nZero3;
};
static_assert(sizeof(STKLProprieteClasse) == 80);
static_assert(offsetof(STKLProprieteClasse, nHashNom) == 8);
static_assert(offsetof(STKLProprieteClasse, nFlags) == 24);
static_assert(offsetof(STKLProprieteClasse, pfnGetter1) == 40);
static_assert(offsetof(STKLProprieteClasse, pfnSetter) == 56);
static_assert(offsetof(STKLProprieteClasse, pfnSetterDirect) == 64);
static_assert(offsetof(STKLProprieteClasse, nGenere) == 72);

// Method of an object type (entry of a class's method alias table, 64 bytes):
// one of the module's language functions called in its method form.
struct STKLMethodeClasse {
    uint64_t nElement;
    uint8_t abyZero1[24];
    uint32_t nFonction;          // module number in the high 16 bits, function-table index in the low 16
    uint8_t abyZero2[28];
};
static_assert(sizeof(STKLMethodeClasse) == 64);
static_assert(offsetof(STKLMethodeClasse, nFonction) == 32);

// Indexed member of an object type (entry of a class's enumerator table, 56 bytes).
struct STKLTableauClasse {
    uint64_t nElement;
    uint32_t nHashNom;
    uint32_t nZero1;
    uint64_t nZero2;
    uint64_t nFlags;
    uint32_t nType;              // element type code
    uint32_t nZero3;
    const void* pfnTableau;      // gives the collection the virtual machine indexes
    uint64_t nAcces;             // access word
};
static_assert(sizeof(STKLTableauClasse) == 56);
static_assert(offsetof(STKLTableauClasse, nHashNom) == 8);
static_assert(offsetof(STKLTableauClasse, nFlags) == 24);
static_assert(offsetof(STKLTableauClasse, nType) == 32);
static_assert(offsetof(STKLTableauClasse, pfnTableau) == 40);
static_assert(offsetof(STKLTableauClasse, nAcces) == 48);

struct STKLOClasse {
    uint32_t nElement;
    uint8_t abyZero1[20];
    const char* pszTypeRef;
    uint64_t nFlags;
    uint32_t nDeux;              // 2
    uint32_t nZero2;
    const void* pfnConstruction; // _C
    const void* pfnTypeDescr;    // _T
    uint64_t nZero3;
    const STKLSyntaxe* pstConstructeurs;
    uint32_t nNbConstructeur;
    uint8_t abyZero4[20];
    uint32_t nNbAliasMethode;
    uint32_t nZero5;
    const void* pAliasMethodes;  // 8 bytes per entry
    uint8_t abyZero6[16];
    uint32_t nNbPropriete;
    uint32_t nZero7;
    const STKLProprieteClasse* pstProprietes;
    uint8_t abyZero8[32];
    uint32_t nNbEnumerateur;
    uint32_t nZero9;
    const void* pEnumerateurs;   // 56 bytes per entry
    const void* pfnGOG;
    uint8_t abyZero10[24];
    const void* pfnRAZ;
    uint64_t nZero11;
};
static_assert(sizeof(STKLOClasse) == 248);
static_assert(offsetof(STKLOClasse, pszTypeRef) == 24);
static_assert(offsetof(STKLOClasse, nFlags) == 32);
static_assert(offsetof(STKLOClasse, nDeux) == 40);
static_assert(offsetof(STKLOClasse, pfnConstruction) == 48);
static_assert(offsetof(STKLOClasse, pfnTypeDescr) == 56);
static_assert(offsetof(STKLOClasse, pstConstructeurs) == 72);
static_assert(offsetof(STKLOClasse, nNbConstructeur) == 80);
static_assert(offsetof(STKLOClasse, nNbAliasMethode) == 104);
static_assert(offsetof(STKLOClasse, pAliasMethodes) == 112);
static_assert(offsetof(STKLOClasse, nNbPropriete) == 136);
static_assert(offsetof(STKLOClasse, pstProprietes) == 144);
static_assert(offsetof(STKLOClasse, nNbEnumerateur) == 184);
static_assert(offsetof(STKLOClasse, pEnumerateurs) == 192);
static_assert(offsetof(STKLOClasse, pfnGOG) == 200);
static_assert(offsetof(STKLOClasse, pfnRAZ) == 232);

// The component descriptor: one static record per module, linked in front of
// the module's list by its static initialiser.
struct STKLComposante {
    uint64_t nTaille;                        // 200
    STKLComposante* pstSuivant;
    const wchar_t* const* ppszDescription;   // null-terminated
    const wchar_t* const* ppszAide;          // null-terminated
    const STKLFonction* pstFonctions;
    const STKLConstante* pstConstantes;
    const STKLVariable* pstVariables;
    const STKLPropriete* pstProprietes;
    const uint8_t* pbyAccesPropriete;
    const STKLChamp* const* ppstChamps;
    const char* const* ppszTypeRef;
    const STKLOClasse* const* ppstClasses;
    const uint8_t* pbyBlocNom;
    uint64_t nZero1;
    PFN_KLLFactory pfnFactory;
    int32_t nModule;
    int32_t nDeux;                           // 2
    int32_t nGenere1;
    int32_t nGenere2;
    int32_t nNbFonction;
    int32_t nNbConstante;
    int32_t nNbVariable;
    int32_t nNbPropriete;
    int32_t nNbLigneAcces;
    int32_t nNbChamp;
    int32_t nNbTypeRef;
    int32_t nNbClasse;
    int32_t nTailleBlocNom;
    int32_t nZero2;
    int32_t nSeize;                          // 16
    int32_t nZero3;
    const STKLFonction* pstCallbacks;
    int32_t nNbCallback;
    int32_t nZero4;
};
static_assert(sizeof(STKLComposante) == 200);
static_assert(offsetof(STKLComposante, pstSuivant) == 8);
static_assert(offsetof(STKLComposante, ppszDescription) == 16);
static_assert(offsetof(STKLComposante, ppszAide) == 24);
static_assert(offsetof(STKLComposante, pstFonctions) == 32);
static_assert(offsetof(STKLComposante, pbyBlocNom) == 96);
static_assert(offsetof(STKLComposante, nZero1) == 104);
static_assert(offsetof(STKLComposante, pfnFactory) == 112);
static_assert(offsetof(STKLComposante, nModule) == 120);
static_assert(offsetof(STKLComposante, nNbFonction) == 136);
static_assert(offsetof(STKLComposante, nTailleBlocNom) == 168);
static_assert(offsetof(STKLComposante, nSeize) == 176);
static_assert(offsetof(STKLComposante, pstCallbacks) == 184);
static_assert(offsetof(STKLComposante, nNbCallback) == 192);

// Answers of InfoComposante, per type code.
enum EInfoComposante : unsigned {
    INFOCOMPO_VERSION = 0,          // 16
    INFOCOMPO_MODULE = 1,
    INFOCOMPO_GENERE1 = 2,
    INFOCOMPO_GENERE2 = 3,
    INFOCOMPO_AIDE = 4,
    INFOCOMPO_ACCES = 5,
    INFOCOMPO_NB_ACCES = 6,
    INFOCOMPO_CONSTANTES = 13,
    INFOCOMPO_NB_CONSTANTE = 14,
    INFOCOMPO_VARIABLES = 15,
    INFOCOMPO_NB_VARIABLE = 16,
    INFOCOMPO_CLASSES = 17,
    INFOCOMPO_NB_CLASSE = 18,
    INFOCOMPO_TYPEREF = 19,
    INFOCOMPO_NB_TYPEREF = 20,
    INFOCOMPO_FONCTIONS = 21,
    INFOCOMPO_NB_FONCTION = 22,
    INFOCOMPO_PROPRIETES = 23,
    INFOCOMPO_NB_PROPRIETE = 24,
    INFOCOMPO_CHAMPS = 25,
    INFOCOMPO_NB_CHAMP = 26,
    INFOCOMPO_DESCRIPTION = 27,
    INFOCOMPO_BLOC_NOM = 28,
    INFOCOMPO_TAILLE_BLOC_NOM = 29,
    INFOCOMPO_DEUX = 32,
    INFOCOMPO_DESCRIPTEUR = 33,
};

// Answers InfoComposante for a descriptor (null gives 0 everywhere).
// Indexes into the text tables are bounded by their terminating null.
int64_t KLL_nInfoComposante(const STKLComposante* pstDescripteur, unsigned nType, int nIndex);

// Names block: the virtual machine alone reads it, and the packing is this
// system's own: one entry per element, a kind letter ('F' function, 'C'
// constant, 'V' variable, 'P' property, 'B' callback), the element number in
// decimal, ':', the name in UTF-8, and a zero byte. Object types and their
// members use 'T' type, 'M' method, 'O' property and 'A' array (enumerator).
