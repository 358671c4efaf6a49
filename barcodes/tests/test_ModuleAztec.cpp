// Aztec Code through the loaded module's flat exports: the type is known,
// its options mask is the symbology's, a value generates, and the engine's
// errors come back as the module's error numbers with their messages.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "barcodes/exports/ExportsBARC.h"
#include "base/abi/ICodeBarre.h"
#include "base/platform/WinGDI.h"
#include "host/driver/ModuleHost.h"
#include "host/tests/partage/ChargeModule.h"

TEST(ModuleBARCAztec, GenerationEtErreursParLesExports) {
    const std::unique_ptr<kvhost::CModule> m = kvhosttest::ChargeModule(KV_BARCMOD_PATH);
    ASSERT_TRUE(m);
    auto init = m->Symbole<int (*)(void**, int, const wchar_t*, const tagRECT*, unsigned, int, int)>("nInit");
    auto niveau = m->Symbole<int (*)(void*, int)>("nSetErrorCorrectionLevel");
    auto masque = m->Symbole<int (*)(int)>("nGetTypeOptionsMask");
    auto release = m->Symbole<void (*)(void*)>("Release");
    auto message = m->Symbole<const wchar_t* (*)(void*)>("pszGetLastErrorMessage");
    ASSERT_TRUE(init && niveau && masque && release && message);
    EXPECT_EQ(masque(CB_AZTEC), 0xFD80800);
    const tagRECT rc = {0, 0, 200, 200};
    struct Cas {
        std::wstring w;
        int nResultat;
    };
    for (const Cas& c : {Cas{L"ABC", 0}, Cas{L"", 62}, Cas{std::wstring(3000, L'\u00E9'), 65}}) {
        void* p = nullptr;
        EXPECT_EQ(init(&p, CB_AZTEC, c.w.c_str(), &rc, 0, 0, 0), c.nResultat) << c.w.size();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(std::wstring(message(p)).empty(), c.nResultat == 0) << c.w.size();
        if (c.nResultat == 0) {
            EXPECT_EQ(niveau(p, 95), 0);
        }
        release(p);
    }
    // A higher level asks for more check words: 2500 letters fit at 5 %,
    // not at 95 %.
    void* p = nullptr;
    const std::wstring sLettres(2500, L'a');
    ASSERT_EQ(init(&p, CB_AZTEC, sLettres.c_str(), &rc, 0, 0, 0), 0);
    EXPECT_EQ(niveau(p, 95), 65);
    EXPECT_NE(std::wstring(message(p)), L"");
    release(p);
}
