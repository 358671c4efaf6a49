// The bar-code module's information record: its messages, its error table,
// its name and version.
#include "barcodes/entree/ModuleBARC.h"
#include "base/resources/RessourceModule.h"
#include "base/runtime/MyModuleInfo.h"

// Written by the message packer from barcodes/messages.txt and the base
// library's messages. The packer builds each block's index with the table,
// so a lookup never builds anything.
extern const STMessageTable gstMessageTable40;

bool bGetResAnsi40(STRessourceModule* pstRes) { return bGetResAnsi(&gstMessageTable40, pstRes); }

namespace {
// Module error number, message, detail id, level.
const STErrorDef gstErrorDef40[] = {
    {22, 28321, 0, 3}, {23, 28995, 23, 3}, {32, 6717, 0, 2},
    {33, 6885, 0, 2},  {34, 6886, 0, 2},   {35, 6887, 0, 2},  {36, 6888, 0, 2},  {37, 6889, 0, 2},
    {38, 6890, 0, 2},  {39, 6890, 0, 2},   {40, 6890, 0, 2},  {41, 6890, 0, 2},  {42, 6890, 0, 2},
    {43, 6890, 0, 2},  {44, 6890, 0, 2},
    {45, 6914, 0, 2},  {46, 6915, 0, 2},   {47, 6916, 0, 2},  {48, 6917, 0, 2},  {49, 6918, 0, 2},
    {50, 7053, 0, 2},  {51, 7054, 0, 3},
    {53, 8637, 0, 2},  {54, 8638, 0, 2},   {55, 8638, 0, 2},  {56, 8639, 0, 2},
    {57, 8640, 0, 2},  {58, 8641, 0, 2},   {59, 8641, 0, 2},  {60, 8642, 0, 2},  {61, 8643, 0, 2},
    {62, 8697, 0, 2},  {63, 8698, 0, 2},   {64, 8699, 0, 2},  {65, 8700, 0, 2},  {66, 8701, 0, 2},
    {67, 9923, 0, 3},  {68, 10598, 0, 3},
};
static_assert(sizeof(gstErrorDef40) / sizeof(gstErrorDef40[0]) == 38);
}  // namespace

const _stMyModuleInfo gstMyModuleInfo40 = {
    bGetResAnsi40, nullptr, 0, gstErrorDef40, sizeof(gstErrorDef40) / sizeof(gstErrorDef40[0]),
    BARC_MODULE, BARC_NOM_FICHIER, BARC_VERSION,
};
const _stMyModuleInfo* KLL_pstGetMyModuleInfo() { return &gstMyModuleInfo40; }
