// The reference of the connectors benchmarks that read Atom feeds: libxml2
// alone, the texts and attributes of a node read into strings (a null node
// reads as the empty text).
#pragma once

#include <libxml/tree.h>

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

}  // namespace kvggl_banc
