// Fuzzes the readers of the photo service's answers. The first byte
// chooses the reader (the bytes after it are the input, UTF-8):
// - 0 to 3: a user (albums), album (photos), tag or comment feed read by the
//   XML module's manager and bound to its feed list; every entry's
//   properties read (media group, content, thumbnails and EXIF block of a
//   photo), its values set again and written back; the document written
//   then reads again with as many entries;
// - 4: the real-number reader: the text the value writes (six decimals,
//   '.') reads back to the value rounded to six decimals.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/abi/IDocumentXML.h"
#include "base/abi/INoeudXML.h"
#include "base/errors/XError.h"
#include "base/format/ztaStrtod.h"
#include "fuzz/connectors/FuzzServicesGGL.h"
#include "base/values/KLMemoImage.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/google/Author.h"
#include "connectors/google/Castor.h"
#include "connectors/identity/OutilsOAuth.h"
#include "connectors/photos/GglAlbum.h"
#include "connectors/photos/GglCommentaire.h"
#include "connectors/photos/GglExifTags.h"
#include "connectors/photos/GglListeAlbum.h"
#include "connectors/photos/GglMediaGroup.h"
#include "connectors/photos/GglPhoto.h"

namespace {

// Calls abort itself rather than assert, so the check stays active in a build with NDEBUG, and a
// broken rule ends the run on the input that caused it.
void Verifie(bool b) {
    if (!b) std::abort();
}

// Takes over the caller's reference on the group: callers pass the result of GetObjetMedia
// straight in, and it is released at the end. A null group is accepted, for an entry without
// media.
void Media(CGglMediaGroup* pclGroupe) {
    if (!pclGroupe) return;
    // Each value read is handed back to its own setter, so the setters run on values that come
    // from the input.
    pclGroupe->SetMotCles(nullptr, nullptr, pclGroupe->GetMotCles(nullptr, nullptr));
    CGglMediaContent* pclContenu = pclGroupe->GetObjetContenuMedia(nullptr, nullptr);
    Verifie(pclContenu != nullptr);
    pclContenu->ForceSetLargeur(nullptr, nullptr, pclContenu->GetLargeur(nullptr, nullptr));
    pclContenu->GetURL(nullptr, nullptr);
    pclContenu->vRelease();
    // The index goes up until the first null. The thumbnails stay owned by the group, so unlike
    // the content object they are not released here.
    for (int i = 0; CXmlObject* pcl = pclGroupe->pclGetPropriete("media:thumbnail", i); ++i) {
        if (auto* pclVignette = CCastor<CGglMediaThumbnail>::s_pclCast(pcl))
            pclVignette->ForceSetHauteur(nullptr, nullptr, pclVignette->GetHauteur(nullptr, nullptr));
    }
    pclGroupe->vRelease();
}

// Tries the four entry types in turn through the cast, which gives null on a mismatch. An entry
// that is none of them aborts, so a feed class with a new entry type needs a branch here.
void Entree(CXmlObject* pclObjet) {
    if (CGglAlbum* pcl = CCastor<CGglAlbum>::s_pclCast(pclObjet)) {
        pcl->SetTitre(nullptr, nullptr, pcl->GetTitre(nullptr, nullptr));
        pcl->SetTimestamp(nullptr, nullptr, pcl->GetTimestamp(nullptr, nullptr));
        pcl->GetDateMiseAJour(nullptr, nullptr);
        CKLMemoImage* pclImage = pcl->GetImage(nullptr, nullptr);
        Verifie(pclImage != nullptr);
        pclImage->dwRelease();
        Media(pcl->GetObjetMedia(nullptr, nullptr));
    } else if (CGglPhoto* pcl = CCastor<CGglPhoto>::s_pclCast(pclObjet)) {
        pcl->SetTitre(nullptr, nullptr, pcl->GetTitre(nullptr, nullptr));
        pcl->ForceSetLargeur(nullptr, nullptr, pcl->GetLargeur(nullptr, nullptr));
        CXYString<wchar_t> s;
        pcl->ConstruitURL(s);
        CGglExifTags* pclExif = pcl->GetObjetTagsEXIF(nullptr, nullptr);
        Verifie(pclExif != nullptr);
        pclExif->SetOuverture(nullptr, nullptr, pclExif->GetOuverture(nullptr, nullptr));
        pclExif->SetISO(nullptr, nullptr, pclExif->GetISO(nullptr, nullptr));
        pclExif->vRelease();
        Media(pcl->GetObjetMedia(nullptr, nullptr));
    } else if (CGglTag* pcl = CCastor<CGglTag>::s_pclCast(pclObjet)) {
        pcl->SetTexte(nullptr, nullptr, pcl->GetTexte(nullptr, nullptr));
    } else if (CGglCommentaire* pcl = CCastor<CGglCommentaire>::s_pclCast(pclObjet)) {
        pcl->SetTexte(nullptr, nullptr, pcl->GetTexte(nullptr, nullptr));
        CAuthor* pclAuteur = pcl->GetObjetAuteur(nullptr, nullptr);
        Verifie(pclAuteur != nullptr);
        // The author is released through its XML object, not directly like the other objects
        // obtained here.
        pclAuteur->vpclGetXmlObject()->vRelease();
    } else {
        std::abort();
    }
}

// The number of entries of the feed bound to the document's root, or -1.
template <class L>
int nEntrees(IDocumentXML* piDoc, bool bEcrit) {
    // Returns -1 without a root and 0 for a feed without an entry list, so the caller can tell an
    // unusable document from an empty feed.
    INoeudXML* piRacine = piDoc->piGetRacine(0);
    if (!piRacine) return -1;
    L* pclFlux = CCastor<L>::s_pclCast(L::s_pclCreate(piRacine, eTYPEPROP_ELEMENT, nullptr, nullptr));
    Verifie(pclFlux != nullptr);
    CXmlObjectListe* pclListe = pclFlux->pclGetEntrees();
    const int n = pclListe ? pclListe->nGetNbElement() : 0;
    // With bEcrit false the entries are only counted. A null list leaves n at 0, so it is never
    // dereferenced.
    for (int i = 0; bEcrit && i < n; ++i) Entree(pclListe->pclGetElement(i));
    // The changes go into the document's tree while the feed still exists; the caller writes its
    // text from that tree afterwards.
    if (bEcrit) {
        CXError e(&gstMyModuleInfo60);
        pclFlux->vbApplyToXml(e);
    }
    pclFlux->vRelease();
    piRacine->ReleaseRef();
    return n;
}

template <class L>
void FuzzFlux(const uint8_t* p, size_t n) {
    if (!kvfuzzggl::bBoutiqueJSON()) return;
    const std::wstring sTexte = ggloauth::sDepuisUTF8(std::string(reinterpret_cast<const char*>(p), n));
    if (sTexte.empty()) return;
    IDocumentXML* piDoc = CComposanteGGL::s_piGetXMLDoc(sTexte.c_str());
    if (!piDoc) return;
    const int nAvant = nEntrees<L>(piDoc, true);
    if (nAvant >= 0) {
        CXYString<char> sEcrit;
        CXError e(&gstMyModuleInfo60);
        INoeudXML* piRacine = piDoc->piGetRacine(0);
        CComposanteGGL::s_GetChaineXml(piRacine, sEcrit, &e);
        piRacine->ReleaseRef();
        const std::wstring w = ggloauth::sDepuisUTF8(sEcrit.pszGet() ? sEcrit.pszGet() : "");
        // An empty text gives null without calling the reader, and the next check then aborts just
        // as it does for a text the reader refuses.
        IDocumentXML* piRelu = w.empty() ? nullptr : CComposanteGGL::s_piGetXMLDoc(w.c_str());
        Verifie(piRelu != nullptr);
        Verifie(nEntrees<L>(piRelu, false) == nAvant);
        piRelu->ReleaseRef();
    }
    piDoc->ReleaseRef();
}

void FuzzReel(const uint8_t* p, size_t n) {
    const std::wstring sTexte = ggloauth::sDepuisUTF8(std::string(reinterpret_cast<const char*>(p), n));
    CXmlObject* pclObjet = XmlObject::Double::s_pclCreate(nullptr, eTYPEPROP_ELEMENT, nullptr, "x");
    // The visitor gives the typed pointer to the object just created. Both pointers name one
    // object, hence the single release at the end.
    CVisiteur clVisiteur;
    pclObjet->vAccepte(&clVisiteur);
    auto* pcl = static_cast<XmlObject::Double*>(clVisiteur.m_tabSlots[CVisiteur::eSLOT_DOUBLE]);
    Verifie(pcl != nullptr);
    CXError e(&gstMyModuleInfo60);
    // The setter has to accept any text, even an empty one or one that is no number.
    Verifie(pcl->vbSet(sTexte.c_str(), e));
    const double d = pcl->m_Valeur;
    CXYString<wchar_t> s;
    Verifie(pcl->vbGet(s, e));
    for (const wchar_t* q = s.pszGet(); q && *q; ++q) Verifie(*q != L',');
    const double r = zta::wcstod(s.pszGet() ? s.pszGet() : L"", nullptr);
    // Six decimals leave an error of at most 5e-7: 1.2345678 is written 1.234568, off by 2e-7. The
    // relative term allows for double precision on large values. Infinities and NaN are left out
    // because the difference would be NaN and fail the comparison.
    if (std::isfinite(d)) Verifie(std::fabs(r - d) <= 5e-7 + std::fabs(d) * 1e-15);
    pcl->vRelease();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t n) {
    // Without this, p[0] would be read past the end and n - 1 would wrap to a huge size.
    if (n == 0) return 0;
    switch (p[0] % 5) {
        case 0:
            FuzzFlux<CGglListeAlbum>(p + 1, n - 1);
            break;
        case 1:
            FuzzFlux<CGglListePhoto>(p + 1, n - 1);
            break;
        case 2:
            FuzzFlux<CGglListeTag>(p + 1, n - 1);
            break;
        case 3:
            FuzzFlux<CGglListeCommentaire>(p + 1, n - 1);
            break;
        // Remainder 4 comes here, for example from a first byte of 9. A one-byte input still runs
        // this reader, on an empty text, whereas the feeds return early.
        default:
            FuzzReel(p + 1, n - 1);
            break;
    }
    return 0;
}
