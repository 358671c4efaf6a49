#include "connectors/photos/GglCommentaire.h"

#include "connectors/google/GoogleConnexion.h"
#include "connectors/photos/AccesPhoto.h"
#include "connectors/photos/GglAlbum.h"
#include "connectors/photos/GglPhoto.h"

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
CXmlObjectMulti* CTEntreePhoto<D>::_pclProprietaireListe() const {
    CXmlObjectMulti* pclListe = this->pclGetParent();
    return pclListe ? pclListe->pclGetParent() : nullptr;
}

template class CTEntreePhoto<CGglCommentaire>;
template class CTEntreePhoto<CGglTag>;

CGglPhoto* CGglCommentaire::pclGetPhoto() const { return CCastor<CGglPhoto>::s_pclCast(_pclProprietaireListe()); }

CXmlObjectMulti* CGglCommentaire::vpclGetParentLogique() { return pclGetPhoto(); }

CXmlObjectMulti* CGglTag::pclGetAlbumOuPhoto() const {
    CXmlObjectMulti* pcl = _pclProprietaireListe();
    if (CGglAlbum* pclAlbum = CCastor<CGglAlbum>::s_pclCast(pcl)) return pclAlbum;
    if (CGglPhoto* pclPhoto = CCastor<CGglPhoto>::s_pclCast(pcl)) return pclPhoto;
    return nullptr;
}
