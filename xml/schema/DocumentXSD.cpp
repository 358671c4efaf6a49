/*
 * Compiles XML schemas with libxml2 and serves their root elements, types, import locations and
 * particles. The opening methods first empty the document and then go through _bCompile, which
 * keeps the compiler and the schema together on success and leaves the parser's messages in
 * m_sErreur. The root lists are filled on the first look-up and stay until the next load.
 * Particles for the components are kept in a registry keyed by component address, and each holds a
 * reference on the document. Reference counting also informs the cache entry, if the document has
 * one.
 */
#include "xml/schema/DocumentXSD.h"

#include <libxml/hash.h>
#include <libxml/uri.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemastypes.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/errors/XError.h"
#include "base/platform/UTF8.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/XYStringArray.h"
#include "xml/contenu/DescriptionImportWS.h"
#include "xml/libxml/AjoutsSchemaLibXML.h"
#include "xml/libxml/CompilateurSchemaXML.h"
#include "xml/libxml/SchemaInterneLibXML.h"
#include "xml/schema/ElementEnMemoire.h"
#include "xml/schema/ElementXSD.h"
#include "xml/schema/ParticuleBase.h"
#include "xml/schema/detail/OutilsSchema.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {

using kvlibxml::STBucketSchema;
using kvlibxml::STImportSchema;
using kvlibxml::STIncludeSchema;
using kvlibxml::STListeItemsSchema;
using kvlibxml::STRelationSchema;

// Both factories are null until s_SetFabriqueTypeXSD is called; up to then s_piGetTypeXSD answers
// null for every type.
PFNTypeXSDParStructure gpfnTypeParStructure = nullptr;
PFNTypeXSDParNom gpfnTypeParNom = nullptr;

// A negative n means a zero-terminated text. The length is computed first and the string sized to
// it; a length of zero or less gives an empty string.
std::wstring sVersLarge(const char* psz, int n = -1) {
    if (!psz) return {};
    if (n < 0) n = static_cast<int>(strlen(psz));
    const int nLarge = UTF8_nDecodedLength(psz, n);
    if (nLarge <= 0) return {};
    std::wstring s(static_cast<size_t>(nLarge), L'\0');
    UTF8_nDecode(psz, n, s.data(), nLarge);
    return s;
}

std::string sVersUTF8(const wchar_t* psz) {
    if (!psz) return {};
    const int n = static_cast<int>(wcslen(psz));
    const int nOctets = UTF8_nEncodedLength(psz, n);
    if (nOctets <= 0) return {};
    std::string s(static_cast<size_t>(nOctets), '\0');
    UTF8_nEncode(psz, n, s.data(), nOctets);
    return s;
}

// Both empty, or both non-empty and equal.
bool bMemeNamespace(const char* a, const char* b) {
    if (bVide(a) || bVide(b)) return bVide(a) && bVide(b);
    return strcmp(a, b) == 0;
}

bool bCommencePar(const std::string& s, const char* pszPrefixe) {
    const size_t n = strlen(pszPrefixe);
    return s.size() >= n && strncasecmp(s.c_str(), pszPrefixe, n) == 0;
}

// An array that does not offer the collection interface is left unchanged, without an error.
void AjouteLarge(CXYStringArray<wchar_t>* ptab, const std::wstring& s) {
    if (auto* pi = dynamic_cast<IRemplitCollectionChaine*>(ptab)) pi->vbAjoute(s.c_str(), 0);
}

template <class T>
void AjouteHash(xmlHashTablePtr table, std::vector<T>& tab) {
    // Entries are appended and earlier contents kept, which lets the lists gather several schemas.
    // The table stores untyped pointers, so T must be the type the table really holds. The order
    // is that of the hash scan, not of the schema text.
    if (!table) return;
    xmlHashScan(
        table, [](void* p, void* data, const xmlChar*) { static_cast<std::vector<T>*>(data)->push_back(static_cast<T>(p)); },
        &tab);
}

// The includes field is read as libxml2's internal item list, which is valid just for the known
// layout; otherwise null.
const STListeItemsSchema* pListeBuckets(xmlSchemaPtr schema) {
    return schema && kvlibxml::bDispositionConnue() ? static_cast<const STListeItemsSchema*>(schema->includes)
                                                    : nullptr;
}

// The import buckets of the schema's import table, in hash-scan order.
std::vector<const STImportSchema*> tabImports(xmlSchemaPtr schema) {
    std::vector<const STImportSchema*> tab;
    if (!schema || !schema->schemasImports || !kvlibxml::bDispositionConnue()) return tab;
    AjouteHash(static_cast<xmlHashTablePtr>(schema->schemasImports), tab);
    return tab;
}

}  // namespace

// ---- Construction and counting ----

CDocumentXSD::CDocumentXSD() = default;

CDocumentXSD::~CDocumentXSD() {
    // Every registered particle holds a reference on its document: the
    // registry is empty by now.
    _LibereSchema();
}

int CDocumentXSD::AddRef() {
    // The entry is informed as well as the document's own count, so that it can tell outside
    // references from the creating one.
    if (m_pclElementEnMemoire) m_pclElementEnMemoire->AddRefExterne();
    return ++m_nRefCount;
}

int CDocumentXSD::ReleaseRef() {
    // The entry goes first, while the reference being released still keeps the document alive. If
    // this was the last outside reference, the entry detaches itself and calls ReleaseRef again
    // for the creating one; that inner call finds no entry and cannot reach zero before the
    // decrement below.
    if (m_pclElementEnMemoire) m_pclElementEnMemoire->ReleaseRefExterne();
    const int n = --m_nRefCount;
    if (n == 0) delete this;
    return n;
}

// Counts on the cache entry alone; m_nRefCount does not move, so each call must be matched by
// ReleaseRefElementExterne and not by ReleaseRef.
void CDocumentXSD::AddRefElementExterne() {
    if (m_pclElementEnMemoire) m_pclElementEnMemoire->AddRefExterne();
}

void CDocumentXSD::ReleaseRefElementExterne() {
    if (m_pclElementEnMemoire) m_pclElementEnMemoire->ReleaseRefExterne();
}

// ---- Type particles ----

void CDocumentXSD::s_SetFabriqueTypeXSD(PFNTypeXSDParStructure pfnStructure, PFNTypeXSDParNom pfnNom) {
    gpfnTypeParStructure = pfnStructure;
    gpfnTypeParNom = pfnNom;
}

// The document may be null here, as it is for built-in types; the look-up by name below needs one.
ITypeXSD* CDocumentXSD::s_piGetTypeXSD(CDocumentXSD* pclDocument, xmlSchemaTypePtr pType) {
    return pType && gpfnTypeParStructure ? gpfnTypeParStructure(pclDocument, pType) : nullptr;
}

ITypeXSD* CDocumentXSD::s_piGetTypeXSD(CDocumentXSD* pclDocument, const char* pszNom, const char* pszNamespace) {
    return pclDocument && gpfnTypeParNom ? gpfnTypeParNom(pclDocument, pszNom, pszNamespace) : nullptr;
}

// ---- Loading ----

void CDocumentXSD::_LibereSchema() {
    m_sErreur.clear();
    _VideImportsManquant();
    // The back pointer is cleared while the schema can still be reached, before the compiler kept
    // with it goes. The root lists point into the schema and are emptied with it.
    _FixeSchema(nullptr);
    m_pCompilateur.reset();
    m_tabElementsRacine.clear();
    m_tabTypesRacine.clear();
    m_nFlags = 0;
}

void CDocumentXSD::_FixeSchema(xmlSchemaPtr pSchema) {
    // The mark is removed just when it is this document's own, so a schema marked by another
    // document is not disturbed.
    if (m_pSchema && m_pSchema->_private == this) m_pSchema->_private = nullptr;
    m_pSchema = pSchema;
    if (m_pSchema) m_pSchema->_private = this;
}

// Compiles pDoc if given, otherwise the text. bEmbarque is for schemas held inside another
// document: the localiser is installed and warnings are dropped, whereas for other loads warnings
// join the error text. On failure the members keep the emptied state and the messages stay in
// m_sErreur.
bool CDocumentXSD::_bCompile(const char* pData, int nTaille, xmlDocPtr pDoc, const std::string& sURI,
                             bool bEmbarque) {
    // The layouts the particles read are those of one libxml2 version alone.
    if (!kvlibxml::bDispositionConnue()) {
        AjouteErreur(L"The XML schemas need libxml2 2.9.14: the loaded libxml2 is another version.", -1, -1);
        return false;
    }
    auto pCompilateur = std::make_unique<CCompilateurSchemaXML>();
    pCompilateur->SetErreurs(ErreurHandlerXSD, bEmbarque ? WarningHandlerXSD : ErreurHandlerXSD, this);
    if (bEmbarque) xmlSchemaSetSchemaLocaliser(pCompilateur.get(), SchemaLocaliserEx, this);
    if (!sURI.empty()) xmlSchemaSetURI(pCompilateur.get(), BAD_CAST sURI.c_str());
    xmlSchemaPtr pSchema = pDoc ? pCompilateur->pCompileDocument(pDoc) : pCompilateur->pCompileTexte(pData, nTaille);
    // The URI string belongs to the caller while the compiler may be kept for the life of the
    // schema, so the URI is withdrawn before the compiler is stored.
    xmlSchemaSetURI(pCompilateur.get(), nullptr);
    if (!pSchema) return false;
    m_pCompilateur = std::move(pCompilateur);
    _FixeSchema(pSchema);
    return true;
}

bool CDocumentXSD::bOuvreContenu(const void* pContenu, int nTaille, CXError* pclErreur, unsigned nFlags,
                                 const wchar_t* pszURI) {
    _LibereSchema();
    // Must come after _LibereSchema, which resets the flags. Other bits of nFlags are masked out,
    // because m_nFlags also records which root lists are filled.
    m_nFlags = static_cast<uint16_t>(nFlags & eFLAG_SOAP_ENCODING);
    if (!pContenu || nTaille < 0) return false;
    // Without a URI the schema has no base location of its own.
    std::string sURI;
    if (pszURI && *pszURI) sURI = s_NormaliseURI(sVersUTF8(pszURI));
    _bCompile(static_cast<const char*>(pContenu), nTaille, nullptr, sURI, false);
    // The parser's text is data for the message, never a format.
    if (!m_pSchema && pclErreur) {
        pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_SCHEMA_INVALIDE);
        pclErreur->SetSystemErrorMessage(m_sErreur.c_str());
    }
    return m_pSchema != nullptr;
}

bool CDocumentXSD::bOuvreContenu(const CDescriptionImportSchema* pclDescription, CXError* pclErreur,
                                 unsigned nFlags) {
    if (!pclDescription) return false;
    const CKVBuffer& clContenu = pclDescription->m_clFichier.m_clContenu;
    // Stands in for a null buffer: the other overload refuses null content without filling the
    // error, while an empty text reaches the compiler and gets a message.
    static const char cVide = 0;
    const void* p = clContenu.pbyGetData() ? static_cast<const void*>(clContenu.pbyGetData()) : &cVide;
    return bOuvreContenu(p, static_cast<int>(clContenu.nGetSize()), pclErreur, nFlags,
                         pclDescription->m_clFichier.m_sURI.pszGet());
}

// The URI is used as given, not normalised, and the flags stay at zero, so SOAP encoding
// components are left out of the root lists. pDoc is not freed here, whatever the result.
bool CDocumentXSD::bOuvreNoeudXML_V2(xmlDocPtr pDoc, const char* pszURI, CXError* pclErreur) {
    _LibereSchema();
    if (!pDoc) {
        if (pclErreur) pclErreur->SetErrorNoMemory();
        return false;
    }
    _bCompile(nullptr, 0, pDoc, pszURI ? pszURI : "", true);
    if (!m_pSchema && pclErreur) {
        pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_SCHEMA_INVALIDE);
        pclErreur->SetSystemErrorMessage(m_sErreur.c_str());
    }
    return m_pSchema != nullptr;
}

// There is no error object: the result tells of success and m_sErreur holds the reason. Entities
// are substituted and network access is refused while the file is read.
bool CDocumentXSD::bOuvre_Test(const char* pszFichier) {
    _LibereSchema();
    if (!pszFichier) return false;
    xmlDocPtr pDoc = xmlReadFile(pszFichier, nullptr, XML_PARSE_NOENT | XML_PARSE_NONET);
    if (!pDoc) {
        AjouteErreur(L"The schema file cannot be read as XML.", -1, -1);
        return false;
    }
    _bCompile(nullptr, 0, pDoc, pszFichier, false);
    xmlFreeDoc(pDoc);
    return m_pSchema != nullptr;
}

std::string CDocumentXSD::s_NormaliseURI(const std::string& sURI) {
    std::string s = sURI;
    for (char& c : s)
        if (c == '\\') c = '/';
    // Web addresses are taken as already escaped except for their spaces, so an existing %20 stays
    // as it is.
    if (bCommencePar(s, "http://") || bCommencePar(s, "https://")) {
        std::string r;
        for (char c : s) r += c == ' ' ? std::string("%20") : std::string(1, c);
        return r;
    }
    // Other locations are raw paths and are escaped in full, apart from the separators listed.
    // "dir\a b.xsd" becomes "dir/a b.xsd" above and "dir/a%20b.xsd" here; a percent sign in a file
    // name becomes %25. If the escape fails, the path with its slashes changed is used.
    xmlChar* p = xmlURIEscapeStr(BAD_CAST s.c_str(), BAD_CAST ":/?_.#&;=");
    std::string r = p ? reinterpret_cast<const char*>(p) : s;
    xmlFree(p);
    return r;
}

// The way back from s_NormaliseURI for display and lists, except that slashes do not turn into
// backslashes again. Web addresses have just %20 decoded, the other escapes being part of the
// address.
std::wstring CDocumentXSD::s_DeNormaliseURI(const char* pszLocation) {
    if (!pszLocation) return {};
    const std::string s = pszLocation;
    if ((bCommencePar(s, "http://") && s.size() > 6) || (bCommencePar(s, "https://") && s.size() > 7)) {
        std::string r;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s.compare(i, 3, "%20") == 0) {
                r += ' ';
                // With the loop's own step this passes the three characters of "%20".
                i += 2;
            } else {
                r += s[i];
            }
        }
        return sVersLarge(r.c_str());
    }
    char* p = xmlURIUnescapeString(pszLocation, 0, nullptr);
    // If the text cannot be unescaped, the location is returned as it was received.
    std::wstring r = sVersLarge(p ? p : pszLocation);
    xmlFree(p);
    return r;
}

// ---- Parser messages ----

namespace {
// Formats one parser message into the document's error text, then looks in libxml2's last error
// for a namespace that was used without being imported. The wording of libxml2's messages is
// parsed here, so a libxml2 with other texts would no longer fill the list of missing imports.
void AjouteMessage(CDocumentXSD* pclDocument, const char* pszFormat, va_list args) {
    if (!pclDocument || !pszFormat) return;
    va_list copie;
    // The first vsnprintf, which measures the text, uses up its argument list; the copy leaves
    // args intact for the second.
    va_copy(copie, args);
    const int n = vsnprintf(nullptr, 0, pszFormat, copie);
    va_end(copie);
    std::string s(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) vsnprintf(s.data(), s.size() + 1, pszFormat, args);
    // libxml2 ends its messages with a line feed: the lines are joined by CR LF.
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    const xmlError* pErreur = xmlGetLastError();
    const int nLigne = pErreur && pErreur->line > 0 ? pErreur->line : -1;
    const int nColonne = pErreur && pErreur->int2 > 0 ? pErreur->int2 : -1;
    pclDocument->AjouteErreur(sVersLarge(s.c_str()).c_str(), nLigne, nColonne);
    // An unresolved reference: the namespace used without import.
    if (!pErreur || pErreur->code != XML_SCHEMAP_SRC_RESOLVE || !pErreur->message) return;
    const std::string sMessage = pErreur->message;
    size_t nPos = sMessage.find("The QName value");
    if (nPos != std::string::npos) {
        // The search starts at the phrase because the component named earlier in the message may
        // have a namespace in braces too. From "The QName value '{urn:a}T' does not resolve" the
        // text between the braces, urn:a, is kept.
        size_t nDebut = sMessage.find('{', nPos);
        if (nDebut == std::string::npos) nDebut = sMessage.find('{');
        if (nDebut == std::string::npos) return;
        const size_t nFin = sMessage.find('}', nDebut + 1);
        if (nFin == std::string::npos) return;
        pclDocument->ManqueImport(sMessage.substr(nDebut + 1, nFin - nDebut - 1).c_str());
    } else if (sMessage.find("an import statement.") != std::string::npos) {
        // Here the namespace is the last quoted text. In "the namespace 'urn:b' ... an import
        // statement." the last quote closes it; cutting there and searching back for the opening
        // quote leaves urn:b.
        const size_t nDernier = sMessage.rfind('\'');
        if (nDernier == std::string::npos || nDernier == 0) return;
        const std::string sAvant = sMessage.substr(0, nDernier);
        const size_t nOuvrant = sAvant.rfind('\'');
        if (nOuvrant == std::string::npos) return;
        pclDocument->ManqueImport(sAvant.substr(nOuvrant + 1).c_str());
    }
}
}  // namespace

void ErreurHandlerXSD(void* pDocument, const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    AjouteMessage(static_cast<CDocumentXSD*>(pDocument), pszFormat, args);
    va_end(args);
}

// Must exist even though it does nothing: it is the handler given to the compiler so that warnings
// of embedded schemas do not enter the error text.
void WarningHandlerXSD(void*, const char*, ...) {}

// The line and column are accepted but not stored. Messages are separated by CR LF, with none
// before the first or after the last, and an empty text adds no blank line.
void CDocumentXSD::AjouteErreur(const wchar_t* pszTexte, int, int) {
    if (!m_sErreur.empty()) {
        if (!pszTexte || !*pszTexte) return;
        m_sErreur += L"\r\n";
    }
    if (pszTexte) m_sErreur += pszTexte;
}

// Each namespace is listed once, in the order in which it was first missed, however many
// references failed on it.
void CDocumentXSD::ManqueImport(const char* pszNamespace) {
    if (!pszNamespace || bImportManquant(pszNamespace)) return;
    m_tabImportsManquants.emplace_back(pszNamespace);
}

bool CDocumentXSD::bImportManquant(const char* pszNamespace) const {
    for (const auto& s : m_tabImportsManquants)
        if (pszNamespace && s == pszNamespace) return true;
    return false;
}

// ---- Dependencies and the localiser ----

void CDocumentXSD::AjouteDependance_V2(xmlDocPtr pDoc, const unsigned char* pszNamespace) {
    // A null namespace is filed under "", and a second document for the same namespace replaces
    // the first. The map stores the bare pointer and frees nothing here, so the document must stay
    // valid while it can be looked up.
    m_tabDependances[pszNamespace ? reinterpret_cast<const char*>(pszNamespace) : ""] = pDoc;
}

xmlDocPtr CDocumentXSD::pstGetDependance_V2(const char* pszNamespace) const {
    auto it = m_tabDependances.find(pszNamespace ? pszNamespace : "");
    return it == m_tabDependances.end() ? nullptr : it->second;
}

// Called by the compiler to find a schema for a namespace. A registered dependency is answered as
// a parsed document and wins over the two fixed locations. For any other namespace the outputs are
// left untouched.
void CDocumentXSD::SchemaLocaliserEx(void* pDocument, const xmlChar* pszNamespace, xmlDocPtr* ppDoc,
                                     const xmlChar** ppszLocation) {
    auto* pclDocument = static_cast<CDocumentXSD*>(pDocument);
    if (!pszNamespace || !pclDocument) return;
    const char* psz = reinterpret_cast<const char*>(pszNamespace);
    if (xmlDocPtr pDoc = pclDocument->pstGetDependance_V2(psz)) {
        if (ppDoc) *ppDoc = pDoc;
        return;
    }
    if (!ppszLocation) return;
    if (strcmp(psz, szXSD_NAMESPACE_XSD) == 0)
        *ppszLocation = BAD_CAST szXSD_LOCATION_XSD;
    else if (strcmp(psz, szXSD_NAMESPACE_XML) == 0)
        *ppszLocation = BAD_CAST szXSD_LOCATION_XML;
}

// ---- Root lists and look-ups ----

const char* CDocumentXSD::pszGetTargetNamespace() const {
    return m_pSchema ? reinterpret_cast<const char*>(m_pSchema->targetNamespace) : nullptr;
}

void CDocumentXSD::_InitImportTypeElements() {
    // Fills both lists from the imports in one pass, so it must run once. Either flag shows that
    // it has run, which is why the callers set their flag after this call and not before. If
    // elements are asked for first, the imported types are already in the type list when the
    // schema's own types are appended behind them.
    if (m_nFlags & (eFLAG_TYPES_RACINE | eFLAG_ELEMENTS_RACINE)) return;
    const auto tab = tabImports(m_pSchema);
    // Fewer than two entries in the import table are treated as having no imports.
    if (tab.size() <= 1) return;
    for (const STImportSchema* imp : tab) {
        if (imp->bucket.type != kvlibxml::eBUCKET_IMPORT || !imp->schema) continue;
        const char* pszNS = reinterpret_cast<const char*>(imp->bucket.targetNamespace);
        // The components of the XSD and XML namespaces are not offered as roots. Those of SOAP
        // encoding are offered when the load asked for them by flag.
        if (pszNS && (strcmp(pszNS, szXSD_NAMESPACE_XSD) == 0 || strcmp(pszNS, szXSD_NAMESPACE_XML) == 0)) continue;
        if (pszNS && !(m_nFlags & eFLAG_SOAP_ENCODING) && strcmp(pszNS, szXSD_NAMESPACE_SOAP_ENC) == 0) continue;
        AjouteHash(imp->schema->typeDecl, m_tabTypesRacine);
        AjouteHash(imp->schema->elemDecl, m_tabElementsRacine);
    }
}

void CDocumentXSD::__InitListeElementsRacines() {
    if (!m_pSchema || (m_nFlags & eFLAG_ELEMENTS_RACINE)) return;
    AjouteHash(m_pSchema->elemDecl, m_tabElementsRacine);
    _InitImportTypeElements();
    m_nFlags |= eFLAG_ELEMENTS_RACINE;
}

void CDocumentXSD::__InitListeTypesRacines() {
    if (!m_pSchema || (m_nFlags & eFLAG_TYPES_RACINE)) return;
    AjouteHash(m_pSchema->typeDecl, m_tabTypesRacine);
    _InitImportTypeElements();
    m_nFlags |= eFLAG_TYPES_RACINE;
}

// The index runs over the schema's own elements and those of its imports together, and is valid
// until the next load.
IElementXSD* CDocumentXSD::piGetElementRacine(unsigned nIndice) {
    __InitListeElementsRacines();
    if (!m_pSchema || nIndice >= m_tabElementsRacine.size()) return nullptr;
    return CElementXSD::s_piGetInterface(this, m_tabElementsRacine[nIndice]);
}

ITypeXSD* CDocumentXSD::piGetTypeRacine(unsigned nIndice) {
    __InitListeTypesRacines();
    if (!m_pSchema || nIndice >= m_tabTypesRacine.size()) return nullptr;
    return s_piGetTypeXSD(this, m_tabTypesRacine[nIndice]);
}

// Compares the name alone: if several namespaces declare it, the first in list order is returned.
// Use piTrouveElement to fix the namespace, or piGetUniqueElement to learn of a clash.
IElementXSD* CDocumentXSD::piGetElementRacineParNom(const char* pszNom) {
    __InitListeElementsRacines();
    if (!m_pSchema || !pszNom) return nullptr;
    for (xmlSchemaElementPtr p : m_tabElementsRacine)
        if (p->name && strcmp(reinterpret_cast<const char*>(p->name), pszNom) == 0)
            return CElementXSD::s_piGetInterface(this, p);
    return nullptr;
}

IElementXSD* CDocumentXSD::piTrouveElement(const char* pszNom, const char* pszNamespace) {
    __InitListeElementsRacines();
    if (!m_pSchema || bVide(pszNom)) return nullptr;
    for (xmlSchemaElementPtr p : m_tabElementsRacine)
        if (p->name && strcmp(reinterpret_cast<const char*>(p->name), pszNom) == 0 &&
            bMemeNamespace(pszNamespace, reinterpret_cast<const char*>(p->targetNamespace)))
            return CElementXSD::s_piGetInterface(this, p);
    return nullptr;
}

IElementXSD* CDocumentXSD::piGetUniqueElement(const char* pszNom, int& bAmbigu) {
    __InitListeElementsRacines();
    if (!m_pSchema || bVide(pszNom)) return nullptr;
    // Set just when a search really takes place; without a schema or a name the caller's value is
    // unchanged.
    bAmbigu = 0;
    xmlSchemaElementPtr pTrouve = nullptr;
    for (xmlSchemaElementPtr p : m_tabElementsRacine) {
        if (!p->name || strcmp(reinterpret_cast<const char*>(p->name), pszNom) != 0) continue;
        // A second match ends the search with no result. With "item" declared in both urn:a and
        // urn:b, the answer is null and bAmbigu is 1; a name that is not found gives null with 0.
        if (pTrouve) {
            bAmbigu = 1;
            return nullptr;
        }
        pTrouve = p;
    }
    return pTrouve ? CElementXSD::s_piGetInterface(this, pTrouve) : nullptr;
}

ITypeXSD* CDocumentXSD::piTrouveType(const char* pszNom, const char* pszNamespace) {
    __InitListeTypesRacines();
    if (!m_pSchema || bVide(pszNom)) return nullptr;
    for (xmlSchemaTypePtr p : m_tabTypesRacine)
        if (p->name && strcmp(reinterpret_cast<const char*>(p->name), pszNom) == 0 &&
            bMemeNamespace(pszNamespace, reinterpret_cast<const char*>(p->targetNamespace)))
            return s_piGetTypeXSD(this, p);
    return nullptr;
}

// The same rule as piGetUniqueElement, over the type list.
ITypeXSD* CDocumentXSD::piGetUniqueType(const char* pszNom, int& bAmbigu) {
    __InitListeTypesRacines();
    if (!m_pSchema || bVide(pszNom)) return nullptr;
    bAmbigu = 0;
    xmlSchemaTypePtr pTrouve = nullptr;
    for (xmlSchemaTypePtr p : m_tabTypesRacine) {
        if (!p->name || strcmp(reinterpret_cast<const char*>(p->name), pszNom) != 0) continue;
        if (pTrouve) {
            bAmbigu = 1;
            return nullptr;
        }
        pTrouve = p;
    }
    return pTrouve ? s_piGetTypeXSD(this, pTrouve) : nullptr;
}

ITypeXSD* CDocumentXSD::s_piGetTypePredefini(const char* pszNom, const char* pszNamespace) {
    if (!pszNom) return nullptr;
    xmlSchemaTypePtr p = xmlSchemaGetPredefinedType(BAD_CAST pszNom, BAD_CAST pszNamespace);
    // Predefined types belong to libxml2, not to a loaded schema, hence the null document.
    return p ? s_piGetTypeXSD(nullptr, p) : nullptr;
}

xmlNsPtr CDocumentXSD::pstGetNamespaceByHref(xmlNodePtr pNoeud, const char* pszURI) {
    return pNoeud ? xmlSearchNsByHref(pNoeud->doc, pNoeud, BAD_CAST pszURI) : nullptr;
}

// ---- Locations ----

void CDocumentXSD::GetListeImports(CXYStringArray<wchar_t>* ptabImports) {
    if (ptabImports) _InitListeImports(ptabImports);
}

// Lists the imports first, then the includes. Locations are appended without removing duplicates,
// and one that is missing is added as an empty string.
void CDocumentXSD::_InitListeImports(CXYStringArray<wchar_t>* ptabImports) {
    if (!m_pSchema) return;
    const auto tab = tabImports(m_pSchema);
    if (tab.size() >= 2)
        for (const STImportSchema* imp : tab)
            if (imp->bucket.type == kvlibxml::eBUCKET_IMPORT)
                AjouteLarge(ptabImports, s_DeNormaliseURI(reinterpret_cast<const char*>(imp->bucket.schemaLocation)));
    const STListeItemsSchema* pListe = pListeBuckets(m_pSchema);
    if (!pListe) return;
    for (int i = 0; i < pListe->nbItems; ++i) {
        const auto* b = static_cast<const STBucketSchema*>(pListe->items[i]);
        if (!b || b->type != kvlibxml::eBUCKET_INCLUDE) continue;
        AjouteLarge(ptabImports, s_DeNormaliseURI(reinterpret_cast<const char*>(b->schemaLocation)));
        // Goes one level further, to the files included by an included file.
        for (const STRelationSchema* r = b->relations; r; r = r->next)
            if (r->type == kvlibxml::eBUCKET_INCLUDE && r->bucket)
                AjouteLarge(ptabImports, s_DeNormaliseURI(reinterpret_cast<const char*>(r->bucket->schemaLocation)));
    }
}

// ---- Saving ----

namespace {

// The context of a save: the new location of each location as parsed.
struct CPatchXSD {
    // Shared by the whole save, so the patcher is asked once for a location however many schemas
    // import it.
    std::unordered_map<std::string, std::string> tabLocations;
    ICallBackWSDLPatcher* piPatcher;
};

// The `import` element of a schema document for a namespace (libxml2 does
// not keep it with the relation).
xmlNodePtr pTrouveImport(xmlDocPtr doc, const xmlChar* pszNamespace) {
    xmlNodePtr racine = doc ? xmlDocGetRootElement(doc) : nullptr;
    if (!racine) return nullptr;
    for (xmlNodePtr n = racine->children; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE || !n->ns || !xmlStrEqual(n->ns->href, BAD_CAST szXSD_NAMESPACE_XSD) ||
            !xmlStrEqual(n->name, BAD_CAST "import"))
            continue;
        xmlChar* p = xmlGetNoNsProp(n, BAD_CAST "namespace");
        // An import without a namespace attribute matches a relation without a namespace. The
        // first match is taken.
        const bool b = xmlStrEqual(p, pszNamespace) || (!p && !pszNamespace);
        xmlFree(p);
        if (b) return n;
    }
    return nullptr;
}

// Changes the schemaLocation attributes in the parsed trees in place and then follows the imports
// of each imported schema. Nothing is written to disk here. A schema reached by several paths is
// visited again, which has no further effect since the same new location comes out of the table.
void s_xmlPatchXSD(CPatchXSD& clPatch, const STBucketSchema* pBucket, int nProfondeur) {
    // A schema cannot import itself endlessly: cycles are cut at a depth no
    // real schema set reaches.
    if (!pBucket || nProfondeur > 64) return;
    for (const STRelationSchema* r = pBucket->relations; r; r = r->next) {
        if (r->type != kvlibxml::eBUCKET_IMPORT || !r->bucket) continue;
        xmlNodePtr pImport = pTrouveImport(pBucket->doc, r->importNamespace);
        xmlChar* pszLocation = pImport ? xmlGetNoNsProp(pImport, BAD_CAST "schemaLocation") : nullptr;
        // An import that has no schemaLocation attribute is not given one.
        if (pszLocation && r->bucket->schemaLocation) {
            const std::string sLocation = reinterpret_cast<const char*>(r->bucket->schemaLocation);
            // The key is the location as the bucket holds it, not the attribute's text, which may
            // be relative or already changed by an earlier visit.
            auto it = clPatch.tabLocations.find(sLocation);
            if (it == clPatch.tabLocations.end()) {
                CXYString<wchar_t> sNouvelle;
                clPatch.piPatcher->vLocalisation(sVersLarge(sLocation.c_str()).c_str(),
                                                 ICallBackWSDLPatcher::eFICHIER_SCHEMA, &sNouvelle);
                it = clPatch.tabLocations.emplace(sLocation, sVersUTF8(sNouvelle.pszGet())).first;
            }
            if (it->second != sLocation) xmlSetProp(pImport, BAD_CAST "schemaLocation", BAD_CAST it->second.c_str());
        }
        // xmlGetNoNsProp returns a copy that the caller must free; null is accepted when no import
        // was found.
        xmlFree(pszLocation);
        s_xmlPatchXSD(clPatch, r->bucket, nProfondeur + 1);
    }
}

}  // namespace

bool CDocumentXSD::bSauveXSD(ICallBackWSDLPatcher& clPatcher, CXError*) {
    const auto tab = tabImports(m_pSchema);
    // With no schema or no imports there is nothing to relocate, and that counts as success.
    if (tab.size() <= 1) return true;
    CPatchXSD clPatch{{}, &clPatcher};
    for (const STImportSchema* imp : tab) s_xmlPatchXSD(clPatch, &imp->bucket, 0);
    return true;
}

// ---- The registry ----

CBaseParticuleXSD* CDocumentXSD::piGetParticule_Unsafe(const void* pComposant) const {
    auto it = m_tabParticules.find(pComposant);
    return it == m_tabParticules.end() ? nullptr : it->second;
}

void CDocumentXSD::AjouteParticule_Unsafe(CBaseParticuleXSD* pclParticule, const void* pComposant) {
    // The first particle registered for a component stays; a later one is ignored and gains no
    // reference.
    if (!pclParticule || !pComposant || m_tabParticules.count(pComposant)) return;
    // This reference is the registry's own and is given back in SupprimeParticule_Unsafe.
    pclParticule->AddRef();
    pclParticule->SetCleRegistre(pComposant);
    m_tabParticules[pComposant] = pclParticule;
}

void CDocumentXSD::SupprimeParticule_Unsafe(CBaseParticuleXSD* pclParticule, const void* pComposant) {
    auto it = m_tabParticules.find(pComposant);
    // A particle that was never registered, or whose key now belongs to another, must not remove
    // that other entry.
    if (it == m_tabParticules.end() || it->second != pclParticule) return;
    // Erased before the release: Release may destroy the particle and with it the last reference
    // on this document, so no member may be touched after it.
    m_tabParticules.erase(it);
    pclParticule->Release();
}

size_t CDocumentXSD::nGetNbParticules() const {
    std::lock_guard<std::recursive_mutex> verrou(m_mutexRegistre);
    return m_tabParticules.size();
}
