// The reference of the connectors benchmarks that read Atom feeds: libxml2
// alone, the texts and attributes of a node read into strings (a null node
// reads as the empty text), and the walk over a feed's entries.
#pragma once

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <string>

namespace kvggl_banc {

inline std::string sChaine(xmlNodePtr p) {
    if (!p) return "";
    xmlChar* psz = xmlNodeGetContent(p);
    std::string s = psz ? reinterpret_cast<const char*>(psz) : "";
    xmlFree(psz);
    return s;
}
inline std::string sAttribut(xmlNodePtr p, const char* pszNom) {
    if (!p) return "";
    xmlChar* psz = xmlGetProp(p, reinterpret_cast<const xmlChar*>(pszNom));
    std::string s = psz ? reinterpret_cast<const char*>(psz) : "";
    xmlFree(psz);
    return s;
}
// The first child element of that name, or null.
inline xmlNodePtr pFils(xmlNodePtr p, const char* pszNom) {
    for (xmlNodePtr c = p ? p->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>(pszNom))) return c;
    return nullptr;
}
// The first child element of that name in the namespace pszURI, or null.
inline xmlNodePtr pFilsNS(xmlNodePtr p, const char* pszNom, const char* pszURI) {
    for (xmlNodePtr c = p ? p->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && c->ns && xmlStrEqual(c->name, reinterpret_cast<const xmlChar*>(pszNom)) &&
            xmlStrEqual(c->ns->href, reinterpret_cast<const xmlChar*>(pszURI)))
            return c;
    return nullptr;
}

// Parses an Atom feed and hands each entry, found by XPath as a client of
// libxml2 would find it, to fEntree.
template <class F>
void vParcourtEntreesAtom(const std::string& sTexte, F&& fEntree) {
    xmlDocPtr d = xmlReadMemory(sTexte.data(), static_cast<int>(sTexte.size()), nullptr, nullptr, 0);
    xmlXPathContextPtr ctx = xmlXPathNewContext(d);
    xmlXPathRegisterNs(ctx, BAD_CAST "a", BAD_CAST "http://www.w3.org/2005/Atom");
    xmlXPathObjectPtr r = xmlXPathEvalExpression(BAD_CAST "/a:feed/a:entry", ctx);
    for (int i = 0; r && r->nodesetval && i < r->nodesetval->nodeNr; ++i) fEntree(r->nodesetval->nodeTab[i]);
    xmlXPathFreeObject(r);
    xmlXPathFreeContext(ctx);
    xmlFreeDoc(d);
}

}  // namespace kvggl_banc
