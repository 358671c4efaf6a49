// The RSS functions through their language stubs: rssInitialise from text,
// file and address (the sources reported to the resource collector) and its
// errors; rssConstruitChaine as bytes or Unicode text; rssAffiche to the
// output interface; rssSauve, which never leaves a half-written file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/abi/KLLClasse.h"
#include "base/abi/VMServices.h"
#include "base/runtime/DLLExecution.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostHTTP.h"
#include "host/services/HostServices.h"
#include "host/testsupport/ServeurHTTPTest.h"
#include "xml/rss/tests/FixtureRSS.h"

extern "C" {
// Each stub takes its arguments as an array of pointers. A feed is passed as the object itself,
// while numbers, descriptors and paths are passed by address, so a path arrives as a pointer to a
// wchar_t pointer. The result is left in the test machine m_vm, which the tests read after the
// call. The stubs with the _0 and _1 endings of rssAffiche differ by the encoding argument.
int KLL_rssInitialise_1(STKLAppel*, IKLLibrary*, void**);
int KLL_rssConstruitChaine_1(STKLAppel*, IKLLibrary*, void**);
int KLL_rssSauve_1(STKLAppel*, IKLLibrary*, void**);
int KLL_rssAffiche_0(STKLAppel*, IKLLibrary*, void**);
int KLL_rssAffiche_1(STKLAppel*, IKLLibrary*, void**);
}

namespace {

// Holds copies of everything received, so the checks can run after the call that sent the document
// has ended.
struct SDocumentEnvoye {
    std::string sOctets;
    std::wstring sTypeMIME, sEncodage;
    int nZero;
};
// Output that records each document instead of sending it, in order of arrival.
class CSortieEssai final : public ISortieDocument {
public:
    bool vbEnvoieDocument(const CAny* pclValeur, const wchar_t* pszTypeMIME, const wchar_t* pszEncodage, int nZero,
                          CXError*) override {
        // The value is read through a descriptor, and the length comes back in n. The copy uses
        // that length, so zero bytes inside the document would not cut it short.
        STManipAUB st{};
        pclValeur->nGetManipAUB(&st);
        unsigned long n = 0;
        const unsigned char* p = st.pbyGetContenuUtile(n);
        m_documents.push_back({std::string(reinterpret_cast<const char*>(p), n), pszTypeMIME, pszEncodage, nZero});
        return true;
    }
    std::vector<SDocumentEnvoye> m_documents;
};
// Keeps the code and source of each report, in order; the first argument is ignored.
class CCollecteurEssai final : public ICollecteurRessources {
public:
    void vSignaleRessource(intptr_t, int nCode, const wchar_t* pszSource) override {
        m_sources.emplace_back(nCode, pszSource);
    }
    std::vector<std::pair<int, std::wstring>> m_sources;
};

// Puts a recording collector, an HTTP service and a test machine around each test. The collector
// and the service are process-wide, so whatever SetUp installs TearDown has to remove.
class RSSFonctions : public FixtureRSS {
protected:
    void SetUp() override {
        FixtureRSS::SetUp();
        m_pCollecteurAvant = CInformationDLL::ms_piCollecteurTopo;
        // The cast makes this the address of the interface part of the collector, whatever the
        // layout of the concrete class.
        CInformationDLL::ms_piCollecteurTopo = static_cast<ICollecteurRessources*>(&m_collecteur);
        // Loading from an address needs this service; TearDown retires it with the same pair, 105
        // and 10.
        kvhost::AjouteService(kvhost::EFormeService::Interface, 105, 10, L"HTTP", 5,
                              [] { return static_cast<void*>(kvhost::piCreeServiceHTTP()); });
        m_stAppel.piVM = &m_vm;
    }
    void TearDown() override {
        // Service and collector go first, then the last result held by the machine, and the base
        // fixture last, so that its teardown finds none of this still in place.
        kvhost::RetireService(kvhost::EFormeService::Interface, 105, 10, false);
        CInformationDLL::ms_piCollecteurTopo = m_pCollecteurAvant;
        m_vm.m_nModeChaine = 0;
        if (m_vm.m_piObjet) m_vm.m_piObjet->vRelease();
        FixtureRSS::TearDown();
    }
    // rssInitialise(source, origin) through its stub: the feed, its error.
    CRSSFlux* pclInitialise(const std::wstring& sSource, int nOrigine, CXErrorModule& clErreur) {
        // The call goes straight to rss::pclInitialise so that the error object can be passed in
        // and read. The descriptor points into s, which therefore has to live until the call
        // returns.
        CXYString<wchar_t> s(sSource.c_str());
        STManipAUB st{s.pGetData(), STManipAUB::TYPE_CHAINE_UNICODE};
        CRSSFlux* p = rss::pclInitialise(st, nOrigine, &m_vm, &clErreur);
        return p;
    }
    // Passes the XML as bytes and returns a feed that the test machine owns: the caller must not
    // release it, and it lasts until the next call of this helper or TearDown.
    CRSSFlux* pclParStub(const std::string& sXML, int nOrigine) {
        CKLBIN b;
        b.nAssign(reinterpret_cast<const unsigned char*>(sXML.data()), static_cast<int>(sXML.size()));
        STManipAUB st{b.pGetData(), STManipAUB::TYPE_BINAIRE};
        void* args[] = {&st, &nOrigine};
        if (m_vm.m_piObjet) m_vm.m_piObjet->vRelease();
        // Cleared so that a call which sets no object gives null here, not the released feed of an
        // earlier one.
        m_vm.m_piObjet = nullptr;
        KLL_rssInitialise_1(&m_stAppel, nullptr, args);
        EXPECT_EQ(m_vm.m_nCode, 0x3006F);
        return m_vm.m_piObjet ? static_cast<CRSSFlux*>(m_vm.m_piObjet->vpGetObjetC()) : nullptr;
    }

    CCollecteurEssai m_collecteur;
    void* m_pCollecteurAvant = nullptr;
    CVMEssaiRSS m_vm;
    STKLAppel m_stAppel{};
};

// There is no link, guid or date, which is why the feedparser results below have blank fields.
const char* const kPETIT = "<rss version=\"2.0\"><channel><title>T</title><item><title>I</title></item></channel></rss>";

}  // namespace

// A failed load still returns a feed that must be released; it has neither a node nor properties.
// Text that does not parse gives 40002 and an unknown origin 40022, both non-fatal.
TEST_F(RSSFonctions, FailedLoadsGiveAnEmptyFeedAndTheirError) {
    struct Cas {
        std::wstring sSource;
        int nOrigine;
        unsigned nErreur;
    };
    const std::vector<Cas> cas = {
        {L"", 0, 40002},                      // the text itself, empty
        {L"<a><b></a>", 1, 40002},            // not well-formed
        {L"<rss/>", 7, 40022},                // no such origin
        {L"<rss/>", -1, 40022},
    };
    for (const Cas& c : cas) {
        CXErrorModule clErreur;
        CRSSFlux* p = pclInitialise(c.sSource, c.nOrigine, clErreur);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(clErreur.eGetErrorLevel(), ERRORLEVEL_NONFATALE);
        EXPECT_EQ(clErreur.nGetUserErrorCode(), c.nErreur) << c.nOrigine;
        EXPECT_EQ(p->piGetNoeud(), nullptr);
        EXPECT_TRUE(p->mapGetProprietes().bEstVide());
        p->vRelease();
    }
    CXErrorModule clErreur;
    const std::string sAbsent = Chemin("absent.xml");
    // Origin 2 names a file. The path is widened character by character, which holds only for
    // ASCII paths.
    CRSSFlux* p = pclInitialise(std::wstring(sAbsent.begin(), sAbsent.end()), 2, clErreur);
    EXPECT_TRUE(clErreur.bEstErreur());
    p->vRelease();
    EXPECT_TRUE(m_collecteur.m_sources.empty()) << "only loaded sources are reported";
}

// Origin 0 finds out by itself whether the text is a file or an address, while 2 and 3 state it.
// Both ways must report the same code: 24 for a file, 23 for an address.
TEST_F(RSSFonctions, FilesAndAddressesLoadedAreReportedToTheCollector) {
    Ecrit(Chemin("flux.xml"), kPETIT);
    const std::string sChemin = Chemin("flux.xml");
    const std::wstring wChemin(sChemin.begin(), sChemin.end());
    kvtest::CServeurHTTPTest serveur;
    serveur.AjouteRoute("/flux.xml", kPETIT, 200, "application/rss+xml");
    struct Cas {
        std::wstring sSource;
        int nOrigine;
        int nCode;
    };
    const std::vector<Cas> cas = {{wChemin, 0, 24}, {wChemin, 2, 24}, {serveur.sAdresseW("/flux.xml"), 0, 23},
                                  {serveur.sAdresseW("/flux.xml"), 3, 23}};
    for (const Cas& c : cas) {
        // Emptied for each case, so that the size of 1 below counts this load alone.
        m_collecteur.m_sources.clear();
        CXErrorModule clErreur;
        CRSSFlux* p = pclInitialise(c.sSource, c.nOrigine, clErreur);
        EXPECT_FALSE(clErreur.bEstErreur());
        ASSERT_EQ(m_collecteur.m_sources.size(), 1u);
        EXPECT_EQ(m_collecteur.m_sources[0].first, c.nCode);
        // The source is reported exactly as it was given, not in a resolved or rewritten form.
        EXPECT_EQ(m_collecteur.m_sources[0].second, c.sSource);
        CRSSCanal* pclCanal = pclVisite<CRSSCanal>(p->pclGetPropriete("channel", 0));
        ASSERT_NE(pclCanal, nullptr);
        EXPECT_EQ(S(pclCanal->GetTitre()), L"T");
        p->vRelease();
    }
    // A text of 260 characters or more is the content, even when it names a file.
    std::string sLong = "/" + std::string(300, 'a');
    // Empties what the last case reported. The text is 301 characters long, so it is parsed as XML
    // and fails with 40002, and no source is reported.
    m_collecteur.m_sources.clear();
    CXErrorModule clErreur;
    CRSSFlux* p = pclInitialise(std::wstring(sLong.begin(), sLong.end()), 0, clErreur);
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 40002u);
    EXPECT_TRUE(m_collecteur.m_sources.empty());
    p->vRelease();
}

// The result's form depends on two things, the machine's string mode and the encoding, and each is
// varied while the other stays put.
TEST_F(RSSFonctions, ConstruitChaineGivesBytesOrUnicodeText) {
    CRSSFlux* pclFlux = pclParStub(kPETIT, 1);
    ASSERT_NE(pclFlux, nullptr);
    int nEncodage = 3;
    void* args[] = {pclFlux, &nEncodage};
    KLL_rssConstruitChaine_1(&m_stAppel, nullptr, args);
    EXPECT_EQ(m_vm.m_nCode, 28) << "without the string mode: the bytes";
    // Encoding 3 starts with the bytes FF FE, the little-endian UTF-16 mark.
    EXPECT_EQ(m_vm.m_sOctets.substr(0, 2), std::string("\xFF\xFE", 2));
    for (int nMode : {1, 2}) {
        m_vm.m_nModeChaine = nMode;
        // args holds the address of nEncodage, so assigning the variable is enough to change the
        // next call. Finding the declaration at position 0 also shows that no byte order mark is
        // left in the text.
        for (int n : {3, 4}) {
            nEncodage = n;
            KLL_rssConstruitChaine_1(&m_stAppel, nullptr, args);
            EXPECT_EQ(m_vm.m_nCode, 16);
            EXPECT_EQ(m_vm.m_sTexte.rfind(L"<?xml version=\"1.0\" encoding=\"", 0), 0u) << n;
            EXPECT_NE(m_vm.m_sTexte.find(L"<title>I</title>"), std::wstring::npos);
        }
    }
    // The string mode is still 2 from the loop, so it is the encoding alone that makes this result
    // bytes.
    nEncodage = 6;
    KLL_rssConstruitChaine_1(&m_stAppel, nullptr, args);
    EXPECT_EQ(m_vm.m_nCode, 28) << "8-bit encodings stay bytes";
    EXPECT_EQ(m_vm.m_sOctets.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", 0), 0u) << m_vm.m_sOctets;
}

// Covers a machine without an output, the call without an encoding, which gives UTF-8, and the
// call with one.
TEST_F(RSSFonctions, AfficheHandsOneDocumentToTheOutput) {
    CRSSFlux* pclFlux = pclParStub(kPETIT, 1);
    void* args0[] = {pclFlux};
    KLL_rssAffiche_0(&m_stAppel, nullptr, args0);  // no output interface: nothing
    CSortieEssai sortie;
    m_vm.m_piSortie = &sortie;
    KLL_rssAffiche_0(&m_stAppel, nullptr, args0);
    int nEncodage = 14;
    void* args1[] = {pclFlux, &nEncodage};
    KLL_rssAffiche_1(&m_stAppel, nullptr, args1);
    // One document per call made with an output in place, not several pieces.
    ASSERT_EQ(sortie.m_documents.size(), 2u);
    EXPECT_EQ(sortie.m_documents[0].sTypeMIME, L"application/xml");
    EXPECT_EQ(sortie.m_documents[0].sEncodage, L"UTF-8");
    EXPECT_EQ(sortie.m_documents[0].nZero, 0);
    EXPECT_EQ(sortie.m_documents[0].sOctets.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    EXPECT_EQ(sortie.m_documents[1].sEncodage, L"ISO-8859-9");
    EXPECT_EQ(sFeedparser(sortie.m_documents[1].sOctets), "bozo 0\nfeed T |  | \nitem I |  | \n");
    // sortie is local to the test, so the machine must not keep its address into TearDown.
    m_vm.m_piSortie = nullptr;
}

TEST_F(RSSFonctions, SauveReplacesTheFileWholeOrNotAtAll) {
    CRSSFlux* pclFlux = pclParStub(kPETIT, 1);
    const std::string sChemin = Chemin("sortie.xml");
    // The old content is far longer than the feed: writing over it without cutting the file would
    // leave a tail of x's for the search below to find.
    Ecrit(sChemin, std::string(5000, 'x'));
    const std::wstring w(sChemin.begin(), sChemin.end());
    const wchar_t* psz = w.c_str();
    int nEncodage = 2;
    void* args[] = {pclFlux, &psz, &nEncodage};
    KLL_rssSauve_1(&m_stAppel, nullptr, args);
    const std::string s = Lit(sChemin);
    EXPECT_EQ(s.rfind("<?xml", 0), 0u);
    EXPECT_EQ(s.find("xxxx"), std::string::npos) << "the old content is gone";
    EXPECT_EQ(sFeedparser(s), "bozo 0\nfeed T |  | \nitem I |  | \n");
    // A folder that does not exist, and a target that is a folder: errors,
    // and nothing is changed.
    CXErrorModule clErreur;
    // The path goes through sortie.xml, which is a file, so the folder it asks for cannot exist.
    EXPECT_FALSE(rss::bSauve(pclFlux, (w + L"/absent/f.xml").c_str(), 2, &clErreur));
    EXPECT_EQ(clErreur.eGetErrorLevel(), ERRORLEVEL_NONFATALE);
    std::filesystem::create_directory(Chemin("dossier"));
    // The folder is given a file so that a save which removed or replaced it would be noticed.
    Ecrit(Chemin("dossier/garde.txt"), "garde");
    const std::string sDossier = Chemin("dossier");
    CXErrorModule clErreur2;
    EXPECT_FALSE(rss::bSauve(pclFlux, std::wstring(sDossier.begin(), sDossier.end()).c_str(), 2, &clErreur2));
    EXPECT_TRUE(clErreur2.bEstErreur());
    EXPECT_EQ(Lit(Chemin("dossier/garde.txt")), "garde");
    int nFichiers = 0;
    // The listing does not go into subfolders, so the two entries are sortie.xml and dossier; a
    // leftover temporary file would be a third.
    for (auto& e : std::filesystem::directory_iterator(m_sDossier)) {
        (void)e;
        ++nFichiers;
    }
    EXPECT_EQ(nFichiers, 2) << "no temporary file left behind";
}
