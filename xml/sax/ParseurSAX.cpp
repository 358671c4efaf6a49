#include "xml/sax/ParseurSAX.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "base/abi/IWriterPushXML.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"

// The SAX2 entries. The parser context is libxml2's user data (its own
// SAX2 entity handling needs it); the parser object is its _private field.
struct CParseurSAXRappels {
    // Null for a context that is not one of our parses.
    static ICallbackParsingXML* Callback(void* ctx) {
        auto* p = ctx ? static_cast<CParseurSAX*>(static_cast<xmlParserCtxtPtr>(ctx)->_private) : nullptr;
        return p ? p->m_piCallback : nullptr;
    }
    static const char* C(const xmlChar* p) { return reinterpret_cast<const char*>(p); }

    static void DebutElement(void* ctx, const xmlChar* pszNom, const xmlChar* pszPrefixe, const xmlChar* pszURI,
                             int nNamespaces, const xmlChar** ppNamespaces, int nAttributs, int,
                             const xmlChar** ppAttributs) {
        ICallbackParsingXML* pi = Callback(ctx);
        if (!pi) return;
        pi->vDebutElement(C(pszNom), C(pszPrefixe), C(pszURI), nNamespaces,
                          reinterpret_cast<const char**>(ppNamespaces));
        for (int i = 0; i < nNamespaces; ++i) pi->vNamespace(C(ppNamespaces[2 * i]), C(ppNamespaces[2 * i + 1]));
        // Each attribute: local name, prefix, URI, value start, value end;
        // the value is handed on zero-terminated.
        for (int i = 0; i < nAttributs; ++i) {
            const xmlChar** a = ppAttributs + 5 * i;
            const size_t n = static_cast<size_t>(a[4] - a[3]);
            char szPile[1024];
            std::unique_ptr<char[]> pTas;
            char* pValeur = szPile;
            if (n >= sizeof szPile) {
                pTas.reset(new char[n + 1]);
                pValeur = pTas.get();
            }
            if (n) std::memcpy(pValeur, a[3], n);
            pValeur[n] = '\0';
            pi->vAttribut(C(a[0]), C(a[1]), C(a[2]), pValeur);
        }
    }
    static void FinElement(void* ctx, const xmlChar* pszNom, const xmlChar* pszPrefixe, const xmlChar* pszURI) {
        if (ICallbackParsingXML* pi = Callback(ctx)) pi->vFinElement(C(pszNom), C(pszPrefixe), C(pszURI));
    }
    static void Caracteres(void* ctx, const xmlChar* p, int n) {
        if (ICallbackParsingXML* pi = Callback(ctx)) pi->vCaracteres(C(p), n);
    }

    static CXYString<wchar_t> Message(const char* pszFormat, va_list args) {
        va_list copie;
        va_copy(copie, args);
        const int n = std::vsnprintf(nullptr, 0, pszFormat, copie);
        va_end(copie);
        CXYString<wchar_t> s;
        if (n <= 0) return s;
        std::string sTexte(static_cast<size_t>(n) + 1, '\0');
        std::vsnprintf(sTexte.data(), sTexte.size(), pszFormat, args);
        sTexte.resize(static_cast<size_t>(n));
        return UTF8_To_CWString(sTexte.c_str(), n);
    }
    static void Erreur(void* ctx, const char* pszFormat, ...) {
        ICallbackParsingXML* pi = Callback(ctx);
        if (!pi) return;
        va_list args;
        va_start(args, pszFormat);
        const CXYString<wchar_t> s = Message(pszFormat, args);
        va_end(args);
        pi->vErreur(s.pszGet() ? s.pszGet() : L"");
    }
    static void Avertissement(void* ctx, const char* pszFormat, ...) {
        ICallbackParsingXML* pi = Callback(ctx);
        if (!pi) return;
        va_list args;
        va_start(args, pszFormat);
        const CXYString<wchar_t> s = Message(pszFormat, args);
        va_end(args);
        pi->vAvertissement(s.pszGet() ? s.pszGet() : L"");
    }
    // Internal entities are kept so that their references resolve (and are
    // substituted under the entity option); external ones are dropped, so
    // nothing is ever loaded.
    static void DeclarationEntite(void* ctx, const xmlChar* pszNom, int nType, const xmlChar* pszPublic,
                                  const xmlChar* pszSysteme, xmlChar* pszContenu) {
        if (nType == XML_INTERNAL_GENERAL_ENTITY || nType == XML_INTERNAL_PARAMETER_ENTITY)
            xmlSAX2EntityDecl(ctx, pszNom, nType, pszPublic, pszSysteme, pszContenu);
    }
};

bool CParseurSAX::bParseMemoire(const unsigned char* pData, unsigned nTaille, unsigned nOptions, CXError*) {
    if (!m_piCallback || (!pData && nTaille) || nTaille > static_cast<unsigned>(INT_MAX)) return false;
    xmlSAXHandler stSAX;
    std::memset(&stSAX, 0, sizeof stSAX);
    stSAX.initialized = XML_SAX2_MAGIC;
    stSAX.startElementNs = CParseurSAXRappels::DebutElement;
    stSAX.endElementNs = CParseurSAXRappels::FinElement;
    stSAX.characters = CParseurSAXRappels::Caracteres;
    stSAX.warning = CParseurSAXRappels::Avertissement;
    stSAX.error = CParseurSAXRappels::Erreur;
    // What libxml2 needs to keep a DTD's internal entities.
    stSAX.startDocument = xmlSAX2StartDocument;
    stSAX.internalSubset = xmlSAX2InternalSubset;
    stSAX.entityDecl = CParseurSAXRappels::DeclarationEntite;
    stSAX.getEntity = xmlSAX2GetEntity;
    stSAX.getParameterEntity = xmlSAX2GetParameterEntity;

    // The context is made empty, so that it knows this parser and the
    // options before it reads a byte (the first bytes already report
    // encoding errors); then the whole text is pushed as the last chunk.
    xmlParserCtxtPtr ctxt = xmlCreatePushParserCtxt(&stSAX, nullptr, nullptr, 0, nullptr);
    if (!ctxt) return false;
    ctxt->_private = this;
    xmlCtxtUseOptions(ctxt, XML_PARSE_NONET | ((nOptions & kOPTION_ENTITES) ? XML_PARSE_NOENT : 0));
    xmlParseChunk(ctxt, reinterpret_cast<const char*>(pData), static_cast<int>(nTaille), 1);
    const bool bBienForme = ctxt->wellFormed != 0;
    if (ctxt->myDoc) {
        xmlFreeDoc(ctxt->myDoc);
        ctxt->myDoc = nullptr;
    }
    xmlFreeParserCtxt(ctxt);
    return bBienForme;
}
