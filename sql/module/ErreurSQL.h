// The SQL module's errors: its error class, the codes of its error table and
// its message locator. Errors raised inside the module are _CXErrorModule28
// objects; the entry points of its services copy them into the caller's
// error object.
#pragma once
#include <cstdint>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"

struct STRessourceModule;

using _CXErrorModule28 = _CXErrorModule<28>;

enum : uint32_t {
    SQLERR_FILTRE = 56000001,              // a filter text of the data layer does not parse
    SQLERR_REQUETE = 28000002,             // a query failed to parse, check or prepare
    SQLERR_SAUVE_VERSION = 28000004,       // saved query of an unknown format version
    SQLERR_SAUVE_ENDOMMAGEE = 28000001,    // saved query whose checksum differs
    SQLERR_EXECUTION = 28000005,
    SQLERR_SOUS_REQUETE = 28000006,        // a value sub-query returned several rows
    SQLERR_OPERATION_FICHIER = 28000007,
    SQLERR_TABLE_SELECTION = 28000008,     // a selection that is not on exactly one table
    SQLERR_NON_DISPONIBLE_REQUETE = 28000009,
    SQLERR_JOINTURE = 28000010,            // a join condition refused
    SQLERR_APPEL_RECURSIF = 28000011,      // a procedure re-entered from SQL
    SQLERR_COLLATION = 28000012,           // Unicode comparison without a collator
    SQLERR_NOM_JOUR = 28000013,            // unknown day name
    SQLERR_DATEHEURE_PARTIES = 28000026,   // DATETIMEFROMPARTS
    SQLERR_DATE_PARTIES = 28000025,        // DATEFROMPARTS
    SQLERR_JOINTURE_EXTERNE = 28000014,    // outer-join marks that cannot be combined
    SQLERR_FONCTION = 28000015,
    SQLERR_CREATE_TABLE = 28000016,
    SQLERR_COLONNE_INTROUVABLE = 28000017,
    SQLERR_INTERNE = 28000018,             // internal errors (shares 28000008's message)
    SQLWRN_FONCTION_LANGAGE = 84000001,
    SQLWRN_COMPARAISON = 84000002,
    SQLWRN_SANS_INTEGRITE = 84000003,
    SQLWRN_SANS_INTEGRITE_SUPPRESSION = 84000004,
    SQLERR_EXPRESSION_REGULIERE = 28000019,
    SQLERR_EXPRESSION = 56000002,          // a stand-alone expression does not parse
    SQLERR_PAGE_CODE = 28000020,
    SQLERR_JSON_CLE_NULL = 28000021,
    SQLERR_JSON_CHEMIN = 28000022,
    SQLERR_JSON_VIDE = 28000023,
    SQLERR_JSON_ERREUR = 28000024,
    SQLERR_DATEDIFF = 28000029,
    SQLERR_SOURCE_EXTERNE = 112000003,
    SQLERR_CONNEXION_EXTERNE = 112000001,
    SQLERR_REFUS_EXTERNE = 112000002,
    SQLERR_OPERANDE_ENTIER = 28000027,
    SQLERR_OPERANDE_DATE = 28000028,
    // Arithmetic of an expression beyond its result type, or divided by zero.
    SQLERR_DEPASSEMENT = 28000030,
    SQLERR_DIVISION_ZERO = 28000031,
    // Services of the module that this version does not carry yet.
    SQLERR_NON_DISPONIBLE = 28000990,
};

// The message the module's own code uses for a failed file creation
// (the base library's message; argument: the path).
constexpr uint32_t SQLMSG_CREATION_FICHIER = 28140;

extern const _stMyModuleInfo gstMyModuleInfo28;
// Finds a message of the module by number and language: 10 Spanish, 12
// French, any other English.
bool bGetResAnsi28(STRessourceModule* pstRes);
