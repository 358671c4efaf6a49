/*
 * Reads a WSDL file into tables of messages, port types, bindings, services and policies, and
 * answers look-ups by name over them. Each opening parses the XML into m_clDocument, then walks
 * the root's children, recording references between objects as qualified names; a second pass
 * resolves them once everything has been read. Imported WSDL files become further documents of the
 * same class, opened recursively and searched after the document's own tables. The libxml2 tree is
 * kept and edited in place when a patcher is given, so that saving writes the changed addresses.
 * Objects are counted, and look-ups differ in whether they hand a reference to the caller.
 */
#include "xml/wsdl/DocumentWSDL.h"

#include <libxml/uri.h>
#include <strings.h>

#include <cstring>

#include "base/abi/ICallBackWSDLPatcher.h"
#include "base/errors/XError.h"
#include "base/platform/UTF8.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/XYStringArray.h"
#include "base/text/STRLocale.h"
#include "base/values/Any.h"
#include "xml/contenu/DescriptionImportWS.h"
#include "xml/gestion/GestionnaireXML.h"
#include "xml/schema/DocumentXSD.h"
#include "xml/schema/ElementEnMemoire.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {
std::wstring sLarge(const char* psz) {
    // A null string gives an empty one, which lets attribute values be passed without a test.
    if (!psz) return {};
    const int n = UTF8_nDecodedLength(psz, -1);
    std::wstring s(static_cast<size_t>(n > 0 ? n : 1), L'\0');
    const int m = UTF8_nDecode(psz, -1, s.data(), n);
    // The converted length counts the terminating zero, which is dropped here: "abc" converts to 4
    // units and the string is cut to 3.
    s.resize(m > 0 ? static_cast<size_t>(m - 1) : 0);
    return s;
}
std::string sUTF8(const wchar_t* psz) {
    if (!psz) return {};
    // Mirror of sLarge, with the same count that includes the terminating zero.
    const int n = UTF8_nEncodedLength(psz, -1);
    std::string s(static_cast<size_t>(n > 0 ? n : 1), '\0');
    const int m = UTF8_nEncode(psz, -1, s.data(), n);
    s.resize(m > 0 ? static_cast<size_t>(m - 1) : 0);
    return s;
}
bool bCommenceSansCasse(const std::string& s, const char* pszPrefixe) {
    const size_t n = std::strlen(pszPrefixe);
    return s.size() >= n && strncasecmp(s.c_str(), pszPrefixe, n) == 0;
}

// The local name of an element against a WSDL name: the first letter exact,
// the rest without regard to case.
bool bNomWSDL(xmlNodePtr p, const char* pszNom) {
    if (!p || p->type != XML_ELEMENT_NODE || !p->name) return false;
    const char* psz = reinterpret_cast<const char*>(p->name);
    // "porttype" matches "portType" but "PortType" does not. The test of psz[0] stops an empty
    // name before psz + 1 is read.
    return psz[0] == pszNom[0] && psz[0] && strcasecmp(psz + 1, pszNom + 1) == 0;
}
// Like the other two name tests, this looks at the local name and ignores the namespace: an
// operation element of WSDL and one of SOAP both match "operation".
bool bNomSansCasse(xmlNodePtr p, const char* pszNom) {
    return p && p->type == XML_ELEMENT_NODE && p->name && strcasecmp(reinterpret_cast<const char*>(p->name), pszNom) == 0;
}
bool bNomExact(xmlNodePtr p, const char* pszNom) {
    return p && p->type == XML_ELEMENT_NODE && p->name && std::strcmp(reinterpret_cast<const char*>(p->name), pszNom) == 0;
}

// An attribute by its local name, whatever its namespace.
struct CAttribut {
    xmlChar* psz = nullptr;
    // xmlGetProp returns a copy, or null when the attribute is missing; this object owns the copy,
    // so c() is valid no longer than the object.
    CAttribut(xmlNodePtr p, const char* pszNom) : psz(xmlGetProp(p, BAD_CAST pszNom)) {}
    ~CAttribut() { xmlFree(psz); }
    CAttribut(const CAttribut&) = delete;
    CAttribut& operator=(const CAttribut&) = delete;
    const char* c() const { return reinterpret_cast<const char*>(psz); }
    bool bPresent() const { return psz != nullptr; }
    // An attribute written as name="" is present but empty; callers pick the test according to
    // whether an empty value still means something.
    bool bNonVide() const { return psz && *psz; }
};

// The text of a documentation element: the content of its first child when
// that is a text node.
std::string sDocumentation(xmlNodePtr pElement) {
    for (xmlNodePtr p = pElement->children; p; p = p->next)
        if (bNomWSDL(p, "documentation")) {
            xmlNodePtr t = p->children;
            // The first documentation element settles the answer, even when it is empty or begins
            // with another kind of node: the result is then an empty string.
            return t && t->type == XML_TEXT_NODE && t->content ? reinterpret_cast<const char*>(t->content) : "";
        }
    return {};
}

// The bytes of a file of an import description, unpacked first when the
// description stored them packed.
const unsigned char* pContenuFichier(const CFichierImport& cl, CKVBuffer& clTampon, unsigned& nTaille) {
    // Stands in for missing data, so that the parser gets a readable address along with a size of
    // 0.
    static const unsigned char cVide = 0;
    const CKVBuffer* pcl = &cl.m_clContenu;
    if (pcl->bEstPacke()) {
        // The unpacked bytes live in the caller's buffer, which must therefore stay alive until
        // the returned pointer has been used. The description's own copy remains packed.
        const_cast<CKVBuffer*>(pcl)->GetAll(&clTampon);
        pcl = &clTampon;
    }
    nTaille = static_cast<unsigned>(pcl->nGetSize());
    return pcl->pbyGetData() ? pcl->pbyGetData() : &cVide;
}

xmlNodePtr pRacineDoc(xmlDocPtr pDoc) {
    // Comments and processing instructions may precede the root, so the first child is not enough.
    // A null document gives a null root.
    for (xmlNodePtr p = pDoc ? pDoc->children : nullptr; p; p = p->next)
        if (p->type == XML_ELEMENT_NODE) return p;
    return nullptr;
}

// Hooks shared by all documents, for a client class this code handles by pointer alone. They are
// null until s_SetGestionClientWS runs, hence the test before each call.
CDocumentWSDL::PFNClientWS gpfnAddRefClient = nullptr;
CDocumentWSDL::PFNClientWS gpfnReleaseClient = nullptr;
CDocumentWSDL::PFNServiceClientWS gpfnServiceClient = nullptr;
}  // namespace

// ---- Addresses ----

std::string CDocumentWSDL::s_NormaliseURI(const std::wstring& sAdresse) {
    // Produces the form kept in m_sAdresse, used as the base for imports and compared to detect
    // import cycles. For example "C:\my docs\a.wsdl" becomes "C:/my%20docs/a.wsdl".
    std::string s = sUTF8(sAdresse.c_str());
    for (char& c : s)
        if (c == '\\') c = '/';
    // A web address may already hold escapes, so spaces alone are replaced; escaping it in full
    // would turn an existing "%2F" into "%252F".
    if (bCommenceSansCasse(s, "http://") || bCommenceSansCasse(s, "https://")) {
        std::string r;
        for (char c : s) r += c == ' ' ? std::string("%20") : std::string(1, c);
        return r;
    }
    // The characters of the second argument are left as they are, which keeps drive letters,
    // separators and query parts readable. Null signals a failure, and the unescaped text is then
    // used.
    xmlChar* p = xmlURIEscapeStr(BAD_CAST s.c_str(), BAD_CAST ":/?_.#&;=");
    std::string r = p ? reinterpret_cast<const char*>(p) : s;
    xmlFree(p);
    return r;
}

// Goes from the escaped form back to the one used to look for a file. A web address gets its
// spaces back and keeps its other escapes: "a%20b%2Fc" becomes "a b%2Fc".
std::wstring CDocumentWSDL::s_AdresseRecherche(const char* pszURI) {
    const std::string s = pszURI ? pszURI : "";
    if (bCommenceSansCasse(s, "http://") || bCommenceSansCasse(s, "https://")) {
        std::wstring w = sLarge(s.c_str());
        std::wstring r;
        for (size_t i = 0; i < w.size(); ++i) {
            if (w.compare(i, 3, L"%20") == 0) {
                r += L' ';
                // Together with the loop's own increment this passes the three characters of
                // "%20".
                i += 2;
            } else {
                r += w[i];
            }
        }
        return r;
    }
    // A length of 0 means the whole string. Other addresses are unescaped in full, so the disk
    // sees the real file name.
    char* p = xmlURIUnescapeString(s.c_str(), 0, nullptr);
    std::wstring r = sLarge(p ? p : s.c_str());
    xmlFree(p);
    return r;
}

// ---- Life ----

CDocumentWSDL::CDocumentWSDL() = default;

CDocumentWSDL::~CDocumentWSDL() { _Libere(); }

// The tables are emptied first, while the imports and schemas their objects were initialised
// against still exist.
void CDocumentWSDL::_Libere() {
    m_tabServices.Vide();
    m_tabBindings.Vide();
    m_tabPortTypes.Vide();
    m_tabMessages.Vide();
    // Points into the libxml2 tree and owns nothing, so forgetting it is enough.
    m_pDocumentation = nullptr;
    if (m_pclImports) m_pclImports->ReleaseRef();
    m_pclImports = nullptr;
    m_clSchemas.Reinit(nullptr);
    std::vector<CClientWS*> tab;
    // The member list is empty before the first release, so a release that comes back to this
    // document finds no pointer to a client already gone.
    tab.swap(m_tabClients);
    for (CClientWS* p : tab)
        if (gpfnReleaseClient) gpfnReleaseClient(p);
    m_tabPolicies.clear();
}

// A cached document is counted twice over: on its cache entry, for the holders outside the cache,
// and on its own counter.
int CDocumentWSDL::AddRef() {
    if (m_pclElementEnMemoire) m_pclElementEnMemoire->AddRefExterne();
    return CAddRefRelease::AddRef();
}
int CDocumentWSDL::ReleaseRef() {
    // The entry is told first, because the document's own release may destroy this object and the
    // member could no longer be read.
    if (m_pclElementEnMemoire) m_pclElementEnMemoire->ReleaseRefExterne();
    return CAddRefRelease::Release();
}

void CDocumentWSDL::SetElementEnMemoire(CElementEnMemoire* pcl) {
    m_pclElementEnMemoire = pcl;
    m_clSchemas.SetElementEnMemoire(pcl);
}

// ---- Opening ----

bool CDocumentWSDL::bOuvreContenu(const CDescriptionImportSchema* pclDescription, CXError* pclErreur,
                                  ICallBackWSDLPatcher* piPatcher, unsigned nFlags) {
    // Returns without setting an error; the caller has to supply one.
    if (!pclDescription) return false;
    // Borrowed for the time of the opening: imports are looked up in it first, and _bOuvre drops
    // it once the import has run.
    m_pclDescription = pclDescription;
    m_piPatcher = piPatcher;
    m_sAdresse = s_NormaliseURI(pclDescription->m_clFichier.m_sURI.pszGet() ? pclDescription->m_clFichier.m_sURI.pszGet()
                                                                             : L"");
    // Must outlive the parse below, since the bytes may have been unpacked into it.
    CKVBuffer clTampon;
    unsigned nTaille = 0;
    const unsigned char* p = pContenuFichier(pclDescription->m_clFichier, clTampon, nTaille);
    if (!m_clDocument.bOuvreContenu(p, nTaille, nullptr, nullptr, pclErreur, 4, nullptr))
        return false;
    // Set before _bOuvre, whose import steps read the flags.
    m_nFlags = nFlags;
    return _bOuvre(pclErreur);
}

bool CDocumentWSDL::bOuvreContenu(const void* pContenu, int nTaille, CXError* pclErreur, unsigned nFlags) {
    // Without an address the document has no base, so a relative import location is taken as
    // written.
    return bOuvreContenu(pContenu, nTaille, nullptr, pclErreur, nullptr, nFlags);
}

bool CDocumentWSDL::bOuvreContenu(const void* pContenu, int nTaille, const wchar_t* pszAdresse, CXError* pclErreur,
                                  ICallBackWSDLPatcher* piPatcher, unsigned nFlags) {
    m_sAdresse = pszAdresse && *pszAdresse ? s_NormaliseURI(pszAdresse) : std::string();
    m_piPatcher = piPatcher;
    // A null pointer or a negative size is treated as empty content, and the parser is left to
    // judge it.
    if (!pContenu || nTaille < 0) nTaille = 0;
    static const unsigned char cVide = 0;
    if (!m_clDocument.bOuvreContenu(pContenu ? static_cast<const unsigned char*>(pContenu) : &cVide,
                                    static_cast<unsigned>(nTaille), nullptr, nullptr, pclErreur, 4, nullptr))
        return false;
    m_nFlags = nFlags;
    return _bOuvre(pclErreur);
}

// Opens an imported document whose XML the importer has already parsed in order to look at its
// root.
bool CDocumentWSDL::bOuvreDependance(CXMLDocumentMosa& clDocument, const CDescriptionImportSchema* pclDescription,
                                     const wchar_t* pszAdresse, CXError* pclErreur, ICallBackWSDLPatcher* piPatcher,
                                     unsigned nFlags) {
    m_pclDescription = pclDescription;
    m_piPatcher = piPatcher;
    m_sAdresse = pszAdresse && *pszAdresse ? s_NormaliseURI(pszAdresse) : std::string();
    // The tree moves into this document instead of being parsed a second time; the importer's
    // object gives it up.
    m_clDocument.TakeOwnerShip(&clDocument);
    // The added flag lets a file without any service succeed, as one that holds just messages or
    // port types is a normal import.
    m_nFlags = nFlags | eOUVRE_DEPENDANCE;
    return _bOuvre(pclErreur);
}

bool CDocumentWSDL::bOuvre_Test(const char* pszChemin) {
    if (!pszChemin || !m_clDocument.bOuvre_Test(pszChemin, false, false, 0)) return false;
    // The path is decoded as UTF-8, then normalised like any address, so relative imports start
    // from the file's folder.
    m_sAdresse = s_NormaliseURI(sLarge(pszChemin));
    CXError clLocale(&gstMyModuleInfo4);
    return _bOuvre(&clLocale);
}

bool CDocumentWSDL::_bOuvre(CXError* pclErreur) {
    xmlNodePtr pRacine = pRacineDoc(m_clDocument.pstGetDoc());
    // Looks for a declaration of the 1999 schema namespace in scope on the root and refuses the
    // document before anything is imported. A missing root passes through, as _bImportContenuWSDL
    // reports it.
    if (pRacine && xmlSearchNsByHref(pRacine->doc, pRacine, BAD_CAST szWSDL_NAMESPACE_XSD_1999)) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kWSDL_ERR_SCHEMA_1999);
        return false;
    }
    const bool b = _bImportContenuWSDL(pclErreur);
    // Both pointers belong to the caller and may die after the opening, so they are not kept
    // beyond the import that needed them.
    m_pclDescription = nullptr;
    m_piPatcher = nullptr;
    return b;
}

STNomQualifieWSDL CDocumentWSDL::_s_bDecouvreNS(xmlNodePtr pElement, const char* pszValeur) const {
    STNomQualifieWSDL st;
    const char* psz = pszValeur ? pszValeur : "";
    const char* pszDeuxPoints = std::strchr(psz, ':');
    // With tns bound to "urn:x", "tns:Stock" gives the name "Stock" and the URI "urn:x". A plain
    // "Stock", or a value starting with a colon, is taken whole and placed in the document's
    // target namespace, which must have been read by then.
    if (pszDeuxPoints && pszDeuxPoints != psz) {
        const std::string sPrefixe(psz, pszDeuxPoints);
        st.sNom = pszDeuxPoints + 1;
        // The search climbs from the given element, so callers pass the element that bears the
        // attribute: a prefix may be declared there and not on the root. An unknown prefix leaves
        // the URI empty.
        xmlNsPtr ns = xmlSearchNs(pElement->doc, pElement, BAD_CAST sPrefixe.c_str());
        if (ns && ns->href) {
            st.sURI = reinterpret_cast<const char*>(ns->href);
            st.bAvecNS = true;
        }
    } else {
        st.sNom = psz;
        st.sURI = m_sNSCible;
        st.bAvecNS = m_bAvecNSCible;
    }
    return st;
}

bool CDocumentWSDL::_bImportContenuWSDL(CXError* pclErreur) {
    // The schema collection gets the document's address before any schema is added to it.
    m_clSchemas.Reinit(m_sAdresse.c_str());
    xmlNodePtr pRacine = pRacineDoc(m_clDocument.pstGetDoc());
    if (!pRacine) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kWSDL_ERR_SANS_RACINE);
        return false;
    }
    CAttribut clCible(pRacine, "targetNamespace");
    // Kept apart from the string so that a missing targetNamespace can be told from an empty one.
    m_bAvecNSCible = false;
    m_sNSCible.clear();
    if (clCible.bPresent()) {
        xmlNsPtr ns = xmlSearchNsByHref(pRacine->doc, pRacine, clCible.psz);
        // When no prefix is bound to the target namespace, one is declared on the root, which
        // changes the tree. m_pNSCible then refers to a real declaration.
        if (!ns) ns = xmlNewNs(pRacine, clCible.psz, BAD_CAST "__tns__");
        m_pNSCible = ns;
        m_sNSCible = clCible.c();
        m_bAvecNSCible = true;
    }
    // Elements are taken in document order. Most references are stored as names, so a port type
    // may come before its messages; a binding's policy references, however, are looked up at once
    // among the policies read so far.
    for (xmlNodePtr p = pRacine->children; p; p = p->next) {
        if (p->type != XML_ELEMENT_NODE) continue;
        if (bNomWSDL(p, "Policy"))
            _ImportPolicy(p);
        else if (bNomWSDL(p, "binding"))
            _ImportBinding(p);
        else if (bNomWSDL(p, "documentation")) {
            // Kept as a node of the tree, not copied, and just when the caller asked for
            // documentation.
            if (m_nFlags & eOUVRE_DOCUMENTATION) m_pDocumentation = p;
        } else if (bNomWSDL(p, "import"))
            _ImportImport(p);
        else if (bNomWSDL(p, "message"))
            _ImportMessage(p);
        else if (bNomWSDL(p, "portType"))
            _ImportPortType(p);
        else if (bNomWSDL(p, "service"))
            _ImportService(p);
        else if (bNomWSDL(p, "types")) {
            // A types element may hold several schemas, and each one is added.
            for (xmlNodePtr s = p->children; s; s = s->next)
                if (bNomSansCasse(s, "schema")) m_clSchemas.AjouteSchema(s);
        }
    }
    return _bConstruitWSDL(pclErreur);
}

void CDocumentWSDL::_ImportPortType(xmlNodePtr pElement) {
    CAttribut clNom(pElement, "name");
    // Nothing can refer to a port type without a name, so it is left out.
    if (!clNom.bPresent()) return;
    auto* pclPortType = new CPortTypeWSDL(clNom.c(), m_sNSCible.c_str(), m_bAvecNSCible);
    // The table takes the new object over, which lets the raw pointer be used for the rest of the
    // method.
    m_tabPortTypes.Ajoute(pclPortType);
    for (xmlNodePtr p = pElement->children; p; p = p->next) {
        if (!bNomSansCasse(p, "operation")) continue;
        CAttribut clNomOp(p, "name");
        if (!clNomOp.bPresent()) continue;
        COperationWSDL* pclOperation = pclPortType->pclAjouteOperation(clNomOp.c());
        if (m_nFlags & eOUVRE_DOCUMENTATION) pclOperation->SetDocumentation(sDocumentation(p));
        for (xmlNodePtr es = p->children; es; es = es->next) {
            // Other children, such as fault, are passed over.
            if (!bNomSansCasse(es, "input") && !bNomSansCasse(es, "output")) continue;
            CAttribut clMessage(es, "message");
            if (!clMessage.bNonVide()) continue;
            CAttribut clNomES(es, "name");
            // xmlGetProp compares local names, so the attribute is found whatever prefix it
            // carries.
            CAttribut clAction(es, "Action");
            // The element's own name, input or output, tells the operation which side the message
            // belongs to.
            pclOperation->AjouteES(_s_bDecouvreNS(es, clMessage.c()), reinterpret_cast<const char*>(es->name),
                                   clNomES.c(), clAction.c());
        }
        // The patcher is told once the operation has its inputs and outputs, and before the local
        // reference is given back.
        if (m_piPatcher) m_piPatcher->vNotifieOperation(0, pclOperation);
        pclOperation->ReleaseRef();
    }
}

void CDocumentWSDL::_ImportBinding(xmlNodePtr pElement) {
    CAttribut clNom(pElement, "name");
    CAttribut clType(pElement, "type");
    // The type names the port type this binding implements; without it, or without a name, the
    // binding has no use.
    if (!clNom.bPresent() || !clType.bPresent()) return;
    auto* pclBinding =
        new CBindingWSDL(clNom.c(), m_sNSCible.c_str(), m_bAvecNSCible, _s_bDecouvreNS(pElement, clType.c()));
    m_tabBindings.Ajoute(pclBinding);
    for (xmlNodePtr p = pElement->children; p; p = p->next) {
        if (bNomWSDL(p, "PolicyReference")) {
            CAttribut clURI(p, "URI");
            if (CPolicyWSDL* pclPolicy = pclGetPolicy(clURI.c())) {
                // A policy can switch addressing on but not off, so an earlier UsingAddressing
                // element keeps its effect. The MTOM flag, in contrast, is set afresh from each
                // policy found.
                if (pclPolicy->pclGetAssertion(this, CPolicyAssertionWSDL::eUSING_ADDRESSING))
                    pclBinding->m_bWSAddressing = 1;
                pclBinding->m_bMTOM =
                    pclPolicy->pclGetAssertion(this, CPolicyAssertionWSDL::eOPTIMIZED_MIME_SERIALIZATION) ? 1 : 0;
            }
        } else if (bNomWSDL(p, "UsingAddressing")) {
            CAttribut clRequis(p, "required");
            // Presence alone does not decide: the value of required does, so "false" clears the
            // flag.
            pclBinding->m_bWSAddressing = CBindingWSDL::s_bGetValeurBooleen(clRequis.c()) ? 1 : 0;
        } else if (bNomWSDL(p, "binding")) {
            // The nested binding element says how messages travel, and its namespace tells SOAP
            // 1.1, SOAP 1.2 and HTTP apart. It must be recorded before eGetTransport is asked.
            pclBinding->SetMoyenDeTransport(p->ns ? reinterpret_cast<const char*>(p->ns->href) : nullptr);
            const int e = pclBinding->eGetTransport();
            if (e == CBindingWSDL::eTRANSPORT_SOAP11 || e == CBindingWSDL::eTRANSPORT_SOAP12) {
                CAttribut clTransport(p, "transport");
                CAttribut clStyle(p, "style");
                pclBinding->SetTransport_SOAP(clTransport.c());
                pclBinding->SetStyle_SOAP(clStyle.c());
            } else if (e == CBindingWSDL::eTRANSPORT_HTTP) {
                CAttribut clVerbe(p, "verb");
                pclBinding->SetVerbe_HTTP(clVerbe.c());
            }
        } else if (bNomWSDL(p, "operation")) {
            CAttribut clNomOp(p, "name");
            if (!clNomOp.bPresent()) continue;
            CEnveloppeOperationWSDL* pclEnveloppe = pclBinding->pclAjouteEnveloppeOperation(clNomOp.c());
            for (xmlNodePtr f = p->children; f; f = f->next) {
                // A nested operation element is the transport's own one, which carries the SOAP
                // action.
                if (bNomSansCasse(f, "operation")) {
                    CAttribut clAction(f, "soapAction");
                    pclEnveloppe->SetSoapAction(sLarge(clAction.c()));
                    CAttribut clStyle(f, "style");
                    // An absent or empty style makes no call, so the envelope keeps the style it
                    // had.
                    if (clStyle.bNonVide()) pclEnveloppe->SetStyle(clStyle.c());
                } else if (bNomSansCasse(f, "input") || bNomSansCasse(f, "output")) {
                    CAttribut clNomES(f, "name");
                    CEnveloppeEntreeSortieWSDL* pclES =
                        pclEnveloppe->pclAjouteES(reinterpret_cast<const char*>(f->name), clNomES.c());
                    for (xmlNodePtr b = f->children; b; b = b->next) {
                        if (bNomSansCasse(b, "body")) {
                            CAttribut clUse(b, "use");
                            if (clUse.bNonVide()) pclES->SetTypeUse(clUse.c());
                            CAttribut clNS(b, "namespace");
                            // For encoded use, the namespace and encoding style are handed over
                            // even when missing. For any other use, a namespace counts just when
                            // it is not empty: use="literal" with namespace="urn:x" takes the
                            // second branch.
                            if (clUse.bPresent() && strcasecmp(clUse.c(), "encoded") == 0) {
                                CAttribut clStyle(b, "encodingStyle");
                                pclES->SetParametreUseEncode(clNS.c(), clStyle.c());
                            } else if (clNS.bNonVide()) {
                                pclES->SetParametreEntreeSortieLiteral(clNS.c());
                            }
                            CAttribut clParts(b, "parts");
                            if (clParts.bNonVide()) pclES->SetParties(clParts.c());
                        } else if (bNomSansCasse(b, "header")) {
                            CAttribut clMessage(b, "message");
                            CAttribut clPart(b, "part");
                            // The header's message may be one that no port type operation
                            // mentions, so it gets its own qualified name, resolved from the
                            // header element.
                            CEnveloppeHeaderWSDL* pclHeader =
                                pclES->pclAjouteHeaderEntreeSortie(_s_bDecouvreNS(b, clMessage.c()), clPart.c());
                            CAttribut clUse(b, "use");
                            if (clUse.bNonVide()) pclHeader->SetTypeUse(clUse.c());
                            if (pclES->eGetUse() == CEnveloppeEntreeSortieWSDL::eUSE_ENCODED) {
                                CAttribut clNS(b, "namespace");
                                CAttribut clStyle(b, "encodingStyle");
                                pclHeader->SetParametreUseEncode(clNS.c(), clStyle.c());
                            }
                            // The pclAjoute calls return a reference for the caller. It is given
                            // back here, and likewise for the input or output and the envelope
                            // below, while the parent keeps its own.
                            pclHeader->ReleaseRef();
                        }
                    }
                    pclES->ReleaseRef();
                }
            }
            pclEnveloppe->ReleaseRef();
        }
    }
}

void CDocumentWSDL::_ImportMessage(xmlNodePtr pElement) {
    CAttribut clNom(pElement, "name");
    if (!clNom.bPresent()) return;
    // Null tells the message that the document has no target namespace; port types and bindings
    // receive a separate flag for this.
    auto* pclMessage = new CMessageWSDL(clNom.c(), m_bAvecNSCible ? m_sNSCible.c_str() : nullptr);
    m_tabMessages.Ajoute(pclMessage);
    const bool bDoc = (m_nFlags & eOUVRE_DOCUMENTATION) != 0;
    // Read once, as a fallback for the parts that have no documentation of their own.
    const std::string sDocMessage = bDoc ? sDocumentation(pElement) : std::string();
    for (xmlNodePtr p = pElement->children; p; p = p->next) {
        if (!bNomSansCasse(p, "part")) continue;
        std::string sDoc = bDoc ? sDocumentation(p) : std::string();
        CAttribut clType(p, "type");
        CAttribut clNomPartie(p, "name");
        CAttribut clElement(p, "element");
        CPartieMessageWSDL* pclPartie = nullptr;
        // A type wins over an element, but needs a part name. name="p" type="xsd:int" takes this
        // branch; element="tns:Stock" alone takes the next one, where the name may be missing. A
        // part with neither is skipped.
        if (clType.bNonVide() && clNomPartie.bNonVide())
            pclPartie = pclMessage->pclAjoutePartie(clNomPartie.c(), clElement.c(), clType.c(), _s_bDecouvreNS(p, clType.c()));
        else if (clElement.bNonVide())
            pclPartie = pclMessage->pclAjoutePartie(clNomPartie.c(), clElement.c(), nullptr,
                                                    _s_bDecouvreNS(p, clElement.c()));
        if (!pclPartie) continue;
        pclPartie->SetDocumentation(sDoc.empty() ? sDocMessage : sDoc);
        pclPartie->ReleaseRef();
    }
}

void CDocumentWSDL::_ImportService(xmlNodePtr pElement) {
    CAttribut clNom(pElement, "name");
    auto* pclService = new CServiceWSDL(clNom.c());
    // Counts towards the check in _bConstruitWSDL, which wants at least one service left in the
    // main document.
    m_tabServices.Ajoute(pclService);
    for (xmlNodePtr p = pElement->children; p; p = p->next) {
        if (!bNomSansCasse(p, "port")) continue;
        CAttribut clBinding(p, "binding");
        // A port without a binding gives no way to call the service and is skipped.
        if (!clBinding.bNonVide()) continue;
        const STNomQualifieWSDL st = _s_bDecouvreNS(p, clBinding.c());
        xmlNodePtr pAdresse = nullptr;
        // Stops at the first address element, whatever its namespace, so SOAP and HTTP addresses
        // are read alike.
        for (xmlNodePtr a = p->children; a && !pAdresse; a = a->next)
            if (bNomExact(a, "address")) pAdresse = a;
        std::wstring sAdresse;
        if (pAdresse) {
            CAttribut clLocation(pAdresse, "location");
            sAdresse = sLarge(clLocation.c());
            if (m_piPatcher) {
                if (const wchar_t* psz = m_piPatcher->vpszGetAdressePort()) {
                    sAdresse = psz;
                    // The patcher's address goes into the tree as well as into the port, so the
                    // saved document and the one in memory agree. xmlSetProp copies the value, so
                    // the temporary string may die at once.
                    xmlSetProp(pAdresse, BAD_CAST "location", BAD_CAST sUTF8(psz).c_str());
                }
            }
        }
        CAttribut clNomPort(p, "name");
        pclService->AjoutePort(clNomPort.c(), st, sAdresse);
    }
}

bool CDocumentWSDL::_bOuvreXMLDependance(const std::wstring& sAdresse, CXMLDocumentMosa& clDocument) {
    // Errors stay local: an import that cannot be read is skipped and does not fail the document.
    CXError clLocale(&gstMyModuleInfo4);
    // A description carries its dependencies with it, so it is asked first. When it holds the
    // file, its answer is final, and the disk is not tried even if the parse fails.
    if (m_pclDescription)
        if (const CFichierImport* pcl = m_pclDescription->pclGetDependanceParURI(sAdresse.c_str())) {
            CKVBuffer clTampon;
            unsigned nTaille = 0;
            const unsigned char* p = pContenuFichier(*pcl, clTampon, nTaille);
            return clDocument.bOuvreContenu(p, nTaille, nullptr, nullptr, &clLocale, 4, nullptr);
        }
    CAny clValeur;
    clValeur.SetPSTRX(sAdresse.c_str());
    CAny clContenu;
    CXYString<wchar_t> sOrigine;
    // The source is left to be guessed, as the address may name a file or a web resource.
    if (!CGestionnaireXML::s_bRecupereContenu(clValeur, IGestionnaireXML::eSourceXML_Devine, nullptr, nullptr, clContenu,
                                              &sOrigine, &clLocale, IContenuInitialise::eOUVERTURE_DISQUE))
        return false;
    STManipAUB st{};
    clContenu.nGetManipAUB(&st);
    unsigned long nTaille = 0;
    // These bytes belong to clContenu, which stays alive until the parse has returned.
    const unsigned char* p = st.pbyGetContenuUtile(nTaille);
    static const unsigned char cVide = 0;
    return clDocument.bOuvreContenu(p ? p : &cVide, static_cast<unsigned>(nTaille), nullptr, nullptr, &clLocale, 4,
                                    nullptr);
}

void CDocumentWSDL::_ImportImport(xmlNodePtr pElement) {
    CAttribut clLocation(pElement, "location");
    CAttribut clNS(pElement, "namespace");
    // Both attributes must be present, but may be empty.
    if (!clLocation.bPresent() || !clNS.bPresent()) return;
    // A location that does not resolve against the document's address is
    // skipped like any import that cannot be read.
    xmlChar* pszURI = xmlBuildURI(clLocation.psz, m_sAdresse.empty() ? nullptr : BAD_CAST m_sAdresse.c_str());
    if (!pszURI) return;
    // The description and the content source are searched with the plain form, not with the
    // escaped URI built above.
    const std::wstring sAdresse = s_AdresseRecherche(reinterpret_cast<const char*>(pszURI));
    xmlFree(pszURI);
    if (sAdresse.empty()) return;
    // A document being opened further up the chain of imports (itself
    // included) is not opened again: a cycle of imports would never end.
    const std::string sNormalise = s_NormaliseURI(sAdresse);
    // Two limits end the recursion: an address already open up the chain, and a depth of
    // kPROFONDEUR_IMPORTS for chains whose addresses all differ. Only importers are compared, so a
    // file imported by two sibling documents is opened once for each.
    int nProfondeur = 0;
    for (const CDocumentWSDL* p = this; p; p = p->m_pclImporteur, ++nProfondeur)
        if (nProfondeur >= kPROFONDEUR_IMPORTS || p->m_sAdresse == sNormalise) return;
    // The main file of the description is not imported again from one of its dependencies.
    if (m_pclDescription && m_pclDescription->m_clFichier.m_sURI.pszGet() &&
        STR_nCompareW(sAdresse.c_str(), m_pclDescription->m_clFichier.m_sURI.pszGet(), 3) == 0)
        return;
    // The file is parsed before its kind is known; its root then decides who receives the tree.
    CXMLDocumentMosa clImporte;
    if (!_bOuvreXMLDependance(sAdresse, clImporte)) return;
    xmlNodePtr pRacine = pRacineDoc(clImporte.pstGetDoc());
    if (!pRacine) return;
    // A root without a namespace yields an empty URI, which matches neither kind below.
    const char* pszURIRacine = pRacine->ns ? reinterpret_cast<const char*>(pRacine->ns->href) : "";
    const char* pszNomRacine = reinterpret_cast<const char*>(pRacine->name);
    if (std::strcmp(pszNomRacine, "schema") == 0 && std::strcmp(pszURIRacine, szXSD_NAMESPACE_XSD) == 0) {
        // An import may name a schema directly. The schema collection then takes the tree over,
        // with the address it came from.
        m_clSchemas.AjouteSchema(clImporte.pstGiveOwnerShip(), sAdresse);
        return;
    }
    if (std::strcmp(pszNomRacine, "definitions") != 0 || std::strcmp(pszURIRacine, szXSD_NAMESPACE_WSDL) != 0) return;
    auto* pclImporte = new CDocumentWSDL();
    // Links the chain that the cycle test walks. It is cut again after the opening, because the
    // imported document may outlive its importer.
    pclImporte->m_pclImporteur = this;
    CXError clLocale(&gstMyModuleInfo4);
    const bool bOuvert = pclImporte->bOuvreDependance(clImporte, m_pclDescription, sAdresse.c_str(), &clLocale,
                                                      m_piPatcher, m_nFlags);
    pclImporte->m_pclImporteur = nullptr;
    if (bOuvert) {
        // Created with the first import that opens, hence the null tests wherever m_pclImports is
        // used.
        if (!m_pclImports) m_pclImports = new CTabImportWSDL();
        // The final 1 makes the entry take its own reference. The release at the end of the method
        // thus leaves the document to the table, or destroys it when the opening failed.
        m_pclImports->AjouteImport(pclImporte, CImportWSDL::eIMPORT_WSDL, clNS.c(), 1);
        if (m_piPatcher) {
            CXYString<wchar_t> sNouvelle;
            m_piPatcher->vLocalisation(sAdresse.c_str(), ICallBackWSDLPatcher::eFICHIER_WSDL_IMPORTE, &sNouvelle);
            // The import element is rewritten with the location chosen by the patcher, so the
            // saved file points to the saved copy of its dependency.
            xmlSetProp(pElement, BAD_CAST "location", BAD_CAST sUTF8(sNouvelle.pszGet() ? sNouvelle.pszGet() : L"").c_str());
        }
    }
    pclImporte->ReleaseRef();
}

void CDocumentWSDL::_ImportPolicy(xmlNodePtr pElement) {
    CAttribut clId(pElement, "Id");
    // A policy is reached by its identifier, so one without it could not be referred to.
    if (!clId.bNonVide()) return;
    auto* pclPolicy = new CPolicyWSDL(clId.c());
    m_tabPolicies.emplace_back(pclPolicy);
    _ImportFilsPolicy(pclPolicy, pElement);
}

// Each nested container becomes the target of the next call, so the objects mirror the XML:
// ExactlyOne holding All holding UsingAddressing gives an assertion two containers down. An
// unknown element is passed over together with its children.
void CDocumentWSDL::_ImportFilsPolicy(CPolicyContentWSDL* pclConteneur, xmlNodePtr pElement) {
    for (xmlNodePtr p = pElement->children; p; p = p->next) {
        if (bNomExact(p, "Policy")) {
            CAttribut clId(p, "id");
            _ImportFilsPolicy(pclConteneur->AddPolicy(clId.c() ? clId.c() : ""), p);
        } else if (bNomExact(p, "All")) {
            _ImportFilsPolicy(pclConteneur->AddPolicyAll(), p);
        } else if (bNomExact(p, "ExactlyOne")) {
            _ImportFilsPolicy(pclConteneur->AddPolicyExactlyOne(), p);
        } else if (bNomExact(p, "PolicyReference")) {
            CAttribut clURI(p, "URI");
            pclConteneur->AddPolicyReference(clURI.c());
        } else if (bNomExact(p, "UsingAddressing")) {
            pclConteneur->AddAssertion(new CPolicyAssertionWSDL(CPolicyAssertionWSDL::eUSING_ADDRESSING));
        } else if (bNomExact(p, "OptimizedMimeSerialization")) {
            pclConteneur->AddAssertion(new CPolicyAssertionWSDL(CPolicyAssertionWSDL::eOPTIMIZED_MIME_SERIALIZATION));
        }
    }
}

namespace {
template <class T, class F>
void InitialiseListe(CTabRefWSDL<T>& tab, CXError* pclErreur, F f) {
    // Runs from the end so that a removal does not move the items still to come: with three items,
    // removing index 1 leaves index 0 in place. An empty table ends at once, as the test comes
    // before the decrement.
    for (size_t i = tab.size(); i-- > 0;) {
        // A fresh error for each item keeps one failure from being mistaken for the next one's. A
        // failing item is removed and reported, and the loop goes on.
        CXError clLocale(&gstMyModuleInfo4);
        if (!f(tab[i], &clLocale)) {
            tab.Supprime(i);
            ReporteErreurWSDL(pclErreur, clLocale);
        }
    }
}
}  // namespace

bool CDocumentWSDL::_bConstruitWSDL(CXError* pclErreur) {
    // The order follows the references: message parts name schema types, operations name messages,
    // bindings name port types and ports name bindings. Each kind is therefore initialised after
    // those it points to.
    m_clSchemas.LanceDecouverteSchemasV2(pclErreur);
    InitialiseListe(m_tabMessages, pclErreur, [this](CMessageWSDL* p, CXError* e) { return p->bInitialise(this, e); });
    InitialiseListe(m_tabPortTypes, pclErreur, [this](CPortTypeWSDL* p, CXError* e) { return p->bInitialise(this, e); });
    InitialiseListe(m_tabBindings, pclErreur, [this](CBindingWSDL* p, CXError* e) { return p->bInitialise(this, e); });
    InitialiseListe(m_tabServices, pclErreur, [this](CServiceWSDL* p, CXError* e) { return p->bInitialise(this, e); });
    // Tested after the initialisation, so a document whose services were all removed as faulty
    // fails as well. Dependencies are exempt.
    if (!m_tabServices.empty() || (m_nFlags & eOUVRE_DEPENDANCE)) return true;
    // An error reported earlier is kept, as it is closer to the cause than the lack of a service.
    if (pclErreur && !pclErreur->bEstErreur()) pclErreur->SetUserError(&gstMyModuleInfo4, kWSDL_ERR_SANS_SERVICE);
    return false;
}

// ---- Look-ups ----

namespace {
template <class T>
T* pTrouve(const CTabRefWSDL<T>& tab, const char* pszNom, const char* pszURI) {
    for (T* p : tab)
        if (p->bCompare(pszNom, pszURI)) {
            // The reference is for the caller, who must release it.
            p->AddRef();
            return p;
        }
    return nullptr;
}
template <class T>
T* pAvecRef(T* p) {
    if (p) p->AddRef();
    return p;
}
}  // namespace

// The document's own table comes first, so it wins over an import that has the same name. The
// import table answers without a reference, so one is added there; either way the caller gets one
// to release. Port types and messages follow the same rule.
CBindingWSDL* CDocumentWSDL::pclTrouveBinding(const char* pszNom, const char* pszURI) {
    if (CBindingWSDL* p = pTrouve(m_tabBindings, pszNom, pszURI)) return p;
    return m_pclImports ? pAvecRef(m_pclImports->pclTrouveBinding(pszNom, pszURI)) : nullptr;
}
CPortTypeWSDL* CDocumentWSDL::pclTrouvePortType(const char* pszNom, const char* pszURI) {
    if (CPortTypeWSDL* p = pTrouve(m_tabPortTypes, pszNom, pszURI)) return p;
    return m_pclImports ? pAvecRef(m_pclImports->pclTrouvePortType(pszNom, pszURI)) : nullptr;
}
CMessageWSDL* CDocumentWSDL::pclTrouveMessage(const char* pszNom, const char* pszURI) {
    if (CMessageWSDL* p = pTrouve(m_tabMessages, pszNom, pszURI)) return p;
    return m_pclImports ? pAvecRef(m_pclImports->pclTrouveMessage(pszNom, pszURI)) : nullptr;
}
// Compares the name alone, without a namespace or regard to case, and does not look into the
// imports. A null name finds nothing.
CServiceWSDL* CDocumentWSDL::pclTrouveService(const char* pszNom) {
    for (CServiceWSDL* p : m_tabServices)
        if (pszNom && strcasecmp(p->sGetNom().c_str(), pszNom) == 0) return pAvecRef(p);
    return nullptr;
}
// Gives null when there are several services as well as when there is none, since no choice could
// be made.
CServiceWSDL* CDocumentWSDL::pclGetUniqueService() {
    return m_tabServices.size() == 1 ? pAvecRef(m_tabServices[0]) : nullptr;
}
// Unlike the look-ups above, no reference is added here. bPredefini reaches the document's own
// schemas; the imports are asked with 0.
ITypeXSD* CDocumentWSDL::piTrouveType(const char* pszNom, const char* pszURI, int bPredefini) {
    if (ITypeXSD* pi = m_clSchemas.piTrouveType(pszNom, pszURI, bPredefini)) return pi;
    return m_pclImports ? m_pclImports->piTrouveType(pszNom, pszURI) : nullptr;
}
IElementXSD* CDocumentWSDL::piTrouveElement(const char* pszNom, const char* pszURI, int n) {
    if (IElementXSD* pi = m_clSchemas.piTrouveElement(pszNom, pszURI, n)) return pi;
    return m_pclImports ? m_pclImports->piTrouveElement(pszNom, pszURI) : nullptr;
}
CPolicyWSDL* CDocumentWSDL::pclGetPolicy(const char* pszReference) {
    // Each policy is asked in reading order and the first answer is taken. The result is borrowed
    // from the document.
    for (auto& p : m_tabPolicies)
        if (CPolicyWSDL* pcl = p->pclGetPolicy(pszReference)) return pcl;
    return nullptr;
}

// ---- Lists ----

const char* CDocumentWSDL::vpszGetTargetNamespaceRacine() const {
    xmlNodePtr pRacine = pRacineDoc(m_clDocument.pstGetDoc());
    if (!pRacine) return nullptr;
    xmlAttrPtr a = xmlHasProp(pRacine, BAD_CAST "targetNamespace");
    // Points into the tree, with no copy to free, so it is valid as long as the document and its
    // attribute. An empty attribute has no child node and gives null, like a missing one.
    return a && a->children && a->children->content ? reinterpret_cast<const char*>(a->children->content) : nullptr;
}

void CDocumentWSDL::GetListeSchemasWSDL(CITTableauRelease<IDocumentXSD, IDocumentXSD>& tab) {
    m_clSchemas.GetListeSchemasWSDL(tab);
    if (m_pclImports) m_pclImports->GetListeSchemasWSDL(tab);
}
// The caller receives a new table, filled with this document's schemas and then those of its
// imports at every depth.
ITTableau<IDocumentXSD*>* CDocumentWSDL::piGetEnumerateurSchema() {
    auto* pcl = new CITTableauRelease<IDocumentXSD, IDocumentXSD>();
    GetListeSchemasWSDL(*pcl);
    return pcl;
}
void CDocumentWSDL::GetListeImports(CXYStringArray<wchar_t>* ptab) {
    m_clSchemas.GetListeImports(ptab);
    if (m_pclImports) m_pclImports->GetListeImports(ptab);
}

// ---- Global clients ----

void CDocumentWSDL::s_SetGestionClientWS(PFNClientWS pfnAddRef, PFNClientWS pfnRelease, PFNServiceClientWS pfnService) {
    // To be called before clients are added: without the hooks, the lists hold bare pointers that
    // nothing counts.
    gpfnAddRefClient = pfnAddRef;
    gpfnReleaseClient = pfnRelease;
    gpfnServiceClient = pfnService;
}
CClientWS* CDocumentWSDL::pclGetClientWSGlobal(CServiceWSDL* pclService) {
    for (CClientWS* p : m_tabClients)
        if (gpfnServiceClient && gpfnServiceClient(p) == pclService) return p;
    return nullptr;
}
void CDocumentWSDL::AjouteClientWSGlobal(CClientWS* pclClient) {
    if (!pclClient) return;
    if (gpfnAddRefClient) gpfnAddRefClient(pclClient);
    m_tabClients.push_back(pclClient);
}
void CDocumentWSDL::GetListeClientWSGlobal(std::vector<CClientWS*>* ptab, int bVide) {
    for (CClientWS* p : m_tabClients) {
        // The caller's reference is taken before the list gives up its own below. A client held by
        // this list alone goes from 1 to 2 and back to 1, and never reaches zero on the way.
        if (gpfnAddRefClient) gpfnAddRefClient(p);
        if (ptab) ptab->push_back(p);
    }
    if (!bVide) return;
    std::vector<CClientWS*> tab;
    // As in _Libere, the list is emptied before any release runs.
    tab.swap(m_tabClients);
    for (CClientWS* p : tab)
        if (gpfnReleaseClient) gpfnReleaseClient(p);
}

// ---- Saving ----

bool CDocumentWSDL::_bSauveWSDLs(ICallBackWSDLPatcher& clPatcher, CXError* pclErreur, int eTypeFichier) {
    // Dependencies are saved before the document that refers to them, and the first failure stops
    // the whole chain.
    if (!m_clSchemas.bSauveXSDs(clPatcher, pclErreur)) return false;
    if (m_pclImports && !m_pclImports->bSauveWSDLs(clPatcher, pclErreur)) return false;
    const std::wstring sAdresse = sLarge(m_sAdresse.c_str());
    // The patcher receives the live tree, including the port addresses and import locations
    // changed during the opening.
    return clPatcher.vbDocument(&m_clDocument, sAdresse.c_str(), static_cast<ICallBackWSDLPatcher::eTypeFichier>(eTypeFichier),
                                pclErreur);
}
bool CDocumentWSDL::vbSauveWSDLs(ICallBackWSDLPatcher& clPatcher, CXError* pclErreur) {
    return _bSauveWSDLs(clPatcher, pclErreur, ICallBackWSDLPatcher::eFICHIER_WSDL);
}
// The save is the same as for the main document; the file type alone tells the patcher that this
// one was imported.
bool CDocumentWSDL::bSauveWSDLDependances(ICallBackWSDLPatcher& clPatcher, CXError* pclErreur) {
    return _bSauveWSDLs(clPatcher, pclErreur, ICallBackWSDLPatcher::eFICHIER_WSDL_IMPORTE);
}

// ---- Imports ----

CImportWSDL::CImportWSDL(CDocumentWSDL* pclDocument, eTypeImportWSDL eType, const char* pszNS, int bReference)
    : m_pclDocument(pclDocument), m_eType(eType), m_bReference(bReference), m_sNS(pszNS ? pszNS : "") {
    // An entry made without a reference merely borrows the document. The destructor tests the same
    // flag, so it gives back exactly what was taken here.
    if (m_bReference && m_pclDocument) m_pclDocument->AddRef();
}
CImportWSDL::~CImportWSDL() {
    if (m_bReference && m_pclDocument) m_pclDocument->ReleaseRef();
}

void CTabImportWSDL::AjouteImport(CDocumentWSDL* pclDocument, CImportWSDL::eTypeImportWSDL eType, const char* pszNS,
                                  int bReference) {
    m_tab.Ajoute(new CImportWSDL(pclDocument, eType, pszNS, bReference));
}

namespace {
template <class T, class F>
T* pParNamespace(const CTabRefWSDL<CImportWSDL>& tab, const char* pszNS, F f) {
    for (CImportWSDL* p : tab) {
        // The namespace is the one written on the import element, with null treated as empty. If a
        // matching import lacks the object, the next one is tried.
        if (p->sGetNS() != (pszNS ? pszNS : "")) continue;
        if (T* pcl = f(p->pclGetDocument())) {
            // The object stays alive through its document's table, and the document through its
            // import entry. CDocumentWSDL adds a reference again for its own callers.
            pcl->ReleaseRef();  // the table answers without a reference
            return pcl;
        }
    }
    return nullptr;
}
}  // namespace

CBindingWSDL* CTabImportWSDL::pclTrouveBinding(const char* pszNom, const char* pszNS) {
    // The document called here searches its own imports in turn with the same namespace, so a
    // deeper object is found when each import on the way declares it.
    return pParNamespace<CBindingWSDL>(m_tab, pszNS, [&](CDocumentWSDL* d) { return d->pclTrouveBinding(pszNom, pszNS); });
}
CPortTypeWSDL* CTabImportWSDL::pclTrouvePortType(const char* pszNom, const char* pszNS) {
    return pParNamespace<CPortTypeWSDL>(m_tab, pszNS,
                                        [&](CDocumentWSDL* d) { return d->pclTrouvePortType(pszNom, pszNS); });
}
CMessageWSDL* CTabImportWSDL::pclTrouveMessage(const char* pszNom, const char* pszNS) {
    return pParNamespace<CMessageWSDL>(m_tab, pszNS, [&](CDocumentWSDL* d) { return d->pclTrouveMessage(pszNom, pszNS); });
}
// Imports are not filtered by namespace here, because a WSDL may embed schemas whose namespaces
// differ from its own.
ITypeXSD* CTabImportWSDL::piTrouveType(const char* pszNom, const char* pszNS) {
    for (CImportWSDL* p : m_tab)
        if (ITypeXSD* pi = p->pclGetDocument()->piTrouveType(pszNom, pszNS, 0)) return pi;
    return nullptr;
}
IElementXSD* CTabImportWSDL::piTrouveElement(const char* pszNom, const char* pszNS) {
    for (CImportWSDL* p : m_tab)
        if (IElementXSD* pi = p->pclGetDocument()->piTrouveElement(pszNom, pszNS, 0)) return pi;
    return nullptr;
}
void CTabImportWSDL::GetListeSchemasWSDL(CITTableauRelease<IDocumentXSD, IDocumentXSD>& tab) {
    for (CImportWSDL* p : m_tab) p->pclGetDocument()->GetListeSchemasWSDL(tab);
}

// Gives an address fit to be shown: a web address keeps its escapes other than "%20", and any
// other is unescaped in full.
std::wstring CTabImportWSDL::s_AdresseAffichage(const std::string& s) {
    if ((s.size() >= 7 && bCommenceSansCasse(s, "http://")) || (s.size() >= 8 && bCommenceSansCasse(s, "https://")))
        return CDocumentWSDL::s_AdresseRecherche(s.c_str());
    char* p = xmlURIUnescapeString(s.c_str(), 0, nullptr);
    std::wstring r = sLarge(p ? p : s.c_str());
    xmlFree(p);
    return r;
}

void CTabImportWSDL::GetListeImports(CXYStringArray<wchar_t>* ptab) {
    // The cast gives null when ptab is null or lacks this interface; nothing is then added.
    auto* pi = dynamic_cast<IRemplitCollectionChaine*>(ptab);
    for (CImportWSDL* p : m_tab) {
        // Each import is listed before the ones it brings in itself, so the result follows the
        // import tree from the top down.
        if (pi) pi->vbAjoute(s_AdresseAffichage(p->pclGetDocument()->sGetAdresse()).c_str(), 0);
        if (CTabImportWSDL* pclImports = p->pclGetDocument()->pclGetImports()) pclImports->GetListeImports(ptab);
    }
}

bool CTabImportWSDL::bSauveWSDLs(ICallBackWSDLPatcher& clPatcher, CXError* pclErreur) {
    // Each imported document saves its own dependencies first, so the recursion reaches the
    // deepest files before their importers.
    for (CImportWSDL* p : m_tab)
        if (!p->pclGetDocument()->bSauveWSDLDependances(clPatcher, pclErreur)) return false;
    return true;
}
