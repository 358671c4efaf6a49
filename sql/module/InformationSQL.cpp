// The SQL module's information record: its error table (searched by code),
// its messages, its name and version.
#include "base/resources/RessourceModule.h"
#include "base/runtime/DLLExecution.h"
#include "sql/module/ErreurSQL.h"

// Written by the message packer from sql/messages.txt and the base library's messages.
extern const STMessageTable gstMessageTable28;

bool bGetResAnsi28(STRessourceModule* pstRes) { return bGetResAnsi(&gstMessageTable28, pstRes); }

namespace {
const STErrorDef gstErrorDef28[] = {
    {SQLERR_FILTRE, 2392, 0, 3},
    {SQLERR_REQUETE, 2394, 0, 3},
    {SQLERR_SAUVE_VERSION, 2396, 0, 3},
    {SQLERR_SAUVE_ENDOMMAGEE, 2393, 0, 3},
    {SQLERR_EXECUTION, 2517, 0, 3},
    {SQLERR_SOUS_REQUETE, 3028, 0, 3},
    {SQLERR_OPERATION_FICHIER, 3112, 0, 3},
    {SQLERR_TABLE_SELECTION, 3358, 0, 3},
    {SQLERR_NON_DISPONIBLE_REQUETE, 3837, 0, 3},
    {SQLERR_JOINTURE, 3871, 0, 3},
    {SQLERR_APPEL_RECURSIF, 5170, 0, 3},
    {SQLERR_COLLATION, 5337, 0, 3},
    {SQLERR_NOM_JOUR, 5472, 0, 3},
    {SQLERR_DATEHEURE_PARTIES, 9998, 0, 3},
    {SQLERR_DATE_PARTIES, 9999, 0, 3},
    {SQLERR_JOINTURE_EXTERNE, 5664, 0, 3},
    {SQLERR_FONCTION, 5721, 0, 3},
    {SQLERR_CREATE_TABLE, 5782, 0, 3},
    {SQLERR_COLONNE_INTROUVABLE, 5784, 0, 3},
    {SQLERR_INTERNE, 3358, 0, 3},
    {SQLWRN_FONCTION_LANGAGE, 7419, 0, 65538},
    {SQLWRN_COMPARAISON, 7800, 0, 65537},
    {SQLWRN_SANS_INTEGRITE, 9525, 0, 65537},
    {SQLWRN_SANS_INTEGRITE_SUPPRESSION, 9526, 0, 65537},
    {SQLERR_EXPRESSION_REGULIERE, 7912, 0, 3},
    {SQLERR_EXPRESSION, 8342, 0, 3},
    {SQLERR_PAGE_CODE, 8644, 0, 3},
    {SQLERR_JSON_CLE_NULL, 9835, 0, 3},
    {SQLERR_JSON_CHEMIN, 9848, 0, 3},
    {SQLERR_JSON_VIDE, 9850, 0, 3},
    {SQLERR_JSON_ERREUR, 9851, 0, 3},
    {SQLERR_DATEDIFF, 10019, 0, 3},
    {SQLERR_SOURCE_EXTERNE, 8352, 0, 3},
    {SQLERR_CONNEXION_EXTERNE, 8354, 0, 3},
    {SQLERR_REFUS_EXTERNE, 8366, 0, 3},
    {SQLERR_OPERANDE_ENTIER, 10000, 0, 3},
    {SQLERR_OPERANDE_DATE, 10001, 0, 3},
    // Beyond the module's 37: the base library's own errors, which it raises
    // with this record (damaged or versioned records), and the "not yet
    // available" answer of services this version does not carry.
    KLL_ERRORDEF_BASE,
    {SQLERR_NON_DISPONIBLE, 28990, 0, 3},
    {SQLERR_DEPASSEMENT, 28991, 0, 3},
    {SQLERR_DIVISION_ZERO, 28992, 0, 3},
};
}  // namespace

const _stMyModuleInfo gstMyModuleInfo28 = {
    bGetResAnsi28, nullptr, 0, gstErrorDef28, sizeof(gstErrorDef28) / sizeof(gstErrorDef28[0]),
    28, L"kv250sql64.so", L"25.0.480.1",
};
const _stMyModuleInfo* KLL_pstGetMyModuleInfo() { return &gstMyModuleInfo28; }

// The module's execution object: every virtual operation keeps its base
// behaviour. Final, so that it is destroyed through its own type.
namespace {
class CExecutionSQL final : public CBaseExecutionDLL {};
}  // namespace
KLL_DECLARE_EXECUTION(CExecutionSQL)
