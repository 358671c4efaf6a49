#include "connectors/photos/GglPhoto.h"

#include "base/values/KLMemoImage.h"
#include "connectors/google/Author.h"
#include "connectors/google/GoogleConnexion.h"
#include "connectors/photos/AccesPhoto.h"
#include "connectors/photos/AjoutPhotoPicasa.h"
#include "connectors/photos/GglAlbum.h"
#include "connectors/photos/GglExifTags.h"
#include "connectors/photos/GglListeAlbum.h"
#include "connectors/photos/GglMediaGroup.h"

using namespace AccesPhoto;

const stXmlPropriete CGglPhoto::s_m_stTabXmlDescription__[] = {
    {"id", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT},
    {"updated", &XmlObject::DateHeure::s_pclCreate, eTYPEPROP_ELEMENT},
    {"category", &Ggl::CCategory::s_pclCreate, eTYPEPROP_ELEMENT},
    {"title", &Ggl::CTitre::s_pclCreate, eTYPEPROP_ELEMENT},
    {"summary", &Ggl::CTitre::s_pclCreate, eTYPEPROP_ELEMENT},
    {"content", &Ggl::CContent::s_pclCreate, eTYPEPROP_ELEMENT},
    {"gphoto:access", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT},
    {"link", &Ggl::CLink::s_pclCreate, eTYPEPROP_ELEMENT},
    {"author", &CAuthor::s_pclCreate, eTYPEPROP_ELEMENT},
    {"gphoto:id", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT},
    {"gphoto:version", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT},
    {"gphoto:position", &XmlObject::Double::s_pclCreate, eTYPEPROP_ELEMENT},
    {"gphoto:albumid", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT},
    {"gphoto:width", &XmlObject::Entier::s_pclCreate, eTYPEPROP_ELEMENT},
    {"gphoto:height", &XmlObject::Entier::s_pclCreate, eTYPEPROP_ELEMENT},
    {"gphoto:size", &XmlObject::Entier::s_pclCreate, eTYPEPROP_ELEMENT},
    {"gphoto:client", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT},
    {"gphoto:checksum", &XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT},
    {"gphoto:timestamp", &XmlObject::Entier64::s_pclCreate, eTYPEPROP_ELEMENT},
    {"gphoto:commentingEnabled", &XmlObject::Booleen::s_pclCreate, eTYPEPROP_ELEMENT},
    {"gphoto:commentCount", &XmlObject::Entier::s_pclCreate, eTYPEPROP_ELEMENT},
    {"media:group", &CGglMediaGroup::s_pclCreate, eTYPEPROP_ELEMENT},
    {"exif:tags", &CGglExifTags::s_pclCreate, eTYPEPROP_ELEMENT},
};
const unsigned int CGglPhoto::s_stTabXmlDescriptionNbElt__ = 23;


CGglPhoto::CGglPhoto(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
    : CXmlObject(piNoeud, eType, pclParent, pszNom),
      CPartieGData(piNoeud, eType, pclParent, pszNom),
      m_pclTags(pclNouvelleListe<CGglListeTag>(nullptr, this)),
      m_pclCommentaires(pclNouvelleListe<CGglListeCommentaire>(nullptr, this)) {}

CGglPhoto::~CGglPhoto() {
    if (m_pclTags) m_pclTags->vRelease();
    if (m_pclCommentaires) m_pclCommentaires->vRelease();
    if (m_pclImage) m_pclImage->dwRelease();
}

CGglPhoto& CGglPhoto::operator=(const CGglPhoto& cl) {
    if (&cl == this) return *this;
    auto* pclSource = const_cast<CGglPhoto*>(&cl);
    vAssign(pclSource);
    Libere(m_pclTags);
    if (pclSource->m_pclTags) m_pclTags = CCastor<CGglListeTag>::s_pclCast(pclSource->m_pclTags->vpclClone(this));
    Libere(m_pclCommentaires);
    if (pclSource->m_pclCommentaires)
        m_pclCommentaires = CCastor<CGglListeCommentaire>::s_pclCast(pclSource->m_pclCommentaires->vpclClone(this));
    if (pclSource->m_pclImage) pclSource->m_pclImage->AddRef();
    if (m_pclImage) m_pclImage->dwRelease();
    m_pclImage = pclSource->m_pclImage;
    // Pending operations follow the copy: those on the photo itself, and
    // those on its tags and comments by their position in the lists.
    auto clListe = [](CXmlObjectMulti* pcl) { return pcl ? pcl->pclGetListe("entry") : nullptr; };
    m_clUpdates.CopieOps(pclSource, this, clListe(pclSource->m_pclTags), clListe(m_pclTags));
    m_clUpdates.CopieOps(pclSource, this, clListe(pclSource->m_pclCommentaires), clListe(m_pclCommentaires));
    return *this;
}

CGglPhoto* CGglPhoto::CopieObjet(CCtxInfo*, CXError*, const CGglPhoto* pclSource) {
    if (pclSource) *this = *pclSource;
    return this;
}

void CGglPhoto::vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) {
    if (piSource) CopieObjet(pclCtx, pclErreur, static_cast<const CGglPhoto*>(piSource->vpGetObjetC()));
}

CXmlObject* CGglPhoto::vpclClone(CXmlObjectMulti* pclParent) {
    auto* p = new CGglPhoto(nullptr, eTYPEPROP_ELEMENT, pclParent, pszGetNom());
    _CXErrorModule60 clErreur;
    p->vInit(clErreur);
    *p = *this;
    return p->vpclGetXmlObject();
}

CDateTime CGglPhoto::GetDateMiseAJour(CCtxInfo*, CXError*) { return dtDate(this, "updated"); }
void CGglPhoto::ForceSetDateMiseAJour(CCtxInfo*, CXError*, CDateTime dt) { FixeDate(this, "updated", dt); }
CXYString<wchar_t> CGglPhoto::GetIdentifiantPhoto(CCtxInfo*, CXError*) { return sTexte(this, "gphoto:id"); }
void CGglPhoto::ForceSetIdentifiantPhoto(CCtxInfo*, CXError*, CXYString<wchar_t> s) { FixeTexte(this, "gphoto:id", s); }
CXYString<wchar_t> CGglPhoto::GetTitre(CCtxInfo*, CXError*) { return sTexte(this, "title"); }
void CGglPhoto::SetTitre(CCtxInfo*, CXError*, CXYString<wchar_t> s) { FixeTexte(this, "title", s); }
CXYString<wchar_t> CGglPhoto::GetResume(CCtxInfo*, CXError*) { return sTexte(this, "summary"); }
void CGglPhoto::SetResume(CCtxInfo*, CXError*, CXYString<wchar_t> s) { FixeTexte(this, "summary", s); }
int CGglPhoto::GetHauteur(CCtxInfo*, CXError*) { return Valeur<XmlObject::Entier>(this, "gphoto:height", 0); }
void CGglPhoto::ForceSetHauteur(CCtxInfo*, CXError*, int n) { Fixe<XmlObject::Entier>(this, "gphoto:height", n); }
int CGglPhoto::GetLargeur(CCtxInfo*, CXError*) { return Valeur<XmlObject::Entier>(this, "gphoto:width", 0); }
void CGglPhoto::ForceSetLargeur(CCtxInfo*, CXError*, int n) { Fixe<XmlObject::Entier>(this, "gphoto:width", n); }
CXYString<wchar_t> CGglPhoto::GetAcces(CCtxInfo*, CXError*) { return sTexte(this, "gphoto:access"); }
void CGglPhoto::SetAcces(CCtxInfo*, CXError*, CXYString<wchar_t> s) { FixeTexte(this, "gphoto:access", s); }
CXYString<wchar_t> CGglPhoto::GetChecksum(CCtxInfo*, CXError*) { return sTexte(this, "gphoto:checksum"); }
void CGglPhoto::ForceSetChecksum(CCtxInfo*, CXError*, CXYString<wchar_t> s) { FixeTexte(this, "gphoto:checksum", s); }
int CGglPhoto::GetCommentairesActives(CCtxInfo*, CXError*) {
    return Valeur<XmlObject::Booleen>(this, "gphoto:commentingEnabled", 0);
}
void CGglPhoto::SetCommentairesActives(CCtxInfo*, CXError*, int b) {
    Fixe<XmlObject::Booleen>(this, "gphoto:commentingEnabled", b);
}
int CGglPhoto::GetNbCommentaires(CCtxInfo*, CXError*) { return Valeur<XmlObject::Entier>(this, "gphoto:commentCount", 0); }
void CGglPhoto::ForceSetNbCommentaires(CCtxInfo*, CXError*, int n) {
    Fixe<XmlObject::Entier>(this, "gphoto:commentCount", n);
}
CGglExifTags* CGglPhoto::GetObjetTagsEXIF(CCtxInfo*, CXError*) { return pclObjet<CGglExifTags>(this, "exif:tags"); }
CGglMediaGroup* CGglPhoto::GetObjetMedia(CCtxInfo*, CXError*) { return pclObjet<CGglMediaGroup>(this, "media:group"); }
CXYString<wchar_t> CGglPhoto::GetIdentifiantAlbum(CCtxInfo*, CXError*) { return sTexte(this, "gphoto:albumid"); }
void CGglPhoto::ForceSetIdentifiantAlbum(CCtxInfo*, CXError*, CXYString<wchar_t> s) {
    FixeTexte(this, "gphoto:albumid", s);
}
int CGglPhoto::GetTaille(CCtxInfo*, CXError*) { return Valeur<XmlObject::Entier>(this, "gphoto:size", 0); }
void CGglPhoto::ForceSetTaille(CCtxInfo*, CXError*, int n) { Fixe<XmlObject::Entier>(this, "gphoto:size", n); }
long long CGglPhoto::GetTimestamp(CCtxInfo*, CXError*) { return Valeur<XmlObject::Entier64>(this, "gphoto:timestamp", 0LL); }
void CGglPhoto::ForceSetTimestamp(CCtxInfo*, CXError*, long long n) {
    Fixe<XmlObject::Entier64>(this, "gphoto:timestamp", n);
}

CKLMemoImage* CGglPhoto::GetImage(CCtxInfo*, CXError*) {
    if (!m_pclImage) {
        auto* pclGroupe = CCastor<CGglMediaGroup>::s_pclCast(pclGetPropriete("media:group", 0));
        auto* pclContenu = pclGroupe ? CCastor<CGglMediaContent>::s_pclCast(pclGroupe->pclGetPropriete("media:content", 0))
                                     : nullptr;
        if (!pclContenu) return pclImageVide();
        m_pclImage = pclContenu->pclGetImage();
    }
    m_pclImage->AddRef();
    return m_pclImage;
}

void CGglPhoto::SetImage(CCtxInfo*, CXError*, CKLMemoImage* pclImage) {
    if (pclImage) pclImage->AddRef();
    if (m_pclImage) m_pclImage->dwRelease();
    m_pclImage = pclImage;
    if (auto* pclGroupe = CCastor<CGglMediaGroup>::s_pclCast(pclGetPropriete("media:group", 0))) {
        if (auto* pclContenu = CCastor<CGglMediaContent>::s_pclCast(pclGroupe->pclGetCreatePropriete("media:content", 0)))
            pclContenu->SetImage(pclImage);
    }
    vNotifieModif();
}

void CGglPhoto::ConstruitURL(CXYString<wchar_t>& s) {
    const CXYString<wchar_t> sAlbum = sTexte(this, "gphoto:albumid");
    const CXYString<wchar_t> sPhoto = sTexte(this, "gphoto:id");
    if (sAlbum.bEstVide() || sPhoto.bEstVide()) {
        s = L"";
        return;
    }
    const std::wstring sURL = sFluxUtilisateur() + L"/albumid/" + sAlbum.pszGet() + L"/photoid/" + sPhoto.pszGet();
    s = sURL.c_str();
}

CGglAlbum* CGglPhoto::pclGetAlbum() const {
    CXmlObjectMulti* pclListe = pclGetParent();
    return pclListe ? CCastor<CGglAlbum>::s_pclCast(pclListe->pclGetParent()) : nullptr;
}

CXmlObjectMulti* CGglPhoto::vpclGetParentLogique() { return pclGetAlbum(); }

void CGglPhoto::RemplitTags(INoeudXML* piRacine) {
    Libere(m_pclTags);
    m_pclTags = pclNouvelleListe<CGglListeTag>(piRacine, this);
}

void CGglPhoto::RemplitCommentaires(INoeudXML* piRacine) {
    Libere(m_pclCommentaires);
    m_pclCommentaires = pclNouvelleListe<CGglListeCommentaire>(piRacine, this);
}

void CGglPhoto::vNotifieAjout(CXmlObjectMulti* pclFils) {
    if (!pclFils) return;
    Queue(this, new UpdateOps::CAjoutPicasa(eSERVICE_PICASA, this, pclFils));
}

void CGglPhoto::vNotifieModif() {
    // A new photo's upload carries all its fields. A stored photo's change
    // waits on its own queue, which writing the photo runs (and writing its
    // album, after the album's own operations).
    if (vbIsNouvelObjet()) return;
    Queue(this, new UpdateOps::CModif(eSERVICE_PICASA, this));
}

void CGglPhoto::vNotifieSuppr() {
    m_clUpdates.ClearOps();
    auto clSuppr = [this]() {
        auto* p = new UpdateOps::CSuppr(eSERVICE_PICASA, this);
        p->SetEntete(L"If-Match", L"*");
        return p;
    };
    if (CXmlObjectMulti* pclAlbum = vpclGetParentLogique()) Queue(pclAlbum, clSuppr());
    Queue(this, clSuppr());
}

bool CGglPhoto::vbPreAjout(CXError&) {
    PoseCategorie(this, L"photo");
    return true;
}

void CGglPhoto::vPostAjout(CHTTPResponse& clReponse, CXError* pclErreur, CGoogleConnexion* pclConnexion, IVM* piVM) {
    if (clReponse.eGetCodeRetour() != 201) return;
    CXmlObjectAutonome::vPostAjout(clReponse, pclErreur, pclConnexion, piVM);
    if (CGglAlbum* pclAlbum = pclGetAlbum(); pclAlbum && pclConnexion)
        pclConnexion->UpdateVersionXmlObjectMulti(piVM, pclErreur, pclAlbum);
}

void CGglPhoto::vPostSuppr(CHTTPResponse& clReponse, CXError* pclErreur, CGoogleConnexion* pclConnexion, IVM* piVM) {
    if (clReponse.eGetCodeRetour() != 200) return;
    m_clUpdates.ClearOps();
    CGglAlbum* pclAlbum = pclGetAlbum();
    if (!pclAlbum) return;
    if (IUpdateOperation* piSuppr = pclAlbum->clGetUpdates().pclGetOperation(eUPDATE_SUPPR, this)) {
        auto* piVide = new UpdateOps::CVoid(static_cast<eUPDATEOPS>(8));
        piSuppr->vRemplace(piVide);
        piVide->dwRelease();
    }
    if (pclConnexion) pclConnexion->UpdateVersionXmlObjectMulti(piVM, pclErreur, pclAlbum);
}
