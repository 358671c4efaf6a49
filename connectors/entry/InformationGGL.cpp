// The connectors module's information record: its message locator, its
// error table, its name and version. The module carries no embedded
// resource: the compiled library of the development environment is not
// part of it, so a resource lookup answers "not found" for every number.
#include "base/runtime/MyModuleInfo.h"
#include "connectors/entry/ModuleGGL.h"

namespace {
// Error code, message number, detail id, error level (2 a warning, 3 an
// error), in the order of the module's table.
const STErrorDef gstErrorDef60[] = {
    {600001, 5865, 0, 2},  {600002, 28308, 0, 3}, {600003, 5868, 0, 2},  {600004, 5869, 0, 3},
    {600005, 5870, 0, 2},  {600006, 5874, 0, 3},  {600007, 5875, 0, 2},  {600008, 5881, 0, 2},
    {600009, 5882, 0, 2},  {600010, 5885, 0, 2},  {600011, 5886, 0, 2},  {600012, 5890, 0, 2},
    {600013, 5895, 0, 3},  {600014, 5907, 0, 3},  {600015, 5908, 0, 3},  {600016, 5909, 0, 3},
    {600018, 5911, 0, 3},  {600019, 5912, 0, 3},  {600020, 5920, 0, 3},  {600021, 1055, 0, 3},
    {600022, 5935, 0, 2},  {600054, 5939, 0, 3},  {600023, 5943, 0, 3},  {600024, 5988, 0, 3},
    {600025, 5989, 0, 3},  {600026, 5990, 0, 2},  {600027, 5991, 0, 3},  {600028, 5993, 0, 2},
    {600029, 6001, 0, 3},  {600030, 6002, 0, 3},  {600031, 6003, 0, 2},  {600032, 6005, 0, 2},
    {600033, 6009, 0, 3},  {600034, 6023, 0, 2},  {600035, 6044, 0, 2},  {600036, 6045, 0, 3},
    {600037, 6046, 0, 2},  {600038, 6047, 0, 2},  {600039, 6048, 0, 2},  {600040, 6049, 0, 2},
    {600041, 6050, 0, 3},  {600042, 6051, 0, 3},  {600043, 6054, 0, 3},  {600044, 6055, 0, 3},
    {600045, 6061, 0, 2},  {600046, 6094, 0, 2},  {600047, 6102, 0, 2},  {600048, 6104, 0, 3},
    {600049, 6106, 0, 2},  {600050, 6591, 0, 3},  {600051, 7067, 0, 2},  {600052, 7068, 0, 2},
    {600053, 7069, 0, 2},  {600055, 8058, 0, 2},  {600056, 8651, 0, 2},  {600057, 8760, 0, 2},
    {600058, 8875, 0, 2},  {600059, 9562, 0, 2},  {600060, 9563, 0, 2},
};
static_assert(sizeof(gstErrorDef60) / sizeof(gstErrorDef60[0]) == 59);
}  // namespace

const _stMyModuleInfo gstMyModuleInfo60 = {
    bGetResAnsi60, nullptr, 0, gstErrorDef60, sizeof(gstErrorDef60) / sizeof(gstErrorDef60[0]),
    GGL_MODULE, GGL_NOM_FICHIER, GGL_VERSION,
};
const _stMyModuleInfo* KLL_pstGetMyModuleInfo() { return &gstMyModuleInfo60; }

// The version marker of the module's data.
extern const char gszVersionPR60[];
const char gszVersionPR60[] = "VersionPR: 25.0.227.2";
