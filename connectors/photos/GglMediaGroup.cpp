#include "connectors/photos/GglMediaGroup.h"

#include "base/values/KLMemoImage.h"
#include "connectors/google/ElementGData.h"
#include "connectors/photos/AccesPhoto.h"

const stXmlPropriete CGglMediaContent::s_m_stTabXmlDescription__[] = {
    {"url", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ATTRIBUT},
    {"type", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ATTRIBUT},
    {"medium", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ATTRIBUT},
    {"height", &XmlObject::Entier::s_pclCreate, eTYPEPROP_ATTRIBUT},
    {"width", &XmlObject::Entier::s_pclCreate, eTYPEPROP_ATTRIBUT},
};
const unsigned int CGglMediaContent::s_stTabXmlDescriptionNbElt__ = 5;

const stXmlPropriete CGglMediaThumbnail::s_m_stTabXmlDescription__[] = {
    {"url", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ATTRIBUT},
    {"height", &XmlObject::Entier::s_pclCreate, eTYPEPROP_ATTRIBUT},
    {"width", &XmlObject::Entier::s_pclCreate, eTYPEPROP_ATTRIBUT},
};
const unsigned int CGglMediaThumbnail::s_stTabXmlDescriptionNbElt__ = 3;

const stXmlPropriete CGglMediaGroup::s_m_stTabXmlDescription__[] = {
    {"media:title", &Ggl::CTitre::s_pclCreate, eTYPEPROP_ELEMENT},
    {"media:description", &Ggl::CTitre::s_pclCreate, eTYPEPROP_ELEMENT},
    {"media:keywords", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT},
    {"media:content", &CGglMediaContent::s_pclCreate, eTYPEPROP_ELEMENT},
    {"media:thumbnail", &CGglMediaThumbnail::s_pclCreate, eTYPEPROP_ELEMENT},
    {"media:credit", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT},
};
const unsigned int CGglMediaGroup::s_stTabXmlDescriptionNbElt__ = 6;

template <class D>
CMediaAvecImage<D>::CMediaAvecImage(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                    const char* pszNom)
    : CXmlObject(piNoeud, eType, pclParent, pszNom),
      CPartieGData<D, CXmlObjectMulti>(piNoeud, eType, pclParent, pszNom),
      m_pclImage(AccesPhoto::pclImageVide()) {}

template <class D>
CMediaAvecImage<D>::~CMediaAvecImage() {
    m_pclImage->dwRelease();
}

template <class D>
CKLMemoImage* CMediaAvecImage<D>::pclGetImage() {
    m_pclImage->AddRef();
    return m_pclImage;
}

template <class D>
void CMediaAvecImage<D>::SetImage(CKLMemoImage* pclImage) {
    CKLMemoImage* pclNouvelle = pclImage ? pclImage : AccesPhoto::pclImageVide();
    if (pclImage) pclImage->AddRef();
    m_pclImage->dwRelease();
    m_pclImage = pclNouvelle;
}

template <class D>
void CMediaAvecImage<D>::Assigne(const D* pclSource) {
    if (!pclSource || pclSource == static_cast<const D*>(this)) return;
    CPartieGData<D, CXmlObjectMulti>::Assigne(pclSource);
    SetImage(static_cast<const CMediaAvecImage<D>*>(pclSource)->m_pclImage);
}

template class CMediaAvecImage<CGglMediaContent>;
template class CMediaAvecImage<CGglMediaThumbnail>;

CGglMediaContent* CGglMediaGroup::GetObjetContenuMedia(CCtxInfo*, CXError*) {
    return AccesPhoto::pclObjet<CGglMediaContent>(this, "media:content");
}
