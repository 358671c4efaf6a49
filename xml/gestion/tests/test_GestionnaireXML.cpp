// The XML manager: tag-name normalisation, document loads (from memory and
// from values), the libxml2 entry points by raw slots, the address input
// callbacks against a loopback server, no network while parsing, and the
// import description kept per thread.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <string>
#include <thread>

#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostHTTP.h"
#include "host/testsupport/ServeurHTTPTest.h"
#include "xml/contenu/DescriptionImportWS.h"
#include "xml/document/XMLDocumentErreurs.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/gestion/GestionnaireXML.h"
#include "xml/lang/StubsXML.h"
#include "xml/testing/FixtureXML.h"

namespace {

using kvhost::EFormeService;

std::string Normalise(const wchar_t* pszNom, int nMode, const char* pszAvant = "") {
    CXYString<char> s(pszAvant);
    CGestionnaireXML::s_NormaliseNomBaliseXML(pszNom, &s, nMode);
    return s.pszGet();
}

using NormaliseNomXML = FixtureXML;

TEST_F(NormaliseNomXML, ModesTable) {
    const struct {
        const wchar_t* pszNom;
        int nMode;
        const char* pszAttendu;
    } cas[] = {
        {L"1abc", 3, "_abc"},
        {L"a b", 3, "a_b"},
        {L"ns:tag", 2, "ns:tag"},
        {L"ns:tag", 3, "ns_tag"},
        {L"ns:tag", 0, "ns_tag"},
        {L"a:b:c", 2, "a:b_c"},
        {L"a:", 2, "a:_"},
        {L":a", 2, "_a"},
        {L"a:1", 2, "a:_"},
        {L"_x-1.2", 3, "_x-1.2"},
        {L"\u00e9t\u00e9", 3, "\xC3\xA9t\xC3\xA9"},
        {L"a\u00b7b", 3, "a\xC2\xB7" "b"},
        {L"\u4e2d\u6587", 3, "\xE4\xB8\xAD\xE6\x96\x87"},
        {L"a\u20acb", 3, "a_b"},
        {L"\u00e9t\u00e9", 1, "\xC3\xA9t\xC3\xA9"},
        {L"x\u00d7y", 1, "x_y"},
        {L"1-a.b", 1, "_-a.b"},
        {L"a/b", 1, "a_b"},
        {L"a\u4e2db", 1, "a_b"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Normalise(c.pszNom, c.nMode), c.pszAttendu) << c.nMode << " " << std::string(c.pszAttendu);
    // Modes 2 and 3 append, and leave the output as it was for an empty name;
    // mode 1 replaces it.
    EXPECT_EQ(Normalise(L"b", 3, "a"), "ab");
    EXPECT_EQ(Normalise(L"", 2, "avant"), "avant");
    EXPECT_EQ(Normalise(nullptr, 3, "avant"), "avant");
    EXPECT_EQ(Normalise(L"b", 1, "a"), "b");
    EXPECT_EQ(Normalise(L"", 1, "a"), "");
    // The Latin-1 form keeps "/" on demand and stays in Windows-1252.
    CXYString<char> s;
    CGestionnaireXML::s_NormaliseNomBaliseXML_CompatLatin1(L"a/\u00e9 b", &s, 1);
    EXPECT_STREQ(s.pszGet(), "a/\xE9_b");
    CGestionnaireXML::s_NormaliseNomBaliseXML_CompatLatin1(L"a/b", &s, 0);
    EXPECT_STREQ(s.pszGet(), "a_b");
}

class GestionnaireXML : public FixtureXML {
protected:
    void SetUp() override {
        FixtureXML::SetUp();
        m_pclGestionnaire = new CGestionnaireXML();
        kvhost::AjouteService(EFormeService::Interface, 105, 10, L"HTTP", 5,
                              [] { return static_cast<void*>(kvhost::piCreeServiceHTTP()); });
    }
    void TearDown() override {
        kvhost::SupprimeService(EFormeService::Interface, 105, 10);
        EXPECT_EQ(m_pclGestionnaire->Release(), 0);
        FixtureXML::TearDown();
    }
    static std::string Racine(IDocumentXML* pi) {
        auto* p = static_cast<CXMLDocumentMosa*>(pi);
        xmlNodePtr r = p && p->pstGetDoc() ? xmlDocGetRootElement(p->pstGetDoc()) : nullptr;
        xmlChar* psz = r ? xmlNodeGetContent(r) : nullptr;
        std::string s = r ? std::string(reinterpret_cast<const char*>(r->name)) + "=" + (psz ? (const char*)psz : "") : "";
        xmlFree(psz);
        return s;
    }
    CGestionnaireXML* m_pclGestionnaire = nullptr;
};

TEST_F(GestionnaireXML, LoadsFromMemoryAndFromValues) {
    // Without an error object a private one takes the failure.
    unsigned char szMal[] = "<a>";
    EXPECT_EQ(m_pclGestionnaire->piChargeDocumentMemoire(szMal, 3, 0, nullptr), nullptr);
    CXErrorModule clErreur;
    EXPECT_EQ(m_pclGestionnaire->piChargeDocumentMemoire(szMal, 3, 0, &clErreur), nullptr);
    EXPECT_EQ(clErreur.nGetUserErrorCode(), kXML_ERR_CHARGEMENT);
    EXPECT_EQ(clErreur.eGetErrorLevel(), ERRORLEVEL_NONFATALE);
    unsigned char szBon[] = "<a>x</a>";
    IDocumentXML* pi = m_pclGestionnaire->piChargeDocumentMemoire(szBon, 8, 0, nullptr);
    EXPECT_EQ(Racine(pi), "a=x");
    EXPECT_EQ(pi->dwGetVersion(), 7);
    pi->ReleaseRef();

    // 8-bit text whose second and fourth bytes are 0 is read as UTF-32LE.
    std::string s32;
    for (char c : std::string("<a>\xE9</a>")) s32 += std::string{c, 0, 0, 0};
    clErreur.RAZ();
    pi = CGestionnaireXML::s_piChargeDocumentMemoire(reinterpret_cast<const unsigned char*>(s32.data()),
                                                     static_cast<unsigned>(s32.size()), nullptr, 19, 0, &clErreur);
    EXPECT_EQ(Racine(pi), "a=\xC3\xA9");
    if (pi) pi->ReleaseRef();

    // A value holding the content: wide text (4-byte characters) parses.
    CAny clTexte;
    clTexte.__SetType(16);
    clTexte.SetValueFromUNICODE(L"<r>\u00e9\u4e2d</r>");
    pi = m_pclGestionnaire->piChargeDocument(clTexte, IGestionnaireXML::eSourceXML_Contenu, nullptr, 0, &clErreur);
    EXPECT_EQ(Racine(pi), "r=\xC3\xA9\xE4\xB8\xAD") << (clErreur.pszGetUserMessage() ? "err" : "");
    if (pi) pi->ReleaseRef();
    // The hint tells how the bytes are stored: a declaration of another
    // encoding in the text does not switch the decoding half-way; the
    // document keeps the encoding its declaration names.
    clTexte.SetValueFromUNICODE(L"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\u00e9\u4e2d</r>");
    clErreur.RAZ();
    pi = m_pclGestionnaire->piChargeDocument(clTexte, IGestionnaireXML::eSourceXML_Contenu, nullptr, 0, &clErreur);
    EXPECT_EQ(Racine(pi), "r=\xC3\xA9\xE4\xB8\xAD");
    if (pi) {
        EXPECT_STREQ(pi->pszGetEncodage(), "ISO-8859-1");
        pi->ReleaseRef();
    }
    // A counted wide text is read without being copied: the value's own
    // buffer is shared while the document loads and given back after; one
    // holding a zero character is read up to it, as before.
    {
        CXYString<wchar_t> sCorps(L"<c>\u00e9t\u00e9</c>");
        CAny clCorps;
        clCorps.__SetType(16);
        clCorps.SetValue(&sCorps);
        const int nRefs = sCorps.nGetRefCount();
        clErreur.RAZ();
        pi = m_pclGestionnaire->piChargeDocument(clCorps, IGestionnaireXML::eSourceXML_Contenu, nullptr, 0, &clErreur);
        EXPECT_EQ(Racine(pi), "c=\xC3\xA9t\xC3\xA9");
        if (pi) pi->ReleaseRef();
        EXPECT_EQ(sCorps.nGetRefCount(), nRefs);
        const wchar_t szZero[] = L"<z>1</z>\0<y/>";
        CXYString<wchar_t> sZero;
        sZero.nAffecteConversion(szZero, static_cast<int>(sizeof szZero / sizeof *szZero) - 1);
        ASSERT_EQ(sZero.nGetLength(), 13);
        clCorps.SetValue(&sZero);
        pi = m_pclGestionnaire->piChargeDocument(clCorps, IGestionnaireXML::eSourceXML_Contenu, nullptr, 0, &clErreur);
        EXPECT_EQ(Racine(pi), "z=1");
        if (pi) pi->ReleaseRef();
    }
    // A value of another type: null, no error.
    CAny clEntier;
    clEntier.__SetType(8);
    int n = 5;
    clEntier.SetValue(&n);
    clErreur.RAZ();
    EXPECT_EQ(m_pclGestionnaire->piChargeDocument(clEntier, IGestionnaireXML::eSourceXML_Contenu, nullptr, 0, &clErreur),
              nullptr);
    EXPECT_FALSE(clErreur.bEstErreur());
    // A file by name: its path becomes the document's source.
    Ecrit(Chemin("d.xml"), "<f>1</f>");
    CAny clNom;
    clNom.__SetType(16);
    const std::string sChemin = Chemin("d.xml");
    const std::wstring sNom(sChemin.begin(), sChemin.end());
    clNom.SetValueFromUNICODE(sNom.c_str());
    pi = m_pclGestionnaire->piChargeDocument(clNom, IGestionnaireXML::eSourceXML_Fichier, nullptr, 0, &clErreur);
    EXPECT_EQ(Racine(pi), "f=1");
    if (pi) pi->ReleaseRef();

    // New empty documents; WSDL descriptions are not available until the WSDL
    // part installs its loads (as the schema part does: see the schema and
    // WSDL tests).
    pi = m_pclGestionnaire->piCreeDocumentXML();
    ASSERT_NE(pi, nullptr);
    EXPECT_STREQ(pi->pszGetEncodage(), "UTF-8");
    pi->ReleaseRef();
    clErreur.RAZ();
    EXPECT_EQ(m_pclGestionnaire->piChargeWSDL(clTexte, IGestionnaireXML::eSourceXML_Contenu, nullptr, 0, &clErreur),
              nullptr);
    EXPECT_EQ(clErreur.nGetUserErrorCode(), kXML_ERR_NON_DISPONIBLE);
    EXPECT_EQ(m_pclGestionnaire->piGetProxyEnteteSoap(nullptr), nullptr);
}

TEST_F(GestionnaireXML, LibXMLEntryPointsByRawSlots) {
    IProxyLibXML* pi = m_pclGestionnaire->piGetProxyLibXML();
    IProxyLibXML* pi2 = m_pclGestionnaire->piGetProxyLibXML();
    EXPECT_EQ(pi, pi2);
    void** vt = *reinterpret_cast<void***>(pi);
    EXPECT_EQ(reinterpret_cast<int (*)(void*)>(vt[0])(pi), 1);
    // A push parser driven through slots 3 (create), 13 (chunk), 12 (free
    // the document) and 11 (free the context).
    auto pfnCree = reinterpret_cast<xmlParserCtxtPtr (*)(void*, void*, void*, const char*, int, const char*)>(vt[3]);
    auto pfnChunk = reinterpret_cast<int (*)(void*, xmlParserCtxtPtr, const char*, int, int)>(vt[13]);
    auto pfnLibereDoc = reinterpret_cast<void (*)(void*, xmlDocPtr)>(vt[12]);
    auto pfnLibereCtxt = reinterpret_cast<void (*)(void*, xmlParserCtxtPtr)>(vt[11]);
    xmlParserCtxtPtr ctxt = pfnCree(pi, nullptr, nullptr, "<a>", 3, nullptr);
    ASSERT_NE(ctxt, nullptr);
    EXPECT_EQ(pfnChunk(pi, ctxt, "1</a>", 5, 1), 0);
    ASSERT_NE(ctxt->myDoc, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(xmlDocGetRootElement(ctxt->myDoc)->name), "a");
    pfnLibereDoc(pi, ctxt->myDoc);
    pfnLibereCtxt(pi, ctxt);
    // Slot 15 duplicates with libxml2's allocator; slot 27 gives its free.
    auto pfnDup = reinterpret_cast<xmlChar* (*)(void*, const xmlChar*)>(vt[15]);
    auto pfnFree = reinterpret_cast<IProxyLibXML::xmlFreeFunc* (*)(void*)>(vt[27]);
    auto pfnMalloc = reinterpret_cast<IProxyLibXML::xmlMallocFunc* (*)(void*)>(vt[26]);
    EXPECT_EQ(*pfnMalloc(pi), xmlMalloc);
    xmlChar* psz = pfnDup(pi, BAD_CAST "abc");
    EXPECT_STREQ(reinterpret_cast<const char*>(psz), "abc");
    (*pfnFree(pi))(psz);
    // Each caller has its reference; the manager keeps the first one.
    EXPECT_EQ(reinterpret_cast<int (*)(void*)>(vt[2])(pi), 2);
    EXPECT_EQ(pi2->Release(), 1);
}

class GestionnaireXMLAdresses : public GestionnaireXML {
protected:
    std::string Lit(const std::string& sURI, bool* pbOuvert) {
        void* p = CGestionnaireXML::s_pIOHTTPRequeteOuvre(sURI.c_str());
        *pbOuvert = p != nullptr;
        std::string s;
        char buf[3];
        int n;
        while (p && (n = CGestionnaireXML::s_nIOHTTPRequeteLit(p, buf, sizeof buf)) > 0) s.append(buf, static_cast<size_t>(n));
        if (p) CGestionnaireXML::s_nIOHTTPRequeteFerme(p);
        return s;
    }
    kvtest::CServeurHTTPTest m_serveur;
};

TEST_F(GestionnaireXMLAdresses, AddressInputThroughTheHTTPService) {
    EXPECT_EQ(CGestionnaireXML::s_nIOHTTPRequeteMatch("HTTPS://x/y"), 1);
    EXPECT_EQ(CGestionnaireXML::s_nIOHTTPRequeteMatch("http://x/y"), 1);
    EXPECT_EQ(CGestionnaireXML::s_nIOHTTPRequeteMatch("ftp://x/y"), 0);
    EXPECT_EQ(CGestionnaireXML::s_nIOHTTPRequeteMatch("/tmp/http://"), 0);
    m_serveur.AjouteRoute("/a.xml", "<a>contenu</a>");
    m_serveur.AjouteRoute("/vide.xml", "");
    m_serveur.AjouteRoute("/un fichier.xml", "<b/>");
    m_serveur.AjouteRoute("/a/b.xml", "<c/>");
    bool bOuvert = false;
    EXPECT_EQ(Lit(m_serveur.sAdresse("/a.xml"), &bOuvert), "<a>contenu</a>");
    EXPECT_TRUE(bOuvert);
    EXPECT_EQ(Lit(m_serveur.sAdresse("/vide.xml"), &bOuvert), "");
    EXPECT_TRUE(bOuvert);
    EXPECT_EQ(Lit(m_serveur.sAdresse("/absent.xml"), &bOuvert), "");
    EXPECT_FALSE(bOuvert);
    // "%20" becomes a space; other escapes stay as they are.
    EXPECT_EQ(Lit(m_serveur.sAdresse("/un%20fichier.xml"), &bOuvert), "<b/>");
    m_serveur.EffaceRequetes();
    Lit(m_serveur.sAdresse("/a%2Fb.xml"), &bOuvert);
    ASSERT_EQ(m_serveur.Requetes().size(), 1u);
    EXPECT_EQ(m_serveur.Requetes()[0].sCible, "/a%2Fb.xml");
    // Without an HTTP service the address yields nothing.
    kvhost::RetireService(EFormeService::Interface, 105, 10, true);
    EXPECT_EQ(Lit(m_serveur.sAdresse("/a.xml"), &bOuvert), "");
    EXPECT_FALSE(bOuvert);
    EXPECT_EQ(kvhost::JournalHTTP().nServicesVivants, 0);
}

// A document whose DTD or entities point at addresses (http, and https,
// which libxml2's own check lets through) is parsed without a single
// request, under every load option.
TEST_F(GestionnaireXMLAdresses, NoNetworkWhileParsing) {
    m_serveur.AjouteRoute("/x.dtd", "<!ELEMENT a (#PCDATA)><!ENTITY d \"dtd\">");
    m_serveur.AjouteRoute("/e.ent", "ext");
    const std::string sPort = std::to_string(m_serveur.nPort());
    kvhost::EffaceJournalHTTP();
    for (const char* pszSchema : {"http", "HTTPS", "https"}) {
        const std::string sBase = std::string(pszSchema) + "://127.0.0.1:" + sPort;
        const std::string documents[] = {
            "<!DOCTYPE a SYSTEM \"" + sBase + "/x.dtd\"><a>1</a>",
            "<!DOCTYPE a [<!ENTITY e SYSTEM \"" + sBase + "/e.ent\">]><a>&e;</a>",
            "<!DOCTYPE a [<!ENTITY % p SYSTEM \"" + sBase + "/x.dtd\"> %p;]><a>1</a>",
            "<!DOCTYPE a [<!ENTITY e SYSTEM \"" + sBase + "/e.ent\">]><a b=\"&e;\"/>",
        };
        for (const std::string& sXML : documents) {
            for (unsigned nOptions : {0u, 1u, 4u, 5u}) {
                CXErrorModule clErreur;
                IDocumentXML* pi = m_pclGestionnaire->piChargeDocumentMemoire(
                    reinterpret_cast<unsigned char*>(const_cast<char*>(sXML.data())),
                    static_cast<unsigned>(sXML.size()), nOptions, &clErreur);
                if (pi) pi->ReleaseRef();
                // Neither sent (the server's log) nor asked of the service
                // (an https request never reaches this plain server).
                EXPECT_TRUE(m_serveur.Requetes().empty()) << nOptions << " " << sXML;
                EXPECT_TRUE(kvhost::JournalHTTP().tabAdresses.empty()) << nOptions << " " << sXML;
                m_serveur.EffaceRequetes();
                kvhost::EffaceJournalHTTP();
            }
        }
    }
}

TEST_F(GestionnaireXML, ImportDescriptionKeptPerThread) {
    CDescriptionImportSchema clDescription;
    clDescription.m_clFichier.m_sURI = L"C:\\schemas\\main.xsd";
    auto* pDep = new CFichierImport();
    pDep->m_sURI = L"file name.xsd";
    pDep->m_clContenu.SetAll("<dep/>", 6);
    clDescription.m_tabDependance.push_back(pDep);
    EXPECT_EQ(CGestionnaireXML::s_nIODescriptionImportMatch("file%20name.xsd"), 0);  // no description
    CGestionnaireXML::s_SetDescriptionCourante(&clDescription);
    // An escaped URI is unescaped before it is compared.
    EXPECT_EQ(CGestionnaireXML::s_nIODescriptionImportMatch("file%20name.xsd"), 1);
    EXPECT_EQ(CGestionnaireXML::s_nIODescriptionImportMatch("C:/schemas/main.xsd"), 1);
    EXPECT_EQ(CGestionnaireXML::s_nIODescriptionImportMatch("other.xsd"), 0);
    void* p = CGestionnaireXML::s_pIODescriptionImportOuvre("file%20name.xsd");
    ASSERT_NE(p, nullptr);
    char buf[16] = {};
    EXPECT_EQ(CGestionnaireXML::s_nIODescriptionImportLit(p, buf, sizeof buf), 6);
    EXPECT_STREQ(buf, "<dep/>");
    EXPECT_EQ(CGestionnaireXML::s_nIODescriptionImportLit(p, buf, sizeof buf), 0);
    EXPECT_EQ(CGestionnaireXML::s_nIODescriptionImportFerme(p), 0);
    // Another thread loading meanwhile sees no description of this one.
    int nAutre = -1;
    std::thread([&] { nAutre = CGestionnaireXML::s_nIODescriptionImportMatch("file%20name.xsd"); }).join();
    EXPECT_EQ(nAutre, 0);
    CGestionnaireXML::s_SetDescriptionCourante(nullptr);
    EXPECT_EQ(CGestionnaireXML::s_nIODescriptionImportMatch("file%20name.xsd"), 0);
}

}  // namespace
