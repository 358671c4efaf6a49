#include "connectors/photos/GglAlbum.h"

#include "base/values/KLMemoImage.h"
#include "connectors/google/Author.h"
#include "connectors/photos/AccesPhoto.h"
#include "connectors/photos/AjoutPhotoPicasa.h"
#include "connectors/photos/GglListeAlbum.h"
#include "connectors/photos/GglMediaGroup.h"
#include "connectors/photos/GglPhoto.h"

using namespace AccesPhoto;

const stXmlPropriete CGglAlbum::s_m_stTabXmlDescription__[] = {
    {"id", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT},
    {"updated", &XmlObject::DateHeure::s_pclCreate, eTYPEPROP_ELEMENT},
    {"category", &Ggl::CCategory::s_pclCreate, eTYPEPROP_ELEMENT},
    {"title", &Ggl::CTitre::s_pclCreate, eTYPEPROP_ELEMENT},
    {"summary", &Ggl::CTitre::s_pclCreate, eTYPEPROP_ELEMENT},
    {"link", &Ggl::CLink::s_pclCreate, eTYPEPROP_ELEMENT},
    {"author", &CAuthor::s_pclCreate, eTYPEPROP_ELEMENT},
    {"gphoto:id", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT},
    {"gphoto:name", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT},
    {"gphoto:location", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT},
    {"gphoto:access", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT},
    {"gphoto:timestamp", &XmlObject::Entier64::s_pclCreate, eTYPEPROP_ELEMENT},
    {"gphoto:numphotos", &XmlObject::Entier::s_pclCreate, eTYPEPROP_ELEMENT},
    {"gphoto:numphotosremaining", &XmlObject::Entier::s_pclCreate, eTYPEPROP_ELEMENT},
    {"gphoto:bytesUsed", &XmlObject::Entier64::s_pclCreate, eTYPEPROP_ELEMENT},
    {"gphoto:user", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT},
    {"gphoto:nickname", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT},
    {"gphoto:commentingEnabled", &XmlObject::Booleen::s_pclCreate, eTYPEPROP_ELEMENT},
    {"media:group", &CGglMediaGroup::s_pclCreate, eTYPEPROP_ELEMENT},
};
const unsigned int CGglAlbum::s_stTabXmlDescriptionNbElt__ = 19;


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

CDateTime CGglAlbum::GetDateMiseAJour(CCtxInfo*, CXError*) { return dtDate(this, "updated"); }
void CGglAlbum::ForceSetDateMiseAJour(CCtxInfo*, CXError*, CDateTime dt) { FixeDate(this, "updated", dt); }
CAuthor* CGglAlbum::GetObjetAuteur(CCtxInfo*, CXError*) { return pclObjet<CAuthor>(this, "author"); }
CXYString<wchar_t> CGglAlbum::GetTitre(CCtxInfo*, CXError*) { return sTexte(this, "title"); }
void CGglAlbum::SetTitre(CCtxInfo*, CXError*, CXYString<wchar_t> s) { FixeTexte(this, "title", s); }
CXYString<wchar_t> CGglAlbum::GetResume(CCtxInfo*, CXError*) { return sTexte(this, "summary"); }
void CGglAlbum::SetResume(CCtxInfo*, CXError*, CXYString<wchar_t> s) { FixeTexte(this, "summary", s); }
CXYString<wchar_t> CGglAlbum::GetIdentifiant(CCtxInfo*, CXError*) { return sTexte(this, "gphoto:id"); }
void CGglAlbum::ForceSetIdentifiant(CCtxInfo*, CXError*, CXYString<wchar_t> s) { FixeTexte(this, "gphoto:id", s); }
int CGglAlbum::GetNbPhotos(CCtxInfo*, CXError*) { return Valeur<XmlObject::Entier>(this, "gphoto:numphotos", 0); }
void CGglAlbum::ForceSetNbPhotos(CCtxInfo*, CXError*, int n) { Fixe<XmlObject::Entier>(this, "gphoto:numphotos", n); }
int CGglAlbum::GetNbPhotosRestant(CCtxInfo*, CXError*) {
    return Valeur<XmlObject::Entier>(this, "gphoto:numphotosremaining", 0);
}
void CGglAlbum::ForceSetNbPhotosRestant(CCtxInfo*, CXError*, int n) {
    Fixe<XmlObject::Entier>(this, "gphoto:numphotosremaining", n);
}
long long CGglAlbum::GetEspaceUtilise(CCtxInfo*, CXError*) {
    return Valeur<XmlObject::Entier64>(this, "gphoto:bytesUsed", 0LL);
}
void CGglAlbum::ForceSetEspaceUtilise(CCtxInfo*, CXError*, long long n) {
    Fixe<XmlObject::Entier64>(this, "gphoto:bytesUsed", n);
}
int CGglAlbum::GetCommentairesActives(CCtxInfo*, CXError*) {
    return Valeur<XmlObject::Booleen>(this, "gphoto:commentingEnabled", 1);
}
void CGglAlbum::SetCommentairesActives(CCtxInfo*, CXError*, int b) {
    Fixe<XmlObject::Booleen>(this, "gphoto:commentingEnabled", b);
}
long long CGglAlbum::GetTimestamp(CCtxInfo*, CXError*) { return Valeur<XmlObject::Entier64>(this, "gphoto:timestamp", 0LL); }
void CGglAlbum::SetTimestamp(CCtxInfo*, CXError*, long long n) { Fixe<XmlObject::Entier64>(this, "gphoto:timestamp", n); }
CXYString<wchar_t> CGglAlbum::GetAcces(CCtxInfo*, CXError*) { return sTexte(this, "gphoto:access"); }
void CGglAlbum::SetAcces(CCtxInfo*, CXError*, CXYString<wchar_t> s) { FixeTexte(this, "gphoto:access", s); }
CXYString<wchar_t> CGglAlbum::GetLocalisation(CCtxInfo*, CXError*) { return sTexte(this, "gphoto:location"); }
void CGglAlbum::SetLocalisation(CCtxInfo*, CXError*, CXYString<wchar_t> s) { FixeTexte(this, "gphoto:location", s); }
CGglMediaGroup* CGglAlbum::GetObjetMedia(CCtxInfo*, CXError*) { return pclObjet<CGglMediaGroup>(this, "media:group"); }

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
