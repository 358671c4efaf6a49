// The synchronisation engine of a universal replication, built on its
// description. This part holds what the engine hands the database engine
// about the master in the execution parameters (the section
// "CONNECT_MASTER_RPL": its connections and data files, their passwords
// ciphered) and the filters with the parameters' values put in.
#pragma once
#include "replication/universal/RplDescSynchro.h"

class CManipINI;
class CXError;
class IParametreExecution;

inline constexpr const wchar_t* RPL_SECTION_CONNEXION_MAITRE = L"CONNECT_MASTER_RPL";

class CRplSynchro : public CRplDescSynchro {
public:
    // Longest password ciphered, in characters (a buffer of 1024 with its
    // terminator).
    static constexpr int nMAX_MOT_DE_PASSE = 1023;

    using CRplDescSynchro::CRplDescSynchro;

    // The password ciphered for the database engine: its characters as
    // UTF-32LE (4 bytes each, no terminator), RC5 of 16 rounds under the
    // execution parameters' ciphering key, then unpadded Base64 with CR LF
    // after every 20 groups.
    static void __s_Crypte(const wchar_t* pszTexte, CTString& sSortie, IParametreExecution* piParametres);
    // The reverse: the decoded bytes deciphered and read as UTF-32LE
    // characters up to the first zero character or the end.
    static void __s_Decrypte(const wchar_t* pszTexte, CTString& sSortie, IParametreExecution* piParametres);

    // Every file's execution filter: its filter with each parameter's marker
    // replaced by its value, ignoring case, parameter after parameter.
    void __PrepareFiltresExecution();
    // The keys of the section "CONNECT_MASTER_RPL" (which must exist).
    void __AjouteConnexionYQ(CManipINI& clParametres, IParametreExecution* piParametres);
    void __SupprimeFichierYQ(CManipINI& clParametres);
    bool __bAjouteFichierYQ(CManipINI& clParametres, IParametreExecution* piParametres, CXError* pclErreur);
};
