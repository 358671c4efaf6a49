// The replication module's information record: its messages, its error
// table, its name and version.
#include "base/resources/RessourceModule.h"
#include "base/runtime/MyModuleInfo.h"
#include "replication/entry/ModuleRPL.h"

// Written by the message packer from replication/messages.txt and the base
// library's messages.
extern const STMessageTable gstMessageTable18;

bool bGetResAnsi18(STRessourceModule* pstRes) { return bGetResAnsi(&gstMessageTable18, pstRes); }

namespace {
// Error code, number of its message, detail id, class (error level). Sorted
// by code: 180002 to 180072 without a gap, then 180320 to 180324 (180320 and
// 180324 take the base library's messages on files, with the path), then the
// code of the shared "not available" stub.
constexpr uint32_t W = 2;  // a warning: the operation failed, the application goes on
constexpr uint32_t F = 3;  // an error
const STErrorDef gstErrorDef18[] = {
    {180002, 2483, 0, W}, {180003, 3003, 0, F}, {180004, 2486, 0, F}, {180005, 3005, 0, F},
    {180006, 3006, 0, F}, {180007, 3007, 0, F}, {180008, 3008, 0, F}, {180009, 3009, 0, F},
    {180010, 3010, 0, W}, {180011, 3011, 0, W}, {180012, 3012, 0, F}, {180013, 3013, 0, W},
    {180014, 3014, 0, W}, {180015, 3015, 0, F}, {180016, 3016, 0, F}, {180017, 3017, 0, F},
    {180018, 3018, 0, F}, {180019, 3019, 0, F}, {180020, 3020, 0, W}, {180021, 3021, 0, F},
    {180022, 3022, 0, F}, {180023, 3023, 0, F}, {180024, 3024, 0, F}, {180025, 3025, 0, F},
    {180026, 3026, 0, F}, {180027, 3027, 0, F}, {180028, 3028, 0, F}, {180029, 3029, 0, F},
    {180030, 3030, 0, W}, {180031, 3031, 0, F}, {180032, 3032, 0, F}, {180033, 3033, 0, F},
    {180034, 3034, 0, F}, {180035, 3035, 0, W}, {180036, 3036, 0, W}, {180037, 3037, 0, F},
    {180038, 3038, 0, F}, {180039, 3039, 0, F}, {180040, 3040, 0, W}, {180041, 3041, 0, W},
    {180042, 3042, 0, F}, {180043, 3043, 0, W}, {180044, 3044, 0, W}, {180045, 3045, 0, W},
    {180046, 3046, 0, F}, {180047, 3047, 0, W}, {180048, 3048, 0, F}, {180049, 3049, 0, F},
    {180050, 3050, 0, F}, {180051, 3051, 0, F}, {180052, 3052, 0, F}, {180053, 3053, 0, F},
    {180054, 3054, 0, F}, {180055, 3055, 0, F}, {180056, 3056, 0, F}, {180057, 3057, 0, F},
    {180058, 3058, 0, W}, {180059, 3059, 0, W}, {180060, 3060, 0, W}, {180061, 3061, 0, W},
    {180062, 3062, 0, W}, {180063, 3063, 0, F}, {180064, 3064, 0, F}, {180065, 642, 0, F},
    {180066, 3066, 0, F}, {180067, 3067, 0, F}, {180068, 3068, 0, F}, {180069, 3069, 0, F},
    {180070, 3070, 0, F}, {180071, 3071, 0, F}, {180072, 3072, 0, F},
    {180320, 28005, 0, W}, {180321, 3321, 0, W}, {180322, 3322, 0, W}, {180323, 3323, 0, W},
    {180324, 28140, 0, W},
    {RPLERR_NON_DISPONIBLE, 3999, 0, F},
};
constexpr int64_t kNbErrorDef = sizeof(gstErrorDef18) / sizeof(gstErrorDef18[0]);
}  // namespace

unsigned RPL_nClasseErreur(unsigned nCode) {
    for (const auto& d : gstErrorDef18)
        if (d.nCode == nCode) return d.nNiveau;
    return 0;
}

const _stMyModuleInfo gstMyModuleInfo18 = {
    bGetResAnsi18, nullptr, 0, gstErrorDef18, kNbErrorDef, RPL_MODULE, RPL_NOM_FICHIER, RPL_VERSION,
};
const _stMyModuleInfo* KLL_pstGetMyModuleInfo() { return &gstMyModuleInfo18; }
