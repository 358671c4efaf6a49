/*
 * Loads XML content handed over as a typed value, and hosts the hooks through which libxml2 reads
 * external input. A load goes through s_bRecupereContenu, which turns the value into text or bytes
 * and resolves it, and then through s_piChargeDocumentMemoire, which picks a forced encoding and
 * opens the document. Schema and WSDL loads go to function pointers that must be installed first;
 * without them the load reports an error and returns null. The input callbacks find a
 * description's files through a per-thread pointer, so that pointer has to be set before a parse
 * that needs them. The entity loader refuses network addresses met inside a parse, and
 * CProxyLibXML forwards plain calls to libxml2.
 */
#include "xml/gestion/GestionnaireXML.h"

#include <libxml/SAX2.h>
#include <libxml/entities.h>
#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/uri.h>

#include <cstring>
#include <cwchar>
#include <string>

#include "base/abi/IHTTP.h"
#include "base/errors/XError.h"
#include "base/platform/UTF8.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/KLBIN.h"
#include "base/values/Any.h"
#include "xml/contenu/DescriptionImportWS.h"
#include "xml/document/XMLDocumentErreurs.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/lang/StubsXML.h"
#include "xml/ecriture/WriterPushXML.h"
#include "xml/noms/NormaliseNomXML.h"
#include "xml/sax/ParseurSAX.h"
#include "xml/xpath/XPathExpression.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {

// The description whose files the input callbacks serve on this thread. It is only pointed at,
// never freed here, so it must outlive each parse that reads from it. Being per thread, a parse on
// one thread does not see the description set on another.
thread_local const CDescriptionImportSchema* gtpclDescription = nullptr;
// The loader that s_pChargeurEntite hands over to for everything it does not refuse. Unlike the
// description, it is shared by all threads.
xmlExternalEntityLoader gpfnChargeurPrecedent = nullptr;

bool bCommencePar(const char* psz, const char* pszDebut) { return strncasecmp(psz, pszDebut, strlen(pszDebut)) == 0; }
bool bEstAdresse(const char* psz) { return psz && (bCommencePar(psz, "http://") || bCommencePar(psz, "https://")); }

// Decodes in two passes, the first measuring the wide length and the second filling a string of
// that size. The length is given explicitly, so the source needs no terminating zero. Empty input
// skips the second pass.
std::wstring Large(const char* psz, size_t n) {
    std::wstring w(static_cast<size_t>(UTF8_nDecodedLength(psz, static_cast<int>(n))), L'\0');
    if (!w.empty()) UTF8_nDecode(psz, static_cast<int>(n), w.data(), static_cast<int>(w.size()));
    return w;
}

// The URI as wide text: an address keeps its escapes but "%20", which
// becomes a space; any other URI is fully unescaped.
std::wstring URILarge(const char* pszURI) {
    if (!pszURI) return {};
    if (bEstAdresse(pszURI)) {
        std::string s(pszURI);
        // The search resumes where the space was written, so text already handled is not scanned
        // again. In an address, "a%20b%2Fc" becomes "a b%2Fc"; for another URI, the branch below
        // gives "a b/c".
        for (size_t n = 0; (n = s.find("%20", n)) != std::string::npos;) s.replace(n, 3, " ");
        return Large(s.data(), s.size());
    }
    // A length of 0 makes libxml2 measure the string itself. The result is allocated by libxml2
    // and must go back through xmlFree; a null result becomes an empty text.
    char* psz = xmlURIUnescapeString(pszURI, 0, nullptr);
    std::wstring w = psz ? Large(psz, strlen(psz)) : std::wstring();
    xmlFree(psz);
    return w;
}

// What an input callback reads from: bytes and a position.
struct STLecture {
    // Holds the bytes when the callback owns them, as for an HTTP body. It is ignored as soon as
    // pclBuffer is set.
    std::string sDonnees;
    size_t nPosition = 0;
    const CKVBuffer* pclBuffer = nullptr;  // a description's file, read in place
};

// Copies the next piece and moves the position on; 0 tells libxml2 that the input has ended. With
// 10 bytes and a buffer of 4, successive calls return 4, 4, 2 and 0. A null context or a size of
// zero or less also reads as the end.
int nLit(void* pContexte, char* pBuffer, int nTaille) {
    auto* p = static_cast<STLecture*>(pContexte);
    if (!p || nTaille <= 0) return 0;
    const unsigned char* pDebut = p->pclBuffer ? p->pclBuffer->pbyGetData() : reinterpret_cast<const unsigned char*>(p->sDonnees.data());
    const size_t nTotal = p->pclBuffer ? static_cast<size_t>(p->pclBuffer->nGetSize()) : p->sDonnees.size();
    // The inner minimum keeps the unsigned subtraction from wrapping: a position at or past the
    // end leaves 0 bytes instead of a huge count.
    const size_t n = std::min(static_cast<size_t>(nTaille), nTotal - std::min(nTotal, p->nPosition));
    if (n > 0) memcpy(pBuffer, pDebut + p->nPosition, n);
    p->nPosition += n;
    return static_cast<int>(n);
}

// The description's file for a URI: a dependency, or the main file.
const CFichierImport* pclFichierDescription(const char* pszURI) {
    // Dependencies are tried before the main file, so a dependency wins if both would match. The
    // pointer returned belongs to the description, and null means that the URI is not one of its
    // files.
    const CDescriptionImportSchema* pclDesc = gtpclDescription;
    if (!pclDesc || !pszURI) return nullptr;
    const std::wstring sURI = URILarge(pszURI);
    if (const CFichierImport* p = pclDesc->pclGetDependanceParURI(sURI.c_str())) return p;
    std::wstring sNom = pclDesc->m_clFichier.m_sURI.pszGet();
    // The main file's name may use backslashes where the URI has slashes. They are made equal in a
    // local copy, so the description is unchanged.
    for (wchar_t& c : sNom)
        if (c == L'\\') c = L'/';
    if (CXYString<wchar_t>::__s_nCompareSouple(sNom.c_str(), static_cast<int>(sNom.size()), sURI.c_str(),
                                                static_cast<int>(sURI.size()),
                                                static_cast<CXYString<wchar_t>::EOptionComparaison>(0)) == 0)
        return &pclDesc->m_clFichier;
    return nullptr;
}

}  // namespace

// ---- Lifecycle ----

CGestionnaireXML::CGestionnaireXML() = default;

CGestionnaireXML::~CGestionnaireXML() {
    // Gives back the reference the manager has kept since piGetProxyLibXML created the proxy.
    // Callers that still hold their own references are not affected by this one.
    if (m_pclProxyLibXML) m_pclProxyLibXML->Release();
}

int CGestionnaireXML::AddRef() { return ++m_nRef; }

int CGestionnaireXML::Release() {
    // The new count is kept in a local variable because no member can be read once the object is
    // deleted.
    const int n = --m_nRef;
    if (n == 0) delete this;
    return n;
}

// ---- Documents ----

const unsigned char* CGestionnaireXML::s_pbyOctetsContenu(const CAny& clContenu, unsigned long& nTaille,
                                                        std::string& sTampon) {
    // Returns the useful bytes of a content and their size, converting wide characters to UTF-8.
    // Converted bytes live in sTampon, so the caller must keep that string alive and unchanged
    // while using the pointer. Otherwise the pointer comes straight from clContenu and depends on
    // it in the same way.
    STManipAUB st{};
    clContenu.nGetManipAUB(&st);
    nTaille = 0;
    const unsigned char* p = st.pbyGetContenuUtile(nTaille);
    // Missing content yields a valid pointer with a size of 0, so callers need no null test. Being
    // static, the byte stays valid after the return.
    static const unsigned char cVide = 0;
    if (!p) return &cVide;
    const int nType = clContenu.wGetType() & 0xFF;
    // Type 16 is taken as wide text. Type 19 is normally 8-bit, but counts as wide when its second
    // and fourth bytes are zero: "A" stored as 41 00 00 00 qualifies, while "<a>b" does not. The
    // size test comes before the bytes are read and guarantees at least one whole character.
    if ((nType == 16 || (nType == 19 && nTaille >= 4 && p[1] == 0 && p[3] == 0)) && nTaille >= 4) {
        std::wstring sLarge(nTaille / 4, L'\0');
        memcpy(sLarge.data(), p, sLarge.size() * 4);
        const int n = UTF8_nEncodedLength(sLarge.c_str(), static_cast<int>(sLarge.size()));
        // Conversion happens only when the measured length is positive; otherwise the original
        // bytes and size are returned as they are. For "abc", 12 bytes of wide text become 3 bytes
        // of UTF-8.
        if (n > 0) {
            sTampon.resize(static_cast<size_t>(n));
            UTF8_nEncode(sLarge.c_str(), static_cast<int>(sLarge.size()), sTampon.data(), n);
            p = reinterpret_cast<const unsigned char*>(sTampon.data());
            nTaille = sTampon.size();
        }
    }
    return p;
}

bool CGestionnaireXML::s_bRecupereContenu(const CAny& clValeur, eSourceXML eSource, IVMData* piData, void* pContexte,
                                          CAny& clContenu, CXYString<wchar_t>* psOrigine, CXError* pclErreur,
                                          IContenuInitialise::eOptionOuverture eOption) {
    // The value as a typed text; flag bits above the type make a text or
    // binary value read as empty.
    const uint16_t wType = clValeur.wGetType();
    // These three are declared outside the switch because stTexte is built on their data and is
    // still used after it, by the load and by the origin lookup. Moving one into its case would
    // leave stTexte pointing at a destroyed object.
    CXYString<char> sA;
    CXYString<wchar_t> sW;
    CKLBIN clBin;
    STManipAUB stTexte{};
    STManipAUB stValeur{};
    clValeur.nGetManipAUB(&stValeur);
    // The low byte selects the kind, and the tests inside each case then look at the whole type. A
    // type 16 value with a flag bit set thus enters the first case, but fails the test for a plain
    // 16.
    switch (wType & 0xFF) {
        case 16:
        case 110:
            // A counted wide string is shared rather than copied (a long
            // answer's text would be copied whole, a large block asked for
            // among the small ones the last document left), unless it holds
            // a zero character: the text stops there.
            if (wType == ANYTYPE_KLDSTRW && clValeur.__nFillString(sW, nullptr) <= 99 && sW.pGetData() &&
                std::wcslen(sW.pszGet()) == static_cast<size_t>(sW.nGetLength())) {
            } else if (wType == 16 || wType == 110) {
                // The attempt at sharing may already have put text in sW, so it is emptied before
                // the conversion. If the conversion then fails, the value reads as empty and not
                // as leftover text.
                sW = CXYString<wchar_t>();
                const wchar_t* psz = nullptr;
                // clValeur is const, so the conversion runs on a copy, and psz is assigned to sW
                // before that copy goes out of scope. A return above 99 or a null pointer counts
                // as a failure.
                CAny clCopie(clValeur);
                if (clCopie.__nCastToString(&psz, nullptr) <= 99 && psz) sW = psz;
            }
            stTexte = {sW.pGetData(), STManipAUB::TYPE_CHAINE_UNICODE};
            break;
        case 18:
        case 19:
            // Type 18 is read whatever its flag bits are, type 19 only when none is set. A flagged
            // type 19 goes on as an empty text and is not refused.
            if (wType == 19 || (wType & 0xFF) == 18) {
                const char* psz = nullptr;
                CAny clCopie(clValeur);
                if (clCopie.__nCastToString(&psz, nullptr) <= 99 && psz) sA = psz;
            }
            stTexte = {sA.pGetData(), STManipAUB::TYPE_CHAINE_ANSI};
            break;
        case 28:
        case 29:
            // Here type 29 is accepted with any flag bits and type 28 only without them. An empty
            // or skipped block leaves clBin empty, and the load is still attempted.
            if (wType == 28 || (wType & 0xFF) == 29) {
                unsigned long n = 0;
                const unsigned char* p = stValeur.pbyGetContenuUtile(n);
                if (p && n > 0) clBin = CKLBIN(p, static_cast<int>(n));
            }
            stTexte = {clBin.pGetData(), STManipAUB::TYPE_BINAIRE};
            break;
        // Any other kind of value is refused without touching pclErreur, so a caller cannot rely
        // on the error alone to detect this failure.
        default:
            return false;
    }
    CContenuInitialise clSource;
    // The source is passed on by casting one enumeration to another. The two must keep the same
    // numeric values, or content would be fetched from the wrong kind of origin.
    if (!clSource.vbChargeMemoire(stTexte, static_cast<IContenuInitialise::eORIGINE>(eSource), piData, pContexte,
                                  CInformationDLL::ms_piLibShop, clContenu, eOption)) {
        if (pclErreur) pclErreur->Copy(clSource.vrclGetErreur());
        return false;
    }
    // The origin is asked for only after a successful load, so on failure *psOrigine keeps
    // whatever the caller had in it.
    if (psOrigine) *psOrigine = clSource.czGetURIOrigine(stTexte, static_cast<IContenuInitialise::eORIGINE>(eSource));
    return true;
}

IDocumentXML* CGestionnaireXML::s_piChargeDocumentMemoire(const unsigned char* pData, unsigned nTaille,
                                                          const char* pszSource, int nTypeContenu, unsigned nOptions,
                                                          CXError* pclErreur) {
    // A local error stands in when the caller gives none, so the code below can use pclErreur
    // without testing it.
    CXErrorModule clErreurPrivee;
    if (!pclErreur) pclErreur = &clErreurPrivee;
    auto* pclDoc = new CXMLDocumentMosa();
    // Wide text, or 8-bit text that actually holds 32-bit little-endian
    // characters, is read as UTF-32.
    const char* pszEncodage = nullptr;
    // The bytes are passed on unconverted and the encoding is imposed, since an encoding declared
    // inside the text would not describe its 32-bit characters. With any other type, including the
    // 0 given by piChargeDocumentMemoire, no encoding is imposed.
    if (nTypeContenu == 16 || (nTypeContenu == 19 && nTaille >= 4 && pData[1] == 0 && pData[3] == 0))
        pszEncodage = "UTF32LE";
    if (pclDoc->bOuvreContenu(pData, nTaille, nullptr, pszSource, pclErreur, nOptions, pszEncodage))
        return pclDoc;
    // Whatever level the open left, a failed load is reported as non-fatal. The document never
    // reached the caller, so its reference is dropped here.
    pclErreur->SetErrorLevel(ERRORLEVEL_NONFATALE);
    pclDoc->vRelease();
    return nullptr;
}

IDocumentXML* CGestionnaireXML::piChargeDocument(const CAny& clValeur, eSourceXML eSource, IVMData* piData,
                                                 unsigned nOptions, CXError* pclErreur) {
    // Fetches the content first, then parses it, with its origin passed along as the document's
    // source name. clContenu stays in scope until the parse returns because the bytes given to it
    // are taken from there.
    CAny clContenu;
    CXYString<wchar_t> sOrigine;
    if (!s_bRecupereContenu(clValeur, eSource, piData, nullptr, clContenu, &sOrigine, pclErreur,
                            IContenuInitialise::eOUVERTURE_FICHIER_VM))
        return nullptr;
    STManipAUB st{};
    clContenu.nGetManipAUB(&st);
    unsigned long nTaille = 0;
    const unsigned char* p = st.pbyGetContenuUtile(nTaille);
    std::string sSource;
    if (!sOrigine.bEstVide()) {
        // With -1 the length includes the terminating zero, which the last resize removes. "a.xml"
        // measures 6 and leaves 5 characters; a failed conversion leaves an empty name, later
        // passed as null.
        sSource.resize(static_cast<size_t>(UTF8_nEncodedLength(sOrigine.pszGet(), -1)));
        const int n = UTF8_nEncode(sOrigine.pszGet(), -1, sSource.data(), static_cast<int>(sSource.size()));
        sSource.resize(n > 0 ? static_cast<size_t>(n - 1) : 0);
    }
    return s_piChargeDocumentMemoire(p, static_cast<unsigned>(nTaille), sSource.empty() ? nullptr : sSource.c_str(),
                                     clContenu.wGetType() & 0xFF, nOptions, pclErreur);
}

IDocumentXML* CGestionnaireXML::piChargeDocumentMemoire(unsigned char* pData, unsigned nTaille, unsigned nOptions,
                                                        CXError* pclErreur) {
    // Type 0 marks bytes of unknown kind: neither wide-text test can match, and no source name is
    // given.
    return s_piChargeDocumentMemoire(pData, nTaille, nullptr, 0, nOptions, pclErreur);
}

IDocumentXML* CGestionnaireXML::piCreeDocumentXML() { return new CXMLDocumentMosa(); }

// Schemas, WSDL descriptions, SAX parsing and push writers come with
// their own parts of the module: until then their loads report "not
// available" and the other helpers answer nothing.
namespace {
void NonDisponible(CXError* pclErreur) {
    // The error object is optional; without it the caller learns of the failure only from the null
    // result.
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_NON_DISPONIBLE);
}
}  // namespace

namespace {
CGestionnaireXML::PFNChargeSchema gpfnChargeSchema = nullptr;
CGestionnaireXML::PFNChargeSchemaDescription gpfnChargeSchemaDescription = nullptr;
}  // namespace

// Replaces both pointers at once. Passing null for one makes the matching load answer "not
// available" again.
void CGestionnaireXML::s_SetChargeursSchema(PFNChargeSchema pfnCharge, PFNChargeSchemaDescription pfnDescription) {
    gpfnChargeSchema = pfnCharge;
    gpfnChargeSchemaDescription = pfnDescription;
}

IDocumentXSD* CGestionnaireXML::piChargeSchema(const CAny& clValeur, eSourceXML eSource, IVMData* piData,
                                               unsigned nOptions, CXError* pclErreur) {
    // When a loader is installed, its result and its error handling are returned unchanged; the
    // fallback is reached only without one.
    if (gpfnChargeSchema) return gpfnChargeSchema(clValeur, eSource, piData, nOptions, pclErreur);
    NonDisponible(pclErreur);
    return nullptr;
}
namespace {
CGestionnaireXML::PFNChargeWSDL gpfnChargeWSDL = nullptr;
CGestionnaireXML::PFNChargeWSDLDescription gpfnChargeWSDLDescription = nullptr;
CGestionnaireXML::PFNChargeWSDLPatcher gpfnChargeWSDLPatcher = nullptr;
}  // namespace

namespace {
CGestionnaireXML::PFNLibereClientsGlobaux gpfnLibereClientsGlobaux = nullptr;
}  // namespace

void CGestionnaireXML::s_SetLiberationClientsGlobaux(PFNLibereClientsGlobaux pfn) { gpfnLibereClientsGlobaux = pfn; }

void CGestionnaireXML::s_LibereToutElementMemoire() {
    // Without a registered function there is nothing to free and the call does nothing, so it may
    // be made whether or not any client part was set up.
    if (gpfnLibereClientsGlobaux) gpfnLibereClientsGlobaux();
}

// The three WSDL entries are set together, but each is tested on its own when used. Installing
// only the first leaves the two loads from a description unavailable.
void CGestionnaireXML::s_SetChargeursWSDL(PFNChargeWSDL pfnCharge, PFNChargeWSDLDescription pfnDescription,
                                          PFNChargeWSDLPatcher pfnPatcher) {
    gpfnChargeWSDL = pfnCharge;
    gpfnChargeWSDLDescription = pfnDescription;
    gpfnChargeWSDLPatcher = pfnPatcher;
}

IDocumentWSDL* CGestionnaireXML::piChargeWSDL(const CAny& clValeur, eSourceXML eSource, IVMData* piData,
                                              unsigned nOptions, CXError* pclErreur) {
    if (gpfnChargeWSDL) return gpfnChargeWSDL(clValeur, eSource, piData, nOptions, pclErreur);
    NonDisponible(pclErreur);
    return nullptr;
}
IDocumentWSDL* CGestionnaireXML::piChargeWSDLFromDescImport(const CDescriptionImportSchema* pclDescription,
                                                            unsigned nOptions, CXError* pclErreur) {
    if (gpfnChargeWSDLDescription) return gpfnChargeWSDLDescription(pclDescription, nOptions, pclErreur);
    NonDisponible(pclErreur);
    return nullptr;
}
IDocumentXSD* CGestionnaireXML::piChargeSchemaFromDescImport(const CDescriptionImportSchema* pclDescription,
                                                             unsigned nOptions, CXError* pclErreur) {
    if (gpfnChargeSchemaDescription) return gpfnChargeSchemaDescription(pclDescription, nOptions, pclErreur);
    NonDisponible(pclErreur);
    return nullptr;
}
IDocumentWSDLPatcher* CGestionnaireXML::piChargeWSDLPatcherFromDescImport(const CDescriptionImportSchema* pclDescription,
                                                                          ICallBackWSDLPatcher* piPatcher,
                                                                          unsigned nOptions, CXError* pclErreur) {
    if (gpfnChargeWSDLPatcher) return gpfnChargeWSDLPatcher(pclDescription, piPatcher, nOptions, pclErreur);
    NonDisponible(pclErreur);
    return nullptr;
}
IProxyEnteteSoap* CGestionnaireXML::piGetProxyEnteteSoap(CClientWS* pclClient) {
    return pclClient ? new CProxyEnteteSoap(pclClient) : nullptr;
}
// A compiled expression (one reference for the caller), or null with the error set.
IXPathExpression* CGestionnaireXML::piGetXPath(const char* pszExpression, CXError* pclErreur) {
    return CXPathExpression::s_pclFactory(pszExpression, pclErreur);
}
bool CGestionnaireXML::bParseDocumentXML(unsigned char* pData, unsigned nTaille, ICallbackParsingXML* piCallback,
                                         unsigned nOptions, CXError* pclErreur) {
    // Without a callback the parse is refused before it starts, and pclErreur is left as it was.
    if (!piCallback) return false;
    CParseurSAX clParseur(piCallback);
    return clParseur.bParseMemoire(pData, nTaille, nOptions, pclErreur);
}
IWriterPushXML* CGestionnaireXML::piGetWriterPushXML(ICallbackSauvegardeXML& clCallback) {
    return new CWriterPushXML(clCallback);
}

bool CProxyEnteteSoap::vbAjouteEnteteSOAP(CEntiteXSD* pclEntete) {
    // ms_pstClient is a table of functions shared by all proxies; until it is set, headers cannot
    // be added and the answer is false. Here true means only that the header was handed to the
    // client, since nothing is returned by the call below.
    if (!pclEntete || !m_pclClient || !ms_pstClient) return false;
    ms_pstClient->pfnAjouteEntete(m_pclClient, pclEntete);
    return true;
}
bool CProxyEnteteSoap::vbAjouteEnteteSOAP_Simple(const wchar_t* pszNom, const CAny* pclValeur,
                                                 const wchar_t* pszNamespace) {
    // An empty name is refused like a null one, while a null namespace is passed through. Unlike
    // the method above, this one returns the client's own answer.
    if (!pclValeur || !pszNom || !*pszNom || !m_pclClient || !ms_pstClient) return false;
    return ms_pstClient->pfnAjouteEnteteSimple(m_pclClient, pszNom, pclValeur, pszNamespace);
}

IProxyLibXML* CGestionnaireXML::piGetProxyLibXML() {
    // The lock keeps two threads from each creating a proxy. The manager keeps the reference made
    // by the creation, and AddRef adds one for the caller, who must release it.
    std::lock_guard<std::recursive_mutex> verrou(m_mutex);
    if (!m_pclProxyLibXML) m_pclProxyLibXML = new CProxyLibXML();
    m_pclProxyLibXML->AddRef();
    return m_pclProxyLibXML;
}

// ---- Names ----

void CGestionnaireXML::NormaliseNomBaliseXML(const wchar_t* pszNom, CXYString<char>* psSortie, EXMLNormaliseQName eMode) {
    s_NormaliseNomBaliseXML(pszNom, psSortie, eMode);
}
void CGestionnaireXML::s_NormaliseNomBaliseXML(const wchar_t* pszNom, CXYString<char>* psSortie, int eMode) {
    kvxml::NormaliseNomBaliseXML(pszNom, psSortie, eMode);
}
void CGestionnaireXML::s_NormaliseNomBaliseXML_CompatLatin1(const wchar_t* pszNom, CXYString<char>* psSortie,
                                                            int bSlash) {
    kvxml::NormaliseNomBaliseXML_CompatLatin1(pszNom, psSortie, bSlash != 0);
}

// ---- Input callbacks ----

const CDescriptionImportSchema* CGestionnaireXML::s_pclGetDescriptionCourante() { return gtpclDescription; }
// Only the pointer is kept. Set it before parsing on the same thread, and reset it to null before
// the description is destroyed, since the match callback follows it for every URI it is asked
// about.
void CGestionnaireXML::s_SetDescriptionCourante(const CDescriptionImportSchema* p) { gtpclDescription = p; }

// A result of 1 tells libxml2 to use the open, read and close functions registered with this one.
// The prefix decides alone; nothing is requested yet.
int CGestionnaireXML::s_nIOHTTPRequeteMatch(const char* pszURI) { return bEstAdresse(pszURI) ? 1 : 0; }

// Fetches the whole body before libxml2 reads its first byte, so the read callback never waits on
// the network. Null is returned when the service is missing, the request fails or the status is
// not 200.
void* CGestionnaireXML::s_pIOHTTPRequeteOuvre(const char* pszURI) {
    ILibShop* piShop = CInformationDLL::ms_piLibShop;
    CXErrorModule clErreur;
    auto* piHTTP = piShop ? static_cast<IHTTP*>(piShop->pQueryInterface(105, 10, 5, 1, L"HTTP", 4, &clErreur)) : nullptr;
    if (!piHTTP) return nullptr;
    const std::wstring sAdresse = URILarge(pszURI);
    piHTTP->SetIgnoreErreur(CContenuInitialise::nHTTP_IGNORE_ERREUR);
    STLecture* pLecture = nullptr;
    if (piHTTP->bRequeteAdresse(sAdresse.c_str(), nullptr, 0, nullptr, nullptr, 0, 0, nullptr, nullptr)) {
        CAny clStatut;
        int nStatut = 0;
        // The status must have one of three accepted types, convert without failure and equal
        // exactly 200. An error page sent with a 404 is therefore not parsed as if it were the
        // document.
        const bool bStatut = piHTTP->bGetResultat(&clStatut, IHTTP::eRESULTAT_STATUT) &&
                             (clStatut.wGetType() == 4 || clStatut.wGetType() == 8 || clStatut.wGetType() == 1) &&
                             clStatut.nGetINT(&nStatut) <= 99 && nStatut == 200;
        CAny clCorps;
        if (bStatut && piHTTP->bGetResultat(&clCorps, IHTTP::eRESULTAT_CORPS)) {
            // The reading state exists as soon as a body was obtained, even an empty one or one of
            // another type than 28. Such input opens normally and its first read returns 0.
            pLecture = new STLecture();
            if (clCorps.wGetType() == 28) {
                STManipAUB st{};
                clCorps.nGetManipAUB(&st);
                unsigned long n = 0;
                const unsigned char* p = st.pbyGetContenuUtile(n);
                if (p && n > 0) pLecture->sDonnees.assign(reinterpret_cast<const char*>(p), n);
            }
        }
    }
    // The service can be released before any reading, because assign has copied the body into the
    // reading state. That state is freed by the close callback.
    piHTTP->Release();
    return pLecture;
}

int CGestionnaireXML::s_nIOHTTPRequeteLit(void* pContexte, char* pBuffer, int nTaille) {
    return nLit(pContexte, pBuffer, nTaille);
}

int CGestionnaireXML::s_nIOHTTPRequeteFerme(void* pContexte) {
    // libxml2 hands back the pointer returned by the open callback, so the type in this cast must
    // stay the one allocated there.
    delete static_cast<STLecture*>(pContexte);
    return 0;
}

int CGestionnaireXML::s_nIODescriptionImportMatch(const char* pszURI) {
    return pclFichierDescription(pszURI) ? 1 : 0;
}

void* CGestionnaireXML::s_pIODescriptionImportOuvre(const char* pszURI) {
    // The match callback can pass nothing on to this one but the URI, so the file is looked up
    // again.
    const CFichierImport* p = pclFichierDescription(pszURI);
    if (!p) return nullptr;
    auto* pLecture = new STLecture();
    // The file's bytes are not copied. The description must stay alive and unchanged until the
    // input is closed.
    pLecture->pclBuffer = &p->m_clContenu;
    return pLecture;
}

int CGestionnaireXML::s_nIODescriptionImportLit(void* pContexte, char* pBuffer, int nTaille) {
    return nLit(pContexte, pBuffer, nTaille);
}

int CGestionnaireXML::s_nIODescriptionImportFerme(void* pContexte) {
    // The description owns its files: only the reading position goes.
    delete static_cast<STLecture*>(pContexte);
    return 0;
}

// libxml2's default handler prints messages to the standard error stream; with this one installed
// they are dropped.
void CGestionnaireXML::s_xmlDisabledGenericErrorHandler(void*, const char*, ...) {}

// Must be called before s_pChargeurEntite is put in use, otherwise every load it lets through
// returns null. The loader given must not be s_pChargeurEntite itself, which would then call
// itself without end.
void CGestionnaireXML::s_SetChargeurPrecedent(xmlExternalEntityLoader pfn) { gpfnChargeurPrecedent = pfn; }

xmlParserInputPtr CGestionnaireXML::s_pChargeurEntite(const char* pszURL, const char* pszID, xmlParserCtxtPtr ctxt) {
    // The ftp scheme is tested here in addition to the two that bEstAdresse knows, so that
    // function cannot replace this test.
    const bool bReseau = pszURL && (bCommencePar(pszURL, "http://") || bCommencePar(pszURL, "https://") ||
                                    bCommencePar(pszURL, "ftp://"));
    // Inside a parse of the module (or any parse asking for no network),
    // only the document being opened may be an address: its own context,
    // before any input is open. DTDs and entities come while that input is
    // open, or through sub-parsers with contexts of their own.
    xmlParserCtxtPtr ctxtAnalyse = CAnalyseSansReseau::s_pctxtCourant();
    // Three cases inside a parse: the document itself has the parse's own context and inputNr 0,
    // so its address is allowed. A DTD asked for while it is open sees inputNr 1 and is refused. A
    // sub-parser also starts at 0, but its context differs from ctxtAnalyse, so it is refused too.
    const bool bSansReseau = ctxtAnalyse || (ctxt && (ctxt->options & XML_PARSE_NONET));
    const bool bDocumentOuvert = ctxt && ctxt->inputNr == 0 && (!ctxtAnalyse || ctxt == ctxtAnalyse);
    if (bReseau && bSansReseau && !bDocumentOuvert) {
        // The refusal is reported as a warning through the context's own handler, if it has one.
        // Without a context the refusal is silent.
        if (ctxt && ctxt->sax && ctxt->sax->warning)
            ctxt->sax->warning(ctxt->userData, "Attempt to load network entity %s\n", pszURL);
        return nullptr;
    }
    return gpfnChargeurPrecedent ? gpfnChargeurPrecedent(pszURL, pszID, ctxt) : nullptr;
}

// ---- The libxml2 entry points ----

_xmlParserCtxt* CProxyLibXML::xmlCreatePushParserCtxt(_xmlSAXHandler* sax, void* user_data, const char* chunk, int size,
                                                      const char* filename) {
    // The leading "::" is essential in these forwarding methods: without it, the name would find
    // the method itself, which would then call itself until the stack runs out.
    return ::xmlCreatePushParserCtxt(sax, user_data, chunk, size, filename);
}
int CProxyLibXML::xmlRegisterOutputCallbacks(xmlOutputMatchCallback a, xmlOutputOpenCallback b,
                                             xmlOutputWriteCallback c, xmlOutputCloseCallback d) {
    return ::xmlRegisterOutputCallbacks(a, b, c, d);
}
int CProxyLibXML::xmlRegisterInputCallbacks(xmlInputMatchCallback a, xmlInputOpenCallback b, xmlInputReadCallback c,
                                            xmlInputCloseCallback d) {
    // libxml2 tries the most recently registered callbacks first, so the order of registration
    // decides which set serves a URI that several would accept.
    return ::xmlRegisterInputCallbacks(a, b, c, d);
}
void CProxyLibXML::xmlInitParser() { ::xmlInitParser(); }
int CProxyLibXML::xmlSwitchEncoding(_xmlParserCtxt* ctxt, int enc) {
    // The interface carries the encoding as a plain int, and the cast restores libxml2's
    // enumeration without checking the range.
    return ::xmlSwitchEncoding(ctxt, static_cast<xmlCharEncoding>(enc));
}
const unsigned char* CProxyLibXML::xmlDictLookup(_xmlDict* dict, const unsigned char* name, int len) {
    return ::xmlDictLookup(dict, name, len);
}
int CProxyLibXML::xmlCtxtUseOptions(_xmlParserCtxt* ctxt, int options) { return ::xmlCtxtUseOptions(ctxt, options); }
_xmlParserCtxt* CProxyLibXML::xmlCreateMemoryParserCtxt(const char* buffer, int size) {
    return ::xmlCreateMemoryParserCtxt(buffer, size);
}
// Freeing a context does not free the document it built: myDoc has to be released separately with
// xmlFreeDoc.
void CProxyLibXML::xmlFreeParserCtxt(_xmlParserCtxt* ctxt) { ::xmlFreeParserCtxt(ctxt); }
void CProxyLibXML::xmlFreeDoc(_xmlDoc* cur) { ::xmlFreeDoc(cur); }
int CProxyLibXML::xmlParseChunk(_xmlParserCtxt* ctxt, const char* chunk, int size, int terminate) {
    return ::xmlParseChunk(ctxt, chunk, size, terminate);
}
// The copy is allocated with libxml2's allocator, so callers must free it through the pointer
// given by _imp__xmlFree, not with delete or their own free.
unsigned char* CProxyLibXML::xmlStrndup(const unsigned char* cur, int len) { return ::xmlStrndup(cur, len); }
unsigned char* CProxyLibXML::xmlStrdup(const unsigned char* cur) { return ::xmlStrdup(cur); }
void CProxyLibXML::xmlSAX2EntityDecl(void* ctx, const unsigned char* name, int type, const unsigned char* publicId,
                                     const unsigned char* systemId, unsigned char* content) {
    ::xmlSAX2EntityDecl(ctx, name, type, publicId, systemId, content);
}
_xmlEntity* CProxyLibXML::xmlGetDocEntity(const _xmlDoc* doc, const unsigned char* name) {
    return ::xmlGetDocEntity(doc, name);
}
_xmlEntity* CProxyLibXML::xmlGetPredefinedEntity(const unsigned char* name) { return ::xmlGetPredefinedEntity(name); }
void CProxyLibXML::xmlSAX2StartDocument(void* ctx) { ::xmlSAX2StartDocument(ctx); }
void CProxyLibXML::xmlSAX2EndDocument(void* ctx) { ::xmlSAX2EndDocument(ctx); }
void CProxyLibXML::xmlSAX2InternalSubset(void* ctx, const unsigned char* name, const unsigned char* ExternalID,
                                         const unsigned char* SystemID) {
    ::xmlSAX2InternalSubset(ctx, name, ExternalID, SystemID);
}
void CProxyLibXML::xmlStopParser(_xmlParserCtxt* ctxt) { ::xmlStopParser(ctxt); }
// The error returned belongs to the context. Read or copy it before the context is freed or
// reused.
_xmlError* CProxyLibXML::xmlCtxtGetLastError(void* ctx) { return ::xmlCtxtGetLastError(ctx); }
long CProxyLibXML::xmlByteConsumed(_xmlParserCtxt* ctxt) { return ::xmlByteConsumed(ctxt); }
int CProxyLibXML::xmlParseContent(_xmlParserCtxt* ctxt) {
    ::xmlParseContent(ctxt);
    // The 0 is a constant and says nothing about success; a caller has to look at the context for
    // errors.
    return 0;
}
// Returns the address of libxml2's allocator variable, not the function in it, so callers
// dereference it on use and follow a later change of allocator.
IProxyLibXML::xmlMallocFunc* CProxyLibXML::_imp__xmlMalloc() { return &::xmlMalloc; }
IProxyLibXML::xmlFreeFunc* CProxyLibXML::_imp__xmlFree() { return &::xmlFree; }
