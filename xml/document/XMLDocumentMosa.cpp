#include "xml/document/XMLDocumentMosa.h"

#include "xml/document/ReserveNoeudsXML.h"

#include "base/abi/IDocumentXSD.h"
#include "xml/document/XMLAttributMosa.h"
#include "xml/document/XMLNameSpaceMosa.h"

#include <libxml/HTMLparser.h>
#include <libxml/SAX2.h>
#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "base/errors/XError.h"
#include "base/files/XFile.h"
#include "base/platform/UTF8.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/MyModuleInfo.h"
#include "xml/document/ContenuXMLSortie.h"
#include "xml/document/SauveXML.h"
#include "xml/document/XMLDocumentErreurs.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/document/detail/OutilsDocument.h"
#include "xml/xop/XOPData.h"
#include "xml/noms/NormaliseNomXML.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

ITypeDescription* CXMLDocumentMosa::ms_piType = nullptr;

namespace {

bool bEstRacine(xmlNodePtr p) {
    return p->type == XML_ELEMENT_NODE || p->type == XML_TEXT_NODE || p->type == XML_CDATA_SECTION_NODE;
}

// What one parse of a document keeps beside libxml2's context: the document
// that collects the messages, and the budgets that XML_PARSE_HUGE lifts in
// libxml2 itself (element depth, entity expansion).
struct STAnalyse {
    CXMLDocumentMosa* pclDocument;
    size_t nTailleEntree;
    unsigned long long nExpansion = 0;
    int nRefus = 0;  // libxml2's error number of a refusal made here
    std::unordered_map<const void*, unsigned long long> tailles;  // expanded size of each entity met
};

// Deeper documents are refused: libxml2 2.9 applies no depth limit under
// XML_PARSE_HUGE, and much deeper trees exhaust the stack of recursive walks.
constexpr int kPROFONDEUR_MAX = 2048;
// Entity expansion allowed: the larger of 10 MB and 10 times the input.
constexpr unsigned long long kEXPANSION_MIN = 10ull << 20;

void CollecteMessage(void* pCtx, const char* pszFormat, ...);

void Refuse(xmlParserCtxtPtr ctxt, int nErreur, const char* pszMessage) {
    auto* pst = static_cast<STAnalyse*>(ctxt->_private);
    if (pst->nRefus == 0) {
        pst->nRefus = nErreur;
        CollecteMessage(ctxt, "%s", pszMessage);
    }
    ctxt->wellFormed = 0;
    xmlStopParser(ctxt);
}

void DebutElement(void* pCtx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* URI, int nb_namespaces,
                  const xmlChar** namespaces, int nb_attributes, int nb_defaulted, const xmlChar** attributes) {
    auto* ctxt = static_cast<xmlParserCtxtPtr>(pCtx);
    if (ctxt->nameNr > kPROFONDEUR_MAX) {
        Refuse(ctxt, XML_ERR_INTERNAL_ERROR, "Excessive depth in document");
        return;
    }
    xmlSAX2StartElementNs(pCtx, localname, prefix, URI, nb_namespaces, namespaces, nb_attributes, nb_defaulted,
                          attributes);
}

// Expanded size of an entity's content: its text, each reference to another
// entity counted at that entity's own expanded size (remembered once
// computed, so that nested entities cost one walk each).
unsigned long long nTailleDeployee(xmlParserCtxtPtr ctxt, STAnalyse& st, xmlEntityPtr pEnt, int nProfondeur) {
    if (!pEnt || !pEnt->content) return 0;
    if (nProfondeur > 40) return 1ull << 62;
    const auto it = st.tailles.find(pEnt);
    if (it != st.tailles.end()) return it->second;
    unsigned long long n = 0;
    for (const xmlChar* p = pEnt->content; *p; ++p) {
        if (*p != '&' || p[1] == '#') {
            ++n;
            continue;
        }
        const xmlChar* pFin = xmlStrchr(p, ';');
        if (!pFin) {
            ++n;
            continue;
        }
        xmlChar* pszNom = xmlStrndup(p + 1, static_cast<int>(pFin - p - 1));
        xmlEntityPtr pAutre = pszNom ? xmlGetDocEntity(ctxt->myDoc, pszNom) : nullptr;
        xmlFree(pszNom);
        n += pAutre && pAutre != pEnt ? nTailleDeployee(ctxt, st, pAutre, nProfondeur + 1)
                                      : static_cast<unsigned long long>(pFin - p + 1);
        if (n > (1ull << 61)) break;
        p = pFin;
    }
    st.tailles[pEnt] = n;
    return n;
}

xmlEntityPtr EntiteDemandee(void* pCtx, const xmlChar* name) {
    auto* ctxt = static_cast<xmlParserCtxtPtr>(pCtx);
    xmlEntityPtr pEnt = xmlSAX2GetEntity(pCtx, name);
    if (pEnt && pEnt->etype == XML_INTERNAL_GENERAL_ENTITY && ctxt->_private) {
        auto* pst = static_cast<STAnalyse*>(ctxt->_private);
        pst->nExpansion += nTailleDeployee(ctxt, *pst, pEnt, 0);
        const unsigned long long nMax = std::max<unsigned long long>(kEXPANSION_MIN, 10ull * pst->nTailleEntree);
        if (pst->nExpansion > nMax) {
            Refuse(ctxt, XML_ERR_ENTITY_LOOP, "Entity expansion exceeds the allowed amount");
            return nullptr;
        }
    }
    return pEnt;
}

// The parser's warnings and errors go to the document being loaded.
void CollecteMessage(void* pCtx, const char* pszFormat, ...) {
    auto* ctxt = static_cast<xmlParserCtxtPtr>(pCtx);
    if (!ctxt || !ctxt->_private) return;
    char szTexte[2048];
    va_list args;
    va_start(args, pszFormat);
    vsnprintf(szTexte, sizeof szTexte, pszFormat, args);
    va_end(args);
    size_t n = strlen(szTexte);
    while (n > 0 && (szTexte[n - 1] == '\n' || szTexte[n - 1] == '\r')) szTexte[--n] = '\0';
    const int nLigne = ctxt->input ? ctxt->input->line : 0;
    const int nColonne = ctxt->input ? ctxt->input->col : 0;
    static_cast<STAnalyse*>(ctxt->_private)->pclDocument->AjouteErreur(szTexte, nLigne, nColonne);
}

void IgnoreMessage(void*, const char*, ...) {}

// A parser context whose messages go to the document, with the module's
// budgets; null when none can be made.
xmlParserCtxtPtr pPrepareContexte(STAnalyse& st) {
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) return nullptr;
    ctxt->sax->warning = CollecteMessage;
    ctxt->sax->error = CollecteMessage;
    ctxt->sax->fatalError = CollecteMessage;
    ctxt->sax->startElementNs = DebutElement;
    ctxt->sax->getEntity = EntiteDemandee;
    ctxt->vctxt.error = IgnoreMessage;
    ctxt->vctxt.warning = IgnoreMessage;
    ctxt->_private = &st;
    return ctxt;
}

// Whether an XML document's content would fail because it holds no element.
xmlDocPtr pDocumentVide(xmlParserCtxtPtr ctxt) {
    xmlDocPtr pDoc = ctxt->myDoc;
    ctxt->myDoc = nullptr;
    if (!pDoc) pDoc = xmlNewDoc(ctxt->version ? ctxt->version : BAD_CAST "1.0");
    if (pDoc) {
        if (pDoc->encoding) xmlFree(const_cast<xmlChar*>(pDoc->encoding));
        pDoc->encoding = xmlStrdup(BAD_CAST "UTF-8");
    }
    return pDoc;
}

void RemplaceChaine(xmlDocPtr pDoc, const xmlChar*& psz, const char* pszNouveau) {
    if (psz && !(pDoc->dict && xmlDictOwns(pDoc->dict, psz))) xmlFree(const_cast<xmlChar*>(psz));
    psz = pszNouveau ? xmlStrdup(BAD_CAST pszNouveau) : nullptr;
}

// The encoding names that a number stands for in the Encodage property.
const char* pszEncodageEnum2Texte(long n) {
    static const char* const aszNoms[] = {
        nullptr,       nullptr,       "UTF-8",       "UTF-16",      "UCS-2",       "UCS-4",
        "ISO-8859-1",  "ISO-8859-2",  "ISO-8859-3",  "ISO-8859-4",  "ISO-8859-5",  "ISO-8859-6",
        "ISO-8859-7",  "ISO-8859-8",  "ISO-8859-9",  "ISO-2022-JP", "Shift_JIS",   "EUC-JP",
        "ASCII",       "ISO-8859-10", "ISO-8859-13", "ISO-8859-14", "ISO-8859-15", "ISO-8859-16",
    };
    return n >= 0 && n < static_cast<long>(sizeof aszNoms / sizeof aszNoms[0]) ? aszNoms[n] : nullptr;
}

}  // namespace

namespace {
thread_local xmlParserCtxtPtr gtctxtAnalyse = nullptr;

// The dictionary of the last document freed, kept for the next document
// parsed. Freeing a document frees its dictionary last, after the many small
// blocks of its nodes: that one large block has glibc merge every small
// block freed before it, where the next parse would have reused them as they
// were. A dictionary is kept only once its document is gone, and handed to
// one parse at a time. One that has grown past these bounds is freed rather
// than kept, so that names gathered from document to document stay bounded.
constexpr int kDICO_NOMS_MAX = 16384;
constexpr size_t kDICO_OCTETS_MAX = 1u << 20;

std::mutex gmtxDicoGarde;
xmlDictPtr gpDicoGarde = nullptr;

// Frees a parsed tree, keeping its dictionary for the next parse.
void LibereArbre(xmlDocPtr pDoc) {
    xmlDictPtr pDict = pDoc->dict;
    const bool bGarde =
        pDict && xmlDictSize(pDict) <= kDICO_NOMS_MAX && xmlDictGetUsage(pDict) <= kDICO_OCTETS_MAX;
    if (bGarde) xmlDictReference(pDict);
    xmlFreeDoc(pDoc);
    if (!bGarde) return;
    {
        std::lock_guard<std::mutex> verrou(gmtxDicoGarde);
        if (!gpDicoGarde) {
            gpDicoGarde = pDict;
            return;
        }
    }
    xmlDictFree(pDict);
}

// Gives a new parser context the kept dictionary in place of its own empty
// one, with the context's own names looked up in it again.
void DonneDicoGarde(xmlParserCtxtPtr ctxt) {
    xmlDictPtr pDict;
    {
        std::lock_guard<std::mutex> verrou(gmtxDicoGarde);
        pDict = gpDicoGarde;
        gpDicoGarde = nullptr;
    }
    if (!pDict) return;
    if (ctxt->dict) xmlDictFree(ctxt->dict);
    ctxt->dict = pDict;
    ctxt->str_xml = xmlDictLookup(ctxt->dict, BAD_CAST "xml", 3);
    ctxt->str_xmlns = xmlDictLookup(ctxt->dict, BAD_CAST "xmlns", 5);
    ctxt->str_xml_ns = xmlDictLookup(ctxt->dict, XML_XML_NAMESPACE, 36);
}
}  // namespace

void CXMLDocumentMosa::s_LibereDicoGarde() {
    xmlDictPtr pDict;
    {
        std::lock_guard<std::mutex> verrou(gmtxDicoGarde);
        pDict = gpDicoGarde;
        gpDicoGarde = nullptr;
    }
    if (pDict) xmlDictFree(pDict);
}

CAnalyseSansReseau::CAnalyseSansReseau(xmlParserCtxtPtr ctxt) : m_pctxtPrecedent(gtctxtAnalyse) { gtctxtAnalyse = ctxt; }
CAnalyseSansReseau::~CAnalyseSansReseau() { gtctxtAnalyse = m_pctxtPrecedent; }
xmlParserCtxtPtr CAnalyseSansReseau::s_pctxtCourant() { return gtctxtAnalyse; }

CXMLDocumentMosa::CXMLDocumentMosa() : CObjetComposante(1) {}

CXMLDocumentMosa::~CXMLDocumentMosa() {
    _LibereTout(true);
    if (m_pclReserveNoeuds) m_pclReserveNoeuds->Lache();
}

CReserveNoeudsXML* CXMLDocumentMosa::pclGetReserveNoeuds() {
    if (!m_pclReserveNoeuds) m_pclReserveNoeuds = CReserveNoeudsXML::s_pclCree();
    return m_pclReserveNoeuds;
}

void CXMLDocumentMosa::vCopie(CCtxInfo*, CXError*, IObjetComposante* piSource) {
    if (piSource) CopieObjet(static_cast<CXMLDocumentMosa*>(piSource->vpGetObjetC()));
}

CXMLDocumentMosa* CXMLDocumentMosa::s_piGetInterface(xmlDocPtr pDoc) {
    if (!pDoc || !pDoc->_private) return nullptr;
    auto* p = static_cast<CXMLDocumentMosa*>(pDoc->_private);
    p->vAddRef();
    return p;
}

// ---- Trees ----

void CXMLDocumentMosa::_LibereTout(bool bAvecSchema) {
    m_sMessages = CXYString<wchar_t>();
    if (m_pDoc) {
        m_pDoc->_private = nullptr;
        if (!(m_nFlags & eFLAG_ARBRE_EMPRUNTE)) LibereArbre(m_pDoc);
        m_pDoc = nullptr;
    }
    if (bAvecSchema) SetSchema(nullptr);
}

// ---- Schemas ----

namespace {
CXMLDocumentMosa::PFNChargeSchemaNom gpfnChargeSchemaNom = nullptr;
CXMLDocumentMosa::PFNValideDocument gpfnValideDocument = nullptr;
}  // namespace

void CXMLDocumentMosa::s_SetSchemaXSD(PFNChargeSchemaNom pfnCharge, PFNValideDocument pfnValide) {
    gpfnChargeSchemaNom = pfnCharge;
    gpfnValideDocument = pfnValide;
}

void CXMLDocumentMosa::SetSchema(IDocumentXSD* piSchema) {
    if (piSchema == m_piSchema) return;
    if (piSchema) piSchema->AddRef();
    if (m_piSchema) m_piSchema->ReleaseRef();
    m_piSchema = piSchema;
}

void CXMLDocumentMosa::InitialiseSchema(const wchar_t* pszNom, IVM* piVM, CXError*) {
    if (!pszNom || !*pszNom || !gpfnChargeSchemaNom) return;
    CXErrorModule clErreur;
    IDocumentXSD* pi = gpfnChargeSchemaNom(pszNom, piVM, &clErreur, true);
    SetSchema(pi);
    if (pi) pi->ReleaseRef();
}

bool CXMLDocumentMosa::XMLDocumentValide(CXError* pclErreur, const wchar_t* pszSchema, IVM* piVM) {
    IDocumentXSD* piSchema = nullptr;
    if (pszSchema && *pszSchema) {
        if (!gpfnChargeSchemaNom) {
            if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_SANS_SCHEMA);
            return false;
        }
        piSchema = gpfnChargeSchemaNom(pszSchema, piVM, pclErreur, false);
        if (!piSchema) return false;
    } else if (m_piSchema) {
        piSchema = m_piSchema;
        piSchema->AddRef();
    } else {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_SANS_SCHEMA);
        return false;
    }
    const bool b = gpfnValideDocument && gpfnValideDocument(m_pDoc, piSchema, pclErreur);
    piSchema->ReleaseRef();
    return b;
}

void CXMLDocumentMosa::_FixeDocument(xmlDocPtr pDoc, bool bEmprunte) {
    if (m_pDoc && m_pDoc != pDoc) {
        m_pDoc->_private = nullptr;
        if (!(m_nFlags & eFLAG_ARBRE_EMPRUNTE)) LibereArbre(m_pDoc);
    }
    m_pDoc = pDoc;
    if (m_pDoc) m_pDoc->_private = this;
    if (bEmprunte)
        m_nFlags |= eFLAG_ARBRE_EMPRUNTE;
    else
        m_nFlags &= ~eFLAG_ARBRE_EMPRUNTE;
}

void CXMLDocumentMosa::_AlloueNouveauDocument(const char* pszVersion, const char* pszEncodage) {
    xmlDocPtr pDoc = xmlNewDoc(BAD_CAST(pszVersion ? pszVersion : XML_DEFAULT_VERSION));
    if (!pDoc) return;
    pDoc->encoding = xmlStrdup(BAD_CAST(pszEncodage && *pszEncodage ? pszEncodage : "UTF-8"));
    _FixeDocument(pDoc, false);
}

xmlDocPtr CXMLDocumentMosa::pstGetStructureXML(CXError* pclErreur) {
    if (!m_pDoc) _AlloueNouveauDocument("1.0", "UTF-8");
    if (!m_pDoc && pclErreur) pclErreur->SetErrorNoMemory();
    return m_pDoc;
}

xmlDocPtr CXMLDocumentMosa::pstGiveOwnerShip() {
    xmlDocPtr p = m_pDoc;
    if (p) p->_private = nullptr;
    m_pDoc = nullptr;
    return p;
}

void CXMLDocumentMosa::TakeOwnerShip(CXMLDocumentMosa* pclAutre) {
    if (!pclAutre || pclAutre == this) return;
    _LibereTout(true);
    xmlDocPtr p = pclAutre->pstGiveOwnerShip();
    _FixeDocument(p, false);
    m_sMessages = pclAutre->m_sMessages;
    m_sNom = pclAutre->m_sNom;
    m_nDerniereErreur = pclAutre->m_nDerniereErreur;
    SetSchema(pclAutre->m_piSchema);
    m_nFlags = pclAutre->m_nFlags & ~eFLAG_ARBRE_EMPRUNTE;
}

void CXMLDocumentMosa::CopieObjet(CXMLDocumentMosa* pclSource) {
    if (!pclSource || pclSource == this) return;
    _LibereTout(false);
    if (!pclSource->m_pDoc) return;
    if (pclSource->m_nFlags & eFLAG_RESULTAT_TEMPORAIRE) {
        // A function's result gives its tree away: nobody else sees it.
        const bool bEmprunte = (pclSource->m_nFlags & eFLAG_ARBRE_EMPRUNTE) != 0;
        xmlDocPtr p = pclSource->pstGiveOwnerShip();
        _FixeDocument(bEmprunte ? xmlCopyDoc(p, 1) : p, false);
        m_sNom = pclSource->m_sNom;
        return;
    }
    _FixeDocument(xmlCopyDoc(pclSource->m_pDoc, 1), false);
}

int CXMLDocumentMosa::nNbRacines() const {
    int n = 0;
    if (m_pDoc)
        for (xmlNodePtr p = m_pDoc->children; p; p = p->next)
            if (bEstRacine(p)) ++n;
    return n;
}

// ---- Loading ----

void CXMLDocumentMosa::AjouteErreur(const char* pszTexte, int nLigne, int nColonne) {
    CXYString<wchar_t> sTexte = sLarge(pszTexte);
    if (!sTexte.pGetData()) {
        // Not UTF-8 text: read it as Windows-1252 bytes one by one.
        std::wstring w;
        for (const char* p = pszTexte; p && *p; ++p) w += static_cast<wchar_t>(static_cast<unsigned char>(*p));
        sTexte = w.c_str();
    }
    CXYString<wchar_t> sLigne;
    if (nLigne > 0 && nColonne > 0) {
        if (!DLLRES_bFormatMessage(&gstMyModuleInfo4, kXML_MSG_LIGNE_COLONNE, &sLigne, sTexte.pszGet(), nLigne, nColonne))
            sLigne.nPrintf(L"%s (%d, %d)", sTexte.pszGet(), nLigne, nColonne);
    } else {
        sLigne = sTexte;
    }
    if (!m_sMessages.bEstVide()) m_sMessages.nConcat(L"\r\n", 2);
    m_sMessages.nConcat(sLigne);
}

namespace {

// The character at index i of a UTF-32LE text of n characters, 0 past its end.
uint32_t nCarUTF32(const unsigned char* p, size_t n, size_t i) {
    if (i >= n) return 0;
    const unsigned char* q = p + i * 4;
    return static_cast<uint32_t>(q[0]) | static_cast<uint32_t>(q[1]) << 8 | static_cast<uint32_t>(q[2]) << 16 |
           static_cast<uint32_t>(q[3]) << 24;
}

bool bBlancXML(uint32_t c) { return c == 0x20 || c == 0x9 || c == 0xA || c == 0xD; }

// The encoding name of the XML declaration that opens a UTF-32LE text,
// empty when it has none or names none. The
// declaration is short: only its first 512 characters are looked at.
std::string sEncodageDeclareUTF32(const unsigned char* pData, size_t nTaille) {
    const size_t n = std::min<size_t>(nTaille / 4, 512);
    size_t i = 0;
    for (const char c : std::string("<?xml"))
        if (nCarUTF32(pData, n, i++) != static_cast<uint32_t>(c)) return {};
    if (!bBlancXML(nCarUTF32(pData, n, i))) return {};
    // The declaration's text up to "?>", in ASCII (anything else ends it).
    std::string sDecl;
    for (; i < n; ++i) {
        const uint32_t c = nCarUTF32(pData, n, i);
        if (c == 0 || c > 0x7E || (c == '>' && !sDecl.empty() && sDecl.back() == '?')) break;
        sDecl += static_cast<char>(c);
    }
    size_t nPos = 0;
    while ((nPos = sDecl.find("encoding", nPos)) != std::string::npos) {
        const bool bDebut = nPos > 0 && bBlancXML(static_cast<unsigned char>(sDecl[nPos - 1]));
        size_t j = nPos + 8;
        nPos = j;
        if (!bDebut) continue;
        while (j < sDecl.size() && bBlancXML(static_cast<unsigned char>(sDecl[j]))) ++j;
        if (j >= sDecl.size() || sDecl[j] != '=') continue;
        ++j;
        while (j < sDecl.size() && bBlancXML(static_cast<unsigned char>(sDecl[j]))) ++j;
        if (j >= sDecl.size() || (sDecl[j] != '"' && sDecl[j] != '\'')) continue;
        const char cGuillemet = sDecl[j++];
        const size_t nFin = sDecl.find(cGuillemet, j);
        if (nFin == std::string::npos) return {};
        std::string sNom = sDecl.substr(j, nFin - j);
        // EncName: a letter, then letters, digits, '.', '_' and '-'.
        if (sNom.empty() || !std::isalpha(static_cast<unsigned char>(sNom[0]))) return {};
        for (const char c : sNom)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') return {};
        return sNom;
    }
    return {};
}

// The UTF-8 form of a UTF-32LE text, the form libxml2 turns it into before
// reading it (through iconv, which costs several times this loop). False,
// with nothing made, when the size is no whole number of characters or a
// character is no Unicode scalar value (a surrogate, above U+10FFFF): iconv
// is then left to report it as before.
// The buffer is written without being filled first: every byte of the
// answered size is written by the loop (a long answer's text is several
// megabytes, and the fill touched each page once more).
struct STexteUTF8 {
    std::unique_ptr<char[]> p;
    size_t nTaille = 0;
};

bool bUTF8DepuisUTF32(const unsigned char* pData, size_t nTaille, STexteUTF8& stUTF8) {
    if (nTaille % 4 != 0) return false;
    const size_t n = nTaille / 4;
    // At most four bytes for each character of four.
    auto pTampon = std::make_unique_for_overwrite<char[]>(nTaille);
    char* const pDebut = pTampon.get();
    char* o = pDebut;
    for (size_t i = 0; i < n; ++i) {
        // Runs of ASCII characters, four at a time.
        while (i + 4 <= n) {
            uint64_t a, b;
            std::memcpy(&a, pData + 4 * i, 8);
            std::memcpy(&b, pData + 4 * i + 8, 8);
            if ((a | b) & 0xFFFFFF80FFFFFF80ull) break;
            o[0] = static_cast<char>(a);
            o[1] = static_cast<char>(a >> 32);
            o[2] = static_cast<char>(b);
            o[3] = static_cast<char>(b >> 32);
            o += 4;
            i += 4;
        }
        if (i == n) break;
        const unsigned char* q = pData + 4 * i;
        const uint32_t c = static_cast<uint32_t>(q[0]) | static_cast<uint32_t>(q[1]) << 8 |
                           static_cast<uint32_t>(q[2]) << 16 | static_cast<uint32_t>(q[3]) << 24;
        if (c < 0x80) {
            *o++ = static_cast<char>(c);
        } else if (c < 0x800) {
            *o++ = static_cast<char>(0xC0 | (c >> 6));
            *o++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            if (c >= 0xD800 && c <= 0xDFFF) return false;
            *o++ = static_cast<char>(0xE0 | (c >> 12));
            *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c <= 0x10FFFF) {
            *o++ = static_cast<char>(0xF0 | (c >> 18));
            *o++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            return false;
        }
    }
    stUTF8.nTaille = static_cast<size_t>(o - pDebut);
    stUTF8.p = std::move(pTampon);
    return true;
}

}  // namespace

void CXMLDocumentMosa::s_GardeEncodageDeclare(xmlDocPtr pDoc, const unsigned char* pData, size_t nTaille) {
    if (!pDoc) return;
    const std::string sNom = pData ? sEncodageDeclareUTF32(pData, nTaille) : std::string();
    // A name libxml2 cannot write in is dropped: the text is then UTF-8.
    bool bConnu = false;
    if (!sNom.empty()) {
        if (xmlCharEncodingHandlerPtr h = xmlFindCharEncodingHandler(sNom.c_str())) {
            xmlCharEncCloseFunc(h);
            bConnu = true;
        }
    }
    if (pDoc->encoding) xmlFree(const_cast<xmlChar*>(pDoc->encoding));
    pDoc->encoding = bConnu ? xmlStrdup(BAD_CAST sNom.c_str()) : nullptr;
}

bool CXMLDocumentMosa::bOuvreContenu(const unsigned char* pData, unsigned nTaille, const wchar_t* pszNom,
                                     const char* pszCheminSource, CXError* pclErreur, unsigned eOptions,
                                     const char* pszEncodage) {
    m_sNom = pszNom && *pszNom ? CXYString<wchar_t>(pszNom) : CXYString<wchar_t>();
    m_nDerniereErreur = 0;
    // A wide text may open with a byte-order mark, which libxml2 would read
    // as text before the root (an empty document).
    if (pszEncodage && pData && nTaille >= 4 && std::memcmp(pData, "\xFF\xFE\0\0", 4) == 0) {
        pData += 4;
        nTaille -= 4;
    }
    _LibereTout(false);
    xmlDocPtr pResultat = nullptr;
    if (eOptions & eOptionOuverture_HTML) {
        if (pData && nTaille > 0)
            pResultat = htmlReadMemory(reinterpret_cast<const char*>(pData), static_cast<int>(nTaille), nullptr, nullptr,
                                       HTML_PARSE_NONET);
    } else {
        STAnalyse st{this, nTaille};
        xmlParserCtxtPtr ctxt = pPrepareContexte(st);
        if (!ctxt) {
            if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_CHARGEMENT);
            return false;
        }
        // Blank text between elements is dropped; no parse reaches the network.
        int nOptions = XML_PARSE_NOBLANKS | XML_PARSE_HUGE | XML_PARSE_NONET;
        if (eOptions & eOptionOuverture_DTD) nOptions |= XML_PARSE_DTDLOAD | XML_PARSE_DTDVALID;
        if (eOptions & eOptionOuverture_Entites) nOptions |= XML_PARSE_NOENT;
        if (pData && nTaille > 0) {
            DonneDicoGarde(ctxt);
            // A source path makes relative DTDs and entities resolve against
            // its folder.
            CAnalyseSansReseau clSansReseau(ctxt);
            // A wide text is handed over in UTF-8, read as UTF-8 whatever
            // it declares, as the forced UTF-32 reading does.
            STexteUTF8 stUTF8;
            const bool bUTF8 = pszEncodage && std::strcmp(pszEncodage, "UTF32LE") == 0 &&
                               bUTF8DepuisUTF32(pData, nTaille, stUTF8) && stUTF8.nTaille > 0;
            pResultat = xmlCtxtReadMemory(ctxt, bUTF8 ? stUTF8.p.get() : reinterpret_cast<const char*>(pData),
                                          bUTF8 ? static_cast<int>(stUTF8.nTaille) : static_cast<int>(nTaille),
                                          (eOptions & eOptionOuverture_DTD) ? pszCheminSource : nullptr,
                                          bUTF8 ? "UTF-8" : pszEncodage, nOptions);
            if (pszEncodage && pResultat) s_GardeEncodageDeclare(pResultat, pData, nTaille);
            if (!ctxt->wellFormed || !pResultat) {
                if (pResultat) xmlFreeDoc(pResultat);
                pResultat = nullptr;
                if (st.nRefus != 0) {
                    m_nDerniereErreur = st.nRefus;
                } else if (ctxt->errNo == XML_ERR_DOCUMENT_EMPTY) {
                    pResultat = pDocumentVide(ctxt);
                } else {
                    m_nDerniereErreur = ctxt->errNo;
                }
            }
        }
        if (ctxt->myDoc) {
            xmlFreeDoc(ctxt->myDoc);
            ctxt->myDoc = nullptr;
        }
        ctxt->_private = nullptr;
        xmlFreeParserCtxt(ctxt);
    }
    _FixeDocument(pResultat, false);
    if (!m_pDoc && pclErreur) {
        pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_CHARGEMENT);
        if (!m_sMessages.bEstVide()) pclErreur->SetSystemErrorMessage(m_sMessages.pszGet());
    }
    return m_pDoc != nullptr;
}

bool CXMLDocumentMosa::bOuvre_Test(const char* pszChemin, bool bDTD, bool bGardeInvalide, unsigned nMode) {
    m_nDerniereErreur = 0;
    _LibereTout(false);
    xmlDocPtr pResultat = nullptr;
    if ((nMode & 3) != 3) {
        STAnalyse st{this, 0};
        xmlParserCtxtPtr ctxt = pPrepareContexte(st);
        if (ctxt) {
            int nOptions = XML_PARSE_NOBLANKS | XML_PARSE_NONET;
            if (bDTD) nOptions |= XML_PARSE_DTDLOAD | XML_PARSE_DTDVALID;
            {
                CAnalyseSansReseau clSansReseau(ctxt);
                pResultat = xmlCtxtReadFile(ctxt, pszChemin, nullptr, nOptions);
            }
            if (st.nRefus != 0 || (!bGardeInvalide && (!ctxt->wellFormed || !pResultat))) {
                if (pResultat) xmlFreeDoc(pResultat);
                pResultat = nullptr;
                if (st.nRefus != 0)
                    m_nDerniereErreur = st.nRefus;
                else if (ctxt->errNo == XML_ERR_DOCUMENT_EMPTY)
                    pResultat = pDocumentVide(ctxt);
                else
                    m_nDerniereErreur = ctxt->errNo;
            }
            if (ctxt->myDoc) xmlFreeDoc(ctxt->myDoc);
            ctxt->myDoc = nullptr;
            ctxt->_private = nullptr;
            xmlFreeParserCtxt(ctxt);
        }
    }
    if (!pResultat && (nMode & 2)) pResultat = htmlReadFile(pszChemin, nullptr, HTML_PARSE_NONET);
    _FixeDocument(pResultat, false);
    return m_pDoc != nullptr;
}

// ---- IDocumentXML ----

INoeudXML* CXMLDocumentMosa::piGetRacine(int n) {
    if (!m_pDoc || n < 0) return nullptr;
    for (xmlNodePtr p = m_pDoc->children; p; p = p->next)
        if (CXMLNoeudMosa::s_bTypeGere(p) && n-- == 0) return CXMLNoeudMosa::s_piGetInterface(this, p);
    return nullptr;
}

const char* CXMLDocumentMosa::pszGetEncodage() {
    return m_pDoc ? reinterpret_cast<const char*>(m_pDoc->encoding) : "UTF-8";
}

namespace {
// A file object as a sink: the bytes written at its position.
class CSortieXFile final : public IDocumentXML::IContenuXMLSortie {
public:
    explicit CSortieXFile(CXFile* pclFichier) : m_pclFichier(pclFichier) {}
    int dwGetVersion_IContenuXMLSortie() override { return 1; }
    bool vbContenuXML(const unsigned char* pData, unsigned nTaille, CXError* pclErreur) override {
        uint32_t nEcrit = 0;
        if (m_pclFichier && m_pclFichier->bWrite(pData, nTaille, &nEcrit) && nEcrit == nTaille) return true;
        if (pclErreur && m_pclFichier && m_pclFichier->pclGetXError()) pclErreur->Copy(m_pclFichier->pclGetXError());
        return false;
    }

private:
    CXFile* m_pclFichier;
};
}  // namespace

bool CXMLDocumentMosa::bGetContenuXML(CXFile* pclFichier, unsigned nOptions, CXError* pclErreur) {
    CSortieXFile clSortie(pclFichier);
    return vbGetContenuXML_ISortie(&clSortie, nOptions, pclErreur);
}

bool CXMLDocumentMosa::bAjouteRacine(const char* pszNom, INoeudXML** ppiNoeud) {
    if (ppiNoeud) *ppiNoeud = nullptr;
    if (!pszNom || !*pszNom || !pstGetStructureXML(nullptr)) return false;
    xmlNodePtr p = xmlNewDocNode(m_pDoc, nullptr, BAD_CAST pszNom, nullptr);
    if (!p) return false;
    if (!xmlAddChild(reinterpret_cast<xmlNodePtr>(m_pDoc), p)) {
        xmlFreeNode(p);
        return false;
    }
    if (ppiNoeud) *ppiNoeud = CXMLNoeudMosa::s_piGetInterface(this, p);
    return true;
}

bool CXMLDocumentMosa::bAjouteRacineW(const wchar_t* pszNom, INoeudXML** ppiNoeud) {
    CXYString<char> sNom;
    kvxml::NormaliseNomBaliseXML(pszNom, &sNom, kvxml::eNORMALISE_NOM);
    return bAjouteRacine(sNom.pszGet(), ppiNoeud);
}

bool CXMLDocumentMosa::bSetEncodage(const char* pszEncodage) {
    _SetEncodage(pszEncodage);
    return true;
}

bool CXMLDocumentMosa::bSetVersion(const char* pszVersion) {
    _SetVersion(pszVersion);
    return true;
}

bool CXMLDocumentMosa::vbGetContenuXML_ISortie(IContenuXMLSortie* piSortie, unsigned nOptions, CXError* pclErreur) {
    if (!m_pDoc) return false;
    // A document with a schema is validated first, unless asked not to be.
    if (m_piSchema && !(nOptions & eOptionSortie_SansValidation) &&
        !(gpfnValideDocument && gpfnValideDocument(m_pDoc, m_piSchema, pclErreur)))
        return false;
    const char* pszEncodage = m_pDoc->encoding ? reinterpret_cast<const char*>(m_pDoc->encoding) : "UTF-8";
    CKLBIN clBinaire;
    xmlResetLastError();
    CSauveXML clSauve(m_pDoc);
    if (clSauve.bSauveToKLBIN(clBinaire, nOptions, pszEncodage))
        return piSortie ? piSortie->vbContenuXML(clBinaire.pGetData(), static_cast<unsigned>(clBinaire.nGetSize()), pclErreur)
                        : true;
    if (pclErreur) {
        CXYString<wchar_t> sParametre;
        const xmlError* pErreur = xmlGetLastError();
        if (pErreur && pErreur->code == XML_SAVE_UNKNOWN_ENCODING) {
            CXYString<wchar_t> sMessage;
            DLLRES_bLoadString(&gstMyModuleInfo4, kXML_MSG_ENCODAGE_INCONNU, &sMessage, 0);
            sParametre = L"\r\n";
            sParametre.nConcat(sMessage);
        }
        pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_SAUVEGARDE, sParametre.pszGet());
        if (pErreur && pErreur->message && *pErreur->message) {
            std::wstring w;
            for (const char* p = pErreur->message; *p; ++p) w += static_cast<wchar_t>(static_cast<unsigned char>(*p));
            while (!w.empty() && w.back() == L'\n') w.pop_back();
            pclErreur->SetSystemErrorMessage(w.c_str());
        }
    }
    return false;
}

bool CXMLDocumentMosa::vbGetContenuXML_IXStream(IXStream* piFlux, unsigned nOptions, CXError* pclErreur) {
    CContenuXMLSortie<IXStream> clSortie(piFlux);
    return vbGetContenuXML_ISortie(&clSortie, nOptions, pclErreur);
}

IDocumentXML* CXMLDocumentMosa::vpiClone(CXError* pclErreur) {
    auto* p = new CXMLDocumentMosa();
    if (m_pDoc) {
        xmlDocPtr pCopie = xmlCopyDoc(m_pDoc, 1);
        if (!pCopie && pclErreur) pclErreur->SetErrorNoMemory();
        p->_FixeDocument(pCopie, false);
    }
    return p;
}

bool CXMLDocumentMosa::vbAjouteRacine(INoeudXML* piNoeud, INoeudXML** ppiCopie) {
    // A deep copy of an element (namespaces it uses declared on the copy) as
    // the root; the former root, if any, goes. Only element nodes are accepted.
    if (ppiCopie) *ppiCopie = nullptr;
    if (!piNoeud || piNoeud->eGetType() != INoeudXML::eTYPE_ELEMENT || !pstGetStructureXML(nullptr)) return false;
    xmlNodePtr pSource = static_cast<CXMLNoeudMosa*>(piNoeud)->pstGetStructureXML(nullptr);
    if (!pSource || pSource->type != XML_ELEMENT_NODE) return false;
    xmlNodePtr pCopie = xmlDocCopyNode(pSource, m_pDoc, 1);
    if (!pCopie) return false;
    if (xmlNodePtr pAncienne = xmlDocSetRootElement(m_pDoc, pCopie)) {
        xmlUnlinkNode(pAncienne);
        xmlFreeNode(pAncienne);
    }
    if (ppiCopie) *ppiCopie = CXMLNoeudMosa::s_piGetInterface(this, pCopie);
    return true;
}

void CXMLDocumentMosa::vAjouteProcessingInstruction(const wchar_t* pszCible, const wchar_t* pszContenu) {
    if (!pszCible || !*pszCible || !pstGetStructureXML(nullptr)) return;
    const std::string sCible = sUTF8(pszCible);
    const std::string sContenu = sUTF8(pszContenu);
    xmlNodePtr p = xmlNewDocPI(m_pDoc, BAD_CAST sCible.c_str(), sContenu.empty() ? nullptr : BAD_CAST sContenu.c_str());
    if (p && !xmlAddChild(reinterpret_cast<xmlNodePtr>(m_pDoc), p)) xmlFreeNode(p);
}

void CXMLDocumentMosa::SetStandAlone(bool bStandAlone) {
    if (pstGetStructureXML(nullptr)) m_pDoc->standalone = bStandAlone ? 1 : 0;
}

// ---- Properties and methods ----

CXYString<wchar_t> CXMLDocumentMosa::_GetEncodage() const {
    if (!m_pDoc) return CXYString<wchar_t>(L"UTF-8");
    CXYString<wchar_t> s;
    if (m_pDoc->encoding) {
        std::wstring w;
        for (const xmlChar* p = m_pDoc->encoding; *p; ++p) w += static_cast<wchar_t>(*p);
        s = w.c_str();
    }
    return s;
}

CXYString<wchar_t> CXMLDocumentMosa::_GetVersion() const {
    if (!m_pDoc) return CXYString<wchar_t>(L"1.0");
    return sLarge(reinterpret_cast<const char*>(m_pDoc->version));
}

void CXMLDocumentMosa::_SetEncodage(const char* pszEncodage) {
    if (pstGetStructureXML(nullptr)) RemplaceChaine(m_pDoc, m_pDoc->encoding, pszEncodage);
}

void CXMLDocumentMosa::_SetVersion(const char* pszVersion) {
    if (pstGetStructureXML(nullptr)) RemplaceChaine(m_pDoc, m_pDoc->version, pszVersion);
}

void CXMLDocumentMosa::SetEncodage(const wchar_t* pszTexte) {
    std::string s = sUTF8(pszTexte);
    // A natural number names an encoding of the module's table.
    if (!s.empty() && s.size() < 10 && s.find_first_not_of("0123456789") == std::string::npos) {
        const char* pszNom = pszEncodageEnum2Texte(strtol(s.c_str(), nullptr, 10));
        if (pszNom && *pszNom) s = pszNom;
    }
    _SetEncodage(s.c_str());
}

unsigned CXMLDocumentMosa::s_nOptionsSortie(unsigned nOptionsLangage) {
    unsigned n = 0;
    if (nOptionsLangage & 2) n |= eOptionSortie_SansDeclaration;
    if (nOptionsLangage & 4) n |= eOptionSortie_SansValidation;
    if (nOptionsLangage & (8 | 0x100000)) n |= eOptionSortie_Indente;
    return n;
}

bool CXMLDocumentMosa::XMLSauve(CXError* pclErreur, const wchar_t* pszChemin, unsigned nOptionsLangage) {
    pstGetStructureXML(nullptr);
    if (nNbRacines() > 1) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_PLUSIEURS_RACINES);
        return false;
    }
    CXYString<wchar_t> sChemin = pszChemin && *pszChemin ? CXYString<wchar_t>(pszChemin) : m_sNom;
    if (sChemin.bEstVide()) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_SANS_CHEMIN);
        return false;
    }
    CContenuXMLSortie<const wchar_t*> clSortie(sChemin.pszGet());
    if (!vbGetContenuXML_ISortie(&clSortie, s_nOptionsSortie(nOptionsLangage), pclErreur)) return false;
    if (wcscmp(sChemin.pszGet(), m_sNom.pszGet()) != 0) m_sNom = sChemin;
    return true;
}

CKLBIN CXMLDocumentMosa::XMLConstruitChaine(CXError* pclErreur, unsigned nOptionsLangage) {
    CKLBIN clResultat;
    CContenuXMLSortie<CKLBIN> clSortie(&clResultat);
    if (!vbGetContenuXML_ISortie(&clSortie, s_nOptionsSortie(nOptionsLangage), pclErreur)) clResultat = CKLBIN();
    return clResultat;
}

// ---- Node deregistration ----

void xmlNotifySuppressionNoeud(xmlNodePtr pNoeud) {
    if (!pNoeud) return;
    switch (pNoeud->type) {
    case XML_ELEMENT_NODE:
        // libxml2 frees an element's namespace declarations without a
        // notification of their own: their objects let go of them first.
        CXMLNameSpaceMosa::s_OnElementLibere(pNoeud);
        CXMLNoeudMosa::s_OnStructureLiberee(pNoeud);
        break;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE: CXMLNoeudMosa::s_OnStructureLiberee(pNoeud); break;
    case XML_ATTRIBUTE_NODE: CXMLAttributMosa::s_OnStructureLiberee(reinterpret_cast<xmlAttrPtr>(pNoeud)); break;
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE:
        // A document's object clears its back pointer before it frees the tree.
        CXMLNoeudMosa::s_OnDocumentLibere(reinterpret_cast<xmlDocPtr>(pNoeud));
        break;
    default: break;
    }
    // A node allocated later at the same address must not find its bytes.
    CXOPData::rclGetInstance().DeleteData(pNoeud);
}
