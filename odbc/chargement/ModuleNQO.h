// Identity of the ODBC driver kv250nqo64 (module 401 of the base library's
// resources): its number, file name, version and tag, its error numbers
// (module number x 10000 + n) and its information record. The driver is
// loaded by an ODBC driver manager, not by the virtual machine: it starts
// the virtual machine itself (NQLoad.h).
#pragma once
#include <cstdint>

#include "base/runtime/MyModuleInfo.h"

constexpr uint32_t NQO_MODULE = 401;
constexpr const wchar_t* NQO_NOM_FICHIER = L"kv250nqo64.so";
constexpr const wchar_t* NQO_VERSION = L"25.0.211.0";
constexpr const wchar_t* NQO_TAG = L"KVNQO";
// The virtual machine library, looked for in the driver's own directory.
constexpr const wchar_t* NQO_NOM_VM = L"kv250vm64.so";

// The driver's errors. 4010001: a library cannot be loaded (its path and the
// system's message); 4010014: a database server too old for the driver.
enum ENQOErreur : uint32_t {
    NQOERR_CHARGEMENT = 4010001,
    NQOERR_2 = 4010002,
    NQOERR_3 = 4010003,
    NQOERR_4 = 4010004,
    NQOERR_5 = 4010005,
    NQOERR_6 = 4010006,
    NQOERR_7 = 4010007,
    NQOERR_8 = 4010008,
    NQOERR_9 = 4010009,
    NQOERR_10 = 4010010,
    NQOERR_11 = 4010011,
    NQOERR_12 = 4010012,
    NQOERR_13 = 4010013,
    NQOERR_SERVEUR_ANCIEN = 4010014,
};

// Message numbers of the driver's diagnostics (messages.txt).
enum ENQOMessage : uint32_t {
    NQOMSG_SOURCE_ABSENTE = 2579,     // no data-source name / incomplete under NOPROMPT
    NQOMSG_DESCRIPTION_INCOMPLETE = 2580,
    NQOMSG_ERREUR_MOTEUR = 2584,      // the engine reported an error and gave no text
    NQOMSG_INFO_NON_SUPPORTEE = 2585, // %d: information type or attribute
    NQOMSG_CONNEXION_ECHOUEE = 2588,
    NQOMSG_MOT_CLE_INCONNU = 5407,
    NQOMSG_FONCTION_NON_SUPPORTEE = 5720,  // %s: the function's name
    NQOMSG_CODE_SQL = 6745,
    NQOMSG_DESCRIPTEUR_HORS_LIMITES = 7791,
    NQOMSG_CHAMP_LECTURE_SEULE = 7792,
};

extern const _stMyModuleInfo gstMyModuleInfo401;
struct STRessourceModule;
// The driver's message lookup (its packed French, English and Spanish
// blocks): language 12 French, 10 Spanish, any other English.
bool bGetResAnsi401(STRessourceModule* pstRes);

// The text of message nNumero in the framework's language, formatted with
// the arguments (printf-style, wide conventions) into pszBuffer of
// nCapacite characters, always terminated; the characters written.
int NQO_nMessage(wchar_t* pszBuffer, int nCapacite, uint32_t nNumero, ...);
