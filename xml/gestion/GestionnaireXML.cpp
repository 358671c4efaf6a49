#include "xml/gestion/GestionnaireXML.h"

// The callbacks claim no URI until the content sources that serve them are
// built: libxml2 then goes on to the next callbacks in line.
int CGestionnaireXML::s_nIOHTTPRequeteMatch(const char*) { return 0; }
void* CGestionnaireXML::s_pIOHTTPRequeteOuvre(const char*) { return nullptr; }
int CGestionnaireXML::s_nIOHTTPRequeteLit(void*, char*, int) { return -1; }
int CGestionnaireXML::s_nIOHTTPRequeteFerme(void*) { return -1; }

int CGestionnaireXML::s_nIODescriptionImportMatch(const char*) { return 0; }
void* CGestionnaireXML::s_pIODescriptionImportOuvre(const char*) { return nullptr; }
int CGestionnaireXML::s_nIODescriptionImportLit(void*, char*, int) { return -1; }
int CGestionnaireXML::s_nIODescriptionImportFerme(void*) { return -1; }

void CGestionnaireXML::s_xmlDisabledGenericErrorHandler(void*, const char*, ...) {}
