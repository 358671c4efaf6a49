// The groupware module's information record: its messages, its error table,
// its name and version, and its embedded resources: the four blocks that
// stand for its compiled libraries.
#include <array>
#include <cstdint>

#include "base/abi/BlocBibliothequeGPU.h"
#include "base/resources/RessourceModule.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "groupware/entry/ModuleGPU.h"

// Written by the message packer from groupware/messages.txt and the base
// library's messages. Its index is built from the packed buffer itself, so
// the number of messages is never bounded by a fixed table.
extern const STMessageTable gstMessageTable2;

bool bGetResAnsi2(STRessourceModule* pstRes) { return bGetResAnsi(&gstMessageTable2, pstRes); }

namespace {
// Error code, message, number shown, level. A row without a message shows
// no number either.
const STErrorDef gstErrorDef2[] = {
    {20001, 0, 0, 3},        {20002, 0, 0, 3},        {20003, 0, 0, 3},
    {20004, 3571, 20004, 3}, {20005, 3570, 20005, 3}, {20006, 4846, 20006, 3},
    {20007, 5126, 20007, 3}, {20008, 5150, 20008, 3}, {20009, 5628, 20009, 2},
    {20010, 7745, 20010, 2}, {20011, 7746, 20011, 2}, {20012, 7843, 20012, 3},
    {20013, 7844, 20013, 3},
};
constexpr int64_t kNbErrorDef = sizeof(gstErrorDef2) / sizeof(gstErrorDef2[0]);
static_assert(kNbErrorDef == 13);

// The compiled libraries are made by the development environment in the
// virtual machine's own format; the module carries a small block for each,
// naming the library the virtual machine opens for it.
constexpr std::array<uint8_t, BLOCGPU_TAILLE> gabyGPU_KVL = BlocBibliothequeGPU(nRESSOURCE_GPU_KVL);
constexpr std::array<uint8_t, BLOCGPU_TAILLE> gabyGPU_KVL_TK = BlocBibliothequeGPU(nRESSOURCE_GPU_KVL_TK);
constexpr std::array<uint8_t, BLOCGPU_TAILLE> gabyGPU_US_KVL = BlocBibliothequeGPU(nRESSOURCE_GPU_US_KVL);
constexpr std::array<uint8_t, BLOCGPU_TAILLE> gabyGPU_US_KVL_TK = BlocBibliothequeGPU(nRESSOURCE_GPU_US_KVL_TK);
}  // namespace

extern const STRessourceEmbarquee DLLRES_g_TabKVResources2[4];
const STRessourceEmbarquee DLLRES_g_TabKVResources2[4] = {
    {nTYPE_RESSOURCE_KVL, L"8117", gabyGPU_KVL.data(), static_cast<int32_t>(BLOCGPU_TAILLE)},
    {nTYPE_RESSOURCE_KVL, L"8118", gabyGPU_KVL_TK.data(), static_cast<int32_t>(BLOCGPU_TAILLE)},
    {nTYPE_RESSOURCE_KVL, L"8119", gabyGPU_US_KVL.data(), static_cast<int32_t>(BLOCGPU_TAILLE)},
    {nTYPE_RESSOURCE_KVL, L"8120", gabyGPU_US_KVL_TK.data(), static_cast<int32_t>(BLOCGPU_TAILLE)},
};

unsigned GPU_nNiveauErreur(unsigned nCode) {
    for (const auto& d : gstErrorDef2)
        if (d.nCode == nCode) return d.nNiveau;
    return 0;
}

bool GPU_bProduitWeb() { return CInformationDLL::ms_nCodeProduitExecution == 30; }

bool GPU_bModeServiceBackend() { return (CInformationDLL::ms_dwOptions & GPU_MASQUE_SERVICE_BACKEND) != 0; }

const _stMyModuleInfo gstMyModuleInfo2 = {
    bGetResAnsi2, DLLRES_g_TabKVResources2, 4, gstErrorDef2, kNbErrorDef, GPU_MODULE, GPU_NOM_FICHIER, GPU_VERSION,
};
const _stMyModuleInfo* KLL_pstGetMyModuleInfo() { return &gstMyModuleInfo2; }
