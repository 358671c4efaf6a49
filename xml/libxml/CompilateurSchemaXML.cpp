#include "xml/libxml/CompilateurSchemaXML.h"

#include <libxml/parser.h>
#include <libxml/uri.h>
#include <libxml/xmlmemory.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "xml/libxml/detail/EspaceNomsXSD.h"

namespace {

// The documents served from memory, by URI, with the number of
// publications not yet withdrawn (compilers publish the same location when
// one compiles a document another one served). A reader holds its own
// reference to the text, so withdrawing a document during a read is safe.
struct STPublie {
    std::shared_ptr<const std::string> pTexte;
    int nPublications = 0;
};
std::mutex gMutexPublies;
std::map<std::string, STPublie>& Publies() {
    static auto* p = new std::map<std::string, STPublie>;
    return *p;
}
std::atomic<unsigned> gnCompteurURI{0};

struct STLecture {
    std::shared_ptr<const std::string> pTexte;
    size_t nPos = 0;
};

std::string sTexteDocument(const xmlDoc* doc) {
    xmlChar* p = nullptr;
    int n = 0;
    xmlDocDumpMemory(const_cast<xmlDocPtr>(doc), &p, &n);
    std::string s = p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
    xmlFree(p);
    return s;
}

std::string sPropriete(xmlNodePtr n, const char* pszNom, bool* pbPresent = nullptr) {
    xmlChar* p = xmlGetNoNsProp(n, BAD_CAST pszNom);
    if (pbPresent) *pbPresent = p != nullptr;
    std::string s = p ? reinterpret_cast<const char*>(p) : "";
    xmlFree(p);
    return s;
}

bool bElementXSD(xmlNodePtr n, const char* pszNom) {
    return n && n->type == XML_ELEMENT_NODE && n->ns && xmlStrEqual(n->ns->href, pszNS_XSD) &&
           xmlStrEqual(n->name, BAD_CAST pszNom);
}

// The published key a URI names (the lock held): the URI itself, or, when
// libxml2 resolved a served path against an address's base (a schema
// compiled with an http:// base URI), the served path within it.
const std::string* psCleServie(const char* pszURI) {
    if (!pszURI) return nullptr;
    auto it = Publies().find(pszURI);
    if (it != Publies().end()) return &it->first;
    const std::string s = pszURI;
    const size_t nSchema = s.find("://");
    if (nSchema == std::string::npos) return nullptr;
    const size_t nPos = s.find(CCompilateurSchemaXML::szPREFIXE_URI, nSchema + 3);
    if (nPos == std::string::npos) return nullptr;
    it = Publies().find(s.substr(nPos));
    return it != Publies().end() ? &it->first : nullptr;
}

}  // namespace

CCompilateurSchemaXML::CCompilateurSchemaXML() = default;

CCompilateurSchemaXML::~CCompilateurSchemaXML() {
    if (m_pSchema) xmlSchemaFree(m_pSchema);
    if (m_pDoc) xmlFreeDoc(m_pDoc);
    xmlFree(m_pszURI);
    for (const auto& s : m_tabPublies) s_Retire(s);
}

void CCompilateurSchemaXML::SetURI(const xmlChar* pszURI) {
    xmlFree(m_pszURI);
    m_pszURI = pszURI ? xmlStrdup(pszURI) : nullptr;
}

std::string CCompilateurSchemaXML::s_sPublie(const std::string& sURI, std::string sTexte, const char* pszSuffixe) {
    const std::string s = sURI.empty() ? s_sNouvelleURI(pszSuffixe) : sURI;
    std::lock_guard<std::mutex> verrou(gMutexPublies);
    STPublie& p = Publies()[s];
    p.pTexte = std::make_shared<const std::string>(std::move(sTexte));
    ++p.nPublications;
    return s;
}

std::string CCompilateurSchemaXML::s_sNouvelleURI(const char* pszSuffixe) {
    return std::string(szPREFIXE_URI) + "schema-" + std::to_string(++gnCompteurURI) + pszSuffixe;
}

void CCompilateurSchemaXML::s_Retire(const std::string& sURI) {
    std::lock_guard<std::mutex> verrou(gMutexPublies);
    auto it = Publies().find(sURI);
    if (it != Publies().end() && --it->second.nPublications <= 0) Publies().erase(it);
}

std::string CCompilateurSchemaXML::_sPublie(const std::string& sURI, std::string sTexte) {
    std::string s = s_sPublie(sURI, std::move(sTexte));
    m_tabPublies.push_back(s);
    return s;
}

std::string CCompilateurSchemaXML::s_sTexteAvecBase(const xmlDoc* doc, const xmlChar* pszBase) {
    if (!pszBase || !xmlDocGetRootElement(const_cast<xmlDocPtr>(doc))) return sTexteDocument(doc);
    xmlDocPtr copie = xmlCopyDoc(const_cast<xmlDocPtr>(doc), 1);
    if (!copie) return {};
    xmlNodeSetBase(xmlDocGetRootElement(copie), pszBase);
    std::string s = sTexteDocument(copie);
    xmlFreeDoc(copie);
    return s;
}

int CCompilateurSchemaXML::s_nMatch(const char* pszURI) {
    if (!pszURI) return 0;
    std::lock_guard<std::mutex> verrou(gMutexPublies);
    return psCleServie(pszURI) ? 1 : 0;
}

void* CCompilateurSchemaXML::s_pOuvre(const char* pszURI) {
    std::lock_guard<std::mutex> verrou(gMutexPublies);
    const std::string* psCle = psCleServie(pszURI);
    if (!psCle) return nullptr;
    auto it = Publies().find(*psCle);
    return new STLecture{it->second.pTexte, 0};
}

int CCompilateurSchemaXML::s_nLit(void* pContexte, char* pBuffer, int nTaille) {
    auto* p = static_cast<STLecture*>(pContexte);
    if (!p || nTaille < 0) return -1;
    const size_t n = std::min(static_cast<size_t>(nTaille), p->pTexte->size() - p->nPos);
    memcpy(pBuffer, p->pTexte->data() + p->nPos, n);
    p->nPos += n;
    return static_cast<int>(n);
}

int CCompilateurSchemaXML::s_nFerme(void* pContexte) {
    delete static_cast<STLecture*>(pContexte);
    return 0;
}

// Rewrites the imports of the schema documents before libxml2 reads them:
// every document reachable from the main one by import, include or
// redefine is read here first, a location asked of the localiser is written
// where an import has none, and the documents imported for one namespace
// from several locations are gathered into one in-memory schema that
// includes each. The documents read are then served from memory under
// their own locations, so that libxml2 sees the rewritten ones (and reads
// each location once).
void CCompilateurSchemaXML::_ResoutImports() {
    struct STDocument {
        xmlDocPtr doc;
        bool bPossede;
        std::string sURI;
    };
    struct STImport {
        xmlNodePtr noeud;
        std::string sNamespace;
        std::string sLocation;  // absolute
    };
    std::vector<STDocument> tabDocs{{m_pDoc, false, std::string()}};
    std::vector<std::string> tabVus;
    std::vector<STImport> tabImports;
    auto bVu = [&](const std::string& s) { return std::find(tabVus.begin(), tabVus.end(), s) != tabVus.end(); };

    for (size_t i = 0; i < tabDocs.size(); ++i) {
        xmlDocPtr docCourant = tabDocs[i].doc;
        xmlNodePtr racine = xmlDocGetRootElement(docCourant);
        if (!bElementXSD(racine, "schema")) continue;
        for (xmlNodePtr n = racine->children; n; n = n->next) {
            const bool bImport = bElementXSD(n, "import");
            if (!bImport && !bElementXSD(n, "include") && !bElementXSD(n, "redefine")) continue;
            bool bNamespace = false, bLocation = false;
            const std::string sNamespace = bImport ? sPropriete(n, "namespace", &bNamespace) : std::string();
            std::string sLocation = sPropriete(n, "schemaLocation", &bLocation);
            if (bImport && !bLocation && bNamespace && m_pfnLocaliseur) {
                xmlDocPtr docEntree = const_cast<xmlDocPtr>(m_pDocDonne);
                xmlDocPtr doc = docEntree;
                const xmlChar* pszLocation = nullptr;
                m_pfnLocaliseur(m_pUtilisateurLocaliseur, BAD_CAST sNamespace.c_str(), &doc, &pszLocation);
                // The document being compiled coming back unchanged is no
                // answer: importing it into itself under another namespace
                // can only fail.
                if (doc && doc != docEntree && xmlDocGetRootElement(doc)) {
                    // Served under the returned location when there is one (its
                    // relative locations resolve against it), else under a new
                    // URI with its own URL as base.
                    xmlDocPtr copie = xmlCopyDoc(doc, 1);
                    if (copie) {
                        if (pszLocation) {
                            sLocation = reinterpret_cast<const char*>(pszLocation);
                        } else {
                            sLocation = s_sNouvelleURI(".xsd");
                            if (doc->URL) xmlNodeSetBase(xmlDocGetRootElement(copie), doc->URL);
                        }
                        tabDocs.push_back({copie, true, sLocation});
                        tabVus.push_back(sLocation);
                        bLocation = true;
                    }
                } else if (pszLocation) {
                    sLocation = reinterpret_cast<const char*>(pszLocation);
                    bLocation = true;
                }
                if (bLocation) xmlSetProp(n, BAD_CAST "schemaLocation", BAD_CAST sLocation.c_str());
            }
            if (!bLocation) continue;
            xmlChar* pszBase = xmlNodeGetBase(docCourant, n);
            xmlChar* pszAbsolu = xmlBuildURI(BAD_CAST sLocation.c_str(), pszBase);
            if (pszAbsolu) sLocation = reinterpret_cast<const char*>(pszAbsolu);
            xmlFree(pszAbsolu);
            xmlFree(pszBase);
            if (bImport && bNamespace) tabImports.push_back({n, sNamespace, sLocation});
            if (sLocation.empty() || bVu(sLocation)) continue;
            tabVus.push_back(sLocation);
            // Read as libxml2's schema parser reads (entities substituted),
            // never from the network for an entity; one that cannot be read
            // is left to libxml2, which reports it.
            if (xmlDocPtr doc = xmlReadFile(sLocation.c_str(), nullptr, XML_PARSE_NOENT | XML_PARSE_NONET))
                tabDocs.push_back({doc, true, sLocation});
        }
    }

    std::vector<std::string> tabFaits;
    for (const auto& imp : tabImports) {
        if (std::find(tabFaits.begin(), tabFaits.end(), imp.sNamespace) != tabFaits.end()) continue;
        tabFaits.push_back(imp.sNamespace);
        std::vector<std::string> tabLocations;
        for (const auto& autre : tabImports)
            if (autre.sNamespace == imp.sNamespace &&
                std::find(tabLocations.begin(), tabLocations.end(), autre.sLocation) == tabLocations.end())
                tabLocations.push_back(autre.sLocation);
        if (tabLocations.size() < 2) continue;
        // <xs:schema targetNamespace="ns"><xs:include schemaLocation="..."/>...</xs:schema>
        xmlDocPtr docNS = xmlNewDoc(BAD_CAST "1.0");
        xmlNodePtr schema = xmlNewDocNode(docNS, nullptr, BAD_CAST "schema", nullptr);
        xmlDocSetRootElement(docNS, schema);
        xmlSetNs(schema, xmlNewNs(schema, pszNS_XSD, BAD_CAST "xs"));
        if (!imp.sNamespace.empty()) xmlNewProp(schema, BAD_CAST "targetNamespace", BAD_CAST imp.sNamespace.c_str());
        for (const auto& s : tabLocations) {
            xmlNodePtr inc = xmlNewChild(schema, schema->ns, BAD_CAST "include", nullptr);
            xmlNewProp(inc, BAD_CAST "schemaLocation", BAD_CAST s.c_str());
        }
        const std::string sURI = _sPublie("", sTexteDocument(docNS));
        xmlFreeDoc(docNS);
        for (const auto& autre : tabImports)
            if (autre.sNamespace == imp.sNamespace)
                xmlSetProp(autre.noeud, BAD_CAST "schemaLocation", BAD_CAST sURI.c_str());
    }

    for (size_t i = 1; i < tabDocs.size(); ++i) {
        _sPublie(tabDocs[i].sURI, sTexteDocument(tabDocs[i].doc));
        if (tabDocs[i].bPossede) xmlFreeDoc(tabDocs[i].doc);
    }
}

// libxml2 keeps the document (it was given as a document): the compiler frees
// it after the schema.
xmlSchemaPtr CCompilateurSchemaXML::_pCompile() {
    _ResoutImports();
    xmlSchemaParserCtxtPtr ctxt = xmlSchemaNewDocParserCtxt(m_pDoc);
    if (!ctxt) return nullptr;
    xmlSchemaSetParserErrors(ctxt, m_pfnErreur, m_pfnWarning, m_pCtxErreur);
    m_pSchema = xmlSchemaParse(ctxt);
    xmlSchemaFreeParserCtxt(ctxt);
    return m_pSchema;
}

xmlSchemaPtr CCompilateurSchemaXML::pCompileDocument(const xmlDoc* doc) {
    if (!doc || m_pDoc) return nullptr;
    m_pDocDonne = doc;
    m_pDoc = xmlCopyDoc(const_cast<xmlDocPtr>(doc), 1);
    if (!m_pDoc) return nullptr;
    // The URL of the document stands for the parser's base URI.
    if (m_pszURI) {
        xmlFree(const_cast<xmlChar*>(m_pDoc->URL));
        m_pDoc->URL = xmlStrdup(m_pszURI);
    }
    _pCompile();
    m_pDocDonne = nullptr;
    return m_pSchema;
}

xmlSchemaPtr CCompilateurSchemaXML::pCompileTexte(const char* pData, int nTaille) {
    if (!pData || nTaille < 0 || m_pDoc) return nullptr;
    // As libxml2's own schema parser reads text (entities substituted), and
    // never from the network while parsing.
    xmlDocPtr doc = xmlReadMemory(pData, nTaille, reinterpret_cast<const char*>(m_pszURI), nullptr,
                                  XML_PARSE_NOENT | XML_PARSE_NONET);
    if (!doc) {
        if (m_pfnErreur) m_pfnErreur(m_pCtxErreur, "The schema text is not well-formed XML.\n");
        return nullptr;
    }
    m_pDoc = doc;
    return _pCompile();
}

void xmlSchemaSetSchemaLocaliser(CCompilateurSchemaXML* pCompilateur, PFNLocaliseurSchema pfn, void* pUtilisateur) {
    if (pCompilateur) pCompilateur->SetLocaliseur(pfn, pUtilisateur);
}

void xmlSchemaSetURI(CCompilateurSchemaXML* pCompilateur, const xmlChar* pszURI) {
    if (pCompilateur) pCompilateur->SetURI(pszURI);
}
