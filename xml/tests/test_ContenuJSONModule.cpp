// The JSON content service (proxy 563) and the direct writer (proxy 564) of
// the loaded XML module: a second module reads JSON through the library
// shop as the connectors module does, and the proxies are driven through
// raw slot indexes, as another module's code calls them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "base/abi/IContenuJSON.h"
#include "base/abi/IGenerateurJSON.h"
#include "base/abi/IStrMemAlloc.h"
#include "host/driver/ModuleHost.h"
#include "host/driver/ModulesBoutique.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostServices.h"
#include "host/services/HostStrMemAlloc.h"
#include "host/tests/partage/TestContenuJSON.h"

namespace {

using PFN_QueryJSON = void* (*)(int);

// The text of a counted 8-bit buffer handed over by the module, and the
// reference it came with given back.
std::string sPrendTexte(unsigned char* p) {
    if (!p) return std::string();
    STStrMemHeader* h = reinterpret_cast<STStrMemHeader*>(p) - 1;
    std::string s(reinterpret_cast<const char*>(p), static_cast<size_t>(h->nLength));
    if (__atomic_sub_fetch(&h->nRefCount, 1, __ATOMIC_ACQ_REL) == 0) kvhost::StrMemAlloc().ReleaseStrMem(p);
    return s;
}

template <typename F>
F Slot(void* pi, int n) {
    return reinterpret_cast<F>((*reinterpret_cast<void***>(pi))[n]);
}

}  // namespace

TEST(ContenuJSONModule, ASecondModuleReadsJSONThroughTheShop) {
    std::string sErreur;
    kvhost::EffaceRequetesBoutique();
    ASSERT_TRUE(kvhost::bChargeModuleBoutique(4, KV_XMLMOD_PATH, sErreur)) << sErreur;
    std::unique_ptr<kvhost::CModule> m2 = kvhost::CModule::Charge(KV_TESTMOD2_PATH, sErreur);
    ASSERT_TRUE(m2) << sErreur;
    auto* pst = static_cast<const STTestJSON*>(m2->Symbole<PFN_QueryJSON>("pQueryProxy")(KV_PROXY_TEST_JSON));
    ASSERT_NE(pst, nullptr);

    wchar_t a[512];
    unsigned nErreur = 0;
    EXPECT_EQ(pst->nLit("{\"id\":12,\"tags\":[\"a\",\"\\u00e9\"],\"n\":null,\"id\":-3000000000,\"o\":{}}", a, 512,
                        &nErreur),
              1);
    EXPECT_STREQ(a, L"{id=8:12,tags=[16:a,16:\u00e9,],n=264:null,id=9:-3000000000,o={},}");
    EXPECT_EQ(pst->nLit(" [ true , 7 ] ", a, 512, &nErreur), 1);
    EXPECT_STREQ(a, L"[1:1,8:7,]");
    // Texts that are not JSON: no tree, message 40129 in the caller's error.
    for (const char* psz : {"", "{", "[1,,2]", "{} x", "True"}) {
        nErreur = 0;
        EXPECT_EQ(pst->nLit(psz, a, 512, &nErreur), -1) << psz;
        EXPECT_EQ(nErreur, 40129u) << psz;
    }
    // The service was asked for once and kept.
    EXPECT_EQ(pst->nNbDemandes(), 1);
    const auto requetes = kvhost::RequetesBoutique();
    int n563 = 0;
    for (const auto& r : requetes) {
        if (r.nProxy == 563) {
            ++n563;
            EXPECT_EQ(r.nComposante, 4);
            EXPECT_EQ(r.sNom, L"ContenuJSON");
        }
    }
    EXPECT_EQ(n563, 1);
    pst->Termine();
    m2.reset();
    kvhost::DechargeModuleBoutique(4);
}

TEST(ContenuJSONModule, ProxiesThroughTheEntry) {
    std::string sErreur;
    std::unique_ptr<kvhost::CModule> m = kvhost::CModule::Charge(KV_XMLMOD_PATH, sErreur);
    ASSERT_TRUE(m) << sErreur;
    auto query = m->Symbole<PFN_QueryJSON>("pQueryProxy");

    // 563: a new service on every request.
    void* pi1 = query(563);
    void* pi2 = query(563);
    ASSERT_NE(pi1, nullptr);
    ASSERT_NE(pi2, nullptr);
    EXPECT_NE(pi1, pi2);
    using namespace ContenuJSONSlot;
    EXPECT_EQ(Slot<int (*)(void*)>(pi1, vnGetVersionIContenuJSON)(pi1), 1);
    // Reformatting: repeated names and order kept, numbers rewritten from
    // their values, non-ASCII escaped; an invalid text leaves the result.
    struct {
        unsigned char* p = nullptr;
    } sResultat;
    auto metEnForme = Slot<bool (*)(void*, const char*, void*)>(pi1, vbMetEnForme);
    ASSERT_TRUE(metEnForme(pi1, "{\"b\":[1.50,2e0],\"b\":\"\xc3\xa9\",\"a\":{}}", &sResultat));
    EXPECT_EQ(sPrendTexte(sResultat.p),
              "{\r\n\t\"b\":\r\n\t[\r\n\t\t1.5,\r\n\t\t2.0\r\n\t],\r\n\t\"b\":\"\\u00e9\",\r\n\t\"a\":\r\n\t{\r\n\r\n\t}"
              "\r\n}");
    sResultat.p = nullptr;
    EXPECT_FALSE(metEnForme(pi1, "{\"b\":", &sResultat));
    EXPECT_EQ(sResultat.p, nullptr);
    // An empty element, released through its own interface.
    void* piVide = Slot<void* (*)(void*)>(pi1, vpiConstruitElementVide)(pi1);
    ASSERT_NE(piVide, nullptr);
    EXPECT_TRUE(Slot<bool (*)(void*)>(piVide, 12)(piVide));  // vbNull
    Slot<void (*)(void*)>(piVide, 2)(piVide);                // vRelease
    // A text that is not JSON: null without an error object too.
    EXPECT_EQ(Slot<void* (*)(void*, const char*, void*)>(pi1, vpiAnalyse)(pi1, "nul", nullptr), nullptr);
    Slot<void (*)(void*)>(pi1, Release)(pi1);
    Slot<void (*)(void*)>(pi2, Release)(pi2);

    // 564: a direct writer with no error object.
    void* pw = query(564);
    ASSERT_NE(pw, nullptr);
    using namespace GenerateurJSONSlot;
    EXPECT_EQ(Slot<int (*)(void*)>(pw, vnGetVersionIGenerateurJSON)(pw), 4);
    EXPECT_EQ(Slot<void* (*)(void*)>(pw, vpclGetErreur)(pw), nullptr);
    const uint32_t n0 = Slot<uint32_t (*)(void*)>(pw, vPreGenereObjet)(pw);
    EXPECT_EQ(n0, 0u);
    Slot<void (*)(void*, const wchar_t*)>(pw, vGenereMembre)(pw, L"a");
    const uint32_t n1 = Slot<uint32_t (*)(void*)>(pw, vPreGenereTableau)(pw);
    Slot<void (*)(void*)>(pw, vGenereElement)(pw);
    Slot<bool (*)(void*, int)>(pw, vbGenereValeurEntierInt)(pw, 1);
    Slot<void (*)(void*)>(pw, vGenereElement)(pw);
    Slot<bool (*)(void*, const wchar_t*)>(pw, vbGenereValeurChaine)(pw, L"\u00e9");
    Slot<void (*)(void*, uint32_t)>(pw, vPostGenereTableau)(pw, n1);
    Slot<void (*)(void*, uint32_t)>(pw, vPostGenereObjet)(pw, n0);
    // vcszGetJSON returns the counted string through the hidden result
    // pointer of the platform's calling convention.
    unsigned char* pTexte = nullptr;
    Slot<void* (*)(unsigned char**, void*)>(pw, vcszGetJSON)(&pTexte, pw);
    EXPECT_EQ(sPrendTexte(pTexte), "{ \"a\":[ 1, \"\\u00e9\" ] }");
    Slot<void (*)(void*)>(pw, vRelease)(pw);
}
