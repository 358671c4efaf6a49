// The serialiser of documents: libxml2's save context into a binary string,
// with the module's output options (libxml2's own bits, and 256: namespace
// declaration values written escaped, which the module writes itself).
#pragma once
#include <libxml/tree.h>

#include "base/strings/KLBIN.h"

class CSauveXML {
public:
    // libxml2 save options from output options: bits 1 and 2 as they are,
    // XML_SAVE_AS_XML always, bit 8 as 256; bit 4 never reaches libxml2.
    static int s_nOptionsLibXML(unsigned nOptionsSortie);
    enum : int { eSAVE_NAMESPACE_ECHAPPE = 256 };

    CSauveXML(xmlDocPtr pDoc, xmlNodePtr pNoeud = nullptr) : m_pDoc(pDoc), m_pNoeud(pNoeud) {}

    // The whole document, or the node's subtree, in that encoding. A failed
    // step empties the binary string and answers false (libxml2's last error
    // tells why).
    bool bSauveToKLBIN(CKLBIN& clBinaire, unsigned nOptionsSortie, const char* pszEncodage);
    // The children of the node (or of the document) one after the other,
    // line feeds between them with option 1; children that fail are passed
    // over. Always true.
    bool bSauveChildrenToKLBIN(CKLBIN& clBinaire, unsigned nOptionsSortie, const char* pszEncodage);

private:
    xmlDocPtr m_pDoc;
    xmlNodePtr m_pNoeud;
};
