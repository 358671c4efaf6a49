// The page context of the web-server runtime through its raw slots, as the
// groupware calls them (2 page mode, 12 declare, 13 current page and its
// slot 3, 15 language, 16 withdraw), and the session elements kept between
// two simulated requests: saved with vbGetDonnees, restored into the
// instance of the next request with vbSetDonnees, refused bytes reported.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/abi/IContextePage.h"
#include "base/abi/ISessionQSxElement.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/errors/XError.h"
#include "base/serial/SimpleBuffer.h"
#include "base/strings/kldstr.h"
#include "base/testing/TestSupport.h"
#include "host/services/HostContextePage.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"

using kvabitest::AppelSlot;

namespace {

// A session element whose bytes are "ELT" and a 32-bit value.
class CElementEssai final : public ISessionQSxElement {
public:
    int vAddRef() override { return ++nRefs; }
    int vRelease() override { return --nRefs; }
    int vnGetVersionISessionQSxElement() override { return 1; }
    bool vbGetDonnees(CSimpleBuffer& out) const override {
        char aby[7] = {'E', 'L', 'T'};
        std::memcpy(aby + 3, &nValeur, 4);
        out.CopyBuffer(aby, sizeof aby);
        return true;
    }
    bool vbSetDonnees(const CSimpleBuffer& in, CXError&) override {
        if (in.nGetSize() != 7 || std::memcmp(in.pGetBuffer(), "ELT", 3) != 0) return false;
        std::memcpy(&nValeur, static_cast<const char*>(in.pGetBuffer()) + 3, 4);
        return true;
    }
    void vGetContexte(CXYString<wchar_t>& s, int32_t& n) const override {
        s = L"";
        n = 4097;
    }
    void vGetNomCompletSansContexte(CXYString<wchar_t>& s) const override { s = L"KVGPU"; }
    void vGetNomPourErreur(CXYString<wchar_t>& s) const override { s = L"session"; }
    bool vbAccessible() const override { return true; }
    int nRefs = 1;
    int32_t nValeur = 0;
};

class HostContextePage : public CFixtureServices {
protected:
    void TearDown() override {
        kvhost::ContextePage().OubliePageMode();
        CFixtureServices::TearDown();
    }
    kvhost::CHostContextePage& ctx = kvhost::ContextePage();
    void* pi = static_cast<IContextePage*>(&kvhost::ContextePage());
};

TEST_F(HostContextePage, SlotsOfThePageMode) {
    // Handed out by IVM slot 160 in the web-server runtime only.
    kvhost::CHostVM vm;
    const int nProduit = kvhost::Settings().nCodeProduitExecution;
    kvhost::Settings().nCodeProduitExecution = 0;
    EXPECT_EQ(AppelSlot<void*>(static_cast<IVM*>(&vm), 160), nullptr);
    kvhost::Settings().nCodeProduitExecution = 30;
    EXPECT_EQ(AppelSlot<void*>(static_cast<IVM*>(&vm), 160), pi);
    kvhost::Settings().nCodeProduitExecution = nProduit;

    EXPECT_EQ(AppelSlot<int>(pi, 2) & 0xFF, 1);
    ctx.SetModePage(0);
    EXPECT_EQ(AppelSlot<int>(pi, 2) & 0xFF, 0);
    EXPECT_EQ(AppelSlot<void*>(pi, 13), nullptr);
    ctx.SetPageCourante(L"PAGE_Accueil");
    void* pPage = AppelSlot<void*>(pi, 13);
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(std::wstring(AppelSlot<const wchar_t*>(pPage, 3)), L"PAGE_Accueil");
    AppelSlot<void>(pi, 15, 2);
    EXPECT_EQ(ctx.nLangue(), 2);

    CElementEssai e;
    EXPECT_TRUE(AppelSlot<bool>(pi, 12, static_cast<ISessionQSxElement*>(&e), static_cast<CXError*>(nullptr)));
    EXPECT_EQ(e.nRefs, 2);
    EXPECT_EQ(ctx.nElementsDeclares(), 1u);
    EXPECT_TRUE(AppelSlot<bool>(pi, 16, static_cast<ISessionQSxElement*>(&e), static_cast<CXError*>(nullptr), 0));
    EXPECT_EQ(e.nRefs, 1);
    EXPECT_FALSE(AppelSlot<bool>(pi, 16, static_cast<ISessionQSxElement*>(&e), static_cast<CXError*>(nullptr), 0));
    EXPECT_FALSE(AppelSlot<bool>(pi, 12, static_cast<ISessionQSxElement*>(nullptr), static_cast<CXError*>(nullptr)));
}

TEST_F(HostContextePage, ElementBytesKeptFromOneRequestToTheNext) {
    // First request: declared and changed; the end of the request keeps its
    // bytes and releases it.
    CElementEssai premier;
    ASSERT_TRUE(ctx.vbDeclareElement(&premier, nullptr));
    premier.nValeur = 1234;
    ctx.FinRequete();
    EXPECT_EQ(premier.nRefs, 1);
    EXPECT_EQ(ctx.nElementsDeclares(), 0u);
    ASSERT_TRUE(ctx.DonneesGardees(L"KVGPU").has_value());
    EXPECT_EQ(ctx.DonneesGardees(L"KVGPU")->size(), 7u);

    // Next request: a new instance gets the bytes back.
    CElementEssai second;
    ASSERT_TRUE(ctx.vbDeclareElement(&second, nullptr));
    EXPECT_EQ(second.nValeur, 1234);
    EXPECT_EQ(ctx.DerniereRestauration(), std::optional<bool>(true));

    // Withdrawn: nothing comes back to the request after.
    EXPECT_TRUE(ctx.vbRetireElement(&second, nullptr, 0));
    ctx.FinRequete();
    CElementEssai troisieme;
    ASSERT_TRUE(ctx.vbDeclareElement(&troisieme, nullptr));
    EXPECT_EQ(troisieme.nValeur, 0);
    ctx.FinRequete();

    // Garbled bytes: the element refuses them, and it is reported.
    ctx.SetDonneesGardees(L"KVGPU", std::string("EL", 2));
    CElementEssai quatrieme;
    quatrieme.nValeur = 7;
    ASSERT_TRUE(ctx.vbDeclareElement(&quatrieme, nullptr));
    EXPECT_EQ(quatrieme.nValeur, 7);
    EXPECT_EQ(ctx.DerniereRestauration(), std::optional<bool>(false));
}

}  // namespace
