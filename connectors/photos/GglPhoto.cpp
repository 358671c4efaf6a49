/*
 * Turns edits of one photo into queued service operations and keeps its tags, comments and picture
 * consistent through copies, fills and writes. A change reaches a notify hook, which queues an
 * operation on the photo, and for a deletion also on its album; writing the photo runs its queue.
 * The hooks called after an upload or a deletion then act on the service's answer and have the
 * album's version updated. Both lists and the picture are held through owned pointers that stay
 * null until needed.
 */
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

CGglPhoto::CGglPhoto(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
    : CXmlObject(piNoeud, eType, pclParent, pszNom), CPartieGData(piNoeud, eType, pclParent, pszNom) {}

CGglListeTag* CGglPhoto::pclGetListeTags() const {
    // Built even from a const photo, hence the mutable member and the cast. The photo keeps the
    // only reference it made, so a caller must not release what it gets.
    if (!m_pclTags) m_pclTags = pclNouvelleListe<CGglListeTag>(nullptr, const_cast<CGglPhoto*>(this));
    return m_pclTags;
}

CGglListeCommentaire* CGglPhoto::pclGetListeCommentaires() const {
    if (!m_pclCommentaires)
        m_pclCommentaires = pclNouvelleListe<CGglListeCommentaire>(nullptr, const_cast<CGglPhoto*>(this));
    return m_pclCommentaires;
}

CGglPhoto::~CGglPhoto() {
    if (m_pclTags) m_pclTags->vRelease();
    if (m_pclCommentaires) m_pclCommentaires->vRelease();
    if (m_pclImage) m_pclImage->dwRelease();
}

CGglPhoto& CGglPhoto::operator=(const CGglPhoto& cl) {
    // Without this test a self-copy would free its own lists before cloning them.
    if (&cl == this) return *this;
    auto* pclSource = const_cast<CGglPhoto*>(&cl);
    vAssign(pclSource);
    Libere(m_pclTags);
    // The clone takes this photo as its parent, so the two photos never share a list and later
    // edits stay separate.
    if (pclSource->m_pclTags) m_pclTags = CCastor<CGglListeTag>::s_pclCast(pclSource->m_pclTags->vpclClone(this));
    Libere(m_pclCommentaires);
    if (pclSource->m_pclCommentaires)
        m_pclCommentaires = CCastor<CGglListeCommentaire>::s_pclCast(pclSource->m_pclCommentaires->vpclClone(this));
    // The picture is shared, not duplicated. Its reference is added before the old one is released
    // because both photos may already hold the same image.
    if (pclSource->m_pclImage) pclSource->m_pclImage->AddRef();
    if (m_pclImage) m_pclImage->dwRelease();
    m_pclImage = pclSource->m_pclImage;
    // Pending operations follow the copy: those on the photo itself, and
    // those on its tags and comments by their position in the lists.
    auto clListe = [](CXmlObjectMulti* pcl) { return pcl ? pcl->pclGetListe("entry") : nullptr; };
    // Both lists must already be cloned here, or the positions would have no counterpart in this
    // photo.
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

// The clone starts without an XML node and gets its content from the assignment, so it also
// carries the lists, the picture and the pending operations.
CXmlObject* CGglPhoto::vpclClone(CXmlObjectMulti* pclParent) {
    auto* p = new CGglPhoto(nullptr, eTYPEPROP_ELEMENT, pclParent, pszGetNom());
    _CXErrorModule60 clErreur;
    p->vInit(clErreur);
    *p = *this;
    return p->vpclGetXmlObject();
}

CKLMemoImage* CGglPhoto::GetImage(CCtxInfo*, CXError*) {
    if (!m_pclImage) {
        auto* pclGroupe = CCastor<CGglMediaGroup>::s_pclCast(pclGetPropriete("media:group", 0));
        auto* pclContenu = pclGroupe ? CCastor<CGglMediaContent>::s_pclCast(pclGroupe->pclGetPropriete("media:content", 0))
                                     : nullptr;
        // This empty image is not cached, so a media content that arrives later is still picked up
        // by the next call.
        if (!pclContenu) return pclImageVide();
        // The reference returned here belongs to the cache; the AddRef below is the caller's.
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
        // A missing content is created, a missing group is not. With a null image the cache
        // becomes null while the content receives a new empty image, which the next GetImage then
        // takes from there.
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
    // The direct parent is the photo list, so the album is two levels up. A photo detached from
    // its feed has a null parent and therefore no album.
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
    // Waiting changes are pointless once the photo is to go. The clearing has to come before the
    // Queue calls below, or it would remove the deletion itself.
    m_clUpdates.ClearOps();
    // Makes a separate operation for each queue, true for the album's and false for the photo's
    // own. In HTTP "If-Match: *" accepts whatever version the service holds, so an outdated local
    // version does not block the deletion.
    auto clSuppr = [this](bool bReference) {
        auto* p = new UpdateOps::CSuppr(eSERVICE_PICASA, this, bReference);
        p->SetEntete(L"If-Match", L"*");
        return p;
    };
    if (CXmlObjectMulti* pclAlbum = vpclGetParentLogique()) Queue(pclAlbum, clSuppr(true));
    Queue(this, clSuppr(false));
}

bool CGglPhoto::vbPreAjout(CXError&) {
    PoseCategorie(this, L"photo");
    return true;
}

void CGglPhoto::vPostAjout(CHTTPResponse& clReponse, CXError* pclErreur, CGoogleConnexion* pclConnexion, IVM* piVM) {
    // 201 is HTTP "Created"; after any other status neither the photo nor its album is touched
    // here.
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
    // The deletion was also queued on the album by vNotifieSuppr. Now that it has succeeded, a
    // CVoid operation takes its place there, so that writing the album later does not send it a
    // second time.
    if (IUpdateOperation* piSuppr = pclAlbum->clGetUpdates().pclGetOperation(eUPDATE_SUPPR, this)) {
        auto* piVide = new UpdateOps::CVoid(static_cast<eUPDATEOPS>(8));
        piSuppr->vRemplace(piVide);
        piVide->dwRelease();
    }
    if (pclConnexion) pclConnexion->UpdateVersionXmlObjectMulti(piVM, pclErreur, pclAlbum);
}
