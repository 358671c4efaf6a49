/*
 * Serialises a document, a subtree or a list of children through a libxml2 save context into a
 * memory buffer, then copies the result into a binary string. When escaped namespace values are
 * asked for, the declarations in the tree are given unique markers for the time of the save, and
 * the markers are replaced in the output afterwards. The tree is therefore modified while a
 * CSauvegarde object lives and is put back by its destructor. The order is bOuvre, the writes with
 * a flush, bFerme, then Resultat.
 */
#include "xml/document/SauveXML.h"

#include <libxml/encoding.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/platform/UTF8.h"

namespace {

// A namespace declaration whose value is swapped for a marker while libxml2
// writes, then written by the module in place of the marker.
struct STDeclaration {
    xmlNsPtr pNs;
    // The tree's own string, kept by pointer and not copied, so that Restaure can put the same
    // pointer back.
    const xmlChar* pszHref;
    std::string sMarque;
};

void CollecteDeclarations(xmlNodePtr pNoeud, std::vector<STDeclaration>& v) {
    // Iterative walk: documents may be deep.
    xmlNodePtr p = pNoeud;
    while (p) {
        if (p->type == XML_ELEMENT_NODE) {
            for (xmlNsPtr ns = p->nsDef; ns; ns = ns->next) v.push_back({ns, ns->href, {}});
        }
        // Other kinds are not descended into: the children of an entity reference lead to the
        // entity's declaration, outside the walked tree.
        if ((p->type == XML_ELEMENT_NODE || p->type == XML_DOCUMENT_NODE) && p->children) {
            p = p->children;
            continue;
        }
        while (p && p != pNoeud && !p->next) p = p->parent;
        // Back at the starting node the walk ends, so the siblings of a subtree's root are not
        // visited.
        if (!p || p == pNoeud) break;
        p = p->next;
    }
}

// The value as written between double quotes under option 256.
std::string EchappeValeur(const xmlChar* psz, bool bSansEncodage) {
    std::string r = "\"";
    const char* p = reinterpret_cast<const char*>(psz ? psz : BAD_CAST "");
    size_t n = strlen(p);
    char szRef[16];
    while (n > 0) {
        const unsigned char c = static_cast<unsigned char>(*p);
        switch (c) {
            // Written raw, tabs and line ends would be normalised to spaces when the value is read
            // back.
            case '\t': r += "&#9;"; break;
            case '\n': r += "&#10;"; break;
            case '\r': r += "&#13;"; break;
            case '"': r += "&quot;"; break;
            case '&':
                // libxml2 keeps "&amp;" of a declaration it parsed without
                // substituting entities as "&#38;" already: written once.
                r += "&#38;";
                // Both "a&b" and "a&#38;b" come out as "a&#38;b": in the second case the five
                // characters are consumed at once.
                if (strncmp(p, "&#38;", 5) == 0) {
                    p += 5;
                    n -= 5;
                    continue;
                }
                break;
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            default:
                if (c < 0x80 || !bSansEncodage) {
                    r += static_cast<char>(c);
                    break;
                }
                {
                    // Without a declared encoding, characters beyond ASCII
                    // become references; a byte that starts no valid
                    // sequence is written as a reference of its own.
                    int nLen = xmlUTF8Size(BAD_CAST p);
                    int nCar = -1;
                    // The length check keeps the decoder inside the string. The bytes C3 A9 give
                    // "&#xE9;" and advance by two; a lone E9 gives the same text and advances by
                    // one.
                    if (nLen > 0 && static_cast<size_t>(nLen) <= n) {
                        int nLu = nLen;
                        nCar = xmlGetUTF8Char(BAD_CAST p, &nLu);
                        if (nCar < 0) nLen = 1;
                    } else {
                        nLen = 1;
                    }
                    snprintf(szRef, sizeof szRef, "&#x%X;", nCar >= 0 ? static_cast<unsigned>(nCar) : c);
                    r += szRef;
                    p += nLen;
                    n -= static_cast<size_t>(nLen);
                    continue;
                }
        }
        ++p;
        --n;
    }
    r += '"';
    return r;
}

// Text in the output's encoding.
std::string Encode(xmlCharEncodingHandlerPtr pHandler, const std::string& s) {
    // Without a conversion function the output is UTF-8, which the text already is.
    if (!pHandler || !pHandler->output) return s;
    xmlBufferPtr pIn = xmlBufferCreateStatic(const_cast<char*>(s.data()), s.size());
    xmlBufferPtr pOut = xmlBufferCreate();
    std::string r;
    if (pIn && pOut && xmlCharEncOutFunc(pHandler, pOut, pIn) >= 0)
        r.assign(reinterpret_cast<const char*>(xmlBufferContent(pOut)), static_cast<size_t>(xmlBufferLength(pOut)));
    if (pIn) xmlBufferFree(pIn);
    if (pOut) xmlBufferFree(pOut);
    return r;
}

void Remplace(std::string& sSortie, const std::string& sQuoi, const std::string& sPar) {
    // Encode answers an empty string when it fails; searching for that would match at position 0
    // and insert the value at the start of the output.
    if (sQuoi.empty()) return;
    const size_t n = sSortie.find(sQuoi);
    if (n != std::string::npos) sSortie.replace(n, sQuoi.size(), sPar);
}

class CSauvegarde {
public:
    CSauvegarde(xmlDocPtr pDoc, unsigned nOptionsSortie, const char* pszEncodage)
        : m_pDoc(pDoc), m_nOptions(CSauveXML::s_nOptionsLibXML(nOptionsSortie)), m_pszEncodage(pszEncodage) {
        m_pBuffer = xmlBufferCreate();
        if (m_pBuffer) xmlBufferSetAllocationScheme(m_pBuffer, XML_BUFFER_ALLOC_DOUBLEIT);
    }
    // The hrefs are restored on every way out, a failed save included. An open context is closed
    // before the buffer is freed, because closing flushes into it.
    ~CSauvegarde() {
        Restaure();
        if (m_pCtx) xmlSaveClose(m_pCtx);
        if (m_pBuffer) xmlBufferFree(m_pBuffer);
    }
    bool bOuvre(xmlNodePtr pRacine) {
        if (!m_pBuffer) return false;
        if (m_nOptions & CSauveXML::eSAVE_NAMESPACE_ECHAPPE) Marque(pRacine);
        // Bit 256 is handled by the markers here, so it is masked out before libxml2 sees the
        // options.
        m_pCtx = xmlSaveToBuffer(m_pBuffer, m_pszEncodage, m_nOptions & ~CSauveXML::eSAVE_NAMESPACE_ECHAPPE);
        return m_pCtx != nullptr;
    }
    xmlSaveCtxtPtr pCtx() { return m_pCtx; }
    xmlBufferPtr pBuffer() { return m_pBuffer; }
    bool bFerme() {
        const int n = xmlSaveClose(m_pCtx);
        // Cleared even when closing fails, so that the destructor does not close the context a
        // second time.
        m_pCtx = nullptr;
        return n >= 0;
    }
    // The bytes written, the markers replaced by the escaped values.
    void Resultat(CKLBIN& clBinaire) {
        const xmlChar* p = xmlBufferContent(m_pBuffer);
        const int n = xmlBufferLength(m_pBuffer);
        if (m_decl.empty()) {
            clBinaire.nAssign(p, n);
            return;
        }
        std::string s(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
        xmlCharEncodingHandlerPtr pHandler = m_pszEncodage ? xmlFindCharEncodingHandler(m_pszEncodage) : nullptr;
        // This goes by the encoding recorded in the document, not by the one requested for the
        // output.
        const bool bSansEncodage = !m_pDoc || !m_pDoc->encoding;
        // The buffer holds encoded bytes, so marker and value are both converted first; in UTF-16
        // each marker character takes two bytes. The quotes belong to the search text because
        // EchappeValeur supplies its own.
        for (const STDeclaration& d : m_decl)
            Remplace(s, Encode(pHandler, "\"" + d.sMarque + "\""), Encode(pHandler, EchappeValeur(d.pszHref, bSansEncodage)));
        if (pHandler) xmlCharEncCloseFunc(pHandler);
        clBinaire.nAssign(reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
    }

private:
    void Marque(xmlNodePtr pRacine) {
        CollecteDeclarations(pRacine, m_decl);
        // A marker made of characters that libxml2 escapes everywhere else
        // (control characters), so that it can only come from a declaration.
        for (size_t i = 0; i < m_decl.size(); ++i) {
            // The closing control character keeps marker 1 from matching the beginning of marker
            // 10.
            m_decl[i].sMarque = "\x01kvns" + std::to_string(i) + "\x01";
            m_decl[i].pNs->href = xmlStrdup(BAD_CAST m_decl[i].sMarque.c_str());
        }
    }
    void Restaure() {
        for (STDeclaration& d : m_decl) {
            // An href equal to the saved pointer was not swapped or is already restored; freeing
            // it would destroy the tree's own string.
            if (d.pNs->href != d.pszHref) {
                xmlFree(const_cast<xmlChar*>(d.pNs->href));
                d.pNs->href = d.pszHref;
            }
        }
    }

    xmlDocPtr m_pDoc;
    int m_nOptions;
    const char* m_pszEncodage;
    xmlBufferPtr m_pBuffer = nullptr;
    xmlSaveCtxtPtr m_pCtx = nullptr;
    std::vector<STDeclaration> m_decl;
};

}  // namespace

// For example 9 (1 + 8) gives XML_SAVE_AS_XML, XML_SAVE_FORMAT and the module's 256.
int CSauveXML::s_nOptionsLibXML(unsigned nOptionsSortie) {
    int n = XML_SAVE_AS_XML;
    if (nOptionsSortie & 1) n |= XML_SAVE_FORMAT;
    if (nOptionsSortie & 2) n |= XML_SAVE_NO_DECL;
    if (nOptionsSortie & 8) n |= eSAVE_NAMESPACE_ECHAPPE;
    return n;
}

bool CSauveXML::bSauveToKLBIN(CKLBIN& clBinaire, unsigned nOptionsSortie, const char* pszEncodage) {
    // Emptied first, so that each early return leaves an empty result.
    clBinaire.nAssign(nullptr, 0);
    if (!m_pDoc && !m_pNoeud) return false;
    CSauvegarde s(m_pDoc, nOptionsSortie, pszEncodage);
    if (!s.bOuvre(m_pNoeud ? m_pNoeud : reinterpret_cast<xmlNodePtr>(m_pDoc))) return false;
    // xmlSaveDoc also writes what belongs to the document, such as the XML declaration;
    // xmlSaveTree writes the node alone.
    const long n = m_pNoeud ? xmlSaveTree(s.pCtx(), m_pNoeud) : xmlSaveDoc(s.pCtx(), m_pDoc);
    if (n < 0 || xmlSaveFlush(s.pCtx()) < 0 || !s.bFerme()) return false;
    s.Resultat(clBinaire);
    return true;
}

bool CSauveXML::bSauveChildrenToKLBIN(CKLBIN& clBinaire, unsigned nOptionsSortie, const char* pszEncodage) {
    clBinaire.nAssign(nullptr, 0);
    xmlNodePtr pParent = m_pNoeud ? m_pNoeud : reinterpret_cast<xmlNodePtr>(m_pDoc);
    if (!pParent || !pParent->children) return true;
    CSauvegarde s(m_pDoc, nOptionsSortie, pszEncodage);
    // The parent's own declarations are marked too although the parent is not written; their
    // markers are not found in the output and Remplace then changes nothing.
    if (!s.bOuvre(pParent)) return true;
    bool bPremier = true;
    for (xmlNodePtr p = pParent->children; p; p = p->next) {
        // The line feed goes straight into the buffer, past the context. The flush after each
        // child keeps the two in order.
        if (!bPremier && (nOptionsSortie & 1)) xmlBufferAdd(s.pBuffer(), BAD_CAST "\n", 1);
        const int nAvant = xmlBufferLength(s.pBuffer());
        if (xmlSaveTree(s.pCtx(), p) < 0 || xmlSaveFlush(s.pCtx()) < 0) {
            // The failed child leaves nothing behind.
            if (xmlBufferLength(s.pBuffer()) > nAvant) s.pBuffer()->use = static_cast<unsigned>(nAvant);
            continue;
        }
        bPremier = false;
    }
    s.bFerme();
    s.Resultat(clBinaire);
    return true;
}
