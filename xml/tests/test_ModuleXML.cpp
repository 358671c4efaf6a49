// The XML module loaded as the virtual machine loads it: its exports, its
// descriptor read by raw offsets, InfoComposante, its proxies, the counted
// initialisation and the component objects' lifecycle as libxml2 (shared
// with this process) shows it, and the module in the library shop.
#include <dlfcn.h>
#include <unistd.h>
#include <libxml/encoding.h>
#include <libxml/globals.h>
#include <libxml/threads.h>
#include <libxml/xmlIO.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

#include "base/abi/IKLLibrary.h"
#include "base/runtime/MyModuleInfo.h"
#include "host/driver/ModuleHost.h"
#include "host/tests/partage/ChargeModule.h"
#include "host/driver/ModulesBoutique.h"
#include "host/driver/Pilote.h"
#include "host/services/HostListeAttribut.h"
#include "host/services/HostBoutique.h"
#include "host/tests/partage/TestErreurProxy.h"
#include "host/tests/partage/TestXMLProxy.h"
#include "xml/testing/SondeLibXML.h"
#include "xml/tests/ModuleXMLTest.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define KVXML_AVEC_LSAN 1
#endif
#endif

namespace {

using PFN_Init = int (*)(void*);
using PFN_Term = void (*)();
using PFN_Query = void* (*)(int);

using kvxmltest::ChargeXML;

using kvhosttest::Lit;

using kvxmltest::nNbCallbacksEntree;

bool bAliasISO() {
    const char* p = xmlGetEncodingAlias("ISO8859-1");
    return p && std::strcmp(p, "ISO-8859-1") == 0;
}

}  // namespace

TEST(ModuleXML, ExportsOfItsOwnList) {
    auto m = ChargeXML();
    ASSERT_TRUE(m);
    for (const char* nom : {"InfoComposante", "pQueryProxy", "Execution", "CommandeComposante",
                            "DLLRES_pLoadResourceModule", "bInitKLConvFromVM", "CheckVersion",
                            "bExternalInitLibrary", "ExternalTermLibrary"})
        EXPECT_NE(dlsym(m->hModule(), nom), nullptr) << nom;
    for (const char* nom : {"DeclareProxy", "bInitKLCalcFromVM"}) EXPECT_EQ(dlsym(m->hModule(), nom), nullptr) << nom;
    EXPECT_EQ(m->Symbole<int (*)()>("CheckVersion")(), 25);

    // The string allocators under their C++ names: a block for n characters and the terminator.
    auto pfnA = m->Symbole<char* (*)(size_t)>("_Z14STRG_pszCreateIcEPT_m");
    auto pfnW = m->Symbole<wchar_t* (*)(size_t)>("_Z14STRG_pszCreateIwEPT_m");
    ASSERT_NE(pfnA, nullptr);
    ASSERT_NE(pfnW, nullptr);
    char* a = pfnA(5);
    wchar_t* w = pfnW(5);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(w, nullptr);
    std::memcpy(a, "abcde", 6);
    std::wmemcpy(w, L"abcde", 6);
    std::free(a);
    std::free(w);
    EXPECT_EQ(pfnA(size_t{1} << 40), nullptr);
}

TEST(ModuleXML, DescriptorByRawOffsetsAndInfoComposante) {
    auto m = ChargeXML();
    ASSERT_TRUE(m);
    const void* d = reinterpret_cast<const void*>(m->nInfo(33, 0));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Lit<uint64_t>(d, 0), 200u);
    EXPECT_EQ(Lit<const void*>(d, 8), nullptr);
    for (size_t ofs : {48, 56, 64, 72, 104}) EXPECT_EQ(Lit<const void*>(d, ofs), nullptr) << ofs;
    EXPECT_NE(Lit<const void*>(d, 112), nullptr);
    const struct {
        size_t nOffset;
        int32_t nValeur;
    } entiers[] = {{120, 4}, {124, 2}, {128, 272}, {132, 1}, {144, 0}, {148, 0},
                   {152, 0}, {156, 0}, {172, 0}, {176, 16}};
    for (const auto& e : entiers) EXPECT_EQ(Lit<int32_t>(d, e.nOffset), e.nValeur) << e.nOffset;
    // Description and help: three empty wide texts, then null.
    for (size_t ofs : {16, 24}) {
        const wchar_t* const* pp = Lit<const wchar_t* const*>(d, ofs);
        ASSERT_NE(pp, nullptr);
        for (int i = 0; i < 3; ++i) EXPECT_STREQ(pp[i], L"") << ofs << " " << i;
        EXPECT_EQ(pp[3], nullptr);
    }
    // InfoComposante answers from the same record.
    const struct {
        unsigned nType;
        int nIndex;
        int64_t nAttendu;
    } infos[] = {
        {0, 0, 16}, {1, 0, 4}, {2, 0, 272}, {3, 0, 1}, {5, 0, 0}, {6, 0, 0}, {7, 0, 0}, {15, 0, 0}, {16, 0, 0},
        {23, 0, 0}, {24, 0, 0}, {25, 0, 0}, {26, 0, 0}, {32, 0, 2}, {34, 0, 0}, {4, 3, 0}, {27, 3, 0},
        {33, 0, reinterpret_cast<int64_t>(d)},
        {21, 0, Lit<int64_t>(d, 32)}, {22, 0, Lit<int32_t>(d, 136)},
        {13, 0, Lit<int64_t>(d, 40)}, {14, 0, Lit<int32_t>(d, 140)},
        {19, 0, Lit<int64_t>(d, 80)}, {20, 0, Lit<int32_t>(d, 160)},
        {17, 0, Lit<int64_t>(d, 88)}, {18, 0, Lit<int32_t>(d, 164)},
        {28, 0, Lit<int64_t>(d, 96)}, {29, 0, Lit<int32_t>(d, 168)},
        {4, 0, Lit<int64_t>(Lit<const void*>(d, 24), 0)}, {27, 2, Lit<int64_t>(Lit<const void*>(d, 16), 16)},
    };
    for (const auto& i : infos) EXPECT_EQ(m->nInfo(i.nType, i.nIndex), i.nAttendu) << i.nType << "," << i.nIndex;
    // A names block of no size is no block, and a block has the size it holds.
    EXPECT_EQ(Lit<const void*>(d, 96) == nullptr, Lit<int32_t>(d, 168) == 0);
}

TEST(ModuleXML, ProxiesAndTheComponentObject) {
    auto m = ChargeXML();
    ASSERT_TRUE(m);
    auto query = m->Symbole<PFN_Query>("pQueryProxy");
    for (int n : {1, 61}) EXPECT_EQ(query(n), nullptr) << n;
    // Proxy 10, asked twice: one manager, one reference for each caller
    // beside the module's own. Reached by raw slots as another module would.
    void* pG1 = query(10);
    void* pG2 = query(10);
    ASSERT_NE(pG1, nullptr);
    EXPECT_EQ(pG1, pG2);
    using PFN_G = int (*)(void*);
    void** vg = *reinterpret_cast<void***>(pG1);
    EXPECT_EQ(reinterpret_cast<PFN_G>(vg[0])(pG1), 10);  // version
    EXPECT_EQ(reinterpret_cast<PFN_G>(vg[1])(pG1), 1);   // compatible since
    EXPECT_EQ(reinterpret_cast<PFN_G>(vg[2])(pG1), 4);   // module
    EXPECT_EQ(reinterpret_cast<PFN_G>(vg[7])(pG1), 4);   // AddRef: module + 2 callers + this one
    EXPECT_EQ(reinterpret_cast<PFN_G>(vg[6])(pG1), 3);   // Release
    EXPECT_EQ(reinterpret_cast<PFN_G>(vg[6])(pG1), 2);
    EXPECT_EQ(reinterpret_cast<PFN_G>(vg[6])(pG2), 1);
    auto* pi = static_cast<IKLLibrary*>(query(60));
    ASSERT_NE(pi, nullptr);
    using PFN = int (*)(IKLLibrary*);
    void** vt = *reinterpret_cast<void***>(pi);
    EXPECT_EQ(reinterpret_cast<PFN>(vt[0])(pi), 8);
    EXPECT_EQ(reinterpret_cast<PFN>(vt[1])(pi), 2);
    EXPECT_EQ(reinterpret_cast<PFN>(vt[2])(pi), 4);
    // The factory in the descriptor makes the same kind of object.
    const void* d = reinterpret_cast<const void*>(m->nInfo(33, 0));
    auto pfnFactory = Lit<IKLLibrary* (*)()>(d, 112);
    IKLLibrary* pi2 = pfnFactory();
    EXPECT_EQ(reinterpret_cast<PFN>((*reinterpret_cast<void***>(pi2))[0])(pi2), 8);
    pi2->Release();
    pi->Release();
}

TEST(ModuleXML, HttpRequestTypeAtDynamicTypeInitialisation) {
    auto m = ChargeXML();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->nExecution(4963, nullptr), 1);
    kvhost::RetireTypeGlobal(L"+:010:30:COM:httpRequête");
    EXPECT_EQ(m->nExecution(4963, nullptr), 2);
    kvhost::AjouteTypeGlobal(L"+:010:30:COM:httpRequête", kvhost::TypeHTTPRequete());
    EXPECT_EQ(m->nExecution(4963, nullptr), 1);
}

// libxml2 is configured once, by the first initialisation; component objects
// come and go without undoing it; only the call that brings the count back to
// 0 cleans it up, and leaves no hook of the module behind.
TEST(ModuleXML, CountedInitialisationAndLibxmlLifetime) {
    auto m = ChargeXML();
    ASSERT_TRUE(m);
    ASSERT_TRUE(bAliasISO());
    const int nCallbacks = nNbCallbacksEntree();
    auto init = m->Symbole<PFN_Init>("bExternalInitLibrary");
    auto term = m->Symbole<PFN_Term>("ExternalTermLibrary");
    auto query = m->Symbole<PFN_Query>("pQueryProxy");

    EXPECT_EQ(init(m->hModule()), 1);
    EXPECT_EQ(nNbCallbacksEntree(), nCallbacks);

    auto* a = static_cast<IKLLibrary*>(query(60));
    auto* b = static_cast<IKLLibrary*>(query(60));
    a->bFinInitKLL();
    EXPECT_EQ(init(m->hModule()), 1);  // after a component object: still nothing repeated
    EXPECT_EQ(nNbCallbacksEntree(), nCallbacks);
    b->bFinInitKLL();
    a->TermKLL();
    b->TermKLL();
    // The last component object ended: libxml2 keeps the module's settings.
    EXPECT_TRUE(bAliasISO());
    EXPECT_EQ(nNbCallbacksEntree(), nCallbacks);
    auto* c = static_cast<IKLLibrary*>(query(60));
    c->bFinInitKLL();
    EXPECT_TRUE(bAliasISO());
    c->TermKLL();
    for (IKLLibrary* p : {a, b, c}) p->Release();

    term();
    term();
    EXPECT_TRUE(bAliasISO());
    EXPECT_NE(xmlDeregisterNodeDefaultValue, nullptr);
    m.reset();  // the last ExternalTermLibrary, then the module is unloaded
    EXPECT_FALSE(bAliasISO());
    EXPECT_EQ(xmlDeregisterNodeDefaultValue, nullptr);

    // Loaded again, the module configures libxml2 again.
    m = ChargeXML();
    ASSERT_TRUE(m);
    EXPECT_TRUE(bAliasISO());
    EXPECT_EQ(nNbCallbacksEntree(), nCallbacks);
}

// Modules in the library shop answer through their own pQueryProxy, both
// forms of query; the log keeps what was asked.
TEST(ModuleXML, ModulesInTheLibraryShop) {
    std::string sErreur;
    ASSERT_TRUE(kvhost::bChargeModuleBoutique(99, KV_TESTMOD_PATH, sErreur)) << sErreur;
    ASSERT_TRUE(kvhost::bChargeModuleBoutique(4, KV_XMLMOD_PATH, sErreur)) << sErreur;
    ILibShop* pi = kvhost::Boutique();
    kvhost::EffaceRequetesBoutique();
    EXPECT_NE(pi->pQueryProxy(KV_PROXY_TEST_ERREUR, 99, L"TestErreur", nullptr), nullptr);
    EXPECT_NE(pi->pQueryInterface(KV_PROXY_TEST_ERREUR, 99, 1, 1, L"TestErreur", 4, nullptr), nullptr);
    EXPECT_EQ(pi->pQueryProxy(KV_PROXY_TEST_ERREUR + 1, 99, L"", nullptr), nullptr);
    // The XML manager, with a reference for the caller (slot 6 gives it back).
    void* pG = pi->pQueryInterface(10, 4, 10, 1, L"GestionnaireXML", 99, nullptr);
    ASSERT_NE(pG, nullptr);
    using PFN_G = int (*)(void*);
    EXPECT_EQ(reinterpret_cast<PFN_G>((*reinterpret_cast<void***>(pG))[0])(pG), 10);
    reinterpret_cast<PFN_G>((*reinterpret_cast<void***>(pG))[6])(pG);
    EXPECT_EQ(pi->hGetLibrairie(4), kvhost::ModuleBoutique(4)->hModule());
    const auto log = kvhost::RequetesBoutique();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_TRUE(log[0].bRepondue);
    EXPECT_FALSE(log[0].bVersionnee);
    EXPECT_TRUE(log[1].bVersionnee);
    EXPECT_EQ(log[1].nModuleAppelant, 4);
    EXPECT_FALSE(log[2].bRepondue);
    EXPECT_TRUE(log[3].bRepondue);
    EXPECT_EQ(log[3].sNom, L"GestionnaireXML");
    EXPECT_EQ(log[3].nVersion, 10);

    kvhost::DechargeModuleBoutique(99);
    kvhost::DechargeModuleBoutique(4);
    EXPECT_EQ(pi->pQueryProxy(KV_PROXY_TEST_ERREUR, 99, L"TestErreur", nullptr), nullptr);
    EXPECT_EQ(pi->hGetLibrairie(4), nullptr);
}

namespace {

// The module offers no embedded resources to other modules: its export
// answers null to every request.
TEST(ModuleXML, ResourceExportAnswersNull) {
    std::unique_ptr<kvhost::CModule> m = ChargeXML();
    ASSERT_NE(m, nullptr);
    using PFN = const void* (*)(const _stMyModuleInfo*, int, const wchar_t*, int*);
    auto pfn = m->Symbole<PFN>("DLLRES_pLoadResourceModule");
    ASSERT_NE(pfn, nullptr);
    int nTaille = -1;
    for (int nType : {0, 7, 10}) EXPECT_EQ(pfn(nullptr, nType, L"TEST", &nTaille), nullptr);
    EXPECT_EQ(nTaille, -1);
}

}  // namespace

// Another module reaches the manager through the shop alone: it parses with
// its own callbacks and writes with the push writer; what it writes is
// checked by xmllint.
TEST(ModuleXML, AnotherModuleParsesAndWritesThroughTheManager) {
    std::string sErreur;
    ASSERT_TRUE(kvhost::bChargeModuleBoutique(98, KV_TESTMOD2_PATH, sErreur)) << sErreur;
    auto* pst = static_cast<const STTestXML*>(kvhost::Boutique()->pQueryProxy(KV_PROXY_TEST_XML, 98, L"TestXML", nullptr));
    ASSERT_NE(pst, nullptr);
    char szJournal[4096];
    // No XML module in the shop: no manager.
    EXPECT_EQ(pst->nParse("<r/>", 4, 0, szJournal, sizeof szJournal), -1);
    ASSERT_TRUE(kvhost::bChargeModuleBoutique(4, KV_XMLMOD_PATH, sErreur)) << sErreur;

    const std::string sTexte = "<p:r xmlns:p='urn:p' xmlns='urn:d' a='1' p:b='2' c='3'>x<e/></p:r>";
    ASSERT_EQ(pst->nParse(sTexte.data(), static_cast<unsigned>(sTexte.size()), 0, szJournal, sizeof szJournal), 1);
    EXPECT_STREQ(szJournal,
                 "start p:r {urn:p} 2\nns p=urn:p\nns -=urn:d\nattr -:a {-}=1\nattr p:b {urn:p}=2\nattr -:c {-}=3\n"
                 "text x\nstart -:e {urn:d} 0\nend -:e {urn:d}\nend p:r {urn:p}\n");
    const std::string sEntite = "<!DOCTYPE r [<!ENTITY e 'E'>]><r>&e;</r>";
    ASSERT_EQ(pst->nParse(sEntite.data(), static_cast<unsigned>(sEntite.size()), 4, szJournal, sizeof szJournal), 1);
    EXPECT_STREQ(szJournal, "start -:r {-} 0\ntext E\nend -:r {-}\n");
    EXPECT_EQ(pst->nParse("<r><a></r>", 10, 0, szJournal, sizeof szJournal), 0);
    EXPECT_NE(std::strstr(szJournal, "error\n"), nullptr);

    char szSortie[4096];
    const int n = pst->nEcrit(szSortie, sizeof szSortie);
    ASSERT_GT(n, 0);
    const std::string sEcrit(szSortie, static_cast<size_t>(n));
    EXPECT_EQ(sEcrit.substr(0, sEcrit.find('\n')), "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>");
    char szFichier[] = "/tmp/kvxmlpushXXXXXX";
    const int fd = mkstemp(szFichier);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, sEcrit.data(), sEcrit.size()), static_cast<ssize_t>(sEcrit.size()));
    close(fd);
    const std::string sCommande = std::string("/usr/bin/xmllint --nonet --c14n ") + szFichier + " 2>&1";
    std::string sCanonique;
    if (FILE* p = popen(sCommande.c_str(), "r")) {
        char buf[4096];
        size_t nLu;
        while ((nLu = fread(buf, 1, sizeof buf, p)) > 0) sCanonique.append(buf, nLu);
        EXPECT_EQ(pclose(p), 0) << sCanonique;
    }
    unlink(szFichier);
    EXPECT_EQ(sCanonique,
              "<c:commande xmlns:c=\"urn:commande\" xmlns:x=\"urn:x\" id=\"42\">caf\xC3\xA9 &amp; th\xC3\xA9"
              "<!--fin--><ouvert></ouvert></c:commande>");

    kvhost::DechargeModuleBoutique(4);
    kvhost::DechargeModuleBoutique(98);
}

namespace {
// A thread that waits for its turns: each job runs on it, in order.
class CFilAttente {
public:
    CFilAttente() : m_fil([this] { Boucle(); }) {}
    ~CFilAttente() {
        Fait([] {}, true);
        m_fil.join();
    }
    void Fait(std::function<void()> fn, bool bFin = false) {
        std::unique_lock<std::mutex> verrou(m_mutex);
        m_fn = std::move(fn);
        m_bFin = bFin;
        m_bPret = true;
        m_cv.notify_all();
        m_cv.wait(verrou, [this] { return !m_bPret; });
    }

private:
    void Boucle() {
        for (;;) {
            std::unique_lock<std::mutex> verrou(m_mutex);
            m_cv.wait(verrou, [this] { return m_bPret; });
            m_fn();
            const bool bFin = m_bFin;
            m_bPret = false;
            m_cv.notify_all();
            if (bFin) return;
        }
    }
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::function<void()> m_fn;
    bool m_bPret = false, m_bFin = false;
    std::thread m_fil;
};
}  // namespace

// The module started on one thread and stopped on another, a thread started
// while it was loaded: once it is unloaded, libxml2 calls on any thread
// (freeing nodes, reporting a generic error) reach none of its code.
TEST(ModuleXML, ThreadsOutlivingTheModuleUseLibxmlSafely) {
    auto m = ChargeXML();
    ASSERT_TRUE(m);
    CFilAttente fil;
    auto UtiliseLibxml = [] {
        xmlDocPtr p = xmlReadMemory("<r><a/></r>", 11, nullptr, nullptr, 0);
        xmlFreeDoc(p);
        xmlGenericError(xmlGenericErrorContext, "%s", "");
    };
    // The thread's libxml2 state is made while the module's settings are in
    // place; the module is stopped and unloaded from that thread.
    void* pEtatFil = nullptr;
    fil.Fait([&] {
        UtiliseLibxml();
        pEtatFil = xmlGetGlobalState();
    });
    fil.Fait([&] { m.reset(); });
#ifdef KVXML_AVEC_LSAN
    // libxml2's clean-up drops the per-thread states of the threads still
    // running without freeing them: libxml2's own leak, not the module's.
    __lsan_ignore_object(pEtatFil);
#endif
    bool bCrochet = true;
    fil.Fait([&] {
        UtiliseLibxml();
        bCrochet = xmlDeregisterNodeDefaultValue != nullptr;
    });
    EXPECT_FALSE(bCrochet);
    UtiliseLibxml();
    EXPECT_EQ(xmlDeregisterNodeDefaultValue, nullptr);
}
