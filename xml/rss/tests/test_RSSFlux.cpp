// RSS feeds: loading and the accessors, write-back that keeps what the model
// does not name, feeds built by the application and read by feedparser in
// every encoding, the collections of channels and items.
#include <gtest/gtest.h>

#include <string>

#include "xml/rss/tests/FixtureRSS.h"

namespace {

// Feeds enter these tests as XML text or as objects filled by setters, are read through typed
// accessors and leave as text that is searched or handed to Python. The fixture adds nothing to
// FixtureRSS, which supplies the loading, conversion and comparison helpers. Objects got from
// accessors named GetObjet..., and collections, are released by the test, while pointers from
// pclGetPropriete are only borrowed from the feed.
class RSSFlux : public FixtureRSS {};

// Several entries are edge cases on purpose: an empty width, a cloud with only its domain, two
// titles in one item, a length beyond 32 bits and "True" with a capital. The write-back test
// searches for fragments of this same text, so a change here must be carried into both tests.
const char* const kFLUX =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<rss version=\"2.0\" xmlns:media=\"http://search.yahoo.com/mrss/\">"
    "<channel>"
    "<title>\n   Le canal  </title>"
    "<link>http://exemple.fr/</link>"
    "<description><![CDATA[  <b>gras</b>]]></description>"
    "<ttl>90</ttl>"
    "<pubDate>Tue, 02 Jan 2024 10:30:00 +0200</pubDate>"
    "<category domain=\"http://d/\">Premier</category><category>Second</category>"
    "<cloud domain=\"rpc.exemple.fr\"/>"
    "<image><url>http://exemple.fr/i.png</url><width></width></image>"
    "<inconnu a=\"1\">garde</inconnu>"
    "<item><title>Un</title><title>Deux</title><guid>g1</guid>"
    "<enclosure url=\"http://exemple.fr/a.mp3\" type=\"audio/mpeg\" length=\"12345678901\"/>"
    "<media:title>Titre media</media:title></item>"
    "<item><guid isPermaLink=\"True\">g2</guid><source url=\"http://s/\">Src</source></item>"
    "</channel></rss>";

}  // namespace

// Walks from feed to channel to item, checking both the values present in kFLUX and what an
// accessor gives when the element or attribute is absent.
TEST_F(RSSFlux, LoadedFeedReadsThroughTheAccessorsWithTheirDefaults) {
    CRSSFlux* pclFlux = pclCharge(kFLUX);
    EXPECT_EQ(S(pclFlux->GetVersion()), L"2.0");
    IObjetCollection* piCanaux = pclFlux->GetCanal();
    ASSERT_EQ(piCanaux->vnGetNbElementCollection(nullptr, nullptr), 1);
    IObjetBase* piBase = piCanaux->vpiGetElementCollection(0, nullptr, nullptr);
    ASSERT_NE(piBase, nullptr);
    // An index past the end and a negative one both give null, so a caller can probe without
    // asking for the count first.
    EXPECT_EQ(piCanaux->vpiGetElementCollection(1, nullptr, nullptr), nullptr);
    EXPECT_EQ(piCanaux->vpiGetElementCollection(-1, nullptr, nullptr), nullptr);
    IObjetComposante* piComp = piBase->vpiGetIObjetComposante();
    // vpGetObjetC gives an untyped pointer, so the cast is right only because the element comes
    // from the channel collection.
    auto* pclCanal = static_cast<CRSSCanal*>(piComp->vpGetObjetC());

    // Leading white space goes, trailing stays; CDATA content read as it is
    // but for the leading blanks; the first category is the one exposed.
    EXPECT_EQ(S(pclCanal->GetTitre()), L"Le canal  ");
    EXPECT_EQ(S(pclCanal->GetDescription()), L"<b>gras</b>");
    EXPECT_EQ(S(pclCanal->GetLangue()), L"");
    // The ttl is in minutes and the accessor answers in milliseconds: 90 becomes 5,400,000.
    EXPECT_EQ(pclCanal->GetDureeValidite(), 90 * 60000);
    const CDateTimeBase dt = pclCanal->GetDatePublication();
    EXPECT_EQ(dt.nGetAnnee(), 2024);
    EXPECT_EQ(dt.nGetJour(), 2);
    // The source says 10:30 at +0200, so two hours come off: 08:30 is 30,600,000 milliseconds
    // since midnight, and the day stays the 2nd.
    EXPECT_EQ(dt.m_dwHeure, 8u * 3600000 + 30 * 60000) << "held in universal time";
    CRSSCategorie* pclCat = pclCanal->GetObjetCategorie();
    EXPECT_EQ(S(pclCat->GetValeur()), L"Premier");
    EXPECT_EQ(S(pclCat->GetDomaine()), L"http://d/");
    pclCat->vRelease();
    // This cloud has a domain and nothing else, so port, path and protocol below are the defaults
    // of absent attributes.
    CRSSCloud* pclCloud = pclCanal->GetObjetCloud();
    EXPECT_EQ(S(pclCloud->GetDomaine()), L"rpc.exemple.fr");
    EXPECT_EQ(pclCloud->GetPort(), 80);
    EXPECT_EQ(S(pclCloud->GetChemin()), L"/");
    EXPECT_EQ(S(pclCloud->GetProtocole()), L"http-post");
    pclCloud->vRelease();
    CRSSImage* pclImage = pclCanal->GetObjetImage();
    EXPECT_EQ(S(pclImage->GetUrl()), L"http://exemple.fr/i.png");
    // The width element is there but empty and the height is missing; as numbers both read 0.
    EXPECT_EQ(pclImage->GetLargeur(), 0);
    EXPECT_EQ(pclImage->GetHauteur(), 0);
    pclImage->vRelease();

    IObjetCollection* piItems = pclCanal->GetEntree();
    ASSERT_EQ(piItems->vnGetNbElementCollection(nullptr, nullptr), 2);
    // Both interfaces are released before the return, so the pointer is borrowed: it is used only
    // while the feed is still held, and must not be released by the caller.
    auto pclItem = [&](int i) {
        IObjetBase* pi = piItems->vpiGetElementCollection(i, nullptr, nullptr);
        IObjetComposante* pc = pi->vpiGetIObjetComposante();
        auto* p = static_cast<CRSSEntree*>(pc->vpGetObjetC());
        pc->vRelease();
        pi->vRelease();
        return p;
    };
    CRSSEntree* pclUn = pclItem(0);
    // Two titles: the first is read; a prefixed title of another namespace
    // joins the same list after them.
    EXPECT_EQ(S(pclUn->GetTitre()), L"Un");
    // The three are "Un", "Deux" and the prefixed "Titre media", since the list is keyed by local
    // name.
    EXPECT_EQ(pclUn->pclGetListe("title")->nGetNbElement(), 3);
    CRSSDocumentJoint* pclJoint = pclUn->GetObjetDocumentJoint();
    // 12345678901 is above 4,294,967,295, so a size held in 32 bits would fail here.
    EXPECT_EQ(pclJoint->GetTaille(), 12345678901LL);
    EXPECT_EQ(S(pclJoint->GetType()), L"audio/mpeg");
    pclJoint->vRelease();
    CRSSIdentifiant* pclGuid = pclUn->GetObjetIdentifiant();
    EXPECT_EQ(pclGuid->GetLienPermanent(), 1) << "absent isPermaLink reads true";
    pclGuid->vRelease();
    CRSSEntree* pclDeux = pclItem(1);
    pclGuid = pclDeux->GetObjetIdentifiant();
    // The source has "True": the comparison is case-sensitive, so the capital makes it false.
    EXPECT_EQ(pclGuid->GetLienPermanent(), 0) << "only \"true\" and \"1\" are true";
    EXPECT_EQ(S(pclGuid->GetValeur()), L"g2");
    pclGuid->vRelease();
    CRSSSource* pclSource = pclDeux->GetObjetSource();
    EXPECT_EQ(S(pclSource->GetValeur()), L"Src");
    EXPECT_EQ(S(pclSource->GetUrl()), L"http://s/");
    pclSource->vRelease();

    piItems->vRelease();
    piComp->vRelease();
    piBase->vRelease();
    piCanaux->vRelease();
    pclFlux->vRelease();
}

// Separates an attribute that is present and empty from one that is absent: version="" reads as
// empty text, while no version at all reads as "2.0".
TEST_F(RSSFlux, PresentButEmptyEntriesGiveTheirEmptyValueNotTheDefault) {
    CRSSFlux* pclFlux = pclCharge("<rss version=\"\"><channel><cloud port=\"\" path=\"\"/></channel></rss>");
    EXPECT_EQ(S(pclFlux->GetVersion()), L"");
    CRSSFlux* pclSans = pclCharge("<feed/>");
    EXPECT_EQ(S(pclSans->GetVersion()), L"2.0") << "any root is accepted";
    // Without a channel the accessor still gives a collection, with zero elements, and it has to
    // be released like any other.
    IObjetCollection* pi = pclSans->GetCanal();
    EXPECT_EQ(pi->vnGetNbElementCollection(nullptr, nullptr), 0);
    pi->vRelease();
    pclSans->vRelease();
    pclFlux->vRelease();
}

// Changes a loaded feed in three ways (a new element, a replaced one, a new child of an existing
// one) and checks that the text around them survives.
TEST_F(RSSFlux, WriteBackKeepsUnknownElementsAndAppendsNewEntriesLast) {
    CRSSFlux* pclFlux = pclCharge(kFLUX);
    auto* pclCanal = pclVisite<CRSSCanal>(pclFlux->pclGetPropriete("channel", 0));
    pclCanal->SetLangue(nullptr, nullptr, W(L"fr"));
    // The channel already has a title, so its element is rewritten in place.
    pclCanal->SetTitre(nullptr, nullptr, W(L"Nouveau"));
    // The image object belongs to the feed's model: a value set through it is written even though
    // the test lets go of it before the conversion.
    CRSSImage* pclImage = pclCanal->GetObjetImage();
    pclImage->SetHauteur(nullptr, nullptr, 31);
    pclImage->vRelease();
    const std::string s = sTexte(pclFlux);
    EXPECT_NE(s.find("<inconnu a=\"1\">garde</inconnu>"), std::string::npos) << s;
    EXPECT_NE(s.find("<media:title>Titre media</media:title>"), std::string::npos) << s;
    EXPECT_NE(s.find("<title>Nouveau</title>"), std::string::npos) << s;
    EXPECT_NE(s.find("<title>Deux</title>"), std::string::npos) << "the second title stays: " << s;
    // The height had no element, so it is added after the image's existing children, just before
    // the closing tag.
    EXPECT_NE(s.find("<height>31</height></image>"), std::string::npos) << s;
    // "language" had no element: it comes after the items.
    EXPECT_NE(s.find("</item><language>fr</language></channel>"), std::string::npos) << s;
    EXPECT_FALSE(Canonique(s).empty()) << "well-formed: " << s;
    // A second conversion applies later changes to the same tree.
    pclCanal->SetLangue(nullptr, nullptr, W(L"en"));
    const std::string s2 = sTexte(pclFlux);
    // The two searches together show that the element added by the first conversion is updated: a
    // second one appended after it would leave "fr" in the text.
    EXPECT_NE(s2.find("<language>en</language></channel>"), std::string::npos) << s2;
    EXPECT_EQ(s2.find("<language>fr"), std::string::npos) << s2;
    pclFlux->vRelease();
}

// Builds a feed with setters alone, then requires the same parsed result from every encoding the
// writer accepts.
TEST_F(RSSFlux, BuiltFeedIsReadByFeedparserInEveryEncoding) {
    CRSSFlux* pclFlux = CRSSFlux::s_pclCreeObjet(nullptr, nullptr);
    auto* pclCanal = CRSSCanal::s_pclCreeObjet(nullptr, nullptr);
    // These are static members, so they outlive the test and are put back to null at its end.
    // Neither address is a real object: they can be compared or passed on, but not read through.
    CRSSCanal::ms_piType = reinterpret_cast<ITypeDescription*>(0x10);
    CRSSEntree::ms_piType = reinterpret_cast<ITypeDescription*>(0x20);
    // Description first: elements come in the order their names first got a value.
    pclCanal->SetDescription(nullptr, nullptr, W(L"Desc"));
    pclCanal->SetTitre(nullptr, nullptr, W(L"Caf\u00e9 <&>"));
    pclCanal->SetLien(nullptr, nullptr, W(L"http://exemple.fr/"));
    CDateTimeBase dt{};
    // The day is in the low byte, the month in the next and the year in the upper 16 bits, which
    // makes this 5 March 2024.
    dt.m_dwDate = 5u | 3u << 8 | 2024u << 16;
    // Milliseconds since midnight: 13:07:09 is 47,229 seconds, so 47,229,000.
    dt.m_dwHeure = (13u * 3600 + 7 * 60 + 9) * 1000;
    pclCanal->SetDatePublication(nullptr, nullptr, dt);
    // The channel has no category yet, but the accessor gives an object to fill, and the value set
    // on it reaches the output as the "tag" line.
    CRSSCategorie* pclCat = pclCanal->GetObjetCategorie();
    pclCat->SetValeur(nullptr, nullptr, W(L"Nouvelles"));
    pclCat->vRelease();
    CRSSImage* pclVide = pclCanal->GetObjetImage();  // never given a value: not written
    pclVide->vRelease();
    auto* pclItem = CRSSEntree::s_pclCreeObjet(nullptr, nullptr);
    pclItem->SetTitre(nullptr, nullptr, W(L"\u00c9l\u00e9ment"));
    pclItem->SetLien(nullptr, nullptr, W(L"http://exemple.fr/1"));
    pclItem->SetDatePublication(nullptr, nullptr, dt);
    CRSSDocumentJoint* pclJoint = pclItem->GetObjetDocumentJoint();
    pclJoint->SetUrl(nullptr, nullptr, W(L"http://exemple.fr/a.mp3"));
    pclJoint->SetType(nullptr, nullptr, W(L"audio/mpeg"));
    pclJoint->SetTaille(nullptr, nullptr, 4242);
    pclJoint->vRelease();
    CRSSIdentifiant* pclGuid = pclItem->GetObjetIdentifiant();
    pclGuid->SetValeur(nullptr, nullptr, W(L"id-1"));
    pclGuid->SetLienPermanent(nullptr, nullptr, 0);
    pclGuid->vRelease();
    // The insertion receives nPos by reference; starting at -1 makes the 0 checked below proof
    // that it was written back.
    int nPos = -1;
    IObjetCollection* piItems = pclCanal->GetEntree();
    auto* piModif = piItems->vpiGetIObjetCollectionModifiable();
    IObjetBase* piItem = pclItem->vpiGetObjetBase();
    EXPECT_EQ(piModif->veAjouteElementCollection(piItem, nPos, nullptr, nullptr), 0);
    // Only the base interface is let go here; pclItem stays held by the test, which changes its
    // title after the encoding loop.
    piItem->vRelease();
    EXPECT_EQ(nPos, 0);
    IObjetCollection* piCanaux = pclFlux->GetCanal();
    auto* piModifCanaux = piCanaux->vpiGetIObjetCollectionModifiable();
    IObjetBase* piCanal = pclCanal->vpiGetObjetBase();
    EXPECT_EQ(piModifCanaux->veAjouteElementCollection(piCanal, nPos, nullptr, nullptr), 0);
    piCanal->vRelease();

    const std::string sUTF8 = sTexte(pclFlux);
    // The description precedes the title because it was set first, not because of a fixed order of
    // RSS elements.
    EXPECT_NE(sUTF8.find("<rss version=\"2.0\"><channel><description>Desc</description><title>"), std::string::npos)
        << sUTF8;
    EXPECT_EQ(sUTF8.find("<image"), std::string::npos) << sUTF8;
    EXPECT_NE(sUTF8.find("isPermaLink=\"false\""), std::string::npos) << sUTF8;
    // The date as email.utils reads it.
    std::string sDate;
    // The 9 skips the length of "<pubDate>". The script takes the first date in the text; channel
    // and item were given the same one.
    ASSERT_TRUE(bPeerPythonEntree("import sys, email.utils\n"
                                  "s = sys.stdin.read()\n"
                                  "d = s[s.index('<pubDate>') + 9:s.index('</pubDate>')]\n"
                                  "print(email.utils.parsedate_to_datetime(d).isoformat())\n",
                                  sUTF8, sDate));
    // The +00:00 shows that the written text states its zone; the newline comes from Python's
    // print.
    EXPECT_EQ(sDate, "2024-03-05T13:07:09+00:00\n");

    // 1709644029 is 2024-03-05 13:07:09 in universal time as Unix seconds, so the date is checked
    // by a second reader. "bozo 0" is feedparser's sign that it met no malformed XML.
    const std::string sAttendu =
        "bozo 0\nfeed Caf\u00e9 <&> | http://exemple.fr/ | \nftag Nouvelles\nfdate 1709644029\n"
        "item \u00c9l\u00e9ment | http://exemple.fr/1 | id-1\ndate 1709644029\nencl http://exemple.fr/a.mp3 "
        "audio/mpeg 4242\n";
    // Every encoding number; those without a text of their own, and UCS-4,
    // give UTF-8. Characters an encoding lacks become character references.
    for (int nEncodage : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 99}) {
        // Maps the number used by the language to the one the writer takes; the branches below
        // test the mapped value, since several numbers can lead to the same encoding.
        const int nEffectif = rss::eGetEncodageKL2Enum(nEncodage);
        if (nEffectif == 20) {
            // ISO-8859-12 does not exist: the writer refuses it, with an error.
            CKLBIN clSortie;
            CXErrorModule clErreur;
            // The writer is called directly here, so that its refusal and the error it fills can
            // both be seen.
            EXPECT_FALSE(rss::bRSSVersBuffer(pclFlux, nEffectif, clSortie, &clErreur));
            EXPECT_TRUE(clErreur.bEstErreur());
            continue;
        }
        const std::string s = sTexte(pclFlux, nEncodage);
        // Numbers that fall back to UTF-8 must give exactly the bytes of the call made without an
        // encoding.
        if (nEffectif == 2) EXPECT_EQ(s, sUTF8) << nEncodage;
        EXPECT_EQ(sFeedparser(s), sAttendu) << nEncodage << ": " << s;
        EXPECT_FALSE(Canonique(s).empty()) << nEncodage;
    }
    // The feed was bound by its first conversion: a change reaches the next one.
    pclItem->SetTitre(nullptr, nullptr, W(L"Autre"));
    EXPECT_NE(sTexte(pclFlux).find("<title>Autre</title>"), std::string::npos);

    piModifCanaux->vRelease();
    piCanaux->vRelease();
    piModif->vRelease();
    piItems->vRelease();
    pclItem->vRelease();
    pclCanal->vRelease();
    pclFlux->vRelease();
    // Later tests in the same process would otherwise find the two made-up addresses.
    CRSSCanal::ms_piType = nullptr;
    CRSSEntree::ms_piType = nullptr;
}
