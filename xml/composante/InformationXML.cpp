// The XML module's information record: its messages, its error table, its
// name and version.
#include "base/errors/XError.h"
#include "base/format/VersionVI.h"
#include "base/resources/RessourceModule.h"
#include "base/runtime/MyModuleInfo.h"
#include "xml/classique/ErreursClassiques.h"
#include "xml/client/ErreursClientWS.h"
#include "xml/composante/ComposanteXML.h"
#include "xml/document/XMLDocumentErreurs.h"
#include "xml/document/XMLNoeudErreurs.h"
#include "xml/entite/ErreursEntiteXSD.h"
#include "xml/json/GenerateurJSON.h"
#include "xml/lang/StubsXML.h"
#include "xml/lecteur/LecteurErreurs.h"
#include "xml/schema/DocumentXSD.h"
#include "xml/typesxsd/ConversionXSD.h"
#include "xml/soap/ErreursSOAP.h"
#include "xml/wsdl/ErreursWSDL.h"
#include "xml/xpath/XPathErreurs.h"
#include "xml/signature/XMLSignatureMosa.h"

// Written by the message packer from xml/messages.txt and the base library's messages.
extern const STMessageTable gstMessageTable4;

namespace {
// Binds the module's message table to the base library's reader. The information record stores a
// plain function pointer that receives only the resource structure, so the table has to be fixed
// here; a lambda that captured it would not convert to such a pointer. The table is named by
// address alone, so messages added to xml/messages.txt are reached without any change to this
// function.
bool bGetResAnsi4(STRessourceModule* pstRes) { return bGetResAnsi(&gstMessageTable4, pstRes); }

// A row ties an error code to its message number, then a zero and the error's level. Raising
// XMLERR_HTTP_INDISPONIBLE (40023), for example, gives message 6009 at level 3, the fatal level
// the component's test reads back. The code is the key, while a message may serve two codes:
// kXML_ERR_SCHEMA_DESCRIPTION and kWSDL_ERR_SCHEMAS both show 6556. The rows follow subjects and
// not numbers (6530 stands just before 6166), so a new one belongs with its group.
const STErrorDef gstErrorDef4[] = {
    KLL_ERRORDEF_BASE,
    {XMLERR_ORIGINE_INCONNUE, 2693, 0, 3},
    {XMLERR_HTTP_INDISPONIBLE, 6009, 0, 3},
    {kXML_ERR_OCCURENCE_SANS_NOEUD, 6155, 0, 2},
    {kXML_ERR_TYPE_INCONNU, 6163, 0, 3},
    {kXML_ERR_CHANGE_TYPE, 6164, 0, 3},
    {kXML_ERR_SANS_NOEUD, 6168, 0, 3},
    {kXML_ERR_NAMESPACE_TEXTE, 6173, 0, 3},
    {kXML_ERR_NAMESPACE_NON_DECLARE, 6174, 0, 3},
    {kXML_ERR_NOEUD_LIBERE, 6400, 0, 3},
    {kXML_ERR_NAMESPACE_INTROUVABLE, 6530, 0, 2},
    {kXML_ERR_AJOUT_RACINE, 6166, 0, 2},
    {kXML_ERR_SAUVEGARDE, 6179, 0, 2},
    {kXML_ERR_CHARGEMENT, 6335, 0, 2},
    {kXML_ERR_SANS_CHEMIN, 6397, 0, 3},
    {kXML_ERR_PLUSIEURS_RACINES, 6525, 0, 3},
    {kXML_ERR_WSDL, 6555, 0, 3},
    {kXML_ERR_SANS_SCHEMA, 6607, 0, 3},
    {kXML_ERR_VALIDATION, 6606, 0, 2},
    {kXML_ERR_SCHEMA_DESCRIPTION, 6556, 0, 3},
    {kXML_ERR_NON_DISPONIBLE, 6990, 0, 3},  // the shared stub of the language tables
    {kXML_ERR_JSON_INVALIDE, 40129, 0, 3},
    // Named documents.
    {kXMLC_ERR_NOM_EXISTANT, 3133, 0, 3},
    {kXMLC_ERR_SOURCE_INVALIDE, 3134, 0, 3},  // also an RSS feed whose XML cannot be opened (raised at level 2)
    {kXMLC_ERR_NOM_INCONNU, 3135, 0, 3},
    {kXMLC_ERR_SANS_POSITION, 3138, 0, 3},
    {kXMLC_ERR_OCCURRENCE, 3144, 0, 3},
    {kXMLC_ERR_ATTRIBUT_CONTENU, 3467, 0, 3},
    {kXMLC_ERR_POSITION_SAUVEE, 3514, 0, 3},
    {kXMLC_ERR_NOM_INVALIDE, 3515, 0, 3},
    {kXMLC_ERR_AUTRE_DOCUMENT, 3516, 0, 3},
    {kXMLC_ERR_SANS_XPATH, 3518, 0, 3},
    {kXMLC_ERR_RESULTAT_NOEUDS, 3519, 0, 3},
    {kXMLC_ERR_PARENT_RACINE, 3680, 0, 3},
    {kXMLC_ERR_GENRE, 3914, 0, 3},
    {kXMLC_ERR_VALEUR_NOM, 3915, 0, 3},
    {kXMLC_ERR_INDICE_NUL, 5246, 0, 3},
    {kXMLC_ERR_INDICE_TROU, 5247, 0, 3},
    {kXMLC_ERR_INDICE_TEXTE, 5248, 0, 3},
    {kXMLC_ERR_CHEMIN_RACINE, 5249, 0, 3},
    {kXMLC_ERR_CHEMIN_RELATIF, 5251, 0, 3},
    {kXMLC_ERR_ATTRIBUT_RACINE, 5252, 0, 3},
    {kXML_ERR_JSON_TYPE, 40130, 0, 3},
    // Schema-typed variables.
    {kXSDE_ERR_MEMBRE, 6306, 0, 3},
    {kXSDE_ERR_INCOMPATIBLE, 6517, 0, 3},
    {kXSDE_ERR_AJOUT, 6536, 0, 3},
    {kXSDE_ERR_DECLARATION, 6302, 0, 3},
    {kXSDE_ERR_TABLEAU, 6524, 0, 3},
    {kXSDE_ERR_OCCURRENCE, 6535, 0, 3},
    {kXSDE_ERR_ENTETE, 6586, 0, 3},
    {kXSDE_ERR_SUPPRESSION, 6672, 0, 3},
    {kXSDE_ERR_ATTRIBUT, 7295, 0, 3},
    {kXSDE_ERR_NON_LIE, 7585, 0, 3},
    // Collections, attributes and namespaces.
    {kXML_ERR_DOCUMENT_IMPOSSIBLE, 6153, 0, 3},
    {kXML_ERR_POSITION, 6154, 0, 3},
    {kXML_ERR_SANS_ATTRIBUT, 6167, 0, 3},
    {kXML_ERR_AJOUT_DANS_TEXTE, 6169, 0, 3},
    {kXML_ERR_ATTRIBUT_EXISTANT, 6170, 0, 2},
    {kXML_ERR_SANS_DECLARATION, 6175, 0, 3},
    {kXML_ERR_NS_ATTRIBUT, 6176, 0, 3},
    {kXML_ERR_DECLARATION_REFUSEE, 6177, 0, 2},
    {kXML_ERR_NOM_ABSENT_DOCUMENT, 6193, 0, 3},
    {kXML_ERR_ATTRIBUT_LIBERE, 6399, 0, 3},
    {kXML_ERR_NOM_MEMBRE, 6405, 0, 3},
    {kXML_ERR_CLE, 6156, 0, 3},
    {kXML_ERR_PARCOURS_SANS_NOEUD, 6157, 0, 3},
    {kXML_ERR_ATTRIBUT_NOMME, 6595, 0, 2},
    // XPath and the streaming reader.
    {kXML_ERR_XPATH_VIDE, 3517, 0, 3},
    {kXML_ERR_XPATH_COMPILATION, 6699, 0, 3},
    {kXML_ERR_XPATH_EVALUATION, 6700, 0, 3},
    {kXML_ERR_LECTEUR_TYPE, 9592, 0, 3},
    {kXML_ERR_LECTEUR_DETACHE, 9594, 0, 3},
    {kXML_ERR_LECTEUR_FERME, 9620, 0, 3},
    // Schemas.
    {kXML_ERR_SCHEMA_INVALIDE, 6338, 0, 3},
    {kXML_ERR_NOEUD_SANS_PARTICULE, 6614, 0, 3},
    {kXML_ERR_NOEUD_INVALIDE, 6613, 0, 2},
    {kXML_ERR_DESERIALISE_VIDE, 6583, 0, 3},
    {kXML_ERR_INNERXML, 9837, 0, 2},
    // Schema types, value conversions and node checks.
    {kXSD_ERR_NOEUD_NUL, 40065, 0, 3},
    {kXSD_ERR_SANS_VALEUR, 40068, 0, 3},
    {kXSD_ERR_TYPE_NON_LU, 40069, 0, 3},
    {kXSD_ERR_TEXTE_INVALIDE, 40070, 0, 3},
    {kXSD_ERR_VALEUR_NON_ECRITE, 40071, 0, 3},
    {kXSD_ERR_NOEUD_INATTENDU, 40093, 0, 3},
    // WSDL documents.
    {kWSDL_ERR_SCHEMA_1999, 6523, 0, 3},
    {kWSDL_ERR_SCHEMAS, 6556, 0, 3},
    {kWSDL_ERR_ENVELOPPE, 6558, 0, 3},
    {kWSDL_ERR_MESSAGE_ES, 6559, 0, 3},
    {kWSDL_ERR_BINDING_PORT, 6560, 0, 3},
    {kWSDL_ERR_PARTIE, 6561, 0, 3},
    {kWSDL_ERR_PORTTYPE, 6562, 0, 3},
    {kWSDL_ERR_SANS_SERVICE, 7235, 0, 3},
    // SOAP requests.
    {kSOAP_ERR_SERVICE_UNIQUE, 6299, 0, 3},
    {kSOAP_ERR_SANS_PORT, 6300, 0, 3},
    {kSOAP_ERR_BINDING_HTTP, 6319, 0, 3},
    {kSOAP_ERR_AJOUT, 6322, 0, 3},
    {kSOAP_ERR_SANS_ENVELOPPE, 6323, 0, 3},
    {kSOAP_ERR_MESSAGE, 6324, 0, 3},
    {kSOAP_ERR_PARAMETRE_ABSENT, 6571, 0, 3},
    {kSOAP_ERR_GENRE_PARAMETRE, 6572, 0, 3},
    {kSOAP_ERR_NS_WRAPPER, 6573, 0, 3},
    {kSOAP_ERR_SANS_WRAPPER, 6574, 0, 3},
    {kSOAP_ERR_REPONSE, 6334, 0, 3},
    {kSOAP_ERR_SANS_PARTIE, 7294, 0, 3},
    // XML signatures.
    {kWS_ERR_SANS_ELEMENT, 40094, 0, 2},
    {kWS_ERR_XPATH_VIDE, 40124, 0, 3},
    {kWS_ERR_PAS_SIGNATURE, 40125, 0, 3},
    {kWS_ERR_PAS_ASSERTION, 40126, 0, 3},
    {kWS_ERR_TAMPON_ASSERTION, 40127, 0, 3},
    {kSIG_ERR_SIGNATURE, 40116, 0, 3},
    {kSIG_ERR_TRANSFORMATION, 40117, 0, 3},
    {kSIG_ERR_HASH, 40118, 0, 3},
    {kSIG_ERR_URI, 40119, 0, 3},
    {kSIG_ERR_NORMALISATION, 40120, 0, 3},
    {kSIG_ERR_METHODE, 40121, 0, 3},
    {kSIG_ERR_CLE, 40122, 0, 3},
    {kSOAP_ERR_ENVELOPPE_REPONSE, 6332, 0, 2},
    {kSOAP_ERR_FAULT, 6512, 0, 2},
    {kSOAP_ERR_ACTION_WSA, 7293, 0, 3},
    // Web-service client.
    {kWS_ERR_DESCRIPTION, 6301, 0, 3},
    {kWS_ERR_OPERATION, 6303, 0, 3},
    {kWS_ERR_TYPE_PARAMETRE, 6304, 0, 3},
    {kWS_ERR_NB_PARAMETRES, 6305, 0, 3},
    {kWS_ERR_REPONSE_HTTP, 6325, 0, 2},
    {kWS_ERR_ENTETE_SOAP, 6326, 0, 2},
    {kWS_ERR_PORT, 6327, 0, 3},
    {kWS_ERR_METHODE_HTTP, 6328, 0, 3},
    {kWS_ERR_TIMEOUT, 6329, 0, 3},
    {kWS_ERR_PROCEDURE_ADRESSE, 6673, 0, 3},
    {kWS_ERR_PROCEDURE_SERVICE, 6674, 0, 3},
    {kWS_ERR_PROCEDURE_OPERATION, 6675, 0, 3},
};
}  // namespace

// A const object at namespace scope has internal linkage in C++ unless an earlier declaration says
// extern. This line therefore has to come before the definition: without it the record would be
// private to this source, and another source naming gstMyModuleInfo4 would not link.
extern const _stMyModuleInfo gstMyModuleInfo4;
// The values are given by position, so their order must follow the fields of _stMyModuleInfo. The
// row count is computed from the array, which keeps it right when an error is added above. The 4
// is the module's number, repeated in the policy's nModule, in nGetDllNum_OBSOLETE and as the last
// number of the HTTP service query; a change to one of them concerns the others too.
const _stMyModuleInfo gstMyModuleInfo4 = {
    bGetResAnsi4, nullptr, 0, gstErrorDef4, sizeof(gstErrorDef4) / sizeof(gstErrorDef4[0]),
    4, L"kv250xml64.so", pszGetVersionVI(),
};
// Code that raises an error passes this record to SetUserError together with the code, as
// CContenuInitialise does, so that the code is understood as one of this module's. The address is
// that of a static object: it is the same on each call and the caller has nothing to release. The
// function's name carries no module number, so only one source linked into the library may define
// it.
const _stMyModuleInfo* KLL_pstGetMyModuleInfo() { return &gstMyModuleInfo4; }
