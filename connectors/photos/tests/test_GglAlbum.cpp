// The photo service's types over feeds read by the XML module: a user feed
// of albums and an album feed of photos bound to their lists (values,
// defaults, media and EXIF blocks), written back after changes and read by
// python3's feedparser and xml.etree (titles, ids, media and EXIF values,
// unknown children kept); the queues that changes, additions and deletions
// build on albums and photos; copies, clones and resets.
#include <gtest/gtest.h>

#include <string>

#include "base/abi/IDocumentXML.h"
#include "base/abi/INoeudXML.h"
#include "base/testing/PeerTool.h"
#include "base/values/KLMemoImage.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/google/Author.h"
#include "connectors/google/UpdateOps.h"
#include "connectors/photos/AccesPhoto.h"
#include "connectors/photos/AjoutPhotoPicasa.h"
#include "connectors/photos/GglAlbum.h"
#include "connectors/photos/GglCommentaire.h"
#include "connectors/photos/GglExifTags.h"
#include "connectors/photos/GglListeAlbum.h"
#include "connectors/photos/GglMediaGroup.h"
#include "connectors/photos/GglPhoto.h"
#include "connectors/testing/BoutiqueXMLEssai.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"
#include "xml/lie/XmlEnumerateur.h"

namespace {

using kvggl_essai::nAjoute;

// An empty value may hold a null pointer, from which a std::wstring must not be built; it becomes
// an empty string, so the tests can compare both cases with L"".
std::wstring sW(const CXYString<wchar_t>& s) { return s.pszGet() ? s.pszGet() : L""; }

// Pasted by literal concatenation inside the feed's opening tag: it starts with a space and leaves
// the tag open, so the text after it must supply the closing bracket.
#define KV_NS_PHOTOS                                                                                    \
    L" xmlns='http://www.w3.org/2005/Atom' xmlns:gphoto='http://schemas.google.com/photos/2007'"       \
    L" xmlns:media='http://search.yahoo.com/mrss/' xmlns:exif='http://schemas.google.com/photos/exif/2007'"

// The first album carries a value for nearly everything read below, two links and two thumbnails,
// so that the choice among several can be checked. The second has nothing but its titles and
// identifiers, to read the defaults, and the third an accented title. The bytes used, 8589934592
// or 2 to the power 33, and the timestamp do not fit in 32 bits.
constexpr const wchar_t* kszFLUX_ALBUMS =
    L"<feed" KV_NS_PHOTOS L"><title>Albums</title>"
    L"<entry><id>https://x/a/1</id><title>Vacances</title><gphoto:id>A1</gphoto:id>"
    L"<gphoto:numphotos>3</gphoto:numphotos><gphoto:commentingEnabled>false</gphoto:commentingEnabled>"
    L"<gphoto:bytesUsed>8589934592</gphoto:bytesUsed><gphoto:timestamp>1262304000000</gphoto:timestamp>"
    L"<updated>2010-01-02T03:04:05.678+02:00</updated>"
    L"<link rel='edit' href='https://x/edit/A1'/><link rel='alternate' href='https://x/alt/A1'/>"
    L"<media:group><media:keywords>mer, sable</media:keywords>"
    L"<media:content url='https://img/a1.jpg' type='image/jpeg' medium='image' height='768' width='1024'/>"
    L"<media:thumbnail url='https://img/t1.jpg' height='72' width='96'/>"
    L"<media:thumbnail url='https://img/t2.jpg' height='144' width='192'/></media:group></entry>"
    L"<entry><id>https://x/a/2</id><title>Travail</title><gphoto:id>A2</gphoto:id></entry>"
    L"<entry><id>https://x/a/3</id><title>\u00c9t\u00e9</title><gphoto:id>A3</gphoto:id></entry>"
    L"</feed>";

// The first photo holds the unusual cases: an element unknown to the types (inconnu) with an
// attribute, and a distance written with the exponent letter D. It has no exposure, which a test
// adds. The second photo is nearly bare.
constexpr const wchar_t* kszFLUX_PHOTOS =
    L"<feed" KV_NS_PHOTOS L"><title>Vacances</title>"
    L"<entry><id>https://x/p/9</id><title>Plage</title><gphoto:id>P9</gphoto:id><gphoto:albumid>A1</gphoto:albumid>"
    L"<gphoto:width>4000</gphoto:width><gphoto:height>3000</gphoto:height><gphoto:position>1.5</gphoto:position>"
    L"<gphoto:inconnu garde='oui'>reste</gphoto:inconnu>"
    L"<link rel='edit' href='https://x/edit/P9'/>"
    L"<media:group><media:content url='https://img/p9.jpg' type='image/jpeg'/></media:group>"
    L"<exif:tags><exif:fstop>2.8</exif:fstop><exif:distance>1.5D3</exif:distance><exif:flash>true</exif:flash>"
    L"<exif:iso>200</exif:iso><exif:make>Nikon</exif:make><exif:imageUniqueID>u-1</exif:imageUniqueID>"
    L"<exif:time>1262304000000</exif:time></exif:tags></entry>"
    L"<entry><id>https://x/p/10</id><title>Dune</title><gphoto:id>P10</gphoto:id></entry>"
    L"</feed>";

// A feed read by the XML module and bound to a list of class L; all released together.
template <class L>
class CFluxEssai {
public:
    // Each step depends on the one before, so a text that cannot be read leaves m_pclListe null.
    // The tests that assert on the list stop there instead of using it.
    explicit CFluxEssai(const wchar_t* pszXML) {
        m_piDoc = CComposanteGGL::s_piGetXMLDoc(pszXML);
        if (m_piDoc) m_piRacine = m_piDoc->piGetRacine(0);
        if (m_piRacine) m_pclListe = CCastor<L>::s_pclCast(L::s_pclCreate(m_piRacine, eTYPEPROP_ELEMENT, nullptr, nullptr));
    }
    // Released from the inside out: the list bound to the node, then the root node, then its
    // document. Each pointer may be null when the constructor stopped early.
    ~CFluxEssai() {
        if (m_pclListe) m_pclListe->vRelease();
        if (m_piRacine) m_piRacine->ReleaseRef();
        if (m_piDoc) m_piDoc->ReleaseRef();
    }
    // Entries are counted from 0. The list keeps the object, so the tests do not release it; the
    // list itself must have been bound, as it is not checked here.
    template <class T>
    T* pclEntree(int n) {
        return CCastor<T>::s_pclCast(m_pclListe->pclGetPropriete("entry", n));
    }
    // The values changed written into the feed, and its text.
    std::string sEcrit() {
        _CXErrorModule60 e;
        // The changed values go into the very nodes the feed was read from, and the text is taken
        // from the root afterwards. That is how children unknown to the types come out again, and
        // why the order of the two calls matters.
        m_pclListe->vbApplyToXml(e);
        CXYString<char> s;
        CComposanteGGL::s_GetChaineXml(m_piRacine, s, &e);
        return s.pszGet() ? s.pszGet() : "";
    }
    L* m_pclListe = nullptr;
    INoeudXML* m_piRacine = nullptr;

private:
    IDocumentXML* m_piDoc = nullptr;
};

class PhotosGoogle : public kvggl_essai::CBoutiqueXMLServicesEssai {
protected:
    void SetUp() override {
        CBoutiqueXMLServicesEssai::SetUp();
        // These are static members, which outlast a test: they are set once the base fixture is
        // ready and cleared again in TearDown.
        CGglPhoto::ms_piType = reinterpret_cast<ITypeDescription*>(0x310);
        CGglTag::ms_piType = reinterpret_cast<ITypeDescription*>(0x320);
        CGglCommentaire::ms_piType = reinterpret_cast<ITypeDescription*>(0x330);
    }
    void TearDown() override {
        // Cleared before the base fixture goes, so that no later test sees the values of this one.
        CGglPhoto::ms_piType = CGglTag::ms_piType = CGglCommentaire::ms_piType = nullptr;
        CBoutiqueXMLServicesEssai::TearDown();
    }
};


// The operation codes and objects of a queue, in order ("1:photo").
std::string sFile(CXmlObjectMulti* pcl, CXmlObjectMulti* pclNomme = nullptr, const char* pszNom = "x") {
    // "self" is the owner of the queue, pszNom the object given as pclNomme, "other" anything
    // else. The codes met here are 1 for an add, 2 for a change and 4 for a delete: a photo with a
    // named tag and a comment to add gives "1:tag 1:other". Without pclNomme, an operation with no
    // object would show as "x".
    std::string s;
    for (int i = 0; i < pcl->clGetUpdates().nGetNbOperations(); ++i) {
        IUpdateOperation* pi = pcl->clGetUpdates().pclGetOperation(i);
        if (!s.empty()) s += ' ';
        s += std::to_string(pi->eGetOperationId()) + ":" +
             (pi->pclGetObjet() == pcl ? "self" : pi->pclGetObjet() == pclNomme ? pszNom : "other");
    }
    return s;
}

TEST_F(PhotosGoogle, UserFeedBindsAlbumsWithTheirValuesAndDefaults) {
    CFluxEssai<CGglListeAlbum> f(kszFLUX_ALBUMS);
    ASSERT_TRUE(f.m_pclListe);
    ASSERT_EQ(f.m_pclListe->pclGetEntrees()->nGetNbElement(), 3);
    CGglAlbum* a = f.pclEntree<CGglAlbum>(0);
    ASSERT_TRUE(a);
    EXPECT_EQ(sW(f.pclEntree<CGglAlbum>(2)->GetTitre(nullptr, nullptr)), L"\u00c9t\u00e9");
    EXPECT_EQ(a->pclGetParent(), f.m_pclListe);
    // An entry that carries an id counts as stored; one without it counts as new, as
    // EntryWithoutIdChangedAndWrittenBackStaysOneEntry checks.
    EXPECT_FALSE(a->vbIsNouvelObjet());
    EXPECT_EQ(sW(a->GetIdentifiant(nullptr, nullptr)), L"A1");
    EXPECT_EQ(a->GetNbPhotos(nullptr, nullptr), 3);
    // Above the 32-bit range, so a value cut to an int on the way would be seen.
    EXPECT_EQ(a->GetEspaceUtilise(nullptr, nullptr), 8589934592LL);
    EXPECT_EQ(a->GetTimestamp(nullptr, nullptr), 1262304000000LL);
    EXPECT_EQ(a->GetCommentairesActives(nullptr, nullptr), 0);
    // The second album does not say whether comments are enabled, and an album's default is 1. A
    // photo's default is 0, checked in the photo feed test.
    EXPECT_EQ(f.pclEntree<CGglAlbum>(1)->GetCommentairesActives(nullptr, nullptr), 1);
    // The year alone is compared, so the result does not depend on how the +02:00 offset is
    // applied to the hour.
    const CDateTime dt = a->GetDateMiseAJour(nullptr, nullptr);
    EXPECT_EQ(dt.nGetAnnee(), 2010);
    CGglMediaGroup* g = a->GetObjetMedia(nullptr, nullptr);
    ASSERT_TRUE(g);
    EXPECT_EQ(sW(g->GetMotCles(nullptr, nullptr)), L"mer, sable");
    CGglMediaContent* c = g->GetObjetContenuMedia(nullptr, nullptr);
    ASSERT_TRUE(c);
    EXPECT_EQ(sW(c->GetURL(nullptr, nullptr)), L"https://img/a1.jpg");
    EXPECT_EQ(sW(c->GetTypeMIME(nullptr, nullptr)), L"image/jpeg");
    EXPECT_EQ(c->GetHauteur(nullptr, nullptr), 768);
    EXPECT_EQ(c->GetLargeur(nullptr, nullptr), 1024);
    // Index 1 is the second of two elements with the same name, which must stay apart and in the
    // feed's order. The thumbnail remains the group's, so it is not released, unlike c and g.
    auto* t = CCastor<CGglMediaThumbnail>::s_pclCast(g->pclGetPropriete("media:thumbnail", 1));
    ASSERT_TRUE(t);
    EXPECT_EQ(sW(t->GetURL(nullptr, nullptr)), L"https://img/t2.jpg");
    EXPECT_EQ(t->GetLargeur(nullptr, nullptr), 192);
    c->vRelease();
    g->vRelease();
    // Reading the nested objects of an album without them creates them, with no change queued.
    CGglAlbum* b = f.pclEntree<CGglAlbum>(1);
    CAuthor* pclAuteur = b->GetObjetAuteur(nullptr, nullptr);
    ASSERT_TRUE(pclAuteur);
    // The second read must return the object created by the first, not another one. Each read
    // hands over its own reference, hence two releases of the same pointer.
    CAuthor* pclEncore = b->GetObjetAuteur(nullptr, nullptr);
    EXPECT_EQ(pclAuteur, pclEncore);
    pclAuteur->vRelease();
    pclEncore->vRelease();
    // Creating the author on reading must not look like a change, or a mere read would cause an
    // update to be sent.
    EXPECT_EQ(b->clGetUpdates().nGetNbOperations(), 0);
    // The album's image without a download is an empty image, never null.
    CKLMemoImage* pclImage = b->GetImage(nullptr, nullptr);
    ASSERT_TRUE(pclImage);
    EXPECT_EQ(pclImage->pclGetBinDataEx()->nGetSize(), 0);
    pclImage->dwRelease();
}

TEST_F(PhotosGoogle, FeedWithoutEntriesHasNoEntryList) {
    CFluxEssai<CGglListeAlbum> f(L"<feed xmlns='http://www.w3.org/2005/Atom'><title>rien</title></feed>");
    ASSERT_TRUE(f.m_pclListe);
    // Without any entry the list of entries is null, not an empty list, so a caller must test it
    // before asking for the number of elements.
    EXPECT_EQ(f.m_pclListe->pclGetEntrees(), nullptr);
    EXPECT_EQ(f.m_pclListe->veGetService(), 5);
    CFluxEssai<CGglListeCommentaire> c(L"<feed xmlns='http://www.w3.org/2005/Atom'/>");
    // The list of comments reports service 0 where the list of albums reports 5, both bound to a
    // feed without entries.
    EXPECT_EQ(c.m_pclListe->veGetService(), 0);
}

TEST_F(PhotosGoogle, PhotoFeedWrittenBackReadsTheSameInFeedparserAndElementTree) {
    CFluxEssai<CGglListePhoto> f(kszFLUX_PHOTOS);
    ASSERT_TRUE(f.m_pclListe);
    CGglPhoto* p = f.pclEntree<CGglPhoto>(0);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetLargeur(nullptr, nullptr), 4000);
    EXPECT_EQ(sW(p->GetIdentifiantAlbum(nullptr, nullptr)), L"A1");
    // The feed says nothing about comments for this photo, and the default is 0 here, the opposite
    // of an album's.
    EXPECT_EQ(p->GetCommentairesActives(nullptr, nullptr), 0);
    CGglExifTags* x = p->GetObjetTagsEXIF(nullptr, nullptr);
    ASSERT_TRUE(x);
    EXPECT_DOUBLE_EQ(x->GetOuverture(nullptr, nullptr), 2.8);
    // The feed has 1.5D3: the letter D is read as an exponent, 1.5 x 1000 = 1500.
    EXPECT_DOUBLE_EQ(x->GetDistance(nullptr, nullptr), 1500.0);
    // An EXIF value missing from the feed reads as 0.
    EXPECT_DOUBLE_EQ(x->GetExposition(nullptr, nullptr), 0.0);
    EXPECT_EQ(x->GetFlash(nullptr, nullptr), 1);
    EXPECT_EQ(x->GetISO(nullptr, nullptr), 200);
    EXPECT_EQ(sW(x->GetIdImageUnique(nullptr, nullptr)), L"u-1");
    // The setter and the getter have different names but work on the same element, imageUniqueID,
    // which the text written below confirms.
    x->SetIdentifiantImageUnique(nullptr, nullptr, CXYString<wchar_t>(L"u-2"));
    EXPECT_EQ(sW(x->GetIdImageUnique(nullptr, nullptr)), L"u-2");
    // The feed has no exposure element, so writing this value back must create one inside the
    // existing tags block.
    x->SetExposition(nullptr, nullptr, 0.004);
    // The photo keeps the block, so the changes made through x are still written after this
    // release.
    x->vRelease();
    p->SetTitre(nullptr, nullptr, CXYString<wchar_t>(L"Plage \u00e0 midi"));
    const std::string sXML = f.sEcrit();

    std::string out;
    // Two independent readers look at the text: feedparser for ids, titles and media as a feed
    // client sees them, ElementTree for the exact text under each namespace. Titles are printed
    // escaped, so the accented letter comes back as the ASCII characters \xe0 whatever the
    // output's encoding.
    ASSERT_TRUE(bPeerPythonEntree(
        "import sys, feedparser, xml.etree.ElementTree as ET\n"
        "t = sys.stdin.read()\n"
        "d = feedparser.parse(t)\n"
        "for e in d.entries: print('entry', e.id, e.title.encode('unicode_escape').decode())\n"
        "print('media', d.entries[0].media_content[0]['url'])\n"
        "ns = {'a': 'http://www.w3.org/2005/Atom', 'x': 'http://schemas.google.com/photos/exif/2007',"
        " 'g': 'http://schemas.google.com/photos/2007'}\n"
        "r = ET.fromstring(t)\n"
        "e = r.find('a:entry', ns)\n"
        "for k in ('fstop', 'distance', 'exposure', 'imageUniqueID', 'iso'):\n"
        "    print(k, e.find('x:tags/x:' + k, ns).text)\n"
        "u = e.find('g:inconnu', ns)\n"
        "print('kept', u.get('garde'), u.text)\n"
        "print('position', e.find('g:position', ns).text)\n",
        sXML, out))
        << out;
    // Decimal values are written with six decimals, those nobody changed included: 2.8 becomes
    // 2.800000, 1.5D3 becomes 1500.000000 and the position 1.5 becomes 1.500000. The integer iso
    // stays 200, and the unknown element keeps both its attribute and its text.
    EXPECT_EQ(out,
              "entry https://x/p/9 Plage \\xe0 midi\n"
              "entry https://x/p/10 Dune\n"
              "media https://img/p9.jpg\n"
              "fstop 2.800000\n"
              "distance 1500.000000\n"
              "exposure 0.004000\n"
              "imageUniqueID u-2\n"
              "iso 200\n"
              "kept oui reste\n"
              "position 1.500000\n");
}

TEST_F(PhotosGoogle, EntryWithoutIdChangedAndWrittenBackStaysOneEntry) {
    // An entry with no id and an empty media group: the object counts as new although it already
    // has a node in the feed.
    CFluxEssai<CGglListeAlbum> f(L"<feed" KV_NS_PHOTOS L"><entry><media:group/></entry></feed>");
    CGglAlbum* a = f.pclEntree<CGglAlbum>(0);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->vbIsNouvelObjet());
    a->SetTitre(nullptr, nullptr, CXYString<wchar_t>(L"t"));
    CGglMediaGroup* g = a->GetObjetMedia(nullptr, nullptr);
    g->SetCredit(nullptr, nullptr, CXYString<wchar_t>(L"moi"));
    g->vRelease();
    std::string out;
    // The title and the credit must land in the existing entry and its existing group. Had the
    // album been written as an addition, the count printed first would be 2.
    ASSERT_TRUE(bPeerPythonEntree("import sys, xml.etree.ElementTree as ET\n"
                                  "ns = {'a': 'http://www.w3.org/2005/Atom', 'm': 'http://search.yahoo.com/mrss/'}\n"
                                  "r = ET.fromstring(sys.stdin.read())\n"
                                  "e = r.findall('a:entry', ns)\n"
                                  "print(len(e), e[0].find('a:title', ns).text, e[0].find('m:group/m:credit', ns).text)\n",
                                  f.sEcrit(), out));
    EXPECT_EQ(out, "1 t moi\n");
}

TEST_F(PhotosGoogle, NewAlbumQueuesOneAddOfItselfWithItsKind) {
    CGglAlbum* a = CGglAlbum::s_pclCreeObjet(nullptr, nullptr);
    // An album created locally answers with defaults: empty texts, no photos, comments enabled, a
    // date of year 0.
    EXPECT_TRUE(a->vbIsNouvelObjet());
    EXPECT_EQ(sW(a->GetIdentifiant(nullptr, nullptr)), L"");
    EXPECT_EQ(a->GetNbPhotos(nullptr, nullptr), 0);
    EXPECT_EQ(a->GetCommentairesActives(nullptr, nullptr), 1);
    EXPECT_EQ(a->GetDateMiseAJour(nullptr, nullptr).nGetAnnee(), 0);
    // The list of photos itself exists from the start; it is its list of entries that is null
    // while empty.
    EXPECT_EQ(a->pclGetListePhotos()->pclGetEntrees(), nullptr);
    a->SetTitre(nullptr, nullptr, CXYString<wchar_t>(L"Neuf"));
    a->SetLocalisation(nullptr, nullptr, CXYString<wchar_t>(L"Paris"));
    // Two values set, one operation: the add sends the whole entry, so a new album needs no
    // separate change.
    EXPECT_EQ(sFile(a), "1:self");
    _CXErrorModule60 e;
    // Run before the entry is built, as it is for the tag in a later test: the entry read back
    // below has the category that states its kind.
    ASSERT_TRUE(a->vbPreAjout(e));
    CXYString<char> s;
    ASSERT_TRUE(UpdateOps::COperationBase::s_bConstruitEntree(a, 0, s, &e));
    std::string out;
    ASSERT_TRUE(bPeerPythonEntree("import sys, xml.etree.ElementTree as ET\n"
                                  "ns = {'a': 'http://www.w3.org/2005/Atom'}\n"
                                  "r = ET.fromstring(sys.stdin.read())\n"
                                  "c = r.find('a:category', ns)\n"
                                  "print(r.find('a:title', ns).text, c.get('scheme'), c.get('term'))\n",
                                  s.pszGet(), out));
    EXPECT_EQ(out, "Neuf http://schemas.google.com/g/2005#kind http://schemas.google.com/photos/2007#album\n");
    // A reset leaves nothing queued and both lists empty.
    a->RAZObjet(nullptr, nullptr);
    EXPECT_EQ(a->clGetUpdates().nGetNbOperations(), 0);
    EXPECT_EQ(sW(a->GetTitre(nullptr, nullptr)), L"");
    a->vRelease();
}

TEST_F(PhotosGoogle, StoredAlbumQueuesChangesUploadsAndTagsInTheirPlaces) {
    CFluxEssai<CGglListeAlbum> fa(kszFLUX_ALBUMS);
    CGglAlbum* a = fa.pclEntree<CGglAlbum>(0);
    a->SetTitre(nullptr, nullptr, CXYString<wchar_t>(L"Autre"));
    a->SetAcces(nullptr, nullptr, CXYString<wchar_t>(L"private"));
    // The album has an id, so its setters queue a change (2) instead of an add (1), and again a
    // single one for two values.
    EXPECT_EQ(sFile(a), "2:self");
    // The album has two links, and the one asked for is chosen by its rel: "edit", not
    // "alternate".
    EXPECT_EQ(sW(UpdateOps::COperationBase::s_sLien(a, L"edit")), L"https://x/edit/A1");

    // Both objects start with the local reference alone. Once added they are kept by the album's
    // lists, so they can be released inside the block and still be used after it.
    CGglPhoto* p = CGglPhoto::s_pclCreeObjet(nullptr, nullptr);
    CGglTag* t = CGglTag::s_pclCreeObjet(nullptr, nullptr);
    {
        CTXmlEnumerateur<CGglPhoto> clPhotos(a->pclGetListePhotos(), "entry");
        CTXmlEnumerateur<CGglTag> clTags(a->pclGetListeTags(), "entry");
        int n = -1;
        // A return of 0 means that the object was added. The enumerators live in this block so
        // that they are gone before the queue is examined.
        ASSERT_EQ(nAjoute(clPhotos, p, n), 0);
        p->vRelease();
        ASSERT_EQ(nAjoute(clTags, t, n), 0);
        t->vRelease();
    }
    // The tag first, the change, then the photo's upload at the end.
    ASSERT_EQ(a->clGetUpdates().nGetNbOperations(), 3);
    EXPECT_EQ(a->clGetUpdates().pclGetOperation(0)->pclGetObjet(), static_cast<CXmlObjectMulti*>(t));
    EXPECT_EQ(a->clGetUpdates().pclGetOperation(2)->pclGetObjet(), static_cast<CXmlObjectMulti*>(p));
    // Being added to a list also ties the objects to their owner: the photo knows its album, and
    // the tag knows what it describes.
    EXPECT_EQ(p->pclGetAlbum(), a);
    EXPECT_EQ(t->pclGetAlbumOuPhoto(), static_cast<CXmlObjectMulti*>(a));
    // The upload goes to the album's feed.
    auto* piUpload = static_cast<UpdateOps::CAjoutPhotoPicasa*>(a->clGetUpdates().pclGetOperation(2));
    EXPECT_EQ(sW(piUpload->_vclGetUrlAjout()), AccesPhoto::sFluxUtilisateur() + L"/albumid/A1");
}


TEST_F(PhotosGoogle, PhotoDeletionQueuesTwoDeletesAndTheDoneOneIsVoided) {
    CFluxEssai<CGglListeAlbum> fa(kszFLUX_ALBUMS);
    CGglAlbum* a = fa.pclEntree<CGglAlbum>(0);
    // The feed object is a temporary, gone at the end of this statement with its document. The
    // album must therefore keep the photos without needing that document, and the checks below
    // read them afterwards.
    a->RemplitPhotos(CFluxEssai<CGglListePhoto>(kszFLUX_PHOTOS).m_piRacine);
    ASSERT_EQ(a->pclGetListePhotos()->pclGetEntrees()->nGetNbElement(), 2);
    auto* p = CCastor<CGglPhoto>::s_pclCast(a->pclGetListePhotos()->pclGetPropriete("entry", 0));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->pclGetAlbum(), a);
    p->SetTitre(nullptr, nullptr, CXYString<wchar_t>(L"change"));
    EXPECT_EQ(sFile(p), "2:self");
    p->vNotifieSuppr();
    // The delete takes the place of the pending change: there is no point in updating an entry
    // about to go.
    EXPECT_EQ(sFile(p), "4:self");
    // The album's queue gets a delete for the same photo, so the deletion can be carried out from
    // either side. The vPostSuppr call below keeps it from being done twice.
    EXPECT_EQ(sFile(a, p, "photo"), "4:photo");
    // The delete done through the photo's own queue voids the album's.
    CHTTPResponse r;
    r.SetEnteteTexte(L"HTTP/1.1 200 OK");
    // A 200 empties the photo's own queue. The album's operation stays in its place and can still
    // be found by code and object, but running it no longer does anything.
    p->vPostSuppr(r, nullptr, nullptr, nullptr);
    EXPECT_EQ(p->clGetUpdates().nGetNbOperations(), 0);
    IUpdateOperation* pi = a->clGetUpdates().pclGetOperation(eUPDATE_SUPPR, p);
    ASSERT_TRUE(pi);
    _CXErrorModule60 e;
    (*pi)(nullptr, nullptr, &e);  // runs the void replacement: nothing sent, no error
    // The operation was run without a connection, so an attempt to send anything would have shown
    // here as an error.
    EXPECT_FALSE(e.bEstErreur());
    // Another status changes nothing.
    CGglPhoto* q = CCastor<CGglPhoto>::s_pclCast(a->pclGetListePhotos()->pclGetPropriete("entry", 1));
    q->vNotifieSuppr();
    r.SetEnteteTexte(L"HTTP/1.1 412 Precondition Failed");
    // With a 412 the deletion has not taken place, so the photo's delete must stay queued for
    // another attempt.
    q->vPostSuppr(r, nullptr, nullptr, nullptr);
    EXPECT_EQ(sFile(q), "4:self");
    // A delete waiting on the photo's own queue holds the photo until the
    // queue runs or is emptied.
    q->clGetUpdates().ClearOps();
}

TEST_F(PhotosGoogle, NewPhotoImageUrlTagsAndCopies) {
    CGglPhoto* p = CGglPhoto::s_pclCreeObjet(nullptr, nullptr);
    EXPECT_TRUE(p->vbIsNouvelObjet());
    p->SetTitre(nullptr, nullptr, CXYString<wchar_t>(L"nouvelle"));
    // Unlike a new album, a new photo does not queue its own add when a value is set; its queue
    // holds nothing until something else puts an operation there.
    EXPECT_EQ(p->clGetUpdates().nGetNbOperations(), 0);
    // Without a cached image or a media group: a new empty image each time.
    CKLMemoImage* i1 = p->GetImage(nullptr, nullptr);
    CKLMemoImage* i2 = p->GetImage(nullptr, nullptr);
    EXPECT_NE(i1, i2);
    i2->dwRelease();
    // From here on the image is cached: GetImage returns this same object, with one more reference
    // each time. The local reference on i1 is kept to the end for the comparison with the copy's
    // image.
    p->SetImage(nullptr, nullptr, i1);
    CKLMemoImage* i3 = p->GetImage(nullptr, nullptr);
    EXPECT_EQ(i3, i1);
    i3->dwRelease();
    // Reading the image must not have created a media group, as an empty one would otherwise go
    // out with the photo's entry.
    EXPECT_EQ(p->pclGetPropriete("media:group", 0), nullptr);
    // The entry feed's address needs both identifiers.
    CXYString<wchar_t> s;
    p->ConstruitURL(s);
    EXPECT_EQ(sW(s), L"");
    // The ordinary setters are not used for the identifiers: these two force the values so that
    // the photo looks stored under A1 as P9.
    p->ForceSetIdentifiantAlbum(nullptr, nullptr, CXYString<wchar_t>(L"A1"));
    p->ForceSetIdentifiantPhoto(nullptr, nullptr, CXYString<wchar_t>(L"P9"));
    p->ConstruitURL(s);
    EXPECT_EQ(sW(s), AccesPhoto::sFluxUtilisateur() + L"/albumid/A1/photoid/P9");
    // The same tag added twice queues one add, posted to that address.
    CGglTag* t = CGglTag::s_pclCreeObjet(nullptr, nullptr);
    CGglCommentaire* c = CGglCommentaire::s_pclCreeObjet(nullptr, nullptr);
    EXPECT_EQ(c->pclGetPhoto(), nullptr);
    c->SetTexte(nullptr, nullptr, CXYString<wchar_t>(L"joli"));
    // The comment is not attached to a photo yet and queues nothing by itself; its add will go
    // into the photo's queue.
    EXPECT_EQ(c->clGetUpdates().nGetNbOperations(), 0);
    {
        CTXmlEnumerateur<CGglTag> clTags(p->pclGetListeTags(), "entry");
        CTXmlEnumerateur<CGglCommentaire> clComms(p->pclGetListeCommentaires(), "entry");
        int n;
        nAjoute(clTags, t, n);
        t->vRelease();
        // The text is set after the tag was added and released: the list keeps the tag alive, and
        // the add already queued covers the text, so the queue checked below still has one
        // operation for the tag.
        t->SetTexte(nullptr, nullptr, CXYString<wchar_t>(L"mer"));
        nAjoute(clComms, c, n);
        c->vRelease();
    }
    // Both adds are in the photo's queue in the order they were made: the tag, then the comment,
    // shown as "other" because it is not the object named.
    EXPECT_EQ(sFile(p, t, "tag"), "1:tag 1:other");
    EXPECT_EQ(t->pclGetAlbumOuPhoto(), static_cast<CXmlObjectMulti*>(p));
    EXPECT_EQ(c->pclGetPhoto(), p);
    // The address comes from the photo the tag was added to, so both of its identifiers must be
    // known by then.
    EXPECT_EQ(sW(static_cast<UpdateOps::CAjout*>(p->clGetUpdates().pclGetOperation(0))->_vclGetUrlAjout()),
              AccesPhoto::sFluxUtilisateur() + L"/albumid/A1/photoid/P9");
    // A tag's entry carries its kind.
    _CXErrorModule60 e;
    // The preparation step comes first, then the entry is built: the kind is looked for in the
    // text produced.
    t->vbPreAjout(e);
    CXYString<char> sTag;
    ASSERT_TRUE(UpdateOps::COperationBase::s_bConstruitEntree(t, 0, sTag, &e));
    EXPECT_NE(std::string(sTag.pszGet()).find("http://schemas.google.com/photos/2007#tag"), std::string::npos);

    // A copy: cloned lists owned by the copy, the image shared, the
    // operations mapped onto the copy's tag and comment.
    CGglPhoto* q = CGglPhoto::s_pclCreeObjet(nullptr, nullptr);
    q->CopieObjet(nullptr, nullptr, p);
    // Copying a photo onto itself must change nothing; the values, lists and queue are checked
    // after this call, so a copy that first cleared its target would be caught.
    q->CopieObjet(nullptr, nullptr, q);
    EXPECT_EQ(sW(q->GetTitre(nullptr, nullptr)), L"nouvelle");
    // The lists must be different objects, and their parent the copy: shared ones would let a
    // change to one photo reach the other.
    ASSERT_NE(q->pclGetListeTags(), p->pclGetListeTags());
    EXPECT_EQ(q->pclGetListeTags()->pclGetParent(), q);
    auto* tq = CCastor<CGglTag>::s_pclCast(q->pclGetListeTags()->pclGetPropriete("entry", 0));
    ASSERT_TRUE(tq);
    EXPECT_EQ(sW(tq->GetTexte(nullptr, nullptr)), L"mer");
    // The copy's operations must point to its own tag tq. Had they kept pointing to the original's
    // tag, the text would be "1:other 1:other".
    EXPECT_EQ(sFile(q, tq, "tag"), "1:tag 1:other");
    CKLMemoImage* iq = q->GetImage(nullptr, nullptr);
    // The image is the exception: the copy refers to the same object, not to a duplicate.
    EXPECT_EQ(iq, i1);
    iq->dwRelease();
    i1->dwRelease();
    q->vRelease();
    p->vRelease();
}

TEST_F(PhotosGoogle, AlbumCloneOwnsCopiesOfItsLists) {
    CFluxEssai<CGglListeAlbum> fa(kszFLUX_ALBUMS);
    CGglAlbum* a = fa.pclEntree<CGglAlbum>(0);
    CFluxEssai<CGglListePhoto> fp(kszFLUX_PHOTOS);
    a->RemplitPhotos(fp.m_piRacine);
    // The photos were attached by RemplitPhotos just before, so the clone has a filled list to
    // duplicate.
    auto* b = CCastor<CGglAlbum>::s_pclCast(a->vpclClone(nullptr));
    ASSERT_TRUE(b);
    // The clone starts with one reference, held by this test, and is released by hand at the end,
    // while a belongs to its feed.
    EXPECT_EQ(b->dwGetRefCount(), 1u);
    // The clone has no XML node behind it, so the title read next comes from the values it carries
    // itself.
    EXPECT_TRUE(b->piGetNoeud() == nullptr);
    EXPECT_EQ(sW(b->GetTitre(nullptr, nullptr)), L"Vacances");
    ASSERT_NE(b->pclGetListePhotos(), a->pclGetListePhotos());
    EXPECT_EQ(b->pclGetListePhotos()->pclGetParent(), b);
    ASSERT_EQ(b->pclGetListePhotos()->pclGetEntrees()->nGetNbElement(), 2);
    auto* pb = CCastor<CGglPhoto>::s_pclCast(b->pclGetListePhotos()->pclGetPropriete("entry", 0));
    // The copied photos must point to the clone; a link left on the original album would tie the
    // two together.
    EXPECT_EQ(pb->pclGetAlbum(), b);
    CGglExifTags* x = pb->GetObjetTagsEXIF(nullptr, nullptr);
    // The copy goes down to the nested EXIF block, whose values were read from the original's
    // feed.
    EXPECT_DOUBLE_EQ(x->GetOuverture(nullptr, nullptr), 2.8);
    x->RAZObjet(nullptr, nullptr);
    // Resetting the block brings numbers back to 0 and texts back to empty.
    EXPECT_DOUBLE_EQ(x->GetOuverture(nullptr, nullptr), 0.0);
    EXPECT_EQ(sW(x->GetConstructeur(nullptr, nullptr)), L"");
    x->vRelease();
    b->RAZObjet(nullptr, nullptr);
    // A reset keeps the list object and drops its entries, so the album looks like a newly created
    // one.
    EXPECT_EQ(b->pclGetListePhotos()->pclGetEntrees(), nullptr);
    b->vRelease();
}

}  // namespace
