// Identity of the connectors module (module 60): its number, file name and
// version, its information record, its message locator and the codes of
// the user errors its operations raise.
#pragma once

struct _stMyModuleInfo;
struct STRessourceModule;

constexpr int GGL_MODULE = 60;
constexpr const wchar_t* GGL_NOM_FICHIER = L"kv250ggl64.so";
constexpr const wchar_t* GGL_VERSION = L"25.0.227.2";
// The tag of the module in internal-error reports and load errors.
constexpr const wchar_t* GGL_TAG = L"KVGGL";

extern const _stMyModuleInfo gstMyModuleInfo60;
// Finds a message of module 60 in the buffer of the requested language
// (12 French, 10 Spanish, any other English); false when it is not there.
bool bGetResAnsi60(STRessourceModule* pstRes);

// The user errors of module 60 (the error table has 59 of them: there is no
// 600017). Each has an entry in gstErrorDef60 pointing at its message.
enum : unsigned {
    GGLERR_PREMIERE = 600001,
    GGLERR_CONNEXION = 600001,         // an identification failed; %s: the provider's message or "N/A"
    GGLERR_CHARGEMENT_DLL = 600002,    // a library cannot be loaded or is of another generation; %s: its path
    GGLERR_FICHIER_IMAGE = 600008,     // an image file cannot be opened; %s: its name
    GGLERR_TYPE_OBJET = 600019,        // an object of another type given where a type is expected
    GGLERR_HTTP_ABSENT = 600033,       // the host offers no HTTP client
    GGLERR_TAILLE_IMAGE = 600045,      // the size of an image file cannot be read; %s: its name
    GGLERR_PARAMETRE = 600048,         // an argument of the wrong type; %d: its number
    GGLERR_NAVIGATEUR = 600055,        // the browser step needs the web-server runtime
    GGLERR_NON_CONNECTE = 600056,      // a request on a session that is not connected
    GGLERR_OPTION_RUNTIME = 600057,    // opening refused by the runtime's options
    GGLERR_DERNIERE = 600060,
};

// Message numbers that are not error messages.
enum : unsigned {
    GGLMSG_TETE = 257,                 // heads every buffer; never looked up
    GGLMSG_REQUETE_NON_CONNECTE = 10352,  // last-error text of a request on a session not connected
    GGLMSG_DERNIER = 28567,
};
