// The "gd:name" element of a GData contact entry, whose child
// "gd:fullName" holds the full name, and the finders that pick the "self",
// "alternate" and "edit" links out of an entry's "link" children.
#pragma once
#include "base/strings/kldstr.h"
#include "xml/lie/XmlObject.h"
#include "xml/lie/XmlObjectSimple.h"

class CGDataName final : public CXmlObjectMulti {
public:
    enum : int { eSLOT_VISITEUR = CVisiteur::eSLOT_PREMIERE_CLASSE };
    static const stXmlPropriete s_tab[];

    CGDataName(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom);
    // The creation function of the contact's description row for "gd:name":
    // built on the node (null for a new element) and initialised from it;
    // what the initialisation reports is dropped.
    static CXmlObject* s_pclCreate(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                   const char* pszNom);

    CXmlObjectMulti* vpclGetXmlObjectMulti() override { return this; }
    PFN_CREATION_XML vpfnGetFctCreation() override { return &s_pclCreate; }
    void vAccepte(CVisiteur* pclVisiteur) override;
    // An independent copy under another parent, with this element's name and children.
    CXmlObject* vpclClone(CXmlObjectMulti* pclParent) override;

    // The text of "gd:fullName" number 0, or the empty string.
    CXYString<wchar_t> GetNomComplet();
    // Sets it (creating the child when missing) and notifies the change up
    // to the contact.
    void SetNomComplet(const CXYString<wchar_t>& sNom);

    CGDataName& operator=(const CGDataName& cl);
};

namespace FctFind {
// The link finders: a child whose "rel" is the text, ignoring case, accents
// and surrounding blanks.
class Link : public Texte {
protected:
    Link(const char* pszNom, const wchar_t* pszTexte) : Texte(pszNom, pszTexte) {}
};
class LinkSelf final : public Link {
public:
    LinkSelf() : Link("rel", L"self") {}
};
class LinkAlternate final : public Link {
public:
    LinkAlternate() : Link("rel", L"alternate") {}
};
class LinkEdit final : public Link {
public:
    LinkEdit() : Link("rel", L"edit") {}
};
}  // namespace FctFind
