// The connectors module loaded as the virtual machine loads it: its
// descriptor answers, its exports, its proxies, its module object's end of
// initialisation against the library shop, and its resources.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "base/abi/KLLDescriptor.h"
#include "base/component/KLL.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "connectors/entry/GglAuth.h"
#include "host/driver/ModuleHost.h"
#include "host/driver/Pilote.h"
#include "host/services/HostBoutique.h"

namespace {

// One load of the module serves the whole suite, so what a test changes in the module or in the
// host's shop is still there for the next one. The tests reach the module by three ways: its
// numbered descriptor answers, the objects its proxies hand out, and symbols looked up by name. A
// test that queries an object releases it, and the one that withdraws a service puts it back. The
// export list and the version marker are read from the module's file on disk instead, without the
// loaded copy.
class ModuleGGL : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string sErreur;
        s_pModule = kvhost::CModule::Charge(KV_GGLMOD_PATH, sErreur);
        // A fatal assertion leaves only this function, which is why the tests that use the pointer
        // check it again.
        ASSERT_NE(s_pModule, nullptr) << sErreur;
    }
    // Unloads at the end of the suite rather than during the destruction of static objects at
    // exit.
    static void TearDownTestSuite() { s_pModule.reset(); }
    static std::unique_ptr<kvhost::CModule> s_pModule;
};
std::unique_ptr<kvhost::CModule> ModuleGGL::s_pModule;

TEST_F(ModuleGGL, DescriptorAnswers) {
    ASSERT_NE(s_pModule, nullptr);
    const kvhost::CModule& m = *s_pModule;
    struct {
        unsigned nRequete;
        int64_t nAttendu;
    } const cas[] = {{0, 16},  {1, 60},  {2, 728}, {3, 427}, {5, 0},   {6, 0},  {14, 83}, {15, 0}, {16, 0},
                     {18, 54}, {20, 52}, {22, 109}, {23, 0}, {24, 0},  {25, 0}, {26, 0},  {32, 2}, {7, 0},
                     {30, 0},  {34, 0},  {1000, 0}};
    // The request number is printed on failure, since the loop gives every case the same source
    // line.
    for (const auto& c : cas) EXPECT_EQ(m.nInfo(c.nRequete, 0), c.nAttendu) << c.nRequete;
    // The answer is an integer that carries the descriptor's address.
    const auto* d = reinterpret_cast<const STKLComposante*>(m.nInfo(33, 0));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->nTaille, 200u);
    EXPECT_EQ(d->nSeize, 16);
    EXPECT_EQ(d->nNbCallback, 2);
    EXPECT_NE(d->pstCallbacks, nullptr);
    EXPECT_NE(d->pfnFactory, nullptr);
    // The tables the counts go with.
    for (unsigned n : {13u, 17u, 19u, 21u, 28u}) EXPECT_NE(m.nInfo(n, 0), 0) << n;
    // Compared with the descriptor's own field, so the two sources must agree whatever the size
    // is.
    EXPECT_EQ(m.nInfo(29, 0), d->nTailleBlocNom);
    // Help and description texts: empty for indexes 0 to 2.
    for (unsigned n : {4u, 27u})
        for (int i = 0; i < 3; ++i) {
            const auto* psz = reinterpret_cast<const wchar_t*>(m.nInfo(n, i));
            ASSERT_NE(psz, nullptr) << n << " " << i;
            EXPECT_STREQ(psz, L"");
        }
}

TEST_F(ModuleGGL, ExportsAreExactlyTheList) {
    std::ifstream in(KV_GGL_EXPORTS);
    std::set<std::string> attendus;
    // Takes a line that holds one name and its semicolon: "  bExternalInitLibrary;" gives the
    // name, while "local: *;" or a brace gives nothing.
    const std::regex ligne("^\\s*([A-Za-z_][A-Za-z0-9_]*);\\s*$");
    for (std::string s; std::getline(in, s);) {
        std::smatch r;
        if (std::regex_match(s, r, ligne)) attendus.insert(r[1]);
    }
    // A list that cannot be opened yields no lines, and stops here rather than in a confusing
    // comparison.
    ASSERT_FALSE(attendus.empty());
    std::set<std::string> exportes;
    // The dynamic symbol table without the imports; the quotes keep a path with spaces in one
    // piece.
    const std::string sCommande = std::string("nm -D --defined-only '") + KV_GGLMOD_PATH + "'";
    FILE* f = popen(sCommande.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char sz[512];
    while (std::fgets(sz, sizeof sz, f)) {
        std::istringstream is(sz);
        std::string sAdresse, sGenre, sNom;
        // Each line reads as address, kind, name. Absolute symbols (kind A) are left out, such as
        // the version names a linker script defines.
        if (is >> sAdresse >> sGenre >> sNom && sGenre != "A") exportes.insert(sNom);
    }
    EXPECT_EQ(pclose(f), 0);
    // Equality of the sets catches a missing export as well as an extra one.
    EXPECT_EQ(exportes, attendus);
}

TEST_F(ModuleGGL, Proxies) {
    ASSERT_NE(s_pModule, nullptr);
    auto* piA = static_cast<IKLLibrary*>(s_pModule->pQueryProxy(60));
    auto* piB = static_cast<IKLLibrary*>(s_pModule->pQueryProxy(60));
    ASSERT_NE(piA, nullptr);
    ASSERT_NE(piB, nullptr);
    // Each query gives its own object, so each needs its own release.
    EXPECT_NE(piA, piB);
    piA->Release();
    piB->Release();
    for (int i = 0; i < 2; ++i) {
        auto* pi = static_cast<IGglAuth*>(s_pModule->pQueryProxy(1));
        ASSERT_NE(pi, nullptr);
        EXPECT_EQ(pi->nGetDllNum_OBSOLETE(), 60);
        EXPECT_EQ(pi->vpiAuthIdentifie(nullptr, nullptr, nullptr), nullptr);
        EXPECT_EQ(pi->Release(), 0);  // a count of 1 each time
    }
    EXPECT_EQ(s_pModule->pQueryProxy(2), nullptr);
}

TEST_F(ModuleGGL, FinInitAsksTheShopForHTTP) {
    ASSERT_NE(s_pModule, nullptr);
    // Drops the requests recorded earlier, so that those found below come from this
    // initialisation.
    kvhost::EffaceRequetesBoutique();
    auto* pi = static_cast<IKLLibrary*>(s_pModule->pQueryProxy(60));
    ASSERT_NE(pi, nullptr);
    EXPECT_TRUE(pi->bFinInitKLL());
    bool bHTTP = false;
    for (const auto& r : kvhost::RequetesBoutique())
        if (r.sNom == L"HTTP") {
            bHTTP = true;
            EXPECT_TRUE(r.bVersionnee);
            EXPECT_EQ(r.nProxy, 105);
            EXPECT_EQ(r.nComposante, 10);
            EXPECT_EQ(r.nVersion, 5);
            EXPECT_EQ(r.nModuleAppelant, 60);
        }
    // Without this flag the loop would pass when no "HTTP" request was made at all.
    EXPECT_TRUE(bHTTP);
    pi->TermKLL();
    pi->Release();
    // The shop withdraws "HTTP" v5: the initialisation fails.
    kvhost::RetireService(kvhost::EFormeService::Interface, 105, 10);
    pi = static_cast<IKLLibrary*>(s_pModule->pQueryProxy(60));
    ASSERT_NE(pi, nullptr);
    EXPECT_FALSE(pi->bFinInitKLL());
    // The failure is also kept in the object's own error, to be read before the release.
    EXPECT_TRUE(pi->pclGetError()->bEstErreur());
    pi->TermKLL();
    pi->Release();
    // The last argument false cancels the withdrawal; CountedStartAndStop needs the service for
    // its own end of initialisation.
    kvhost::RetireService(kvhost::EFormeService::Interface, 105, 10, false);
}

TEST_F(ModuleGGL, VersionMarkerInTheModulesData) {
    std::ifstream in(KV_GGLMOD_PATH, std::ios::binary);
    const std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(s.find(std::string("VersionPR: 25.0.227.2\0", 22)), std::string::npos);
}

TEST_F(ModuleGGL, HiddenFunctionsThroughTheLanguage) {
    ASSERT_NE(s_pModule, nullptr);
    using A = kvhost::CArgumentPilote;
    kvhost::CPilote pilote(*s_pModule);
    kvhost::CResultatPilote res;
    std::string sErreur;
    // An address the module never handed out: the empty value, nothing called.
    EXPECT_TRUE(pilote.bAppelle("__AppelInterfaceGGL__", {A::Entier(4096), A::Entier(1), A::Texte(L"a"), A::Texte(L"b")},
                                res, sErreur))
        << sErreur;
    // Only the low byte of the type is compared; 0 there is the empty value.
    EXPECT_EQ(res.wTypeAny & 0xFF, 0);
    // A text where a mapped object is expected: 600048 and the empty text.
    res = kvhost::CResultatPilote();
    EXPECT_FALSE(pilote.bAppelle("GglVersXML", {A::Texte(L"texte")}, res, sErreur));
    // A refused call still fills the result: the code is read from it after the false return.
    EXPECT_EQ(res.nErreurCode, 600048u) << sErreur;
    EXPECT_TRUE(res.sOctets.empty());
}

TEST_F(ModuleGGL, CountedStartAndStop) {
    ASSERT_NE(s_pModule, nullptr);
    using PFN_Init = int (*)(void*);
    using PFN_Term = void (*)();
    auto pfnInit = s_pModule->Symbole<PFN_Init>("bExternalInitLibrary");
    auto pfnTerm = s_pModule->Symbole<PFN_Term>("ExternalTermLibrary");
    ASSERT_NE(pfnInit, nullptr);
    ASSERT_NE(pfnTerm, nullptr);
    // A second start and its stop leave the module started by the load.
    EXPECT_TRUE(pfnInit(s_pModule->hModule()));
    pfnTerm();
    auto* pi = static_cast<IKLLibrary*>(s_pModule->pQueryProxy(60));
    ASSERT_NE(pi, nullptr);
    // Succeeds only if the stop above undid the second start alone.
    EXPECT_TRUE(pi->bFinInitKLL());
    pi->TermKLL();
    pi->Release();
}

TEST_F(ModuleGGL, NoEmbeddedResource) {
    ASSERT_NE(s_pModule, nullptr);
    using PFN = const void* (*)(const _stMyModuleInfo*, int, const wchar_t*, int*);
    auto pfn = s_pModule->Symbole<PFN>("DLLRES_pLoadResourceModule");
    ASSERT_NE(pfn, nullptr);
    for (const wchar_t* psz : {L"8035", L"#8035", L"1"}) {
        int nTaille = -1;
        EXPECT_EQ(pfn(nullptr, 0, psz, &nTaille), nullptr);
    }
}

}  // namespace
