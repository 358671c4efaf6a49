// The name of a node or attribute object as the document tests compare it:
// the qualified name, "#t" for a text node, "<vide>" for an object without
// its node, "<null>" for no object.
#pragma once
#include <libxml/tree.h>

#include <string>

#include "base/abi/IObjetBase.h"
#include "xml/document/XMLAttributMosa.h"
#include "xml/document/XMLNoeudMosa.h"

inline std::string sNomObjetXML(IObjetBase* pi) {
    if (!pi) return "<null>";
    if (auto* n = dynamic_cast<CXMLNoeudMosa*>(pi)) {
        xmlNodePtr p = n->pstGetNoeud();
        if (!p) return "<vide>";
        std::string s = p->type == XML_TEXT_NODE ? "#t" : reinterpret_cast<const char*>(p->name);
        if (p->ns && p->ns->prefix) s = std::string(reinterpret_cast<const char*>(p->ns->prefix)) + ":" + s;
        return s;
    }
    if (auto* a = dynamic_cast<CXMLAttributMosa*>(pi)) return a->pszGetNom() ? a->pszGetNom() : "<vide>";
    return "<?>";
}
