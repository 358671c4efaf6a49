/*
 * Wraps one libxml2 tree: parses bytes as XML with an optional HTML fallback, writes the tree or
 * one node back as text, and converts values between 8-bit encodings and the UTF-8 that libxml2
 * keeps in memory. bOpenDecode fills the state that later calls read: the tree, the parse options
 * and the parser's messages. The options decide between XML and HTML output, and the tree's
 * declared encoding is the default for conversions. Two tables settle whether an 8-bit value is
 * converted from its code page or read in that declared encoding.
 */
#include "xml/classique/XMLDocument.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>

#include <cstring>

#include "base/errors/XError.h"
#include "base/platform/UTF8.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/text/xEmulUnicode.h"
#include "xml/classique/ErreursClassiques.h"
#include "xml/document/XMLDocumentMosa.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {

// Parser messages go to the document's error text; the DTD's validity
// messages are dropped (validation is only asked for so that the DTD's
// default attributes apply).
void ErreurStructuree(void* pUser, xmlErrorPtr pErr) {
    // libxml2 passes the parser context itself as user data by default; its _private field, set
    // before the parse, leads back to the document.
    auto* ctxt = static_cast<xmlParserCtxtPtr>(pUser);
    if (!ctxt || !ctxt->_private || !pErr || pErr->domain == XML_FROM_VALID || pErr->domain == XML_FROM_DTD) return;
    static_cast<CXMLDocument*>(ctxt->_private)->_AjouteErreur(pErr->message ? pErr->message : "");
}

xmlDocPtr pDocVide() {
    xmlDocPtr p = xmlNewDoc(nullptr);
    if (p) {
        // xmlNewDoc(nullptr) fills in a default version, dropped here so that the empty document
        // declares none. The strings belong to the tree and xmlFreeDoc frees them, hence xmlFree
        // and xmlStrdup rather than the C++ allocators.
        xmlFree(const_cast<xmlChar*>(p->version));
        p->version = nullptr;
        p->encoding = xmlStrdup(BAD_CAST "ISO-8859-1");
    }
    return p;
}

}  // namespace

// Trims the line ends libxml2 puts after its messages, so that the CR LF added between two
// messages is the sole separator. The UTF-8 text is decoded in two passes, one for the length and
// one into a string of that size; a length of 0 or less adds no text.
void CXMLDocument::_AjouteErreur(const char* pszMessage) {
    std::string s(pszMessage);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    if (!m_sErreurs.empty()) m_sErreurs += L"\r\n";
    const int n = UTF8_nDecodedLength(s.c_str(), static_cast<int>(s.size()));
    std::wstring w(n > 0 ? static_cast<size_t>(n) : 0, L'\0');
    if (n > 0) UTF8_nDecode(s.c_str(), static_cast<int>(s.size()), w.data(), n);
    m_sErreurs += w;
}

// Resetting the pointer lets Close run again, from bOpenDecode or the destructor, without a double
// free. Nodes obtained from the tree are dangling afterwards.
void CXMLDocument::Close() {
    if (m_pDoc) xmlFreeDoc(m_pDoc);
    m_pDoc = nullptr;
}

// Tries XML first, then HTML if option bit 1 is set. With "<a><b></a>", options 0 give false and
// no document, while options 1 give a tree whose root is "html"; the messages of the failed XML
// attempt stay in m_sErreurs. The previous document is gone even when the call fails.
bool CXMLDocument::bOpenDecode(bool bDTD, bool bGardeCasse, const unsigned char* p, size_t n, unsigned nOptions,
                               const char* pszEncodage) {
    Close();
    // Kept beyond the parse because bGetContenu tests it to choose between XML and HTML output.
    m_nOptions = nOptions;
    m_sErreurs.clear();
    if (!p || n == 0) {
        m_pDoc = pDocVide();
        return m_pDoc != nullptr;
    }
    // libxml2 takes the length as an int, so a larger size could not be passed on intact.
    if (n > static_cast<size_t>(INT32_MAX)) return false;
    // A wide text may open with a byte-order mark, which libxml2 would read
    // as text before the root.
    if (pszEncodage && n >= 4 && std::memcmp(p, "\xFF\xFE\0\0", 4) == 0) {
        p += 4;
        n -= 4;
    }
    const bool bHTMLSeul = (nOptions & 3) == 3;
    if (!bHTMLSeul) {
        xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
        if (!ctxt) return false;
        ctxt->_private = this;
        ctxt->sax->serror = ErreurStructuree;
        ctxt->vctxt.error = nullptr;
        ctxt->vctxt.warning = nullptr;
        // No address while parsing: the module's entity loader refuses them.
        CAnalyseSansReseau clSansReseau(ctxt);
        // Validity is recorded by libxml2 apart from well-formedness, so a document that breaks
        // its DTD is still accepted below. Without bDTD the external subset is not loaded.
        const int nOpt = XML_PARSE_NONET | (bDTD ? (XML_PARSE_DTDLOAD | XML_PARSE_DTDVALID) : 0);
        xmlDocPtr pDoc = xmlCtxtReadMemory(ctxt, reinterpret_cast<const char*>(p), static_cast<int>(n), nullptr,
                                           pszEncodage, nOpt);
        // A wide text is the machine's: the document keeps the encoding its
        // declaration names.
        if (pszEncodage && pDoc) CXMLDocumentMosa::s_GardeEncodageDeclare(pDoc, p, n);
        // Both values must be read before the context is freed. The returned tree is no longer
        // tied to the context and outlives it.
        const bool bBienForme = ctxt->wellFormed != 0;
        const int nErreur = ctxt->errNo;
        xmlFreeParserCtxt(ctxt);
        // Without bGardeCasse, an "empty document" error still ends in success, with an empty tree
        // declared ISO-8859-1 as for a call without bytes. Other errors discard the tree, which
        // lets the HTML attempt below take over.
        if (!bBienForme && !bGardeCasse) {
            if (nErreur == XML_ERR_DOCUMENT_EMPTY) {
                if (!pDoc) pDoc = pDocVide();
                else if (!pDoc->encoding) pDoc->encoding = xmlStrdup(BAD_CAST "ISO-8859-1");
            } else if (pDoc) {
                xmlFreeDoc(pDoc);
                pDoc = nullptr;
            }
        }
        if (pDoc) {
            m_pDoc = pDoc;
            return true;
        }
    }
    // Options 3 come straight here, and options 1 after a failed XML parse. With options 0 or 2 a
    // failed XML parse is final.
    if (!(nOptions & 1)) return false;
    htmlParserCtxtPtr hctxt = htmlNewParserCtxt();
    if (!hctxt) return false;
    hctxt->_private = this;
    hctxt->sax->serror = ErreurStructuree;
    // The HTML parser repairs what it reads, so a non-null tree is the one test of success: "<a/>"
    // comes back under an "html" root.
    m_pDoc = htmlCtxtReadMemory(hctxt, reinterpret_cast<const char*>(p), static_cast<int>(n), nullptr, pszEncodage,
                                HTML_PARSE_NONET);
    htmlFreeParserCtxt(hctxt);
    return m_pDoc != nullptr;
}

bool CXMLDocument::bGetContenu(std::string& sOut, unsigned nOptions, const char* pszEncodage, xmlNodePtr pNoeud,
                               CXError* pclErreur) {
    sOut.clear();
    if (!m_pDoc) return false;
    // An attribute cannot stand as a document's root, so it is refused before the tree is touched.
    if (pNoeud && pNoeud->type == XML_ATTRIBUTE_NODE) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXMLC_ERR_ATTRIBUT_CONTENU);
        return false;
    }
    // The node alone: a copy of it stands as the root for the dump.
    xmlNodePtr pAncienneRacine = nullptr;
    xmlNodePtr pCopie = nullptr;
    // The document pointer passed as a node means the whole document, and no root is swapped.
    if (pNoeud && pNoeud != reinterpret_cast<xmlNodePtr>(m_pDoc)) {
        // The copy is deep. Making the node itself the root would unlink it from its parent, while
        // the copy leaves the original tree whole and merely detached. The document is altered
        // until the end of the call, so nothing else may use it meanwhile.
        pCopie = xmlDocCopyNode(pNoeud, m_pDoc, 1);
        if (!pCopie) return false;
        pAncienneRacine = xmlDocSetRootElement(m_pDoc, pCopie);
    }
    int nSave = 0;
    if (nOptions & (8 | 0x100000)) nSave |= XML_SAVE_FORMAT;
    if (nOptions & 2) nSave |= XML_SAVE_NO_DECL;
    // The value tested is the one given to bOpenDecode, not this call's nOptions. A document that
    // reached the HTML parser through option 1 is still written as XML.
    if (m_nOptions == 3) nSave |= XML_SAVE_AS_HTML;
    else nSave |= XML_SAVE_AS_XML;
    const char* pszEnc = pszEncodage ? pszEncodage : this->pszEncodage();
    bool bOk = false;
    xmlBufferPtr pBuf = xmlBufferCreate();
    if (pBuf) {
        xmlSaveCtxtPtr ctx = xmlSaveToBuffer(pBuf, pszEnc, nSave);
        if (ctx) {
            const long nRes = xmlSaveDoc(ctx, m_pDoc);
            // Closing flushes the pending output into the buffer, so the content is read after it.
            xmlSaveClose(ctx);
            if (nRes >= 0) {
                // The length comes from the buffer because encodings such as UTF-16 put zero bytes
                // inside the text.
                sOut.assign(reinterpret_cast<const char*>(xmlBufferContent(pBuf)),
                            static_cast<size_t>(xmlBufferLength(pBuf)));
                bOk = true;
            }
        }
        xmlBufferFree(pBuf);
    }
    // Done whether or not the dump worked, otherwise the document would keep the copy as its root
    // and the old root would be lost.
    if (pCopie) {
        // The real root goes back in the copy's place (the copy of a node
        // that is not an element is not found as a root by libxml2), then
        // the copy is freed.
        if (pAncienneRacine) xmlReplaceNode(pCopie, pAncienneRacine);
        else xmlUnlinkNode(pCopie);
        xmlFreeNode(pCopie);
    }
    // One error covers an encoding libxml2 does not know and a failed save. The returns for a
    // missing document or a failed copy set no error.
    if (!bOk && pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXMLC_ERR_ENCODAGE, L"");
    return bOk;
}

const char* CXMLDocument::s_pszEncodageEnum2Texte(int n) {
    static const char* const tab[] = {"UTF-8",       "UTF-16",      "UCS-2",       "UCS-4",      "ISO-8859-1",
                                      "ISO-8859-2",  "ISO-8859-3",  "ISO-8859-4",  "ISO-8859-5", "ISO-8859-6",
                                      "ISO-8859-7",  "ISO-8859-8",  "ISO-8859-9",  "ISO-2022-JP", "SHIFT_JIS",
                                      "EUC-JP",      "ISO-8859-10", "ISO-8859-11", "ISO-8859-12", "ISO-8859-13",
                                      "ISO-8859-14", "ISO-8859-15"};
    // Numbers start at 2, so 2 gives tab[0] "UTF-8", 6 gives tab[4] "ISO-8859-1" and 23 gives
    // tab[21] "ISO-8859-15".
    if (n >= 2 && n <= 23) return tab[n - 2];
    return nullptr;
}

// The list holds exactly the non-zero results of s_nCharsetDeCodePage. A code page added there
// must have its character set added here, or its texts will be read in the document's encoding.
bool CXMLDocument::s_bTransformeUTF16(int nCharset) {
    switch (nCharset) {
        case 128: case 129: case 130: case 134: case 136: case 161: case 162: case 163:
        case 177: case 178: case 186: case 204: case 222: case 238: return true;
        default: return false;
    }
}

int CXMLDocument::s_nCharsetDeCodePage(unsigned nCodePage) {
    switch (nCodePage) {
        case 932: return 128;
        case 949: return 129;
        case 1361: return 130;
        case 936: return 134;
        case 950: return 136;
        case 1253: return 161;
        case 1254: return 162;
        case 1258: return 163;
        case 1255: return 177;
        case 1256: return 178;
        case 1257: return 186;
        case 1251: return 204;
        case 874: return 222;
        case 1250: return 238;
        default: return 0;
    }
}

// In code page 1251 the byte CF becomes D0 9F directly. In 1252, which has no character set in the
// table, E9 80 is read in the declared encoding and gives C3 A9 C2 80 for ISO-8859-1. Empty input
// succeeds with an empty result, even without a document.
bool CXMLDocument::bEncodeVersXML_Compat(const char* p, size_t n, unsigned nCodePage, std::string& sUTF8) const {
    sUTF8.clear();
    if (!p) return false;
    if (n == 0) return true;
    if (s_bTransformeUTF16(s_nCharsetDeCodePage(nCodePage))) {
        // Straight from the code page to UTF-8 (each byte may become up to
        // three UTF-8 bytes, a double-byte character at most three).
        std::string s(n * 3 + 1, '\0');
        const int nOut = MultiByteToUTF8(nCodePage, p, static_cast<unsigned long>(n), s.data(),
                                         static_cast<unsigned long>(s.size()), 0);
        if (nOut <= 0) return false;
        // The buffer was sized for the worst case and filled with zeros, so the text ends at the
        // first zero byte.
        s.resize(std::strlen(s.c_str()));
        sUTF8 = std::move(s);
        return true;
    }
    const char* pszEnc = nCodePage == 65001 ? "UTF-8" : pszEncodage();
    return xmlDecodeValeurDoc(m_pDoc, sUTF8, pszEnc, p, n) == 0;
}

bool CXMLDocument::bDecodeXML_Compat(const char* pszUTF8, std::string& sOut) const {
    return xmlEncodeValeurDoc(m_pDoc, sOut, nullptr, pszUTF8) == 0;
}

namespace {
// No declared encoding counts as UTF-8, which is XML's own default.
bool bEstUTF8(const char* psz) {
    return !psz || xmlStrcasecmp(BAD_CAST psz, BAD_CAST "UTF-8") == 0 || xmlStrcasecmp(BAD_CAST psz, BAD_CAST "UTF8") == 0;
}
}  // namespace

// With ISO-8859-1, the UTF-8 bytes C3 A9 E2 82 AC give E9 followed by "&#8364;". sOut is cleared
// first, so pszUTF8 must not point into it.
int CXMLDocument::xmlEncodeValeurDoc(xmlDocPtr pDoc, std::string& sOut, const char* pszEncodage,
                                     const char* pszUTF8) {
    sOut.clear();
    if (!pDoc) {
        xmlGenericError(xmlGenericErrorContext, "xmlDocDumpFormatMemoryEnc:  Null DOM tree document pointer.\n");
        return -1;
    }
    const char* pszEnc = pszEncodage ? pszEncodage : reinterpret_cast<const char*>(pDoc->encoding);
    if (!pszUTF8) pszUTF8 = "";
    if (bEstUTF8(pszEnc)) {
        sOut = pszUTF8;
        return 0;
    }
    xmlCharEncodingHandlerPtr h = xmlFindCharEncodingHandler(pszEnc);
    if (!h) {
        xmlGenericError(xmlGenericErrorContext, "%s:  %s %s '%s'\n", "xmlDocDumpFormatMemoryEnc",
                        "Failed to identify encoding handler for", "character set", pszEnc);
        return -1;
    }
    // A static buffer borrows the caller's bytes instead of copying them, so pszUTF8 must stay
    // valid until the conversion ends.
    xmlBufferPtr in = xmlBufferCreateStatic(const_cast<char*>(pszUTF8), std::strlen(pszUTF8));
    xmlBufferPtr out = xmlBufferCreate();
    if (!in || !out) {
        if (in) xmlBufferFree(in);
        if (out) xmlBufferFree(out);
        xmlCharEncCloseFunc(h);
        xmlGenericError(xmlGenericErrorContext, "xmlDocDumpFormatMemoryEnc: Failed to allocate output buffer.\n");
        return -1;
    }
    // Characters the encoding lacks are written as character references.
    const int nRes = std::strlen(pszUTF8) > 0 ? xmlCharEncOutFunc(h, out, in) : 0;
    if (nRes >= 0) sOut.assign(reinterpret_cast<const char*>(xmlBufferContent(out)), static_cast<size_t>(xmlBufferLength(out)));
    xmlBufferFree(in);
    xmlBufferFree(out);
    xmlCharEncCloseFunc(h);
    return nRes >= 0 ? 0 : -1;
}

// Tracks the bytes really consumed, so a piece may end in the middle of a character. With
// UTF-16LE, the three bytes of "a\0\xe9" give "a": the first pass consumes two, the second cannot
// use the last one and stops. On failure sOut stays empty.
int CXMLDocument::xmlDecodeValeurDoc(xmlDocPtr pDoc, std::string& sOut, const char* pszEncodage, const char* p,
                                     size_t n) {
    sOut.clear();
    if (!pDoc) {
        xmlGenericError(xmlGenericErrorContext, "xmlDocDumpFormatMemoryEnc:  Null DOM tree document pointer.\n");
        return -1;
    }
    const char* pszEnc = pszEncodage ? pszEncodage : reinterpret_cast<const char*>(pDoc->encoding);
    if (bEstUTF8(pszEnc)) {
        sOut.assign(p ? p : "", p ? n : 0);
        return 0;
    }
    xmlCharEncodingHandlerPtr h = xmlFindCharEncodingHandler(pszEnc);
    if (!h) {
        xmlGenericError(xmlGenericErrorContext, "%s:  %s %s '%s'\n", "xmlDocDumpFormatMemoryEnc",
                        "Failed to identify encoding handler for", "character set", pszEnc);
        return -1;
    }
    xmlBufferPtr out = xmlBufferCreate();
    if (!out) {
        xmlCharEncCloseFunc(h);
        return -1;
    }
    // Converted in pieces of at most 64 KiB.
    size_t nFait = 0;
    int nRes = 0;
    while (nFait < n && nRes >= 0) {
        // 70000 bytes, for instance, are read as 65536 and then 4464.
        const size_t nMorceau = n - nFait > 65536 ? 65536 : n - nFait;
        xmlBufferPtr in = xmlBufferCreate();
        if (!in || xmlBufferAdd(in, reinterpret_cast<const xmlChar*>(p + nFait), static_cast<int>(nMorceau)) != 0) {
            if (in) xmlBufferFree(in);
            nRes = -1;
            break;
        }
        nRes = xmlCharEncInFunc(h, out, in);
        // A character cut at the end of a piece waits for the next one; one
        // cut by the end of the text is dropped.
        nFait += nMorceau - static_cast<size_t>(xmlBufferLength(in));
        // Without this test a piece that yields nothing would be read again for ever, since nFait
        // no longer advances.
        const bool bBloque = xmlBufferLength(in) == static_cast<int>(nMorceau);
        xmlBufferFree(in);
        if (bBloque) break;
    }
    if (nRes >= 0) sOut.assign(reinterpret_cast<const char*>(xmlBufferContent(out)), static_cast<size_t>(xmlBufferLength(out)));
    xmlBufferFree(out);
    xmlCharEncCloseFunc(h);
    return nRes >= 0 ? 0 : -1;
}
