// Every outside address the connectors use, as named settings of one table
// with the provider's published HTTPS address as default. A settings file
// named by the environment variable KVGGL_HOSTS (INI, section "Adresses",
// one key per setting) overrides them; it is read once, on the first
// lookup. Later parts of the module add their rows to the table. The same
// file holds the time-out of the module's requests.
#pragma once

enum class EAdresseGGL : int {
    ComptesToken,       // accounts and token endpoint
    Agenda,             // calendar
    Contacts,           // contacts
    Documents,          // documents
    Envoi,              // upload
    ContenuUtilisateur, // user content
    Tableurs,           // spreadsheets
    Photos,             // photos
    CartesStatiques,    // static maps
    OAuthPaiement,      // the payment provider (domain) whose authorisation address carries the secret
    OAuthVehicule,      // the vehicle-data provider (domain) whose token endpoint wants Basic credentials
    FacebookDialogue,   // the Facebook login dialog base
    FacebookGraph,      // the Facebook Graph base
    LoginSalesforce,    // the production login host
    LoginSalesforceTest,// the test login host
    NB
};

// The address of the setting (never null; valid until the next reload).
const wchar_t* GGL_pszGetAdresse(EAdresseGGL e);
// The key of the setting in the settings file, and its default.
const wchar_t* GGL_pszGetCleAdresse(EAdresseGGL e);
const wchar_t* GGL_pszGetAdresseDefaut(EAdresseGGL e);
// Reads the settings file again (tests that change KVGGL_HOSTS).
void GGL_RechargeAdresses();

// The time-out of each HTTP request of the module, in milliseconds: the
// setting "DelaiRequete" of section "Reseau" of the same file, in seconds
// (1 to 3600), 30 s when absent or out of range.
int GGL_nGetDelaiRequeteMs();
