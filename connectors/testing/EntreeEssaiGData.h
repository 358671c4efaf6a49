// An Atom entry of the connectors' tests whose description rows name the
// GData elements, contact parts, author and date-time leaf (as a contact
// or feed entry does), counting the notices its children send it; and the
// reading of an entry text through the XML module into one.
#pragma once
#include <string>

#include "base/abi/IDocumentXML.h"
#include "base/abi/INoeudXML.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/google/ElementsContactGGL.h"

namespace kvggl_essai {

class CEntreeEssaiGData final : public CXmlObjectMulti {
public:
    enum : int { eSLOT_VISITEUR = CVisiteur::eSLOT_PREMIERE_CLASSE + 38 };
    static inline const stXmlPropriete s_tab[] = {
        {"gd:email", &CEmail::s_pclCreate, eTYPEPROP_ELEMENT},
        {"gd:im", &CIM::s_pclCreate, eTYPEPROP_ELEMENT},
        {"gd:organization", &COrganization::s_pclCreate, eTYPEPROP_ELEMENT},
        {"gd:phoneNumber", &CPhoneNumber::s_pclCreate, eTYPEPROP_ELEMENT},
        {"gd:postalAddress", &CPostalAddress::s_pclCreate, eTYPEPROP_ELEMENT},
        {"author", &CAuthor::s_pclCreate, eTYPEPROP_ELEMENT},
        {"category", &Ggl::CCategory::s_pclCreate, eTYPEPROP_ELEMENT},
        {"link", &Ggl::CLink::s_pclCreate, eTYPEPROP_ELEMENT},
        {"title", &Ggl::CTitre::s_pclCreate, eTYPEPROP_ELEMENT},
        {"content", &Ggl::CContent::s_pclCreate, eTYPEPROP_ELEMENT},
        {"generator", &Ggl::CGenerator::s_pclCreate, eTYPEPROP_ELEMENT},
        {"updated", &XmlObject::DateHeure::s_pclCreate, eTYPEPROP_ELEMENT},
    };
    CEntreeEssaiGData(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom),
          CXmlObjectMulti(piNoeud, eType, pclParent, s_tab, sizeof(s_tab) / sizeof(s_tab[0]), pszNom) {}
    static CXmlObject* s_pclCreate(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                   const char* pszNom) {
        auto* p = new CEntreeEssaiGData(piNoeud, eType, pclParent, pszNom);
        _CXErrorModule60 e;
        p->vInit(e);
        return p->vpclGetXmlObject();
    }
    PFN_CREATION_XML vpfnGetFctCreation() override { return &s_pclCreate; }
    void vAccepte(CVisiteur* pclVisiteur) override { pclVisiteur->Pose(this); }
    CXmlObject* vpclClone(CXmlObjectMulti*) override { return nullptr; }
    void vNotifieAjout(CXmlObjectMulti*) override { ++m_nAjouts; }
    void vNotifieModif() override { ++m_nModifs; }
    int m_nAjouts = 0;
    int m_nModifs = 0;
};

// The object of class T at an index of a name of the entry, or null.
template <class T>
T* pclPartieEssai(CXmlObjectMulti* pclEntree, const char* pszNom, int n = 0) {
    CVisiteur v;
    if (CXmlObject* pcl = pclEntree->pclGetPropriete(pszNom, n)) pcl->vAccepte(&v);
    return v.pGet<T>();
}

// An entry text read by the XML module and bound; the document, its root
// and the entry are released together.
class CDocumentEssaiGData {
public:
    explicit CDocumentEssaiGData(const wchar_t* pszXML) {
        m_piDoc = CComposanteGGL::s_piGetXMLDoc(pszXML);
        if (m_piDoc) m_piRacine = m_piDoc->piGetRacine(0);
        if (m_piRacine)
            m_pclEntree = dynamic_cast<CEntreeEssaiGData*>(
                CEntreeEssaiGData::s_pclCreate(m_piRacine, eTYPEPROP_ELEMENT, nullptr, "entry"));
    }
    ~CDocumentEssaiGData() {
        if (m_pclEntree) m_pclEntree->vRelease();
        if (m_piRacine) m_piRacine->ReleaseRef();
        if (m_piDoc) m_piDoc->ReleaseRef();
    }
    CDocumentEssaiGData(const CDocumentEssaiGData&) = delete;
    CDocumentEssaiGData& operator=(const CDocumentEssaiGData&) = delete;
    // The root element's XML text (UTF-8).
    std::string sXML() const {
        CXYString<char> s;
        _CXErrorModule60 e;
        CComposanteGGL::s_GetChaineXml(m_piRacine, s, &e);
        return s.pszGet();
    }
    CEntreeEssaiGData* pclEntree() const { return m_pclEntree; }
    INoeudXML* piRacine() const { return m_piRacine; }

private:
    IDocumentXML* m_piDoc = nullptr;
    INoeudXML* m_piRacine = nullptr;
    CEntreeEssaiGData* m_pclEntree = nullptr;
};

}  // namespace kvggl_essai
