// An album feed of 1,000 photos read into photos (the XML module's manager
// parses it, the photo list binds every entry to a photo with its media
// group and EXIF block, and each photo's title, identifier, width, media
// content address and f-number are read), beside libxml2 alone
// (xmlReadMemory, then an XPath walk reading the same fields), in one run.
// The photos row carries "ratio": its time over libxml2's; the libxml2 row
// runs first. Before it is timed, the photos' fields are compared with
// libxml2's, field by field.
#include <benchmark/benchmark.h>
#include <libxml/tree.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/abi/IDocumentXML.h"
#include "base/abi/INoeudXML.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "connectors/bench/BancGGL.h"
#include "connectors/bench/BancLibXML.h"
#include "connectors/bench/ChronoBanc.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/google/Castor.h"
#include "connectors/identity/OutilsOAuth.h"
#include "connectors/photos/GglExifTags.h"
#include "connectors/photos/GglListeAlbum.h"
#include "connectors/photos/GglMediaGroup.h"
#include "connectors/photos/GglPhoto.h"
#include "host/driver/ModulesBoutique.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"

namespace {

constexpr int kNB_PHOTOS = 1000;

std::string sFlux() {
    std::string s = "<?xml version='1.0' encoding='UTF-8'?><feed xmlns='http://www.w3.org/2005/Atom' "
                    "xmlns:gphoto='http://schemas.google.com/photos/2007' xmlns:media='http://search.yahoo.com/mrss/' "
                    "xmlns:exif='http://schemas.google.com/photos/exif/2007'><id>album</id><title>Vacances</title>";
    for (int i = 0; i < kNB_PHOTOS; ++i) {
        const std::string n = std::to_string(i);
        s += "<entry><id>https://x/p/" + n + "</id><updated>2024-05-01T08:00:00.000Z</updated><title>IMG_" + n +
             ".jpg</title><link rel='edit' href='https://x/edit/" + n + "'/><gphoto:id>" + n +
             "</gphoto:id><gphoto:albumid>A1</gphoto:albumid><gphoto:width>4000</gphoto:width>"
             "<gphoto:height>3000</gphoto:height><media:group><media:title>IMG_" + n +
             "</media:title><media:content url='https://img/p" + n + ".jpg' type='image/jpeg' width='4000' "
             "height='3000'/><media:thumbnail url='https://img/t" + n + ".jpg' width='72' height='54'/>"
             "</media:group><exif:tags><exif:fstop>2.8</exif:fstop><exif:iso>200</exif:iso>"
             "<exif:make>Nikon</exif:make></exif:tags></entry>";
    }
    return s + "</feed>";
}

kvggl_banc::CBancTexte& Banc() { return kvggl_banc::BancTexte<sFlux>(); }

double gdLibXML = 0;

using kvggl_banc::pFils;
using kvggl_banc::pFilsNS;
using kvggl_banc::sAttribut;
using kvggl_banc::sChaine;

// libxml2's fields of each photo: title, identifier, width and media
// content address as texts, the f-number as a real.
void RemplitLibXML(const std::string& sTexte, std::vector<std::string>& tab, std::vector<double>& reels) {
    tab.reserve(4 * kNB_PHOTOS);
    reels.reserve(kNB_PHOTOS);
    kvggl_banc::vParcourtEntreesAtom(sTexte, [&](xmlNodePtr e) {
        tab.push_back(sChaine(pFils(e, "title")));
        // The photo's identifier, gphoto:id (the Atom "id" comes first).
        tab.push_back(sChaine(pFilsNS(e, "id", "http://schemas.google.com/photos/2007")));
        tab.push_back(sChaine(pFils(e, "width")));
        tab.push_back(sAttribut(pFils(pFils(e, "group"), "content"), "url"));
        reels.push_back(std::strtod(sChaine(pFils(pFils(e, "tags"), "fstop")).c_str(), nullptr));
    });
}

// The same fields read through the photos the list binds (title,
// identifier and address as texts, the width as a number), the objects
// released after.
void RemplitPhotos(kvggl_banc::CBancTexte& b, std::vector<CXYString<wchar_t>>& tab, std::vector<double>& reels,
                   std::vector<int>& largeurs) {
    IDocumentXML* piDoc = CComposanteGGL::s_piGetXMLDoc(b.sCorps);
    INoeudXML* piRacine = piDoc ? piDoc->piGetRacine(0) : nullptr;
    auto* pclFlux =
        CCastor<CGglListePhoto>::s_pclCast(CGglListePhoto::s_pclCreate(piRacine, eTYPEPROP_ELEMENT, nullptr, nullptr));
    tab.reserve(3 * kNB_PHOTOS);
    reels.reserve(kNB_PHOTOS);
    largeurs.reserve(kNB_PHOTOS);
    CXmlObjectListe* pclListe = pclFlux ? pclFlux->pclGetEntrees() : nullptr;
    for (int i = 0; pclListe && i < pclListe->nGetNbElement(); ++i) {
        CGglPhoto* pcl = CCastor<CGglPhoto>::s_pclCast(pclListe->pclGetElement(i));
        tab.push_back(pcl->GetTitre(nullptr, nullptr));
        tab.push_back(pcl->GetIdentifiantPhoto(nullptr, nullptr));
        largeurs.push_back(pcl->GetLargeur(nullptr, nullptr));
        CGglMediaGroup* pclGroupe = pcl->GetObjetMedia(nullptr, nullptr);
        CGglMediaContent* pclContenu = pclGroupe->GetObjetContenuMedia(nullptr, nullptr);
        tab.push_back(pclContenu->GetURL(nullptr, nullptr));
        pclContenu->vRelease();
        pclGroupe->vRelease();
        CGglExifTags* pclExif = pcl->GetObjetTagsEXIF(nullptr, nullptr);
        reels.push_back(pclExif->GetOuverture(nullptr, nullptr));
        pclExif->vRelease();
    }
    benchmark::DoNotOptimize(tab.data());
    if (pclFlux) pclFlux->vRelease();
    if (piRacine) piRacine->ReleaseRef();
    if (piDoc) piDoc->ReleaseRef();
}

// Whether the photos give every field libxml2 reads, field by field.
bool bMemesChamps(kvggl_banc::CBancTexte& b) {
    std::vector<std::string> ref;
    std::vector<double> reelsRef;
    RemplitLibXML(b.sTexte, ref, reelsRef);
    std::vector<CXYString<wchar_t>> tab;
    std::vector<double> reels;
    std::vector<int> largeurs;
    RemplitPhotos(b, tab, reels, largeurs);
    if (ref.size() != 4u * kNB_PHOTOS || tab.size() != 3u * kNB_PHOTOS || largeurs.size() != kNB_PHOTOS) return false;
    auto bEgal = [](const CXYString<wchar_t>& s, const std::string& sUTF8) {
        return std::wstring(s.pszGet(), static_cast<size_t>(s.nGetLength())) == ggloauth::sDepuisUTF8(sUTF8);
    };
    for (size_t i = 0; i < kNB_PHOTOS; ++i) {
        if (!bEgal(tab[3 * i], ref[4 * i]) || !bEgal(tab[3 * i + 1], ref[4 * i + 1]) ||
            largeurs[i] != std::atoi(ref[4 * i + 2].c_str()) || !bEgal(tab[3 * i + 2], ref[4 * i + 3]) ||
            reels[i] != reelsRef[i])
            return false;
    }
    return true;
}

void BM_LibXML2(benchmark::State& st) {
    kvggl_banc::CBancTexte& b = Banc();
    const kvggl_banc::CChronoBanc chrono;
    for (auto _ : st) {
        std::vector<std::string> tab;
        std::vector<double> reels;
        RemplitLibXML(b.sTexte, tab, reels);
        if (tab.size() != 4u * kNB_PHOTOS) st.SkipWithError("the feed was not read whole");
        benchmark::DoNotOptimize(tab.data());
        benchmark::DoNotOptimize(reels.data());
    }
    gdLibXML = chrono.dParIteration(st);
}

void BM_ListePhotos(benchmark::State& st) {
    kvggl_banc::CBancTexte& b = Banc();
    if (!b.bXML) {
        st.SkipWithError("the XML module cannot be loaded");
        return;
    }
    if (!bMemesChamps(b)) {
        st.SkipWithError("the photos' fields differ from libxml2's");
        return;
    }
    const kvggl_banc::CChronoBanc chrono;
    for (auto _ : st) {
        std::vector<CXYString<wchar_t>> tab;
        std::vector<double> reels;
        std::vector<int> largeurs;
        RemplitPhotos(b, tab, reels, largeurs);
        if (tab.size() != 3u * kNB_PHOTOS) st.SkipWithError("the feed was not read whole");
        benchmark::DoNotOptimize(reels.data());
    }
    const double d = chrono.dParIteration(st);
    if (gdLibXML > 0) st.counters["ratio"] = d / gdLibXML;
}

BENCHMARK(BM_LibXML2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListePhotos)->Unit(benchmark::kMicrosecond);

}  // namespace
