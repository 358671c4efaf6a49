#include "connectors/photos/GglAlbum.h"

#include "base/values/KLMemoImage.h"
#include "connectors/photos/AccesPhoto.h"
#include "connectors/photos/AjoutPhotoPicasa.h"
#include "connectors/photos/GglListeAlbum.h"
#include "connectors/photos/GglMediaGroup.h"
#include "connectors/photos/GglPhoto.h"

using namespace AccesPhoto;

CGglAlbum::CGglAlbum(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
    : CXmlObject(piNoeud, eType, pclParent, pszNom),
      CPartieGData(piNoeud, eType, pclParent, pszNom),
      m_pclPhotos(pclNouvelleListe<CGglListePhoto>(nullptr, this)),
      m_pclTags(pclNouvelleListe<CGglListeTag>(nullptr, this)) {}

CGglAlbum::~CGglAlbum() {
    Libere(m_pclPhotos);
    Libere(m_pclTags);
}

CGglAlbum& CGglAlbum::operator=(const CGglAlbum& cl) {
    if (&cl == this) return *this;
    auto* pclSource = const_cast<CGglAlbum*>(&cl);
    vAssign(pclSource);
    Libere(m_pclTags);
    if (pclSource->m_pclTags) m_pclTags = CCastor<CGglListeTag>::s_pclCast(pclSource->m_pclTags->vpclClone(this));
    Libere(m_pclPhotos);
    if (pclSource->m_pclPhotos)
        m_pclPhotos = CCastor<CGglListePhoto>::s_pclCast(pclSource->m_pclPhotos->vpclClone(this));
    return *this;
}

CGglAlbum* CGglAlbum::CopieObjet(CCtxInfo*, CXError*, const CGglAlbum* pclSource) {
    if (pclSource) *this = *pclSource;
    return this;
}

void CGglAlbum::vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) {
    if (piSource) CopieObjet(pclCtx, pclErreur, static_cast<const CGglAlbum*>(piSource->vpGetObjetC()));
}

CXmlObject* CGglAlbum::vpclClone(CXmlObjectMulti* pclParent) {
    auto* p = new CGglAlbum(nullptr, eTYPEPROP_ELEMENT, pclParent, pszGetNom());
    _CXErrorModule60 clErreur;
    p->vInit(clErreur);
    *p = *this;
    return p->vpclGetXmlObject();
}

void CGglAlbum::_vRAZ(CCtxInfo* pclCtx, CXError* pclErreur) {
    CXmlObjectMulti::_vRAZ(pclCtx, pclErreur);
    if (m_pclPhotos) m_pclPhotos->RAZObjet(pclCtx, pclErreur);
    if (m_pclTags) m_pclTags->RAZObjet(pclCtx, pclErreur);
}

CKLMemoImage* CGglAlbum::GetImage(CCtxInfo*, CXError*) {
    auto* pclGroupe = CCastor<CGglMediaGroup>::s_pclCast(pclGetPropriete("media:group", 0));
    auto* pclContenu =
        pclGroupe ? CCastor<CGglMediaContent>::s_pclCast(pclGroupe->pclGetPropriete("media:content", 0)) : nullptr;
    return pclContenu ? pclContenu->pclGetImage() : pclImageVide();
}

void CGglAlbum::RemplitPhotos(INoeudXML* piRacine) {
    Libere(m_pclPhotos);
    m_pclPhotos = pclNouvelleListe<CGglListePhoto>(piRacine, this);
}

void CGglAlbum::RemplitTags(INoeudXML* piRacine) {
    Libere(m_pclTags);
    m_pclTags = pclNouvelleListe<CGglListeTag>(piRacine, this);
}

const wchar_t* CGglAlbum::vpszGetURLAjoutMoiMeme() {
    m_sURLAjout = sFluxUtilisateur();
    return m_sURLAjout.c_str();
}

void CGglAlbum::vNotifieAjout(CXmlObjectMulti* pclFils) {
    if (!pclFils) return;
    if (CGglPhoto* pclPhoto = CCastor<CGglPhoto>::s_pclCast(pclFils))
        Queue(this, new UpdateOps::CAjoutPhotoPicasa(this, pclPhoto));
    else
        Queue(this, new UpdateOps::CAjout(eSERVICE_PICASA, this, pclFils), 1);
}

bool CGglAlbum::vbPreAjout(CXError&) {
    PoseCategorie(this, L"album");
    return true;
}
