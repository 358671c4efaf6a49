// The Atom feeds of the contacts and of the contact groups: the root of an
// answer bound to one of them, every "entry" child read into a contact or
// a group, the paging counters into integers. They are not language types:
// the requests turn their "entry" list into a language array and release
// them; a feed queues no operation of its own.
#pragma once
#include "xml/lie/XmlObject.h"

class CListeContacts final : public CXmlObjectMulti {
public:
    enum : int { eSLOT_VISITEUR = CVisiteur::eSLOT_PREMIERE_CLASSE + 23 };
    static constexpr unsigned kNB_LIGNES = 11;
    static const stXmlPropriete s_m_stTabXmlDescription__[kNB_LIGNES];

    CListeContacts(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom);
    static CXmlObject* s_pclCreate(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                   const char* pszNom);
    CXmlObjectMulti* vpclGetXmlObjectMulti() override { return this; }
    PFN_CREATION_XML vpfnGetFctCreation() override { return &s_pclCreate; }
    void vAccepte(CVisiteur* pclVisiteur) override;
    CXmlObject* vpclClone(CXmlObjectMulti* pclParent) override;
    CListeContacts& operator=(const CListeContacts& cl);
};

class CListeGroupesContacts final : public CXmlObjectMulti {
public:
    enum : int { eSLOT_VISITEUR = CVisiteur::eSLOT_PREMIERE_CLASSE + 24 };
    static constexpr unsigned kNB_LIGNES = 11;
    static const stXmlPropriete s_m_stTabXmlDescription__[kNB_LIGNES];

    CListeGroupesContacts(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom);
    static CXmlObject* s_pclCreate(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                   const char* pszNom);
    CXmlObjectMulti* vpclGetXmlObjectMulti() override { return this; }
    PFN_CREATION_XML vpfnGetFctCreation() override { return &s_pclCreate; }
    void vAccepte(CVisiteur* pclVisiteur) override;
    CXmlObject* vpclClone(CXmlObjectMulti* pclParent) override;
    CListeGroupesContacts& operator=(const CListeGroupesContacts& cl);
};
