// The groupware configuration the host hands over at initialisation,
// copied into the session, which owns it: the groupware type, the data
// access (files or database server), the LDAP settings and the flags that
// steer the login.
#pragma once
#include <cstdint>

#include "base/strings/Tstring.h"

// The groupware type of a project: 4 and 5 are opened by the application
// itself; 0 switches the groupware off.
using eTYPEGROUPWARE = int32_t;

struct STGroupwareUtilisateur {
    eTYPEGROUPWARE eType = 0;
    CTString sMotPasseFichier;
    CTString sTexte1, sTexte2;
    int32_t nModeAcces = 1;  // 1 data files in directories, 2 database server
    CTString sServeur;
    int32_t nPort = 0;
    CTString sUtilisateur;
    CTString sMotPasse;
    CTString sBase;
    CTString sRepertoire1;
    CTString sRepertoire2;
    CTString sTexte3, sTexte4;
    int32_t nLDAP = 0;  // bit 0: users authenticated by an LDAP directory
    CTString sServeurLDAP;
    int32_t nPortLDAP = 389;
    CTString sBaseLDAP;
    int32_t nVersionLDAP = 3;
    int32_t bAvecFichier = 1;
    int32_t bLogConnexion = 0;
    int32_t nMot = 0;
    int32_t bModeCompatible = 0;
    int32_t bModeIntegre = 0;
    int32_t bMotsDePasseCryptes = 1;
    int32_t nOptionsLDAP = 0;
    int32_t nLangue = 0;  // 0 framework language, 1 French, 2 English
    int32_t bInscription = 0;
};
