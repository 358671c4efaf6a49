/*
 * Collects the schemas of a WSDL description, either elements lent by the WSDL tree or whole
 * documents it takes over, and compiles them into loaded schemas that answer look-ups. Schemas are
 * queued first; discovery then wraps the lent elements, links them by namespace, picks the roots
 * and compiles each root with everything it reaches, starting over when an import had to be added.
 * Look-ups, lists and saving work on the loaded schemas, so they come after discovery. Reinit
 * undoes it all and must run while the WSDL tree is still alive, since lent elements are handed
 * back to it.
 */
#include "xml/wsdl/GestionSchemasWSDL.h"

#include <libxml/uri.h>
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "base/abi/ICallBackWSDLPatcher.h"
#include "base/errors/XError.h"
#include "base/platform/UTF8.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/XYStringArray.h"
#include "xml/schema/DocumentXSD.h"
#include "xml/wsdl/DocumentWSDL.h"
#include "xml/wsdl/ModeleWSDL.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {
// The text of an attribute's first text or CDATA child (pointing into the
// tree), or null.
const char* pszValeurAttribut(xmlNodePtr pElement, const char* pszNom) {
    // Compares local names only, so a prefixed attribute of the same name matches too.
    for (xmlAttrPtr a = pElement ? pElement->properties : nullptr; a; a = a->next)
        if (std::strcmp(reinterpret_cast<const char*>(a->name), pszNom) == 0) {
            for (xmlNodePtr t = a->children; t; t = t->next)
                if (t->type == XML_TEXT_NODE || t->type == XML_CDATA_SECTION_NODE)
                    return reinterpret_cast<const char*>(t->content);
            // An attribute with an empty value has no text child, so it reads as absent.
            return nullptr;
        }
    return nullptr;
}

// Scans the children because comments or processing instructions may stand before the root
// element.
xmlNodePtr pRacine(xmlDocPtr pDoc) {
    for (xmlNodePtr p = pDoc ? pDoc->children : nullptr; p; p = p->next)
        if (p->type == XML_ELEMENT_NODE) return p;
    return nullptr;
}

// The 180-character schema that imports the SOAP 1.1 encoding schema from its
// namespace URI, with its terminating zero.
constexpr char szSCHEMA_SOAP_ENCODING[] =
    "<schema xmlns=\"http://www.w3.org/2001/XMLSchema\"><import namespace=\"http://schemas.xmlsoap.org/soap/"
    "encoding/\" schemaLocation=\"http://schemas.xmlsoap.org/soap/encoding/\"/></schema>";
static_assert(sizeof szSCHEMA_SOAP_ENCODING == 181);
}  // namespace

// The schema parser copies the document it compiles and reads the documents
// of the dependencies as they are. A lent element keeps its siblings and
// sees its ancestors' declarations only through its parent, which neither a
// copy nor a document of its own keeps; so each lent element is compiled and
// served from a standalone copy that carries every declaration in scope. The
// copies live as long as the schemas loaded from them (the parser's
// components point into them).
namespace {
// Returns a document the caller must free, or null when an allocation fails. The source element is
// left untouched.
xmlDocPtr pCopieCompilation(xmlNodePtr pElement, xmlDocPtr pDocPrete) {
    xmlDocPtr pCopie = xmlNewDoc(BAD_CAST "1.0");
    if (!pCopie) return nullptr;
    xmlNodePtr pRac = xmlDocCopyNode(pElement, pCopie, 1);
    if (!pRac) {
        xmlFreeDoc(pCopie);
        return nullptr;
    }
    xmlDocSetRootElement(pCopie, pRac);
    // Declarations of the ancestors that the element does not shadow.
    for (xmlNodePtr p = pElement->parent; p && p->type == XML_ELEMENT_NODE; p = p->parent)
        for (xmlNsPtr ns = p->nsDef; ns; ns = ns->next) {
            // The walk goes from the nearest ancestor outwards, so a prefix already found is the
            // element's own or a closer one and wins. Copying the nodes does not bring along
            // prefixes used only inside attribute values, such as type="tns:X"; without this loop
            // they could not be resolved.
            if (xmlSearchNs(pCopie, pRac, ns->prefix)) continue;
            xmlNewNs(pRac, ns->href, ns->prefix);
        }
    // Keeps the base against which relative schema locations are resolved.
    if (pDocPrete && pDocPrete->URL) pCopie->URL = xmlStrdup(pDocPrete->URL);
    return pCopie;
}
}  // namespace

// Stores only the pointer; the element stays in the WSDL tree and is wrapped when discovery
// starts.
void CGestionSchemasWSDL::AjouteSchema(xmlNodePtr pElement) {
    if (pElement) m_tabEnAttente.push_back(pElement);
}

// Takes ownership of the document, which Reinit frees. The target namespace is kept as a pointer
// into that tree, so it is valid no longer than the document.
void CGestionSchemasWSDL::AjouteSchema(xmlDocPtr pDoc, const std::wstring& sAdresse) {
    if (!pDoc) return;
    CDocXMLForXSD st;
    st.pDoc = pDoc;
    st.sAdresse = sAdresse;
    st.bProprietaire = true;
    st.pszTargetNamespace = pszValeurAttribut(pRacine(pDoc), "targetNamespace");
    m_tabSchemas.push_back(std::move(st));
}

// Gives each queued element a shell document, so that lent and owned schemas can be handled alike
// through an xmlDocPtr.
void CGestionSchemasWSDL::__InitTabDocumentsXML() {
    for (xmlNodePtr pNoeud : m_tabEnAttente) {
        if (!pNoeud || !pNoeud->doc) continue;
        xmlDocPtr pDoc = xmlNewDoc(BAD_CAST "1.0");
        if (!pDoc) continue;
        // The element becomes the document's first child without leaving its
        // parent; the document shares the WSDL's dictionary.
        pDoc->children = pDoc->last = pNoeud;
        // Strings in the nodes may belong to the dictionary, so the shell must use the same one.
        // The extra reference balances the one xmlFreeDoc drops.
        if (pNoeud->doc->dict) {
            pDoc->dict = pNoeud->doc->dict;
            xmlDictReference(pDoc->dict);
        }
        // Recorded before xmlSetTreeDoc changes the element's doc pointer, which Reinit needs to
        // restore.
        m_tabDocsPretes.push_back({pDoc, pNoeud, pNoeud->doc});
        xmlSetTreeDoc(pNoeud, pDoc);
        if (!m_sAdresseBase.empty()) pDoc->URL = xmlStrdup(BAD_CAST m_sAdresseBase.c_str());
        CDocXMLForXSD st;
        st.pDoc = pDoc;
        st.pszTargetNamespace = pszValeurAttribut(pNoeud, "targetNamespace");
        m_tabSchemas.push_back(std::move(st));
    }
    m_tabEnAttente.clear();
}

// Turns imports that give no location into dependencies between the collected schemas, matched on
// the exact target namespace. An imported schema stops being a root, as it will be compiled with
// its importer.
void CGestionSchemasWSDL::__DecouvreImports() {
    for (size_t i = 0; i < m_tabSchemas.size(); ++i) {
        xmlNodePtr pRac = pRacine(m_tabSchemas[i].pDoc);
        for (xmlNodePtr p = pRac ? pRac->children : nullptr; p; p = p->next) {
            if (p->type != XML_ELEMENT_NODE || std::strcmp(reinterpret_cast<const char*>(p->name), "import") != 0)
                continue;
            // An import with a location needs no match among the collected schemas.
            if (xmlHasProp(p, BAD_CAST "schemaLocation")) continue;
            const char* pszNS = pszValeurAttribut(p, "namespace");
            if (!pszNS || !*pszNS) continue;
            // The SOAP encoding schema gets its own namespace URI as location. This is written
            // into the tree itself, so a later pass sees the location and skips the import.
            if (std::strcmp(pszNS, szXSD_NAMESPACE_SOAP_ENC) == 0) {
                xmlAttrPtr a = xmlHasProp(p, BAD_CAST "namespace");
                xmlSetNsProp(p, a ? a->ns : nullptr, BAD_CAST "schemaLocation", BAD_CAST szXSD_NAMESPACE_SOAP_ENC);
                continue;
            }
            // The first schema with that namespace wins. If schemas 0 and 1 both target "urn:a"
            // and schema 2 imports it, only 0 becomes a dependency and 1 stays a root. A match on
            // the importing schema itself ends the search without a link.
            for (size_t j = 0; j < m_tabSchemas.size(); ++j) {
                const char* pszCible = m_tabSchemas[j].pszTargetNamespace;
                if (!pszCible || std::strcmp(pszCible, pszNS) != 0) continue;
                if (j != i) {
                    auto& tab = m_tabSchemas[i].tabDependances;
                    if (std::find(tab.begin(), tab.end(), j) == tab.end()) tab.push_back(j);
                    m_tabSchemas[j].bImporte = true;
                    m_tabSchemas[j].bRacine = false;
                }
                break;
            }
        }
    }
}

// Extends the root's direct dependencies to all those reached through them, using a stack instead
// of recursion. With 0 importing 1, 1 importing 2 and 2 importing 0, root 0 ends with the list 1,
// 2: the link back to the root is dropped, and the check for entries already listed makes cycles
// end.
void CGestionSchemasWSDL::__InitDepandancesIteratif(size_t r) {
    CDocXMLForXSD& clRacine = m_tabSchemas[r];
    clRacine.bAtteint = true;
    std::vector<size_t> pile;
    for (size_t d : clRacine.tabDependances)
        if (d != r) {
            m_tabSchemas[d].bAtteint = true;
            pile.push_back(d);
        }
    while (!pile.empty()) {
        const size_t n = pile.back();
        pile.pop_back();
        for (size_t d : std::vector<size_t>(m_tabSchemas[n].tabDependances)) {
            auto& tab = m_tabSchemas[r].tabDependances;
            if (d == r || std::find(tab.begin(), tab.end(), d) != tab.end()) continue;
            m_tabSchemas[d].bAtteint = true;
            tab.push_back(d);
            pile.push_back(d);
        }
    }
}

// Starts from the schemas nobody imports.
void CGestionSchemasWSDL::_InitDepandancesRacines() {
    for (size_t i = 0; i < m_tabSchemas.size(); ++i)
        if (!m_tabSchemas[i].bImporte) __InitDepandancesIteratif(i);
    // What is still unreached lies on, or behind, a cycle without an outside importer. If 0 and 1
    // import each other, neither is a root after the first loop; here 0 is promoted and reaches 1,
    // so 1 is not compiled a second time as a root.
    for (size_t i = 0; i < m_tabSchemas.size(); ++i)
        if (!m_tabSchemas[i].bAtteint) {
            m_tabSchemas[i].bRacine = true;
            __InitDepandancesIteratif(i);
        }
}

// Each call for a lent schema makes a new copy, so one shared by two roots is copied twice. Copies
// are kept for _LibereCharges; null means the copy failed.
xmlDocPtr CGestionSchemasWSDL::_pDocCompilation(size_t i) {
    CDocXMLForXSD& st = m_tabSchemas[i];
    if (st.bProprietaire) return st.pDoc;
    xmlDocPtr pCopie = pCopieCompilation(pRacine(st.pDoc), st.pDoc);
    if (pCopie) m_tabCopies.push_back(pCopie);
    return pCopie;
}

// Compiles every root, going on after a failure so that the others still load. Returns true when
// an import was added to a failing schema, which means discovery must be run again.
bool CGestionSchemasWSDL::_bChargeSchemasRacine(CXError* pclErreur) {
    bool bNouvellePasse = false;
    for (size_t i = 0; i < m_tabSchemas.size(); ++i) {
        if (!m_tabSchemas[i].bRacine) continue;
        auto* pclSchema = new CDocumentXSD();
        // Dependencies must be registered before the root is opened, since compiling it uses them.
        for (size_t d : m_tabSchemas[i].tabDependances) {
            xmlDocPtr pDep = _pDocCompilation(d);
            if (pDep) pclSchema->AjouteDependance_V2(pDep, BAD_CAST m_tabSchemas[d].pszTargetNamespace);
        }
        CXError clLocale(&gstMyModuleInfo4);
        xmlDocPtr pDoc = _pDocCompilation(i);
        if (pDoc && pclSchema->bOuvreNoeudXML_V2(pDoc, m_sAdresseBase.c_str(), &clLocale)) {
            m_tabCharges.push_back(pclSchema);
            continue;
        }
        // The missing-import repair.
        xmlNodePtr pRac = pRacine(m_tabSchemas[i].pDoc);
        // The import is added to the collected tree, not to the copy just compiled, so that the
        // next pass can see and link it.
        const char* pszCible = m_tabSchemas[i].pszTargetNamespace;
        xmlNsPtr pNsXSD = pRac ? xmlSearchNsByHref(pRac->doc, pRac, BAD_CAST szXSD_NAMESPACE_XSD) : nullptr;
        for (const std::string& sNS : pclSchema->tabImportsManquants()) {
            // A schema may not import its own target namespace, so only a different one is added,
            // except for SOAP encoding, which is accepted in any case. A schema without a target
            // namespace therefore gets only the SOAP encoding import.
            const bool bAutre = pszCible && strcasecmp(pszCible, sNS.c_str()) != 0;
            const bool bEncodage = strcasecmp(sNS.c_str(), szXSD_NAMESPACE_SOAP_ENC) == 0;
            if (!(bAutre || bEncodage) || !pNsXSD) continue;
            bool bPresent = false;
            for (xmlNodePtr p = pRac->children; p && !bPresent; p = p->next) {
                if (p->type != XML_ELEMENT_NODE || std::strcmp(reinterpret_cast<const char*>(p->name), "import") != 0)
                    continue;
                const char* psz = pszValeurAttribut(p, "namespace");
                bPresent = psz && sNS == psz;
            }
            // A namespace already imported is not added again. This also bounds the retries, as
            // each further pass needs at least one new import.
            if (bPresent) continue;
            xmlNodePtr pImport = xmlNewDocNode(pRac->doc, pNsXSD, BAD_CAST "import", nullptr);
            if (!pImport) continue;
            xmlNewProp(pImport, BAD_CAST "namespace", BAD_CAST sNS.c_str());
            // XML Schema wants imports ahead of the declarations, hence the first position.
            if (pRac->children)
                xmlAddPrevSibling(pRac->children, pImport);
            else
                xmlAddChild(pRac, pImport);
            bNouvellePasse = true;
        }
        // Released only now because the list of missing imports belongs to it.
        pclSchema->ReleaseRef();
        if (pclErreur) {
            // The general error is set once; the details of each failing root are attached below
            // it.
            if (!pclErreur->bEstErreur()) pclErreur->SetUserError(&gstMyModuleInfo4, kWSDL_ERR_SCHEMAS);
            if (clLocale.bEstErreur()) pclErreur->__AddSubError(&clLocale, 0, 0);
        }
    }
    return bNouvellePasse;
}

void CGestionSchemasWSDL::_LibereCharges() {
    // Schemas go first, because their components point into the copies freed next.
    for (CDocumentXSD* p : m_tabCharges) p->ReleaseRef();
    m_tabCharges.clear();
    for (xmlDocPtr p : m_tabCopies) xmlFreeDoc(p);
    m_tabCopies.clear();
}

// Drops every result of the pass, including roots that loaded, but keeps the imports added to the
// trees. The dependency lists must be emptied because they were extended to indirect ones, and a
// former root may now be imported.
void CGestionSchemasWSDL::_ReinitDecouverte() {
    for (CDocXMLForXSD& st : m_tabSchemas) {
        st.bRacine = true;
        st.bImporte = false;
        st.bAtteint = false;
        st.tabDependances.clear();
    }
    _LibereCharges();
}

// Repeats link, root choice and compilation until a pass adds no import.
void CGestionSchemasWSDL::LanceDecouverteSchemasV2(CXError* pclErreur) {
    __InitTabDocumentsXML();
    std::unique_ptr<CXError> pclPremiere;
    for (;;) {
        __DecouvreImports();
        _InitDepandancesRacines();
        if (!_bChargeSchemasRacine(pclErreur)) break;
        // Keeps the error of the first pass, met before any import was added. If a later pass
        // succeeds, the caller sees no error; if the last one still fails, this first error is
        // reported instead of its own.
        if (!pclPremiere && pclErreur) pclPremiere = std::make_unique<CXError>(&gstMyModuleInfo4, *pclErreur);
        if (pclErreur) pclErreur->RAZ();
        _ReinitDecouverte();
    }
    if (pclErreur && pclErreur->bEstErreur() && pclPremiere) {
        pclErreur->RAZ();
        pclErreur->Copy(pclPremiere.get());
    }
}

// The base address given here must be set before discovery, which copies it into the shell
// documents and passes it to the schema parser.
void CGestionSchemasWSDL::Reinit(const char* pszAdresseBase) {
    m_tabEnAttente.clear();
    _LibereCharges();
    // Lent elements go back to the WSDL tree before their documents are freed.
    for (const STDocPrete& st : m_tabDocsPretes) {
        xmlSetTreeDoc(st.pNoeud, st.pDocOrigine);
        // Detached so that xmlFreeDoc does not free nodes that belong to the WSDL tree.
        st.pDoc->children = st.pDoc->last = nullptr;
        xmlFreeDoc(st.pDoc);
    }
    m_tabDocsPretes.clear();
    for (CDocXMLForXSD& st : m_tabSchemas)
        if (st.bProprietaire) xmlFreeDoc(st.pDoc);
    m_tabSchemas.clear();
    m_bSOAPEncoding = false;
    m_sAdresseBase = pszAdresseBase ? pszAdresseBase : "";
}

// Tries the loaded schemas, then, if bPredefini is set, the predefined types, and last the SOAP
// encoding schema, loaded on first need.
ITypeXSD* CGestionSchemasWSDL::piTrouveType(const char* pszNom, const char* pszURI, int bPredefini) {
    if (!pszNom || !*pszNom) return nullptr;
    for (;;) {
        for (CDocumentXSD* p : m_tabCharges)
            if (ITypeXSD* pi = p->piTrouveType(pszNom, pszURI)) return pi;
        if (!bPredefini) return nullptr;
        // Types of the 1999 namespace are looked up as their current counterparts.
        if (pszURI && strcasecmp(pszURI, szWSDL_NAMESPACE_XSD_1999) == 0) pszURI = szXSD_NAMESPACE_XSD;
        if (ITypeXSD* pi = CDocumentXSD::s_piGetTypePredefini(pszNom, pszURI)) return pi;
        if (m_bSOAPEncoding || !pszURI || std::strcmp(pszURI, szXSD_NAMESPACE_SOAP_ENC) != 0) return nullptr;
        // Set before loading, so a failed load is not tried again and the loop runs at most twice.
        // For a SOAP encoding type, the first round loads the schema and the second finds the type
        // in it.
        m_bSOAPEncoding = true;
        auto* pcl = new CDocumentXSD();
        CXError clLocale(&gstMyModuleInfo4);
        if (!pcl->bOuvreContenu(szSCHEMA_SOAP_ENCODING, sizeof szSCHEMA_SOAP_ENCODING, &clLocale,
                                CDocumentXSD::eFLAG_SOAP_ENCODING, nullptr)) {
            pcl->ReleaseRef();
            return nullptr;
        }
        m_tabCharges.push_back(pcl);
        bPredefini = 1;
    }
}

// The first loaded schema that knows the name answers, so load order decides between duplicates.
IElementXSD* CGestionSchemasWSDL::piTrouveElement(const char* pszNom, const char* pszURI, int) {
    if (!pszNom || !*pszNom) return nullptr;
    for (CDocumentXSD* p : m_tabCharges)
        if (IElementXSD* pi = p->piTrouveElement(pszNom, pszURI)) return pi;
    return nullptr;
}

namespace {
// Finds a name without a namespace, but only if it is unambiguous across all schemas. A second
// match, or a schema reporting several of its own, gives null, and references already obtained are
// released. A single match is returned with its reference.
template <class I, class F>
I* pUnique(const std::vector<CDocumentXSD*>& tab, const char* pszNom, F f) {
    if (!pszNom || !*pszNom) return nullptr;
    I* piTrouve = nullptr;
    for (CDocumentXSD* p : tab) {
        int bAmbigu = 0;
        I* pi = f(p, pszNom, bAmbigu);
        if (pi && piTrouve) {
            pi->ReleaseRef();
            piTrouve->ReleaseRef();
            return nullptr;
        }
        if (!pi && bAmbigu) {
            if (piTrouve) piTrouve->ReleaseRef();
            return nullptr;
        }
        if (pi) piTrouve = pi;
    }
    return piTrouve;
}
}  // namespace

ITypeXSD* CGestionSchemasWSDL::piGetUniqueType(const char* pszNom) {
    return pUnique<ITypeXSD>(m_tabCharges, pszNom,
                             [](CDocumentXSD* p, const char* n, int& b) { return p->piGetUniqueType(n, b); });
}
IElementXSD* CGestionSchemasWSDL::piGetUniqueElement(const char* pszNom) {
    return pUnique<IElementXSD>(m_tabCharges, pszNom,
                                [](CDocumentXSD* p, const char* n, int& b) { return p->piGetUniqueElement(n, b); });
}

void CGestionSchemasWSDL::GetListeSchemasWSDL(CITTableauRelease<IDocumentXSD, IDocumentXSD>& tab) {
    for (CDocumentXSD* p : m_tabCharges) tab.Ajoute(p);
}

// Lists the imports of the loaded schemas, then the addresses of the documents added with one.
// Lent elements have no address and are not listed.
void CGestionSchemasWSDL::GetListeImports(CXYStringArray<wchar_t>* ptab) {
    for (CDocumentXSD* p : m_tabCharges) p->GetListeImports(ptab);
    auto* pi = dynamic_cast<IRemplitCollectionChaine*>(ptab);
    if (!pi) return;
    for (const CDocXMLForXSD& st : m_tabSchemas)
        if (!st.sAdresse.empty()) pi->vbAjoute(st.sAdresse.c_str(), 0);
}

namespace {
// Forwards everything to the caller's patcher and remembers the new
// location given for each location as parsed (UTF-8).
struct CPatcherRelais final : ICallBackWSDLPatcher {
    explicit CPatcherRelais(ICallBackWSDLPatcher& r) : clPatcher(r) {}
    void vReserve0() override {}
    void vNotifieOperation(int n, IOperationWSDL* pi) override { clPatcher.vNotifieOperation(n, pi); }
    const wchar_t* vpszGetAdressePort() override { return clPatcher.vpszGetAdressePort(); }
    bool vbDocument(IDocumentXML* pi, const wchar_t* psz, eTypeFichier e, CXError* pclErreur) override {
        return clPatcher.vbDocument(pi, psz, e, pclErreur);
    }
    void vLocalisation(const wchar_t* psz, eTypeFichier e, CXYString<wchar_t>* ps) override {
        // The caller's patcher runs first, as the text it leaves in ps is the new location to
        // remember.
        clPatcher.vLocalisation(psz, e, ps);
        tabLocations[sUTF8(psz)] = sUTF8(ps ? ps->pszGet() : nullptr);
    }
    static std::string sUTF8(const wchar_t* psz) {
        if (!psz) return {};
        std::string s(static_cast<size_t>(UTF8_nEncodedLength(psz, -1) + 1), '\0');
        const int n = UTF8_nEncode(psz, -1, s.data(), static_cast<int>(s.size()));
        // The encoder's count is taken to include the terminating zero, which the string must not
        // hold. A count of zero or less gives an empty text.
        s.resize(n > 0 ? static_cast<size_t>(n - 1) : 0);
        return s;
    }
    ICallBackWSDLPatcher& clPatcher;
    std::unordered_map<std::string, std::string> tabLocations;
};
}  // namespace

// Stops at the first schema that cannot be saved, before any location in the WSDL tree is changed.
bool CGestionSchemasWSDL::bSauveXSDs(ICallBackWSDLPatcher& clPatcher, CXError* pclErreur) {
    CPatcherRelais clRelais(clPatcher);
    for (CDocumentXSD* p : m_tabCharges)
        if (!p->bSauveXSD(clRelais, pclErreur)) return false;
    // The schema parser rewrites the imports of the copies it compiled: the
    // new locations are written into the lent elements too, so that the
    // saved WSDL names the saved schema files.
    for (const STDocPrete& st : m_tabDocsPretes)
        for (xmlNodePtr p = st.pNoeud->children; p; p = p->next) {
            if (p->type != XML_ELEMENT_NODE || std::strcmp(reinterpret_cast<const char*>(p->name), "import") != 0)
                continue;
            xmlChar* pszLocation = xmlGetNoNsProp(p, BAD_CAST "schemaLocation");
            if (!pszLocation) continue;
            // The relay's keys are locations as parsed, so the attribute is resolved against the
            // base first. With base "dir/s.wsdl", "t.xsd" is looked up as "dir/t.xsd"; if the
            // patcher answered "t_1.xsd", that becomes the attribute's value.
            xmlChar* pszURI =
                xmlBuildURI(pszLocation, m_sAdresseBase.empty() ? nullptr : BAD_CAST m_sAdresseBase.c_str());
            if (pszURI) {
                auto it = clRelais.tabLocations.find(reinterpret_cast<const char*>(pszURI));
                if (it != clRelais.tabLocations.end() && it->second != reinterpret_cast<const char*>(pszLocation))
                    xmlSetProp(p, BAD_CAST "schemaLocation", BAD_CAST it->second.c_str());
            }
            xmlFree(pszURI);
            xmlFree(pszLocation);
        }
    return true;
}

// Reaches only the schemas loaded at the time of the call, so discovery must have run before.
void CGestionSchemasWSDL::SetElementEnMemoire(CElementEnMemoire* pcl) {
    for (CDocumentXSD* p : m_tabCharges) p->SetElementEnMemoire(pcl);
}
