// The photo-service operations of the Google connection: list, fill, write
// and delete albums and photos through the photo service's Atom feeds.
#include <string>

#include "base/abi/IDocumentXML.h"
#include "base/abi/IKLTableau.h"
#include "base/abi/INoeudXML.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "base/values/KLMemoImage.h"
#include "base/values/ParametresHTTPRequete.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/google/GoogleConnexion.h"
#include "connectors/photos/AccesPhoto.h"
#include "connectors/photos/AjoutPhotoPicasa.h"
#include "connectors/photos/GglAlbum.h"
#include "connectors/photos/GglCommentaire.h"
#include "connectors/photos/GglListeAlbum.h"
#include "connectors/photos/GglMediaGroup.h"
#include "connectors/photos/GglPhoto.h"

namespace {

// User error codes of these operations. Albums and photos have separate codes for the same
// failure, which is why the shared image helpers receive theirs as nErreur.
enum : int {
    kERR_ALBUM_INTROUVABLE = 600035,
    kERR_ID_ALBUM = 600036,
    kERR_IMAGE_ALBUM = 600037,
    kERR_MINIATURES_ALBUM = 600038,
    kERR_MINIATURES_PHOTO = 600039,
    kERR_IMAGE_PHOTO = 600040,
    kERR_CLIENT = 600041,
    kERR_ID_PHOTO = 600042,
    kERR_TAGS_SANS_ALBUM = 600043,
    kERR_COMMENTAIRES_SANS_ALBUM = 600044,
};

bool bVide(const wchar_t* psz) { return !psz || !*psz; }

void Erreur(CXError* pclErreur, int nCode) {
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo60, nCode);
}

// Also false for a null error object, so the readers below test the document they got as well.
bool bEnErreur(const CXError* pclErreur) { return pclErreur && pclErreur->bEstErreur(); }

// The album feed of an entry: a photo's "gphoto:albumid", else an album's
// "gphoto:id" (600036 when neither has a text).
bool bFluxAlbum(CXmlObjectMulti* pclEntree, std::wstring& s, CXError* pclErreur) {
    // The order matters: on a photo "gphoto:id" names the photo itself, so "gphoto:albumid" has to
    // be tried first. An album with "gphoto:id" 12 gives the user feed followed by "/albumid/12".
    CXYString<wchar_t> sId = AccesPhoto::sTexte(pclEntree, "gphoto:albumid");
    if (sId.bEstVide()) sId = AccesPhoto::sTexte(pclEntree, "gphoto:id");
    if (sId.bEstVide()) {
        Erreur(pclErreur, kERR_ID_ALBUM);
        return false;
    }
    s = AccesPhoto::sFluxUtilisateur() + L"/albumid/" + sId.pszGet();
    return true;
}

// The photo feed of a photo (600036, 600042 when an identifier is missing).
bool bFluxPhoto(CXmlObjectMulti* pclEntree, std::wstring& s, CXError* pclErreur) {
    // On success s already ends in the album part, such as "/albumid/12", and photo 34 extends it
    // to "/albumid/12/photoid/34". After a false return s may hold only the album part and must
    // not be used.
    if (!bFluxAlbum(pclEntree, s, pclErreur)) return false;
    const CXYString<wchar_t> sId = AccesPhoto::sTexte(pclEntree, "gphoto:id");
    if (sId.bEstVide()) {
        Erreur(pclErreur, kERR_ID_PHOTO);
        return false;
    }
    s += std::wstring(L"/photoid/") + sId.pszGet();
    return true;
}

// A language array of the list's entries (each one leaving the feed, held
// by the array); an empty array for no list; null without a machine.
IKLTableau* piTableau(CXmlObjectListe* pclListe, IVM* piVM, CXError* pclErreur) {
    _CXErrorModule60 clPrive;
    // An error object is needed even when the caller gives none; what goes wrong then stays in the
    // private one and is not reported.
    IKLTableau* pi = CComposanteGGL::s_pclAlloueTableauVMVide(piVM, pclErreur ? pclErreur : &clPrive, nullptr);
    if (!pi || !pclListe) return pi;
    for (int i = 0; i < pclListe->nGetNbElement(); ++i) {
        CXmlObject* pcl = pclListe->pclGetElement(i);
        // The callers release the feed right after this function, so an entry must not keep it as
        // its parent.
        pcl->vSetParent(nullptr);
        CAny clValeur;
        clValeur.__SetType(ANYTYPE_KLMOSA);
        // The typed variable converts the entry to its interface first, so that SetValue receives
        // an IObjetBase pointer and not a CXmlObject one.
        IObjetBase* piObjet = pcl;
        clValeur.SetValue(piObjet);
        // Writing at the current count appends: with 3 elements the next goes to index 3. The
        // first refusal ends the loop and the array is returned with what it already holds.
        if (!pi->bSetElement(pi->nGetNbElements(), &clValeur, pclErreur ? pclErreur : &clPrive)) break;
    }
    return pi;
}

// The array returned when a listing stops before any request. The scratch error leaves the
// caller's error, which tells why, untouched.
IKLTableau* piTableauVide(IVM* piVM) {
    _CXErrorModule60 clBrouillon;
    return CComposanteGGL::s_pclAlloueTableauVMVide(piVM, &clBrouillon, nullptr);
}

}  // namespace

namespace {
// A feed read into a new list of class L (one reference for the caller),
// or null after a failed request or answer.
template <class L>
L* pclLitFlux(CGoogleConnexion* pclCnx, IVM* piVM, CXError* pclErreur, CHTTPRequete& clRequete) {
    CHTTPResponse clReponse = pclCnx->clExecuteRequeteCOM(piVM, clRequete, HTTPMETHOD_GET, pclErreur);
    // Tested before the answer is parsed, so that a failed request keeps its own error.
    if (bEnErreur(pclErreur)) return nullptr;
    IDocumentXML* piDoc = CGoogleConnexion::s_piParseXMLResponse(clReponse, pclErreur, 200);
    if (!piDoc) return nullptr;
    L* pclListe = nullptr;
    // A document without a root gives null, just as a failed request does. The root and the
    // document are held until the list has been built from them.
    if (INoeudXML* piRacine = piDoc->piGetRacine(0)) {
        pclListe = AccesPhoto::pclNouvelleListe<L>(piRacine, nullptr);
        piRacine->ReleaseRef();
    }
    piDoc->ReleaseRef();
    return pclListe;
}

// The root of a feed read for a fill step, one reference for the caller.
INoeudXML* piLitRacine(CGoogleConnexion* pclCnx, IVM* piVM, CXError* pclErreur, const std::wstring& sAdresse,
                       IDocumentXML*& piDoc) {
    CHTTPRequete r(eSERVICE_PICASA, sAdresse.c_str(), eCT_ATOM);
    CHTTPResponse clReponse = pclCnx->clExecuteRequeteCOM(piVM, r, HTTPMETHOD_GET, pclErreur);
    // Cleared before the first return, so the caller can release whatever it finds there. The
    // document is handed back beside the root because both are kept during the fill.
    piDoc = nullptr;
    if (bEnErreur(pclErreur)) return nullptr;
    piDoc = CGoogleConnexion::s_piParseXMLResponse(clReponse, pclErreur, 200);
    return piDoc ? piDoc->piGetRacine(0) : nullptr;
}

// Reads a feed and hands its root to the entry's fill (RemplitPhotos ...).
template <class F>
bool bRemplit(CGoogleConnexion* pclCnx, IVM* piVM, CXError* pclErreur, const std::wstring& sAdresse, F fnRemplit) {
    IDocumentXML* piDoc = nullptr;
    INoeudXML* piRacine = piLitRacine(pclCnx, piVM, pclErreur, sAdresse, piDoc);
    if (piRacine) {
        // The fill runs only with a root, so a failed read leaves the entry's previous list in
        // place.
        fnRemplit(piRacine);
        piRacine->ReleaseRef();
    }
    if (piDoc) piDoc->ReleaseRef();
    // The root is already released: only its pointer value may be tested here, to tell whether a
    // fill took place.
    return piRacine && !bEnErreur(pclErreur);
}

// The first media group of an entry, without creating it.
CGglMediaGroup* pclGroupe(CXmlObjectMulti* pclEntree) {
    return CCastor<CGglMediaGroup>::s_pclCast(pclEntree->pclGetPropriete("media:group", 0));
}

}  // namespace

// Downloads the picture of one media element and stores it in that element. Anything other than a
// content or a thumbnail returns false without setting an error, while an empty "url" reports
// nErreur, the code chosen by the caller for an album or a photo.
bool CGoogleConnexion::__bRecupereImage(IVM* piVM, CXError* pclErreur, CXmlObjectMulti* pclElement, int nErreur) {
    auto* pclContenu = CCastor<CGglMediaContent>::s_pclCast(pclElement);
    auto* pclVignette = CCastor<CGglMediaThumbnail>::s_pclCast(pclElement);
    if (!pclContenu && !pclVignette) return false;
    const CXYString<wchar_t> sURL = AccesPhoto::sTexte(pclElement, "url");
    if (sURL.bEstVide()) {
        Erreur(pclErreur, nErreur);
        return false;
    }
    // The feed names the picture's address: the account's token is sent only
    // to the photo service's own origin, never to another host.
    CHTTPResponse clReponse;
    if (CConnexionOAuthBase::s_bMemeOrigine(sURL.pszGet(), AccesPhoto::sRacineFlux().c_str())) {
        CHTTPRequete r(eSERVICE_PICASA, sURL.pszGet(), eCT_FORMULAIRE);
        clReponse = clExecuteRequeteCOM(piVM, r, HTTPMETHOD_GET, pclErreur);
    } else {
        // Another host: a plain GET without Authorization (no redirect followed).
        if (!piVM || !pclErreur) return false;
        // If this request fails, clReponse stays as constructed and the two tests below decide the
        // outcome.
        CParametresHTTPRequete clRecord;
        clRecord.m_sAdresse = sURL.pszGet();
        clRecord.m_nMethode = HTTPMETHOD_GET;
        if (__bHTTPRequete(piVM, clRecord, nullptr, pclErreur)) clReponse = _clGetHTTPResponse(piVM, pclErreur);
    }
    // A request error returns first, so the status test does not replace it with a less precise
    // one.
    if (bEnErreur(pclErreur)) return false;
    if (clReponse.eGetCodeRetour() != 200) {
        // The element keeps the picture it had.
        CConnexionOAuthBase::s_ErreurStatutHTTP(clReponse, pclErreur);
        return false;
    }
    CKLBIN clCorps;
    clReponse.bGetMessage(clCorps);
    // A new image is made rather than the current one refilled, because copies of the entry may
    // share that one and would change with it. It starts with one reference, the setter adds the
    // element's, and the release at the end leaves the element as holder.
    CKLMemoImage* pclImage = AccesPhoto::pclImageVide();
    pclImage->SetBinData(clCorps);
    if (pclContenu)
        pclContenu->SetImage(pclImage);
    else
        pclVignette->ForceSetImage(nullptr, nullptr, pclImage);
    pclImage->dwRelease();
    return true;
}

namespace {
bool bPreliminaires(CGoogleConnexion* pclCnx, IVM* piVM, CXError* pclErreur) {
    // Checked before the login, so that a missing client identifier or secret is reported as
    // 600041.
    if (bVide(pclCnx->sGetClientID().pszGet()) || bVide(pclCnx->sGetClientSecret().pszGet())) {
        Erreur(pclErreur, kERR_CLIENT);
        return false;
    }
    return pclCnx->__bCheckAndLogService(eSERVICE_PICASA, piVM, pclErreur);
}

bool bImage(CGoogleConnexion* pclCnx, IVM* piVM, CXError* pclErreur, CXmlObjectMulti* pclEntree, int nErreur) {
    CGglMediaGroup* pclG = pclGroupe(pclEntree);
    auto* pclContenu = pclG ? CCastor<CGglMediaContent>::s_pclCast(pclG->pclGetPropriete("media:content", 0)) : nullptr;
    // A missing group and a missing content give the same code, which __bRecupereImage also uses
    // for an empty "url".
    if (!pclContenu) {
        Erreur(pclErreur, nErreur);
        return false;
    }
    return pclCnx->__bRecupereImage(piVM, pclErreur, pclContenu, nErreur);
}

bool bMiniatures(CGoogleConnexion* pclCnx, IVM* piVM, CXError* pclErreur, CXmlObjectMulti* pclEntree, int nErreur) {
    CGglMediaGroup* pclG = pclGroupe(pclEntree);
    CXmlObjectListe* pclListe = pclG ? pclG->pclGetListe("media:thumbnail") : nullptr;
    if (!pclListe) {
        Erreur(pclErreur, nErreur);
        return false;
    }
    // The first thumbnail that fails ends the loop with false, and those before it keep their new
    // pictures. With three thumbnails and a failure on the second, the first is updated and the
    // third is not requested. A list without elements succeeds.
    for (int i = 0; i < pclListe->nGetNbElement(); ++i) {
        auto* pcl = CCastor<CGglMediaThumbnail>::s_pclCast(pclListe->pclGetElement(i));
        if (!pcl || !pclCnx->__bRecupereImage(piVM, pclErreur, pcl, nErreur)) return false;
    }
    return true;
}
}  // namespace

// Two failures look different to the caller: failed preliminaries return an empty array, whereas a
// feed that cannot be read returns null.
IKLTableau* CGoogleConnexion::GglListeAlbum(IVM* piVM, CXError* pclErreur, long long llOptions) {
    if (!bPreliminaires(this, piVM, pclErreur)) return piTableauVide(piVM);
    CHTTPRequete r(eSERVICE_PICASA, AccesPhoto::sFluxUtilisateur().c_str(), eCT_ATOM);
    CGglListeAlbum* pclFlux = pclLitFlux<CGglListeAlbum>(this, piVM, pclErreur, r);
    if (!pclFlux) return nullptr;
    CXmlObjectListe* pclEntrees = pclFlux->pclGetEntrees();
    // With llOptions at 0 the loop does not start, and the albums are returned as the feed gave
    // them.
    for (int i = 0; llOptions && pclEntrees && i < pclEntrees->nGetNbElement(); ++i) {
        if (CGglAlbum* pcl = CCastor<CGglAlbum>::s_pclCast(pclEntrees->pclGetElement(i))) {
            // A failed fill keeps its error; the next album is filled under a
            // fresh one, so that one failure does not stop the listing.
            _CXErrorModule60 clAlbum;
            if (!_bGglRemplitAlbum(piVM, &clAlbum, pcl, llOptions) && pclErreur) pclErreur->vCopy(&clAlbum);
        }
    }
    // Reached even when an album could not be filled, so the listing still contains it. Null is
    // passed instead of pclErreur to keep the building of the array apart from an error copied
    // above.
    IKLTableau* pi = piTableau(pclEntrees, piVM, nullptr);
    pclFlux->vRelease();
    return pi;
}

CGglAlbum* CGoogleConnexion::GglRecupereAlbum(IVM* piVM, CXError* pclErreur, const CXYString<wchar_t>& sTexte,
                                             long long llOptions) {
    // An empty album reporting the error on its instance.
    auto fnVide = [&]() {
        CGglAlbum* pcl = CGglAlbum::s_pclCreeObjet(nullptr, pclErreur);
        pcl->vNotifieInstanceOrpheline();
        pcl->vNotifieErreurInstance(piVM, pclErreur, 0);
        return pcl;
    };
    if (!bPreliminaires(this, piVM, pclErreur)) return fnVide();
    CHTTPRequete r(eSERVICE_PICASA, AccesPhoto::sFluxUtilisateur().c_str(), eCT_ATOM);
    CGglListeAlbum* pclFlux = pclLitFlux<CGglListeAlbum>(this, piVM, pclErreur, r);
    if (!pclFlux) return fnVide();
    CXmlObjectListe* pclEntrees = pclFlux->pclGetEntrees();
    CXmlObject* pclTrouve = nullptr;
    // An empty text takes the first album of the feed. Otherwise the title is searched first and
    // the Atom "id" only when no title matches, so a title match wins over an identifier match.
    if (pclEntrees && sTexte.bEstVide()) {
        pclTrouve = pclEntrees->pclGetElement(0);
    } else if (pclEntrees) {
        FctFind::Texte clTitre("title", sTexte.pszGet());
        pclTrouve = pclEntrees->pclFind(&clTitre, 0);
        if (!pclTrouve) {
            FctFind::Texte clId("id", sTexte.pszGet());
            pclTrouve = pclEntrees->pclFind(&clId, 0);
        }
    }
    CGglAlbum* pclAlbum = CCastor<CGglAlbum>::s_pclCast(pclTrouve);
    // A search without a match and a feed without an entry list both end here. The feed is
    // released first because fnVide builds its own album and needs nothing from it.
    if (!pclAlbum) {
        pclFlux->vRelease();
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo60, kERR_ALBUM_INTROUVABLE, sTexte.pszGet() ? sTexte.pszGet() : L"");
        return fnVide();
    }
    // The album leaves the feed, released below: an entry of its own from now on.
    pclAlbum->vpclGetXmlObject()->vAddRef();
    pclAlbum->vSetParent(nullptr);
    // The result is deliberately unused: when a fill step fails, the album found is still returned
    // and pclErreur carries the failure.
    _bGglRemplitAlbum(piVM, pclErreur, pclAlbum, llOptions);
    pclFlux->vRelease();
    pclAlbum->vNotifieInstanceOrpheline();
    return pclAlbum;
}

// Checks the album even when llOptions is 0, unlike the function below, which then succeeds at
// once.
bool CGoogleConnexion::GglRemplitAlbum(IVM* piVM, CXError* pclErreur, CGglAlbum* pclAlbum, long long llOptions) {
    if (!bPreliminaires(this, piVM, pclErreur) || !pclAlbum) return false;
    return _bGglRemplitAlbum(piVM, pclErreur, pclAlbum, llOptions);
}

// Reads the parts selected by the bits of llOptions: 1 photos, 4 tags, 8 picture, 16 thumbnails.
// For example 13, which is 1 + 4 + 8, reads photos, then tags, then the picture. The first failing
// step returns false and skips the rest, but parts already read stay in the album. Bit 2, the
// comments of a photo, has no effect here.
bool CGoogleConnexion::_bGglRemplitAlbum(IVM* piVM, CXError* pclErreur, CGglAlbum* pclAlbum, long long llOptions) {
    if (!llOptions) return true;
    if (!pclAlbum || !bPreliminaires(this, piVM, pclErreur)) return false;
    std::wstring sFlux;
    if (llOptions & 1) {
        if (!bFluxAlbum(pclAlbum, sFlux, pclErreur) ||
            !bRemplit(this, piVM, pclErreur, sFlux, [pclAlbum](INoeudXML* pi) { pclAlbum->RemplitPhotos(pi); }))
            return false;
    }
    if (llOptions & 4) {
        // The address is built again because the bits are independent: with 4 alone the step above
        // has not run and sFlux is still empty.
        if (!bFluxAlbum(pclAlbum, sFlux, pclErreur) ||
            !bRemplit(this, piVM, pclErreur, sFlux + L"?kind=tag", [pclAlbum](INoeudXML* pi) { pclAlbum->RemplitTags(pi); }))
            return false;
    }
    // The picture and the thumbnails need no feed of their own: their addresses come from the
    // media group the entry already has.
    if ((llOptions & 8) && !bImage(this, piVM, pclErreur, pclAlbum, kERR_IMAGE_ALBUM)) return false;
    if ((llOptions & 16) && !bMiniatures(this, piVM, pclErreur, pclAlbum, kERR_MINIATURES_ALBUM)) return false;
    return !bEnErreur(pclErreur);
}

// Uses the same bits as the album fill, with 2 for the comments and no effect for 1. Comments are
// read last, so 6, which is 2 + 4, reads tags and then comments, and a failed picture or thumbnail
// leaves the comments unread.
bool CGoogleConnexion::GglRemplitPhoto(IVM* piVM, CXError* pclErreur, CGglPhoto* pclPhoto, long long llOptions) {
    if (!bPreliminaires(this, piVM, pclErreur) || !pclPhoto) return false;
    if (!llOptions) return true;
    std::wstring sFlux;
    if (llOptions & 4) {
        if (!bFluxPhoto(pclPhoto, sFlux, pclErreur) ||
            !bRemplit(this, piVM, pclErreur, sFlux + L"?kind=tag", [pclPhoto](INoeudXML* pi) { pclPhoto->RemplitTags(pi); }))
            return false;
    }
    if ((llOptions & 8) && !bImage(this, piVM, pclErreur, pclPhoto, kERR_IMAGE_PHOTO)) return false;
    if ((llOptions & 16) && !bMiniatures(this, piVM, pclErreur, pclPhoto, kERR_MINIATURES_PHOTO)) return false;
    if (llOptions & 2) {
        if (!bFluxPhoto(pclPhoto, sFlux, pclErreur) ||
            !bRemplit(this, piVM, pclErreur, sFlux + L"?kind=comment",
                      [pclPhoto](INoeudXML* pi) { pclPhoto->RemplitCommentaires(pi); }))
            return false;
    }
    return !bEnErreur(pclErreur);
}

namespace {
// Common end of the listings that need no fill: reads the feed, moves its entries into an array
// and releases the feed. A feed that cannot be read gives null.
template <class L>
IKLTableau* piListe(CGoogleConnexion* pclCnx, IVM* piVM, CXError* pclErreur, CHTTPRequete& r) {
    L* pclFlux = pclLitFlux<L>(pclCnx, piVM, pclErreur, r);
    if (!pclFlux) return nullptr;
    IKLTableau* pi = piTableau(pclFlux->pclGetEntrees(), piVM, nullptr);
    pclFlux->vRelease();
    return pi;
}

IKLTableau* piListePhoto(CGoogleConnexion* pclCnx, IVM* piVM, CXError* pclErreur, const wchar_t* pszAlbum,
                         const wchar_t* pszRequete, int nMax) {
    // An empty album means the whole user feed. GglListeAlbum reads that same address as a list of
    // albums, so kind=photo is needed below to get photos; an album's own feed is read without it,
    // as in the album fill.
    const std::wstring sFlux = bVide(pszAlbum) ? AccesPhoto::sFluxUtilisateur()
                                               : AccesPhoto::sFluxUtilisateur() + L"/albumid/" + pszAlbum;
    CHTTPRequete r(eSERVICE_PICASA, sFlux.c_str(), eCT_FORMULAIRE);
    if (bVide(pszAlbum)) r.AjouteParametre(L"kind", L"photo");
    if (!bVide(pszRequete)) r.AjouteParametre(L"q", pszRequete);
    // Zero or a negative nMax leaves the limit out and the service applies its own; 20 adds
    // max-results=20.
    if (nMax > 0) r.AjouteParametre(L"max-results", nMax);
    return piListe<CGglListePhoto>(pclCnx, piVM, pclErreur, r);
}

// The address alone sets the scope: the user feed for the comments of the account, a photo's feed
// for the comments of that photo.
IKLTableau* piListeCommentaire(CGoogleConnexion* pclCnx, IVM* piVM, CXError* pclErreur, const std::wstring& sFlux,
                               int nMax) {
    CHTTPRequete r(eSERVICE_PICASA, sFlux.c_str(), eCT_FORMULAIRE);
    r.AjouteParametre(L"kind", L"comment");
    if (nMax > 0) r.AjouteParametre(L"max-results", nMax);
    return piListe<CGglListeCommentaire>(pclCnx, piVM, pclErreur, r);
}
}  // namespace

// The null album passed on selects the search over the whole user feed.
IKLTableau* CGoogleConnexion::GglListePhoto(IVM* piVM, CXError* pclErreur, const wchar_t* pszRequete, int nMax) {
    if (!bPreliminaires(this, piVM, pclErreur)) return piTableauVide(piVM);
    return piListePhoto(this, piVM, pclErreur, nullptr, pszRequete, nMax);
}

IKLTableau* CGoogleConnexion::GglListePhoto(IVM* piVM, CXError* pclErreur, const wchar_t* pszAlbum,
                                            const wchar_t* pszRequete, int nMax) {
    if (!bPreliminaires(this, piVM, pclErreur)) return piTableauVide(piVM);
    // An empty album must stop here, because piListePhoto would take it as a request for the whole
    // user feed.
    if (bVide(pszAlbum)) {
        Erreur(pclErreur, kERR_ID_ALBUM);
        return piTableauVide(piVM);
    }
    return piListePhoto(this, piVM, pclErreur, pszAlbum, pszRequete, nMax);
}

IKLTableau* CGoogleConnexion::GglListeTag(IVM* piVM, CXError* pclErreur, int nMax, const wchar_t* pszAlbum,
                                          const wchar_t* pszPhoto) {
    if (!bPreliminaires(this, piVM, pclErreur)) return piTableauVide(piVM);
    std::wstring sFlux = AccesPhoto::sFluxUtilisateur();
    // The arguments narrow the scope: neither gives the user's tags, album 12 gives those of
    // "/albumid/12", and album 12 with photo 34 those of "/albumid/12/photoid/34". A photo alone
    // is refused with 600043, since its address contains its album.
    if (!bVide(pszAlbum)) {
        sFlux += std::wstring(L"/albumid/") + pszAlbum;
        if (!bVide(pszPhoto)) sFlux += std::wstring(L"/photoid/") + pszPhoto;
    } else if (!bVide(pszPhoto)) {
        Erreur(pclErreur, kERR_TAGS_SANS_ALBUM);
        return piTableauVide(piVM);
    }
    CHTTPRequete r(eSERVICE_PICASA, sFlux.c_str(), eCT_FORMULAIRE);
    r.AjouteParametre(L"kind", L"tag");
    if (nMax > 0) r.AjouteParametre(L"max-results", nMax);
    return piListe<CGglListeTag>(this, piVM, pclErreur, r);
}

IKLTableau* CGoogleConnexion::GglListeCommentaire(IVM* piVM, CXError* pclErreur, int nMax) {
    if (!bPreliminaires(this, piVM, pclErreur)) return piTableauVide(piVM);
    return piListeCommentaire(this, piVM, pclErreur, AccesPhoto::sFluxUtilisateur(), nMax);
}

IKLTableau* CGoogleConnexion::GglListeCommentaire(IVM* piVM, CXError* pclErreur, const wchar_t* pszAlbum,
                                                  const wchar_t* pszPhoto, int nMax) {
    if (!bPreliminaires(this, piVM, pclErreur)) return piTableauVide(piVM);
    // A photo's address goes through its album, so a missing album is reported with 600044 before
    // any request is made.
    if (bVide(pszAlbum)) {
        Erreur(pclErreur, kERR_COMMENTAIRES_SANS_ALBUM);
        return piTableauVide(piVM);
    }
    const std::wstring sFlux = AccesPhoto::sFluxUtilisateur() + L"/albumid/" + pszAlbum + L"/photoid/" +
                               (pszPhoto ? pszPhoto : L"");
    return piListeCommentaire(this, piVM, pclErreur, sFlux, nMax);
}

bool CGoogleConnexion::GglEcrit(IVM* piVM, CXError* pclErreur, CGglAlbum* pclAlbum) {
    if (!pclAlbum || !__bCheckAndLogService(eSERVICE_PICASA, piVM, pclErreur)) return false;
    // Writing an album means running the operations that its changes have queued; success is then
    // read from pclErreur.
    pclAlbum->clGetUpdates().doOperations(this, piVM, pclErreur);
    return !bEnErreur(pclErreur);
}

bool CGoogleConnexion::GglEcrit(IVM* piVM, CXError* pclErreur, CGglPhoto* pclPhoto) {
    if (!pclPhoto || !__bCheckAndLogService(eSERVICE_PICASA, piVM, pclErreur)) return false;
    // vNotifieModif queues nothing for a new photo, so its upload is added only now and carries
    // the fields as they stand at this moment. A stored photo has its changes already waiting and
    // goes straight to doOperations.
    if (pclPhoto->vbIsNouvelObjet()) {
        auto* pi = new UpdateOps::CAjoutPhotoPicasa(pclPhoto, pclPhoto);
        pclPhoto->clGetUpdates().Ajoute(pi, 1);
        // Drops the reference from new; the queue keeps the operation until it runs.
        pi->dwRelease();
    }
    pclPhoto->clGetUpdates().doOperations(this, piVM, pclErreur);
    return !bEnErreur(pclErreur);
}

// Both overloads only check the object and the login, then hand over to _bGglSupprime, so a change
// to the deletion itself belongs there.
bool CGoogleConnexion::GglSupprime(IVM* piVM, CXError* pclErreur, CGglAlbum* pclAlbum) {
    if (!pclAlbum || !__bCheckAndLogService(eSERVICE_PICASA, piVM, pclErreur)) return false;
    return _bGglSupprime(piVM, pclErreur, pclAlbum);
}

bool CGoogleConnexion::GglSupprime(IVM* piVM, CXError* pclErreur, CGglPhoto* pclPhoto) {
    if (!pclPhoto || !__bCheckAndLogService(eSERVICE_PICASA, piVM, pclErreur)) return false;
    return _bGglSupprime(piVM, pclErreur, pclPhoto);
}
