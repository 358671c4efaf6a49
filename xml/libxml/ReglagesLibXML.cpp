#include "xml/libxml/ReglagesLibXML.h"

#include <dlfcn.h>
#include <libxml/encoding.h>
#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/xmlIO.h>

#include "xml/document/XMLDocumentMosa.h"
#include "xml/gestion/GestionnaireXML.h"
#include "xml/libxml/CompilateurSchemaXML.h"

namespace {
// The module is initialised and terminated from one thread at a time.
bool gbEnPlace = false;
xmlExternalEntityLoader gpfnChargeurPrecedent = nullptr;

// A variable of libxml2 itself, by its symbol: the values of libxml2's
// first thread, which the setters reach only when called on that thread.
void* pVariableReglagesLibXML(const char* pszNom) {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&xmlInitParser), &info) || !info.dli_fname) return nullptr;
    void* h = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    if (!h) return nullptr;
    void* p = dlsym(h, pszNom);
    dlclose(h);
    return p;
}

// libxml2 keeps its error function and deregistration hook per thread: its
// first thread in its own variables, every other thread in a state made
// from the defaults when it first uses libxml2. The setters change the
// calling thread's only. Whichever thread stops the module, the first
// thread's values must not keep the module's functions; the other threads'
// states are dropped by libxml2's clean-up, and a thread that uses libxml2
// again gets a new one from the defaults.
void RetireFonctionsPremierFilLibXML() {
    if (auto* p = static_cast<xmlGenericErrorFunc*>(pVariableReglagesLibXML("xmlGenericError")))
        if (*p == CGestionnaireXML::s_xmlDisabledGenericErrorHandler) {
            // libxml2's own printing function (not declared in its headers).
            if (auto pfn = reinterpret_cast<xmlGenericErrorFunc>(pVariableReglagesLibXML("xmlGenericErrorDefaultFunc")))
                *p = pfn;
            if (auto* pc = static_cast<void**>(pVariableReglagesLibXML("xmlGenericErrorContext"))) *pc = nullptr;
        }
    if (auto* p = static_cast<xmlDeregisterNodeFunc*>(pVariableReglagesLibXML("xmlDeregisterNodeDefaultValue")))
        if (*p == xmlNotifySuppressionNoeud) *p = nullptr;
}
}  // namespace

bool CReglagesLibXML::s_bApplique() {
    if (gbEnPlace) return false;
    xmlInitParser();
    // 1. Encoding aliases.
    xmlAddEncodingAlias("UTF-16", "UNICODE");
    char szNom[] = "ISO-8859-1";
    char szAlias[] = "ISO8859-1";
    for (char c = '1'; c <= '9'; ++c) {
        szNom[9] = c;
        szAlias[8] = c;
        xmlAddEncodingAlias(szNom, szAlias);
    }
    xmlAddEncodingAlias("ISO-8859-1", "8859-1");
    // 2-4. Input callbacks: libxml2 tries the last registered first, so a URI
    // goes to the schemas made in memory, to the import descriptions, then to
    // the addresses, then to libxml2.
    xmlRegisterDefaultInputCallbacks();
    xmlRegisterInputCallbacks(CGestionnaireXML::s_nIOHTTPRequeteMatch, CGestionnaireXML::s_pIOHTTPRequeteOuvre,
                              CGestionnaireXML::s_nIOHTTPRequeteLit, CGestionnaireXML::s_nIOHTTPRequeteFerme);
    xmlRegisterInputCallbacks(CGestionnaireXML::s_nIODescriptionImportMatch,
                              CGestionnaireXML::s_pIODescriptionImportOuvre,
                              CGestionnaireXML::s_nIODescriptionImportLit,
                              CGestionnaireXML::s_nIODescriptionImportFerme);
    // The schema documents the module makes in memory, tried first: they
    // answer only the URIs they were published under.
    xmlRegisterInputCallbacks(CCompilateurSchemaXML::s_nMatch, CCompilateurSchemaXML::s_pOuvre,
                              CCompilateurSchemaXML::s_nLit, CCompilateurSchemaXML::s_nFerme);
    // 5-6. The deregistration hook and the generic error function are
    // per-thread values in libxml2: set on this thread, they would not reach
    // the threads that use the module later. They are also set as the
    // defaults every new thread starts from.
    xmlDeregisterNodeDefault(xmlNotifySuppressionNoeud);
    xmlThrDefDeregisterNodeDefault(xmlNotifySuppressionNoeud);
    xmlSetGenericErrorFunc(nullptr, CGestionnaireXML::s_xmlDisabledGenericErrorHandler);
    xmlThrDefSetGenericErrorFunc(nullptr, CGestionnaireXML::s_xmlDisabledGenericErrorHandler);
    // 7. No parse reaches the network through an entity or a DTD.
    gpfnChargeurPrecedent = xmlGetExternalEntityLoader();
    CGestionnaireXML::s_SetChargeurPrecedent(gpfnChargeurPrecedent);
    xmlSetExternalEntityLoader(CGestionnaireXML::s_pChargeurEntite);
    gbEnPlace = true;
    return true;
}

void CReglagesLibXML::s_Nettoie() {
    if (!gbEnPlace) return;
    // libxml2 keeps no function of the module once it may be unloaded. These
    // come before the clean-up: any use of libxml2's per-thread state after
    // it would start libxml2 up again (a new thread key and dictionary lock
    // that nothing frees any more).
    xmlSetGenericErrorFunc(nullptr, nullptr);
    xmlThrDefSetGenericErrorFunc(nullptr, nullptr);
    xmlDeregisterNodeDefault(nullptr);
    xmlThrDefDeregisterNodeDefault(nullptr);
    RetireFonctionsPremierFilLibXML();
    xmlSetExternalEntityLoader(gpfnChargeurPrecedent);
    CXMLDocumentMosa::s_LibereDicoGarde();
    xmlCleanupCharEncodingHandlers();
    xmlCleanupParser();
    gbEnPlace = false;
}

bool CReglagesLibXML::s_bEnPlace() { return gbEnPlace; }
