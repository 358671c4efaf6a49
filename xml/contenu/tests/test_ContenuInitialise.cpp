// Content sources against the host's services: origins and their guessing,
// files from disk and from the virtual machine's project files (the
// request sequences of web-service and schema descriptions), addresses
// through the HTTP service and a loopback server, temporary files.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "base/abi/IVMData.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/KLBIN.h"
#include "base/values/Any.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostErreur.h"
#include "host/services/HostHTTP.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"
#include "host/services/HostVMData.h"
#include "host/testsupport/ServeurHTTPTest.h"
#include "xml/contenu/ContenuInitialise.h"
#include "xml/testing/FixtureServicesXML.h"

namespace {

using kvhost::EFormeService;
using Origine = IContenuInitialise::eORIGINE;
using Option = IContenuInitialise::eOptionOuverture;

// A value as a content source receives it: a counted text or binary value.
class CValeur {
public:
    // The three builders store the data in a member and point m_st at it, so the descriptor is
    // usable only while its CValeur lives. An empty text is handed over as a null pointer with its
    // type still set.
    static CValeur Large(const std::wstring& s) {
        CValeur v;
        v.m_sW = s.c_str();
        v.m_st.pData = s.empty() ? nullptr : v.m_sW.pszGet();
        v.m_st.nType = STManipAUB::TYPE_CHAINE_UNICODE;
        return v;
    }
    static CValeur Ansi(const std::string& s) {
        CValeur v;
        v.m_sA = s.c_str();
        v.m_st.pData = s.empty() ? nullptr : v.m_sA.pszGet();
        v.m_st.nType = STManipAUB::TYPE_CHAINE_ANSI;
        return v;
    }
    static CValeur Binaire(const std::string& s) {
        CValeur v;
        // Built from a pointer and a length, so zero bytes inside the string are kept.
        v.m_bin = CKLBIN(reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
        v.m_st.pData = v.m_bin.pGetData();
        v.m_st.nType = STManipAUB::TYPE_BINAIRE;
        return v;
    }
    const STManipAUB& st() const { return m_st; }

private:
    CXYString<wchar_t> m_sW;
    CXYString<char> m_sA;
    CKLBIN m_bin;
    STManipAUB m_st{};
};

// The bytes of a binary value (type 28), else "<type n>".
std::string Octets(const CAny& a) {
    // Another kind is reported by its number: a wide text gives "<type 16>", which lets a test see
    // that the value was not turned into bytes.
    STManipAUB st{};
    if (a.nGetTypeCode() != ANYTYPE_KLBIN || a.nGetManipAUB(&st) != 0) return "<type " + std::to_string(a.wGetType()) + ">";
    unsigned long n = 0;
    const unsigned char* p = st.pbyGetContenuUtile(n);
    // The count comes from the value, so content with zero bytes is compared whole.
    return std::string(reinterpret_cast<const char*>(p), n);
}

// Produces one or two bytes for each character, which is right below U+0800. For U+00E9, 0xE9 >> 6
// is 3 and gives 0xC3, and the low six bits, 0x29, give 0xA9.
std::string Utf8(const std::wstring& s) {
    std::string r;
    for (wchar_t c : s) {
        if (c < 0x80) {
            r += static_cast<char>(c);
        } else {
            r += static_cast<char>(0xC0 | (c >> 6));
            r += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return r;
}

// Widens byte by byte, which is right for ASCII only; accented names are therefore written as wide
// literals in the tests.
std::wstring Large(const std::string& s) { return std::wstring(s.begin(), s.end()); }

void Ecrit(const std::string& sChemin, const std::string& sContenu) {
    // Opening truncates, so writing the same fixture file twice leaves one copy of the content.
    std::ofstream f(sChemin, std::ios::binary);
    f << sContenu;
}

bool bExiste(const std::string& sChemin) {
    struct stat st;
    return ::stat(sChemin.c_str(), &st) == 0;
}

// Gives each test its own folder, a registered HTTP service and empty journals, so that the
// requests a test counts are its own.
class ContenuInitialise : public CFixtureServicesXML {
protected:
    void SetUp() override {
        CFixtureServicesXML::SetUp();
        // A modifiable array is needed because mkdtemp replaces the six X characters in place.
        char szModele[] = "/tmp/kvcontenuXXXXXX";
        ASSERT_NE(::mkdtemp(szModele), nullptr);
        m_sDossier = szModele;
        // The host's services as the library shop hands them out.
        kvhost::AjouteService(EFormeService::Interface, 105, 10, L"HTTP", 5,
                              [] { return static_cast<void*>(kvhost::piCreeServiceHTTP()); });
        // The tests compare exact request lists and counts, so entries left by an earlier test
        // would make them fail.
        kvhost::EffaceRequetesBoutique();
        kvhost::EffaceJournalHTTP();
        kvhost::EffaceVMData();
    }
    void TearDown() override {
        kvhost::EffaceVMData();
        // Passing false makes the service available again, which matters when a test withdrew it
        // and stopped before restoring it.
        kvhost::RetireService(EFormeService::Interface, 105, 10, false);
        std::system(("rm -rf " + m_sDossier).c_str());
        // Sources local to the test body are already destroyed here, so a service still alive
        // means that a reference was not released.
        EXPECT_EQ(kvhost::JournalHTTP().nServicesVivants, 0) << "every HTTP service given back";
        CFixtureServicesXML::TearDown();
    }
    std::string Chemin(const std::string& sNom) const { return m_sDossier + "/" + sNom; }
    ILibShop* Boutique() { return kvhost::LibShop(); }

    // Loads the value; the content's bytes or "<false>".
    std::string Charge(CContenuInitialise& cl, const CValeur& v, int eOrigine, IVMData* piData = nullptr,
                       unsigned eOption = 0) {
        // A new value for each load, so that a result can't come from an earlier one.
        CAny a;
        if (!cl.vbChargeMemoire(v.st(), static_cast<Origine>(eOrigine), piData, &m_nContexte, Boutique(), a,
                                static_cast<Option>(eOption)))
            return "<false>";
        return Octets(a);
    }

    std::string m_sDossier;
    // Its address is what counts: it is passed as the context and looked for in the recorded
    // request.
    int m_nContexte = 0;
};

TEST_F(ContenuInitialise, OriginIsKeptOrGuessedFromTheValue) {
    Ecrit(Chemin("doc.xml"), "<a/>");
    // A path of exactly 259 characters is still tested as a file; 260 never.
    std::string sLong = m_sDossier + "/";
    while (sLong.size() < 200) sLong += "d";
    // The folder name is padded so that no single path component gets near the usual 255-byte
    // limit. The path is 200 characters long here, 201 with the slash, and the file name takes the
    // other 58 to reach 259.
    ASSERT_EQ(::mkdir(sLong.c_str(), 0700), 0);
    sLong += "/";
    const std::string s259 = sLong + std::string(259 - sLong.size(), 'f');
    const std::string s260 = s259 + "g";
    Ecrit(s259, "x");
    // The longer file really exists, so its result of 1 comes from the length and not from a
    // missing file.
    Ecrit(s260, "x");
    ASSERT_EQ(s259.size(), 259u);

    CContenuInitialise cl;
    // A stated origin is kept without looking at the value: "<a/>" with 2 stays 2. With 0, the
    // scheme's case is ignored, "http:/h/x" lacks a slash and is content, and the path of a
    // missing file is content too.
    const struct {
        std::wstring sValeur;
        int eOrigine;
        int eAttendue;
    } cas[] = {
        {L"HTTPS://127.0.0.1/x.xml", 0, 3},
        {L"hTtP://h/x", 0, 3},
        {L"http:/h/x", 0, 1},
        {Large(Chemin("doc.xml")), 0, 2},
        {Large(Chemin("absent.xml")), 0, 1},
        {Large(s259), 0, 2},
        {Large(s260), 0, 1},
        {L"<a/>", 0, 1},
        {L"", 0, 1},
        {L"<a/>", 2, 2},
        {L"anything", 3, 3},
        {Large(Chemin("doc.xml")), 1, 1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.sValeur.begin(), c.sValeur.end()));
        EXPECT_EQ(cl.eGetOrigineEffective(CValeur::Large(c.sValeur).st(), static_cast<Origine>(c.eOrigine)),
                  c.eAttendue);
        // Guessing tests for a file that may not exist; that must not leave an error behind.
        EXPECT_FALSE(cl.vrclGetErreur().bEstErreur());
    }
    // The same value as 8-bit text.
    EXPECT_EQ(cl.eGetOrigineEffective(CValeur::Ansi(Chemin("doc.xml")).st(), static_cast<Origine>(0)), 2);
}

TEST_F(ContenuInitialise, UnknownOriginGives40022WithItsNumber) {
    CContenuInitialise cl;
    // 5 lies outside the four declared origins, hence the cast inside Charge.
    EXPECT_EQ(Charge(cl, CValeur::Large(L"<a/>"), 5), "<false>");
    EXPECT_EQ(cl.vrclGetErreur().eGetErrorLevel(), ERRORLEVEL_FATALE);
    EXPECT_EQ(kvhost::nErreurU32(&cl.vrclGetErreur(), kvhost::ERR_OFS_CODE), 40022u);
    EXPECT_EQ(kvhost::ErreurIds(&cl.vrclGetErreur()), std::vector<uint32_t>({2693}));
    // The message has to carry the refused number, so that the user can see which origin was
    // passed.
    EXPECT_NE(kvhost::sErreurTexte(&cl.vrclGetErreur(), kvhost::ERR_OFS_MSG_UTILISATEUR).find(L"5"),
              std::wstring::npos);
    // A negative origin is refused as well, and the file variant answers null rather than an
    // object without a name.
    EXPECT_EQ(cl.vpiChargeFichier(CValeur::Large(L"<a/>").st(), static_cast<Origine>(-1), Boutique()), nullptr);
    EXPECT_EQ(kvhost::nErreurU32(&cl.vrclGetErreur(), kvhost::ERR_OFS_CODE), 40022u);
    // The next load starts with a clear error.
    EXPECT_EQ(Charge(cl, CValeur::Large(L"<a/>"), 1), "<type 16>");
    // The same source is used again after two failures, which shows that they don't stick.
    EXPECT_FALSE(cl.vrclGetErreur().bEstErreur());
}

// A binary value used as a name is read as UTF-8 bytes, as many as it
// holds, never as wide characters past its end.
TEST_F(ContenuInitialise, BinaryValueIsReadAsUtf8Name) {
    // The two accented letters take two bytes each, so a name read in another encoding would not
    // find the file.
    const std::string sNom = Chemin(Utf8(L"d\u00e9j\u00e0.xml"));
    Ecrit(sNom, "<deja/>");
    CContenuInitialise cl;
    EXPECT_EQ(cl.eGetOrigineEffective(CValeur::Binaire(sNom).st(), static_cast<Origine>(0)), 2);
    EXPECT_EQ(Charge(cl, CValeur::Binaire(sNom), 0), "<deja/>");
    EXPECT_EQ(cl.czGetURIOrigine(CValeur::Binaire(sNom).st(), static_cast<Origine>(0)).pszGet(),
              Large(m_sDossier) + L"/d\u00e9j\u00e0.xml");
    // Content held in a binary value stays content, with its bytes.
    const std::string sXML("<a>\x00\xff</a>", 9);
    // The explicit count of 9 keeps the zero byte, where a plain literal would end after "<a>".
    // The comparison covers all nine bytes.
    EXPECT_EQ(Charge(cl, CValeur::Binaire(sXML), 0), sXML);
}

TEST_F(ContenuInitialise, ContentKeepsTheValueKind) {
    CContenuInitialise cl;
    // The interface is called directly because Charge returns only bytes or a type number, and
    // here the text itself is checked.
    CAny a;
    ASSERT_TRUE(cl.vbChargeMemoire(CValeur::Large(L"<\u00e9/>").st(), static_cast<Origine>(1), nullptr, nullptr,
                                   Boutique(), a, static_cast<Option>(0)));
    EXPECT_EQ(a.wGetType(), ANYTYPE_KLDSTRW);
    // Filled from the loaded value and reused below for the second one, so each text is compared
    // before the next call overwrites it.
    STManipAUB st{};
    ASSERT_EQ(a.nGetManipAUB(&st), 0);
    EXPECT_EQ(std::wstring(st.pszGetStringW()), L"<\u00e9/>");

    CAny b;
    ASSERT_TRUE(cl.vbChargeMemoire(CValeur::Ansi("<b/>").st(), static_cast<Origine>(1), nullptr, nullptr, Boutique(),
                                   b, static_cast<Option>(0)));
    EXPECT_EQ(b.wGetType(), ANYTYPE_KLDSTRA);
    ASSERT_EQ(b.nGetManipAUB(&st), 0);
    EXPECT_EQ(std::string(st.pszGetStringA()), "<b/>");

    EXPECT_EQ(Charge(cl, CValeur::Binaire("<c/>"), 1), "<c/>");
}

TEST_F(ContenuInitialise, FilesFromDisk) {
    Ecrit(Chemin("doc.xml"), "<doc>\xc3\xa9</doc>");
    // An empty file is a successful load of zero bytes, which must stay distinct from "<false>".
    Ecrit(Chemin("vide.xml"), "");
    CContenuInitialise cl;
    EXPECT_EQ(Charge(cl, CValeur::Large(Large(Chemin("doc.xml"))), 2), "<doc>\xc3\xa9</doc>");
    EXPECT_EQ(Charge(cl, CValeur::Large(Large(Chemin("vide.xml"))), 2), "");
    // A file that cannot be opened: the file layer's error, lowered to level 2.
    EXPECT_EQ(Charge(cl, CValeur::Large(Large(Chemin("absent.xml"))), 2), "<false>");
    EXPECT_EQ(cl.vrclGetErreur().eGetErrorLevel(), ERRORLEVEL_NONFATALE);
    // Option 1 reads the disk even with a data interface.
    kvhost::SetDossierProjetVMData(Large(m_sDossier + "/ailleurs"));
    // The disk bit prevails over the schema bit given with it. The project folder was pointed at a
    // place that doesn't exist, so an answer can only come from the disk.
    EXPECT_EQ(Charge(cl, CValeur::Large(Large(Chemin("doc.xml"))), 2, kvhost::piVMData(), 1 | 4),
              "<doc>\xc3\xa9</doc>");
    // No request was recorded, so the data interface was not even asked.
    EXPECT_TRUE(kvhost::RequetesVMData().empty());
    // Without the virtual machine's files the disk is read, whatever the option.
    CAny a;
    // The origin is guessed here, so this path covers the file test as well as the read.
    EXPECT_TRUE(cl.bChargeMemoireHorsKVL(CValeur::Large(Large(Chemin("doc.xml"))).st(), static_cast<Origine>(0),
                                         Boutique(), a));
    EXPECT_EQ(Octets(a), "<doc>\xc3\xa9</doc>");
}

// Adds project files to the base fixture and lets the tests compare the exact sequence of requests
// made to the data service.
class ContenuVM : public ContenuInitialise {
protected:
    void SetUp() override {
        ContenuInitialise::SetUp();
        SetUp_Dossier();
    }
    // The fixture project folder and its elements.
    void SetUp_Dossier() {
        ::mkdir(Chemin("projet").c_str(), 0700);
        Ecrit(Chemin("projet/service.wsdl"), "<definitions/>");
        // No element is declared for this file or for types.xsd, so they can be reached only by
        // file name.
        Ecrit(Chemin("projet/seul.wsdl"), "<seul/>");
        Ecrit(Chemin("projet/autre.wsdl"), "<autre/>");
        Ecrit(Chemin("projet/commande.xsd"), "<schema commande/>");
        Ecrit(Chemin("projet/types.xsd"), "<schema types/>");
        // The doubled extension matters: asking for "MAJ.XSD" fails, and only the retry with
        // ".xsd" added finds this file.
        Ecrit(Chemin("projet/MAJ.XSD.xsd"), "<schema maj/>");
        Ecrit(Chemin("projet/page.xml"), "<page/>");
        Ecrit(Chemin("projet/Grand.XSD"), "<schema grand/>");
        kvhost::SetDossierProjetVMData(Large(Chemin("projet")));
        // The kind decides which request finds an element: the tests with option 2 ask for 22 and
        // 27, those with option 4 for 24 and then 0.
        kvhost::AjouteElementVMData(L"Service", 22, L"service.wsdl");
        kvhost::AjouteElementVMData(L"Autre", 27, L"autre.wsdl");
        kvhost::AjouteElementVMData(L"Commande", 24, L"commande.xsd");
        kvhost::AjouteElementVMData(L"Page", 0, L"page.xml");
        // Declared with kind 0 and a capital extension, so that it passes the second schema
        // request and then the extension check.
        kvhost::AjouteElementVMData(L"Grand", 0, L"Grand.XSD");
    }
    // The requests made, as "element|file|kind|offset36|path buffer".
    static std::vector<std::string> Requetes() {
        // A request by element leaves the second field empty and one by file name leaves the first
        // empty, as in "Page||24|2048|path" and "|page.xml|0|0|-".
        std::vector<std::string> v;
        for (const auto& r : kvhost::RequetesVMData())
            v.push_back(std::string(r.sElement.begin(), r.sElement.end()) + "|" +
                        std::string(r.sFichier.begin(), r.sFichier.end()) + "|" + std::to_string(r.nTypeElement) +
                        "|" + std::to_string(r.nTailleChemin) + "|" + (r.bBufferChemin ? "path" : "-"));
        return v;
    }
};

TEST_F(ContenuVM, ProjectFileByItsName) {
    CContenuInitialise cl;
    // Without an option bit, one request by file name is enough; no element is looked up.
    EXPECT_EQ(Charge(cl, CValeur::Large(L"page.xml"), 2, kvhost::piVMData()), "<page/>");
    EXPECT_EQ(Requetes(), std::vector<std::string>({"|page.xml|0|0|-"}));
    const auto r = kvhost::RequetesVMData().back();
    EXPECT_EQ(r.pContexte, &m_nContexte) << "the caller's context passed through";
    EXPECT_EQ(r.nMoinsUn, -1);
    // The service's error is copied; names leaving the folder are not served.
    EXPECT_EQ(Charge(cl, CValeur::Large(L"../projet/page.xml"), 2, kvhost::piVMData()), "<false>");
    // The code is the data service's own, so its error reached the caller instead of one made by
    // the source.
    EXPECT_EQ(kvhost::nErreurU32(&cl.vrclGetErreur(), kvhost::ERR_OFS_CODE), uint32_t(kvhost::VMERR_VMDATA_INTROUVABLE));
}

TEST_F(ContenuVM, WebServiceDescriptionsInThreeRequests) {
    // The order is kind 22, then the file name, then kind 27, stopping at the first success.
    // "Service" needs one request and "Autre" all three, because its element has kind 27.
    const struct {
        const wchar_t* pszNom;
        const char* pszContenu;
        std::vector<std::string> requetes;
    } cas[] = {
        {L"Service", "<definitions/>", {"Service||22|0|-"}},
        {L"seul.wsdl", "<seul/>", {"seul.wsdl||22|0|-", "|seul.wsdl|0|0|-"}},
        {L"Autre", "<autre/>", {"Autre||22|0|-", "|Autre|0|0|-", "Autre||27|0|-"}},
        {L"Rien", "<false>", {"Rien||22|0|-", "|Rien|0|0|-", "Rien||27|0|-"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.pszContenu));
        // The journal must be emptied between cases, and the fixture declared again afterwards, or
        // the lists would add up.
        kvhost::EffaceVMData();
        SetUp_Dossier();
        CContenuInitialise cl;
        EXPECT_EQ(Charge(cl, CValeur::Large(c.pszNom), 2, kvhost::piVMData(), 2), c.pszContenu);
        EXPECT_EQ(Requetes(), c.requetes);
        // Requests that failed before a success must leave no error: "Autre" fails twice, succeeds
        // at the third and ends clear.
        EXPECT_EQ(cl.vrclGetErreur().bEstErreur(), std::string(c.pszContenu) == "<false>");
    }
}

TEST_F(ContenuVM, SchemaDescriptionsRetriedWithTheirExtension) {
    // The order is kind 24, kind 0, the file name, then the file name with ".xsd" added. The first
    // three give a path buffer of 2048; the last has a buffer but a size of 0.
    const struct {
        const wchar_t* pszNom;
        const char* pszContenu;
        std::vector<std::string> requetes;
        bool bErreur;
    } cas[] = {
        {L"Commande", "<schema commande/>", {"Commande||24|2048|path"}, false},
        // Found as an element of kind 0, but not a schema file: false, no error.
        {L"Page", "<false>", {"Page||24|2048|path", "Page||0|2048|path"}, false},
        // The extension check ignores case.
        {L"Grand", "<schema grand/>", {"Grand||24|2048|path", "Grand||0|2048|path"}, false},
        {L"types.xsd", "<schema types/>", {"types.xsd||24|2048|path", "types.xsd||0|2048|path", "|types.xsd|0|2048|path"}, false},
        {L"types", "<schema types/>",
         {"types||24|2048|path", "types||0|2048|path", "|types|0|2048|path", "|types.xsd|0|0|path"}, false},
        // Ending with ".xsd" already: not retried, the third request's error.
        {L"absent.xsd", "<false>", {"absent.xsd||24|2048|path", "absent.xsd||0|2048|path", "|absent.xsd|0|2048|path"}, true},
        // The same letters in capitals are retried.
        {L"MAJ.XSD", "<schema maj/>",
         {"MAJ.XSD||24|2048|path", "MAJ.XSD||0|2048|path", "|MAJ.XSD|0|2048|path", "|MAJ.XSD.xsd|0|0|path"}, false},
        {L"absent", "<false>",
         {"absent||24|2048|path", "absent||0|2048|path", "|absent|0|2048|path", "|absent.xsd|0|0|path"}, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.pszContenu) + " " + std::to_string(c.requetes.size()));
        kvhost::EffaceVMData();
        SetUp_Dossier();
        CContenuInitialise cl;
        EXPECT_EQ(Charge(cl, CValeur::Large(c.pszNom), 2, kvhost::piVMData(), 4), c.pszContenu);
        EXPECT_EQ(Requetes(), c.requetes);
        // Kept apart from the result because "Page" returns false without an error, so the content
        // alone can't tell the two failures apart.
        EXPECT_EQ(cl.vrclGetErreur().bEstErreur(), c.bErreur);
    }
}

class ContenuAdresse : public ContenuInitialise {
protected:
    // A member, so each test starts with a server of its own, without routes or recorded requests.
    kvtest::CServeurHTTPTest m_serveur;
};

TEST_F(ContenuAdresse, BodyWhateverTheStatus) {
    m_serveur.AjouteRoute("/doc.xml", "<doc/>");
    m_serveur.AjouteRoute("/erreur.html", "<html>introuvable</html>", 404, "text/html");
    m_serveur.AjouteRoute("/vide.xml", "");
    CContenuInitialise cl;
    EXPECT_EQ(Charge(cl, CValeur::Large(m_serveur.sAdresseW("/doc.xml")), 0), "<doc/>");
    // The 404 page is returned as content: the status is not a reason to fail, so a caller can't
    // infer success from a true result.
    EXPECT_EQ(Charge(cl, CValeur::Large(m_serveur.sAdresseW("/erreur.html")), 3), "<html>introuvable</html>");
    EXPECT_EQ(Charge(cl, CValeur::Large(m_serveur.sAdresseW("/vide.xml")), 3), "");
    // A path without a route: the server's empty 404 page is still content.
    EXPECT_EQ(Charge(cl, CValeur::Large(m_serveur.sAdresseW("/rien")), 3), "");
    EXPECT_FALSE(cl.vrclGetErreur().bEstErreur());
    // One service asked from the shop, kept between requests; 39 given
    // before each request.
    int nHTTP = 0;
    // The shop's journal may hold other requests, so only those for the HTTP service are counted.
    for (const auto& r : kvhost::RequetesBoutique())
        if (r.bVersionnee && r.nProxy == 105) {
            ++nHTTP;
            EXPECT_EQ(std::vector<int>({r.nComposante, r.nVersion, r.nCompatSince, r.nModuleAppelant}),
                      std::vector<int>({10, 5, 1, 4}));
            EXPECT_EQ(r.sNom, L"HTTP");
        }
    EXPECT_EQ(nHTTP, 1);
    // Parentheses are needed here: they make four entries of 39, where braces would make the two
    // entries 4 and 39.
    EXPECT_EQ(kvhost::JournalHTTP().tabIgnoreErreur, std::vector<int>(4, 39));
    // An assertion that stops the test, since the next line indexes the first request.
    ASSERT_EQ(m_serveur.Requetes().size(), 4u);
    EXPECT_EQ(m_serveur.Requetes()[0].sMethode, "GET");
}

TEST_F(ContenuAdresse, SpacesAreEscapedOtherEscapesKept) {
    m_serveur.AjouteRoute("/a b.xml", "<ab/>");
    CContenuInitialise cl;
    // The route is declared with a space and the request line shows %20, so the server matches the
    // decoded path.
    EXPECT_EQ(Charge(cl, CValeur::Large(m_serveur.sAdresseW("/a b.xml")), 3), "<ab/>");
    // An escape already present must not be escaped again, which would turn %20 into %2520.
    EXPECT_EQ(Charge(cl, CValeur::Large(m_serveur.sAdresseW("/a%20b.xml")), 3), "<ab/>");
    // The result is ignored because no route exists; what matters is that %2F reaches the server
    // without becoming a slash.
    Charge(cl, CValeur::Large(m_serveur.sAdresseW("/x%2Fy")), 3);
    const auto v = m_serveur.Requetes();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].sCible, "/a%20b.xml");
    EXPECT_EQ(v[1].sCible, "/a%20b.xml");
    EXPECT_EQ(v[2].sCible, "/x%2Fy");
}

TEST_F(ContenuAdresse, FailuresCarryTheServiceError) {
    CContenuInitialise cl;
    // No HTTP service in the shop: 40023.
    kvhost::RetireService(EFormeService::Interface, 105, 10);
    // The same source gets its service further down, so a failed attempt is not remembered.
    EXPECT_EQ(Charge(cl, CValeur::Large(m_serveur.sAdresseW("/doc.xml")), 3), "<false>");
    EXPECT_EQ(kvhost::nErreurU32(&cl.vrclGetErreur(), kvhost::ERR_OFS_CODE), 40023u);
    EXPECT_EQ(kvhost::ErreurIds(&cl.vrclGetErreur()), std::vector<uint32_t>({6009}));
    kvhost::RetireService(EFormeService::Interface, 105, 10, false);
    // Only 127.0.0.1 is reached.
    EXPECT_EQ(Charge(cl, CValeur::Large(L"http://192.0.2.1/x.xml"), 3), "<false>");
    EXPECT_EQ(kvhost::nErreurU32(&cl.vrclGetErreur(), kvhost::ERR_OFS_CODE), uint32_t(kvhost::VMERR_HTTP_ADRESSE_REFUSEE));
    EXPECT_EQ(Charge(cl, CValeur::Large(L"http://127.0.0.1@192.0.2.1/x.xml"), 3), "<false>");
    // Nobody listening: the transport error.
    int nPortFerme = 0;
    {
        kvtest::CServeurHTTPTest autre;
        // The port belonged to a server that is destroyed at the end of this block, so nothing
        // should be listening on it afterwards.
        nPortFerme = autre.nPort();
    }
    EXPECT_EQ(Charge(cl, CValeur::Large(L"http://127.0.0.1:" + std::to_wstring(nPortFerme) + L"/x"), 3), "<false>");
    EXPECT_EQ(kvhost::nErreurU32(&cl.vrclGetErreur(), kvhost::ERR_OFS_CODE), uint32_t(kvhost::VMERR_HTTP_TRANSPORT));
    // The first load did name this server, but without a service no request could leave.
    EXPECT_TRUE(m_serveur.Requetes().empty());
}

TEST_F(ContenuAdresse, PublishedSchemasComeFromFixtures) {
    CContenuInitialise cl;
    // The origin is guessed, so both schemes are recognised on the way. Only a fragment is looked
    // for, and "<false>" would not contain it.
    const std::string s = Charge(cl, CValeur::Large(L"http://www.w3.org/2001/xml.xsd"), 0);
    EXPECT_NE(s.find("targetNamespace=\"http://www.w3.org/XML/1998/namespace\""), std::string::npos) << s;
    EXPECT_NE(Charge(cl, CValeur::Large(L"https://schemas.xmlsoap.org/soap/encoding/"), 0).find("name=\"Array\""),
              std::string::npos);
    EXPECT_NE(Charge(cl, CValeur::Large(L"http://www.w3.org/2001/XMLSchema.xsd"), 0).find("<xs:schema"),
              std::string::npos);
}

TEST_F(ContenuAdresse, ContentAsAFile) {
    m_serveur.AjouteRoute("/doc.xml", "<telecharge/>");
    Ecrit(Chemin("doc.xml"), "<disque/>");
    CContenuInitialise cl;
    // Reads the file through the name the object gives, so it must be called before the release
    // that deletes a temporary file.
    auto lit = [](IContenuFichier* pi) {
        std::ifstream f(Utf8(pi->vpszGetNomFichier()), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    };
    // A file path: the file itself, kept.
    IContenuFichier* pi = cl.vpiChargeFichier(CValeur::Large(Large(Chemin("doc.xml"))).st(), static_cast<Origine>(0),
                                              Boutique());
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(std::wstring(pi->vpszGetNomFichier()), Large(Chemin("doc.xml")));
    EXPECT_TRUE(pi->vbFichierValide());
    // Gives back the caller's single reference, which destroys the object; the next check shows
    // that a file of the user's own survives it.
    pi->vRelease();
    EXPECT_TRUE(bExiste(Chemin("doc.xml")));
    // A missing file: no name.
    pi = cl.vpiChargeFichier(CValeur::Large(Large(Chemin("absent.xml"))).st(), static_cast<Origine>(2), Boutique());
    // A missing file still yields an object, unlike a failed download, so callers have to test
    // vbFichierValide and not just the pointer.
    ASSERT_NE(pi, nullptr);
    EXPECT_STREQ(pi->vpszGetNomFichier(), L"");
    EXPECT_FALSE(pi->vbFichierValide());
    pi->vRelease();
    // Content and downloads: temporary "CFT" files, deleted with the object.
    const struct {
        // The value is held in the table because its descriptor points into it and is read later,
        // inside the loop.
        CValeur v;
        int eOrigine;
        std::string sContenu;
    } cas[] = {
        {CValeur::Ansi("<texte/>"), 1, "<texte/>"},
        // A wide text's own bytes: 4-byte little-endian characters.
        {CValeur::Large(L"<t/>"), 1, std::string("<\0\0\0t\0\0\0/\0\0\0>\0\0\0", 16)},
        {CValeur::Binaire(""), 1, ""},
        {CValeur::Large(m_serveur.sAdresseW("/doc.xml")), 0, "<telecharge/>"},
    };
    for (const auto& c : cas) {
        pi = cl.vpiChargeFichier(c.v.st(), static_cast<Origine>(c.eOrigine), Boutique());
        ASSERT_NE(pi, nullptr);
        // Copied before the release, since the name belongs to the object and is needed once more
        // to check that the file is gone.
        const std::string sNom = Utf8(pi->vpszGetNomFichier());
        EXPECT_NE(sNom.find("/CFT"), std::string::npos) << sNom;
        // The wide "<t/>" gives 4 characters of 4 bytes, 16 in all, and the empty binary value
        // gives a file of zero bytes.
        EXPECT_EQ(lit(pi), c.sContenu);
        EXPECT_FALSE(cl.vrclGetErreur().bEstErreur());
        pi->vRelease();
        EXPECT_FALSE(bExiste(sNom)) << sNom;
    }
    // A download that fails gives no file.
    EXPECT_EQ(cl.vpiChargeFichier(CValeur::Large(L"http://192.0.2.1/x").st(), static_cast<Origine>(3), Boutique()),
              nullptr);
    EXPECT_TRUE(cl.vrclGetErreur().bEstErreur());
}

TEST_F(ContenuInitialise, OriginTexts) {
    Ecrit(Chemin("doc.xml"), "<a/>");
    char szAvant[4096];
    // The current folder belongs to the whole process, so it is saved here and restored at the
    // end.
    ASSERT_NE(::getcwd(szAvant, sizeof szAvant), nullptr);
    ASSERT_EQ(::chdir(m_sDossier.c_str()), 0);
    CContenuInitialise cl;
    // A relative name is guessed as a file only because the current folder holds it; the full path
    // then starts with that folder.
    EXPECT_EQ(std::wstring(cl.czGetCheminFichierOrigine(CValeur::Large(L"doc.xml").st(), static_cast<Origine>(0), true)
                               .pszGet()),
              Large(Chemin("doc.xml")));
    EXPECT_EQ(std::wstring(
                  cl.czGetCheminFichierOrigine(CValeur::Large(L"doc.xml").st(), static_cast<Origine>(2), false).pszGet()),
              L"doc.xml");
    EXPECT_STREQ(cl.czGetCheminFichierOrigine(CValeur::Large(L"<a/>").st(), static_cast<Origine>(0), true).pszGet(), L"");
    EXPECT_STREQ(cl.czGetURIOrigine(CValeur::Large(L"<a/>").st(), static_cast<Origine>(0)).pszGet(), L"");
    EXPECT_STREQ(cl.czGetURIOrigine(CValeur::Large(L"http://h/x").st(), static_cast<Origine>(0)).pszGet(), L"http://h/x");
    // The address text is returned as given: a file name is not made a full path here.
    EXPECT_STREQ(cl.czGetURIOrigine(CValeur::Large(L"doc.xml").st(), static_cast<Origine>(0)).pszGet(), L"doc.xml");
    // The checks in between don't stop the test when they fail, so this line is reached and the
    // folder can be deleted without being the current one.
    ASSERT_EQ(::chdir(szAvant), 0);
}

}  // namespace
