// The XML manager's entry points into libxml2: the input callbacks through
// which libxml2 loads addresses (through the HTTP service) and import
// descriptions, and the silent generic error handler. The module registers
// them when it configures libxml2.
#pragma once
#include <libxml/xmlIO.h>

class CGestionnaireXML {
public:
    // Address input callbacks (http:// and https:// URIs).
    static int s_nIOHTTPRequeteMatch(const char* pszURI);
    static void* s_pIOHTTPRequeteOuvre(const char* pszURI);
    static int s_nIOHTTPRequeteLit(void* pContexte, char* pBuffer, int nTaille);
    static int s_nIOHTTPRequeteFerme(void* pContexte);

    // Import-description input callbacks.
    static int s_nIODescriptionImportMatch(const char* pszURI);
    static void* s_pIODescriptionImportOuvre(const char* pszURI);
    static int s_nIODescriptionImportLit(void* pContexte, char* pBuffer, int nTaille);
    static int s_nIODescriptionImportFerme(void* pContexte);

    // A libxml2 generic error function that prints nothing.
    static void s_xmlDisabledGenericErrorHandler(void* pContexte, const char* pszFormat, ...);
};
