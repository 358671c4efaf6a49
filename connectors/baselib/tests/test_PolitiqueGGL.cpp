// The connectors module's policy of the base library: no decimal values, the
// conversion binding without the factory, the internal-error line with the
// module's tag and version, and the binary comparison of wide strings.
#include <gtest/gtest.h>
#include <dlfcn.h>

#include <string>

#include "base/component/KLLComposante.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/platform/PolitiqueModule.h"
#include "base/values/Any.h"
#include "connectors/baselib/PolitiqueGGL.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/testing/ServicesEssaiGGL.h"

namespace {

// The module's policy for the case, the previous one back afterwards.
class PolitiqueGGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_stAvant = KV_stGetPolitiqueModule();
        KV_InstallePolitiqueModule(GGL_stGetPolitique());
    }
    void TearDown() override { KV_InstallePolitiqueModule(m_stAvant); }
    STPolitiqueModule m_stAvant;
};

TEST_F(PolitiqueGGLTest, Identity) {
    const STPolitiqueModule& st = GGL_stGetPolitique();
    EXPECT_EQ(st.nModule, 60);
    EXPECT_FALSE(st.bRessourcesExportees);
    EXPECT_TRUE(st.bMemoImageSansPeintre);
    EXPECT_EQ(st.nErreurChargementDLL, 600002u);
    EXPECT_STREQ(st.pszTagChargementDLL, L"KVGGL");
}

TEST_F(PolitiqueGGLTest, DecimalValuesBecomeEmpty) {
    CAny v;
    v.__SetType(ANYTYPE_KLI4);
    v.__SetType(ANYTYPE_KLDECIMAL);
    EXPECT_EQ(v.nGetTypeCode(), ANYTYPE_VIDE);
    // The flags word asked with the type does not bring the decimal back.
    v.__SetType(ANYTYPE_KLDECIMAL | ANY_FLAG_NULL);
    EXPECT_NE(v.nGetTypeCode(), ANYTYPE_KLDECIMAL);
    // Every other type is held as usual.
    v.__SetType(ANYTYPE_KLR8);
    EXPECT_EQ(v.nGetTypeCode(), ANYTYPE_KLR8);
    // Under the library's default policy a decimal holder is made.
    KV_InstallePolitiqueModule(m_stAvant);
    CAny d;
    d.__SetType(ANYTYPE_KLDECIMAL);
    EXPECT_EQ(d.nGetTypeCode(), ANYTYPE_KLDECIMAL);
    d.__SetType(ANYTYPE_VIDE);
}

TEST_F(PolitiqueGGLTest, ConversionBindingNeedsNoFactory) {
    void* h = dlopen(KVGGL_TEST_DLL_DIR "/kvggl_test_conv.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(h, nullptr) << dlerror();
    EXPECT_TRUE(KLL_bInitKLConvFromVM(h, 2, 1));
    // The versions are still checked.
    EXPECT_FALSE(KLL_bInitKLConvFromVM(h, 1, 1));
    EXPECT_FALSE(KLL_bInitKLConvFromVM(h, 2, 3));
    // A library's default asks for the factory, which this one lacks.
    KV_InstallePolitiqueModule(m_stAvant);
    EXPECT_FALSE(KLL_bInitKLConvFromVM(h, 2, 1));
    dlclose(h);
}

TEST_F(PolitiqueGGLTest, InternalErrorLine) {
    CXError e(&gstMyModuleInfo60);
    e.SetUserErrorIE(3, 14, &gstMyModuleInfo60, GGLERR_HTTP_ABSENT);
    EXPECT_EQ(e.nGetUserErrorCode(), GGLERR_HTTP_ABSENT);
    ASSERT_NE(e.pszGetDebugMessage(), nullptr);
    EXPECT_NE(std::wstring(e.pszGetDebugMessage()).find(L"IEKVGGL=3.14\r\nModule=<KVGGL>\r\nVersion=<25.0.227.2>"),
              std::wstring::npos)
        << e.pszGetDebugMessage();
}

TEST(CompareBinaireGGL, Cases) {
    using W = CXYString<wchar_t>;
    struct {
        const wchar_t *a, *b;
        int n, nSigne;
    } const cas[] = {
        {L"abc", L"abd", 2, 0}, {L"abc", L"abd", -1, -1}, {L"ab", L"abc", -1, -1}, {L"abc", L"ab", -1, 1},
        {L"", L"", -1, 0},      {nullptr, L"", -1, 0},    {nullptr, L"a", -1, -1}, {L"abc", L"abc", 10, 0},
        {L"ab", L"abc", 3, -1}, {L"abc", L"abd", 0, 0},
    };
    for (const auto& c : cas) {
        const W a = c.a ? W(c.a) : W(), b = c.b ? W(c.b) : W();
        const int r = W::s_nCompareBinaire(a, b, c.n);
        EXPECT_EQ((r > 0) - (r < 0), c.nSigne) << (c.a ? "" : "(null)") << " " << c.n;
    }
}

}  // namespace
