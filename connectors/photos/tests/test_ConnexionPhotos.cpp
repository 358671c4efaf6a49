// The photo operations of the connection against the loopback photo
// feeds: the requests each fill option makes, in order (a table), the
// listing parameters, the errors of missing identifiers and credentials,
// picture downloads (a 404, a picture on another host: no token sent to
// it), the upload of a new photo as multipart/related read back by
// python3's email parser, and a delete of an album never stored.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/abi/IKLTableau.h"
#include "base/abi/IMainIMG.h"
#include "base/errors/XError.h"
#include "base/testing/PeerTool.h"
#include "base/values/Any.h"
#include "base/values/KLMemoImage.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/google/GoogleConnexion.h"
#include "connectors/photos/AccesPhoto.h"
#include "connectors/photos/GglAlbum.h"
#include "connectors/photos/GglListeAlbum.h"
#include "connectors/photos/GglMediaGroup.h"
#include "connectors/photos/GglPhoto.h"
#include "connectors/testing/BoutiqueXMLEssai.h"
#include "connectors/testing/FormulaireEssai.h"
#include "connectors/testing/ServicesGoogleEssai.h"
#include "connectors/testing/TableauEssai.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostVM.h"
#include "host/testsupport/EnvironnementServicesEssai.h"
#include "host/testsupport/ServeurHTTPTest.h"

namespace {

using kvggl_essai::CServicesGoogleEssai;

// The pointers come from the array without references of their own being released here, so each
// test that uses them releases the array after its last use of the objects.
template <class T>
std::vector<T*> Objets(IKLTableau* pi) {
    return kvggl_essai::ObjetsTableau<T>(pi);
}

// The size is passed explicitly, so zero bytes inside a picture are kept. An image without data
// may give a null pointer: the empty literal then takes its place, since a std::string must not be
// built from null.
std::string sOctets(CKLMemoImage* pcl) {
    CKLBIN* p = pcl->pclGetBinDataEx();
    return std::string(reinterpret_cast<const char*>(p->pGetData() ? p->pGetData() : reinterpret_cast<const unsigned char*>("")),
                       static_cast<size_t>(p->nGetSize()));
}

// Narrows by a plain cast, which is enough for the failure message it serves: a character that
// does not fit in a char loses its upper bits. A null pointer gives an empty string.
std::string EtroitPhotos(const wchar_t* psz) {
    std::string s;
    for (; psz && *psz; ++psz) s += static_cast<char>(*psz);
    return s;
}

// Two loopback servers are needed: m_serveur answers for the photo service, m_ailleurs plays
// another host that must receive no token. Requests to either end up in m_photos.requetesPhotos,
// which the tests read directly or through Requetes().
class ConnexionPhotos : public kvggl_essai::CBoutiqueXMLEssai {
protected:
    // Builds the account that the tables below count on: album A1 with photos, a tag, a picture
    // and a thumbnail, and album A2 with an empty photo feed, an empty tag feed and no media
    // group. The base fixture is set up first.
    void SetUp() override {
        CBoutiqueXMLEssai::SetUp();
        m_photos.AccepteJetonPhotos("AT-photos");
        m_pclCnx = CGoogleConnexion::s_pclCreeObjet(nullptr, nullptr);
        m_pclCnx->SetClientID(L"id-1");
        m_pclCnx->SetClientSecret(L"secret");
        // The same text as the token accepted above: the connection starts with a token already
        // stored, so the tests can count photo requests alone.
        m_pclCnx->stGetToken(eSERVICE_PICASA).m_sAccessToken = L"AT-photos";
        const std::string sImg = m_serveur.sAdresse("/img/a1.png");
        const std::string sAilleurs = m_ailleurs.sAdresse("/t/a1.png");
        // The addresses are taken from the running servers. A1's picture is on the photo server
        // and its thumbnail on the other one; A2 has no media group, which is what makes picture
        // and thumbnail fills fail for it.
        m_photos.AjouteFluxPhotos(
            "", "",
            CServicesGoogleEssai::sFeedPhotos(
                "<entry><id>https://x/a/1</id><title>Vacances</title><gphoto:id>A1</gphoto:id>"
                "<media:group><media:content url='" + sImg + "' type='image/png'/>"
                "<media:thumbnail url='" + sAilleurs + "' height='72' width='96'/></media:group></entry>"
                "<entry><id>https://x/a/2</id><title>Travail</title><gphoto:id>A2</gphoto:id></entry>"));
        m_photos.AjouteFluxPhotos("/albumid/A1", "", CServicesGoogleEssai::sFeedPhotos(sPhoto("P9", "A1")));
        // An empty path with the kind "photo" is the listing of the whole account's photos, as
        // opposed to the plain account feed, which lists albums.
        m_photos.AjouteFluxPhotos("", "photo", CServicesGoogleEssai::sFeedPhotos(sPhoto("P9", "A1")));
        // A2 has a feed without entries, so that filling the second album succeeds and still
        // leaves a request to count.
        m_photos.AjouteFluxPhotos("/albumid/A2", "", CServicesGoogleEssai::sFeedPhotos(""));
        m_photos.AjouteFluxPhotos("/albumid/A1", "tag",
                                  CServicesGoogleEssai::sFeedPhotos("<entry><id>t1</id><title>mer</title></entry>"));
        m_photos.AjouteFluxPhotos("/albumid/A2", "tag", CServicesGoogleEssai::sFeedPhotos(""));
        m_photos.AjouteImagePhotos(m_serveur, "/img/a1.png", "PNG-A1");
        m_photos.AjouteImagePhotos(m_ailleurs, "/t/a1.png", "PNG-T1");
        // Registered with its 404 so that the attempt is recorded like any other request and can
        // be checked.
        m_photos.AjouteImagePhotos(m_serveur, "/img/absente.png", "gone", 404);
    }
    void TearDown() override {
        // The connection is released while the base fixture's environment is still up.
        m_pclCnx->vRelease();
        CBoutiqueXMLEssai::TearDown();
    }
    // With no sImage the entry has no media:group at all, so the photo has no picture address.
    // With one, the address is made absolute on m_serveur.
    std::string sPhoto(const std::string& sId, const std::string& sAlbum, const std::string& sImage = "") {
        return "<entry><id>https://x/p/" + sId + "</id><title>Plage</title><gphoto:id>" + sId +
               "</gphoto:id><gphoto:albumid>" + sAlbum + "</gphoto:albumid>" +
               (sImage.empty() ? "" : "<media:group><media:content url='" + m_serveur.sAdresse(sImage) + "'/></media:group>") +
               "</entry>";
    }
    // The photo requests made since the last call: "path?kind" each.
    std::vector<std::string> Requetes() {
        std::vector<std::string> v;
        for (const auto& r : m_photos.requetesPhotos) {
            const size_t q = r.sCible.find('?');
            auto m = kvggl_essai::Paires(q == std::string::npos ? "" : r.sCible.substr(q + 1));
            std::string s = r.sChemin;
            // Everything up to and including the 17 characters of "/api/user/default" is cut: a
            // request for album A1's tags becomes "GET /albumid/A1?tag", and one for the account
            // feed becomes "GET " with nothing after the space. A picture's path lacks that prefix
            // and stays whole.
            const size_t n = s.find("/api/user/default");
            if (n != std::string::npos) s = s.substr(n + 17);
            // Of the parameters just the kind is shown, which keeps the tables about which feeds
            // are asked for and in what order. The other parameters are checked by
            // ListingParametersAndRefusals on the raw target.
            v.push_back(r.sMethode + " " + s + (m.count("kind") ? "?" + m["kind"] : ""));
        }
        // Emptied so that the next call reports later requests alone; a test also calls this to
        // discard what its preparation sent.
        m_photos.requetesPhotos.clear();
        return v;
    }
    kvtest::CServeurHTTPTest m_serveur;
    kvtest::CServeurHTTPTest m_ailleurs;
    // Built from m_serveur, so it must stay declared after it: members are constructed in the
    // order of declaration.
    CServicesGoogleEssai m_photos{m_serveur};
    kvhost::CHostVM m_vm;
    CGoogleConnexion* m_pclCnx = nullptr;
};

TEST_F(ConnexionPhotos, FillOptionsOfTheAlbumListing) {
    struct Cas {
        // A set of bits, each adding requests after the account feed: 1 for each album's photos, 4
        // for its tags, 8 for its picture, 16 for its thumbnail. With 5 = 1 + 4, photos then tags
        // are asked for A1 before the listing moves on to A2.
        long long llOptions;
        std::vector<std::string> requetes;
        // The code left in the error object, which may be set although the listing succeeds: with
        // 8, A1's picture is downloaded, A2 then leaves 600037, and both albums are still
        // returned.
        unsigned nErreur;
    };
    const std::vector<Cas> tab = {
        {0, {"GET "}, 0},
        {1, {"GET ", "GET /albumid/A1", "GET /albumid/A2"}, 0},
        {4, {"GET ", "GET /albumid/A1?tag", "GET /albumid/A2?tag"}, 0},
        {5, {"GET ", "GET /albumid/A1", "GET /albumid/A1?tag", "GET /albumid/A2", "GET /albumid/A2?tag"}, 0},
        // The second album has no media group: its fill fails, the listing goes on.
        {8, {"GET ", "GET /img/a1.png"}, 600037},
        {16, {"GET ", "GET /t/a1.png"}, 600038},
    };
    for (const Cas& c : tab) {
        // A new error object for each row, so that a code left by one row cannot pass for the next
        // one's.
        _CXErrorModule60 e;
        IKLTableau* pi = m_pclCnx->GglListeAlbum(&m_vm, &e, c.llOptions);
        ASSERT_NE(pi, nullptr);
        EXPECT_EQ(e.nGetUserErrorCode(), c.nErreur) << c.llOptions;
        EXPECT_EQ(Requetes(), c.requetes) << c.llOptions;
        const std::vector<CGglAlbum*> albums = Objets<CGglAlbum>(pi);
        // An assertion that stops the test, because the checks below index the albums.
        ASSERT_EQ(albums.size(), 2u);
        if (c.llOptions & 1) {
            // A photo brought in by the fill must point back to the album that holds it.
            auto* p = CCastor<CGglPhoto>::s_pclCast(albums[0]->pclGetListePhotos()->pclGetPropriete("entry", 0));
            ASSERT_TRUE(p);
            EXPECT_EQ(p->pclGetAlbum(), albums[0]);
        }
        if (c.llOptions & 8) {
            // GetImage returns the picture the fill has stored and hands over a reference, hence
            // the release.
            CKLMemoImage* pclImage = albums[0]->GetImage(nullptr, nullptr);
            EXPECT_EQ(sOctets(pclImage), "PNG-A1");
            pclImage->dwRelease();
        }
        // Last, since the albums checked above belong to the array.
        pi->dwRelease();
    }
}

TEST_F(ConnexionPhotos, AlbumFetchedByTitleOrIdentifier) {
    struct Cas {
        // Matched against an album's title or its full identifier. An empty text takes the first
        // album of the feed, here A1.
        const wchar_t* pszTexte;
        const wchar_t* pszIdentifiant;  // the album's "gphoto:id"; empty for the empty album
        unsigned nErreur;
    };
    const std::vector<Cas> tab = {
        {L"", L"A1", 0},
        {L"Travail", L"A2", 0},
        {L"https://x/a/2", L"A2", 0},
        {L"travail", L"A2", 0},  // the finder's flexible comparison
        {L"Absent", L"", 600035},
    };
    for (const Cas& c : tab) {
        _CXErrorModule60 e;
        // The last argument is the same set of fill options as for the listing: 1 also fetches the
        // photos of the album found. An unknown text gives an empty album with 600035, not null,
        // so the checks and the release below hold for every row.
        CGglAlbum* a = m_pclCnx->GglRecupereAlbum(&m_vm, &e, CXYString<wchar_t>(c.pszTexte), 1);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(e.nGetUserErrorCode(), c.nErreur) << EtroitPhotos(c.pszTexte);
        const CXYString<wchar_t> sId = a->GetIdentifiant(nullptr, nullptr);
        // An empty value may come back as a null pointer, and EXPECT_STREQ tells null from an
        // empty string, so null is turned into "" first.
        EXPECT_STREQ(sId.pszGet() ? sId.pszGet() : L"", c.pszIdentifiant);
        // The album stands alone, outside any list; that is why it is released by itself here,
        // where a listing releases its array.
        EXPECT_EQ(a->pclGetParent(), nullptr);
        if (!c.nErreur) EXPECT_NE(a->pclGetListePhotos(), nullptr);
        a->vRelease();
        Requetes();
    }
}

TEST_F(ConnexionPhotos, TokenGoesOnlyToThePhotoHost) {
    _CXErrorModule60 e;
    // 8 | 16 = 24 downloads both pictures in one listing. The error code is left unchecked: A2 has
    // no media group, so these options report an error whatever happens to the token.
    IKLTableau* pi = m_pclCnx->GglListeAlbum(&m_vm, &e, 8 | 16);
    ASSERT_NE(pi, nullptr);
    // The flags prove that both requests took place. Without them the header checks in the loop
    // would pass just as well if nothing had been downloaded.
    bool bImage = false, bVignette = false;
    for (const auto& r : m_photos.requetesPhotos) {
        if (r.sChemin == "/img/a1.png") {
            bImage = true;
            EXPECT_EQ(r.sEntete("Authorization"), "Bearer AT-photos");
        } else if (r.sChemin == "/t/a1.png") {
            bVignette = true;
            // No Authorization value at all may reach the second host, although the same listing
            // sends the token to the first.
            EXPECT_EQ(r.sEntete("Authorization"), "");
        }
    }
    EXPECT_TRUE(bImage && bVignette);
    CGglAlbum* a = Objets<CGglAlbum>(pi)[0];
    CGglMediaGroup* g = a->GetObjetMedia(nullptr, nullptr);
    // The thumbnail stays the group's property and is not released here, unlike the group and the
    // image, which were handed over with a reference.
    auto* t = CCastor<CGglMediaThumbnail>::s_pclCast(g->pclGetPropriete("media:thumbnail", 0));
    CKLMemoImage* pclImage = t->GetImage(nullptr, nullptr);
    EXPECT_EQ(sOctets(pclImage), "PNG-T1");
    pclImage->dwRelease();
    g->vRelease();
    pi->dwRelease();
}

TEST_F(ConnexionPhotos, PictureNotFoundIsReportedAndTheOldOneKept) {
    // An album of its own for this test: its single photo P7 names the picture that answers 404.
    m_photos.AjouteFluxPhotos("/albumid/A3", "",
                              CServicesGoogleEssai::sFeedPhotos(sPhoto("P7", "A3", "/img/absente.png")));
    _CXErrorModule60 e;
    IKLTableau* pi = m_pclCnx->GglListePhoto(&m_vm, &e, L"A3", L"", -1);
    ASSERT_NE(pi, nullptr);
    CGglPhoto* p = Objets<CGglPhoto>(pi).at(0);
    // The caller owns this image. SetImage keeps what it needs, so the local reference can be
    // dropped at once and the photo still returns "OLD" further down.
    CKLMemoImage* pclAvant = AccesPhoto::pclImageVide();
    const CKLBIN clOctets(reinterpret_cast<const unsigned char*>("OLD"), 3);
    pclAvant->SetBinData(clOctets);
    p->SetImage(nullptr, nullptr, pclAvant);
    pclAvant->dwRelease();
    // Discards the listing's request, so that the check after the fill sees the picture's request
    // alone.
    Requetes();
    EXPECT_FALSE(m_pclCnx->GglRemplitPhoto(&m_vm, &e, p, 8));
    // 600005 is the code reported when the service answers with an error status: a 404 here, a 409
    // in the last test of this file.
    EXPECT_EQ(e.nGetUserErrorCode(), 600005u);
    EXPECT_EQ(Requetes(), std::vector<std::string>({"GET /img/absente.png"}));
    // The failed download must not have replaced or emptied the image set before.
    CKLMemoImage* pclImage = p->GetImage(nullptr, nullptr);
    EXPECT_EQ(sOctets(pclImage), "OLD");
    pclImage->dwRelease();
    // A photo without media content: 600040, nothing sent.
    _CXErrorModule60 e2;
    // A photo created locally has no media group, so there is no address to download from and the
    // fill fails before any request.
    CGglPhoto* q = CGglPhoto::s_pclCreeObjet(nullptr, nullptr);
    EXPECT_FALSE(m_pclCnx->GglRemplitPhoto(&m_vm, &e2, q, 8));
    EXPECT_EQ(e2.nGetUserErrorCode(), 600040u);
    EXPECT_TRUE(Requetes().empty());
    q->vRelease();
    pi->dwRelease();
}

TEST_F(ConnexionPhotos, ListingParametersAndRefusals) {
    struct Cas {
        const char* pszNom;
        std::function<IKLTableau*(CXError*)> fn;
        std::string sCible;  // "" when nothing may be sent
        unsigned nErreur;
    };
    // The targets are compared whole, which fixes the order of the parameters: kind, q,
    // max-results. An empty search text and a maximum of 0 are left out: album A1 with L"" and 0
    // gives a bare "/albumid/A1", while tags with 2 give "max-results=2".
    const std::vector<Cas> tab = {
        {"photos of the account", [&](CXError* e) { return m_pclCnx->GglListePhoto(&m_vm, e, L"mer", 5); },
         "?kind=photo&q=mer&max-results=5", 0},
        {"photos of an album", [&](CXError* e) { return m_pclCnx->GglListePhoto(&m_vm, e, L"A1", L"", 0); }, "/albumid/A1",
         0},
        {"empty album", [&](CXError* e) { return m_pclCnx->GglListePhoto(&m_vm, e, L"", L"q", 3); }, "", 600036},
        {"tags of a photo without album", [&](CXError* e) { return m_pclCnx->GglListeTag(&m_vm, e, 0, L"", L"P9"); }, "",
         600043},
        {"tags of an album", [&](CXError* e) { return m_pclCnx->GglListeTag(&m_vm, e, 2, L"A1", nullptr); },
         "/albumid/A1?kind=tag&max-results=2", 0},
        {"comments without album",
         [&](CXError* e) { return m_pclCnx->GglListeCommentaire(&m_vm, e, nullptr, L"P9", 0); }, "", 600044},
    };
    for (const Cas& c : tab) {
        _CXErrorModule60 e;
        IKLTableau* pi = c.fn(&e);
        EXPECT_EQ(e.nGetUserErrorCode(), c.nErreur) << c.pszNom;
        // A refusal for a missing identifier still returns an array, an empty one, and must be
        // decided before any request goes out.
        if (c.sCible.empty()) {
            EXPECT_TRUE(m_photos.requetesPhotos.empty()) << c.pszNom;
            ASSERT_NE(pi, nullptr);
            EXPECT_EQ(pi->nGetNbElements(), 0);
        } else {
            ASSERT_EQ(m_photos.requetesPhotos.size(), 1u) << c.pszNom;
            // The raw target is read instead of Requetes(), which would drop q and max-results.
            // Cutting after "/api/user/default" leaves what the row states.
            const std::string s = m_photos.requetesPhotos[0].sCible;
            EXPECT_EQ(s.substr(s.find("/api/user/default") + 17), c.sCible) << c.pszNom;
        }
        if (pi) pi->dwRelease();
        // The checks above expect no request or exactly one, so each row starts from an empty
        // record.
        m_photos.requetesPhotos.clear();
    }
    // No client credentials: 600041 and nothing sent.
    m_pclCnx->SetClientSecret(L"");
    _CXErrorModule60 e;
    IKLTableau* pi = m_pclCnx->GglListeAlbum(&m_vm, &e, 0);
    EXPECT_EQ(e.nGetUserErrorCode(), 600041u);
    EXPECT_TRUE(m_photos.requetesPhotos.empty());
    if (pi) pi->dwRelease();
}

TEST_F(ConnexionPhotos, NewPhotoUploadIsMultipartAndANewAlbumCannotBeDeleted) {
    // A new photo without an album is posted to the album "default". The answer is a 201 with the
    // stored entry, from which the photo gets its identifiers.
    m_photos.AjouteFluxPhotos("/albumid/default", "",
                              "<entry xmlns='http://www.w3.org/2005/Atom' xmlns:gphoto='http://schemas.google.com/photos/2007'>"
                              "<id>https://x/p/new</id><gphoto:id>PN</gphoto:id><gphoto:albumid>default</gphoto:albumid>"
                              "<title>nouvelle</title></entry>",
                              201);
    // With the image service the picture's part names its type; withdrawn,
    // the upload still goes, its part without a type.
    for (const bool bService : {true, false}) {
        if (!bService) kvhost::RetireService(kvhost::EFormeService::Interface, IMainIMG::kPROXY, IMainIMG::kCOMPOSANTE);
        // A new photo in each round, since a successful upload leaves it stored and no longer new.
        CGglPhoto* p = CGglPhoto::s_pclCreeObjet(nullptr, nullptr);
        p->SetTitre(nullptr, nullptr, CXYString<wchar_t>(L"nouvelle"));
        CKLMemoImage* pclImage = AccesPhoto::pclImageVide();
        // A 1 x 1 PNG, which the image service reads.
        const std::string sPNG("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x02\x00\x00\x00\x90\x77\x53\xde\x00\x00\x00\x0c\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x00\x03\x01\x01\x00\xc9\xfe\x92\xef\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82", 69);
        // The length comes from the string, which was built with an explicit size because a PNG
        // contains zero bytes; a plain C string would end at the first of them.
        const CKLBIN clOctets(reinterpret_cast<const unsigned char*>(sPNG.data()), int(sPNG.size()));
        pclImage->SetBinData(clOctets);
        p->SetImage(nullptr, nullptr, pclImage);
        pclImage->dwRelease();
        _CXErrorModule60 e;
        m_photos.requetesPhotos.clear();
        EXPECT_TRUE(m_pclCnx->GglEcrit(&m_vm, &e, p)) << e.nGetUserErrorCode();
        // The service is put back before the assertions below, which can leave the test early and
        // would otherwise leave it withdrawn for the tests that follow.
        if (!bService) kvhost::RetireService(kvhost::EFormeService::Interface, IMainIMG::kPROXY, IMainIMG::kCOMPOSANTE, false);
        ASSERT_EQ(m_photos.requetesPhotos.size(), 1u);
        const kvtest::CRequeteHTTPTest r = m_photos.requetesPhotos[0];
        EXPECT_EQ(r.sMethode, "POST");
        EXPECT_EQ(r.sEntete("MIME-version"), "1.0");
        std::string out;
        // The body alone does not name its boundary, so the Content-Type header received is put in
        // front of it, with the blank line that ends the headers, to make a message the parser can
        // split. Part 0 is the entry, part 1 the picture, whose bytes are compared with the same
        // PNG in hexadecimal.
        ASSERT_TRUE(bPeerPythonEntree("import sys, email\n"
                                      "d = sys.stdin.buffer.read()\n"
                                      "m = email.message_from_bytes(d)\n"
                                      "p = m.get_payload()\n"
                                      "print(m.get_content_type(), len(p), p[0].get_content_type())\n"
                                      "print(p[1].get_payload(decode=True) == bytes.fromhex('89504e470d0a1a0a0000000d4948445200000001000000010802000000907753de0000000c49444154789c63f8cfc0000003010100c9fe92ef0000000049454e44ae426082'))\n"
                                      "print('#photo' in p[0].get_payload(), 'nouvelle' in p[0].get_payload())\n"
                                      "print(repr(p[1].get('Content-Type')))\n",
                                      "Content-Type: " + r.sEntete("Content-Type") + "\r\nMIME-Version: 1.0\r\n\r\n" + r.sCorps,
                                      out))
            << out;
        // repr tells an empty header from a missing one: '' means the picture's part has a
        // Content-Type line without a value, where an absent line would print None.
        EXPECT_EQ(out, std::string("multipart/related 2 application/atom+xml\nTrue\nTrue True\n") +
                           (bService ? "'image/png'\n" : "''\n"));
        // Success turns the photo into a stored one and takes the upload off its queue, so a
        // second write would not send it again.
        EXPECT_FALSE(p->vbIsNouvelObjet());
        EXPECT_EQ(p->clGetUpdates().nGetNbOperations(), 0);
        p->vRelease();
    }

    // An album created locally has nothing to delete at the service: the call fails with 600028
    // before any request.
    CGglAlbum* a = CGglAlbum::s_pclCreeObjet(nullptr, nullptr);
    m_photos.requetesPhotos.clear();
    _CXErrorModule60 e2;
    EXPECT_FALSE(m_pclCnx->GglSupprime(&m_vm, &e2, a));
    EXPECT_EQ(e2.nGetUserErrorCode(), 600028u);
    EXPECT_TRUE(m_photos.requetesPhotos.empty());
    a->vRelease();
}

// A delete, or a new photo's upload, waits in the entry's own queue, and
// stays there when the service refuses it: it holds no reference on its
// entry, which its last release then frees (a reference held there was a
// cycle that kept the entry for ever).
TEST_F(ConnexionPhotos, DeletesQueuedOnTheEntryHoldNoReferenceOnIt) {
    // The account feed now answers with album A9, whose edit link leads to the route below that
    // refuses with 409. The delete is sent to that link.
    m_photos.AjouteFluxPhotos("", "",
                              CServicesGoogleEssai::sFeedPhotos("<entry><id>https://x/a/9</id><gphoto:id>A9</gphoto:id>"
                                                                "<link rel='edit' href='" +
                                                                m_serveur.sAdresse("/photos/edit/A9") + "'/></entry>"));
    m_serveur.AjouteRoute("/photos/edit/A9", "conflict", 409);
    // AddRef returns the count including the reference it has just taken, so the figure is one
    // above what was held. It serves for comparison with another reading taken the same way.
    const auto references = [](CKVUnknown* p) {
        const uint32_t n = p->AddRef();
        p->dwRelease();
        return n;
    };
    _CXErrorModule60 e;
    // An empty text takes the first album, and option 0 fetches nothing more about it.
    CGglAlbum* a = m_pclCnx->GglRecupereAlbum(&m_vm, &e, CXYString<wchar_t>(L""), 0);
    ASSERT_NE(a, nullptr);
    // Read before the delete is queued: the same figure afterwards proves that the waiting
    // operation added no reference.
    const uint32_t nAvant = references(a);
    _CXErrorModule60 eSuppr;
    EXPECT_FALSE(m_pclCnx->GglSupprime(&m_vm, &eSuppr, a));
    EXPECT_EQ(eSuppr.nGetUserErrorCode(), 600005u);
    // The refused delete is still in the queue, which is the state in which a reference held by it
    // would show.
    EXPECT_EQ(a->clGetUpdates().nGetNbOperations(), 1);
    EXPECT_EQ(references(a), nAvant);
    a->vRelease();
    // A new photo whose upload is refused.
    m_photos.AjouteFluxPhotos("/albumid/default", "", "refused", 409);
    CGglPhoto* p = CGglPhoto::s_pclCreeObjet(nullptr, nullptr);
    p->SetTitre(nullptr, nullptr, CXYString<wchar_t>(L"nouvelle"));
    const uint32_t nPhoto = references(p);
    _CXErrorModule60 eEcrit;
    EXPECT_FALSE(m_pclCnx->GglEcrit(&m_vm, &eEcrit, p));
    // The queue holds the upload because of the write: setting the title of a new photo queues
    // nothing by itself.
    EXPECT_EQ(p->clGetUpdates().nGetNbOperations(), 1);
    EXPECT_EQ(references(p), nPhoto);
    p->vRelease();
}

}  // namespace
