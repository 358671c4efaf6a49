// Bound classes of the framework's tests: CEssai (an object with properties
// of every kind, attributes and children, a nested CEssai) and CEssaiTexte
// (an element with an attribute and a text of its own).
#pragma once
#include "xml/lie/XmlObjectSimple.h"

namespace lietest {

// Two bound classes and two look-up helpers that give the tests typed access to an object tree. A
// static creation function builds an object, and vInit then fills it from its node by way of the
// class's row table, whose rows name the creation function for each property. Callers get back a
// plain CXmlObject, so the helpers send a CVisiteur through vAccepte, where the object posts its
// own typed address in a slot for the helper to read.
class CEssaiTexte final : public CXmlObjectMultiWithText<XmlObject::Texte> {
public:
    enum : int { eSLOT_VISITEUR = CVisiteur::eSLOT_PREMIERE_CLASSE + 1 };
    static const stXmlPropriete s_tab[];
    // CXmlObject is a virtual base, so this most derived class must construct it itself. The 1 is
    // the row count of s_tab and has to follow any row added there.
    CEssaiTexte(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom),
          CXmlObjectMultiWithText(piNoeud, eType, pclParent, s_tab, 1, pszNom) {}
    static CXmlObject* s_pclCreate(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                   const char* pszNom) {
        auto* p = new CEssaiTexte(piNoeud, eType, pclParent, pszNom);
        CXErrorModule clErreur;
        p->vInit(clErreur);
        return p->vpclGetXmlObject();
    }
    PFN_CREATION_XML vpfnGetFctCreation() override { return &s_pclCreate; }
    void vAccepte(CVisiteur* pclVisiteur) override {
        pclVisiteur->Pose(this);
        // Posted a second time as its text base, so pclValeur<XmlObject::Texte> also works on a
        // "note". The cast comes before the store because the base's address may differ from the
        // object's.
        pclVisiteur->m_tabSlots[CVisiteur::eSLOT_TEXTE] = static_cast<XmlObject::Texte*>(this);
    }
};
inline const stXmlPropriete CEssaiTexte::s_tab[] = {{"lang", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ATTRIBUT}};

class CEssai final : public CXmlObjectMulti {
public:
    enum : int { eSLOT_VISITEUR = CVisiteur::eSLOT_PREMIERE_CLASSE };
    static const stXmlPropriete s_tab[];
    static const unsigned s_nNb;
    CEssai(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom),
          CXmlObjectMulti(piNoeud, eType, pclParent, s_tab, s_nNb, pszNom) {}
    static CXmlObject* s_pclCreate(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                   const char* pszNom) {
        auto* p = new CEssai(piNoeud, eType, pclParent, pszNom);
        CXErrorModule clErreur;
        p->vInit(clErreur);
        return p->vpclGetXmlObject();
    }
    PFN_CREATION_XML vpfnGetFctCreation() override { return &s_pclCreate; }
    void vAccepte(CVisiteur* pclVisiteur) override { pclVisiteur->Pose(this); }
    CXmlObject* vpclClone(CXmlObjectMulti* pclParent) override {
        // No node is passed and vInit is not called: the copy starts unbound and gets its contents
        // from vAssign alone.
        auto* p = new CEssai(nullptr, eGetType(), pclParent, pszGetNom());
        p->vAssign(this);
        return p;
    }
    void vNotifieModif() override {
        ++m_nModifs;
        CXmlObjectMulti::vNotifieModif();
    }
    int m_nModifs = 0;
};
inline const stXmlPropriete CEssai::s_tab[] = {
    {"title", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT},
    {"p:id", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ATTRIBUT},
    {"id", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ATTRIBUT},
    {"n", &XmlObject::Entier::s_pclCreate, eTYPEPROP_ELEMENT},
    {"big", &XmlObject::Entier64::s_pclCreate, eTYPEPROP_ELEMENT},
    {"ok", &XmlObject::BooleenLiteral::s_pclCreate, eTYPEPROP_ATTRIBUT},
    {"ttl", &XmlObject::DureeMinutes::s_pclCreate, eTYPEPROP_ELEMENT},
    {"date", &XmlObject::DateHeureRFC822::s_pclCreate, eTYPEPROP_ELEMENT},
    {"sub", &CEssai::s_pclCreate, eTYPEPROP_ELEMENT},
    {"note", &CEssaiTexte::s_pclCreate, eTYPEPROP_ELEMENT},
};
// Defined after s_tab, whose size is unknown until its initializer has been seen.
inline const unsigned CEssai::s_nNb = sizeof(CEssai::s_tab) / sizeof(CEssai::s_tab[0]);

// The object of class T behind a bound object.
template <class T>
T* pclVisite(CXmlObject* pcl) {
    CVisiteur clVisiteur;
    // A null object leaves the visitor unvisited, so a failed look-up can be passed straight in.
    if (pcl) pcl->vAccepte(&clVisiteur);
    return clVisiteur.pGet<T>();
}
// The value object of kind K at an index of a name.
template <class K>
K* pclValeur(CXmlObjectMulti* pclObjet, const char* pszNom, int n = 0) {
    CXmlObject* pcl = pclObjet->pclGetPropriete(pszNom, n);
    CVisiteur clVisiteur;
    if (pcl) pcl->vAccepte(&clVisiteur);
    // The cast is unchecked: K selects both the slot and the type, so each slot must hold exactly
    // a K address.
    return static_cast<K*>(clVisiteur.m_tabSlots[K::eSLOT_VISITEUR_VALEUR]);
}

}  // namespace lietest
