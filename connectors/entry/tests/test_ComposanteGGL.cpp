// The module object and its host services: the shop queries as asked, the
// shared reader and manager asked once and released by the last module
// object, the XML text of a node and of a mapped object, the list
// conversions, the image memo's bytes, and the hidden call into an
// identification in progress.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "base/abi/IContenuJSON.h"
#include "base/abi/IJSON.h"
#include "base/abi/IHTTP.h"
#include "base/abi/IDocumentXML.h"
#include "base/abi/IMainIMG.h"
#include "base/abi/INoeudXML.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/KLBIN.h"
#include "base/values/KLMemoImage.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/testing/BoutiqueXMLEssai.h"
#include "connectors/testing/ServicesEssaiGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/identity/InterfGGLCnx.h"
#include "host/driver/ModulesBoutique.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostImages.h"
#include "host/services/HostVM.h"
#include "base/abi/IKLTableau.h"
#include "xml/lie/XmlObjectSimple.h"

namespace fs = std::filesystem;

namespace {

using kvhost::EFormeService;

// The shop of the stand-in machine, with the XML module loaded into it.
class ComposanteGGLTest : public kvggl_essai::CBoutiqueXMLEssai {
protected:
    // Filters the host's log of shop queries by service name, so the size of the result tells how
    // many times that service was asked for.
    static std::vector<kvhost::CRequeteBoutique> Requetes(const wchar_t* pszNom) {
        std::vector<kvhost::CRequeteBoutique> v;
        for (const auto& r : kvhost::RequetesBoutique())
            if (r.sNom == pszNom) v.push_back(r);
        return v;
    }
};

// Drops the line ends that close a written document, so that a comparison bears on the XML alone:
// "<a/>\n\n" becomes "<a/>".
std::string SansFinDeLigne(const CXYString<char>& s) {
    std::string r = s.pszGet();
    while (!r.empty() && r.back() == '\n') r.pop_back();
    return r;
}

// Stands in for the image module. The tests keep it on their stack and register its address, so
// its release only counts and must not delete.
class CMainIMGTest final : public IMainIMG {
public:
    int nGetVersionMainIMG() override { return 2; }
    void ReleaseMainIMG() override { ++m_nRelease; }
    IImagePNT* piTourneImage(IImagePNT*, double) override { return nullptr; }
    // Every picture is of type m_nType, or refused when m_bRefuse; the
    // bytes and the name asked about are kept.
    IImagePNT* piChargeImageOctets(const void* pData, int nTaille, const wchar_t* pszNom, int* pnType) override {
        // Assigned with its length, because picture bytes hold zeros that would end a C string
        // early.
        m_sOctets.assign(static_cast<const char*>(pData), static_cast<size_t>(nTaille));
        m_sNom = pszNom ? pszNom : L"";
        if (pnType) *pnType = m_bRefuse ? IMainIMG::kTYPE_AUTRE : m_nType;
        // The null picture is what signals a refusal. A picture of type kTYPE_AUTRE is still
        // accepted, and just has no MIME type.
        return m_bRefuse ? nullptr : new kvhost::CHostImagePNT();
    }
    IImagePNT* piChargeImageFichier(const wchar_t*, int*) override { return nullptr; }
    int m_nRelease = 0;
    int m_nType = IMainIMG::kTYPE_PNG;
    bool m_bRefuse = false;
    std::string m_sOctets;
    std::wstring m_sNom;
};

// Uses each service once, then compares the shop's log with the table: one query for each name,
// with the numbers expected of it.
TEST_F(ComposanteGGLTest, ShopQueriesAsTabled) {
    struct {
        const wchar_t* pszNom;
        bool bVersionnee;
        int nProxy, nComposante, nVersion;
    } const cas[] = {
        {L"HTTP", true, 105, 10, 5},
        {L"GestionnaireXML", true, 10, 4, 10},
        {L"MainIMG", true, 1, 25, 2},
        {L"ContenuJSON", false, 563, 4, 0},
    };
    // The image module's stand-in, without the painter library.
    CMainIMGTest clImg;
    // The service hands out the address of a local object, so it is removed from the shop at the
    // end of the test, before that object goes.
    kvhost::AjouteService(EFormeService::Interface, 1, 25, L"MainIMG", 2, [&] { return static_cast<void*>(&clImg); });
    _CXErrorModule60 e;
    // Only the query matters in these four calls; whatever comes back is released at once, through
    // the release method of its own interface.
    if (IHTTP* pi = CComposanteGGL::s_piQueryIHTTP(&e)) pi->Release();
    if (IDocumentXML* pi = CComposanteGGL::s_piGetXMLDoc(nullptr)) pi->ReleaseRef();
    if (auto* pi = static_cast<IMainIMG*>(CComposanteGGL::s_piGetIMainIMG())) pi->ReleaseMainIMG();
    if (IElementJSON* pi = CComposanteGGL::s_piGetJSON("{}", &e)) pi->vRelease();
    for (const auto& c : cas) {
        const auto v = Requetes(c.pszNom);
        // A fatal check, since v[0] is read just below. The name is narrowed character by
        // character for the message, which suits its plain ASCII letters.
        ASSERT_EQ(v.size(), 1u) << std::string(c.pszNom, c.pszNom + wcslen(c.pszNom));
        EXPECT_EQ(v[0].bVersionnee, c.bVersionnee);
        EXPECT_EQ(v[0].nProxy, c.nProxy);
        EXPECT_EQ(v[0].nComposante, c.nComposante);
        // A query made without a version has no version, compatibility or calling module to
        // compare, so ContenuJSON stops at its proxy and component numbers.
        if (c.bVersionnee) {
            EXPECT_EQ(v[0].nVersion, c.nVersion);
            EXPECT_EQ(v[0].nCompatSince, 1);
            EXPECT_EQ(v[0].nModuleAppelant, 60);
        }
    }
    kvhost::SupprimeService(EFormeService::Interface, 1, 25);
}

// Runs the end of the initialisation three times: with the HTTP service present, with it withdrawn
// from the shop, and with no shop at all.
TEST_F(ComposanteGGLTest, FinInitNeedsTheHTTPClient) {
    {
        CComposanteGGL cl;
        EXPECT_TRUE(cl.bFinInitKLL());
        EXPECT_NE(cl.piGetHTTP(), nullptr);
        // Ended by hand so that the loss of the client can be seen while the object still exists;
        // its destructor runs later, at the end of the scope.
        cl.TermKLL();
        EXPECT_EQ(cl.piGetHTTP(), nullptr);
    }
    // Withdraws the service from the shop until the same call with a last argument of false puts
    // it back.
    kvhost::RetireService(EFormeService::Interface, 105, 10);
    {
        CComposanteGGL cl;
        EXPECT_FALSE(cl.bFinInitKLL());
        EXPECT_EQ(cl.piGetHTTP(), nullptr);
        // The shop's own report stays; 600033 is set only when it left none.
        EXPECT_TRUE(cl.pclGetError()->bEstErreur());
        cl.TermKLL();
    }
    // A shop that reports nothing: the module's 600033.
    CInformationDLL::ms_piLibShop = nullptr;
    {
        CComposanteGGL cl;
        EXPECT_FALSE(cl.bFinInitKLL());
        EXPECT_EQ(cl.pclGetError()->nGetUserErrorCode(), GGLERR_HTTP_ABSENT);
        cl.TermKLL();
    }
    // The shop pointer is static and so shared with the tests that follow; it is restored together
    // with the withdrawn service.
    CInformationDLL::ms_piLibShop = kvhost::Boutique();
    kvhost::RetireService(EFormeService::Interface, 105, 10, false);
}

// Follows the shared JSON reader and XML manager through two module objects: one query each
// despite concurrent first uses, kept while one object remains, let go with the last.
TEST_F(ComposanteGGLTest, SharedServicesAskedOnceAndReleasedByTheLastObject) {
    auto* a = new CComposanteGGL();
    auto* b = new CComposanteGGL();
    a->bFinInitKLL();
    b->bFinInitKLL();
    EXPECT_EQ(CComposanteGGL::s_nNbObjet(), 2);
    // Two threads' first uses ask the shop once.
    std::vector<std::thread> fils;
    for (int i = 0; i < 4; ++i)
        fils.emplace_back([] {
            // Each thread has its own error object, so the threads share nothing here but the
            // module's cached services.
            _CXErrorModule60 e;
            if (IElementJSON* pi = CComposanteGGL::s_piGetJSON("[1,2]", &e)) pi->vRelease();
            if (IDocumentXML* pi = CComposanteGGL::s_piGetXMLDoc(L"<a/>")) pi->ReleaseRef();
        });
    // All threads have ended before the log is counted, so no late query can be missed.
    for (auto& t : fils) t.join();
    EXPECT_EQ(Requetes(L"ContenuJSON").size(), 1u);
    EXPECT_EQ(Requetes(L"GestionnaireXML").size(), 1u);
    a->TermKLL();
    delete a;
    // The second object is still running, so the end of the first must leave both services in
    // place.
    EXPECT_NE(CComposanteGGL::s_piGetContenuJSONCache(), nullptr);
    EXPECT_NE(CComposanteGGL::s_piGetGestionXMLCache(), nullptr);
    // The end of the last object empties the caches, before its destructor runs.
    b->TermKLL();
    EXPECT_EQ(CComposanteGGL::s_piGetContenuJSONCache(), nullptr);
    EXPECT_EQ(CComposanteGGL::s_piGetGestionXMLCache(), nullptr);
    delete b;  // already ended: nothing more
    EXPECT_EQ(CComposanteGGL::s_nNbObjet(), 0);
}

TEST_F(ComposanteGGLTest, MissingServices) {
    // Component 4 is unloaded and its two services are withdrawn, so both the XML and the JSON
    // queries fail. All of this is undone below, before the last query.
    kvhost::DechargeModuleBoutique(4);
    kvhost::RetireService(EFormeService::Interface, 10, 4);
    kvhost::RetireService(EFormeService::Proxy, 563, 4);
    EXPECT_EQ(CComposanteGGL::s_piGetXMLDoc(L"<a/>"), nullptr);
    EXPECT_EQ(CComposanteGGL::s_piGetXMLDoc(nullptr), nullptr);
    _CXErrorModule60 e;
    EXPECT_EQ(CComposanteGGL::s_piGetJSON("{}", &e), nullptr);
    kvhost::RetireService(EFormeService::Interface, 10, 4, false);
    kvhost::RetireService(EFormeService::Proxy, 563, 4, false);
    std::string sErreur;
    ASSERT_TRUE(kvhost::bChargeModuleBoutique(4, KV_XMLMOD_PATH, sErreur)) << sErreur;
    // A failed query is asked again on the next use.
    IDocumentXML* pi = CComposanteGGL::s_piGetXMLDoc(L"<a/>");
    // The nulls obtained above must not have been cached as a final answer, otherwise this
    // document would be null too.
    ASSERT_NE(pi, nullptr);
    pi->ReleaseRef();
}

// Well-formed text gives an object the caller releases; text cut short gives null, for JSON and
// XML alike.
TEST_F(ComposanteGGLTest, JSONAndXMLDocuments) {
    _CXErrorModule60 e;
    IElementJSON* piJSON = CComposanteGGL::s_piGetJSON("{\"a\":1}", &e);
    ASSERT_NE(piJSON, nullptr);
    piJSON->vRelease();
    EXPECT_EQ(CComposanteGGL::s_piGetJSON("{\"a\":", &e), nullptr);

    IDocumentXML* piDoc = CComposanteGGL::s_piGetXMLDoc(L"<a x=\"1\"><b>t\u00e9</b></a>");
    ASSERT_NE(piDoc, nullptr);
    INoeudXML* piRacine = piDoc->piGetRacine(0);
    ASSERT_NE(piRacine, nullptr);
    CXYString<char> s;
    // Writes the node and all it contains as UTF-8: the single wide character U+00E9 comes out as
    // the two bytes C3 A9.
    CComposanteGGL::s_GetChaineXml(piRacine, s, &e);
    // As the manager writes it: no declaration, no indentation.
    EXPECT_EQ(SansFinDeLigne(s), "<a x=\"1\"><b>t\xC3\xA9</b></a>");
    // The string still holds the previous XML, so finding it empty shows that a null node clears
    // the output instead of leaving it alone.
    CComposanteGGL::s_GetChaineXml(nullptr, s, &e);
    EXPECT_TRUE(s.bEstVide());
    // The node is given back before the document it belongs to.
    piRacine->ReleaseRef();
    piDoc->ReleaseRef();
    EXPECT_EQ(CComposanteGGL::s_piGetXMLDoc(L"<a>"), nullptr);
}

// Adds the namespace declarations to a bare entry, then checks in the written text that they are
// all there and in the listed order.
TEST_F(ComposanteGGLTest, NamespacesOfAtomEntries) {
    IDocumentXML* piDoc = CComposanteGGL::s_piGetXMLDoc(L"<entry/>");
    ASSERT_NE(piDoc, nullptr);
    INoeudXML* piRacine = piDoc->piGetRacine(0);
    ASSERT_NE(piRacine, nullptr);
    CComposanteGGL::s_AddNamespaceAttributes(piRacine);
    CXYString<char> s;
    CComposanteGGL::s_GetChaineXml(piRacine, s, nullptr);
    const std::string sXml = s.pszGet();
    size_t nPos = 0;
    for (const char* psz : {"xmlns=\"http://www.w3.org/2005/Atom\"", "xmlns:gd=\"http://schemas.google.com/g/2005\"",
                            "xmlns:gCal=", "xmlns:openSearch=", "xmlns:gContact=", "xmlns:exif=", "xmlns:gphoto=",
                            "xmlns:media=\"http://search.yahoo.com/mrss/\""}) {
        // Each search starts from the beginning of the text, and the position found is compared
        // with the previous one. A declaration that is present but out of order is thus reported
        // as such, not as missing.
        const size_t n = sXml.find(psz);
        ASSERT_NE(n, std::string::npos) << psz << " in " << sXml;
        EXPECT_GE(n, nPos) << psz;
        nPos = n;
    }
    piRacine->ReleaseRef();
    piDoc->ReleaseRef();
}

TEST(TableauVMGGL, EmptyLanguageArray) {
    kvhost::CHostVM vm;
    _CXErrorModule60 e;
    IKLTableau* pi = CComposanteGGL::s_pclAlloueTableauVMVide(&vm, &e, nullptr);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->nGetNbElements(), 0);
    // Released while the virtual machine that served to create it still exists.
    pi->dwRelease();
    // Without a virtual machine there is nothing to allocate the array with, and the answer is
    // null.
    EXPECT_EQ(CComposanteGGL::s_pclAlloueTableauVMVide(nullptr, &e, nullptr), nullptr);
}

// ---- List conversions ----

// A text element whose value cannot be read.
class CTexteIllisible : public XmlObject::Texte {
public:
    // CXmlObject is a virtual base, so this most derived class must construct it itself; the
    // arguments Texte would pass to it are ignored.
    CTexteIllisible() : CXmlObject(nullptr, eTYPEPROP_ELEMENT, nullptr, "x"), Texte(nullptr, eTYPEPROP_ELEMENT, nullptr, "x") {}
    bool vbGet(CXYString<wchar_t>&, CXError&) const override { return false; }
};

// Reads a list back in order, one text for each element. An element that cannot be read fails the
// calling test, so lists holding a CTexteIllisible are not passed here.
std::vector<std::wstring> Textes(CXmlObjectListe& l) {
    std::vector<std::wstring> v;
    for (int i = 0; i < l.nGetNbElement(); ++i) {
        CXYString<wchar_t> s;
        CXErrorModule e;
        EXPECT_TRUE(l.pclGetElement(i)->vbGet(s, e));
        v.emplace_back(s.pszGet());
    }
    return v;
}

// Only the pair \r\n separates. Text with n separators gives n + 1 pieces, empty ones included, so
// "a\r\n" gives "a" and ""; empty text is the exception and gives no piece. A lone \r or \n stays
// inside its piece.
TEST(ListesGGL, TextToListKeepsEveryPiece) {
    struct {
        const wchar_t* psz;
        std::vector<std::wstring> attendu;
    } const cas[] = {
        {L"", {}},
        {L"a", {L"a"}},
        {L"a\r\n\r\nb", {L"a", L"", L"b"}},
        {L"a\r\n", {L"a", L""}},
        {L"\r\n", {L"", L""}},
        {L"a\nb\rc", {L"a\nb\rc"}},
        {L"\r", {L"\r"}},
    };
    for (const auto& c : cas) {
        // A new list for each case, because the conversion appends to what the list holds.
        CXmlObjectListe l("t");
        CComposanteGGL::s_ChaineRC2Liste(CXYString<wchar_t>(c.psz), &l, XmlObject::Texte::s_pclCreate,
                                         eTYPEPROP_ELEMENT);
        EXPECT_EQ(Textes(l), c.attendu) << l.nGetNbElement();
    }
    // Elements already there stay; no list or no factory: nothing.
    CXmlObjectListe l("t");
    CComposanteGGL::s_ChaineRC2Liste(CXYString<wchar_t>(L"x"), &l, XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT);
    CComposanteGGL::s_ChaineRC2Liste(CXYString<wchar_t>(L"y\r\nz"), &l, XmlObject::Texte::s_pclCreate,
                                     eTYPEPROP_ATTRIBUT);
    EXPECT_EQ(Textes(l), (std::vector<std::wstring>{L"x", L"y", L"z"}));
    // The property type applies to the elements of its own call: "z" is an attribute although "x",
    // added earlier, was made as an element.
    EXPECT_EQ(l.pclGetElement(2)->eGetType(), eTYPEPROP_ATTRIBUT);
    CComposanteGGL::s_ChaineRC2Liste(CXYString<wchar_t>(L"y"), nullptr, XmlObject::Texte::s_pclCreate,
                                     eTYPEPROP_ELEMENT);
    CComposanteGGL::s_ChaineRC2Liste(CXYString<wchar_t>(L"y"), &l, nullptr, eTYPEPROP_ELEMENT);
    // Still one element from the first call and two from the second; the call without a factory
    // added none.
    EXPECT_EQ(l.nGetNbElement(), 3);
}

TEST(ListesGGL, ListToTextSkipsUnreadableElements) {
    // Starts with some text, so that the empty result below proves a null list clears the string.
    CXYString<wchar_t> s(L"avant");
    CComposanteGGL::s_Liste2ChaineRC(nullptr, s);
    EXPECT_TRUE(s.bEstVide());
    CXmlObjectListe l("t");
    l.Ajoute(new CTexteIllisible());
    CComposanteGGL::s_ChaineRC2Liste(CXYString<wchar_t>(L"a\r\n\r\nb"), &l, XmlObject::Texte::s_pclCreate,
                                     eTYPEPROP_ELEMENT);
    l.Ajoute(new CTexteIllisible());
    // The list is now unreadable, "a", "", "b", unreadable. Each readable element after the first
    // position writes \r\n and then its text, giving "\r\na", "\r\n" and "\r\nb"; the unreadable
    // ones write neither text nor separator.
    CComposanteGGL::s_Liste2ChaineRC(&l, s);
    // The first element unreadable: the text begins with the separator.
    EXPECT_STREQ(s.pszGet(), L"\r\na\r\n\r\nb");
    // And back again: the same texts, the first piece empty.
    CXmlObjectListe l2("t");
    CComposanteGGL::s_ChaineRC2Liste(s, &l2, XmlObject::Texte::s_pclCreate, eTYPEPROP_ELEMENT);
    // The round trip is not exact: five elements come back as four. The leading separator turns
    // the unreadable first element into an empty text, while the unreadable last one has left no
    // trace.
    EXPECT_EQ(Textes(l2), (std::vector<std::wstring>{L"", L"a", L"", L"b"}));
}

// ---- Image memos ----

TEST_F(ComposanteGGLTest, ImageMemoBytes) {
    CMainIMGTest clImg;
    kvhost::AjouteService(EFormeService::Interface, 1, 25, L"MainIMG", 2, [&] { return static_cast<void*>(&clImg); });
    // The length is given because the header contains zero bytes: 8 of signature, 4 of chunk
    // length and 4 of chunk name make 16.
    const std::string sPNG("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);

    _CXErrorModule60 e;
    CKLBIN clOctets;
    EXPECT_FALSE(CComposanteGGL::s_bMEMOIMG2BIN(nullptr, clOctets, &e, nullptr));

    // Bytes held in memory, with and without their MIME type.
    CKLBIN clSource;
    clSource.nAssign(reinterpret_cast<const unsigned char*>(sPNG.data()), static_cast<int>(sPNG.size()));
    CXYString<char> sMime;
    {
        CKLMemoImage clMemo;
        clMemo.SetBinData(clSource);
        ASSERT_TRUE(CComposanteGGL::s_bMEMOIMG2BIN(&clMemo, clOctets, &e, &sMime));
        // Compared by length as well as content, so a copy stopped at the first zero byte would
        // fail.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(clOctets.pGetData()), clOctets.nGetSize()), sPNG);
        EXPECT_STREQ(sMime.pszGet(), "image/png");
        // The image module was asked for once and must have been given back once.
        EXPECT_EQ(clImg.m_nRelease, 1);
    }

    // A file: read whole; a missing file is an error and is not created.
    const fs::path sDossier = fs::temp_directory_path() / ("kvggl_img_" + std::to_string(getpid()));
    // The process number in the folder's name keeps test runs that overlap from sharing files.
    fs::create_directories(sDossier);
    const fs::path sFichier = sDossier / "image.jpg";
    // The temporary stream is destroyed at the end of the statement, which writes and closes the
    // file before it is read. Its 9 bytes are 4 of header and 5 of " jpeg".
    std::ofstream(sFichier, std::ios::binary) << std::string("\xFF\xD8\xFF\xE0 jpeg", 9);
    CKLMemoImage clFichier;
    CKLMemoImage* pclMemo = &clFichier;
    pclMemo->SetNomImage(sFichier.wstring().c_str());
    sMime = "";
    // The MIME type follows what the image module answers, not the file's extension or bytes: the
    // loop below gets other types from this same file.
    clImg.m_nType = IMainIMG::kTYPE_JPEG;
    ASSERT_TRUE(CComposanteGGL::s_bMEMOIMG2BIN(pclMemo, clOctets, &e, &sMime));
    EXPECT_EQ(clOctets.nGetSize(), 9);
    EXPECT_STREQ(sMime.pszGet(), "image/jpeg");
    // The module was asked about the file's bytes, with its name.
    EXPECT_EQ(clImg.m_sOctets, std::string("\xFF\xD8\xFF\xE0 jpeg", 9));
    EXPECT_EQ(clImg.m_sNom, sFichier.wstring());
    // Each type gives its MIME type; a type the connectors do not map, none.
    struct {
        int nType;
        const char* pszMime;
    } const types[] = {{IMainIMG::kTYPE_BMP, "image/bmp"}, {IMainIMG::kTYPE_GIF, "image/gif"},
                       {IMainIMG::kTYPE_PNG, "image/png"}, {IMainIMG::kTYPE_AUTRE, ""}, {4, ""}};
    for (const auto& t : types) {
        clImg.m_nType = t.nType;
        // A leftover value that the call must replace, even when the type is not mapped and the
        // result is empty.
        sMime = "x";
        ASSERT_TRUE(CComposanteGGL::s_bMEMOIMG2BIN(pclMemo, clOctets, &e, &sMime));
        // An empty string may give a null pointer, which EXPECT_STREQ does not consider equal to
        // "".
        EXPECT_STREQ(sMime.pszGet() ? sMime.pszGet() : "", t.pszMime) << t.nType;
    }
    // A picture the module refuses (corrupt, too large) is 600045 naming
    // the file; without a MIME type asked the module is not consulted.
    clImg.m_bRefuse = true;
    EXPECT_FALSE(CComposanteGGL::s_bMEMOIMG2BIN(pclMemo, clOctets, &e, &sMime));
    EXPECT_EQ(e.nGetUserErrorCode(), GGLERR_TAILLE_IMAGE);
    EXPECT_NE(std::wcsstr(e.pszGetUserMessage(), L"image.jpg"), nullptr);
    // Clears the refusal, so that the check after the next call sees only what that call reports.
    e.RAZ();
    EXPECT_TRUE(CComposanteGGL::s_bMEMOIMG2BIN(pclMemo, clOctets, &e, nullptr));
    EXPECT_FALSE(e.bEstErreur());
    clImg.m_bRefuse = false;
    const fs::path sAbsent = sDossier / "absente.png";
    // The module accepts pictures again from here on, so the failure below can only come from
    // opening the file.
    pclMemo->SetNomImage(sAbsent.wstring().c_str());
    EXPECT_FALSE(CComposanteGGL::s_bMEMOIMG2BIN(pclMemo, clOctets, &e, &sMime));
    EXPECT_EQ(e.nGetUserErrorCode(), GGLERR_FICHIER_IMAGE);
    EXPECT_NE(std::wcsstr(e.pszGetUserMessage(), L"absente.png"), nullptr);
    EXPECT_FALSE(fs::exists(sAbsent));
    // A directory has no readable size.
    e.RAZ();
    pclMemo->SetNomImage(sDossier.wstring().c_str());
    EXPECT_FALSE(CComposanteGGL::s_bMEMOIMG2BIN(pclMemo, clOctets, &e, nullptr));
    // Either code will do, because the system may refuse to open a directory or may open it and
    // then fail to give its size.
    EXPECT_TRUE(e.nGetUserErrorCode() == GGLERR_FICHIER_IMAGE || e.nGetUserErrorCode() == GGLERR_TAILLE_IMAGE);
    // An empty name: true, bytes unchanged.
    clOctets.nAssign(reinterpret_cast<const unsigned char*>("xy"), 2);
    pclMemo->SetNomImage(L"");
    EXPECT_TRUE(CComposanteGGL::s_bMEMOIMG2BIN(pclMemo, clOctets, &e, nullptr));
    // The two bytes put there beforehand are still present: an empty name counts as success but
    // does not clear the output.
    EXPECT_EQ(clOctets.nGetSize(), 2);

    // Without the image module no MIME type, still true.
    kvhost::RetireService(EFormeService::Interface, 1, 25);
    {
        CKLMemoImage clMemo;
        clMemo.SetBinData(clSource);
        // Emptied first, so that an empty string afterwards means no type was found and not that
        // one remained from an earlier call.
        sMime = "";
        EXPECT_TRUE(CComposanteGGL::s_bMEMOIMG2BIN(&clMemo, clOctets, &e, &sMime));
        EXPECT_TRUE(sMime.bEstVide());
    }
    kvhost::RetireService(EFormeService::Interface, 1, 25, false);
    kvhost::SupprimeService(EFormeService::Interface, 1, 25);
    fs::remove_all(sDossier);
}

// ---- The mapped object's XML text ----

CXmlObject* pclTexteXML(IObjetBase* pi) { return dynamic_cast<XmlObject::Texte*>(pi); }

// Converts an object bound to a node, an object bound to none, then values that must be refused,
// and lastly an object whose type is no longer registered.
TEST_F(ComposanteGGLTest, GglVersXML) {
    CComposanteGGL cl;
    // GglVersXML recognises an object through the registered functions; this one answers null for
    // an object that is not a text element.
    CComposanteGGL::s_EnregistreTypeXML(pclTexteXML);
    IDocumentXML* piDoc = CComposanteGGL::s_piGetXMLDoc(L"<a><b k=\"v\">t</b></a>");
    ASSERT_NE(piDoc, nullptr);
    INoeudXML* piRacine = piDoc->piGetRacine(0);
    ASSERT_NE(piRacine, nullptr);
    // Two objects of one type, differing only in having a node, so that a difference in the
    // results comes from the node alone.
    CXmlObject* pclLie = XmlObject::Texte::s_pclCreate(piRacine, eTYPEPROP_ELEMENT, nullptr, "a");
    CXmlObject* pclSansNoeud = XmlObject::Texte::s_pclCreate(nullptr, eTYPEPROP_ELEMENT, nullptr, "a");
    CXmlObjectListe clAutre("autre");  // not an object value

    // Wraps an object in a value of type ANYTYPE_KLMOSA, the type that GglVersXML accepts.
    auto Valeur = [](IObjetBase* pi) {
        CAny v;
        v.__SetType(ANYTYPE_KLMOSA);
        v.SetValue(pi);
        return v;
    };
    CAny vLie = Valeur(pclLie), vSansNoeud = Valeur(pclSansNoeud);
    EXPECT_EQ(SansFinDeLigne(cl.GglVersXML(&vLie)), "<a><b k=\"v\">t</b></a>");
    EXPECT_FALSE(cl.pclGetError()->bEstErreur());
    // No node means no text, but the argument is valid: the result is empty and no error is set,
    // unlike the refusals below.
    EXPECT_STREQ(cl.GglVersXML(&vSansNoeud).pszGet(), "");
    EXPECT_FALSE(cl.pclGetError()->bEstErreur());

    // Anything else: 600048 for argument 1 and "".
    CAny vTexte;
    vTexte.__SetType(ANYTYPE_KLDSTRW);
    // An object value made null afterwards, to be told apart from vVide, which has the object type
    // but was never given an object.
    CAny vNull = Valeur(pclLie);
    vNull.SetNull();
    CAny vVide;
    vVide.__SetType(ANYTYPE_KLMOSA);
    for (const CAny* p : {static_cast<const CAny*>(nullptr), static_cast<const CAny*>(&vTexte),
                          static_cast<const CAny*>(&vNull), static_cast<const CAny*>(&vVide)}) {
        // Cleared on each turn, otherwise the error of the previous value would satisfy the check.
        cl.RAZError();
        EXPECT_STREQ(cl.GglVersXML(p).pszGet(), "");
        EXPECT_EQ(cl.pclGetError()->nGetUserErrorCode(), GGLERR_PARAMETRE);
        EXPECT_NE(std::wcsstr(cl.pclGetError()->pszGetUserMessage(), L"1"), nullptr);
    }
    // An object of a type no area registered.
    CComposanteGGL::s_RetireTypeXML(pclTexteXML);
    // The same value was converted above, so its refusal shows that the registered types are
    // consulted at each call.
    cl.RAZError();
    EXPECT_STREQ(cl.GglVersXML(&vLie).pszGet(), "");
    EXPECT_EQ(cl.pclGetError()->nGetUserErrorCode(), GGLERR_PARAMETRE);

    // The values are emptied first, so that none still refers to an object when the test gives up
    // its own references.
    vLie = CAny();
    vSansNoeud = CAny();
    vNull = CAny();
    // Released from the inside out: the mapped objects, then the node, then the document.
    pclLie->dwRelease();
    pclSansNoeud->dwRelease();
    piRacine->ReleaseRef();
    piDoc->ReleaseRef();
}

// ---- The hidden call into an identification in progress ----

class CCnxTest final : public IInterfGGLCnx {
public:
    // Counts without ever deleting, since the object lives on the test's stack. The count starts
    // at 1, and must be back there once the calls are over.
    int vAddRef() override { return ++m_nRef; }
    int vRelease() override { return --m_nRef; }
    CXYString<wchar_t> sGetClientID() override { return Note(L"id"); }
    CXYString<wchar_t> sGetClientSecret() override { return Note(L"secret"); }
    bool bGetParNavigateur() override {
        Note(L"navigateur");
        return true;
    }
    CXYString<wchar_t> sGetURLLogin() override { return Note(L"login"); }
    // Records both texts it receives, so the journal shows how the arguments were converted; the
    // result tells whether an error object came with them.
    bool bProcessRedirectionHTTP(const CXYString<wchar_t>& a, const CXYString<wchar_t>& b, CXError* e) override {
        Note((L"redirection " + std::wstring(a.pszGet()) + L"|" + b.pszGet()).c_str());
        return e != nullptr;
    }
    CXYString<wchar_t> sGetURLRedirection() override { return Note(L"retour"); }
    void vSetMode(EMode) override {}
    void vSetCallback(IAppelMethode*) override {}
    IAppelMethode* vpiGetCallback() override { return nullptr; }
    // Adds the text to the journal and returns it, so one call can be checked both by its result
    // and by its place in the order.
    CXYString<wchar_t> Note(const wchar_t* psz) {
        m_sJournal += psz;
        m_sJournal += L";";
        return CXYString<wchar_t>(psz);
    }
    std::wstring m_sJournal;
    int m_nRef = 1;
};

// Gives the text form of a value; no error object is passed, so it suits values known to convert.
std::wstring Texte(const CAny& v) {
    CXYString<wchar_t> s;
    v.__nFillString(s, nullptr);
    return s.pszGet();
}

// The call receives an address as a plain number. The test checks that it is used only while
// registered, that each operation reaches its own method, and that unknown operations reach none.
TEST(AppelInterfaceGGL, OnlyRegisteredIdentificationsAreCalled) {
    CComposanteGGL cl;
    CCnxTest cnx;
    // Converted to the interface before becoming a number, so that the address is that of the
    // interface part, the one registered below. A long holds a pointer on 64-bit Linux.
    const long n = static_cast<long>(reinterpret_cast<intptr_t>(static_cast<IInterfGGLCnx*>(&cnx)));
    CAny vA, vB, vEntier;
    vA.__SetType(ANYTYPE_KLDSTRW);
    CXYString<wchar_t> sA(L"code=1");
    vA.SetValue(&sA);
    vB = vA;
    // An integer is given no value here; passed as the second argument of operation 4, it arrives
    // as an empty text.
    vEntier.__SetType(ANYTYPE_KLI4);

    // Not handed out: nothing called, the empty value.
    for (int nOp = 0; nOp <= 5; ++nOp) EXPECT_EQ(cl.__AppelInterfaceGGL__(n, nOp, &vA, &vB).nGetTypeCode(), ANYTYPE_VIDE);
    // No object lives at this address, so the number must be looked up among the registered ones
    // before anything is read through it.
    EXPECT_EQ(cl.__AppelInterfaceGGL__(0x1234, 1, nullptr, nullptr).nGetTypeCode(), ANYTYPE_VIDE);
    EXPECT_EQ(cnx.m_sJournal, L"");

    // From here on the same number is accepted; only the registration has changed.
    CComposanteGGL::s_EnregistreInterface(&cnx);
    EXPECT_TRUE(CComposanteGGL::s_bInterfaceEnregistree(&cnx));
    EXPECT_EQ(Texte(cl.__AppelInterfaceGGL__(n, 0, nullptr, nullptr)), L"id");
    EXPECT_EQ(Texte(cl.__AppelInterfaceGGL__(n, 1, nullptr, nullptr)), L"secret");
    CAny v = cl.__AppelInterfaceGGL__(n, 2, nullptr, nullptr);
    // Starts at 0, so the 1 checked below must have been written by nGetINT, whose own answer of 0
    // is checked separately.
    int b = 0;
    EXPECT_EQ(v.nGetTypeCode(), ANYTYPE_KLBOOL);
    EXPECT_EQ(v.nGetINT(&b), 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(Texte(cl.__AppelInterfaceGGL__(n, 3, nullptr, nullptr)), L"login");
    // Operation 4 is the one that uses both arguments; the others are called with null for each.
    EXPECT_EQ(cl.__AppelInterfaceGGL__(n, 4, &vA, &vEntier).nGetTypeCode(), ANYTYPE_KLBOOL);
    EXPECT_EQ(Texte(cl.__AppelInterfaceGGL__(n, 5, nullptr, nullptr)), L"retour");
    // Operations out of range call nothing.
    EXPECT_EQ(cl.__AppelInterfaceGGL__(n, 6, nullptr, nullptr).nGetTypeCode(), ANYTYPE_VIDE);
    EXPECT_EQ(cl.__AppelInterfaceGGL__(n, -1, nullptr, nullptr).nGetTypeCode(), ANYTYPE_VIDE);
    // Operation 0 is valid, so this refusal is due to the zero address alone.
    EXPECT_EQ(cl.__AppelInterfaceGGL__(0, 0, nullptr, nullptr).nGetTypeCode(), ANYTYPE_VIDE);
    // One entry for each of the operations 0 to 5, in the order called. Nothing follows the bar
    // because the second argument was empty, and the refused calls left no entry.
    EXPECT_EQ(cnx.m_sJournal, L"id;secret;navigateur;login;redirection code=1|;retour;");
    EXPECT_EQ(cnx.m_nRef, 1);  // each call's reference given back

    // Withdrawn before the local object goes, since the register knows it by address. The number
    // that worked above is refused again.
    CComposanteGGL::s_RetireInterface(&cnx);
    EXPECT_EQ(cl.__AppelInterfaceGGL__(n, 0, nullptr, nullptr).nGetTypeCode(), ANYTYPE_VIDE);
    EXPECT_FALSE(CComposanteGGL::s_bInterfaceEnregistree(&cnx));
}

}  // namespace
