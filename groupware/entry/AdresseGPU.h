// The addresses the host hands the groupware's initialisation: a database
// server address (recognised by its "://", split by the database engine's
// manager "NQManager") and an LDAP directory address
// "ldap://server/port/version/base". Kept apart from the interface so that
// the fuzz target reads them as the initialisation does.
#pragma once

#include "base/strings/Tstring.h"

// The parts of a database-server address.
struct STAdresseServeurGPU {
    CTString sServeur;
    int nPort = 0;
    CTString sBase;
    CTString sChemin;  // the fifth part: a directory or path
    CTString sUtilisateur;
    CTString sMotPasse;
};

// Whether a directory text is a database-server address (it holds "://").
bool GPU_bEstAdresseServeur(const wchar_t* psz);

// Splits an LDAP address. False, nothing set, unless it starts with
// "ldap://" (case ignored); otherwise the server, the port (389 when the
// part is missing or is not a number from 1 to 65535), the version (3 when
// missing or not a number from 1 to 9) and the base (empty when missing).
bool GPU_bParseURLLDAP(const wchar_t* pszURL, CTString* pServeur, int* pnPort, int* pnVersion, CTString* pBase);

// Splits a database-server address through the engine's manager (library
// shop slot 9: 76, 7, 16, 1, "NQManager"). False, the parts untouched, when
// there is no manager or the manager cannot read the address; the
// manager's texts are always given back and the manager released.
bool GPU_bParseURLNQCS(const wchar_t* pszURL, STAdresseServeurGPU& stAdresse);
