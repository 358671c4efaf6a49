// A bound class of the connectors' tests, made from its visitor slot and
// its description table: created from a node (or none) and initialised,
// cloned under another owner, counting the change notices it hears of.
#pragma once
#include "connectors/entry/ErreurModule60.h"
#include "xml/lie/XmlObject.h"
#include "xml/lie/XmlObjectSimple.h"

namespace kvggl_essai {
template <int Slot, const stXmlPropriete* Table, unsigned N>
class CObjetLieEssai final : public CXmlObjectMulti {
public:
    enum : int { eSLOT_VISITEUR = CVisiteur::eSLOT_PREMIERE_CLASSE + Slot };
    CObjetLieEssai(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CXmlObjectMulti(piNoeud, eType, pclParent, Table, N, pszNom) {}
    static CXmlObject* s_pclCreate(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                   const char* pszNom) {
        auto* p = new CObjetLieEssai(piNoeud, eType, pclParent, pszNom);
        _CXErrorModule60 e;
        p->vInit(e);
        return p->vpclGetXmlObject();
    }
    PFN_CREATION_XML vpfnGetFctCreation() override { return &s_pclCreate; }
    void vAccepte(CVisiteur* pclVisiteur) override { pclVisiteur->Pose(this); }
    CXmlObject* vpclClone(CXmlObjectMulti* pclParent) override {
        auto* p = new CObjetLieEssai(nullptr, eGetType(), pclParent, pszGetNom());
        p->vAssign(this);
        return p;
    }
    void vNotifieModif() override { ++m_nModifs; }
    int m_nModifs = 0;
};

// The text of a text property at index 0, or empty.
inline std::wstring sTexteEssai(CXmlObjectMulti* pclObjet, const char* pszNom) {
    CXmlObject* pcl = pclObjet->pclGetPropriete(pszNom, 0);
    CVisiteur v;
    if (pcl) pcl->vAccepte(&v);
    auto* p = static_cast<XmlObject::Texte*>(v.m_tabSlots[CVisiteur::eSLOT_TEXTE]);
    return p ? std::wstring(p->m_Valeur.pszGet()) : L"";
}
}  // namespace kvggl_essai
