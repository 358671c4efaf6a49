#include "connectors/photos/GglCommentaire.h"

#include "connectors/google/Author.h"
#include "connectors/google/ElementGData.h"
#include "connectors/google/GoogleConnexion.h"
#include "connectors/photos/AccesPhoto.h"
#include "connectors/photos/GglAlbum.h"
#include "connectors/photos/GglPhoto.h"

const stXmlPropriete CGglCommentaire::s_m_stTabXmlDescription__[] = {
    {"id", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT},
    {"title", &Ggl::CTitre::s_pclCreate, eTYPEPROP_ELEMENT},
    {"category", &Ggl::CCategory::s_pclCreate, eTYPEPROP_ELEMENT},
    {"updated", &XmlObject::DateHeure::s_pclCreate, eTYPEPROP_ELEMENT},
    {"link", &Ggl::CLink::s_pclCreate, eTYPEPROP_ELEMENT},
    {"author", &CAuthor::s_pclCreate, eTYPEPROP_ELEMENT},
    {"content", &Ggl::CContent::s_pclCreate, eTYPEPROP_ELEMENT},
};
const unsigned int CGglCommentaire::s_stTabXmlDescriptionNbElt__ = 7;

const stXmlPropriete CGglTag::s_m_stTabXmlDescription__[] = {
    {"id", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT},
    {"title", &Ggl::CTitre::s_pclCreate, eTYPEPROP_ELEMENT},
    {"category", &Ggl::CCategory::s_pclCreate, eTYPEPROP_ELEMENT},
    {"updated", &XmlObject::DateHeure::s_pclCreate, eTYPEPROP_ELEMENT},
    {"link", &Ggl::CLink::s_pclCreate, eTYPEPROP_ELEMENT},
    {"author", &CAuthor::s_pclCreate, eTYPEPROP_ELEMENT},
};
const unsigned int CGglTag::s_stTabXmlDescriptionNbElt__ = 6;

template <class D>
bool CTEntreePhoto<D>::vbPreAjout(CXError&) {
    AccesPhoto::PoseCategorie(this, D::kszGENRE);
    return true;
}

template <class D>
void CTEntreePhoto<D>::vPostAjout(CHTTPResponse& clReponse, CXError* pclErreur, CGoogleConnexion* pclConnexion,
                                  IVM* piVM) {
    if (clReponse.eGetCodeRetour() != 201) return;
    CXmlObjectAutonome::vPostAjout(clReponse, pclErreur, pclConnexion, piVM);
    CXmlObjectMulti* pclParent = this->vpclGetParentLogique();
    if (pclParent && pclConnexion) pclConnexion->UpdateVersionXmlObjectMulti(piVM, pclErreur, pclParent);
}

template <class D>
void CTEntreePhoto<D>::vPostSuppr(CHTTPResponse&, CXError* pclErreur, CGoogleConnexion* pclConnexion, IVM* piVM) {
    CXmlObjectMulti* pclParent = this->vpclGetParentLogique();
    if (pclParent && pclConnexion) pclConnexion->UpdateVersionXmlObjectMulti(piVM, pclErreur, pclParent);
}

template <class D>
CAuthor* CTEntreePhoto<D>::GetObjetAuteur(CCtxInfo*, CXError*) {
    return AccesPhoto::pclObjet<CAuthor>(this, "author");
}

template <class D>
CXmlObjectMulti* CTEntreePhoto<D>::_pclProprietaireListe() const {
    CXmlObjectMulti* pclListe = this->pclGetParent();
    return pclListe ? pclListe->pclGetParent() : nullptr;
}

template class CTEntreePhoto<CGglCommentaire>;
template class CTEntreePhoto<CGglTag>;

CXYString<wchar_t> CGglCommentaire::GetTexte(CCtxInfo*, CXError*) { return AccesPhoto::sTexte(this, "content"); }
void CGglCommentaire::SetTexte(CCtxInfo*, CXError*, CXYString<wchar_t> s) { AccesPhoto::FixeTexte(this, "content", s); }

CGglPhoto* CGglCommentaire::pclGetPhoto() const { return CCastor<CGglPhoto>::s_pclCast(_pclProprietaireListe()); }

CXmlObjectMulti* CGglCommentaire::vpclGetParentLogique() { return pclGetPhoto(); }

CXYString<wchar_t> CGglTag::GetTexte(CCtxInfo*, CXError*) { return AccesPhoto::sTexte(this, "title"); }
void CGglTag::SetTexte(CCtxInfo*, CXError*, CXYString<wchar_t> s) { AccesPhoto::FixeTexte(this, "title", s); }

CXmlObjectMulti* CGglTag::pclGetAlbumOuPhoto() const {
    CXmlObjectMulti* pcl = _pclProprietaireListe();
    if (CGglAlbum* pclAlbum = CCastor<CGglAlbum>::s_pclCast(pcl)) return pclAlbum;
    if (CGglPhoto* pclPhoto = CCastor<CGglPhoto>::s_pclCast(pcl)) return pclPhoto;
    return nullptr;
}
