// The blocks the groupware module holds in its resource table in place of
// its embedded compiled libraries, and that the virtual machine's library
// openers (nKLEOuvreKVLExMyModule, nKLEOuvreKVLResMyModule) accept.
//
// The real compiled libraries are produced by the development environment
// in the virtual machine's own format; this system cannot make them. Each
// block names the library it stands for, so the virtual machine opens the
// library it knows under that name.
//
// Resource table entry (STRessourceEmbarquee, base/runtime/MyModuleInfo.h):
// type nTYPE_RESSOURCE_KVL, name the decimal resource number (L"8117"),
// data the 32-byte block, size 32.
//
// Block (32 bytes, little-endian, read at fixed offsets):
//    0  char[8]   "KVGPUBLC"
//    8  u16       format version, 1
//   10  u16       resource number (8117 to 8120)
//   12  u8        language: 0 French, 1 English
//   13  u8        flavour: 0 desktop, 1 web site
//   14  u16       0
//   16  char[16]  library name, zero-padded: "KVGPU" (desktop) or "KVGPU_TK"
//
// The mobile runtimes call their procedures under "KVGPU_KM": opening a
// desktop block makes the library available under that name too.
//
// A block is accepted only when it is exactly one of the four below
// (size, magic, version, number, language, flavour, name and padding all
// agree with the number it is opened under).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Resource type of a compiled library ('K' 'V' 'L').
inline constexpr int32_t nTYPE_RESSOURCE_KVL = 0x4C564B;

inline constexpr size_t BLOCGPU_TAILLE = 32;
inline constexpr size_t BLOCGPU_MAGIQUE = 0;    // char[8]
inline constexpr size_t BLOCGPU_VERSION = 8;    // u16
inline constexpr size_t BLOCGPU_NUMERO = 10;    // u16
inline constexpr size_t BLOCGPU_LANGUE = 12;    // u8
inline constexpr size_t BLOCGPU_SAVEUR = 13;    // u8
inline constexpr size_t BLOCGPU_ZERO = 14;      // u16
inline constexpr size_t BLOCGPU_NOM = 16;       // char[16]
inline constexpr size_t BLOCGPU_TAILLE_NOM = 16;
inline constexpr char BLOCGPU_SZ_MAGIQUE[9] = "KVGPUBLC";
inline constexpr uint16_t BLOCGPU_VERSION_FORMAT = 1;

// The four embedded libraries.
inline constexpr int nRESSOURCE_GPU_KVL = 8117;        // desktop, French
inline constexpr int nRESSOURCE_GPU_KVL_TK = 8118;     // web site, French
inline constexpr int nRESSOURCE_GPU_US_KVL = 8119;     // desktop, English
inline constexpr int nRESSOURCE_GPU_US_KVL_TK = 8120;  // web site, English

struct STDescriptionBlocGPU {
    int nNumero;
    uint8_t nLangue;   // 0 French, 1 English
    uint8_t nSaveur;   // 0 desktop, 1 web site
    const char* pszBibliotheque;
};

inline constexpr STDescriptionBlocGPU gtabBlocsGPU[4] = {
    {nRESSOURCE_GPU_KVL, 0, 0, "KVGPU"},
    {nRESSOURCE_GPU_KVL_TK, 0, 1, "KVGPU_TK"},
    {nRESSOURCE_GPU_US_KVL, 1, 0, "KVGPU"},
    {nRESSOURCE_GPU_US_KVL_TK, 1, 1, "KVGPU_TK"},
};

// The description of resource nNumero; null for any other number.
inline constexpr const STDescriptionBlocGPU* pDescriptionBlocGPU(int nNumero) {
    for (const STDescriptionBlocGPU& st : gtabBlocsGPU)
        if (st.nNumero == nNumero) return &st;
    return nullptr;
}

// The block of resource nNumero (all zeros for an unknown number), for the
// module's resource table.
inline constexpr std::array<uint8_t, BLOCGPU_TAILLE> BlocBibliothequeGPU(int nNumero) {
    std::array<uint8_t, BLOCGPU_TAILLE> a{};
    const STDescriptionBlocGPU* p = pDescriptionBlocGPU(nNumero);
    if (!p) return a;
    for (size_t i = 0; i < 8; ++i) a[BLOCGPU_MAGIQUE + i] = static_cast<uint8_t>(BLOCGPU_SZ_MAGIQUE[i]);
    a[BLOCGPU_VERSION] = BLOCGPU_VERSION_FORMAT & 0xFF;
    a[BLOCGPU_VERSION + 1] = BLOCGPU_VERSION_FORMAT >> 8;
    a[BLOCGPU_NUMERO] = static_cast<uint8_t>(nNumero & 0xFF);
    a[BLOCGPU_NUMERO + 1] = static_cast<uint8_t>(nNumero >> 8);
    a[BLOCGPU_LANGUE] = p->nLangue;
    a[BLOCGPU_SAVEUR] = p->nSaveur;
    for (size_t i = 0; p->pszBibliotheque[i] && i < BLOCGPU_TAILLE_NOM - 1; ++i)
        a[BLOCGPU_NOM + i] = static_cast<uint8_t>(p->pszBibliotheque[i]);
    return a;
}

// The description of the block at pData (nTaille bytes) when it is exactly
// the block of resource nNumero; null otherwise (wrong size or any byte off).
inline const STDescriptionBlocGPU* pLitBlocBibliothequeGPU(const void* pData, size_t nTaille, int nNumero) {
    const STDescriptionBlocGPU* p = pDescriptionBlocGPU(nNumero);
    if (!p || !pData || nTaille != BLOCGPU_TAILLE) return nullptr;
    const std::array<uint8_t, BLOCGPU_TAILLE> attendu = BlocBibliothequeGPU(nNumero);
    return std::memcmp(pData, attendu.data(), BLOCGPU_TAILLE) == 0 ? p : nullptr;
}
