// Fuzzes the photo-service operations of the Google connection over the
// Atom feeds of a photo-service stand-in on the loopback server
// (FuzzServeurGGL.h): the albums listed and filled as the options ask
// (photos, tags, picture, thumbnails), an album looked up by title, filled,
// written and deleted, the photos of the account and of an album, a photo
// filled with its comments, tags and pictures, changed, written and
// deleted, the tags and comments listed, and a new photo uploaded. Every
// entry read is walked through the generated accessors of its type (album,
// photo, EXIF block, media group, content and thumbnails, tag, comment),
// each value read and set again as the language reads and assigns their
// properties. Any answer may be refused with the module's error; none may
// crash or leak.
//
// Input: a flags byte (bits 0, 2, 3 and 4 the options of the album listing:
// 1 photos, 4 tags, 8 picture, 16 thumbnails; bit 1 the user feed answers
// 500, bit 5 the pictures answer 404, bit 6 the writes answer 409, bit 7
// the album looked up is "Vacances" rather than the first), then six parts
// separated by zero bytes: the user feed (albums), the photo feeds (of the
// account and of album "A1"), the tag feeds, the comment feeds, the answer
// of every write (an entry), and the pictures' bytes (the rest of the
// input, zero bytes included). In a feed, "{serveur}" is the stand-in's own
// address (pictures at "{serveur}/img/...", edit links at
// "{serveur}/photos/edit/...").
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/abi/IKLTableau.h"
#include "base/abi/IObjetBase.h"
#include "base/errors/XError.h"
#include "base/strings/KLBIN.h"
#include "base/values/Any.h"
#include "base/values/KLMemoImage.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/google/Author.h"
#include "connectors/google/Castor.h"
#include "connectors/google/GoogleConnexion.h"
#include "connectors/photos/AccesPhoto.h"
#include "connectors/photos/GglAlbum.h"
#include "connectors/photos/GglCommentaire.h"
#include "connectors/photos/GglExifTags.h"
#include "connectors/photos/GglListeAlbum.h"
#include "connectors/photos/GglMediaGroup.h"
#include "connectors/photos/GglPhoto.h"
#include "connectors/testing/TableauEssai.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/connectors/FuzzServeurGGL.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

// The module's objects of that class a language array holds (the array
// keeps its references while they are read).
template <class T>
std::vector<T*> Objets(IKLTableau* pi) {
    std::vector<T*> v = kvggl_essai::ObjetsTableau<T>(pi);
    std::erase(v, nullptr);
    return v;
}

void LitAuteur(CAuthor* pcl) {
    Verifie(pcl != nullptr);
    pcl->vpclGetXmlObject()->vRelease();
}

void LitImage(CKLMemoImage* pcl) {
    Verifie(pcl != nullptr);
    pcl->dwRelease();
}

void LitMedia(CGglMediaGroup* pcl) {
    Verifie(pcl != nullptr);
    pcl->SetMotCles(nullptr, nullptr, pcl->GetMotCles(nullptr, nullptr));
    pcl->SetCredit(nullptr, nullptr, pcl->GetCredit(nullptr, nullptr));
    CGglMediaContent* pclContenu = pcl->GetObjetContenuMedia(nullptr, nullptr);
    Verifie(pclContenu != nullptr);
    pclContenu->ForceSetURL(nullptr, nullptr, pclContenu->GetURL(nullptr, nullptr));
    pclContenu->ForceSetTypeMIME(nullptr, nullptr, pclContenu->GetTypeMIME(nullptr, nullptr));
    pclContenu->ForceSetHauteur(nullptr, nullptr, pclContenu->GetHauteur(nullptr, nullptr));
    pclContenu->ForceSetLargeur(nullptr, nullptr, pclContenu->GetLargeur(nullptr, nullptr));
    pclContenu->vRelease();
    for (int i = 0; CXmlObject* p = pcl->pclGetPropriete("media:thumbnail", i); ++i) {
        if (auto* pclVignette = CCastor<CGglMediaThumbnail>::s_pclCast(p)) {
            pclVignette->ForceSetURL(nullptr, nullptr, pclVignette->GetURL(nullptr, nullptr));
            pclVignette->ForceSetHauteur(nullptr, nullptr, pclVignette->GetHauteur(nullptr, nullptr));
            pclVignette->ForceSetLargeur(nullptr, nullptr, pclVignette->GetLargeur(nullptr, nullptr));
            LitImage(pclVignette->GetImage(nullptr, nullptr));
        }
    }
    pcl->vRelease();
}

void LitExif(CGglExifTags* pcl) {
    Verifie(pcl != nullptr);
    pcl->SetDistance(nullptr, nullptr, pcl->GetDistance(nullptr, nullptr));
    pcl->SetExposition(nullptr, nullptr, pcl->GetExposition(nullptr, nullptr));
    pcl->SetFlash(nullptr, nullptr, pcl->GetFlash(nullptr, nullptr));
    pcl->SetDistanceFocale(nullptr, nullptr, pcl->GetDistanceFocale(nullptr, nullptr));
    pcl->SetOuverture(nullptr, nullptr, pcl->GetOuverture(nullptr, nullptr));
    pcl->SetIdentifiantImageUnique(nullptr, nullptr, pcl->GetIdentifiantImageUnique(nullptr, nullptr));
    pcl->SetIdImageUnique(nullptr, nullptr, pcl->GetIdImageUnique(nullptr, nullptr));
    pcl->SetISO(nullptr, nullptr, pcl->GetISO(nullptr, nullptr));
    pcl->SetConstructeur(nullptr, nullptr, pcl->GetConstructeur(nullptr, nullptr));
    pcl->SetModele(nullptr, nullptr, pcl->GetModele(nullptr, nullptr));
    pcl->SetTimestamp(nullptr, nullptr, pcl->GetTimestamp(nullptr, nullptr));
    pcl->vRelease();
}

void LitPhoto(CGglPhoto* pcl) {
    pcl->ForceSetDateMiseAJour(nullptr, nullptr, pcl->GetDateMiseAJour(nullptr, nullptr));
    pcl->ForceSetIdentifiantPhoto(nullptr, nullptr, pcl->GetIdentifiantPhoto(nullptr, nullptr));
    pcl->GetTitre(nullptr, nullptr);
    pcl->SetResume(nullptr, nullptr, pcl->GetResume(nullptr, nullptr));
    pcl->ForceSetHauteur(nullptr, nullptr, pcl->GetHauteur(nullptr, nullptr));
    pcl->ForceSetLargeur(nullptr, nullptr, pcl->GetLargeur(nullptr, nullptr));
    pcl->SetAcces(nullptr, nullptr, pcl->GetAcces(nullptr, nullptr));
    pcl->ForceSetChecksum(nullptr, nullptr, pcl->GetChecksum(nullptr, nullptr));
    pcl->SetCommentairesActives(nullptr, nullptr, pcl->GetCommentairesActives(nullptr, nullptr));
    pcl->ForceSetNbCommentaires(nullptr, nullptr, pcl->GetNbCommentaires(nullptr, nullptr));
    pcl->ForceSetIdentifiantAlbum(nullptr, nullptr, pcl->GetIdentifiantAlbum(nullptr, nullptr));
    pcl->ForceSetTaille(nullptr, nullptr, pcl->GetTaille(nullptr, nullptr));
    pcl->ForceSetTimestamp(nullptr, nullptr, pcl->GetTimestamp(nullptr, nullptr));
    CXYString<wchar_t> s;
    pcl->ConstruitURL(s);
    LitExif(pcl->GetObjetTagsEXIF(nullptr, nullptr));
    LitMedia(pcl->GetObjetMedia(nullptr, nullptr));
    LitImage(pcl->GetImage(nullptr, nullptr));
}

void LitTexte(CXmlObject* pcl) {
    if (auto* p = CCastor<CGglTag>::s_pclCast(pcl)) {
        p->SetTexte(nullptr, nullptr, p->GetTexte(nullptr, nullptr));
        LitAuteur(p->GetObjetAuteur(nullptr, nullptr));
    } else if (auto* q = CCastor<CGglCommentaire>::s_pclCast(pcl)) {
        q->SetTexte(nullptr, nullptr, q->GetTexte(nullptr, nullptr));
        LitAuteur(q->GetObjetAuteur(nullptr, nullptr));
    }
}

void LitAlbum(CGglAlbum* pcl) {
    Verifie(pcl != nullptr);
    pcl->ForceSetDateMiseAJour(nullptr, nullptr, pcl->GetDateMiseAJour(nullptr, nullptr));
    pcl->SetTitre(nullptr, nullptr, pcl->GetTitre(nullptr, nullptr));
    pcl->SetResume(nullptr, nullptr, pcl->GetResume(nullptr, nullptr));
    pcl->ForceSetIdentifiant(nullptr, nullptr, pcl->GetIdentifiant(nullptr, nullptr));
    pcl->ForceSetNbPhotos(nullptr, nullptr, pcl->GetNbPhotos(nullptr, nullptr));
    pcl->ForceSetNbPhotosRestant(nullptr, nullptr, pcl->GetNbPhotosRestant(nullptr, nullptr));
    pcl->ForceSetEspaceUtilise(nullptr, nullptr, pcl->GetEspaceUtilise(nullptr, nullptr));
    pcl->SetCommentairesActives(nullptr, nullptr, pcl->GetCommentairesActives(nullptr, nullptr));
    pcl->SetTimestamp(nullptr, nullptr, pcl->GetTimestamp(nullptr, nullptr));
    pcl->SetAcces(nullptr, nullptr, pcl->GetAcces(nullptr, nullptr));
    pcl->SetLocalisation(nullptr, nullptr, pcl->GetLocalisation(nullptr, nullptr));
    LitAuteur(pcl->GetObjetAuteur(nullptr, nullptr));
    LitMedia(pcl->GetObjetMedia(nullptr, nullptr));
    LitImage(pcl->GetImage(nullptr, nullptr));
    if (CGglListePhoto* pclListe = pcl->pclGetListePhotos())
        for (int i = 0; CXmlObject* p = pclListe->pclGetPropriete("entry", i); ++i)
            if (auto* pclPhoto = CCastor<CGglPhoto>::s_pclCast(p)) LitPhoto(pclPhoto);
}

void LitTableau(IKLTableau* pi) {
    for (CGglAlbum* p : Objets<CGglAlbum>(pi)) LitAlbum(p);
    for (CGglPhoto* p : Objets<CGglPhoto>(pi)) LitPhoto(p);
    for (CXmlObject* p : Objets<CXmlObject>(pi)) LitTexte(p);
    if (pi) pi->dwRelease();
}

// A 1 x 1 PNG picture.
CKLMemoImage* pclImagePNG() {
    static const unsigned char kaby[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xde, 0x00, 0x00, 0x00,
        0x0c, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0xc9,
        0xfe, 0x92, 0xef, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    CKLMemoImage* pcl = AccesPhoto::pclImageVide();
    pcl->SetBinData(CKLBIN(kaby, static_cast<int>(sizeof kaby)));
    return pcl;
}

kvtest::CReponseHTTPTest Reponse(const std::string& sCorps, int nStatut, const char* pszType) {
    kvtest::CReponseHTTPTest r;
    r.nStatut = nStatut;
    r.tabEntetes = {{"Content-Type", pszType}};
    r.sCorps = sCorps;
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    kvfuzzggl::CEnvironnementGGL& e = kvfuzzggl::EnvironnementGGL();
    if (nTaille < 1 || nTaille > 16384) return 0;
    const uint8_t byFlags = pData[0];
    const std::vector<std::string> t = kvfuzzggl::Parties(pData + 1, nTaille - 1, 6);
    const char* const kpszAtom = "application/atom+xml";
    const std::string sUtilisateur = "/photos/data/feed/api/user/default";
    const std::string sAlbum = sUtilisateur + "/albumid/A1", sPhoto = sAlbum + "/photoid/P1";
    const int nEcriture = (byFlags & 64) ? 409 : 200;
    kvtest::CServicesFuzzHTTP& s = e.services;
    s.Repond("GET " + sUtilisateur, {Reponse(t[0], (byFlags & 2) ? 500 : 200, kpszAtom)});
    for (const std::string& r : {"GET " + sUtilisateur + "?kind=photo", "GET " + sAlbum})
        s.Repond(r, {Reponse(t[1], 200, kpszAtom)});
    for (const std::string& r : {sUtilisateur, sAlbum, sPhoto}) s.Repond("GET " + r + "?kind=tag", {Reponse(t[2], 200, kpszAtom)});
    for (const std::string& r : {sUtilisateur, sPhoto}) s.Repond("GET " + r + "?kind=comment", {Reponse(t[3], 200, kpszAtom)});
    for (const std::string& r : {std::string("PUT /photos/edit/P1"), std::string("DELETE /photos/edit/A1"), std::string("GET /photos/self/P1"),
                                 "POST " + sUtilisateur + "/albumid/default", "POST " + sAlbum})
        s.Repond(r, {Reponse(t[4], r.rfind("POST", 0) == 0 && nEcriture == 200 ? 201 : nEcriture, kpszAtom)});
    for (const char* pszImage : {"GET /img/a.png", "GET /img/t.png"})
        s.Repond(pszImage, {Reponse(t[5], (byFlags & 32) ? 404 : 200, "image/png")});

    CGoogleConnexion* pclCnx = CGoogleConnexion::s_pclCreeObjet(nullptr, nullptr);
    pclCnx->SetClientID(L"id-1");
    pclCnx->SetClientSecret(L"secret");
    pclCnx->stGetToken(eSERVICE_PICASA).m_sAccessToken = L"AT-photos";
    // The albums, filled as the options ask.
    {
        _CXErrorModule60 clErreur;
        LitTableau(pclCnx->GglListeAlbum(&e.vm, &clErreur, byFlags & (1 | 4 | 8 | 16)));
    }
    // One album by title, filled with its pictures, then deleted.
    {
        _CXErrorModule60 clErreur;
        CGglAlbum* pcl = pclCnx->GglRecupereAlbum(&e.vm, &clErreur, CXYString<wchar_t>((byFlags & 128) ? L"Vacances" : L""), 1 | 4);
        LitAlbum(pcl);
        _CXErrorModule60 clRemplit;
        pclCnx->GglRemplitAlbum(&e.vm, &clRemplit, pcl, 8 | 16);
        LitAlbum(pcl);
        _CXErrorModule60 clEcrit;
        pclCnx->GglEcrit(&e.vm, &clEcrit, pcl);
        _CXErrorModule60 clSupprime;
        pclCnx->GglSupprime(&e.vm, &clSupprime, pcl);
        pcl->vRelease();
    }
    // The photos of the account: the first one filled, changed and written.
    {
        _CXErrorModule60 clErreur;
        IKLTableau* pi = pclCnx->GglListePhoto(&e.vm, &clErreur, L"plage", 5);
        const std::vector<CGglPhoto*> tab = Objets<CGglPhoto>(pi);
        if (!tab.empty()) {
            _CXErrorModule60 clRemplit;
            pclCnx->GglRemplitPhoto(&e.vm, &clRemplit, tab[0], 2 | 4 | 8 | 16);
            tab[0]->SetTitre(nullptr, nullptr, CXYString<wchar_t>(L"chang\u00e9e"));
            _CXErrorModule60 clEcrit;
            pclCnx->GglEcrit(&e.vm, &clEcrit, tab[0]);
            _CXErrorModule60 clSupprime;
            pclCnx->GglSupprime(&e.vm, &clSupprime, tab[0]);
        }
        LitTableau(pi);
    }
    // The photos of album A1, its tags and a photo's, the comments.
    {
        _CXErrorModule60 e1, e2, e3, e4, e5;
        LitTableau(pclCnx->GglListePhoto(&e.vm, &e1, L"A1", nullptr, 0));
        LitTableau(pclCnx->GglListeTag(&e.vm, &e2, 3, L"A1", L"P1"));
        LitTableau(pclCnx->GglListeTag(&e.vm, &e3, 0, nullptr, nullptr));
        LitTableau(pclCnx->GglListeCommentaire(&e.vm, &e4, 5));
        LitTableau(pclCnx->GglListeCommentaire(&e.vm, &e5, L"A1", L"P1", 0));
    }
    // A new photo uploaded.
    {
        CGglPhoto* pcl = CGglPhoto::s_pclCreeObjet(nullptr, nullptr);
        pcl->SetTitre(nullptr, nullptr, CXYString<wchar_t>(L"nouvelle"));
        CKLMemoImage* pclImage = pclImagePNG();
        pcl->SetImage(nullptr, nullptr, pclImage);
        pclImage->dwRelease();
        _CXErrorModule60 clEcrit;
        pclCnx->GglEcrit(&e.vm, &clEcrit, pcl);
        LitPhoto(pcl);
        pcl->vRelease();
    }
    pclCnx->vRelease();
    kvfuzzggl::FinEntree(e);
    return 0;
}
