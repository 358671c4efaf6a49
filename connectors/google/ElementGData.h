// The small Atom and GData elements that the contacts and photo feeds share:
// "category", "link" (attributes only), "content", "generator" and "title"
// (attributes and a text of their own). Each is an XML-bound class of
// namespace Ggl reached through the entries and feeds that contain it; none
// is a language type.
#pragma once
#include <type_traits>

#include "connectors/entry/ErreurModule60.h"
#include "xml/lie/XmlObjectSimple.h"

namespace Ggl {

// What the five elements share: creation from a description row, the cast
// by visit (a text-bearing element also answers as its text), clone and
// assignment. D is the class, B its XML-bound base.
template <class D, class B>
class CElementGData : public B {
public:
    static constexpr bool bTEXTE = std::is_base_of_v<XmlObject::Texte, B>;

    CElementGData(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom),
          B(piNoeud, eType, pclParent, D::s_m_stTabXmlDescription__, D::s_stTabXmlDescriptionNbElt__, pszNom) {}

    // Built on the node and read from it; what the reading reports is dropped.
    static CXmlObject* s_pclCreate(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                   const char* pszNom) {
        D* p = new D(piNoeud, eType, pclParent, pszNom);
        XmlObjectDetail::CErreurLecture clErreur;
        p->vInit(clErreur.clGet());
        return p->vpclGetXmlObject();
    }

    CXmlObject* vpclGetXmlObject() override { return static_cast<CXmlObjectMulti*>(this); }
    CXmlObjectMulti* vpclGetXmlObjectMulti() override { return this; }
    PFN_CREATION_XML vpfnGetFctCreation() override { return &D::s_pclCreate; }
    void vAccepte(CVisiteur* pclVisiteur) override {
        if (!pclVisiteur) return;
        pclVisiteur->m_tabSlots[D::eSLOT_VISITEUR] = static_cast<D*>(this);
        if constexpr (bTEXTE) pclVisiteur->m_tabSlots[CVisiteur::eSLOT_TEXTE] = static_cast<XmlObject::Texte*>(this);
    }
    // A copy under another parent: an element of the same name holding the
    // same attributes (and text), bound to no node.
    CXmlObject* vpclClone(CXmlObjectMulti* pclParent) override {
        D* p = new D(nullptr, eTYPEPROP_ELEMENT, pclParent, this->pszGetNom());
        _CXErrorModule60 clErreur;
        p->vInit(clErreur);
        CVisiteur clVisiteur;
        p->vpclGetXmlObject()->vAccepte(&clVisiteur);
        if (D* pclCopie = static_cast<D*>(clVisiteur.m_tabSlots[D::eSLOT_VISITEUR])) pclCopie->Assigne(static_cast<D&>(*this));
        return p->vpclGetXmlObject();
    }
    // Assignment (each class's operator=): the source's attributes (and
    // text, set), bound to no node.
    void Assigne(const D& clSource) {
        if (&clSource == static_cast<D*>(this)) return;
        D* pclSource = const_cast<D*>(&clSource);
        this->vAssign(pclSource);
        if constexpr (bTEXTE) {
            static_cast<XmlObject::Texte*>(this)->m_Valeur = static_cast<XmlObject::Texte*>(pclSource)->m_Valeur;
            static_cast<XmlObject::Texte*>(this)->m_bAValeur = 1;
        }
    }
};

#define KV_GGL_ELEMENT(Classe, Base, Slot)                                                             \
    class Classe final : public CElementGData<Classe, Base> {                                          \
    public:                                                                                            \
        enum : int { eSLOT_VISITEUR = CVisiteur::eSLOT_PREMIERE_CLASSE + (Slot) };                     \
        static const stXmlPropriete s_m_stTabXmlDescription__[];                                       \
        static const unsigned int s_stTabXmlDescriptionNbElt__;                                        \
        Classe(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom) \
            : CXmlObject(piNoeud, eType, pclParent, pszNom), CElementGData(piNoeud, eType, pclParent, pszNom) {} \
        Classe& operator=(const Classe& cl) {                                                          \
            Assigne(cl);                                                                               \
            return *this;                                                                              \
        }                                                                                              \
    };

using CTexteGData = CXmlObjectMultiWithText<XmlObject::Texte>;
// "category": "scheme", "term", "label".
KV_GGL_ELEMENT(CCategory, CXmlObjectMulti, 5)
// "link": "rel", "type", "href".
KV_GGL_ELEMENT(CLink, CXmlObjectMulti, 6)
// "content": "type", "src" and its text (a contact's notes).
KV_GGL_ELEMENT(CContent, CTexteGData, 7)
// "generator": "version", "uri" and its text.
KV_GGL_ELEMENT(CGenerator, CTexteGData, 8)
// "title" (also "media:title", "media:description"): "type" and its text.
KV_GGL_ELEMENT(CTitre, CTexteGData, 9)

#undef KV_GGL_ELEMENT

}  // namespace Ggl
