// The driver's information record (messages, error table, name, version),
// its policy of the base library and its execution object.
#include <cstdarg>
#include <cstdlib>
#include <cwchar>

#include "base/platform/PolitiqueModule.h"
#include "base/resources/RessourceModule.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"
#include "odbc/chargement/ModuleNQO.h"
#include "odbc/chargement/NQLoad.h"

// Written by the message packer from odbc/messages.txt and the base
// library's messages; each block's index is built with the table.
extern const STMessageTable gstMessageTable401;

bool bGetResAnsi401(STRessourceModule* pstRes) { return bGetResAnsi(&gstMessageTable401, pstRes); }

namespace {
// Error number, message, detail id (the error number for 4010005 to
// 4010013), level. 4010010 is listed twice, as the product's table has it.
const STErrorDef gstErrorDef401[] = {
    {NQOERR_CHARGEMENT, 28308, 0, 3}, {NQOERR_2, 28401, 0, 3},          {NQOERR_3, 28873, 0, 3},
    {NQOERR_4, 28874, 0, 3},          {NQOERR_5, 28415, NQOERR_5, 3},   {NQOERR_6, 28416, NQOERR_6, 3},
    {NQOERR_7, 28315, NQOERR_7, 3},   {NQOERR_8, 28311, NQOERR_8, 3},   {NQOERR_9, 28312, NQOERR_9, 3},
    {NQOERR_10, 28313, NQOERR_10, 3}, {NQOERR_11, 28402, NQOERR_11, 3}, {NQOERR_12, 28403, NQOERR_12, 3},
    {NQOERR_10, 28313, NQOERR_10, 3}, {NQOERR_13, 25538, NQOERR_13, 3}, {NQOERR_SERVEUR_ANCIEN, 7077, 0, 3},
};
static_assert(sizeof(gstErrorDef401) / sizeof(gstErrorDef401[0]) == 15);

STPolitiqueModule stPolitiqueNQO() {
    STPolitiqueModule st;
    st.nModule = NQO_MODULE;
    st.pszNomErreurInterne = NQO_TAG;
    st.nErreurChargementDLL = NQOERR_CHARGEMENT;
    st.pszTagChargementDLL = NQO_TAG;
    return st;
}

struct CInstallePolitique401 {
    CInstallePolitique401() { KV_InstallePolitiqueModule(stPolitiqueNQO()); }
} gclPolitique401;
}  // namespace

const _stMyModuleInfo gstMyModuleInfo401 = {
    bGetResAnsi401, nullptr, 0, gstErrorDef401, sizeof(gstErrorDef401) / sizeof(gstErrorDef401[0]),
    NQO_MODULE, NQO_NOM_FICHIER, NQO_VERSION,
};
const _stMyModuleInfo* KLL_pstGetMyModuleInfo() { return &gstMyModuleInfo401; }

int NQO_nMessage(wchar_t* pszBuffer, int nCapacite, uint32_t nNumero, ...) {
    if (!pszBuffer || nCapacite <= 0) return 0;
    pszBuffer[0] = 0;
    va_list args;
    va_start(args, nNumero);
    wchar_t* psz = nullptr;
    const int n = DLLRES_nFormatMessageList(&gstMyModuleInfo401, nNumero, &psz, &args);
    va_end(args);
    if (n <= 0 || !psz) {
        std::free(psz);
        return 0;
    }
    const int nCopie = n < nCapacite - 1 ? n : nCapacite - 1;
    std::wmemcpy(pszBuffer, psz, static_cast<size_t>(nCopie));
    pszBuffer[nCopie] = 0;
    std::free(psz);
    return nCopie;
}

// The driver's execution object: ended by the virtual machine (Execution
// 4875), it closes the loader's interfaces, which the next request reopens.
namespace {
class CExecutionDLL_LoaderNQ final : public CBaseExecutionDLL {
public:
    void vTermineDLL() override {
        if (gpclNQLoad) gpclNQLoad->CloseInterface();
    }
};
}  // namespace
KLL_DECLARE_EXECUTION(CExecutionDLL_LoaderNQ)
