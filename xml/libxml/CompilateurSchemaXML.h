// Compiling an XML Schema with libxml2's public parser, after the module's
// own resolution of imports in every document reachable from the main one:
// an `import` without `schemaLocation` is asked of a localiser, and several
// documents imported for one namespace are gathered into one in-memory
// schema that includes each of them (libxml2 itself keeps only the first
// document of a namespace). The documents read and made this way are served
// to libxml2 from memory under their URI by the module's input callback
// (CCompilateurSchemaXML::s_nMatch ... s_nFerme, registered by
// CReglagesLibXML) for as long as the compiler that published them lives.
#pragma once
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <string>
#include <vector>

// The localiser: for an `import` of `pszNamespace` without location.
// *ppDoc comes in as the document being compiled (null when compiled from
// text) and may be set to a parsed schema document (not taken over: it must
// live until the compile returns); *ppszLocation comes in null and may be
// set to a location. Leaving both unchanged skips the import.
typedef void (*PFNLocaliseurSchema)(void* pUtilisateur, const xmlChar* pszNamespace, xmlDocPtr* ppDoc,
                                    const xmlChar** ppszLocation);

class CCompilateurSchemaXML {
public:
    // URIs of the documents made in memory begin with this absolute path: a
    // path, not a scheme of their own, so that an absolute file path or an
    // xml:base written in them resolves as the path itself.
    static constexpr const char szPREFIXE_URI[] = "/kvxsd-memoire/";

    CCompilateurSchemaXML();
    // Frees the schema, then the documents its components point into, then
    // withdraws what this compiler published.
    ~CCompilateurSchemaXML();
    CCompilateurSchemaXML(const CCompilateurSchemaXML&) = delete;
    CCompilateurSchemaXML& operator=(const CCompilateurSchemaXML&) = delete;

    void SetLocaliseur(PFNLocaliseurSchema pfn, void* pUtilisateur) {
        m_pfnLocaliseur = pfn;
        m_pUtilisateurLocaliseur = pUtilisateur;
    }
    // The main document's URL, against which relative locations resolve (null clears it).
    void SetURI(const xmlChar* pszURI);
    // The parser's messages (both may be null: libxml2's defaults).
    void SetErreurs(xmlSchemaValidityErrorFunc pfnErreur, xmlSchemaValidityWarningFunc pfnWarning, void* pCtx) {
        m_pfnErreur = pfnErreur;
        m_pfnWarning = pfnWarning;
        m_pCtxErreur = pCtx;
    }

    // Compiles a schema document (the caller keeps `doc`: a copy is
    // rewritten and compiled) or schema text; null on failure, the messages
    // having gone to the error function. A compiler compiles once.
    xmlSchemaPtr pCompileDocument(const xmlDoc* doc);
    xmlSchemaPtr pCompileTexte(const char* pData, int nTaille);

    // Takes over a URI published with s_sPublie: withdrawn with the compiler.
    void AdopteURI(const std::string& sURI) {
        if (!sURI.empty()) m_tabPublies.push_back(sURI);
    }

    xmlSchemaPtr pGetSchema() const { return m_pSchema; }
    // The main document as compiled (imports rewritten), owned by the compiler.
    xmlDocPtr pGetDocument() const { return m_pDoc; }

    // Serves `sTexte` under `sURI` (replacing a text served there) until
    // s_Retire; an empty URI gets a new one, ending with `pszSuffixe`.
    // Answers the URI.
    static std::string s_sPublie(const std::string& sURI, std::string sTexte, const char* pszSuffixe = ".xsd");
    // Withdraws one publication of `sURI`; served until the last is withdrawn.
    static void s_Retire(const std::string& sURI);
    // A new URI under szPREFIXE_URI.
    static std::string s_sNouvelleURI(const char* pszSuffixe);
    // A schema document's text with `xml:base` set on its root to the
    // document's own URL, so that it keeps resolving its relative locations
    // when served under another URI.
    static std::string s_sTexteAvecBase(const xmlDoc* doc, const xmlChar* pszBase);

    // The input callbacks of the served documents.
    static int s_nMatch(const char* pszURI);
    static void* s_pOuvre(const char* pszURI);
    static int s_nLit(void* pContexte, char* pBuffer, int nTaille);
    static int s_nFerme(void* pContexte);

private:
    void _ResoutImports();
    xmlSchemaPtr _pCompile();
    std::string _sPublie(const std::string& sURI, std::string sTexte);

    PFNLocaliseurSchema m_pfnLocaliseur = nullptr;
    void* m_pUtilisateurLocaliseur = nullptr;
    xmlChar* m_pszURI = nullptr;
    xmlSchemaValidityErrorFunc m_pfnErreur = nullptr;
    xmlSchemaValidityWarningFunc m_pfnWarning = nullptr;
    void* m_pCtxErreur = nullptr;
    const xmlDoc* m_pDocDonne = nullptr;
    xmlDocPtr m_pDoc = nullptr;
    xmlSchemaPtr m_pSchema = nullptr;
    std::vector<std::string> m_tabPublies;
};

// The localiser and the base URI of a compile, by their libxml2-style names
// (a null compiler is ignored).
void xmlSchemaSetSchemaLocaliser(CCompilateurSchemaXML* pCompilateur, PFNLocaliseurSchema pfn, void* pUtilisateur);
void xmlSchemaSetURI(CCompilateurSchemaXML* pCompilateur, const xmlChar* pszURI);
