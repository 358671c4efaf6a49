// The XML module's information record: its messages, its error table, its
// name and version.
#include "base/errors/XError.h"
#include "base/format/VersionVI.h"
#include "base/resources/RessourceModule.h"
#include "base/runtime/MyModuleInfo.h"
#include "xml/composante/ComposanteXML.h"
#include "xml/json/GenerateurJSON.h"
#include "xml/lang/StubsXML.h"

// Written by the message packer from xml/messages.txt and the base library's messages.
extern const STMessageTable gstMessageTable4;

namespace {
bool bGetResAnsi4(STRessourceModule* pstRes) { return bGetResAnsi(&gstMessageTable4, pstRes); }

const STErrorDef gstErrorDef4[] = {
    KLL_ERRORDEF_BASE,
    {XMLERR_ORIGINE_INCONNUE, 2693, 0, 3},
    {XMLERR_HTTP_INDISPONIBLE, 6009, 0, 3},
    {kXML_ERR_NON_DISPONIBLE, 6990, 0, 3},  // the shared stub of the language tables
    {kXML_ERR_JSON_INVALIDE, 40129, 0, 3},
    {kXML_ERR_JSON_TYPE, 40130, 0, 3},
};
}  // namespace

extern const _stMyModuleInfo gstMyModuleInfo4;
const _stMyModuleInfo gstMyModuleInfo4 = {
    bGetResAnsi4, nullptr, 0, gstErrorDef4, sizeof(gstErrorDef4) / sizeof(gstErrorDef4[0]),
    4, L"kv250xml64.so", pszGetVersionVI(),
};
const _stMyModuleInfo* KLL_pstGetMyModuleInfo() { return &gstMyModuleInfo4; }
